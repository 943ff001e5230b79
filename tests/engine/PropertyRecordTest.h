// Helpers of the property-record tests: properties read and written by
// identifier, and a record's stored order as a table of identifiers and
// value types.
#pragma once

#include "engine/base/FOBaseProperties.h"
#include "tests/engine/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

enum Kind { B = FO_VALUE_BOOL, S = FO_VALUE_STRING, I = FO_VALUE_INT, C = FO_VALUE_COLOR };

struct Prop
{
    int id;
    Kind kind;
};

// The member the tag names, for the number kinds; -1 for any other tag.
inline long long Number(const FO_VALUE& v)
{
    switch (v.m_nValueType)
    {
    case FO_VALUE_BOOL: return v.m_bValue;
    case FO_VALUE_INT: return v.m_nValue;
    case FO_VALUE_COLOR: return v.m_crValue;
    default: return -1;
    }
}

inline FO_VALUE Get(const CFOBaseProperties& record, int id)
{
    FO_VALUE v;
    EXPECT_TRUE(record.GetPropValue(v, id)) << id;
    return v;
}

// Sets the number into every number member, so that it reaches the property
// whatever its type.
inline BOOL Set(CFOBaseProperties& record, int id, int number)
{
    FO_VALUE v;
    v.m_bValue = number;
    v.m_nValue = number;
    v.m_crValue = static_cast<COLORREF>(number);
    return record.SetPropValue(id, v);
}

inline BOOL SetText(CFOBaseProperties& record, int id, const wchar_t* text)
{
    FO_VALUE v;
    v.m_strValue = text;
    return record.SetPropValue(id, v);
}

inline CString Numbered(int n)
{
    return CString(L"s") + CString(std::to_wstring(n).c_str());
}

inline std::vector<BYTE> Stored(CFOBaseProperties& record)
{
    return StoreBytes([&](CArchive& ar) { record.Serialize(ar); });
}

// The bytes of record nId whose every field holds a value of its own at the
// place the stored order gives it: the string "s<place>" or the number
// first + place, places counted from 1.
template<size_t N> std::vector<BYTE> NumberedRecordBytes(int nId, const Prop (&order)[N], int first)
{
    return StoreBytes([&](CArchive& ar) {
        ar << nId;
        int position = 0;
        for (const Prop& p : order)
        {
            ++position;
            if (p.kind == S)
                ar << Numbered(position);
            else
                ar << first + position;
        }
    });
}

// Every property holds what NumberedRecordBytes put at its place.
template<size_t N> void ExpectNumberedFields(const CFOBaseProperties& record, const Prop (&order)[N], int first)
{
    int position = 0;
    for (const Prop& p : order)
    {
        ++position;
        const FO_VALUE v = Get(record, p.id);
        if (p.kind == S)
            EXPECT_EQ(Numbered(position), v.m_strValue) << p.id;
        else
            EXPECT_EQ(first + position, Number(v)) << p.id << " at " << position;
    }
}
