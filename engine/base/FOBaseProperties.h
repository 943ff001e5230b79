// Base of the engine's property records: a numbered container (5001 shape
// attributes, 5020 form, 5030 page) that answers SetPropValue and
// GetPropValue for a fixed set of property identifiers.
//
// Contract for every record: each identifier it knows has one FOValueType.
// SetPropValue takes the member of that type from the value whatever its tag
// says and answers TRUE, also when a range check makes it ignore the value;
// GetPropValue sets the tag, writes that member and answers TRUE. An unknown
// identifier answers FALSE and changes nothing.
#pragma once

#include "engine/base/FOObjectFile.h"
#include "engine/base/FOValue.h"

enum
{
    FO_RECORD_SHAPE = 5001,
    FO_RECORD_FORM = 5020,
    FO_RECORD_PAGE = 5030,
};

class CFOBaseProperties : public CFOFileObject
{
    DECLARE_SERIAL(CFOBaseProperties)
public:
    // The archive creates records through this one; Serialize then reads the
    // stored id.
    CFOBaseProperties();
    explicit CFOBaseProperties(int nId);
    ~CFOBaseProperties() override;

    int GetId() const { return m_nId; }

    // The container id as int32; derived records append their fields.
    void Serialize(CArchive& ar) override;
    virtual BOOL SetPropValue(const int& nPropId, const FO_VALUE& value);
    virtual BOOL GetPropValue(FO_VALUE& value, const int& nPropId) const;
    // A new record of the same class and contents, owned by the caller.
    virtual CFOBaseProperties* Copy() const;
    // Copies the container id only; no record replaces it.
    virtual CFOBaseProperties& operator=(const CFOBaseProperties& other);
    virtual BOOL IsEqual(const CFOBaseProperties& other) const;

    CFile* GetFile(LPCTSTR lpszPathName, UINT nOpenFlags, CFileException* pError);

protected:
    // For the setters' range checks: a value outside low-high is ignored.
    static bool InRange(int value, int low, int high) { return value >= low && value <= high; }

    int m_nId;
};

// Reads a record written as an archived object; anything that is not a
// property record fails with the archive's bad-class exception.
CArchive& operator>>(CArchive& ar, CFOBaseProperties*& pRecord);
