// The serialisable classes the archive tests store, and helpers to store
// into and load from memory.
#pragma once

#include "MemoryArchive.h"

#include <vector>

// A loading archive over a copy of the bytes.
class LoadFrom
{
public:
    explicit LoadFrom(const std::vector<BYTE>& bytes, int nBufSize = 4096);
    CArchive& ar() { return m_ar; }

private:
    std::vector<BYTE> m_bytes;
    CMemFile m_file;
    CArchive m_ar;
};

// A point with one WORD of data: the smallest serialisable object.
class CDot : public CObject
{
    DECLARE_SERIAL(CDot)
public:
    CDot() = default;
    explicit CDot(WORD value) : m_value(value) {}
    void Serialize(CArchive& ar) override;
    WORD m_value = 0;
};

// A dot that knows its neighbour: shared and cyclic references.
class CLinkedDot : public CDot
{
    DECLARE_SERIAL(CLinkedDot)
public:
    void Serialize(CArchive& ar) override;
    CDot* m_pNext = nullptr;
};

// Unrelated to CDot, for wrong-class loads.
class CLabel : public CObject
{
    DECLARE_SERIAL(CLabel)
public:
    void Serialize(CArchive& ar) override;
    CString m_text;
};

// Schema 2, versionable: Serialize reads schema 1 (no m_extra) too.
class CVersioned : public CObject
{
    DECLARE_SERIAL(CVersioned)
public:
    void Serialize(CArchive& ar) override;
    LONG m_value = 0;
    LONG m_extra = 0;
    UINT m_loadedSchema = 0;
    UINT m_schemaAskedAgain = 0;
};

// Schema 3, not versionable.
class CFixedSchema : public CObject
{
    DECLARE_SERIAL(CFixedSchema)
public:
    void Serialize(CArchive& ar) override;
};

// Creatable by name but not serialisable; and one that is neither.
class CCreatable : public CObject
{
    DECLARE_DYNCREATE(CCreatable)
};

class CTypedOnly : public CObject
{
    DECLARE_DYNAMIC(CTypedOnly)
};
