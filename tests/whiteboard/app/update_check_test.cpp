// The whiteboard's update check as the frame uses it: the maker's addresses
// come from the machine's settings (web addresses only), the version text it
// compares, when a found version is offered, and which page the offer's
// download button opens (never the information file's own file or a
// non-HTTPS address).
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/UpdateCheck.h"

#include "ScratchRegistry.h"

#include <gtest/gtest.h>

namespace {

// Writes one text value under the key that ReadWebSettings is tested against. Call it only while a
// ScratchRegistry exists, as the key is opened under HKEY_LOCAL_MACHINE.
void SetString(LPCWSTR name, LPCWSTR value)
{
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Quorvin", 0, nullptr, 0, KEY_WRITE,
                                             nullptr, &key, nullptr));
    // The size is in bytes and includes the closing null, so an empty text is stored as 2 bytes: a
    // value that is present but empty, not a missing one.
    RegSetValueExW(key, name, 0, REG_SZ, (const BYTE*)value, (DWORD)((wcslen(value) + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

} // namespace

TEST(UpdateCheck, TheAddressesAreSettingsAndOnlyWebAddressesAreTaken)
{
    ScratchRegistry registry;
    ASSERT_TRUE(registry.Ok());
    // One instance serves the whole process, so the addresses of the last read stay in it from
    // pass to pass.
    CCoreVantor& services = CCoreVantor::GetInstance();

    // No settings: the built-in addresses, both over HTTPS.
    services.ReadWebSettings();
    // Kept for the loop below, where a refused setting must give the built-in address again.
    const CString builtInUpdate = services.m_strUpdateAddress;
    const CString builtInPage = services.m_strWebPage;
    // Eight characters are the length of the scheme with its two slashes.
    EXPECT_EQ(0, builtInUpdate.Left(8).CompareNoCase(L"https://")) << (LPCWSTR)builtInUpdate;
    EXPECT_EQ(0, builtInPage.Left(8).CompareNoCase(L"https://")) << (LPCWSTR)builtInPage;

    struct Case
    {
        LPCWSTR update;
        LPCWSTR page;
        bool updateTaken;
        bool pageTaken;
    };
    // Plain HTTP is accepted for both settings. A file path, other schemes, a bare word, an empty
    // text and a scheme with nothing after it are refused.
    const Case cases[] = {
        {L"https://updates.example/q.ini", L"https://www.example/quorvin", true, true},
        {L"http://127.0.0.1:8080/q.ini", L"http://www.example/", true, true},
        {L"C:\\Windows\\notepad.exe", L"file:///C:/Windows/notepad.exe", false, false},
        {L"ftp://files.example/q.ini", L"calc", false, false},
        {L"", L"https://", false, false},
    };
    // Both values are written on each pass, so nothing from the previous row is left to be read.
    for (const Case& c : cases) {
        SetString(L"UpdateAddress", c.update);
        SetString(L"WebPage", c.page);
        services.ReadWebSettings();
        // A refused address must fall back to the built-in one, not to what the row before had
        // set.
        EXPECT_EQ(c.updateTaken ? CString(c.update) : builtInUpdate, services.m_strUpdateAddress) << c.update;
        EXPECT_EQ(c.pageTaken ? CString(c.page) : builtInPage, services.m_strWebPage) << c.page;
    }
}

TEST(UpdateCheck, VersionTextsTakeTheFirstThreeNumbers)
{
    // The fourth number is dropped, and numbers that are not there count as 0, so even an empty
    // text gives a complete version.
    EXPECT_EQ(CString(L"V1.2.3"), VersionTextOf(L"1, 2, 3, 4"));
    EXPECT_EQ(CString(L"V7.0.0"), VersionTextOf(L"7"));
    EXPECT_EQ(CString(L"V0.0.0"), VersionTextOf(L""));
    // The program's own version resource.
    EXPECT_EQ(CString(L"V1.0.0"), RunningVersionText());
}

TEST(UpdateCheck, TheDownloadButtonOpensOnlyAnHttpsPage)
{
    // Opened in place of any link that does not qualify.
    const CString page = L"https://www.example/download";
    struct Case
    {
        LPCWSTR link;
        LPCWSTR opened;
    };
    // A link is opened as written when it starts with https, in any letter case, and has something
    // after the scheme; unlike the address settings, plain HTTP is not enough here.
    const Case cases[] = {
        {L"https://www.example/new", L"https://www.example/new"},
        {L"HTTPS://www.example/new", L"HTTPS://www.example/new"},
        {L"http://www.example/new", L"https://www.example/download"},
        {L"https://www.example/Quorvin-2.0.exe", L"https://www.example/Quorvin-2.0.exe"},
        {L"\\\\server\\share\\setup.exe", L"https://www.example/download"},
        {L"file:///C:/setup.exe", L"https://www.example/download"},
        {L"setup.exe", L"https://www.example/download"},
        {L"https://", L"https://www.example/download"},
        {L"", L"https://www.example/download"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.opened), SecureDownloadPage(c.link, page)) << c.link;
}

TEST(UpdateCheck, OnlyANewerVersionIsOfferedAndASkippedOneOnlyWhenAsked)
{
    CAutoUpdate checker(nullptr);
    checker.m_strLatestVersion = L"V2.0.0";
    struct Case
    {
        int newer;
        int notify;
        BOOL manual;
        LPCWSTR skipped;
        BOOL offered;
    };
    // A version that is not newer is never offered, even when asked for. A newer one needs the
    // notify number or a manual check, and a manual check also overrides a skipped version. The
    // fourth row shows that v2.0.0 matches V2.0.0 whatever the case.
    const Case cases[] = {
        {1, 1, FALSE, L"", TRUE},        {1, 0, FALSE, L"", FALSE},      {1, 0, TRUE, L"", TRUE},
        {1, 1, FALSE, L"v2.0.0", FALSE}, {1, 1, TRUE, L"V2.0.0", TRUE}, {0, 1, TRUE, L"", FALSE},
        {0, 1, FALSE, L"", FALSE},
    };
    // The same checker serves all rows, so both numbers are set anew each time.
    for (const Case& c : cases) {
        checker.m_nNewer = c.newer;
        checker.m_nNotify = c.notify;
        EXPECT_EQ(c.offered, ShouldOfferUpgrade(checker, c.manual, c.skipped))
            << c.newer << " " << c.notify << " " << c.manual << " " << c.skipped;
    }
}
