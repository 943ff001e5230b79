// The main pane and the live-zoom tool bar in real windows: where the pane
// opens, its faded and near looks under the real cursor, the swap with the
// tool bar on a click and back when the cursor stays away, and the tool
// bar's zoom steps, live draw and close.
#include "MainPaneFixture.h"
#include "foundation/ShellOpen.h"
#include "framework/MessageBox.h"
#include "framework/WinApp.h"
#include "pointer/app/CoreVantor.h"
#include "pointer/app/MainPane.h"
#include "pointer/app/TessalyMain.h"
#include "pointer/res/SettingsRes.h"
#include "pointer/res/TessalyRes.h"

#include "PointerTestSupport.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using pointertest::PumpFor;
using pointertest::PumpUntil;

} // namespace

TEST(MainPanePlace, StoredCornersAreCorrectedOntoTheVirtualScreen)
{
    const struct { CRect stored; CPoint expected; } cases[] = {
        {CRect(0, 0, 0, 0), CPoint(1536, 216)},       // nothing stored
        {CRect(-30, 50, 100, 80), CPoint(0, 50)},
        {CRect(100, 5000, 200, 5030), CPoint(100, 216)},
        {CRect(3000, -4, 3100, 30), CPoint(1536, 0)},
        {CRect(700, 300, 900, 340), CPoint(700, 300)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, CMainPane::PlaceOnScreen(c.stored, 1920, 1080));
}

TEST_F(MainPaneTest, ShowsWithFullScreenZoomAtItsPlaceFadedAndComesNearUnderTheCursor)
{
    EXPECT_FALSE(::IsWindowVisible(Pane()));
    const int w = ::GetSystemMetrics(SM_CXVIRTUALSCREEN), h = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    CRect rect;
    ::GetWindowRect(Pane(), &rect);
    EXPECT_EQ(CPoint(w - w / 5, h / 5), rect.TopLeft());
    EXPECT_TRUE(::GetWindowLongPtrW(Pane(), GWL_EXSTYLE) & WS_EX_TOPMOST);

    ASSERT_TRUE(m_main->ToggleLiveZoom(LiveZoomFullScreen));
    EXPECT_TRUE(::IsWindowVisible(Pane()));
    EXPECT_EQ(CMainPane::kFadedAlpha, Alpha(Pane()));

    // The real cursor over the pane brings it up; away, it fades again.
    ::SetCursorPos(rect.left + 5, rect.top + 5);
    EXPECT_TRUE(PumpUntil(10000, [&] { return Alpha(Pane()) == CMainPane::kNearAlpha; }));
    ::SetCursorPos(10, 10);
    EXPECT_TRUE(PumpUntil(10000, [&] { return Alpha(Pane()) == CMainPane::kFadedAlpha; }));

    // Another mode hides it; off hides it.
    m_main->ToggleLiveZoom(LiveZoomFullScreen);
    EXPECT_FALSE(::IsWindowVisible(Pane()));
    m_main->ToggleLiveZoom(LiveZoomLens);
    EXPECT_FALSE(::IsWindowVisible(Pane()));
    m_main->ToggleLiveZoom(LiveZoomLens);
}

TEST_F(MainPaneTest, AClickSwapsInTheToolBarWhichZoomsDrawsAndClosesBackToThePane)
{
    ASSERT_TRUE(m_main->ToggleLiveZoom(LiveZoomFullScreen));
    CRect pane;
    ::GetWindowRect(Pane(), &pane);
    ::SendMessageW(Pane(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_FALSE(::IsWindowVisible(Pane()));
    ASSERT_TRUE(::IsWindowVisible(Bar()));
    CRect bar;
    ::GetWindowRect(Bar(), &bar);
    EXPECT_EQ(pane.TopLeft(), bar.TopLeft());
    wchar_t caption[64] = {};
    ::GetWindowTextW(Bar(), caption, 64);
    EXPECT_STREQ(L"Live Zoom", caption);

    // Zoom in and out by 50, never above 1000; out to 100 ends the zoom.
    m_zoom->m_nLevel = 950;
    Command(ID_LZ_ZOOM_IN);
    EXPECT_EQ(1000, m_zoom->m_nLevel);
    Command(ID_LZ_ZOOM_IN);
    EXPECT_EQ(1000, m_zoom->m_nLevel);
    m_zoom->m_nLevel = 150;
    Command(ID_LZ_ZOOM_OUT);
    EXPECT_EQ(100, m_zoom->m_nLevel);
    EXPECT_FALSE(m_main->m_bLiveZoomOn);
    ASSERT_NE(nullptr, BarButton(ID_LZ_ZOOM_OUT));
    EXPECT_FALSE(BarButton(ID_LZ_ZOOM_OUT)->m_bEnabled) << "nothing to zoom out of";

    // Zoom In with zoom off starts it in the stored mode.
    Command(ID_LZ_ZOOM_IN);
    EXPECT_TRUE(m_main->m_bLiveZoomOn);
    // Live draw toggles (full-screen zoom may have brought it along).
    const BOOL drawing = m_main->m_bLiveDrawOn;
    Command(ID_LZ_LIVE_DRAW);
    EXPECT_NE(drawing, m_main->m_bLiveDrawOn);
    Command(ID_LZ_LIVE_DRAW);
    EXPECT_EQ(drawing, m_main->m_bLiveDrawOn);

    // The mode commands: another mode switches, the same one ends.
    Command(ID_LZ_LENS);
    EXPECT_TRUE(m_main->m_bLiveZoomOn);
    EXPECT_EQ(LiveZoomLens, m_zoom->GetMode());
    BOOL enabled = FALSE, checked = FALSE;
    ASSERT_TRUE(CDlgToolbar::GetCommandState(ID_LZ_LENS, enabled, checked));
    EXPECT_TRUE(checked);
    Command(ID_LZ_FULL_SCREEN);
    EXPECT_EQ(LiveZoomFullScreen, m_zoom->GetMode());

    // Close ends the zoom and hides the bar; Esc never closes it.
    ::SendMessageW(Bar(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(::IsWindowVisible(Bar()));
    Command(ID_LZ_CLOSE);
    EXPECT_FALSE(m_main->m_bLiveZoomOn);
    EXPECT_FALSE(::IsWindowVisible(Bar()));
}

TEST_F(MainPaneTest, TheToolBarGivesWayToThePaneWhenTheCursorStaysAway)
{
    ASSERT_TRUE(m_main->ToggleLiveZoom(LiveZoomFullScreen));
    ::SendMessageW(Pane(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ASSERT_TRUE(::IsWindowVisible(Bar()));
    // The bar moved a little: the pane comes back where the bar is.
    CRect bar;
    ::GetWindowRect(Bar(), &bar);
    ::SetWindowPos(Bar(), nullptr, bar.left - 40, bar.top + 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::GetWindowRect(Bar(), &bar);
    ::SetCursorPos(bar.left + 10, bar.top + 10);
    // The bar's timer would hide it within this pause if it ignored the
    // cursor; a hide that does not come cannot fail the check.
    PumpFor(800);
    EXPECT_TRUE(::IsWindowVisible(Bar())) << "the cursor is on the bar";
    ::SetCursorPos(5, 5);
    ASSERT_TRUE(PumpUntil(10000, [&] { return !::IsWindowVisible(Bar()); }));
    EXPECT_TRUE(::IsWindowVisible(Pane()));
    CRect pane;
    ::GetWindowRect(Pane(), &pane);
    EXPECT_EQ(bar.TopLeft(), pane.TopLeft());
    EXPECT_EQ(CMainPane::kFadedAlpha, Alpha(Pane()));

    // Closing stores where the bar was.
    m_main->ToggleLiveZoom(LiveZoomFullScreen);
    ::SendMessageW(Pane(), WM_CLOSE, 0, 0);
    EXPECT_EQ(bar.TopLeft(), CCoreVantor::GetInstance().m_option.m_rcToolBar.TopLeft());
}

namespace {
std::vector<std::wstring> g_opened;

BOOL RecordOpen(HWND, LPCWSTR target, ShellOpenWay)
{
    g_opened.emplace_back(target);
    return TRUE;
}
} // namespace

namespace {
// The tip window whose tools are the bar's buttons.
HWND BarTips(HWND bar)
{
    struct Search
    {
        HWND bar;
        HWND found;
    } search = {bar, nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lp) -> BOOL {
            Search* s = reinterpret_cast<Search*>(lp);
            wchar_t cls[64] = {};
            ::GetClassNameW(hwnd, cls, 64);
            TTTOOLINFOW info = {};
            info.cbSize = sizeof info;
            if (wcscmp(cls, TOOLTIPS_CLASSW) == 0 && ::SendMessageW(hwnd, TTM_ENUMTOOLSW, 0, (LPARAM)&info)
                && info.hwnd == s->bar)
                s->found = hwnd;
            return s->found == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}
} // namespace

// Each button carries its tool tip; the notification icon's clicks bring the
// bar up (only for the bar's own icon); the web commands hand the shell
// their web page and nothing else.
TEST_F(MainPaneTest, TheBarsTipsTrayClicksAndWebPages)
{
    // The bar makes its tips when the pointer first comes over it.
    HWND bar = GetMainPane()->GetToolBar().GetBar().GetSafeHwnd();
    ASSERT_NE(nullptr, bar);
    ::SendMessageW(bar, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    HWND tips = BarTips(bar);
    ASSERT_NE(nullptr, tips);
    EXPECT_EQ(6, ::SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0));
    const struct
    {
        UINT id;
        const wchar_t* tip;
    } buttons[] = {{ID_LZ_ZOOM_OUT, L"Zoom Out"}, {ID_LZ_ZOOM_IN, L"Zoom In"}, {ID_LZ_LIVE_DRAW, L"Live Draw"},
                   {ID_LZ_POINTER, L"Pointer"},   {ID_LZ_MENU, L"Menu"},       {ID_LZ_CLOSE, L"Close"}};
    for (const auto& b : buttons) {
        wchar_t text[80] = {};
        TTTOOLINFOW info = {};
        info.cbSize = sizeof(info);
        info.hwnd = bar;
        info.uId = b.id;
        info.lpszText = text;
        ::SendMessageW(tips, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&info));
        EXPECT_STREQ(b.tip, text) << b.id;
    }

    ASSERT_TRUE(m_main->ToggleLiveZoom(LiveZoomFullScreen));
    ASSERT_TRUE(::IsWindowVisible(Pane()));
    ::SendMessageW(Bar(), WM_LZ_TASKBAR_NOTIFY, ID_LZ_TASKBAR_ICON + 1, WM_LBUTTONDOWN);
    EXPECT_FALSE(::IsWindowVisible(Bar())) << "another icon's click is not ours";
    ::SendMessageW(Bar(), WM_LZ_TASKBAR_NOTIFY, ID_LZ_TASKBAR_ICON, WM_MOUSEMOVE);
    EXPECT_FALSE(::IsWindowVisible(Bar()));
    ::SendMessageW(Bar(), WM_LZ_TASKBAR_NOTIFY, ID_LZ_TASKBAR_ICON, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(::IsWindowVisible(Bar()));
    EXPECT_FALSE(::IsWindowVisible(Pane()));

    g_opened.clear();
    const ShellOpenFunc previous = SetShellOpenFunc(RecordOpen);
    Command(ID_LZ_WEB_SITE);
    Command(ID_LZ_EDITION_COMPARISON);
    SetShellOpenFunc(previous);
    ASSERT_EQ(2u, g_opened.size());
    EXPECT_EQ(L"https://www.morvane.example/tessaly/", g_opened[0]);
    EXPECT_EQ(L"https://www.morvane.example/tessaly/editions/", g_opened[1]);
}

namespace {
bool g_menuWasOpen = false;
int g_menuPictures = 0; // items of the open menu that show a picture

void CALLBACK CloseOpenMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    HWND menu = ::FindWindowW(L"#32768", nullptr);
    g_menuWasOpen = menu && ::IsWindowVisible(menu);
    HMENU items = menu ? reinterpret_cast<HMENU>(::SendMessageW(menu, MN_GETHMENU, 0, 0)) : nullptr;
    for (int i = 0; items && i < ::GetMenuItemCount(items); ++i) {
        MENUITEMINFOW item = {};
        item.cbSize = sizeof item;
        item.fMask = MIIM_BITMAP;
        if (::GetMenuItemInfoW(items, static_cast<UINT>(i), TRUE, &item) && item.hbmpItem)
            ++g_menuPictures;
    }
    ::EndMenu();
}

// Opens a button's drop-down as a click on its arrow does (onArrow false:
// on its face); it closes choosing nothing.
bool DropDown(HWND, UINT id, bool onArrow = true)
{
    CBCGPToolBar& bar = GetMainPane()->GetToolBar().GetBar();
    RECT button = {};
    bar.GetItemRect(bar.CommandToIndex(id), &button);
    const LPARAM at = MAKELPARAM(onArrow ? button.right - 3 : button.left + 3, (button.top + button.bottom) / 2);
    g_menuWasOpen = false;
    g_menuPictures = 0;
    ::SetTimer(nullptr, 0, 300, CloseOpenMenu);
    ::SendMessageW(bar.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(bar.GetSafeHwnd(), WM_LBUTTONUP, 0, at);
    return g_menuWasOpen;
}

// The items of a drop-down as its button loads it: id, checked, greyed.
struct MenuItem
{
    UINT id;
    bool checked;
    bool grayed;
    bool operator==(const MenuItem& o) const { return id == o.id && checked == o.checked && grayed == o.grayed; }
};

std::vector<MenuItem> LoadedItems(UINT menuId)
{
    std::vector<MenuItem> items;
    HMENU menu = CDlgToolbar::LoadCommandMenu(menuId);
    HMENU popup = menu ? ::GetSubMenu(menu, 0) : nullptr;
    for (int i = 0; popup && i < ::GetMenuItemCount(popup); ++i) {
        const UINT state = ::GetMenuState(popup, i, MF_BYPOSITION);
        if (state & MF_SEPARATOR)
            continue;
        items.push_back({::GetMenuItemID(popup, i), (state & MF_CHECKED) != 0, (state & MF_GRAYED) != 0});
    }
    if (menu)
        ::DestroyMenu(menu);
    return items;
}

void PrintTo(const MenuItem& item, std::ostream* os)
{
    *os << "{" << item.id << (item.checked ? " checked" : "") << (item.grayed ? " grayed" : "") << "}";
}
} // namespace

// Zoom In drops down the three zoom modes, checked by the running mode and
// greyed while live zoom is unavailable.
TEST_F(MainPaneTest, ZoomInDropsDownTheZoomModes)
{
    ASSERT_TRUE(m_main->ToggleLiveZoom(LiveZoomLens));
    HMENU menu = CDlgToolbar::LoadCommandMenu(ID_LZ_ZOOM_IN);
    ASSERT_NE(nullptr, menu);
    HMENU modes = ::GetSubMenu(menu, 0);
    ASSERT_EQ(3, ::GetMenuItemCount(modes));
    const UINT ids[] = {ID_LZ_FULL_SCREEN, ID_LZ_WINDOW, ID_LZ_LENS};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ids[i], ::GetMenuItemID(modes, i));
        const UINT state = ::GetMenuState(modes, i, MF_BYPOSITION);
        EXPECT_EQ(ids[i] == ID_LZ_LENS, (state & MF_CHECKED) != 0) << ids[i];
        EXPECT_EQ(0u, state & MF_GRAYED) << ids[i];
    }
    ::DestroyMenu(menu);

    m_main->SetLiveZoomAvailable(FALSE);
    menu = CDlgToolbar::LoadCommandMenu(ID_LZ_ZOOM_IN);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(0u, ::GetMenuState(::GetSubMenu(menu, 0), i, MF_BYPOSITION) & MF_GRAYED);
    ::DestroyMenu(menu);
    m_main->SetLiveZoomAvailable(TRUE);

    // The button's arrow opens it below the button.
    ::ShowWindow(Bar(), SW_SHOWNOACTIVATE);
    EXPECT_TRUE(DropDown(Bar(), ID_LZ_ZOOM_IN));
    EXPECT_EQ(3, g_menuPictures) << "each mode shows its picture";
    EXPECT_TRUE(m_main->m_bLiveZoomOn) << "closing the menu chooses nothing";
}

// Pointer: its face switches the pointer effect (the picture pointer when
// it was off, off when it was on), its arrow drops down the three kinds,
// checked by the running kind, and a chosen kind switches to it.
TEST_F(MainPaneTest, PointerSwitchesTheEffectAndDropsDownItsKinds)
{
    ::ShowWindow(Bar(), SW_SHOWNOACTIVATE);
    EXPECT_TRUE(DropDown(Bar(), ID_LZ_POINTER));
    EXPECT_FALSE(m_main->m_bPointerOn) << "closing the menu chooses nothing";
    EXPECT_TRUE(BarButton(ID_LZ_POINTER)->m_bEnabled);

    // Each step: the command, then the kind that runs (none: off), which
    // the drop-down checks.
    const struct
    {
        UINT command;
        int running;
    } steps[] = {
        {ID_LZ_POINTER, PointerPicture}, // the face with the effect off
        {ID_LZ_POINTER, PointerNone},    // and on
        {ID_LZ_SPOTLIGHT, PointerSpotlight},
        {ID_LZ_HIGHLIGHT, PointerHighlight},
        {ID_LZ_POINTER, PointerNone},    // the face with another kind running
    };
    const struct
    {
        UINT id;
        int kind;
    } items[] = {{ID_LZ_POINTER_PICTURE, PointerPicture}, {ID_LZ_HIGHLIGHT, PointerHighlight},
                 {ID_LZ_SPOTLIGHT, PointerSpotlight}};
    for (const auto& step : steps) {
        Command(step.command);
        EXPECT_EQ(step.running != PointerNone, m_main->m_bPointerOn != FALSE) << step.command;
        if (m_main->m_bPointerOn)
            EXPECT_EQ(step.running, m_main->m_nPointerType) << step.command;
        std::vector<MenuItem> expected;
        for (const auto& item : items)
            expected.push_back({item.id, item.kind == step.running, false});
        EXPECT_EQ(expected, LoadedItems(ID_LZ_POINTER)) << step.command;
    }
}

// Menu: the program's own commands, always enabled; its face opens it as
// its arrow does.
TEST_F(MainPaneTest, MenuDropsDownTheProgramsCommands)
{
    const std::vector<MenuItem> expected = {
        {ID_SHOW_SETTINGS, false, false},     {ID_LZ_WEB_SITE, false, false},
        {ID_LZ_EDITION_COMPARISON, false, false}, {ID_LZ_CHECK_UPGRADE, false, false},
        {ID_LZ_HELP_CONTENTS, false, false},  {ID_APP_ABOUT_TESSALY, false, false},
        {ID_APP_EXIT_TESSALY, false, false}};
    EXPECT_EQ(expected, LoadedItems(ID_LZ_MENU));

    ::ShowWindow(Bar(), SW_SHOWNOACTIVATE);
    BOOL enabled = FALSE, checked = TRUE;
    ASSERT_TRUE(CDlgToolbar::GetCommandState(ID_LZ_MENU, enabled, checked));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(checked);

    // The face: no command of its own, the menu opens.
    EXPECT_TRUE(DropDown(Bar(), ID_LZ_MENU, false));
    EXPECT_EQ(static_cast<int>(expected.size()), g_menuPictures) << "each command shows its picture";

    EXPECT_TRUE(DropDown(Bar(), ID_LZ_MENU));
}
