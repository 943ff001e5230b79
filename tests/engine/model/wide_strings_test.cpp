// Splitting a filter list in place and copying wide strings.
#include "engine/model/FOWideStrings.h"
#include "framework/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Runs the tokenizer on a private, writable copy, because it cuts the text in place. The tokens
// point into that buffer, so they are copied into strings before it goes away.
std::vector<std::wstring> Split(const wchar_t* text, int nMax, wchar_t cDelimiter = L'|')
{
    std::wstring buffer(text);
    buffer.push_back(0);
    // Sixteen slots are enough only while callers keep nMax at 16 or less.
    wchar_t* tokens[16] = {};
    const int n = TokenizeString(&buffer[0], tokens, cDelimiter, nMax);
    std::vector<std::wstring> v;
    for (int i = 0; i < n; ++i)
        v.push_back(tokens[i]);
    return v;
}
} // namespace

// nMax limits the number of tokens, and the last one allowed takes the rest uncut: "a|b|c" with 2
// gives "a" and "b|c". Empty parts are skipped, and quotes around a token are removed.
TEST(TokenizeString, SplitsAtDelimitersAndKeepsQuotedParts)
{
    const struct
    {
        const wchar_t* text;
        int nMax;
        std::vector<std::wstring> tokens;
    } cases[] = {
        { L"a|b||c", 10, { L"a", L"b", L"c" } },
        { L"||a|", 10, { L"a" } },
        { L"x|\"y|z\"|w", 10, { L"x", L"y|z", L"w" } },
        { L"'p|q'|r", 10, { L"p|q", L"r" } },
        { L"a|b|c", 2, { L"a", L"b|c" } },
        { L"a|b|c", 0, {} },
        { L"ab\"c|d", 10, { L"ab\"c", L"d" } }, // a quote inside a token is text
        { L"\"open|end", 10, { L"open|end" } },  // an unclosed quote runs to the end
        { L"", 10, {} },
        { L"|||", 10, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.tokens, Split(c.text, c.nMax)) << std::string(c.text, c.text + wcslen(c.text));
}

TEST(TokenizeString, ANullTextOrAnEmptyOneWritesNothing)
{
    wchar_t* tokens[2] = { nullptr, nullptr };
    EXPECT_EQ(0, TokenizeString(nullptr, tokens, L'|', 2));
    wchar_t empty[1] = { 0 };
    EXPECT_EQ(0, TokenizeString(empty, tokens, L'|', 2));
    EXPECT_EQ(nullptr, tokens[0]);
}

TEST(DuplicateString, MakesAnIndependentCopy)
{
    wchar_t source[] = L"Bitmap File (*.bmp)";
    wchar_t* copy = DuplicateString(source);
    ASSERT_NE(source, copy);
    EXPECT_EQ(std::wstring(source), std::wstring(copy));
    // Changing the source afterwards shows that the copy has its own memory.
    source[0] = L'X';
    EXPECT_EQ(L'B', copy[0]);
    // The caller owns the copy and frees it with the array form of delete.
    delete[] copy;

    // An empty text still gets an allocated buffer with a terminator, which must be freed too.
    wchar_t* empty = DuplicateString(L"");
    EXPECT_EQ(0, empty[0]);
    delete[] empty;
}
