// The desk bar: its place, its keys, its tabs and panes, its monitor list and
// the commands and hot keys it passes on.
#include "DeskBarTestSupport.h"

#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/res/DeskBarRes.h"
#include "whiteboard/res/FrameRes.h"
#include "tests/support/ShownMenu.h"

using namespace deskbartest;

// The bar is pulled back when it overhangs the left or top edge or lies wholly past the right or
// bottom one, and its size decides how far. A saved left of W + 50 with a width of 300 comes back
// to W - 300, and a saved top of H + 10 with a height of 500 to H - 500. Overhanging the right
// edge by 200 pixels is left as saved, while 40 pixels past the left edge is not.
TEST_F(DeskBarTest, SavedRectangleOffTheScreenIsPulledBack)
{
    const int W = GetSystemMetrics(SM_CXSCREEN), H = GetSystemMetrics(SM_CYSCREEN);
    struct Case
    {
        CRect saved;
        CPoint expected;
    } cases[] = {
        {CRect(W + 50, 100, W + 350, 600), CPoint(W - 300, 100)},
        {CRect(-40, -20, 260, 480), CPoint(0, 0)},
        {CRect(100, H + 10, 400, H + 510), CPoint(100, H - 500)},
        {CRect(W - 100, 100, W + 200, 600), CPoint(W - 100, 100)}, // partly off: kept
    };
    for (const Case& c : cases) {
        // Set before MakeBar, because the place is taken from the options as the bar is made.
        CCoreVantor::GetInstance().m_option.m_rcDeskBar = c.saved;
        CDlgControl* bar = MakeBar();
        ASSERT_NE(nullptr, bar);
        EXPECT_EQ(c.expected, WindowRect(bar->GetSafeHwnd()).TopLeft());
        // Closing writes the bar's own place back into the options, so each pass has to set
        // m_rcDeskBar again.
        g_pDeskBarLink->Close();
    }
}

TEST_F(DeskBarTest, EnterAndEscapeNeverCloseItAndItKeepsItsMinimumSize)
{
    CDlgControl* bar = MakeBar();
    ASSERT_NE(nullptr, bar);
    const HWND h = bar->GetSafeHwnd();
    SetForegroundWindow(h);
    toolstest::MouseAt(WindowRect(h).CenterPoint().x, WindowRect(h).CenterPoint().y);
    HWND combo = GetDlgItem(h, IDC_MONITOR_COMBO);
    // With the focus in a child control, the keys take the path on which a dialog normally turns
    // Escape into IDCANCEL and Enter into IDOK.
    SetFocus(combo);
    for (WORD vk : {VK_ESCAPE, VK_RETURN})
        EXPECT_TRUE(TapKeyTranslated(vk)) << vk;
    EXPECT_TRUE(IsWindowVisible(h));
    EXPECT_NE(nullptr, g_pDeskBarLink->GetDeskBarWnd());
    // Zeroed first, so that a minimum size left unanswered reads as 0 and fails the checks.
    MINMAXINFO mmi = {};
    SendMessageW(h, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    EXPECT_EQ(275, mmi.ptMinTrackSize.x);
    EXPECT_EQ(475, mmi.ptMinTrackSize.y);
}

TEST_F(DeskBarTest, SevenTabsShowSevenPanes)
{
    CDlgControl* bar = MakeBar();
    ASSERT_NE(nullptr, bar);
    const HWND h = bar->GetSafeHwnd();
    SetForegroundWindow(h);
    EXPECT_EQ(PaneTimer, bar->GetVisiblePane());
    std::vector<HWND> panes;
    for (int i = 0; i < PaneCount; ++i) {
        ASSERT_NE(nullptr, bar->GetPane(i)) << i;
        panes.push_back(bar->GetPane(i));
    }
    // std::unique drops only neighbouring duplicates, so the handles are sorted first. Getting the
    // old end back means that no two tabs share a pane window.
    std::sort(panes.begin(), panes.end());
    EXPECT_EQ(panes.end(), std::unique(panes.begin(), panes.end()));
    EXPECT_EQ(bar->GetHotKeyPane().GetSafeHwnd(), bar->GetPane(PaneHotKeys));
    EXPECT_EQ(bar->GetMonitorSwitchPage().GetSafeHwnd(), bar->GetPane(PaneMonitorSwitch));
    // A real click on each tab: the strip posts 1124 with the index and the
    // bar shows that pane, in the pane area.
    CRect strip;
    bar->GetTabStrip().GetWindowRect(&strip);
    // Measured while the timer pane is the visible one; every pane shown later must fill this same
    // rectangle.
    const CRect area = WindowRect(bar->GetPane(PaneTimer));
    // Runs downwards because pane 0 is already visible: a first click on tab 0 would meet the wait
    // below without having been handled. From 6 down to 0, each click has to change the pane.
    for (int i : {6, 5, 4, 3, 2, 1, 0}) {
        // The tab's rectangle is relative to the strip, so the strip's screen position is added
        // for the click.
        const CRect tab = bar->GetTabStrip().GetTabRect(i);
        toolstest::Click(strip.left + tab.CenterPoint().x, strip.top + tab.CenterPoint().y);
        ASSERT_TRUE(PumpTranslatedUntil([&] { return bar->GetVisiblePane() == i; })) << i;
        EXPECT_EQ(i, bar->GetTabStrip().GetSelectedTab());
        EXPECT_EQ(area, WindowRect(bar->GetPane(i)));
    }
    // The message itself, with an index out of range: every pane hidden.
    PostMessageW(h, 1124, 0, 7);
    // The message was posted, so it is handled only by pumping. Valid indexes end at 6, which
    // makes 7 the first one out of range.
    PumpTranslated(30);
    EXPECT_EQ(-1, bar->GetVisiblePane());
    // Having no visible pane is not final: a valid tab chosen from code, without a click, brings
    // its pane back.
    bar->GetTabStrip().SelectTab(PaneMonitorSwitch);
    ASSERT_TRUE(PumpTranslatedUntil([&] { return bar->GetVisiblePane() == PaneMonitorSwitch; }));
}

TEST_F(DeskBarTest, MonitorComboListsTheMonitorsAndSwitchesTheWorkingOne)
{
    // The primary monitor is deliberately not the first one, so the combo's order has to differ
    // from this one. Expected are index 1 (primary), then index 2 at -1024, then index 0 at 1280.
    toolstest::FakeMonitors monitors({{{1280, 0, 2560, 800}, false}, {{0, 0, 1280, 800}, true},
                                      {{-1024, 0, 0, 768}, false}});
    // Equal to the primary monitor's rectangle, so the bar finds its entry and has nothing to
    // switch; the empty call list further down relies on this.
    m_tools.workMonitor = {0, 0, 1280, 800};
    CDlgControl* bar = MakeBar();
    ASSERT_NE(nullptr, bar);
    HWND combo = GetDlgItem(bar->GetSafeHwnd(), IDC_MONITOR_COMBO);
    ASSERT_EQ(3, SendMessageW(combo, CB_GETCOUNT, 0, 0));
    const wchar_t* texts[] = {L"1. Primary Monitor", L"2. External Monitor 1", L"3. External Monitor 2"};
    const HMONITOR handles[] = {toolstest::FakeMonitors::Handle(1), toolstest::FakeMonitors::Handle(2),
                                toolstest::FakeMonitors::Handle(0)};
    for (int i = 0; i < 3; ++i) {
        wchar_t text[64] = {};
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(texts[i], text);
        EXPECT_EQ(handles[i], reinterpret_cast<HMONITOR>(SendMessageW(combo, CB_GETITEMDATA, i, 0)));
    }
    EXPECT_EQ(0, SendMessageW(combo, CB_GETCURSEL, 0, 0));
    EXPECT_TRUE(m_tools.calls.empty());
    // Choosing an entry, as the list reports it to the bar.
    SendMessageW(combo, CB_SETCURSEL, 2, 0);
    // CB_SETCURSEL sends no CBN_SELCHANGE to the parent, so the notice is sent by hand.
    SendMessageW(bar->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_MONITOR_COMBO, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
    ASSERT_EQ(1u, m_tools.calls.size());
    // The recorded number is the fake monitor's index plus one: entry 2 holds Handle(0), hence
    // "monitor 1". Likewise the primary monitor, Handle(1), gives "monitor 2" below.
    EXPECT_EQ("monitor 1", m_tools.calls[0]);
    // The working monitor is unknown: the primary one is chosen and switched to.
    m_tools.calls.clear();
    // An empty rectangle matches none of the three monitors.
    m_tools.workMonitor = {0, 0, 0, 0};
    bar->FillMonitorCombo();
    EXPECT_EQ(0, SendMessageW(combo, CB_GETCURSEL, 0, 0));
    ASSERT_EQ(1u, m_tools.calls.size());
    EXPECT_EQ("monitor 2", m_tools.calls[0]);
    // Sides by monitor: the bar on the primary monitor may dock at the left only.
    EXPECT_EQ(AppBarFloat, bar->GetEdgeFromPoint(7, 2559, 400));
    // 2559 is the last column of the monitor that ends at 2560, and -1023 lies one column inside
    // the monitor that starts at -1024. Only the outer left side gives an edge to dock at.
    EXPECT_EQ(AppBarLeft, bar->GetEdgeFromPoint(7, -1023, 400));
}

TEST_F(DeskBarTest, CommandsAndHotKeysReachTheControllerAndThePointerPane)
{
    class FakePointer : public IPointerPaneLink
    {
    public:
        std::vector<std::string> calls;
        void TogglePointerEffect(int n) override { calls.push_back("toggle " + std::to_string(n)); }
        void OnMouseClicks() override { calls.push_back("clicks"); }
        void OnKeystrokes() override { calls.push_back("keys"); }
        void OnLiveDrawing() override { calls.push_back("draw"); }
        void OnChangeSettings() override { calls.push_back("settings"); }
    } pointer;
    CDlgControl* bar = MakeBar();
    ASSERT_NE(nullptr, bar);
    // In the pointer pane's place (the bar wired its own pane).
    IPointerPaneLink* const pane = g_pPointerPaneLink;
    // The link now names a local object, so it must be put back before the test ends. Keep ASSERT
    // macros out of the lines up to that point: they return early and would leave the link on a
    // destroyed object.
    g_pPointerPaneLink = &pointer;
    m_tools.calls.clear(); // the start chose the working monitor
    const HWND h = bar->GetSafeHwnd();
    // Sent in the order of the expected list: the first three arrive as "draw 0" to "draw 2", the
    // magnifier as "zoom".
    for (UINT id : {ID_SPOTLIGHT, ID_CURTAIN, ID_SCREEN_ZOOM, ID_MAGNIFIER})
        SendMessageW(h, WM_COMMAND, id, 0);
    // The effect numbers run against the command numbers: 34099 toggles 3, 34120 toggles 2 and
    // 34121 toggles 1. The other four, 34100 to 34103, each reach a method of their own.
    for (UINT id : {34099u, 34120u, 34121u, 34100u, 34101u, 34102u, 34103u})
        SendMessageW(h, WM_COMMAND, id, 0);
    SendMessageW(h, WM_HOTKEY, 6, MAKELPARAM(MOD_ALT, '1'));
    g_pPointerPaneLink = pane;
    const std::vector<std::string> tools = {"draw 0", "draw 1", "draw 2", "zoom", "hotkey 6"};
    // Whole lists are compared, so an extra, missing or reordered call fails as well.
    EXPECT_EQ(tools, m_tools.calls);
    const std::vector<std::string> effects = {"toggle 3", "toggle 2", "toggle 1", "clicks", "keys", "draw", "settings"};
    EXPECT_EQ(effects, pointer.calls);
    // Minimise to tray hides the bar.
    SendMessageW(h, WM_COMMAND, IDC_DESKBAR_TO_TRAY, 0);
    EXPECT_FALSE(IsWindowVisible(h));
}

// The bar wires its pointer pane as it makes it, and unwires it as the
// pane's window goes, whether the bar is closed or destroyed outright: the
// frame's pointer commands never reach a pane without its window.
TEST_F(DeskBarTest, TheBarWiresItsPointerPaneWhileThePanesWindowExists)
{
    for (const bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed" : "destroyed");
        CDlgControl* bar = MakeBar();
        ASSERT_NE(nullptr, bar);
        ASSERT_TRUE(IsWired(g_pPointerPaneLink));
        auto* pane = dynamic_cast<CDlgPointer*>(static_cast<IPointerPaneLink*>(g_pPointerPaneLink));
        ASSERT_NE(nullptr, pane);
        EXPECT_EQ(bar->GetSafeHwnd(), ::GetParent(pane->GetSafeHwnd()));
        if (closed)
            SendMessageW(bar->GetSafeHwnd(), WM_CLOSE, 0, 0);
        else
            bar->DestroyWindow();
        // Checked before Close(), so the unwiring is owed to the window's going and not to the
        // link's own clean-up. The pane pointer must not be used from here on.
        EXPECT_FALSE(IsWired(g_pPointerPaneLink));
        g_pDeskBarLink->Close();
    }
}

TEST_F(DeskBarTest, ClosingStoresThePlaceAndSwitchesMonitorSwitchingOff)
{
    CDlgControl* bar = MakeBar();
    ASSERT_NE(nullptr, bar);
    bar->SetState(AppBarTop);
    // Only the width is compared later: an auto-hiding bar at the top edge may stand partly above
    // the screen here, so its top need not match the stored one.
    const CRect rc = WindowRect(bar->GetSafeHwnd());
    g_pDeskBarLink->Close();
    EXPECT_EQ(nullptr, g_pDeskBarLink->GetDeskBarWnd());
    const CSkelvinOption& option = CCoreVantor::GetInstance().m_option;
    EXPECT_EQ(AppBarTop, option.m_nDeskBarEdge);
    EXPECT_EQ(1, option.m_bDeskBarDocked);
    EXPECT_EQ(0, option.m_rcDeskBar.top); // brought out before it was stored
    EXPECT_EQ(rc.Width(), option.m_rcDeskBar.Width());
    EXPECT_EQ(1, m_shell.Count(ABM_REMOVE));
}

TEST_F(DeskBarTest, MainButtonOpensTheMenuAboveIt)
{
    CDlgControl* bar = MakeBar();
    ASSERT_NE(nullptr, bar);
    const HWND h = bar->GetSafeHwnd();
    SetForegroundWindow(h);
    HWND main = GetDlgItem(h, IDC_DESKBAR_MAIN);
    const CRect button = WindowRect(main);
    // The menu runs its own loop: a timer of this thread reads it once it
    // shows and closes it, however long a busy machine takes to show it.
    const ShownMenu shown = MenusShownBy([&] {
        toolstest::Click(button.CenterPoint().x, button.CenterPoint().y);
        // Pumped as the program's loop pumps.
        WaitFor([] { return shownmenu::Current().menusSeen > 0; }, 30000, PreTranslatedByWindows);
    });
    ASSERT_EQ(1, shown.menusSeen) << "no menu, or more than one, came for the click";
    const CRect menu(shown.rect);
    // The menu's bottom meets the button's top and their left edges agree, so it opens upwards and
    // leaves the button uncovered.
    EXPECT_EQ(button.top, menu.bottom);
    EXPECT_EQ(button.left, menu.left);
}

TEST_F(DeskBarTest, TheBottomRowLiesWithinTheBarBelowThePaneAtEverySize)
{
    CDlgControl* bar = MakeBar();
    ASSERT_NE(nullptr, bar);
    const HWND h = bar->GetSafeHwnd();
    const CSize made = WindowRect(h).Size();
    // The minimum size comes between the made size and a larger one, so the row has to follow the
    // bar when it grows again too.
    for (CSize size : {made, CSize(275, 475), CSize(made.cx + 120, made.cy + 200)}) {
        SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
        SetWindowPos(h, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        PumpTranslated(30);
        CRect client;
        GetClientRect(h, &client);
        // Converts both corners to screen coordinates in one call, as the controls' rectangles are
        // in those too.
        MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&client), 2);
        const CRect area = WindowRect(GetDlgItem(h, IDC_PANE_AREA));
        struct Item
        {
            const char* name;
            int id;
        };
        const Item items[] = {
            {"menu button", IDC_DESKBAR_MAIN},
            {"monitor label", IDC_MONITOR_LABEL},
            {"monitor combo", IDC_MONITOR_COMBO},
        };
        for (const Item& item : items) {
            SCOPED_TRACE(item.name);
            const CRect rc = WindowRect(GetDlgItem(h, item.id));
            // An all-zero rectangle equals its own empty intersection and would pass the next
            // check unnoticed.
            ASSERT_FALSE(rc.IsRectEmpty());
            CRect inside;
            inside.IntersectRect(rc, client);
            // A rectangle equals its intersection with the client area only when it lies wholly
            // inside. A right edge at 280 in a client area ending at 275 would be cut to 275 and
            // differ.
            EXPECT_TRUE(rc == inside) << "cut off by the bar's edge: " << rc.left << "," << rc.top << " - " << rc.right
                                      << "," << rc.bottom << " in " << client.right << "," << client.bottom;
            EXPECT_GE(rc.top, area.bottom) << "over the pane";
        }
        // IntersectRect returns FALSE when there is no common area, so the label and the combo may
        // touch but not overlap.
        CRect both;
        EXPECT_FALSE(both.IntersectRect(WindowRect(GetDlgItem(h, IDC_MONITOR_LABEL)),
                                        WindowRect(GetDlgItem(h, IDC_MONITOR_COMBO))));
    }
}
