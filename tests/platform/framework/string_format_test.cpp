/*
 * Checks printf-style formatting into wide and narrow strings against fixed expected texts. A
 * table covers the conversions, and separate tests cover arguments that alias the target, output
 * of thousands of characters, temporaries and a va_list passed on by a helper. String objects go
 * straight into the variable arguments, so the tests also depend on the class being passable there
 * as a plain text pointer.
 */
#include "framework/String.h"
#include <gtest/gtest.h>
#include <functional>

namespace {

struct FormatCase
{
    const wchar_t* expected;
    std::function<void(CString&)> format;
};

TEST(CStringFormat, ProducesTheRuntimeLibraryOutput)
{
    const CString name(L"Board");
    const CStringA narrow("ink");
    const FormatCase cases[] = {
        {L"Board", [&](CString& s) { s.Format(L"%s", name); }},               // CString straight into "..."
        {L"[Board]", [&](CString& s) { s.Format(L"[%s]", name.GetString()); }},
        {L"ink/ink", [&](CString& s) { s.Format(L"%S/%hs", narrow, "ink"); }}, // narrow text in a wide format
        {L"wide", [](CString& s) { s.Format(L"%ls", L"wide"); }},
        {L"-42|7|00042|42  |", [](CString& s) { s.Format(L"%d|%u|%05d|%-4d|", -42, 7u, 42, 42); }},
        {L"ff|FF|000000FF", [](CString& s) { s.Format(L"%x|%X|%08X", 255, 255, 255u); }},
        {L"-9000000000|9000000000", [](CString& s) { s.Format(L"%I64d|%lld", -9000000000LL, 9000000000LL); }},
        {L"2.50|0.1|3", [](CString& s) { s.Format(L"%.2f|%g|%.0f", 2.5, 0.1, 3.0); }},
        {L"Z%", [](CString& s) { s.Format(L"%c%%", L'Z'); }},
        {L"", [](CString& s) { s.Format(L""); }},
        {L"1 x 2.5", [](CString& s) { float f = 2.5f; s.Format(L"%d x %.1f", 1, f); }},
    };
    for (const FormatCase& c : cases)
    {
        // The old text shows that Format replaces what was there, even when the result is empty.
        CString s(L"previous");
        c.format(s);
        EXPECT_STREQ(c.expected, s);
        // The stored length must agree with the terminator, not just the visible text.
        EXPECT_EQ(static_cast<int>(wcslen(c.expected)), s.GetLength());
    }
}

TEST(CStringFormat, UsesItsOwnTextAsArgument)
{
    CString s(L"abc");
    // The arguments point at the text being replaced, so the result has to be complete before the
    // old text is given up.
    s.Format(L"%s-%s", s, s);
    EXPECT_STREQ(L"abc-abc", s);
    s.AppendFormat(L"+%s", s);
    EXPECT_STREQ(L"abc-abc+abc-abc", s);
}

TEST(CStringFormat, HandlesLongOutput)
{
    const CString chunk(L'x', 5000);
    CString s;
    s.Format(L"<%s>%d", chunk, 12345);
    // One bracket, 5000 characters, one bracket and five digits make 5007, which puts the closing
    // bracket at index 5001.
    ASSERT_EQ(5007, s.GetLength());
    EXPECT_EQ(L'<', s[0]);
    EXPECT_EQ(L'>', s[5001]);
    EXPECT_STREQ(L"12345", s.Right(5));
}

TEST(CStringFormat, AppendsAndTakesTemporaries)
{
    CString s(L"n=");
    s.AppendFormat(L"%d", 3);
    // The temporary lives until the end of the full statement, so its text is valid during the
    // call.
    s.AppendFormat(L" %s", CString(L"a") + L"b");
    EXPECT_STREQ(L"n=3 ab", s);
}

TEST(CStringFormat, NarrowStringsFormatNarrow)
{
    CStringA s;
    // In a narrow format %S takes wide text, the reverse of its meaning in the wide formats above.
    s.Format("%s|%S|%d", CStringA("abc"), L"wide", 5);
    EXPECT_STREQ("abc|wide|5", s);
}

void FormatThroughVaList(CString& out, const wchar_t* fmt, ...)
{
    va_list args;
    // fmt has to be the last named parameter, because va_start finds the variable arguments behind
    // it.
    va_start(args, fmt);
    out.FormatV(fmt, args);
    va_end(args);
}

TEST(CStringFormat, FormatVTakesAVaList)
{
    CString s(L"old");
    FormatThroughVaList(s, L"%s=%d", L"k", 9);
    EXPECT_STREQ(L"k=9", s);
}

} // namespace
