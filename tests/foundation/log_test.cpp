// The diagnostic log: where it is written, how a line is composed and which
// lines the mask and the enabled flag let through.
#include "LogTestSupport.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <iterator>

using namespace logtest;

TEST(Log, WritesToTheDatedFileOfTheProgramBelowTheBaseFolder)
{
    TempFolder base;
    TestVantor v(base.Path());
    // The suffix is taken on both sides of the call, so one of the two matches whichever day the
    // line was written.
    std::wstring before = TodaySuffix();
    EXPECT_EQ(1, v.Log(LogException, L"v", L"CCls", L"Meth"));
    std::wstring after = TodaySuffix();

    std::vector<std::wstring> files = LogFiles(base.Path());
    ASSERT_EQ(1u, files.size());
    // The date is taken when the line is written; allow for midnight passing.
    EXPECT_TRUE(files[0] == L"QvTest" + before || files[0] == L"QvTest" + after) << files[0].c_str();

    std::wstring content = ReadLog(base.Path());
    // The time and its space take 9 characters. Stopping here if there are no more keeps the
    // indexing and substr below within the text.
    ASSERT_GT(content.size(), 9u) << content.c_str();
    // "HH:MM:SS " stands before the text.
    for (int i : {0, 1, 3, 4, 6, 7})
        EXPECT_TRUE(iswdigit(content[i])) << content.c_str();
    EXPECT_EQ(L':', content[2]);
    EXPECT_EQ(L':', content[5]);
    EXPECT_EQ(L' ', content[8]);
    EXPECT_EQ(L"[Exception]CCls::Meth=v\n", content.substr(9));
}

TEST(Log, ComposesTheLineFromTheGivenParts)
{
    // The columns follow the parameters of Log. "=" appears whenever the value is not null, so an
    // empty value still gets one. "::" goes before a method even without a class. A line number is
    // shown only together with a file name, and -1 stands for none.
    const struct {
        DWORD type; LPCWSTR value, cls, method, file; int line; LPCWSTR extra;
        LPCWSTR expected;
    } cases[] = {
        {LogException, L"v", L"CCls", L"Meth", nullptr, -1, nullptr, L"[Exception]CCls::Meth=v"},
        {LogException, nullptr, nullptr, nullptr, nullptr, -1, nullptr, L"[Exception]"},
        {LogException, nullptr, nullptr, nullptr, L"a.cpp", -1, nullptr, L"FileName: a.cpp\n[Exception]"},
        {LogCallFail, L"v", L"CCls", L"Meth", L"a.cpp", 42, nullptr, L"FileName: a.cpp Line: 42\n[Call Fail]CCls::Meth=v"},
        {LogException, nullptr, nullptr, nullptr, nullptr, 42, nullptr, L"[Exception]"},
        {LogPrompt, L"v", L"CCls", L"Meth", nullptr, -1, L"Extra", L"[Prompt]CCls::Meth::Extra=v"},
        {LogException, nullptr, nullptr, L"Meth", nullptr, -1, nullptr, L"[Exception]::Meth"},
        {LogException, L"", L"CCls", nullptr, nullptr, -1, nullptr, L"[Exception]CCls="},
        {0x800, L"v", nullptr, nullptr, nullptr, -1, nullptr, L"[Other=v"},
        // The text is written as it is, never used as a format.
        {LogException, L"100% %s%n%d", L"C%s", nullptr, nullptr, -1, nullptr, L"[Exception]C%s=100% %s%n%d"},
        {LogException, L"Gr\u00fc\u00dfe \u2713 \U0001D11E", nullptr, nullptr, nullptr, -1, nullptr,
         L"[Exception]=Gr\u00fc\u00dfe \u2713 \U0001D11E"},
    };
    for (const auto& c : cases) {
        TempFolder base;
        TestVantor v(base.Path());
        EXPECT_EQ(1, v.Log(c.type, c.value, c.cls, c.method, c.file, c.line, c.extra));
        std::vector<std::wstring> records = Records(ReadLog(base.Path()));
        ASSERT_EQ(1u, records.size()) << c.expected;
        EXPECT_EQ(std::wstring(c.expected), records[0]);
    }
}

TEST(Log, TagsEveryType)
{
    // The type is compared as a whole, not bit by bit: 0x20001 contains the bits of two known
    // types and still counts as other.
    const struct { DWORD type; LPCWSTR tag; } cases[] = {
        {0x1, L"[Func Entry]"},    {0x2, L"[Func Return]"}, {0x4, L"[Var Changed]"},
        {0x100, L"[Receive Msg]"}, {0x200, L"[Send Msg]"},  {0x400, L"[Prompt]"},
        {0x10000, L"[Call Fail]"}, {0x20000, L"[Exception]"}, {0x40000, L"[Fatal]"},
        {0x80000, L"[Other Error]"}, {0x8, L"[Other"}, {0x20001, L"[Other"},
    };
    // All cases share one log, so the records must come out in table order. This relies on
    // TestVantor starting with a mask that lets the low types through. With 0xF0000, types such as
    // 0x1 and 0x400 would be missing.
    TempFolder base;
    TestVantor v(base.Path());
    for (const auto& c : cases)
        v.Log(c.type, nullptr, nullptr, nullptr);
    std::vector<std::wstring> records = Records(ReadLog(base.Path()));
    // Stops the test on a wrong count, because the loop below uses the record index for the table
    // as well.
    ASSERT_EQ(std::size(cases), records.size());
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(std::wstring(cases[i].tag), records[i]);
}

TEST(Log, MaskAndEnabledFlagDecideWhatIsWritten)
{
    // A line is written when the flag is set and the type shares a bit with the mask: 0x20000 &
    // 0xF0000 is not zero, 0x400 & 0xF0000 is. With the flag at 0 even a full mask lets nothing
    // through, fatal errors included.
    const struct { int enabled; DWORD mask; DWORD type; bool written; } cases[] = {
        {1, 0xF0000, LogFuncEntry, false},
        {1, 0xF0000, LogPrompt, false},
        {1, 0xF0000, LogCallFail, true},
        {1, 0xF0000, LogException, true},
        {1, 0xF0000, LogFatal, true},
        {1, 0xF0000, LogOtherError, true},
        {1, LogFuncEntry, LogFuncEntry, true},
        {1, 0, LogException, false},
        {0, 0xFFFFFFFF, LogException, false},
        {0, 0xFFFFFFFF, LogFatal, false},
    };
    for (const auto& c : cases) {
        TempFolder base;
        TestVantor v(base.Path());
        v.m_nLogEnabled = c.enabled;
        v.m_dwLogMask = c.mask;
        // A line that is filtered out also answers 1, so the result does not tell whether anything
        // was written.
        EXPECT_EQ(1, v.Log(c.type, L"v", L"C", L"M"));
        // A line that is not written leaves no trace, not even the folder.
        EXPECT_EQ(c.written, Exists(base.Path() + L"\\Log"))
            << "enabled " << c.enabled << " mask " << std::hex << c.mask << " type " << c.type;
        EXPECT_EQ(c.written ? 1u : 0u, Records(ReadLog(base.Path())).size());
    }
}

TEST(Log, AppendsOneRecordPerCall)
{
    TempFolder base;
    TestVantor v(base.Path());
    v.Log(LogException, L"first", nullptr, nullptr);
    // The file name puts a line break inside this entry, yet it has to count as a single record.
    v.Log(LogCallFail, L"second", nullptr, nullptr, L"b.cpp", 7);
    // A second object on the same folder, with the first still alive, must add to the file rather
    // than start it again.
    TestVantor other(base.Path());
    other.Log(LogFatal, L"third", nullptr, nullptr);
    std::vector<std::wstring> expected = {L"[Exception]=first", L"FileName: b.cpp Line: 7\n[Call Fail]=second",
                                          L"[Fatal]=third"};
    EXPECT_EQ(expected, Records(ReadLog(base.Path())));
}

TEST(Log, ReturnsZeroWhenTheLogFolderCannotBeMade)
{
    TempFolder base;
    // Only the last level is created; a missing parent makes it fail.
    TestVantor v(base.Path() + L"\\missing");
    // 0 is the answer when the folder cannot be created. A file that cannot be opened is not
    // reported this way, as the next test shows.
    EXPECT_EQ(0, v.Log(LogException, L"v", nullptr, nullptr));
    EXPECT_FALSE(Exists(base.Path() + L"\\missing"));
}

TEST(Log, LosesTheLineSilentlyWhenTheFileCannotBeOpened)
{
    TempFolder base;
    TestVantor v(base.Path());
    std::wstring logFolder = base.Path() + L"\\Log";
    // Made by hand because Log would otherwise create it, and the obstacle inside has to be there
    // before the call.
    ASSERT_TRUE(CreateDirectoryW(logFolder.c_str(), nullptr));
    // A folder in the file's place cannot be opened for appending.
    std::wstring file = logFolder + L"\\QvTest" + TodaySuffix();
    ASSERT_TRUE(CreateDirectoryW(file.c_str(), nullptr));
    // If midnight passes after the obstacle is made, Log uses another file name and succeeds. The
    // answer is 1 either way, so the test does not depend on the clock.
    EXPECT_EQ(1, v.Log(LogException, L"v", nullptr, nullptr));
}

TEST(Log, CutsAnOverlongHeadButKeepsTheValueWhole)
{
    // Longer than the limit on the head, so a cut applied to the whole line would show.
    const std::wstring value(1000, L'v');
    // "[Exception]" takes 11 characters. With a value, 11 + 499 + 1 for "=" makes 511. Without one
    // there is no "=", which leaves room for 500. In the last row 11 + 498 leaves one place before
    // "=", too little for the two code units of the next character, so both are dropped.
    const struct { std::wstring cls; LPCWSTR val; std::wstring expected; } cases[] = {
        // Everything before the value, "=" included, stays within 511 characters.
        {std::wstring(2000, L'C'), value.c_str(), L"[Exception]" + std::wstring(499, L'C') + L"=" + value},
        {std::wstring(2000, L'C'), nullptr, L"[Exception]" + std::wstring(500, L'C')},
        // A head that just fits is not touched.
        {std::wstring(499, L'C'), L"v", L"[Exception]" + std::wstring(499, L'C') + L"=v"},
        // The cut never leaves half of a character made of two code units.
        {std::wstring(498, L'A') + L"\U0001D11E" + L"BBB", L"v", L"[Exception]" + std::wstring(498, L'A') + L"=v"},
    };
    for (const auto& c : cases) {
        TempFolder base;
        TestVantor v(base.Path());
        // The method is passed in every case but is missing from each expected text, because the
        // class name already uses up the room in front of it.
        EXPECT_EQ(1, v.Log(LogException, c.val, c.cls.c_str(), L"Method"));
        std::vector<std::wstring> records = Records(ReadLog(base.Path()));
        ASSERT_EQ(1u, records.size());
        EXPECT_EQ(c.expected, records[0]);
    }
}
