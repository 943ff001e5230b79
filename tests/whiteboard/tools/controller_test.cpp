// The tools controller: the tool-use statistic, the drawing-tool dispatch,
// the hot keys with their debounce, the master switch and the working
// monitor.
#include "ToolsTestSupport.h"

#include "whiteboard/tools/ArrowToolWnd.h"
#include "whiteboard/tools/ClockWnd.h"
#include "whiteboard/tools/CurtainWnd.h"
#include "whiteboard/tools/DesktopClock.h"
#include "whiteboard/tools/LightWnd.h"
#include "whiteboard/tools/SpotLightWnd.h"
#include "whiteboard/tools/ZoomWnd.h"

using namespace toolstest;

namespace {

// Drives g_ControlCenter, one controller object shared by the tests, through its tool calls and
// OnHookKeydown, and checks its mode, tool and page together with the calls recorded by the fakes
// for the view, timer and desk bar. Time for the hot keys is g_fakeTick, so a test that presses
// the same key again to be obeyed must move it on by more than 1000 first. Most tool calls are
// toggles: the same call opens a tool and closes it. Fakes that live on a test's stack are unwired
// before the test returns, and the plain TEST cases put back the globals they change, since they
// have no fixture.
struct UseCase
{
    std::vector<std::pair<int, int>> counts;
    BOOL expected;
};

} // namespace

// Both limits are strict in their own way: ten uses out of ten are a full share but too few, and
// 19 of 22 are enough uses but a share of only 0.86. 30 of 33 is 0.909 and passes. The empty row
// covers a total of zero.
TEST(ToolUseStatistic, LineToolMostlyUsedNeedsMoreThanTenAndNinetyPercent)
{
    const UseCase cases[] = {
        {{{ToolLine, 11}, {ToolPen, 1}}, TRUE},   // 11 of 12
        {{{ToolLine, 10}}, FALSE},                // not more than 10
        {{{ToolLine, 19}, {ToolPen, 3}}, FALSE},  // 19 of 22 is below 0.9
        {{{ToolLine, 30}, {ToolRectangle, 3}}, TRUE},
        {{}, FALSE},
    };
    // The link points at the controller itself, so that the free function and the call through the
    // link can be compared on the same counts.
    g_pToolsLink = &g_ControlCenter;
    for (const UseCase& c : cases) {
        // The rows write only the tools they name, so old counts must go first. Without this the
        // fourth row would still hold the 3 pen uses of the third: 30 of 36 is 0.83, and the
        // result would turn to FALSE.
        g_mapToolUse.clear();
        for (const auto& count : c.counts)
            g_mapToolUse[count.first] = count.second;
        EXPECT_EQ(c.expected, IsLineToolMostlyUsed());
        EXPECT_EQ(c.expected, g_pToolsLink->IsLineToolMostlyUsed());
    }
    // Nothing else undoes this wiring or these counts, as the test has no fixture.
    g_pToolsLink = nullptr;
    g_mapToolUse.clear();
}

// The page decides only which drawing mode a drawing tool gets. The loop runs past both ends of
// the tool numbers, so -1 to 2, 15 and 18 to 20 are shown to give ModeAttentionTool on either
// page.
TEST(ToolModes, DrawingToolsDependOnThePageAttentionToolsDoNot)
{
    // The controller outlives this test, so its page is kept here and put back at the end.
    const int page = g_ControlCenter.m_nPageId;
    for (int pageId : {kScreenPageId, 1001}) {
        g_ControlCenter.m_nPageId = pageId;
        const int drawing = pageId == kScreenPageId ? ModeScreenDrawing : ModeBoardDrawing;
        for (int tool = -1; tool <= 20; ++tool) {
            const bool isDrawing = (tool >= 3 && tool <= 14) || tool == 16 || tool == 17;
            EXPECT_EQ(isDrawing ? drawing : ModeAttentionTool, g_ControlCenter.GetToolMode(tool)) << tool;
        }
    }
    g_ControlCenter.m_nPageId = page;
}

// The correction is written back to the document as well as armed: ToolNone, ToolSelect,
// ToolCurtain and ToolClearAll become the pen in m_nLastDrawTool, while the ellipse and the brush
// stay as they are.
TEST_F(ToolsTest, HotKeyOneArmsTheLastToolCorrectedToThePen)
{
    const std::pair<int, int> cases[] = {{ToolSelect, ToolPen}, {ToolNone, ToolPen}, {ToolCurtain, ToolPen},
                                         {ToolClearAll, ToolPen}, {ToolEllipse, ToolEllipse}, {ToolBrush, ToolBrush}};
    for (const auto& c : cases) {
        // Takes away the tool armed by the row before. With one still armed, the same key can end
        // the drawing instead of starting it, as the next test shows.
        g_ControlCenter.ResetTool();
        m_doc->m_nLastDrawTool = c.first;
        m_view.calls.clear();
        // Past the one-second window, or the key would be dropped as a bounce of the row before.
        g_fakeTick += 2000;
        g_ControlCenter.OnHookKeydown(1, 0);
        EXPECT_EQ(c.second, m_doc->m_nLastDrawTool);
        EXPECT_EQ(c.second, g_ControlCenter.m_nCurTool);
        EXPECT_EQ(ModeScreenDrawing, g_ControlCenter.m_nMode);
        // Calling back() on an empty list is undefined, so the test stops here if the view was not
        // called.
        ASSERT_FALSE(m_view.calls.empty());
        EXPECT_EQ("select " + std::to_string(c.second), m_view.calls.back());
        EXPECT_EQ(DisplayDrawing, m_view.displayMode);
    }
}

// What the key does depends on the view's display mode as well as on the controller's mode. In
// overlay the first press selects the remembered tool again, number 8, the rectangle; the next
// press, 1500 ticks later, closes the drawing and leaves no tool.
TEST_F(ToolsTest, HotKeyOneOnTheScreenPageRearmsInOverlayAndEndsInDrawing)
{
    m_doc->m_nLastDrawTool = ToolRectangle;
    g_ControlCenter.m_nMode = ModeScreenDrawing;
    m_view.displayMode = DisplayOverlay;
    g_ControlCenter.OnHookKeydown(1, 0);
    EXPECT_EQ("select 8", m_view.calls.back());
    g_fakeTick += 1500;
    g_ControlCenter.OnHookKeydown(1, 0);
    EXPECT_EQ("close", m_view.calls.back());
    EXPECT_EQ(ToolNone, g_ControlCenter.m_nCurTool);
}

// The spotlight serves as the probe, since each accepted press turns it on or off.
TEST_F(ToolsTest, TheSameHotKeyWithinOneSecondActsOnce)
{
    m_doc->m_nLastDrawTool = ToolPen;
    g_ControlCenter.OnHookKeydown(4, 0);
    ASSERT_TRUE(g_ControlCenter.GetSpotLight()->IsShown());
    g_fakeTick += 1000; // exactly one second: still a bounce
    g_ControlCenter.OnHookKeydown(4, 0);
    EXPECT_TRUE(g_ControlCenter.GetSpotLight()->IsShown());
    // The press at 1000 was dropped and did not restart the wait: this one comes 1001 ticks after
    // the accepted press but only 1 after the dropped one, and it acts.
    g_fakeTick += 1;
    g_ControlCenter.OnHookKeydown(4, 0);
    EXPECT_FALSE(g_ControlCenter.GetSpotLight()->HasWindow());
    EXPECT_EQ(ModeIdle, g_ControlCenter.m_nMode);
    g_fakeTick += 1500;
    g_ControlCenter.OnHookKeydown(4, 0);
    EXPECT_TRUE(g_ControlCenter.GetSpotLight()->IsShown());
}

// The tick stands still through the loop, so the second 9 comes at the same time as the first and
// still posts. Key 9 sends 2 and key 10 sends 1 in wParam; the key combination goes through
// unchanged in lParam.
TEST_F(ToolsTest, MonitorKeysPostToTheForegroundWindowAtAnyRate)
{
    // The system gives the same number for the same string, so the test receives the controller's
    // message only while both use exactly this text.
    const UINT msg = RegisterWindowMessageW(L"MONITORSWITCH-CBLBUTTONCLICKED");
    CWnd target;
    ASSERT_TRUE(target.CreateEx(0, AfxRegisterWndClass(0), L"foreground", WS_POPUP | WS_VISIBLE, 300, 300, 100, 100,
                                nullptr, nullptr));
    SetForegroundWindow(target.GetSafeHwnd());
    PumpUntil([&] { return GetForegroundWindow() == target.GetSafeHwnd(); });
    // Windows may refuse to change the foreground window. The message would then go elsewhere, so
    // the test is skipped and not failed.
    if (GetForegroundWindow() != target.GetSafeHwnd())
        GTEST_SKIP() << "no foreground window on this display";
    const LPARAM keys = MAKELPARAM(MOD_CONTROL | MOD_ALT, VK_LEFT);
    for (int id : {9, 10, 9}) {
        g_ControlCenter.OnHookKeydown(id, keys);
        MSG m = {};
        // The filter takes this one message and leaves others queued. Removing it makes sure that
        // each pass sees its own post and not the one before.
        ASSERT_TRUE(PeekMessageW(&m, target.GetSafeHwnd(), msg, msg, PM_REMOVE)) << id;
        EXPECT_EQ(id == 9 ? 2u : 1u, m.wParam);
        EXPECT_EQ(keys, m.lParam);
    }
    target.DestroyWindow();
}

// Choosing a tool ends the meeting timer first: the display is told to stop, the desk bar gets its
// caption call, and only the pen's mode remains.
TEST_F(ToolsTest, ChoosingAToolWhileTheTimerRunsStopsIt)
{
    FakeDeskBar deskBar;
    CWnd bar;
    ASSERT_TRUE(bar.CreateEx(0, AfxRegisterWndClass(0), L"desk", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    deskBar.wnd = bar.GetSafeHwnd();
    g_pDeskBarLink = &deskBar;
    g_ControlCenter.bStartCountDown();
    EXPECT_EQ(ModeMeetingTimer, g_ControlCenter.m_nMode);
    EXPECT_EQ((std::vector<std::string>{"create", "restart"}), m_timer.calls);
    g_ControlCenter.bDraw(ToolPen, FALSE);
    EXPECT_EQ("stop", m_timer.calls.back());
    EXPECT_EQ("start caption", deskBar.calls.back());
    EXPECT_EQ(ModeScreenDrawing, g_ControlCenter.m_nMode);
    // The fake desk bar is a local object, so the link must let go of it before the test returns.
    g_pDeskBarLink = nullptr;
    bar.DestroyWindow();
}

// The magnifier's window is destroyed and not merely hidden, and the pen, tool 5, is then armed as
// usual.
TEST_F(ToolsTest, ThePenWhileTheMagnifierIsOnSwitchesItOffAndTheViewToDrawing)
{
    g_ControlCenter.bOnZoom();
    ASSERT_TRUE(g_ControlCenter.m_bZoomOn);
    ASSERT_TRUE(g_ControlCenter.GetZoom()->IsShown());
    g_ControlCenter.bDraw(ToolPen, FALSE);
    EXPECT_FALSE(g_ControlCenter.m_bZoomOn);
    EXPECT_FALSE(g_ControlCenter.GetZoom()->HasWindow());
    EXPECT_EQ(DisplayDrawing, m_view.displayMode);
    EXPECT_EQ("select 5", m_view.calls.back());
}

// Spotlight and curtain exclude each other: opening the second destroys the first one's window.
// Choosing the curtain while it is open closes it and leaves neither a mode nor a tool behind.
TEST_F(ToolsTest, CurtainClosesTheSpotlightAndAgainEndsIdle)
{
    g_ControlCenter.bDraw(ToolSpotlight, FALSE);
    ASSERT_TRUE(g_ControlCenter.GetSpotLight()->IsShown());
    EXPECT_EQ(ModeAttentionTool, g_ControlCenter.m_nMode);
    g_ControlCenter.bDraw(ToolCurtain, FALSE);
    EXPECT_FALSE(g_ControlCenter.GetSpotLight()->HasWindow());
    EXPECT_TRUE(g_ControlCenter.GetCurtain()->IsShown());
    EXPECT_EQ(ToolCurtain, g_ControlCenter.m_nCurTool);
    g_ControlCenter.bDraw(ToolCurtain, FALSE);
    EXPECT_FALSE(g_ControlCenter.GetCurtain()->HasWindow());
    EXPECT_EQ(ModeIdle, g_ControlCenter.m_nMode);
    EXPECT_EQ(ToolNone, g_ControlCenter.m_nCurTool);
    // The attention tools leave the view's display mode alone.
    EXPECT_EQ(DisplayHidden, m_view.displayMode);
}

TEST_F(ToolsTest, ClearAllOnTheScreenPageHidesTheOverlayAndClears)
{
    m_view.displayMode = DisplayOverlay;
    g_ControlCenter.bDraw(ToolClearAll, FALSE);
    EXPECT_EQ(DisplayHidden, m_view.displayMode);
    EXPECT_EQ("clear", m_view.calls.back());
    // On a board it only clears.
    g_ControlCenter.m_nPageId = 1001;
    m_view.displayMode = DisplayDrawing;
    // Gives the view an armed tool and drawings, so that a closing or selecting call would have a
    // reason to appear. The whole list is compared below, not just its last entry.
    m_view.armed = TRUE;
    m_view.drawings = TRUE;
    m_view.calls.clear();
    g_ControlCenter.bDraw(ToolClearAll, FALSE);
    EXPECT_EQ((std::vector<std::string>{"clear"}), m_view.calls);
}

// The key and the tool ask the view for the same switch with the last two numbers exchanged: 1 0
// for the key, 0 1 for ToolZoomRect.
TEST_F(ToolsTest, ZoomHotKeyZoomsAndClosesWhenZoomed)
{
    g_ControlCenter.OnHookKeydown(6, 0);
    EXPECT_EQ("switch 4 1 0", m_view.calls.back());
    // The view goes on drawing with its tool, the pen when it had none.
    EXPECT_EQ(ToolPen, g_ControlCenter.m_nCurTool);
    EXPECT_EQ(ModeScreenDrawing, g_ControlCenter.m_nMode);
    // The zoom factor is set by hand, and it makes the next press close instead of zooming again.
    m_view.zoom = 2.0;
    g_fakeTick += 1500;
    g_ControlCenter.OnHookKeydown(6, 0);
    EXPECT_EQ("close", m_view.calls.back());
    g_ControlCenter.bDraw(ToolZoomRect, FALSE);
    EXPECT_EQ("switch 4 0 1", m_view.calls.back());
}

// The controller makes the meeting timer's display with its windows and
// wires it, unless another display was wired first (which it uses and leaves
// wired); at its end it unwires only the display it made.
TEST_F(ToolsTest, TheControllerWiresTheTimerDisplayItMakesUntilItsEnd)
{
    // The fixture's fake was wired before the controller made its windows, so the controller must
    // not replace it, nor unwire it in vEnd.
    EXPECT_EQ(&m_timer, static_cast<ITimerDisplayLink*>(g_pTimerDisplayLink));
    g_ControlCenter.vEnd();
    EXPECT_EQ(&m_timer, static_cast<ITimerDisplayLink*>(g_pTimerDisplayLink));

    // With nothing wired, CreateToolWindows has to make a display of its own; the cast below
    // proves its class.
    g_pTimerDisplayLink = nullptr;
    g_ControlCenter.CreateToolWindows();
    ASSERT_TRUE(IsWired(g_pTimerDisplayLink));
    EXPECT_NE(nullptr, dynamic_cast<CClockWnd*>(static_cast<ITimerDisplayLink*>(g_pTimerDisplayLink)));
    g_ControlCenter.vEnd();
    EXPECT_FALSE(IsWired(g_pTimerDisplayLink));
}

TEST_F(ToolsTest, MasterSwitchTwiceBringsTheSameWindowsBack)
{
    g_ControlCenter.bDraw(ToolSpotlight, FALSE);
    g_ControlCenter.OnDesktopClock();
    g_ControlCenter.bOnZoom();
    ASSERT_TRUE(g_ControlCenter.GetSpotLight()->IsShown());
    ASSERT_TRUE(g_ControlCenter.GetDesktopClock()->IsShown());
    // The arrow is the counter-check: it is closed before the switch and must still be closed
    // after the second one, which may bring back only what was open.
    ASSERT_FALSE(g_ControlCenter.GetArrow()->HasWindow());
    int mouse[3] = {};
    SystemParametersInfoW(SPI_GETMOUSE, 0, mouse, 0);
    g_ControlCenter.OnHookKeydown(0, 0);
    EXPECT_TRUE(g_ControlCenter.m_bHidden);
    // Hiding keeps the window and its state, which is what lets the second press bring it back.
    // Closing would make HasWindow false.
    EXPECT_TRUE(g_ControlCenter.GetSpotLight()->HasWindow());
    EXPECT_FALSE(g_ControlCenter.GetSpotLight()->IsShown());
    EXPECT_FALSE(g_ControlCenter.GetDesktopClock()->IsShown());
    EXPECT_FALSE(g_ControlCenter.GetZoom()->IsShown());
    // While the magnifier is hidden, its change to the mouse settings is not in force.
    EXPECT_FALSE(g_ControlCenter.GetZoom()->IsMouseOff());
    g_fakeTick += 1500;
    g_ControlCenter.OnHookKeydown(0, 0);
    EXPECT_FALSE(g_ControlCenter.m_bHidden);
    EXPECT_TRUE(g_ControlCenter.GetSpotLight()->IsShown());
    EXPECT_TRUE(g_ControlCenter.GetDesktopClock()->IsShown());
    EXPECT_TRUE(g_ControlCenter.GetZoom()->IsShown());
    EXPECT_FALSE(g_ControlCenter.GetArrow()->HasWindow());
    // Switching the magnifier on between the two makes the second hide again.
    g_ControlCenter.bSwitchMode(FALSE);
    g_ControlCenter.bOnZoom(); // off
    g_ControlCenter.bOnZoom(); // on: clears the hidden flag
    EXPECT_FALSE(g_ControlCenter.m_bHidden);
    g_ControlCenter.bSwitchMode(FALSE);
    EXPECT_TRUE(g_ControlCenter.m_bHidden);
    EXPECT_FALSE(g_ControlCenter.GetZoom()->IsShown());
}

// The controller's page and the view's page must agree after the switch, so both are checked
// against each other and not against a fixed number.
TEST_F(ToolsTest, WhiteboardLeavesTheScreenPageForTheRememberedBoard)
{
    ASSERT_GE(m_doc->GetManager()->GetPageCount(), 3);
    m_doc->SelectPage(kScreenPageId);
    ASSERT_EQ(kScreenPageId, m_view.GetCurrentPageId());
    m_view.calls.clear();
    g_ControlCenter.OnWhiteboard();
    EXPECT_EQ(g_ControlCenter.m_nPageId, m_view.GetCurrentPageId());
    EXPECT_GT(g_ControlCenter.m_nPageId, kScreenPageId);
    EXPECT_EQ(ModeBoardDrawing, g_ControlCenter.m_nMode);
    EXPECT_EQ(DisplayDrawing, m_view.displayMode);
    // With one page nothing happens.
    CSkelvinDoc single;
    single.OnNewDocument();
    // Pages go from the tail, so the first page of the new document is the one that stays.
    while (single.GetManager()->GetPageCount() > 1)
        single.GetManager()->RemovePage(single.GetManager()->GetPages().GetTail());
    m_frame.doc = &single;
    // Starts from idle, so that ModeIdle below shows that the call armed nothing.
    g_ControlCenter.ResetTool();
    g_ControlCenter.m_nPageId = kScreenPageId;
    g_ControlCenter.OnWhiteboard();
    EXPECT_EQ(ModeIdle, g_ControlCenter.m_nMode);
    // The frame must not keep pointing at the local document.
    m_frame.doc = m_doc;
}

// The offset from the old monitor is scaled but the window's size is not. In the third row 900
// becomes 1450, the window's right edge would be 1550, and so it is held at 1500 - 100 = 1400. In
// the last row the right edge wins over the left: 1500 - 800 = 700, outside the new monitor on the
// left.
TEST(WorkMonitor, ProportionalPlacementKeepsWindowsInside)
{
    const RECT from = {0, 0, 1000, 1000}, to = {1000, 0, 1500, 500};
    struct Case
    {
        RECT window;
        POINT expected;
    } cases[] = {
        {{100, 200, 200, 300}, {1050, 100}},  // scaled by one half
        {{-50, -20, 50, 80}, {1000, 0}},      // left of and above the origin: the new edges
        {{900, 900, 1000, 1000}, {1400, 400}}, // held inside
        {{0, 0, 800, 100}, {700, 0}},         // wider than the monitor: right edges meet
    };
    for (const Case& c : cases) {
        const POINT p = ProportionalPlace(c.window, from, to);
        EXPECT_EQ(c.expected.x, p.x);
        EXPECT_EQ(c.expected.y, p.y);
    }
}

TEST_F(ToolsTest, SwitchingTheWorkingMonitorMovesTheToolsAndTellsThePointerProgram)
{
    FakeMonitors monitors({{{0, 0, 1280, 800}, true}, {{-1280, 0, 0, 800}, false}});
    FakeDeskBar deskBar;
    g_pDeskBarLink = &deskBar;
    g_ControlCenter.SwitchWorkMonitor(FakeMonitors::Handle(1), TRUE);
    RECT rc;
    g_ControlCenter.GetWorkMonitorRect(&rc);
    EXPECT_EQ(-1280, rc.left);
    // The desk bar is given a number counted from one, so the fake monitor with index 1 is
    // reported as 2.
    EXPECT_EQ("monitor 2", deskBar.calls.back());
    EXPECT_EQ(1280, GetWorkScreenMetrics(SM_CXSCREEN, nullptr));
    ASSERT_TRUE(g_ControlCenter.bOnBlankScreen());
    RECT blank;
    g_ControlCenter.GetBlank()->GetWindowRect(&blank);
    EXPECT_EQ(-1280, blank.left);
    EXPECT_EQ(0, blank.right);
    // A null handle gives the primary monitor.
    g_ControlCenter.SwitchWorkMonitor(nullptr, TRUE);
    g_ControlCenter.GetWorkMonitorRect(&rc);
    EXPECT_EQ(0, rc.left);
    g_ControlCenter.GetBlank()->GetWindowRect(&blank);
    EXPECT_EQ(0, blank.left);
    g_ControlCenter.bOnBlankScreen();
    g_pDeskBarLink = nullptr;
}

// The scroll bar width stands for metrics that do not depend on a monitor; it is passed on from
// the system.
TEST_F(ToolsTest, WithOneMonitorScreenMetricsAreTheSystemsAndNothingMoves)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), GetWorkScreenMetrics(SM_CXSCREEN, nullptr));
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), GetWorkScreenMetrics(SM_CYSCREEN, nullptr));
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), GetWorkScreenMetrics(SM_CXVSCROLL, nullptr));
    CWnd w;
    ASSERT_TRUE(w.CreateEx(0, AfxRegisterWndClass(0), L"w", WS_POPUP, 70, 80, 20, 20, nullptr, nullptr));
    g_ControlCenter.MoveToWorkMonitor(w.GetSafeHwnd());
    RECT rc;
    w.GetWindowRect(&rc);
    EXPECT_EQ(70, rc.left);
    w.DestroyWindow();
}

TEST_F(ToolsTest, SmallToolsFollowTheWorkingMonitorToTheSamePlace)
{
    FakeMonitors monitors({{{0, 0, 1280, 800}, true}, {{1280, 0, 1920, 400}, false}});
    g_ControlCenter.SwitchWorkMonitor(nullptr, FALSE);
    // The clock opens at this stored place, so it has to be set before the call.
    CDesktopClock::s_ptClockPos = POINT{640, 200};
    g_ControlCenter.OnDesktopClock();
    CDesktopClock& clock = *g_ControlCenter.GetDesktopClock();
    ASSERT_TRUE(clock.IsShown());
    g_ControlCenter.SwitchWorkMonitor(FakeMonitors::Handle(1), TRUE);
    CRect rc;
    clock.GetWindowRect(&rc);
    // Half way across and a quarter down the old monitor: the same on the new one.
    EXPECT_EQ(1280 + 320, rc.left);
    EXPECT_EQ(100, rc.top);
    // Only the place is scaled. The width stays 116 although the new monitor is half as wide.
    EXPECT_EQ(116, rc.Width());
    g_ControlCenter.OnDesktopClock();
    // Lets go of the fake monitor's handle before FakeMonitors ends.
    g_ControlCenter.SwitchWorkMonitor(nullptr, FALSE);
}
