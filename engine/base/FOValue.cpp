/*
 * Sets up the tagged value's defaults and compares two values by one member, chosen by the left
 * value's tag.
 */
#include "engine/base/FOValue.h"

FO_VALUE::FO_VALUE()
    : m_bValue(TRUE), m_nValue(0), m_fValue(0), m_dValue(0), m_dwValue(0),
      m_dtValue(COleDateTime::GetCurrentTime()), m_crValue(0), m_nValueType(FO_VALUE_BOOL)
{
}

FO_VALUE::~FO_VALUE()
{
}

// The result can depend on the order: an int value of 5 equals a boolean-tagged one whose m_nValue
// is 5, while the reverse compares m_bValue.
BOOL FO_VALUE::operator==(const FO_VALUE& other) const
{
    switch (m_nValueType)
    {
    case FO_VALUE_BOOL:
        return m_bValue == other.m_bValue;
    case FO_VALUE_STRING:
        return m_strValue.Compare(other.m_strValue) == 0;
    case FO_VALUE_INT:
        return m_nValue == other.m_nValue;
    // Exact comparison with no tolerance, here and for doubles; a NaN is unequal even to itself.
    case FO_VALUE_FLOAT:
        return m_fValue == other.m_fValue;
    case FO_VALUE_DOUBLE:
        return m_dValue == other.m_dValue;
    case FO_VALUE_DWORD:
        return m_dwValue == other.m_dwValue;
    case FO_VALUE_DATETIME:
    {
        // Two valid dates compare by value and two null ones are equal;
        // anything invalid, or a mix of states, is not.
        const COleDateTime::DateTimeStatus mine = m_dtValue.GetStatus();
        const COleDateTime::DateTimeStatus theirs = other.m_dtValue.GetStatus();
        if (mine != theirs)
            return FALSE;
        if (mine == COleDateTime::null)
            return TRUE;
        // The states are equal by now, so testing mine covers both.
        return mine == COleDateTime::valid && static_cast<DATE>(m_dtValue) == static_cast<DATE>(other.m_dtValue);
    }
    case FO_VALUE_COLOR:
        return m_crValue == other.m_crValue;
    default:
        return FALSE;
    }
}
