#include "engine/shapes/FOText.h"

#include <cstdlib>

int FOSplitLines(CString text, CStringArray& lines)
{
    const int length = text.GetLength();
    if (length == 0)
        return 0;
    int added = 0;
    int start = 0;
    int i = 0;
    while (i < length)
    {
        const wchar_t ch = text[i];
        if (ch != L'\r' && ch != L'\n')
        {
            ++i;
            continue;
        }
        lines.Add(text.Mid(start, i - start));
        ++added;
        i += (ch == L'\r' && i + 1 < length && text[i + 1] == L'\n') ? 2 : 1;
        start = i;
    }
    // The text after the last break; empty when the text ended with a break.
    lines.Add(text.Mid(start));
    return added + 1;
}

void FORandomNumberString(CString& out)
{
    // Unsigned, so the product wraps instead of overflowing.
    const unsigned a = static_cast<unsigned>(rand());
    const unsigned b = static_cast<unsigned>(rand());
    const unsigned c = static_cast<unsigned>(rand());
    out.Format(L"%d", static_cast<int>(a * b * c));
}
