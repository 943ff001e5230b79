#include "engine/model/FOWideStrings.h"

#include "framework/Exceptions.h"

#include <cstdint>
#include <cwchar>
#include <new>

int TokenizeString(wchar_t* pszText, wchar_t** ppTokens, wchar_t cDelimiter, int nMaxCount)
{
    if (pszText == nullptr)
        return 0;
    int nCount = 0;
    wchar_t cQuote = 0;
    wchar_t* p = pszText;
    for (;;)
    {
        while (*p != 0 && *p == cDelimiter)
            ++p;
        if (*p == 0 || nCount == nMaxCount)
            return nCount;
        if (cQuote == 0 && (*p == L'"' || *p == L'\''))
        {
            cQuote = *p;
            ++p;
        }
        // The first character belongs to the token whatever it is, so an
        // opening quote followed at once by a delimiter still gives a token.
        ppTokens[nCount++] = p++;
        const wchar_t cStop = cQuote != 0 ? cQuote : cDelimiter;
        while (*p != 0 && *p != cStop)
            ++p;
        if (cQuote != 0 && *p == cQuote)
        {
            *p++ = 0;
            cQuote = 0;
        }
        if (*p == 0)
            return nCount;
        if (nCount < nMaxCount)
            *p++ = 0;
    }
}

wchar_t* DuplicateString(const wchar_t* pszText)
{
    const size_t nLength = std::wcslen(pszText);
    // Sizes whose byte count does not fit 32 bits are refused, as on the
    // 32-bit build.
    if (nLength + 1 > UINT32_MAX / sizeof(wchar_t))
        AfxThrowMemoryException();
    wchar_t* pCopy = new (std::nothrow) wchar_t[nLength + 1];
    if (pCopy == nullptr)
        AfxThrowMemoryException();
    std::wmemcpy(pCopy, pszText, nLength + 1);
    return pCopy;
}
