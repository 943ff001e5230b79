// The pieces of a start that need no running program: reading the command
// line, the run-at-logon text, the hot-key record and the About title.
#include "foundation/HotKey.h"
#include "pointer/app/AboutTessaly.h"
#include "pointer/app/CommandLine.h"
#include "pointer/app/CoreVantor.h"
#include "pointer/app/HotkeyRecord.h"
#include "pointer/app/RunAtLogon.h"
#include "pointer/app/TessalyMain.h"
#include "ScratchFolder.h"
#include "framework/WinApp.h"

#include <gtest/gtest.h>

#include <cstddef>

// Checks the parts of a start in isolation, mostly by passing in text, a record or a folder and
// comparing the result. The services are built as local objects over a scratch folder, so those
// checks leave the shared instance alone. The two About tests do open a modal box: a hook reads
// its controls while it is up and then posts the command that closes it, so the hook must be set
// before the box is shown and removed afterwards.
TEST(TessalyCommandLine, RegistrationSwitchesAndTheFirstSwitch)
{
    // Case and the choice of slash or dash do not matter. The last registration switch wins, but
    // only the first switch of the line decides the close or clean request: "/m /u" gives none,
    // while "file.txt /u" gives close because a plain word is not a switch. The match is by
    // prefix, so "/cleanup" counts as clean and "/clea" does not, and "-UNREGSERVER" counts as
    // close through its leading u.
    const struct { LPCWSTR line; RegistrationRequest registration; FirstSwitch first; bool forClient; } cases[] = {
        {L"Tessalex.exe", RegistrationNone, SwitchNone, false},
        {L"Tessalex.exe /RegServer", RegistrationRegister, SwitchNone, false},
        {L"Tessalex.exe -register", RegistrationRegister, SwitchNone, false},
        {L"Tessalex.exe -UNREGSERVER", RegistrationUnregister, SwitchClose, false},
        {L"Tessalex.exe /Unregister", RegistrationUnregister, SwitchClose, false},
        {L"Tessalex.exe /RegServer /UnregServer", RegistrationUnregister, SwitchNone, false},
        {L"Tessalex.exe /u", RegistrationNone, SwitchClose, false},
        {L"Tessalex.exe -Uninstall", RegistrationNone, SwitchClose, false},
        {L"Tessalex.exe /CLEAN", RegistrationNone, SwitchClean, false},
        {L"Tessalex.exe /cleanup", RegistrationNone, SwitchClean, false},
        {L"Tessalex.exe /clea", RegistrationNone, SwitchNone, false},
        {L"Tessalex.exe /m /u", RegistrationNone, SwitchNone, false},
        {L"Tessalex.exe -Embedding", RegistrationNone, SwitchNone, true},
        {L"Tessalex.exe /Automation", RegistrationNone, SwitchNone, true},
        {L"Tessalex.exe file.txt /u", RegistrationNone, SwitchClose, false},
        {L"\"C:\\Program Files\\Tessalex.exe\" /m", RegistrationNone, SwitchNone, false},
    };
    for (const auto& c : cases) {
        const TessalyCommandLine parsed = ParseTessalyCommandLine(c.line);
        EXPECT_EQ(c.registration, parsed.registration) << CStringA(c.line).GetString();
        EXPECT_EQ(c.first, parsed.first) << CStringA(c.line).GetString();
        EXPECT_EQ(c.forClient, parsed.forClient) << CStringA(c.line).GetString();
    }
    const TessalyCommandLine parsed = ParseTessalyCommandLine(L"Tessalex.exe /m -x plain /y");
    // Switches are kept in order without their slash or dash, and the word "plain" is dropped.
    ASSERT_EQ(3u, parsed.switches.size());
    EXPECT_STREQ(L"m", parsed.switches[0]);
    EXPECT_STREQ(L"x", parsed.switches[1]);
    EXPECT_STREQ(L"y", parsed.switches[2]);
}

TEST(RunAtLogon, TheCommandQuotesTheProgramPath)
{
    // The path contains a space, so without quotes it could be split there. The folder passed in
    // ends with a backslash, and the program name is appended to it.
    EXPECT_STREQ(L"\"C:\\Program Files\\Morvane\\Tessalex.exe\" /m",
                 RunAtLogonCommand(L"C:\\Program Files\\Morvane\\"));
}

TEST(HotkeyRecord, TheRecordHasTheInterfaceLayout)
{
    // Clients read this record by position, so moving or resizing a field would make them read the
    // wrong bytes. The key code takes the four bytes from 8 to 11.
    EXPECT_EQ(16u, sizeof(tHotkey));
    EXPECT_EQ(8u, offsetof(tHotkey, m_nVirtualCode));
    EXPECT_EQ(12u, offsetof(tHotkey, m_bIsExtendedKey));
    EXPECT_EQ(14u, offsetof(tHotkey, m_bValidKey));
}

TEST(HotkeyRecord, EightFieldsCrossEachWayAndTheValidFlagStays)
{
    CHotKey key;
    // Shift is the only modifier left at zero (the order is enabled, Shift, Alt, Ctrl, key,
    // Windows, extended), so a mix-up with another modifier shows.
    key.Set(1, 0, 1, 1, VK_F5, 1, 1);
    key.m_nRegistered = 0;
    tHotkey record = {};
    // A 7 cannot come from copying any of the key's flags, so finding it afterwards proves that
    // the conversion leaves this field untouched.
    record.m_bValidKey = 7;
    HotkeyToRecord(key, record);
    EXPECT_EQ(1, record.m_bIsActive);
    EXPECT_EQ(1, record.m_bControl);
    EXPECT_EQ(0, record.m_bShift);
    EXPECT_EQ(1, record.m_bAlt);
    EXPECT_EQ(1, record.m_bWin);
    EXPECT_EQ((unsigned long)VK_F5, record.m_nVirtualCode);
    EXPECT_EQ(1, record.m_bIsExtendedKey);
    EXPECT_EQ(0, record.m_bRegisterSuc);
    EXPECT_EQ(7, record.m_bValidKey);

    CHotKey back;
    RecordToHotkey(record, back);
    EXPECT_TRUE(back.IsSameKey(key));
    EXPECT_EQ(1, back.m_nEnabled);
    EXPECT_EQ(1, back.m_nExtended);
    EXPECT_EQ(0, back.m_nRegistered);
}

TEST(AboutTessaly, TheTitleTakesThreePiecesOfTheProductVersion)
{
    // The fourth piece is dropped, and fewer than three pieces give an empty title rather than a
    // partial one.
    EXPECT_STREQ(L"Morvane Pro V1.3.0", CAboutTessaly::TitleFromVersion(L"1, 3, 0, 0"));
    EXPECT_STREQ(L"Morvane Pro V2.0.7", CAboutTessaly::TitleFromVersion(L"2, 0, 7"));
    EXPECT_STREQ(L"", CAboutTessaly::TitleFromVersion(L"1, 3"));
    EXPECT_STREQ(L"", CAboutTessaly::TitleFromVersion(L""));
}

TEST(TessalyServices, TheDataFolderIsMadeBelowTheApplicationDataAndHoldsTheLog)
{
    ScratchFolder scratch;
    CString appData = scratch.Path(L"appdata");
    ::CreateDirectoryW(appData, nullptr);
    CCoreVantor services;
    // The parent folder must exist, which is why the test creates it first; InitializeWith then
    // makes the subfolder itself.
    ASSERT_TRUE(services.InitializeWith(L"C:\\Programs\\Tessaly\\", appData));
    EXPECT_STREQ(appData + L"\\Morvane", services.m_strDataFolder);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(services.m_strDataFolder));
    EXPECT_STREQ(L"C:\\Programs\\Tessaly\\Help\\VqHelp.chm", services.m_strHelpFile);
    EXPECT_STREQ(services.m_strDataFolder, services.m_strBaseFolder) << "the log lives with the data";
    EXPECT_TRUE(services.IsInitialized());
    EXPECT_STREQ(L"Tessaly", services.GetAppName());

    // Without an application-data folder the program folder serves.
    CCoreVantor without;
    CString program = scratch.Path(L"program\\");
    ::CreateDirectoryW(program, nullptr);
    ASSERT_TRUE(without.InitializeWith(program, L""));
    // An empty application-data path makes the program folder serve as it is, with no subfolder
    // added.
    EXPECT_STREQ(program, without.m_strDataFolder);
    // The options are written at the end of a completed start.
    EXPECT_TRUE(without.bUninitialize());
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(CTessalyOption::FilePath(program)));
    ::DeleteFileW(CTessalyOption::FilePath(program));
}

TEST(AboutTessaly, TheBoxShowsNameVersionLinksAndNotice)
{
    CWinApp app(L"AboutTest");
    CString title, web, mail, legal;
    // The lambda captures locals by reference, so the hook must be removed before this test
    // returns.
    CDialog::SetModalTestHook([&](CDialog* dialog) {
        wchar_t text[256] = {};
        ::GetDlgItemTextW(dialog->GetSafeHwnd(), 24105, text, 256);
        title = text;
        ::GetDlgItemTextW(dialog->GetSafeHwnd(), 20096, text, 256);
        web = text;
        ::GetDlgItemTextW(dialog->GetSafeHwnd(), 20097, text, 256);
        mail = text;
        ::GetDlgItemTextW(dialog->GetSafeHwnd(), 24106, text, 256);
        legal = text;
        // Posted rather than sent, so the box closes only after the hook has returned and the
        // texts have been read.
        dialog->PostMessage(WM_COMMAND, IDOK, 0);
    });
    CCoreVantor::GetInstance().ShowAboutBox();
    CDialog::SetModalTestHook(nullptr);
    EXPECT_STREQ(L"Morvane Pro V1.3.0", title);
    EXPECT_STREQ(CAboutTessaly::kWebAddress, web);
    // Find returns a position, so 0 means that the text begins with the scheme.
    EXPECT_EQ(0, mail.Find(L"mailto:"));
    EXPECT_STREQ(CAboutTessaly::kLegalNotice, legal);
}

TEST(AboutTessaly, TheMainWindowsAboutCommandShowsTheBox)
{
    CWinApp app(L"AboutCommandTest");
    // The plain window class, not the recording one, so the test owns it and must take it down
    // itself.
    CTessalyMain* main = new CTessalyMain;
    g_pTessalyMain = main;
    app.m_pMainWnd = main;
    ASSERT_TRUE(main->CreateHidden());
    CString caption;
    CDialog::SetModalTestHook([&](CDialog* dialog) {
        wchar_t text[64] = {};
        ::GetWindowTextW(dialog->GetSafeHwnd(), text, 64);
        caption = text;
        dialog->PostMessage(WM_COMMAND, IDOK, 0);
    });
    ::SendMessageW(main->GetSafeHwnd(), WM_COMMAND, 57664, 0);
    // SendMessage has returned only after the modal box closed, so the caption is already filled
    // in.
    CDialog::SetModalTestHook(nullptr);
    EXPECT_STREQ(L"About Tessaly", caption);
    // The window goes first, then the pointers to the object are cleared, and only then is it
    // deleted, so neither is left dangling.
    main->DestroyWindow();
    app.m_pMainWnd = nullptr;
    g_pTessalyMain = nullptr;
    delete main;
}
