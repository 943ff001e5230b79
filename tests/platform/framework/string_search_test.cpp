/*
 * Checks searching, extracting pieces and splitting into tokens, with much of the weight on
 * positions outside the text. Results are computed while a table is being built and compared in a
 * loop afterwards. Tokenizing goes through a helper that calls the string repeatedly with the same
 * position variable until that variable becomes -1.
 */
#include "framework/String.h"
#include <gtest/gtest.h>

namespace {

TEST(CStringSearch, FindsCharactersAndSubstrings)
{
    const CString s(L"one two one");
    struct Case { int expected; int found; };
    // The text has 11 characters, with an o at 0, 6 and 8. A search from 1 therefore finds 6, and
    // 11 is the last start at which an empty needle still matches.
    const Case cases[] = {
        {0, s.Find(L'o')},
        {6, s.Find(L'o', 1)},
        {-1, s.Find(L'x')},
        {-1, s.Find(L'o', 11)},        // start at the end
        {-1, s.Find(L'o', -1)},
        {8, s.Find(L"one", 1)},
        {0, s.Find(L"one")},
        {-1, s.Find(L"one", 9)},
        {11, s.Find(L"", 11)},         // empty needle matches at the start
        {-1, s.Find(L"", 12)},         // beyond the end
        {-1, s.Find(static_cast<LPCTSTR>(nullptr))},
        {10, s.ReverseFind(L'e')},
        {-1, s.ReverseFind(L'x')},
        {3, s.FindOneOf(L" w")},
        {-1, s.FindOneOf(L"xyz")},
        {-1, s.FindOneOf(L"")},
    };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
        EXPECT_EQ(cases[i].expected, cases[i].found) << "case " << i;
}

TEST(CStringSearch, ExtractsClampedPieces)
{
    const CString s(L"abcdef");
    struct Case { const wchar_t* expected; CString piece; };
    // Out-of-range values are clamped instead of failing: Mid(-1, 2) starts at 0 and still takes
    // two characters, Mid(4, 100) stops at the end, and a negative count gives an empty piece.
    const Case cases[] = {
        {L"cd", s.Mid(2, 2)},
        {L"cdef", s.Mid(2)},
        {L"ef", s.Mid(4, 100)},
        {L"ab", s.Mid(-1, 2)},
        {L"", s.Mid(6)},
        {L"", s.Mid(10, 2)},
        {L"", s.Mid(2, -1)},
        {L"abc", s.Left(3)},
        {L"", s.Left(-1)},
        {L"abcdef", s.Left(100)},
        {L"ef", s.Right(2)},
        {L"", s.Right(0)},
        {L"abcdef", s.Right(100)},
        {L"abc", CString(L"abc123").SpanIncluding(L"cba")},
        {L"", CString(L"abc").SpanIncluding(L"x")},
        {L"key", CString(L"key=value").SpanExcluding(L"=;")},
        {L"plain", CString(L"plain").SpanExcluding(L"=")},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, c.piece);
}

std::vector<CString> Tokens(const CString& s, LPCTSTR delimiters, int start = 0)
{
    std::vector<CString> tokens;
    int pos = start;
    // The bound turns a position that stops advancing into a test failure instead of an endless
    // loop.
    for (int guard = 0; guard < 100; ++guard)
    {
        CString token = s.Tokenize(delimiters, pos);
        // The end is signalled by the position and not by the token. The last real token still
        // comes with a position other than -1, and one more call reports the end.
        if (pos == -1)
        {
            EXPECT_TRUE(token.IsEmpty());
            return tokens;
        }
        tokens.push_back(token);
    }
    ADD_FAILURE() << "Tokenize never finished";
    return tokens;
}

TEST(CStringSearch, TokenizeSkipsEmptyFieldsAndEnds)
{
    struct Case { const wchar_t* text; const wchar_t* delimiters; int start; std::vector<CString> expected; };
    // Runs of delimiters count as one: from ,,a,,b,, come just a and b. A start equal to the
    // length, such as 3 for a,b, ends at once, and so does a negative start.
    const Case cases[] = {
        {L"a,b;c", L",;", 0, {L"a", L"b", L"c"}},
        {L",,a,,b,,", L",", 0, {L"a", L"b"}},
        {L"  one  two ", L" ", 0, {L"one", L"two"}},
        {L"", L",", 0, {}},
        {L",,,", L",", 0, {}},
        {L"a,b", L",", 3, {}},
        {L"a,b", L",", 2, {L"b"}},
        {L"a,b", L",", -1, {}},
        {L"whole line", L"", 0, {L"whole line"}},   // no delimiters: one token, then done
        {L"whole line", nullptr, 6, {L"line"}},
    };
    for (const Case& c : cases)
    {
        std::vector<CString> tokens = Tokens(c.text, c.delimiters, c.start);
        // Stops the test on a mismatch, because the loop below indexes both lists with the same i.
        ASSERT_EQ(c.expected.size(), tokens.size()) << "text " << CStringA(c.text).GetString();
        for (size_t i = 0; i < tokens.size(); ++i)
            EXPECT_STREQ(c.expected[i], tokens[i]);
    }
}

} // namespace
