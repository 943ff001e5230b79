/*
 * Implements one string template for narrow and wide characters over a standard string held in
 * m_str. Overloads in the unnamed namespace pick the run-time or Windows call for the character
 * width, so each method is written once. Text of the other width goes through Assign, which
 * converts by the ANSI code page. Positions and counts are clamped to the text in the extracting
 * and editing methods, while the searches answer -1 for a start out of range. Code that writes
 * through GetBuffer must call ReleaseBuffer afterwards to set the real length.
 */
#include "framework/String.h"
#include "framework/ResourceHandle.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>

namespace {

// The run-time library calls for each character width. _vsn(w)printf and
// _vsc(w)printf are msvcrt's own, which keep the Windows meaning of %s/%S.
size_t Length(const char* s) { return std::strlen(s); }
size_t Length(const wchar_t* s) { return std::wcslen(s); }
// Gives the length without the terminator, or a negative value when the format fails.
int FormattedLength(const char* fmt, va_list args) { return _vscprintf(fmt, args); }
int FormattedLength(const wchar_t* fmt, va_list args) { return _vscwprintf(fmt, args); }
void FormatInto(char* buf, size_t count, const char* fmt, va_list args) { _vsnprintf(buf, count, fmt, args); }
void FormatInto(wchar_t* buf, size_t count, const wchar_t* fmt, va_list args) { _vsnwprintf(buf, count, fmt, args); }
int Compare(const char* a, const char* b) { return std::strcmp(a, b); }
int Compare(const wchar_t* a, const wchar_t* b) { return std::wcscmp(a, b); }
int CompareNoCase(const char* a, const char* b) { return _stricmp(a, b); }
int CompareNoCase(const wchar_t* a, const wchar_t* b) { return _wcsicmp(a, b); }
int Collate(const char* a, const char* b) { return std::strcoll(a, b); }
int Collate(const wchar_t* a, const wchar_t* b) { return std::wcscoll(a, b); }
void Upper(char* s, DWORD n) { CharUpperBuffA(s, n); }
void Upper(wchar_t* s, DWORD n) { CharUpperBuffW(s, n); }
void Lower(char* s, DWORD n) { CharLowerBuffA(s, n); }
void Lower(wchar_t* s, DWORD n) { CharLowerBuffW(s, n); }
// The cast matters: isspace is undefined for negative values, which characters above 0x7F have
// where char is signed.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsSpace(wchar_t c) { return std::iswspace(c) != 0; }

// Copies or converts (ANSI code page) n characters into dst.
void Assign(std::wstring& dst, const wchar_t* p, int n) { dst.assign(p, n); }
// Measures first, then converts, because the two widths can need different numbers of characters.
// An empty input or failed conversion leaves dst empty.
void Assign(std::wstring& dst, const char* p, int n)
{
    dst.clear();
    if (n <= 0)
        return;
    int w = MultiByteToWideChar(CP_ACP, 0, p, n, nullptr, 0);
    if (w <= 0)
        return;
    dst.resize(w);
    MultiByteToWideChar(CP_ACP, 0, p, n, &dst[0], w);
}
void Assign(std::string& dst, const wchar_t* p, int n)
{
    dst.clear();
    if (n <= 0)
        return;
    int a = WideCharToMultiByte(CP_ACP, 0, p, n, nullptr, 0, nullptr, nullptr);
    if (a <= 0)
        return;
    dst.resize(a);
    WideCharToMultiByte(CP_ACP, 0, p, n, &dst[0], a, nullptr, nullptr);
}

// Lets callers pass null where the library needs a string; null then acts as "".
template<typename Ch> const Ch* OrEmpty(const Ch* p)
{
    static const Ch empty[1] = {0};
    return p ? p : empty;
}

int Clamp(int value, int lo, int hi) { return std::min(std::max(value, lo), hi); }

} // namespace

// A pointer value below 0x10000 is not an address but a string ID made with MAKEINTRESOURCE, and
// is loaded from the resources. Null is ID 0 and gives an empty string, as does an ID that cannot
// be loaded.
template<typename Ch>
CStringT<Ch>::CStringT(PCXSTR psz)
{
    if (IS_INTRESOURCE(psz))
    {
        if (psz)
            LoadString(static_cast<UINT>(reinterpret_cast<UINT_PTR>(psz)));
        return;
    }
    m_str.assign(psz);
}

template<typename Ch>
CStringT<Ch>::CStringT(PCYSTR psz)
{
    if (IS_INTRESOURCE(psz))
    {
        if (psz)
            LoadString(static_cast<UINT>(reinterpret_cast<UINT_PTR>(psz)));
        return;
    }
    Assign(m_str, psz, static_cast<int>(Length(psz)));
}

// The length is explicit, so embedded nulls are kept and no terminator is needed. Null or a length
// of zero or less gives an empty string.
template<typename Ch>
CStringT<Ch>::CStringT(PCXSTR pch, int nLength)
{
    if (pch && nLength > 0)
        m_str.assign(pch, nLength);
}

template<typename Ch>
CStringT<Ch>::CStringT(PCYSTR pch, int nLength)
{
    if (pch && nLength > 0)
        Assign(m_str, pch, nLength);
}

// Passes the length along, so text after an embedded null is converted too.
template<typename Ch>
CStringT<Ch>::CStringT(const CStringT<YCHAR>& other)
{
    Assign(m_str, other.GetString(), other.GetLength());
}

template<typename Ch>
CStringT<Ch>::CStringT(XCHAR ch, int nRepeat)
    : m_str(std::max(nRepeat, 0), ch)
{
}

// Converts the character once and appends the result nRepeat times; the converted form is a string
// because it may take more than one character.
template<typename Ch>
CStringT<Ch>::CStringT(YCHAR ch, int nRepeat)
{
    std::basic_string<YCHAR> one(1, ch);
    std::basic_string<Ch> converted;
    Assign(converted, one.c_str(), 1);
    for (int i = 0; i < nRepeat; ++i)
        m_str += converted;
}

template<typename Ch>
CStringT<Ch>& CStringT<Ch>::operator=(XCHAR ch)
{
    m_str.assign(1, ch);
    return *this;
}

template<typename Ch>
CStringT<Ch>& CStringT<Ch>::operator=(YCHAR ch)
{
    *this = CStringT(ch);
    return *this;
}

template<typename Ch>
CStringT<Ch>& CStringT<Ch>::operator+=(PCXSTR psz)
{
    if (psz)
        m_str += psz;
    return *this;
}

// Builds a temporary through the converting constructor, so a string ID is loaded and appended
// here as well.
template<typename Ch>
CStringT<Ch>& CStringT<Ch>::operator+=(PCYSTR psz)
{
    if (psz)
        m_str += CStringT(psz).m_str;
    return *this;
}

template<typename Ch>
CStringT<Ch>& CStringT<Ch>::operator+=(const CStringT<YCHAR>& s)
{
    m_str += CStringT(s).m_str;
    return *this;
}

template<typename Ch>
CStringT<Ch>& CStringT<Ch>::operator+=(YCHAR ch)
{
    m_str += CStringT(ch).m_str;
    return *this;
}

template<typename Ch>
int CStringT<Ch>::Compare(PCXSTR psz) const
{
    // The leading :: reaches the helper above; unqualified, the name would find this member.
    // Comparison ends at the first embedded null, because the helpers take terminated strings.
    return ::Compare(m_str.c_str(), OrEmpty(psz));
}

template<typename Ch>
int CStringT<Ch>::CompareNoCase(PCXSTR psz) const
{
    return ::CompareNoCase(m_str.c_str(), OrEmpty(psz));
}

// The order follows the C run-time's current collation locale, unlike Compare, which goes by
// character values.
template<typename Ch>
int CStringT<Ch>::Collate(PCXSTR psz) const
{
    return ::Collate(m_str.c_str(), OrEmpty(psz));
}

template<typename Ch>
void CStringT<Ch>::FormatRaw(PCXSTR fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    FormatV(fmt, args);
    va_end(args);
}

template<typename Ch>
void CStringT<Ch>::AppendFormatRaw(PCXSTR fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    AppendFormatV(fmt, args);
    va_end(args);
}

// A null or failing format leaves the string empty, since the empty result is swapped in.
template<typename Ch>
void CStringT<Ch>::FormatV(PCXSTR fmt, va_list args)
{
    // Callers format a string into itself ("s.Format(L"%s!", s)"), so the old
    // text must stay intact until the new one is complete.
    CStringT result;
    result.AppendFormatV(fmt, args);
    m_str.swap(result.m_str);
}

// Formats into a separate text and appends it last. A null format, a failure or an empty result
// leaves the string as it was.
template<typename Ch>
void CStringT<Ch>::AppendFormatV(PCXSTR fmt, va_list args)
{
    if (!fmt)
        return;
    // Measuring consumes an argument list, so it works on a copy and args stays fresh for the real
    // formatting.
    va_list measure;
    va_copy(measure, args);
    int n = FormattedLength(fmt, measure);
    va_end(measure);
    if (n <= 0)
        return;
    std::basic_string<Ch> text(n, Ch(0));
    // The extra place is for the terminator, which lands on the string's own: "%d" with 42 gives n
    // = 2 and a count of 3.
    FormatInto(&text[0], n + 1, fmt, args);
    m_str += text;
}

template<typename Ch>
int CStringT<Ch>::Find(XCHAR ch, int iStart) const
{
    if (iStart < 0 || iStart >= GetLength())
        return -1;
    size_t at = m_str.find(ch, iStart);
    return at == std::basic_string<Ch>::npos ? -1 : static_cast<int>(at);
}

// Unlike the character search, a start equal to the length is allowed, so an empty pszSub is found
// at the very end.
template<typename Ch>
int CStringT<Ch>::Find(PCXSTR pszSub, int iStart) const
{
    if (!pszSub || iStart < 0 || iStart > GetLength())
        return -1;
    size_t at = m_str.find(pszSub, iStart);
    return at == std::basic_string<Ch>::npos ? -1 : static_cast<int>(at);
}

template<typename Ch>
int CStringT<Ch>::ReverseFind(XCHAR ch) const
{
    size_t at = m_str.rfind(ch);
    return at == std::basic_string<Ch>::npos ? -1 : static_cast<int>(at);
}

template<typename Ch>
int CStringT<Ch>::FindOneOf(PCXSTR pszCharSet) const
{
    size_t at = m_str.find_first_of(OrEmpty(pszCharSet));
    return at == std::basic_string<Ch>::npos ? -1 : static_cast<int>(at);
}

template<typename Ch>
CStringT<Ch> CStringT<Ch>::Left(int nCount) const
{
    return Mid(0, nCount);
}

template<typename Ch>
CStringT<Ch> CStringT<Ch>::Mid(int iFirst) const
{
    return Mid(iFirst, GetLength());
}

// first is clamped before count so that the remaining length cannot be negative. For "hello",
// Mid(3, 10) gives first 3 and count 2, hence "lo".
template<typename Ch>
CStringT<Ch> CStringT<Ch>::Mid(int iFirst, int nCount) const
{
    int first = Clamp(iFirst, 0, GetLength());
    int count = Clamp(nCount, 0, GetLength() - first);
    CStringT r;
    r.m_str.assign(m_str, first, count);
    return r;
}

// For "hello", Right(2) becomes Mid(3, 2), which is "lo"; a count beyond the length returns the
// whole string.
template<typename Ch>
CStringT<Ch> CStringT<Ch>::Right(int nCount) const
{
    int count = Clamp(nCount, 0, GetLength());
    return Mid(GetLength() - count, count);
}

// Returns the leading run made of the set's characters: "123abc" with "0123456789" stops at 3 and
// gives "123". A null or empty set gives an empty string.
template<typename Ch>
CStringT<Ch> CStringT<Ch>::SpanIncluding(PCXSTR pszCharSet) const
{
    size_t end = m_str.find_first_not_of(OrEmpty(pszCharSet));
    return Left(end == std::basic_string<Ch>::npos ? GetLength() : static_cast<int>(end));
}

// Returns the text before the first character of the set: "key=val" with "=" gives "key". A null
// or empty set returns everything.
template<typename Ch>
CStringT<Ch> CStringT<Ch>::SpanExcluding(PCXSTR pszCharSet) const
{
    size_t end = m_str.find_first_of(OrEmpty(pszCharSet));
    return Left(end == std::basic_string<Ch>::npos ? GetLength() : static_cast<int>(end));
}

template<typename Ch>
CStringT<Ch>& CStringT<Ch>::MakeUpper()
{
    if (!m_str.empty())
        Upper(&m_str[0], static_cast<DWORD>(m_str.size()));
    return *this;
}

template<typename Ch>
CStringT<Ch>& CStringT<Ch>::MakeLower()
{
    if (!m_str.empty())
        Lower(&m_str[0], static_cast<DWORD>(m_str.size()));
    return *this;
}

template<typename Ch>
CStringT<Ch>& CStringT<Ch>::MakeReverse()
{
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

template<typename Ch>
CStringT<Ch>& CStringT<Ch>::Trim()
{
    // Cutting the right end first leaves fewer characters for TrimLeft to move.
    return TrimRight().TrimLeft();
}

template<typename Ch>
CStringT<Ch>& CStringT<Ch>::Trim(XCHAR chTarget)
{
    return TrimRight(chTarget).TrimLeft(chTarget);
}

template<typename Ch>
CStringT<Ch>& CStringT<Ch>::Trim(PCXSTR pszTargets)
{
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}

template<typename Ch>
CStringT<Ch>& CStringT<Ch>::TrimLeft()
{
    auto first = std::find_if(m_str.begin(), m_str.end(), [](Ch c) { return !IsSpace(c); });
    m_str.erase(m_str.begin(), first);
    return *this;
}

template<typename Ch>
CStringT<Ch>& CStringT<Ch>::TrimLeft(XCHAR chTarget)
{
    // If every character matches, the search returns npos, and erasing npos characters empties the
    // string.
    m_str.erase(0, m_str.find_first_not_of(chTarget));
    return *this;
}

template<typename Ch>
CStringT<Ch>& CStringT<Ch>::TrimLeft(PCXSTR pszTargets)
{
    if (pszTargets && *pszTargets)
        m_str.erase(0, m_str.find_first_not_of(pszTargets));
    return *this;
}

template<typename Ch>
CStringT<Ch>& CStringT<Ch>::TrimRight()
{
    auto last = std::find_if(m_str.rbegin(), m_str.rend(), [](Ch c) { return !IsSpace(c); });
    // base() points just past the last character to keep: for "ab" and two spaces it is index 2.
    // In a string of spaces it is the beginning, so everything goes.
    m_str.erase(last.base(), m_str.end());
    return *this;
}

template<typename Ch>
CStringT<Ch>& CStringT<Ch>::TrimRight(XCHAR chTarget)
{
    size_t last = m_str.find_last_not_of(chTarget);
    m_str.erase(last == std::basic_string<Ch>::npos ? 0 : last + 1);
    return *this;
}

template<typename Ch>
CStringT<Ch>& CStringT<Ch>::TrimRight(PCXSTR pszTargets)
{
    if (pszTargets && *pszTargets)
    {
        size_t last = m_str.find_last_not_of(pszTargets);
        // Keeps everything up to the last character outside the set; npos means there is none, so
        // erasing starts at 0.
        m_str.erase(last == std::basic_string<Ch>::npos ? 0 : last + 1);
    }
    return *this;
}

template<typename Ch>
int CStringT<Ch>::Replace(XCHAR chOld, XCHAR chNew)
{
    int count = 0;
    for (Ch& c : m_str)
    {
        if (c == chOld)
        {
            c = chNew;
            ++count;
        }
    }
    return count;
}

// Returns the number of replacements; a null pszNew deletes the matches. The search resumes after
// the inserted text, so a replacement containing pszOld cannot loop: "a" to "aa" in "aba" matches
// at 0, then at 3, and gives "aabaa" with a count of 2.
template<typename Ch>
int CStringT<Ch>::Replace(PCXSTR pszOld, PCXSTR pszNew)
{
    if (!pszOld || !*pszOld)
        return 0;
    const size_t oldLength = Length(pszOld);
    const std::basic_string<Ch> replacement = OrEmpty(pszNew);
    int count = 0;
    for (size_t at = m_str.find(pszOld); at != std::basic_string<Ch>::npos;
         at = m_str.find(pszOld, at + replacement.size()))
    {
        m_str.replace(at, oldLength, replacement);
        ++count;
    }
    return count;
}

template<typename Ch>
int CStringT<Ch>::Remove(XCHAR ch)
{
    size_t before = m_str.size();
    m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
    return static_cast<int>(before - m_str.size());
}

// An index outside the text inserts at the nearer end; the result is the new length.
template<typename Ch>
int CStringT<Ch>::Insert(int iIndex, XCHAR ch)
{
    m_str.insert(m_str.begin() + Clamp(iIndex, 0, GetLength()), ch);
    return GetLength();
}

template<typename Ch>
int CStringT<Ch>::Insert(int iIndex, PCXSTR psz)
{
    if (psz)
        m_str.insert(Clamp(iIndex, 0, GetLength()), psz);
    return GetLength();
}

// Returns the new length: for "hello", Delete(3, 10) removes two characters, leaves "hel" and
// returns 3.
template<typename Ch>
int CStringT<Ch>::Delete(int iIndex, int nCount)
{
    int first = Clamp(iIndex, 0, GetLength());
    int count = Clamp(nCount, 0, GetLength() - first);
    m_str.erase(first, count);
    return GetLength();
}

// Skips leading delimiters, so tokens are not empty, and iStart becomes -1 only when none is left.
// "a,,b" with "," gives "a" and iStart 2, then "b" and iStart 5, then an empty string and -1.
template<typename Ch>
CStringT<Ch> CStringT<Ch>::Tokenize(PCXSTR pszTokens, int& iStart) const
{
    if (iStart >= 0 && iStart < GetLength())
    {
        if (!pszTokens || !*pszTokens)
        {
            // No delimiters: the rest is one token. Move past the end so a
            // "while (iStart != -1)" loop finishes.
            CStringT rest = Mid(iStart);
            iStart = GetLength() + 1;
            return rest;
        }
        size_t first = m_str.find_first_not_of(pszTokens, iStart);
        if (first != std::basic_string<Ch>::npos)
        {
            size_t end = m_str.find_first_of(pszTokens, first);
            if (end == std::basic_string<Ch>::npos)
                end = m_str.size();
            // Steps over the delimiter. After a last token this is length + 1 rather than -1, so
            // the caller still handles that token.
            iStart = static_cast<int>(end) + 1;
            return Mid(static_cast<int>(first), static_cast<int>(end - first));
        }
    }
    iStart = -1;
    return CStringT();
}

template<typename Ch>
typename CStringT<Ch>::PXSTR CStringT<Ch>::GetBuffer()
{
    return &m_str[0];
}

// Grows the string with nulls if needed but does not shorten it. The added nulls count towards the
// length until ReleaseBuffer, and the pointer lasts only until the string is next changed.
template<typename Ch>
typename CStringT<Ch>::PXSTR CStringT<Ch>::GetBuffer(int nMinBufferLength)
{
    if (nMinBufferLength > GetLength())
        m_str.resize(nMinBufferLength);
    return &m_str[0];
}

template<typename Ch>
typename CStringT<Ch>::PXSTR CStringT<Ch>::GetBufferSetLength(int nLength)
{
    m_str.resize(std::max(nLength, 0));
    return &m_str[0];
}

// A negative length means up to the first null: after GetBuffer(260) and writing "abc" with its
// terminator, the length drops from 260 to 3. Without a null the whole buffer is kept.
template<typename Ch>
void CStringT<Ch>::ReleaseBuffer(int nNewLength)
{
    if (nNewLength < 0)
    {
        const Ch* nul = std::char_traits<Ch>::find(m_str.data(), m_str.size(), Ch(0));
        nNewLength = nul ? static_cast<int>(nul - m_str.data()) : GetLength();
    }
    ASSERT(nNewLength <= GetLength());
    m_str.resize(std::min(nNewLength, GetLength()));
}

// On failure the string keeps its old content.
template<typename Ch>
BOOL CStringT<Ch>::LoadString(UINT nID)
{
    // A zero buffer size makes LoadStringW hand out the resource text itself.
    const wchar_t* text = nullptr;
    int n = ::LoadStringW(AfxGetResourceHandle(), nID, reinterpret_cast<LPWSTR>(&text), 0);
    if (n <= 0 || !text)
        return FALSE;
    // Resource text need not end in a null, so the copy relies on the returned length n.
    Assign(m_str, text, n);
    return TRUE;
}

// The caller owns the result and frees it with SysFreeString.
template<typename Ch>
BSTR CStringT<Ch>::AllocSysString() const
{
    CStringW wide(*this);
    return SysAllocStringLen(wide.GetString(), wide.GetLength());
}

// Replaces the BSTR in *pbstr, freeing the old one, so *pbstr must be null or a valid BSTR on
// entry.
template<typename Ch>
BSTR CStringT<Ch>::SetSysString(BSTR* pbstr) const
{
    CStringW wide(*this);
    SysReAllocStringLen(pbstr, wide.GetString(), wide.GetLength());
    return *pbstr;
}

// The bodies above are templates; these lines generate them for both widths so that other source
// files can link to them.
template class CStringT<wchar_t>;
template class CStringT<char>;
