// Text strings. CString is the wide string the whole program works in;
// CStringA is the narrow one for files, sockets and ANSI APIs. Between the two
// text is converted through the ANSI code page.
#pragma once

#include "framework/Types.h"
#include <oleauto.h>
#include <cstdarg>
#include <string>
#include <type_traits>
#include <utility>

template<typename Ch> class CStringT;
typedef CStringT<wchar_t> CStringW;
typedef CStringT<char> CStringA;
typedef CStringW CString;

namespace qvstring {
// Lets Format take a CString argument directly, as callers are used to: a
// class object would otherwise travel through "..." as garbage.
template<typename T> inline T&& Vararg(T&& value) { return std::forward<T>(value); }
template<typename C> inline const C* Vararg(const CStringT<C>& s) { return s.GetString(); }
template<typename C> inline const C* Vararg(CStringT<C>& s) { return s.GetString(); }
template<typename C> inline const C* Vararg(CStringT<C>&& s) { return s.GetString(); } // lives to the end of the call
}

template<typename Ch>
class CStringT
{
public:
    typedef Ch XCHAR;
    typedef Ch* PXSTR;
    typedef const Ch* PCXSTR;
    // The other character width.
    typedef typename std::conditional<std::is_same<Ch, wchar_t>::value, char, wchar_t>::type YCHAR;
    typedef const YCHAR* PCYSTR;

    CStringT() = default;
    CStringT(const CStringT&) = default;
    CStringT(CStringT&&) noexcept = default;
    // A NULL pointer gives an empty string; a MAKEINTRESOURCE value loads that
    // string from the resources.
    CStringT(PCXSTR psz);
    CStringT(PCYSTR psz);
    CStringT(PCXSTR pch, int nLength);
    CStringT(PCYSTR pch, int nLength);
    CStringT(const CStringT<YCHAR>& other);
    explicit CStringT(XCHAR ch, int nRepeat = 1);
    explicit CStringT(YCHAR ch, int nRepeat = 1);

    CStringT& operator=(const CStringT&) = default;
    CStringT& operator=(CStringT&&) noexcept = default;
    CStringT& operator=(XCHAR ch);
    CStringT& operator=(YCHAR ch);

    operator PCXSTR() const { return m_str.c_str(); }
    PCXSTR GetString() const { return m_str.c_str(); }
    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }

    XCHAR GetAt(int i) const { ASSERT(i >= 0 && i < GetLength()); return m_str[i]; }
    XCHAR operator[](int i) const { return GetAt(i); }
    void SetAt(int i, XCHAR ch) { ASSERT(i >= 0 && i < GetLength()); m_str[i] = ch; }

    CStringT& operator+=(const CStringT& s) { m_str += s.m_str; return *this; }
    CStringT& operator+=(PCXSTR psz);
    CStringT& operator+=(PCYSTR psz);
    CStringT& operator+=(const CStringT<YCHAR>& s);
    CStringT& operator+=(XCHAR ch) { m_str += ch; return *this; }
    CStringT& operator+=(YCHAR ch);

    // Ordinal, case-insensitive and locale comparisons, <0, 0 or >0.
    int Compare(PCXSTR psz) const;
    int CompareNoCase(PCXSTR psz) const;
    int Collate(PCXSTR psz) const;

    // printf-style formatting with the run-time library's conventions: in a
    // wide string %s takes a wide string and %S a narrow one.
    template<typename... Args> void Format(PCXSTR fmt, Args&&... args)
    {
        FormatRaw(fmt, qvstring::Vararg(std::forward<Args>(args))...);
    }
    template<typename... Args> void AppendFormat(PCXSTR fmt, Args&&... args)
    {
        AppendFormatRaw(fmt, qvstring::Vararg(std::forward<Args>(args))...);
    }
    void FormatV(PCXSTR fmt, va_list args);
    void AppendFormatV(PCXSTR fmt, va_list args);

    // Searches return the index of the match, or -1.
    int Find(XCHAR ch, int iStart = 0) const;
    int Find(PCXSTR pszSub, int iStart = 0) const;
    int ReverseFind(XCHAR ch) const;
    int FindOneOf(PCXSTR pszCharSet) const;

    // Out-of-range counts and positions are clamped to the string.
    CStringT Left(int nCount) const;
    CStringT Mid(int iFirst) const;
    CStringT Mid(int iFirst, int nCount) const;
    CStringT Right(int nCount) const;
    CStringT SpanIncluding(PCXSTR pszCharSet) const;
    CStringT SpanExcluding(PCXSTR pszCharSet) const;

    CStringT& MakeUpper();
    CStringT& MakeLower();
    CStringT& MakeReverse();

    CStringT& Trim();
    CStringT& Trim(XCHAR chTarget);
    CStringT& Trim(PCXSTR pszTargets);
    CStringT& TrimLeft();
    CStringT& TrimLeft(XCHAR chTarget);
    CStringT& TrimLeft(PCXSTR pszTargets);
    CStringT& TrimRight();
    CStringT& TrimRight(XCHAR chTarget);
    CStringT& TrimRight(PCXSTR pszTargets);

    // Edits return the number of replacements/removals or the new length.
    int Replace(XCHAR chOld, XCHAR chNew);
    int Replace(PCXSTR pszOld, PCXSTR pszNew);
    int Remove(XCHAR ch);
    int Insert(int iIndex, XCHAR ch);
    int Insert(int iIndex, PCXSTR psz);
    int Delete(int iIndex, int nCount = 1);

    // Next token after skipping leading delimiters; iStart becomes -1 (and the
    // result empty) when no token is left.
    CStringT Tokenize(PCXSTR pszTokens, int& iStart) const;

    // Direct access for APIs that write into a character buffer. The buffer
    // holds at least nMinBufferLength characters plus a terminator; call
    // ReleaseBuffer afterwards to fix the length (-1: up to the first NUL).
    PXSTR GetBuffer();
    PXSTR GetBuffer(int nMinBufferLength);
    PXSTR GetBufferSetLength(int nLength);
    void ReleaseBuffer(int nNewLength = -1);

    // From the string table of AfxGetResourceHandle(). On FALSE the string is unchanged.
    BOOL LoadString(UINT nID);

    BSTR AllocSysString() const;
    BSTR SetSysString(BSTR* pbstr) const;

    friend CStringT operator+(const CStringT& a, const CStringT& b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(const CStringT& a, PCXSTR b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(PCXSTR a, const CStringT& b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(const CStringT& a, XCHAR b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(XCHAR a, const CStringT& b) { CStringT r(a); r += b; return r; }

    friend bool operator==(const CStringT& a, const CStringT& b) { return a.Compare(b) == 0; }
    friend bool operator==(const CStringT& a, PCXSTR b) { return a.Compare(b) == 0; }
    friend bool operator==(PCXSTR a, const CStringT& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CStringT& a, const CStringT& b) { return a.Compare(b) != 0; }
    friend bool operator!=(const CStringT& a, PCXSTR b) { return a.Compare(b) != 0; }
    friend bool operator!=(PCXSTR a, const CStringT& b) { return b.Compare(a) != 0; }
    friend bool operator<(const CStringT& a, const CStringT& b) { return a.Compare(b) < 0; }
    friend bool operator<(const CStringT& a, PCXSTR b) { return a.Compare(b) < 0; }
    friend bool operator<(PCXSTR a, const CStringT& b) { return b.Compare(a) > 0; }
    friend bool operator>(const CStringT& a, const CStringT& b) { return a.Compare(b) > 0; }
    friend bool operator>(const CStringT& a, PCXSTR b) { return a.Compare(b) > 0; }
    friend bool operator>(PCXSTR a, const CStringT& b) { return b.Compare(a) < 0; }
    friend bool operator<=(const CStringT& a, const CStringT& b) { return a.Compare(b) <= 0; }
    friend bool operator<=(const CStringT& a, PCXSTR b) { return a.Compare(b) <= 0; }
    friend bool operator<=(PCXSTR a, const CStringT& b) { return b.Compare(a) >= 0; }
    friend bool operator>=(const CStringT& a, const CStringT& b) { return a.Compare(b) >= 0; }
    friend bool operator>=(const CStringT& a, PCXSTR b) { return a.Compare(b) >= 0; }
    friend bool operator>=(PCXSTR a, const CStringT& b) { return b.Compare(a) <= 0; }

private:
    void FormatRaw(PCXSTR fmt, ...);
    void AppendFormatRaw(PCXSTR fmt, ...);

    std::basic_string<Ch> m_str;
};

extern template class CStringT<wchar_t>;
extern template class CStringT<char>;
