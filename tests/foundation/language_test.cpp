// Language files: choosing the file, texts by key with the program's English
// as fallback, the escapes, and the language font.
#include "LanguageTestSupport.h"

#include "foundation/UiLanguage.h"

#include <gtest/gtest.h>

#include <string>

using namespace langtest;

namespace {

// Sample file for most tests here. 7002 is present but empty and 7003 is absent, which exercises
// both ways of falling back. The doubled backslashes put a literal backslash and letter into the
// file, not a control character.
std::string GermanFile()
{
    return "[Language]\r\nLanguage=1031\r\n"
           "[String]\r\n"
           "7001=Eingebauter Text\r\n"
           "7002=\r\n"
           "7004=Zwei\\nZeilen\\nhier\r\n"
           "[Text]\r\n"
           "147=Hallo Welt\r\n"
           "148=Erste~Zweite\r\n"
           "149=Sichtbar`Kommentar\r\n"
           "150=Tab\\there\\nNeu\r\n"
           "151=a~b`c~d\r\n"
           "[4465]\r\n"
           "0=Neue Version\r\n"
           "1013=&Schliessen\r\n";
}

// Folder name and extension stay as set by the last call that gave them, so
// every test names both.
UINT Init(const LanguageFolder& folder)
{
    // The last argument is null, so Config.ini is looked for in the language folder itself. The
    // result is the language id of the file taken, or 0 if the built-in texts stay.
    return LangInitialize(50000, 50000, folder.Name().c_str(), L".lng", nullptr);
}

} // namespace

TEST(Language, ConfigChoosesTheFileWithThatLanguage)
{
    LanguageFolder folder;
    folder.Write(L"Config.ini", "[Main]\r\nLanguage=1031\r\n");
    // Three decoys surround the right file: one with another language id, one with no id at all,
    // and one with the right id but the wrong extension.
    folder.Write(L"English.lng", "[Language]\r\nLanguage=1033\r\n[Text]\r\n147=Hello\r\n");
    folder.Write(L"NoId.lng", "[Text]\r\n147=Never\r\n");
    folder.Write(L"German.lng", GermanFile());
    folder.Write(L"German.txt", "[Language]\r\nLanguage=1031\r\n[Text]\r\n147=Falsche Endung\r\n");

    EXPECT_EQ(1031u, Init(folder));
    EXPECT_STREQ(L"Hallo Welt", LangGetText(L"147", L"Hello world").GetString());
    EXPECT_STREQ(L"1031", ReadIni(folder.ConfigPath(), L"Main", L"Language").c_str());

    // Another extension picks the other file, and stays until replaced.
    EXPECT_EQ(1031u, LangInitialize(50000, 50000, folder.Name().c_str(), L".txt", nullptr));
    EXPECT_STREQ(L"Falsche Endung", LangGetText(L"147", L"Hello world").GetString());
    // Null for name and extension reuses those of the call before, so the .txt file is found
    // again.
    EXPECT_EQ(1031u, LangInitialize(50000, 50000, nullptr, nullptr, nullptr));
    EXPECT_STREQ(L"Falsche Endung", LangGetText(L"147", L"Hello world").GetString());
}

TEST(Language, WithoutConfigTheUsersLanguageIsSearchedAndWritten)
{
    LanguageFolder folder;
    // Asking the system for the id lets the test run under any user language.
    const UINT user = GetUserDefaultLangID();
    folder.Write(L"Mine.lng", "[Language]\r\nLanguage=" + std::to_string(user)
                                  + "\r\n[Text]\r\n147=Mine\r\n");
    // An existing configuration would decide the language, so the search is only tested if there
    // is none.
    ASSERT_FALSE(FileExists(folder.ConfigPath()));

    EXPECT_EQ(user, Init(folder));
    EXPECT_STREQ(L"Mine", LangGetText(L"147", L"Hello world").GetString());
    EXPECT_EQ(std::to_wstring(user), ReadIni(folder.ConfigPath(), L"Main", L"Language"));
}

TEST(Language, ConfigInAFolderOfItsOwn)
{
    LanguageFolder folder;
    LanguageFolder data;
    data.Write(L"Config.ini", "[Main]\r\nLanguage=1031\r\n");
    folder.Write(L"German.lng", GermanFile());
    // The language folder is given by name but the configuration folder by its path. Nothing may
    // be written beside the language files, which the next check confirms.
    EXPECT_EQ(1031u, LangInitialize(50000, 50000, folder.Name().c_str(), L".lng", data.Path().c_str()));
    EXPECT_FALSE(FileExists(folder.ConfigPath()));
    EXPECT_STREQ(L"Hallo Welt", LangGetText(L"147", L"x").GetString());
}

TEST(Language, LanguageZeroOrNoMatchingFileKeepsTheBuiltInTexts)
{
    LanguageFolder folder;
    folder.Write(L"German.lng", GermanFile());
    // 0 asks for no language file at all, while 1036 asks for one that no file in the folder
    // offers. Both must end in the same state.
    for (const char* config : {"[Main]\r\nLanguage=0\r\n", "[Main]\r\nLanguage=1036\r\n"}) {
        folder.Write(L"Config.ini", config);
        EXPECT_EQ(0u, Init(folder)) << config;
        EXPECT_STREQ(L"Hello world", LangGetText(L"147", L"Hello world").GetString());
        // German.lng has its own text for 7001, so the built-in one proves that the file was not
        // taken.
        EXPECT_STREQ(L"Built-in text", LangLoadString(7001).GetString());
        // LangReadValue is given no default and has no built-in text to turn to, so its answer is
        // empty.
        EXPECT_STREQ(L"", LangReadValue(4465, 0).GetString());
        EXPECT_EQ(nullptr, LangGetFont());
    }
    // The configuration keeps the language that had no file.
    EXPECT_STREQ(L"1036", ReadIni(folder.ConfigPath(), L"Main", L"Language").c_str());

    // A missing folder is no error either.
    EXPECT_EQ(0u, LangInitialize(50000, 50000, L"NoSuchLanguageFolder", nullptr, nullptr));
    EXPECT_STREQ(L"Only built in", LangLoadString(7003).GetString());
}

TEST(Language, StringsComeFromTheFileElseFromTheProgram)
{
    LanguageFolder folder;
    folder.Write(L"Config.ini", "[Main]\r\nLanguage=1031\r\n");
    folder.Write(L"German.lng", GermanFile());
    ASSERT_EQ(1031u, Init(folder));

    // 7001 exists in both places and the file wins. 7004 shows that LangLoadString turns a
    // backslash followed by n into a line break.
    const struct { UINT id; LPCWSTR text; } cases[] = {
        {7001, L"Eingebauter Text"},
        // An empty value falls back to the program's string.
        {7002, L"Two\nLines"},
        {7003, L"Only built in"},
        {7004, L"Zwei\nZeilen\nhier"},
        // Neither has it.
        {7999, L""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.text, LangLoadString(c.id).GetString()) << c.id;
}

TEST(Language, TextsByKeyWithAndWithoutEscapes)
{
    LanguageFolder folder;
    folder.Write(L"Config.ini", "[Main]\r\nLanguage=1031\r\n");
    folder.Write(L"German.lng", GermanFile());
    ASSERT_EQ(1031u, Init(folder));

    // The plain form returns the text as it stands in the file. The Ex form turns "~" and the
    // backslash sequences into control characters and drops everything from "`" on. For 151,
    // "a~b`c~d" loses "`c~d" and then becomes "a", line break, "b".
    const struct { LPCWSTR key; LPCWSTR plain; LPCWSTR escaped; } cases[] = {
        {L"147", L"Hallo Welt", L"Hallo Welt"},
        {L"148", L"Erste~Zweite", L"Erste\nZweite"},
        {L"149", L"Sichtbar`Kommentar", L"Sichtbar"},
        {L"150", L"Tab\\there\\nNeu", L"Tab\there\nNeu"},
        {L"151", L"a~b`c~d", L"a\nb"},
        // Missing: the default, unchanged even by the Ex form.
        {L"999", L"Fall~back`x", L"Fall~back`x"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.plain, LangGetText(c.key, L"Fall~back`x").GetString()) << c.key;
        EXPECT_STREQ(c.escaped, LangGetTextEx(c.key, L"Fall~back`x").GetString()) << c.key;
    }
    EXPECT_STREQ(L"Neue Version", LangReadValue(4465, 0).GetString());
    EXPECT_STREQ(L"&Schliessen", LangReadValue(4465, 1013).GetString());
    // The section exists but the key does not, which gives an empty string just as a missing
    // section does.
    EXPECT_STREQ(L"", LangReadValue(4465, 4466).GetString());
}

TEST(Language, LongValuesAreCut)
{
    LanguageFolder folder;
    folder.Write(L"Config.ini", "[Main]\r\nLanguage=1031\r\n");
    folder.Write(L"German.lng", "[Language]\r\nLanguage=1031\r\n[Text]\r\n1=" + std::string(3000, 'x') + "\r\n");
    ASSERT_EQ(1031u, Init(folder));
    // Of the 3000 characters 1023 remain: an overlong value is shortened, not rejected in favour
    // of the default.
    EXPECT_EQ(1023, LangGetText(L"1", L"").GetLength());
}

TEST(Language, TheFileMayNameAFontForDialogs)
{
    LanguageFolder folder;
    folder.Write(L"Config.ini", "[Main]\r\nLanguage=1031\r\n");
    folder.Write(L"German.lng", "[Language]\r\nLanguage=1031\r\nFontName=Tahoma\r\nFontSize=12\r\n");
    ASSERT_EQ(1031u, Init(folder));
    HFONT font = LangGetFont();
    ASSERT_NE(nullptr, font);
    LOGFONTW lf = {};
    GetObjectW(font, sizeof(lf), &lf);
    EXPECT_STREQ(L"Tahoma", lf.lfFaceName);
    HDC screen = GetDC(nullptr);
    // The size in the file is in points and is converted with the screen's resolution: at 96 dpi,
    // 12 points give 12 * 96 / 72 = 16. The minus sign makes it the character height rather than
    // the cell height.
    EXPECT_EQ(-MulDiv(12, GetDeviceCaps(screen, LOGPIXELSY), 72), lf.lfHeight);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(DEFAULT_CHARSET, lf.lfCharSet);

    // Without a size the face keeps its default height.
    folder.Write(L"German.lng", "[Language]\r\nLanguage=1031\r\nFontName=Tahoma\r\n");
    ASSERT_EQ(1031u, Init(folder));
    ASSERT_NE(nullptr, LangGetFont());
    // The font is asked for again because the handle fetched before the second Init belongs to the
    // earlier settings.
    GetObjectW(LangGetFont(), sizeof(lf), &lf);
    EXPECT_EQ(0, lf.lfHeight);

    folder.Write(L"German.lng", "[Language]\r\nLanguage=1031\r\n");
    ASSERT_EQ(1031u, Init(folder));
    // A file without a font name must clear the font of the previous run, since the language state
    // outlives each call.
    EXPECT_EQ(nullptr, LangGetFont());
}
