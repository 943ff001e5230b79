// The "New Version Available!" dialog, run modally with a recorder in the
// shell's place: its texts and colours in both modes, its buttons, its links,
// and which addresses it refuses to open.
#include "foundation/DlgUpgrade.h"
#include "foundation/ShellOpen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One call that reached the recorder. The target is copied, since the pointer need not stay valid
// after the call.
struct Opened
{
    std::wstring target;
    ShellOpenWay way;
};
// Global because the shell hook is a plain function pointer with no room for a context. SetUp
// empties it, and the looping tests empty it again for each case.
std::vector<Opened> g_opened;

// Starts nothing and reports success, which is the answer the cases that close the dialog after
// opening a page depend on.
BOOL RecordOpen(HWND, LPCWSTR target, ShellOpenWay way)
{
    g_opened.push_back({target ? target : L"", way});
    return TRUE;
}

// These two hand RunModal's arguments to its timer callbacks, which are lambdas without captures
// and cannot carry them. One dialog at a time can be run this way.
std::function<void()> g_duringModal;
CDlgUpgrade* g_modalDialog = nullptr;

// Runs the dialog modally; `during` runs inside its modal loop, before the
// dialog shows (hiding a shown window costs seconds under Wine without a
// window manager), and must end it. A dialog still open after 10 s is
// ended with IDABORT so that a failing test cannot hang.
INT_PTR RunModal(CDlgUpgrade& dlg, std::function<void(CDlgUpgrade&)> during)
{
    g_modalDialog = &dlg;
    g_duringModal = [&dlg, during] { during(dlg); };
    // A timer without a window is served by whichever message loop the thread is running, here the
    // one inside DoModal. That is how the test code gets its turn while DoModal blocks.
    const UINT_PTR step = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        std::function<void()> f;
        // Moving the function out before the call makes it run once at most, and keeps it alive in
        // f while it executes.
        f.swap(g_duringModal);
        if (f)
            f();
    });
    const UINT_PTR guard = SetTimer(nullptr, 0, 10000, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        g_modalDialog->EndDialog(IDABORT);
    });
    const INT_PTR result = dlg.DoModal();
    // Both timers have to be gone before the globals are cleared, because the guard's callback
    // uses g_modalDialog without a test. Killing one that has already fired merely fails.
    KillTimer(nullptr, step);
    KillTimer(nullptr, guard);
    g_duringModal = nullptr;
    g_modalDialog = nullptr;
    return result;
}

// Closes the dialog as the user would, unless it has ended already.
void CloseIfOpen(CDlgUpgrade& dlg)
{
    // Ending a modal MFC dialog clears its continue flag at once, while the window lives on until
    // DoModal leaves its loop. The flag therefore tells whether a click has ended the dialog; the
    // window handle would not.
    if (dlg.ContinueModal())
        SendMessageW(dlg.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_UPGRADE_CLOSE, BN_CLICKED),
                     (LPARAM)GetDlgItem(dlg.GetSafeHwnd(), IDC_UPGRADE_CLOSE));
}

std::wstring ItemText(HWND dlg, int id)
{
    wchar_t text[512] = {};
    GetDlgItemTextW(dlg, id, text, 512);
    return text;
}

bool Visible(HWND dlg, int id)
{
    // Reads the control's own style bit. IsWindowVisible would also ask the parent, which is not
    // shown yet when the tests look.
    return (GetWindowLongPtrW(GetDlgItem(dlg, id), GWL_STYLE) & WS_VISIBLE) != 0;
}

void Click(HWND dlg, int id)
{
    // Sends what a button sends its parent, so the handler has finished on return. It works on a
    // hidden button as well, which the refusal test needs.
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dlg, id));
}

void ClickLink(HWND dlg, int id)
{
    // Goes to the control itself, since a link acts on the button press. A sent message bypasses
    // hit testing and so reaches a hidden link too.
    SendMessageW(GetDlgItem(dlg, id), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
}

// The text colour the dialog gives a static control when it paints.
COLORREF TextColour(HWND dlg, int id)
{
    HDC dc = CreateCompatibleDC(nullptr);
    // A colour no test expects. If the dialog sets none, this one is read back and the comparison
    // fails, rather than passing on the default black.
    SetTextColor(dc, RGB(1, 2, 3));
    SendMessageW(dlg, WM_CTLCOLORSTATIC, (WPARAM)dc, (LPARAM)GetDlgItem(dlg, id));
    const COLORREF colour = GetTextColor(dc);
    DeleteDC(dc);
    return colour;
}

// Sets up a dialog object with two good addresses and puts the recorder in the shell's place
// before anything runs. The object serves several modal runs in the looping tests, so whatever one
// run changes has to be reset there.
class UpgradeDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_opened.clear();
        m_previous = SetShellOpenFunc(&RecordOpen);
        m_dlg.m_strProductName = L"Quorvin Pro";
        m_dlg.m_strUpgradeLink = L"https://example.org/buy?v=2";
        m_dlg.m_strHistoryLink = L"http://example.org/history";
        m_dlg.m_strLinkText = L"Get version 2.0";
        m_dlg.m_strFeeText = L"Free until May.";
        // A shared system icon, so nobody has to destroy it.
        m_dlg.m_hIcon = LoadIconW(nullptr, IDI_INFORMATION);
    }
    void TearDown() override
    {
        SetShellOpenFunc(m_previous);
    }

    ShellOpenFunc m_previous = nullptr;
    CDlgUpgrade m_dlg;
};

} // namespace

TEST_F(UpgradeDialog, ShowsTheUpgradeWithItsLinks)
{
    std::wstring caption;
    const INT_PTR result = RunModal(m_dlg, [&](CDlgUpgrade& dlg) {
        HWND h = dlg.GetSafeHwnd();
        wchar_t text[256] = {};
        GetWindowTextW(h, text, 256);
        caption = text;
        EXPECT_EQ(L"Quorvin Pro Upgrade Status", ItemText(h, IDC_UPGRADE_STATUS));
        EXPECT_EQ(L"New Version Available!", ItemText(h, IDC_UPGRADE_HEADLINE));
        // The fixed sentence and the fee text are joined by one space; "Free until May." comes
        // from m_strFeeText.
        EXPECT_EQ(L"A new upgrade is available for download. Free until May.", ItemText(h, IDC_UPGRADE_DESCRIPTION));
        EXPECT_EQ(L"Get version 2.0", ItemText(h, IDC_UPGRADE_LINK));
        EXPECT_EQ(L"Check out the latest features in this release.", ItemText(h, IDC_UPGRADE_HISTORY));
        for (int id : {IDC_UPGRADE_LINK, IDC_UPGRADE_HISTORY, IDC_UPGRADE_SKIP, IDC_UPGRADE_NOW, IDC_UPGRADE_DESCRIPTION})
            EXPECT_TRUE(Visible(h, id)) << id;
        EXPECT_EQ(RGB(255, 51, 0), TextColour(h, IDC_UPGRADE_STATUS));
        EXPECT_EQ(RGB(255, 51, 0), TextColour(h, IDC_UPGRADE_HEADLINE));
        EXPECT_EQ(RGB(0, 0, 255), TextColour(h, IDC_UPGRADE_LINK));
        EXPECT_EQ(RGB(0, 0, 255), TextColour(h, IDC_UPGRADE_HISTORY));
        EXPECT_EQ((LRESULT)dlg.m_hIcon, SendDlgItemMessageW(h, IDC_UPGRADE_PICTURE, STM_GETICON, 0, 0));
        // The static pointer names the dialog only while it is open; after the run it must be null
        // again.
        EXPECT_EQ(&dlg, CDlgUpgrade::s_pCurrent);
        Click(h, IDC_UPGRADE_CLOSE);
    });
    // The Close button ends with IDOK and leaves m_bSkip unset, so the caller can tell it from a
    // skip by that flag alone.
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(L"Quorvin Pro Upgrade Status", caption);
    EXPECT_FALSE(m_dlg.m_bSkip);
    EXPECT_TRUE(g_opened.empty());
    EXPECT_EQ(nullptr, CDlgUpgrade::s_pCurrent);
}

TEST_F(UpgradeDialog, NoticeModeShowsOnlyTheNotice)
{
    // The upgrade texts and both addresses from SetUp stay in place, so the controls hidden below
    // are hidden by the mode and not for want of content.
    m_dlg.m_bNoticeMode = TRUE;
    m_dlg.m_strNoticeText = L"Webinar on Friday";
    const INT_PTR result = RunModal(m_dlg, [&](CDlgUpgrade& dlg) {
        HWND h = dlg.GetSafeHwnd();
        EXPECT_EQ(L"Quorvin Pro Upgrade Status", ItemText(h, IDC_UPGRADE_STATUS));
        EXPECT_EQ(L"Webinar on Friday", ItemText(h, IDC_UPGRADE_HEADLINE));
        // The headline turns blue in this mode, from RGB(255, 51, 0) in the upgrade mode, while
        // the status line keeps its colour.
        EXPECT_EQ(RGB(0, 0, 255), TextColour(h, IDC_UPGRADE_HEADLINE));
        EXPECT_EQ(RGB(255, 51, 0), TextColour(h, IDC_UPGRADE_STATUS));
        for (int id : {IDC_UPGRADE_LINK, IDC_UPGRADE_HISTORY, IDC_UPGRADE_SKIP, IDC_UPGRADE_NOW, IDC_UPGRADE_DESCRIPTION})
            EXPECT_FALSE(Visible(h, id)) << id;
        EXPECT_TRUE(Visible(h, IDC_UPGRADE_CLOSE));
        Click(h, IDC_UPGRADE_CLOSE);
    });
    EXPECT_EQ(IDOK, result);
}

TEST_F(UpgradeDialog, ButtonsEndTheDialogAsTheyShould)
{
    // Skip ends the dialog itself with IDOK. Update now gives IDYES only with m_bCloseOnLink set;
    // otherwise the dialog stays open and the IDOK comes from CloseIfOpen.
    const struct { const char* name; int button; BOOL closeOnLink; INT_PTR result; BOOL skip; size_t opened; } cases[] = {
        {"skip", IDC_UPGRADE_SKIP, FALSE, IDOK, TRUE, 0},
        {"update now, closing", IDC_UPGRADE_NOW, TRUE, IDYES, FALSE, 1},
        {"update now, staying", IDC_UPGRADE_NOW, FALSE, IDOK, FALSE, 1},
    };
    for (const auto& kase : cases) {
        g_opened.clear();
        // The skip case leaves this set on the shared dialog object, and the later cases expect
        // FALSE.
        m_dlg.m_bSkip = FALSE;
        m_dlg.m_bCloseOnLink = kase.closeOnLink;
        const INT_PTR result = RunModal(m_dlg, [&](CDlgUpgrade& dlg) {
            Click(dlg.GetSafeHwnd(), kase.button);
            CloseIfOpen(dlg);
        });
        EXPECT_EQ(kase.result, result) << kase.name;
        EXPECT_EQ(kase.skip, m_dlg.m_bSkip) << kase.name;
        // Stops the test before g_opened[0] is read from an empty list.
        ASSERT_EQ(kase.opened, g_opened.size()) << kase.name;
        if (kase.opened) {
            EXPECT_EQ(L"https://example.org/buy?v=2", g_opened[0].target) << kase.name;
            EXPECT_EQ(ShellOpenExecute, g_opened[0].way) << kase.name;
        }
    }
}

TEST_F(UpgradeDialog, FollowingALinkOpensItAndMayEndTheDialog)
{
    // The history link is tried both ways: with closeOnLink the click ends the run with IDYES,
    // without it the dialog waits for CloseIfOpen and gives IDOK. Links open as
    // ShellOpenInternetShortcut, where the button uses ShellOpenExecute.
    const struct { int link; BOOL closeOnLink; const wchar_t* target; INT_PTR result; } cases[] = {
        {IDC_UPGRADE_LINK, TRUE, L"https://example.org/buy?v=2", IDYES},
        {IDC_UPGRADE_HISTORY, TRUE, L"http://example.org/history", IDYES},
        {IDC_UPGRADE_HISTORY, FALSE, L"http://example.org/history", IDOK},
    };
    for (const auto& kase : cases) {
        g_opened.clear();
        m_dlg.m_bCloseOnLink = kase.closeOnLink;
        const INT_PTR result = RunModal(m_dlg, [&](CDlgUpgrade& dlg) {
            ClickLink(dlg.GetSafeHwnd(), kase.link);
            CloseIfOpen(dlg);
        });
        EXPECT_EQ(kase.result, result) << kase.link;
        ASSERT_EQ(1u, g_opened.size()) << kase.link;
        EXPECT_EQ(kase.target, g_opened[0].target) << kase.link;
        EXPECT_EQ(ShellOpenInternetShortcut, g_opened[0].way) << kase.link;
    }
}

TEST_F(UpgradeDialog, RefusesAddressesThatAreNotWebPages)
{
    const wchar_t* const refused[] = {
        L"file:///c:/windows/system32/calc.exe",
        L"c:\\windows\\system32\\calc.exe",
        L"\\\\server\\share\\setup.exe",
        L"calc.exe",
        L"javascript:alert(1)",
        L"mailto:sales@example.org",
        L"http://example.org/\" --new-window",
        L"",
    };
    for (const wchar_t* address : refused) {
        g_opened.clear();
        m_dlg.m_strUpgradeLink = address;
        m_dlg.m_strHistoryLink = address;
        // With closing on, a refused address that still counted as followed would end the run with
        // IDYES; the IDOK expected below shows that it did not.
        m_dlg.m_bCloseOnLink = TRUE;
        const INT_PTR result = RunModal(m_dlg, [&](CDlgUpgrade& dlg) {
            HWND h = dlg.GetSafeHwnd();
            EXPECT_FALSE(Visible(h, IDC_UPGRADE_LINK)) << address;
            EXPECT_FALSE(Visible(h, IDC_UPGRADE_HISTORY)) << address;
            // The links are hidden by now, but the messages still reach their handlers, so the
            // refusal is tested there too and not just in what is shown.
            Click(h, IDC_UPGRADE_NOW);
            ClickLink(h, IDC_UPGRADE_LINK);
            ClickLink(h, IDC_UPGRADE_HISTORY);
            CloseIfOpen(dlg);
        });
        EXPECT_TRUE(g_opened.empty()) << address;
        EXPECT_EQ(IDOK, result) << address;
    }
}
