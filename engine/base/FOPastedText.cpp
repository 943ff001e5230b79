/*
 * Tests the count before reading p[i], so unterminated text is never read past n.
 */
#include "engine/base/FOPastedText.h"

CString FOTabsToTwoSpaces(const wchar_t* p, size_t n)
{
    CString out;
    for (size_t i = 0; i < n && p[i]; ++i)
    {
        if (p[i] == L'\t')
            out += L"  ";
        else
            out += p[i];
    }
    return out;
}
