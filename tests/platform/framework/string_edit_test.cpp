/*
 * Checks the operations that change a string in place: trimming, replacing, inserting, deleting,
 * case changes, direct buffer access and appending. Most edits are rows of a table, where a
 * callable runs on a fresh string and both the text and the returned number are compared. The
 * buffer test instead carries one string through several rounds, so each step there depends on the
 * text the previous one left.
 */
#include "framework/String.h"
#include <gtest/gtest.h>
#include <functional>

namespace {

struct EditCase
{
    const wchar_t* before;
    // Calls without a result to check return 0 here, so one comparison serves all rows.
    std::function<int(CString&)> edit; // returns what the call returned, or 0
    const wchar_t* after;
    int result;
};

TEST(CStringEdit, ChangesTheTextInPlace)
{
    // Replace goes on behind the text it has just handled: aaa with aa to b gives ba and a count
    // of 1, and a-a with a to aa ends after 2. Positions and counts are clamped: Insert at 10
    // appends, Insert at -3 prepends, and Delete(4, 10) on six characters removes two and returns
    // the new length 4.
    const EditCase cases[] = {
        {L" \t x y \r\n", [](CString& s) { s.Trim(); return 0; }, L"x y", 0},
        {L"  x  ", [](CString& s) { s.TrimLeft(); return 0; }, L"x  ", 0},
        {L"  x  ", [](CString& s) { s.TrimRight(); return 0; }, L"  x", 0},
        {L"--x--", [](CString& s) { s.Trim(L'-'); return 0; }, L"x", 0},
        {L"-+x+-", [](CString& s) { s.TrimLeft(L"+-"); return 0; }, L"x+-", 0},
        {L"-+x+-", [](CString& s) { s.TrimRight(L"+-"); return 0; }, L"-+x", 0},
        {L"----", [](CString& s) { s.Trim(L"-"); return 0; }, L"", 0},
        {L"   ", [](CString& s) { s.Trim(); return 0; }, L"", 0},
        {L"a.b.c", [](CString& s) { return s.Replace(L'.', L'/'); }, L"a/b/c", 2},
        {L"aaa", [](CString& s) { return s.Replace(L"aa", L"b"); }, L"ba", 1},
        {L"a-a", [](CString& s) { return s.Replace(L"a", L"aa"); }, L"aa-aa", 2},
        {L"x--y--", [](CString& s) { return s.Replace(L"--", nullptr); }, L"xy", 2},
        {L"abc", [](CString& s) { return s.Replace(L"", L"z"); }, L"abc", 0},
        {L"abc", [](CString& s) { return s.Replace(L"q", L"z"); }, L"abc", 0},
        {L"banana", [](CString& s) { return s.Remove(L'a'); }, L"bnn", 3},
        {L"ac", [](CString& s) { return s.Insert(1, L'b'); }, L"abc", 3},
        {L"ab", [](CString& s) { return s.Insert(10, L"cd"); }, L"abcd", 4},
        {L"cd", [](CString& s) { return s.Insert(-3, L"ab"); }, L"abcd", 4},
        {L"abcdef", [](CString& s) { return s.Delete(1, 2); }, L"adef", 4},
        {L"abcdef", [](CString& s) { return s.Delete(4, 10); }, L"abcd", 4},
        {L"abc", [](CString& s) { return s.Delete(5); }, L"abc", 3},
        {L"abc", [](CString& s) { return s.Delete(-1, 1); }, L"bc", 2},
        {L"MiXed \u00e9", [](CString& s) { s.MakeUpper(); return 0; }, L"MIXED \u00c9", 0},
        {L"MiXed \u00c9", [](CString& s) { s.MakeLower(); return 0; }, L"mixed \u00e9", 0},
        {L"abc", [](CString& s) { s.MakeReverse(); return 0; }, L"cba", 0},
        {L"abc", [](CString& s) { s.SetAt(1, L'X'); return s.GetAt(1) == L'X' ? 1 : 0; }, L"aXc", 1},
    };
    for (const EditCase& c : cases)
    {
        CString s(c.before);
        const int result = c.edit(s);
        EXPECT_STREQ(c.after, s) << "from " << CStringA(c.before).GetString();
        EXPECT_EQ(c.result, result) << "from " << CStringA(c.before).GetString();
    }
}

TEST(CStringEdit, BufferAccessForApis)
{
    CString s(L"old");
    wchar_t* buffer = s.GetBuffer(MAX_PATH);
    wcscpy(buffer, L"C:\\dir\\file.txt");
    // Without a length, ReleaseBuffer measures up to the terminator that wcscpy wrote, which gives
    // the 15 checked below.
    s.ReleaseBuffer();
    EXPECT_STREQ(L"C:\\dir\\file.txt", s);
    EXPECT_EQ(15, s.GetLength());

    buffer = s.GetBuffer(0);        // the current text, not truncated
    EXPECT_EQ(L'C', buffer[0]);
    buffer[0] = L'D';
    // An explicit length cuts the text without a terminator being written: D: remains of the whole
    // path.
    s.ReleaseBuffer(2);
    EXPECT_STREQ(L"D:", s);

    // The length grows from 2 to 4 and the first two characters stay, so just indexes 2 and 3 have
    // to be filled.
    buffer = s.GetBufferSetLength(4);
    buffer[2] = L'\\';
    buffer[3] = L'x';
    s.ReleaseBuffer(4);
    EXPECT_STREQ(L"D:\\x", s);

    CString empty;
    // Even an empty string must hand out a readable, terminated buffer.
    buffer = empty.GetBuffer();
    ASSERT_NE(nullptr, buffer);
    EXPECT_EQ(L'\0', buffer[0]);
    empty.ReleaseBuffer();
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(CStringEdit, ConcatenatesWithEveryOperandKind)
{
    CString s(L"a");
    s += L"b";
    s += L'c';
    s += CString(L"d");
    s += "e";        // narrow text is converted
    s += 'f';
    EXPECT_STREQ(L"abcdef", s);
    EXPECT_STREQ(L"<abcdef>", L"<" + s + L">");
    // A single character on the left also has to select the string operator, not pointer
    // arithmetic.
    EXPECT_STREQ(L"xabcdefy", L'x' + s + L'y');
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(0, s.GetLength());
}

} // namespace
