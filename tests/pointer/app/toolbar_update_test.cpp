// The live-zoom tool bar's Check for Upgrade against a web server of the
// test's own on the loopback address: what the upgrade dialog offers for
// each information file, that a skipped version is remembered, and the
// maker's notice in a balloon whose click opens only a web page and is
// remembered so that the same notice is not announced again.
#include "MainPaneFixture.h"
#include "PointerTestSupport.h"
#include "ScratchRegistry.h"
#include "download_loopback_server.h"
#include "foundation/DlgUpgrade.h"
#include "foundation/ShellOpen.h"
#include "foundation/UpdateChecker.h"
#include "foundation/UpdateVersion.h"
#include "pointer/res/SettingsRes.h"
#include "tests/support/MessageSeen.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

using pointertest::PumpFor;
using pointertest::PumpUntil;

std::vector<std::wstring> g_opened;

BOOL RecordOpen(HWND, LPCWSTR target, ShellOpenWay)
{
    g_opened.emplace_back(target);
    return TRUE;
}

// What the upgrade dialog showed, and the button the test pressed in it.
struct SeenDialog
{
    bool seen = false;
    BOOL noticeMode = FALSE;
    std::wstring headline;
    std::wstring link;
    std::wstring linkText;
    std::wstring caption;
};

SeenDialog g_seen;
int g_press = 0;

void CALLBACK AnswerDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    CDlgUpgrade* dialog = CDlgUpgrade::s_pCurrent;
    if (!dialog || !dialog->GetSafeHwnd())
        return;
    ::KillTimer(nullptr, id);
    HWND hwnd = dialog->GetSafeHwnd();
    wchar_t text[512] = {};
    g_seen.seen = true;
    g_seen.noticeMode = dialog->m_bNoticeMode;
    ::GetDlgItemTextW(hwnd, IDC_UPGRADE_HEADLINE, text, 512);
    g_seen.headline = text;
    ::GetWindowTextW(hwnd, text, 512);
    g_seen.caption = text;
    g_seen.link = (LPCWSTR)dialog->m_strUpgradeLink;
    g_seen.linkText = (LPCWSTR)dialog->m_strLinkText;
    ::SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(g_press, BN_CLICKED), (LPARAM)::GetDlgItem(hwnd, g_press));
}

std::wstring StoredInfoID()
{
    wchar_t value[256] = {};
    DWORD size = sizeof(value) - sizeof(wchar_t);
    if (::RegGetValueW(HKEY_CURRENT_USER, L"Software\\Tessaly", L"InfoID", RRF_RT_REG_SZ, nullptr, value, &size)
        != ERROR_SUCCESS)
        return L"";
    return value;
}

std::string Narrow(const CString& text)
{
    std::string narrow;
    for (int i = 0; i < text.GetLength(); ++i)
        narrow += static_cast<char>(text[i]);
    return narrow;
}

class ToolbarUpdateTest : public MainPaneTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_registry.Ok());
        MainPaneTest::SetUp();
        ASSERT_TRUE(m_server.Running());
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Tessaly", 0, nullptr, 0,
                                                   KEY_WRITE, nullptr, &key, nullptr));
        const std::wstring address = m_server.Url("/tessaly/update.ini");
        ::RegSetValueExW(key, L"UpdateAddress", 0, REG_SZ, (const BYTE*)address.c_str(),
                         (DWORD)((address.size() + 1) * sizeof(wchar_t)));
        ::RegCloseKey(key);
        m_previousOpen = SetShellOpenFunc(RecordOpen);
        g_opened.clear();
    }
    void TearDown() override
    {
        SetShellOpenFunc(m_previousOpen);
        MainPaneTest::TearDown();
        // The main window's end asks the thread to quit: not the next test.
        DropQuitMessages();
    }

    void Serve(const std::string& ini)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ini = ini;
    }

    // Check for Upgrade from the menu; the dialog, when one shows, is
    // answered with button press. Waits until the check has ended, and with
    // noticed until the notice that follows the version's message (a file
    // with a valid notice and no newer version) has been handled.
    SeenDialog Check(int press, bool noticed = false)
    {
        g_seen = SeenDialog();
        g_press = press;
        const int before = m_server.Requests();
        MessageSeen notice(Bar(), WM_AUTOUPDATE_NOTICE);
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, AnswerDialog);
        Command(ID_LZ_CHECK_UPGRADE);
        EXPECT_TRUE(PumpUntil(20000, [&] {
            return m_server.Requests() > before && !GetToolBar().IsManualCheck() && (!noticed || notice.Count() > 0);
        })) << "no answer to the check";
        ::KillTimer(nullptr, timer);
        return g_seen;
    }

    CDlgToolbar& GetToolBar() { return GetMainPane()->GetToolBar(); }

    ScratchRegistry m_registry;
    std::mutex m_mutex;
    std::string m_ini;
    loopback::HttpServer m_server{[this](const std::string&, int) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return loopback::Respond(200, m_ini);
    }};
    ShellOpenFunc m_previousOpen = nullptr;
};

} // namespace

// One process-wide checker remembers a newer version once found, so the
// steps run in this order: up to date, notices, then newer versions.
TEST_F(ToolbarUpdateTest, CheckForUpgradeShowsWhatTheFileSaysAndTheNoticeBalloonOpensOnlyWebPages)
{
    const std::string running = Narrow(RunningVersionText());

    // The running version: a manual check says so.
    Serve("[Morvane Pro]\r\nVersion=" + running + "\r\n");
    SeenDialog seen = Check(IDC_UPGRADE_CLOSE);
    EXPECT_EQ(std::vector<std::string>{"/tessaly/update.ini"}, m_server.Paths());
    ASSERT_TRUE(seen.seen);
    EXPECT_TRUE(seen.noticeMode);
    EXPECT_EQ(L"The current version is up to date.", seen.headline);
    EXPECT_EQ(L"Morvane Pro Upgrade Status", seen.caption);
    EXPECT_EQ(1, GetToolBar().GetBalloonKind());

    // Notices: a balloon; its click opens the notice's web page (a link
    // that is no web page gives the product page) and remembers the id.
    const struct
    {
        const char* id;
        const char* link;
        const wchar_t* opened;
        int balloon;
    } notices[] = {
        {"17", "https://www.morvane.example/news/17", L"https://www.morvane.example/news/17", 3},
        {"18", "file:///C:/windows/system32/calc.exe", L"https://www.morvane.example/tessaly/", 3},
        {"19", "calc.exe", L"https://www.morvane.example/tessaly/", 3},
        {"", "", L"https://www.morvane.example/tessaly/", 3},
    };
    for (const auto& n : notices) {
        Serve("[Morvane Pro]\r\nVersion=" + running + "\r\n[Info]\r\nValid=True\r\nInfoID=" + n.id +
              "\r\nNewVerFile=" + n.link + "\r\nNewInfo=Webinar on Friday\r\n");
        Check(IDC_UPGRADE_CLOSE, true);
        EXPECT_EQ(n.balloon, GetToolBar().GetBalloonKind()) << n.id;
        g_opened.clear();
        ::SendMessageW(Bar(), WM_LZ_TASKBAR_NOTIFY, ID_LZ_TASKBAR_ICON, NIN_BALLOONUSERCLICK);
        EXPECT_EQ(std::vector<std::wstring>{n.opened}, g_opened) << n.id;
        if (*n.id)
            EXPECT_EQ(CString(n.id), CString(StoredInfoID().c_str())) << n.id;
    }
    EXPECT_EQ(L"19", StoredInfoID()) << "a notice without an id leaves the stored one";

    // The notice the user followed is not announced again: its click still
    // opens the last announced page.
    Serve("[Morvane Pro]\r\nVersion=" + running +
          "\r\n[Info]\r\nValid=True\r\nInfoID=19\r\nNewVerFile=https://www.morvane.example/other\r\n");
    Check(IDC_UPGRADE_CLOSE, true);
    g_opened.clear();
    ::SendMessageW(Bar(), WM_LZ_TASKBAR_NOTIFY, ID_LZ_TASKBAR_ICON, NIN_BALLOONUSERCLICK);
    EXPECT_EQ(std::vector<std::wstring>{L"https://www.morvane.example/tessaly/"}, g_opened);

    // Newer versions: the download link is the file's own page only over
    // HTTPS; a manual check offers even what the file asks not to notify.
    const struct
    {
        const char* version;
        const char* link;
        const char* notify;
        int press;
        const wchar_t* offered;
        const wchar_t* opened;   // after Update Now, else null
        const wchar_t* skipped;
    } newer[] = {
        {"V99.0.0", "http://www.morvane.example/buy", "False", IDC_UPGRADE_SKIP,
         L"https://www.morvane.example/tessaly/", nullptr, L"V99.0.0"},
        {"V99.1.0", "https://www.morvane.example/buy/99.1", "True", IDC_UPGRADE_NOW,
         L"https://www.morvane.example/buy/99.1", L"https://www.morvane.example/buy/99.1", L"V99.0.0"},
        {"V99.2.0", "\\\\server\\share\\setup.exe", "True", IDC_UPGRADE_CLOSE,
         L"https://www.morvane.example/tessaly/", nullptr, L"V99.0.0"},
    };
    for (const auto& v : newer) {
        Serve(std::string("[Morvane Pro]\r\nVersion=") + v.version + "\r\nNotify=" + v.notify +
              "\r\nUpgradeLink=" + v.link + "\r\n");
        g_opened.clear();
        seen = Check(v.press);
        ASSERT_TRUE(seen.seen) << v.version;
        EXPECT_FALSE(seen.noticeMode) << v.version;
        EXPECT_EQ(v.offered, seen.link) << v.version;
        EXPECT_EQ(L"Download the new version.", seen.linkText);
        EXPECT_EQ(v.opened ? std::vector<std::wstring>{v.opened} : std::vector<std::wstring>{}, g_opened)
            << v.version;
        EXPECT_EQ(CString(v.skipped), CCoreVantor::GetInstance().m_option.m_strSkippedVersion) << v.version;
    }

    // Without a check the user asked for, a skipped version is not offered.
    CCoreVantor::GetInstance().m_option.m_strSkippedVersion = L"V99.0.0";
    g_seen = SeenDialog();
    g_press = IDC_UPGRADE_CLOSE;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, AnswerDialog);
    TheUpdateChecker().m_strLatestVersion = L"V99.0.0";
    MessageSeen version(Bar(), WM_AUTOUPDATE_VERSION);
    ::PostMessageW(Bar(), WM_AUTOUPDATE_VERSION, 0, 0);
    // A dialog would show while the message is handled.
    EXPECT_TRUE(PumpUntil(10000, [&] { return version.Count() > 0; }));
    ::KillTimer(nullptr, timer);
    EXPECT_FALSE(g_seen.seen);
}
