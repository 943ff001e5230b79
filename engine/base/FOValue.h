// The tagged value in which every property travels between records, actions,
// dialogs and the application. Every member is always present; the tag says
// which one carries the value.
#pragma once

#include "framework/String.h"
#include "framework/DateTime.h"

enum FOValueType
{
    FO_VALUE_BOOL = 0,
    FO_VALUE_STRING = 1,
    FO_VALUE_INT = 2,
    FO_VALUE_FLOAT = 3,
    FO_VALUE_DOUBLE = 4,
    FO_VALUE_DWORD = 5,
    FO_VALUE_DATETIME = 6,
    FO_VALUE_COLOR = 7,
};

class FO_VALUE
{
public:
    // TRUE, empty, zeros, the current local time and black; tag boolean.
    FO_VALUE();
    FO_VALUE(const FO_VALUE& other) = default;
    ~FO_VALUE();

    // Compares the member that this value's own tag names; the other value's
    // tag is not looked at. An unknown tag is never equal.
    virtual BOOL operator==(const FO_VALUE& other) const;
    virtual FO_VALUE& operator=(const FO_VALUE& other) = default;
    BOOL operator!=(const FO_VALUE& other) const { return !(*this == other); }

    BOOL m_bValue;
    CString m_strValue;
    int m_nValue;
    float m_fValue;
    double m_dValue;
    DWORD m_dwValue;
    COleDateTime m_dtValue;
    COLORREF m_crValue;
    int m_nValueType; // FOValueType
};

// Tag a value and write the member of that type, leaving the other members
// as they are (how a record answers GetPropValue).
inline void FOSetBoolValue(FO_VALUE& value, BOOL b)
{
    value.m_nValueType = FO_VALUE_BOOL;
    value.m_bValue = b;
}

inline void FOSetIntValue(FO_VALUE& value, int n)
{
    value.m_nValueType = FO_VALUE_INT;
    value.m_nValue = n;
}

inline void FOSetColorValue(FO_VALUE& value, COLORREF cr)
{
    value.m_nValueType = FO_VALUE_COLOR;
    value.m_crValue = cr;
}

inline void FOSetStringValue(FO_VALUE& value, const CString& s)
{
    value.m_nValueType = FO_VALUE_STRING;
    value.m_strValue = s;
}
