/*
 * Checks how text is split into lines appended to an array, and how a number string follows from
 * the C library's random sequence.
 */
#include "engine/shapes/FOText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

// A break at the very end opens one more, empty line, so "\n" gives two lines, while empty text
// gives none.
TEST(FOSplitLines, BreaksAtCrLfAndCrLfPairs)
{
    const struct { const wchar_t* text; std::vector<const wchar_t*> lines; } cases[] = {
        { L"a\r\nb\n", { L"a", L"b", L"" } },
        { L"a  ", { L"a  " } },
        { L"", {} },
        { L"a\rb", { L"a", L"b" } },
        { L"\n", { L"", L"" } },
        { L"a\n\nb", { L"a", L"", L"b" } },
        { L"a\n\rb", { L"a", L"", L"b" } }, // LF CR is two breaks
        { L" x \r\n\r\n", { L" x ", L"", L"" } },
    };
    for (const auto& c : cases)
    {
        CStringArray lines;
        // An element already present must survive: the returned count covers the new lines only,
        // hence the + 1 on size and index.
        lines.Add(L"kept");
        EXPECT_EQ(static_cast<int>(c.lines.size()), FOSplitLines(c.text, lines)) << c.text;
        ASSERT_EQ(static_cast<INT_PTR>(c.lines.size()) + 1, lines.GetSize()) << c.text;
        EXPECT_EQ(CString(L"kept"), lines[0]);
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(CString(c.lines[i]), lines[i + 1]) << c.text << " line " << i;
    }
}

TEST(FORandomNumberString, ProductOfThreeRandomValuesWrapping)
{
    srand(12345);
    // Unsigned multiplication wraps; as an int the product may print as negative. Seeding again
    // below replays the same three values.
    const unsigned a = rand(), b = rand(), c = rand();
    CString expected;
    expected.Format(L"%d", static_cast<int>(a * b * c));
    srand(12345);
    CString out;
    FORandomNumberString(out);
    EXPECT_EQ(expected, out);
}
