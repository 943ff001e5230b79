// The reference-counted root of every shape and shared picture. Whoever keeps
// a pointer adds a reference and releases it when done; the last release
// deletes the object, so nothing deletes a shape directly. Counts are plain
// integers: the engine runs on the user-interface thread only.
#pragma once

#include "engine/base/FOObjectFile.h"

class FOIUnknown : public CFOFileObject
{
    DECLARE_SERIAL(FOIUnknown)
public:
    FOIUnknown();
    ~FOIUnknown() override;

    // The new count.
    int AddRef();
    // The new count; the object deletes itself when the count was 1. A
    // release below 0 only counts down (holders must pair their calls).
    int Release();
    int GetRefCount() const { return m_nRefCount; }

    void Serialize(CArchive& ar) override;

private:
    // The count belongs to the object: copies start their own.
    int m_nRefCount;
};

// Reads one archived object that must be a FOIUnknown or derive from it.
CArchive& operator>>(CArchive& ar, FOIUnknown*& pObject);
