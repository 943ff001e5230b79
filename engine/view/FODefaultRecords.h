// The property records a page view's new shapes take over: one attribute
// record (5001) of the shape defaults at first, then whatever the program
// adds, at most one record of each identifier. A value is set or read in
// the first record that has its property.
#pragma once

#include "engine/base/FOValue.h"

#include <memory>
#include <vector>

class CFOBaseProperties;
class CFOCompList;
class CFODrawShape;

class CFODefaultRecords
{
public:
    CFODefaultRecords();
    ~CFODefaultRecords();
    CFODefaultRecords(const CFODefaultRecords&) = delete;
    CFODefaultRecords& operator=(const CFODefaultRecords&) = delete;

    void Clear();
    // Keeps a copy of the record; the caller has checked its identifier is
    // not listed yet.
    void AddCopy(const CFOBaseProperties& record);
    // A copy of the record unless it is null or one of its identifier is
    // listed.
    BOOL Add(const CFOBaseProperties* pRecord);
    CFOBaseProperties* Find(int nId) const;
    // Every record replaces the shape's record of its identifier.
    void ApplyTo(CFODrawShape& shape) const;
    void ApplyToList(const CFOCompList& list) const;
    BOOL SetValue(int nPropId, const FO_VALUE& value);
    BOOL GetValue(int nPropId, FO_VALUE& value) const;
    int GetCount() const { return static_cast<int>(m_records.size()); }

private:
    std::vector<std::unique_ptr<CFOBaseProperties>> m_records;
};
