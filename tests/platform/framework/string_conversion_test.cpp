/*
 * Checks how text enters and leaves the string class: from wide, narrow, counted, repeated and
 * null sources, through the ANSI code page, into BSTRs and out of a module's string table. The
 * tests share no objects, but the resource test changes the framework's resource handle for the
 * whole process and sets it back to null at its end. Its string is found through the raw Windows
 * API first, so that the expected text does not come from the class under test.
 */
#include "framework/String.h"
#include "framework/ResourceHandle.h"
#include <gtest/gtest.h>

namespace {

TEST(CStringConversion, ConstructsFromEverySource)
{
    EXPECT_STREQ(L"abc", CString(L"abc"));
    EXPECT_STREQ(L"abc", CString("abc"));
    EXPECT_STREQ(L"ab", CString(L"abcdef", 2));
    EXPECT_STREQ(L"ab", CString("abcdef", 2));
    EXPECT_STREQ(L"zzz", CString(L'z', 3));
    EXPECT_STREQ(L"", CString(L'z', 0));
    EXPECT_STREQ(L"", CString(static_cast<LPCTSTR>(nullptr)));
    EXPECT_STREQ(L"", CString(static_cast<LPCSTR>(nullptr)));
    EXPECT_STREQ(L"", CString(MAKEINTRESOURCE(65000)));  // no such string resource
    // The explicit length keeps the embedded null: three characters are stored, and index 2 is the
    // b behind it. Without the 3, the text would end after the a.
    const CString withNul(L"a\0b", 3);
    EXPECT_EQ(3, withNul.GetLength());
    EXPECT_EQ(L'b', withNul[2]);
}

TEST(CStringConversion, RoundTripsThroughTheAnsiCodePage)
{
    const CStringA narrow(L"plain ASCII 123");
    EXPECT_STREQ("plain ASCII 123", narrow);
    EXPECT_STREQ(L"plain ASCII 123", CStringW(narrow));

    // A character the ANSI code page can hold comes back unchanged.
    const wchar_t accented[] = L"caf\u00e9";
    BOOL lost = FALSE;
    char probe[8] = {};
    WideCharToMultiByte(CP_ACP, 0, accented, -1, probe, sizeof(probe), nullptr, &lost);
    // The flag is set when the system had to substitute a default character. The rest of the test
    // depends on the machine's code page, so it is skipped there.
    if (lost)
        GTEST_SKIP() << "ANSI code page " << GetACP() << " has no e-acute";
    const CStringA ansi(accented);
    EXPECT_STREQ(probe, ansi);
    EXPECT_STREQ(accented, CString(ansi));
    CString appended(L"x");
    appended += ansi;
    EXPECT_STREQ(L"xcaf\u00e9", appended);
}

TEST(CStringConversion, ComparesOrdinallyAndWithoutCase)
{
    const CString s(L"Apple");
    EXPECT_TRUE(s == L"Apple");
    EXPECT_TRUE(L"Apple" == s);
    EXPECT_TRUE(s != CString(L"apple"));
    EXPECT_TRUE(s < L"Banana");
    EXPECT_TRUE(CString(L"B") > s);
    EXPECT_TRUE(s <= L"Apple" && s >= L"Apple");
    EXPECT_LT(s.Compare(L"apple"), 0);           // ordinal: upper case first
    EXPECT_EQ(0, s.CompareNoCase(L"aPPLE"));
    // APP equals the first three letters without case, so the longer string compares greater.
    EXPECT_GT(s.CompareNoCase(L"APP"), 0);
    EXPECT_LT(s.Collate(L"Banana"), 0);
    EXPECT_EQ(0, CString().Compare(nullptr));
    EXPECT_TRUE(CString() == static_cast<LPCTSTR>(nullptr));
}

TEST(CStringConversion, MakesBstrs)
{
    const CString s(L"a\0b", 3);
    BSTR bstr = s.AllocSysString();
    ASSERT_NE(nullptr, bstr);
    EXPECT_EQ(3u, SysStringLen(bstr));
    EXPECT_EQ(L'b', bstr[2]);
    // The pointer goes in by address because the call can replace the BSTR. One free afterwards is
    // enough.
    CString(L"longer text").SetSysString(&bstr);
    EXPECT_STREQ(L"longer text", bstr);
    SysFreeString(bstr);

    BSTR fromNarrow = CStringA("ansi").AllocSysString();
    EXPECT_STREQ(L"ansi", fromNarrow);
    SysFreeString(fromNarrow);
}

// Any string of a module that has a string table, found through the resource API.
BOOL CALLBACK FirstStringBlock(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
    *reinterpret_cast<UINT*>(param) = static_cast<UINT>(reinterpret_cast<UINT_PTR>(name));
    // FALSE stops the enumeration, so the caller gets the first block's integer id.
    return FALSE;
}

TEST(CStringConversion, LoadsFromTheResourceModule)
{
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    ASSERT_NE(nullptr, user32);
    UINT block = 0;
    EnumResourceNamesW(user32, RT_STRING, FirstStringBlock, reinterpret_cast<LONG_PTR>(&block));
    ASSERT_NE(0u, block);
    UINT id = 0;
    const wchar_t* text = nullptr;
    int length = 0;
    // A string table block holds 16 consecutive ids, and block n starts at (n - 1) * 16. Block 3,
    // for example, covers ids 32 to 47.
    for (UINT candidate = (block - 1) * 16; candidate < block * 16 && length == 0; ++candidate)
    {
        // With a buffer size of 0, LoadStringW stores a pointer to the resource text itself. That
        // text need not be null-terminated, so length must go along with it.
        length = LoadStringW(user32, candidate, reinterpret_cast<LPWSTR>(&text), 0);
        id = candidate;
    }
    ASSERT_GT(length, 0);

    CString loaded(L"unchanged");
    EXPECT_FALSE(loaded.LoadString(id));         // the test exe has no string table
    EXPECT_STREQ(L"unchanged", loaded);

    AfxSetResourceHandle(user32);
    EXPECT_TRUE(loaded.LoadString(id));
    EXPECT_STREQ(CString(text, length), loaded);
    EXPECT_STREQ(CString(text, length), CString(MAKEINTRESOURCE(id)));
    CStringA narrow;
    EXPECT_TRUE(narrow.LoadString(id));
    EXPECT_STREQ(CStringA(CString(text, length)), narrow);
    AfxSetResourceHandle(nullptr);
    EXPECT_EQ(GetModuleHandleW(nullptr), AfxGetResourceHandle());
}

} // namespace
