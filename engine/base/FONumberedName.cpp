/*
 * Splits a name by scanning back from its end, and rebuilds or compares it from the two parts.
 * Join and Matches both write the number through Digits, so they agree on its form.
 */
#include "engine/base/FONumberedName.h"

#include <cwchar>

namespace {
// Nine decimal digits always fit an int.
const int kMostDigits = 9;

// nNumber's digits, most significant first, into digits; their count.
int Digits(int nNumber, wchar_t (&digits)[16])
{
    wchar_t reversed[16];
    int n = 0;
    // The body runs at least once, so 0 yields one digit. Callers deal with negative numbers
    // before calling.
    do
    {
        reversed[n++] = static_cast<wchar_t>(L'0' + nNumber % 10);
        nNumber /= 10;
    } while (nNumber > 0);
    for (int i = 0; i < n; ++i)
        digits[i] = reversed[n - 1 - i];
    digits[n] = 0;
    return n;
}
} // namespace

int FONumberedName::Split(const CString& name, int& nHeadLength)
{
    return Split(name.GetString(), name.GetLength(), nHeadLength);
}

int FONumberedName::Split(const wchar_t* text, int nLength, int& nHeadLength)
{
    int nStart = nLength;
    // The scan stops after nine digits: "A1234567890" gives the head "A1" and 234567890.
    while (nStart > 0 && text[nStart - 1] >= L'0' && text[nStart - 1] <= L'9' && nLength - nStart < kMostDigits)
        --nStart;
    // Leading zeros stay in the text: the number is written without them.
    while (nStart < nLength - 1 && text[nStart] == L'0')
        ++nStart;
    // The last digit is never skipped as a leading zero: "A00" gives a head length of 2 and the
    // number 0.
    nHeadLength = nStart;
    if (nStart == nLength)
        return kNone;
    int nNumber = 0;
    for (int i = nStart; i < nLength; ++i)
        nNumber = nNumber * 10 + (text[i] - L'0');
    return nNumber;
}

CString FONumberedName::Join(const CString& head, int nNumber)
{
    if (nNumber < 0)
        return head;
    wchar_t digits[16];
    Digits(nNumber, digits);
    return head + digits;
}

bool FONumberedName::Matches(const CString& head, int nNumber, LPCWSTR text, bool bIgnoreCase)
{
    if (!text)
        text = L"";
    if (nNumber < 0)
        return (bIgnoreCase ? head.CompareNoCase(text) : head.Compare(text)) == 0;
    wchar_t digits[16];
    const int nDigits = Digits(nNumber, digits);
    const size_t nHead = static_cast<size_t>(head.GetLength());
    // Equal lengths ensure that text holds nHead characters to compare and that nothing follows
    // the number.
    if (std::wcslen(text) != nHead + static_cast<size_t>(nDigits))
        return false;
    LPCWSTR pHead = head;
    if ((bIgnoreCase ? _wcsnicmp(pHead, text, nHead) : std::wcsncmp(pHead, text, nHead)) != 0)
        return false;
    return std::wcscmp(digits, text + nHead) == 0;
}
