// The member of FO_VALUE that each tag names, as a type: the typed property
// actions are one template over it. BOOL and int, and DWORD and COLORREF,
// are the same C++ types, so the tag and not the type selects the member.
#pragma once

#include "engine/base/FOValue.h"

template<int Tag> struct FOValueSlot;

template<> struct FOValueSlot<FO_VALUE_BOOL>
{
    typedef BOOL type;
    static type& Of(FO_VALUE& v) { return v.m_bValue; }
    static const type& Of(const FO_VALUE& v) { return v.m_bValue; }
    static type Default() { return TRUE; }
};

template<> struct FOValueSlot<FO_VALUE_STRING>
{
    typedef CString type;
    static type& Of(FO_VALUE& v) { return v.m_strValue; }
    static const type& Of(const FO_VALUE& v) { return v.m_strValue; }
    static type Default() { return CString(); }
};

template<> struct FOValueSlot<FO_VALUE_INT>
{
    typedef int type;
    static type& Of(FO_VALUE& v) { return v.m_nValue; }
    static const type& Of(const FO_VALUE& v) { return v.m_nValue; }
    static type Default() { return -1; }
};

template<> struct FOValueSlot<FO_VALUE_FLOAT>
{
    typedef float type;
    static type& Of(FO_VALUE& v) { return v.m_fValue; }
    static const type& Of(const FO_VALUE& v) { return v.m_fValue; }
    static type Default() { return 0.0f; }
};

template<> struct FOValueSlot<FO_VALUE_DOUBLE>
{
    typedef double type;
    static type& Of(FO_VALUE& v) { return v.m_dValue; }
    static const type& Of(const FO_VALUE& v) { return v.m_dValue; }
    static type Default() { return 0.0; }
};

template<> struct FOValueSlot<FO_VALUE_DWORD>
{
    typedef DWORD type;
    static type& Of(FO_VALUE& v) { return v.m_dwValue; }
    static const type& Of(const FO_VALUE& v) { return v.m_dwValue; }
    static type Default() { return 0; }
};

template<> struct FOValueSlot<FO_VALUE_DATETIME>
{
    typedef COleDateTime type;
    static type& Of(FO_VALUE& v) { return v.m_dtValue; }
    static const type& Of(const FO_VALUE& v) { return v.m_dtValue; }
    static type Default() { return COleDateTime::GetCurrentTime(); }
};

template<> struct FOValueSlot<FO_VALUE_COLOR>
{
    typedef COLORREF type;
    static type& Of(FO_VALUE& v) { return v.m_crValue; }
    static const type& Of(const FO_VALUE& v) { return v.m_crValue; }
    static type Default() { return 0; }
};
