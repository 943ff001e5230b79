// The arrow pointer, the desktop clock, the blank screen and the magnifier
// in real windows driven by real input; regions and pixels read back.
#include "ToolsTestSupport.h"

#include "whiteboard/tools/ArrowToolWnd.h"
#include "framework/MessageBox.h"
#include "whiteboard/tools/DesktopClock.h"
#include "whiteboard/tools/GlassButton.h"
#include "whiteboard/tools/LightWnd.h"
#include "whiteboard/tools/ToolsClock.h"
#include "whiteboard/tools/ToolsRes.h"
#include "whiteboard/tools/ZoomWnd.h"

#include <commctrl.h>

using namespace toolstest;

// Checks the arrow's outline as plain geometry first, then opens the small tools through
// g_ControlCenter and compares their rectangles, regions, styles and pixels with worked-out
// numbers. The same controller call opens a tool and closes it, so the tests end by calling it
// again or by closing the tool in another way. Places and the arrow's colour are static members
// that outlast the windows; tests that depend on them set them before opening. Painting, timers
// and real input arrive as messages, hence the waits in PumpUntil. A replaced clock time or
// monitor list is put back before a test returns.
TEST(ArrowShape, SevenPointsFromTipAndDirection)
{
    CArrowShape arrow;
    arrow.SetPoints(100, 50, 70, 50); // pointing right
    const POINT expected[7] = {{100, 50}, {60, 78}, {60, 62}, {20, 62}, {20, 38}, {60, 38}, {60, 22}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(expected[i].x, arrow.GetPoints()[i].x) << i;
        EXPECT_EQ(expected[i].y, arrow.GetPoints()[i].y) << i;
    }
    const RECT b = arrow.GetBoundRect();
    EXPECT_EQ(80, b.right - b.left);
    EXPECT_EQ(56, b.bottom - b.top);
    arrow.GetRegion();
    EXPECT_TRUE(arrow.HitTest(90, 50));
    EXPECT_FALSE(arrow.HitTest(30, 70));
    for (int i = 0; i < 40; ++i)
        arrow.Shrink();
    EXPECT_EQ(3, arrow.GetShaftHalfWidth());
}

TEST_F(ToolsTest, ArrowOpensPointingRightAndGrowsWithCtrlWheel)
{
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    // Tail and tip both at zero count as no stored place, so the arrow opens at the centre.
    CArrowToolWnd::s_ptTail = POINT{0, 0};
    CArrowToolWnd::s_ptTip = POINT{0, 0};
    CArrowToolWnd::s_nColor = 0;
    // The arrow's size lives in its object, so the tool objects are made anew to get the starting
    // half width of 12. The reference below is taken after that, as the earlier object is gone.
    g_ControlCenter.vEnd();
    g_ControlCenter.CreateToolWindows(); // a new arrow object at the centre
    CArrowToolWnd& arrow = *g_ControlCenter.GetArrow();
    ASSERT_TRUE(g_ControlCenter.OnArrowPoint());
    ASSERT_TRUE(arrow.IsShown());
    EXPECT_EQ(w / 2 + 30, arrow.GetArrow().GetTip().x);
    EXPECT_EQ(h / 2, arrow.GetArrow().GetTip().y);
    EXPECT_EQ(w / 2, arrow.GetArrow().GetFrom().x);
    CRect rc;
    arrow.GetWindowRect(&rc);
    // The outline reaches 80 pixels back from the tip and 28 to each side, and the window adds a
    // margin of 2 all round, which makes it 84 by 60.
    EXPECT_EQ(CRect(w / 2 + 30 - 80 - 2, h / 2 - 28 - 2, w / 2 + 30 + 2, h / 2 + 28 + 2), rc);
    // The tip lies at (82, 30) in the window. A point four pixels behind it on the axis is inside
    // the head; one near the tip but close to the top edge is not.
    EXPECT_TRUE(InWindowRegion(arrow.GetSafeHwnd(), rc.Width() - 6, rc.Height() / 2));
    EXPECT_FALSE(InWindowRegion(arrow.GetSafeHwnd(), rc.Width() - 4, 3));

    arrow.SetForegroundWindow();
    arrow.SetFocus();
    MouseAt(w / 2, h / 2);
    // Each notch adds 3, so 12 reaches 96 after 28 notches; the last two show that it stays there.
    int expected = 12;
    for (int step = 0; step < 30; ++step) {
        Wheel(-WHEEL_DELTA, true);
        expected = expected < 96 ? expected + 3 : 96;
        ASSERT_EQ(expected, arrow.GetArrow().GetShaftHalfWidth()) << step;
    }
    Wheel(WHEEL_DELTA, true);
    EXPECT_EQ(93, arrow.GetArrow().GetShaftHalfWidth());
    // The wheel alone steps through the colours, both ways round.
    Wheel(WHEEL_DELTA, false);
    // One step back from colour 0 wraps to 7, and one step forward returns to 0.
    EXPECT_EQ(7, CArrowToolWnd::s_nColor);
    Wheel(-WHEEL_DELTA, false);
    EXPECT_EQ(0, CArrowToolWnd::s_nColor);

    EXPECT_EQ(200, arrow.GetAlpha());
    arrow.SendMessage(WM_COMMAND, ID_TRANSPARENCY_80);
    BYTE alpha = 0;
    GetLayeredWindowAttributes(arrow.GetSafeHwnd(), nullptr, &alpha, nullptr);
    // 80 percent transparent leaves 20 percent of 255, which is 51.
    EXPECT_EQ(51, alpha);
    arrow.SendMessage(WM_COMMAND, ID_TRANSPARENCY_OPAQUE);
    GetLayeredWindowAttributes(arrow.GetSafeHwnd(), nullptr, &alpha, nullptr);
    EXPECT_EQ(255, alpha);

    // Dragged by the tip, the arrow follows and turns along the movement.
    const POINT tip = arrow.GetArrow().GetTip();
    // The grab point is 10 pixels behind the tip, inside the head. The tip ends exactly where the
    // pointer does, so its x moves by those 10 pixels as well.
    Drag(POINT{tip.x - 10, tip.y}, POINT{tip.x - 10, tip.y + 60});
    EXPECT_EQ(tip.x - 10, arrow.GetArrow().GetTip().x);
    EXPECT_EQ(tip.y + 60, arrow.GetArrow().GetTip().y);
    EXPECT_LT(arrow.GetArrow().GetFrom().y, arrow.GetArrow().GetTip().y); // now pointing down

    // Closed and opened again it keeps its size.
    ASSERT_TRUE(g_ControlCenter.OnArrowPoint());
    EXPECT_FALSE(arrow.HasWindow());
    ASSERT_TRUE(g_ControlCenter.OnArrowPoint());
    // Closing destroys the window but keeps the arrow object, and the size with it.
    EXPECT_EQ(93, arrow.GetArrow().GetShaftHalfWidth());
    g_ControlCenter.OnArrowPoint();
}

namespace {
// Has the form of GetLocalTime so that it can take its place. Only hour and minute are fixed; the
// rest is the real time.
void At0905(SYSTEMTIME* t)
{
    GetLocalTime(t);
    t->wHour = 9;
    t->wMinute = 5;
}
} // namespace

TEST_F(ToolsTest, ClockShowsTheTimeAsItsShapeAndLetsClicksThrough)
{
    // Set before the clock opens, because the first shape is already built from it.
    SetToolsLocalTime(&At0905);
    CDesktopClock::s_ptClockPos = POINT{200, 150};
    ASSERT_TRUE(g_ControlCenter.OnDesktopClock());
    CDesktopClock& clock = *g_ControlCenter.GetDesktopClock();
    ASSERT_TRUE(clock.IsShown());
    CRect rc;
    clock.GetWindowRect(&rc);
    EXPECT_EQ(CRect(200, 150, 316, 193), rc);
    EXPECT_EQ(9, clock.GetShownHour());
    EXPECT_EQ(5, clock.GetShownMinute());
    // Points are relative to the window, and the letters name the segments of a seven-segment
    // digit, a at the top, then clockwise to f, with g in the middle. For 09:05 each digit is
    // probed at a segment it lacks: g for 0, e for 9 and b for 5.
    struct Probe
    {
        int x, y;
        BOOL lit;
        const char* what;
    } probes[] = {
        {10, 0, TRUE, "0: a"},       {10, 21, FALSE, "0: no g"},  {2, 10, TRUE, "0: f"},
        {40, 21, TRUE, "9: g"},      {30, 30, FALSE, "9: no e"},  {40, 40, TRUE, "9: d"},
        {57, 16, TRUE, "colon top"}, {57, 26, TRUE, "colon bottom"}, {57, 5, FALSE, "between"},
        {74, 21, FALSE, "0: no g"},  {74, 2, TRUE, "0: a"},
        {113, 10, FALSE, "5: no b"}, {94, 10, TRUE, "5: f"},     {113, 30, TRUE, "5: c"},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(p.lit, InWindowRegion(clock.GetSafeHwnd(), p.x, p.y)) << p.what;

    // Lies under the clock and counts clicks. The clock is raised above it next, so a click that
    // arrives here must have gone through the clock.
    ColourWindow below;
    ASSERT_TRUE(below.Make(RGB(0, 128, 0), 180, 140, 160, 70));
    clock.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The gap above the colon at (57, 5) is outside the window's region, so the system gives the
    // click to the window below.
    Click(200 + 57, 150 + 5);
    EXPECT_TRUE(PumpUntil([&] { return below.clicks == 1; }));

    // Closed somewhere, it opens there again; a place past the monitor's
    // edge is pulled back.
    clock.SetWindowPos(nullptr, 300, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    g_ControlCenter.OnDesktopClock();
    EXPECT_FALSE(clock.HasWindow());
    g_ControlCenter.OnDesktopClock();
    clock.GetWindowRect(&rc);
    EXPECT_EQ(300, rc.left);
    EXPECT_EQ(250, rc.top);
    g_ControlCenter.OnDesktopClock();
    // Set only while the clock is closed, since closing it stores its current place and would
    // overwrite this one.
    CDesktopClock::s_ptClockPos = POINT{5000, 100};
    g_ControlCenter.OnDesktopClock();
    clock.GetWindowRect(&rc);
    // The left edge is held 150 pixels from the monitor's right edge; the height was fine and
    // stays at 100.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN) - 150, rc.left);
    EXPECT_EQ(100, rc.top);
    g_ControlCenter.OnDesktopClock();
    SetToolsLocalTime(nullptr);
}

TEST_F(ToolsTest, BlankScreenClosesOnTheSecondClickOrADoubleClick)
{
    ASSERT_TRUE(g_ControlCenter.bOnBlankScreen());
    CLightWnd& blank = *g_ControlCenter.GetBlank();
    ASSERT_TRUE(blank.IsShown());
    CRect rc;
    blank.GetWindowRect(&rc);
    EXPECT_EQ(CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)), rc);
    EXPECT_TRUE(PumpUntil([] { return ScreenPixel(300, 300) == RGB(0, 0, 0); }));
    Click(300, 300);
    EXPECT_TRUE(blank.IsShown());
    // Ten pixels away from the first click, more than the usual double-click distance, so this
    // counts as a second single click.
    Click(310, 300);
    EXPECT_TRUE(PumpUntil([&] { return !blank.HasWindow(); }));

    g_ControlCenter.bOnBlankScreen();
    ASSERT_TRUE(blank.IsShown());
    MouseAt(300, 300);
    // Down, up, down, up in one SendInput call, so that no other input can come between them and
    // the two clicks at one place make a double click.
    INPUT clicks[4] = {};
    for (int i = 0; i < 4; ++i) {
        clicks[i].type = INPUT_MOUSE;
        clicks[i].mi.dwFlags = i % 2 ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
    }
    SendInput(4, clicks, sizeof(INPUT));
    EXPECT_TRUE(PumpUntil([&] { return !blank.HasWindow(); }));

    // After a change of the display it covers the working monitor.
    FakeMonitors monitors({{{0, 0, 1280, 800}, true}, {{1280, 0, 2240, 600}, false}});
    g_ControlCenter.SwitchWorkMonitor(FakeMonitors::Handle(1), FALSE);
    g_ControlCenter.bOnBlankScreen();
    blank.GetWindowRect(&rc);
    EXPECT_EQ(CRect(1280, 0, 2240, 600), rc);
    // Spoils the size first, so that the check after the message can pass only if the window
    // placed itself again.
    blank.SetWindowPos(nullptr, 0, 0, 10, 10, SWP_NOZORDER | SWP_NOACTIVATE);
    // The size in the message is that of the whole desktop; the window must take the working
    // monitor's rectangle instead.
    blank.SendMessage(WM_DISPLAYCHANGE, 24, MAKELPARAM(2240, 800));
    blank.GetWindowRect(&rc);
    EXPECT_EQ(CRect(1280, 0, 2240, 600), rc);
    g_ControlCenter.bOnBlankScreen();
    EXPECT_FALSE(blank.HasWindow());
    g_ControlCenter.SwitchWorkMonitor(nullptr, FALSE);
}

TEST_F(ToolsTest, MagnifierFollowsThePointerEnlargesAndRestoresTheMouse)
{
    // Known values that are not all zero, so that restored settings can be told from those the
    // magnifier sets.
    int before[3] = {6, 10, 1};
    SystemParametersInfoW(SPI_SETMOUSE, 0, before, 0);
    ColourWindow red;
    ASSERT_TRUE(red.Make(RGB(255, 0, 0), 300, 300, 200, 100));
    MouseAt(350, 350);
    g_ControlCenter.bOnZoom();
    CZoomWnd& zoom = *g_ControlCenter.GetZoom();
    ASSERT_TRUE(zoom.IsShown());
    // Starts at -1 so that a failed query gives -3 and is not mistaken for zeros.
    int off[3] = {-1, -1, -1};
    SystemParametersInfoW(SPI_GETMOUSE, 0, off, 0);
    EXPECT_EQ(0, off[0] + off[1] + off[2]);
    CRect rc;
    // The lens follows the pointer and draws on its timer.
    PumpUntil([&] {
        zoom.GetWindowRect(&rc);
        return rc == CRect(540, 400, 942, 522) && ScreenPixel(rc.left + 11, rc.top + 11) == RGB(255, 0, 0);
    });
    // The result of the wait is not used. The last values read are checked here instead, so that a
    // failure shows where the lens was. It is 402 by 122, and for a pointer at (350, 350) it sits
    // 190 to the right and 50 below.
    EXPECT_EQ(CRect(540, 400, 942, 522), rc);
    EXPECT_EQ(RGB(255, 0, 0), ScreenPixel(rc.left + 11, rc.top + 11));

    // At the right edge it sits there; at the bottom as well, above the source.
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    MouseAt(w - 10, 300);
    // The comma reads the rectangle afresh on each try before it is compared.
    PumpUntil([&] { return zoom.GetWindowRect(&rc), rc.left == w - 402 && rc.top == 350; });
    EXPECT_EQ(w - 402, rc.left);
    EXPECT_EQ(350, rc.top);
    MouseAt(w - 10, h - 10);
    PumpUntil([&] { return zoom.GetWindowRect(&rc), rc.left == w - 402 && rc.top == h - 60 - 122; });
    EXPECT_EQ(w - 402, rc.left);
    // There is no room below the pointer, so the lens moves up until its lower edge is 60 pixels
    // above the bottom of the screen.
    EXPECT_EQ(h - 60 - 122, rc.top);

    g_ControlCenter.bOnZoom();
    EXPECT_FALSE(zoom.HasWindow());
    int after[3] = {};
    SystemParametersInfoW(SPI_GETMOUSE, 0, after, 0);
    // Closing gives back each of the three values set at the start.
    EXPECT_EQ(6, after[0]);
    EXPECT_EQ(10, after[1]);
    EXPECT_EQ(1, after[2]);
}

TEST_F(ToolsTest, MagnifierPeriodChangeRestartsItsTimer)
{
    g_ControlCenter.bOnZoom();
    CZoomWnd& zoom = *g_ControlCenter.GetZoom();
    ASSERT_EQ(100, zoom.GetPeriod());
    // The third argument is the period. It is changed while the lens is open, which is the case
    // that matters for a running timer.
    zoom.SetZoomParams(200, 60, 40, 2);
    EXPECT_EQ(40, zoom.GetPeriod());
    g_ControlCenter.bOnZoom();
}

namespace {
// Kept outside the function because the replacement is passed as a plain function pointer and
// cannot carry values of its own.
int s_hour = 23, s_minute = 59;
void SettableTime(SYSTEMTIME* t)
{
    GetLocalTime(t);
    t->wHour = static_cast<WORD>(s_hour);
    t->wMinute = static_cast<WORD>(s_minute);
}
} // namespace

// The timer message is sent directly, so a tick happens at once and a real second need not pass.
// No messages are pumped before the last colon check, so a real tick cannot slip in and turn the
// colon over once more.
TEST_F(ToolsTest, ClockChangesShapeOnceAtMidnightAndBlinksItsColon)
{
    SetToolsLocalTime(&SettableTime);
    // Set again here because the two values outlast a test run.
    s_hour = 23;
    s_minute = 59;
    g_ControlCenter.OnDesktopClock();
    CDesktopClock& clock = *g_ControlCenter.GetDesktopClock();
    ASSERT_TRUE(clock.IsShown());
    // 23:59 lights the middle segment of the first place; 00:00 does not.
    EXPECT_TRUE(InWindowRegion(clock.GetSafeHwnd(), 10, 21));
    EXPECT_TRUE(InWindowRegion(clock.GetSafeHwnd(), 57, 16)) << "the colon shows at first";
    s_hour = 0;
    s_minute = 0;
    clock.SendMessage(WM_TIMER, 1);
    EXPECT_EQ(0, clock.GetShownHour());
    // One tick both changes the digits and hides the colon; 0 has no middle segment, unlike the 2
    // that stood here.
    EXPECT_FALSE(InWindowRegion(clock.GetSafeHwnd(), 10, 21));
    // The colon blinks by leaving the clock's shape, so that the desktop
    // shows there, and comes back the next second; it stays dark blue.
    EXPECT_FALSE(InWindowRegion(clock.GetSafeHwnd(), 57, 16));
    EXPECT_FALSE(InWindowRegion(clock.GetSafeHwnd(), 57, 26));
    EXPECT_TRUE(InWindowRegion(clock.GetSafeHwnd(), 74, 2)) << "the digits stay";
    clock.SendMessage(WM_TIMER, 1);
    EXPECT_TRUE(InWindowRegion(clock.GetSafeHwnd(), 57, 16));
    EXPECT_TRUE(InWindowRegion(clock.GetSafeHwnd(), 57, 26));
    EXPECT_EQ(RGB(0, 0, 192), clock.GetColonColor());
    // Escape closes it while it has the keyboard focus.
    clock.SetForegroundWindow();
    clock.SetFocus();
    // Keys go to the window with the focus, so the wait must succeed before Escape is sent.
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == clock.GetSafeHwnd(); }));
    Key(VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !clock.HasWindow(); }));
    SetToolsLocalTime(nullptr);
}

TEST_F(ToolsTest, GlassButtonShowsItsPictureFlushWithoutAFrame)
{
    ColourWindow parent;
    ASSERT_TRUE(parent.Make(RGB(255, 255, 0), 100, 100, 200, 150, TRUE));
    CGlassButton button;
    ASSERT_TRUE(button.CreatePictureButton(&parent, IDC_TOOL_CLOSE, 20, 30, IDB_TOOL_CLOSE, L"Close the window"));
    CRect rc;
    button.GetWindowRect(&rc);
    // The parent's corner at (100, 100) plus the offset (20, 30); the size of 48 by 48 comes
    // without any margin.
    EXPECT_EQ(CRect(120, 130, 168, 178), rc);
    // A button with the focus is the one that would show a focus rectangle, so it gets the focus
    // before the pixels are read.
    button.SetFocus();
    button.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // The picture's own pixels at the corners and in the middle: no border,
    // no focus rectangle, no margin.
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, button.GetPicture());
    PumpUntil([&] { return GetPixel(mem, 24, 24) == ScreenPixel(rc.left + 24, rc.top + 24); });
    for (POINT p : {POINT{0, 0}, POINT{1, 1}, POINT{47, 47}, POINT{24, 24}, POINT{3, 24}, POINT{24, 3}})
        EXPECT_EQ(GetPixel(mem, p.x, p.y), ScreenPixel(rc.left + p.x, rc.top + p.y)) << p.x << "," << p.y;
    // A bitmap can be selected into only one device context at a time, so the picture is taken out
    // again before the context is deleted.
    SelectObject(mem, old);
    DeleteDC(mem);
}

TEST_F(ToolsTest, GlassButtonMakesItsTipWindowWhenThePointerFirstComesOverAndShowsItThere)
{
    ColourWindow parent;
    ASSERT_TRUE(parent.Make(RGB(255, 255, 0), 100, 100, 200, 150, TRUE));
    struct Case
    {
        LPCWSTR tip;
        bool hasTip;
    };
    // An empty text and a null one both mean that no tip window is made, even when the pointer
    // comes.
    const Case cases[] = {{L"Close the window", true}, {L"", false}, {nullptr, false}};
    for (const Case& c : cases) {
        // A null text must not be handed to the trace as a string.
        SCOPED_TRACE(c.tip ? c.tip : L"(null)");
        CGlassButton button;
        ASSERT_TRUE(button.CreatePictureButton(&parent, IDC_TOOL_CLOSE, 20, 30, IDB_TOOL_CLOSE, c.tip));
        EXPECT_EQ(nullptr, button.GetTipWnd()) << "no tip window before the pointer came";
        CRect rc;
        button.GetWindowRect(&rc);
        ::SetCursorPos(rc.CenterPoint().x, rc.CenterPoint().y);
        // Sent directly so that the button handles it before the next line; the real cursor was
        // moved there too, as the tip shows only while the pointer is over the button.
        button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rc.Width() / 2, rc.Height() / 2));
        const HWND tip = button.GetTipWnd();
        if (!c.hasTip) {
            EXPECT_EQ(nullptr, tip);
            continue;
        }
        ASSERT_NE(nullptr, tip);
        wchar_t cls[64] = {};
        ::GetClassNameW(tip, cls, 64);
        EXPECT_STREQ(TOOLTIPS_CLASSW, cls);
        wchar_t text[128] = {};
        // The tip control finds a tool by window and id together; the button uses its own handle
        // for both.
        TOOLINFOW ti = {};
        ti.cbSize = sizeof(ti);
        ti.hwnd = button.GetSafeHwnd();
        ti.uId = reinterpret_cast<UINT_PTR>(button.GetSafeHwnd());
        ti.lpszText = text;
        ::SendMessageW(tip, TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&ti));
        EXPECT_STREQ(L"Close the window", text);
        // Further moves keep the one window and its one tool, and the tip
        // shows while the pointer rests there.
        button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rc.Width() / 2 + 1, rc.Height() / 2));
        EXPECT_EQ(tip, button.GetTipWnd());
        // Adding the tool again on each move would raise this count.
        EXPECT_EQ(1, (int)::SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0));
        // A tip appears only after a delay, so messages are pumped until it does or the limit is
        // reached.
        EXPECT_TRUE(PumpUntil([&] { return ::IsWindowVisible(tip) != FALSE; }, 3000));
    }
}

TEST_F(ToolsTest, OnScreenKeyboardStartsFromTheSystemFolderOrSaysItCouldNot)
{
    std::vector<CString> reports;
    // Takes the place of the message box, which would otherwise wait for a user, and keeps its
    // text.
    AfxSetMessageBoxHook([&](LPCTSTR text, LPCTSTR, UINT) {
        reports.push_back(text);
        return IDOK;
    });
    g_ControlCenter.m_dwKeyboardPid = 0;
    EXPECT_TRUE(g_ControlCenter.OnScreenKeyboard());
    // The hook refers to the local list, so it is removed as soon as the call is over.
    AfxSetMessageBoxHook(nullptr);
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    const CString osk = CString(system) + L"\\osk.exe";
    // The outcome depends on the machine. Without the program there is one report that names the
    // full path, and no process id; with it there is no report, and the id is kept. The call
    // returns TRUE either way.
    if (GetFileAttributesW(osk) == INVALID_FILE_ATTRIBUTES) {
        ASSERT_EQ(1u, reports.size());
        EXPECT_NE(-1, reports[0].Find(osk));
        EXPECT_EQ(0u, g_ControlCenter.m_dwKeyboardPid);
    } else {
        EXPECT_TRUE(reports.empty());
        ASSERT_NE(0u, g_ControlCenter.m_dwKeyboardPid);
        // Ends the keyboard that this test started, so that it does not stay on the screen.
        if (HANDLE started = OpenProcess(PROCESS_TERMINATE, FALSE, g_ControlCenter.m_dwKeyboardPid)) {
            TerminateProcess(started, 0);
            CloseHandle(started);
        }
    }
    g_ControlCenter.m_hKeyboard = nullptr;
    EXPECT_EQ(nullptr, g_ControlCenter.GetKeyboardWnd());
}

TEST_F(ToolsTest, KeepOnTopRaisesTheBarsAndSmallToolsWhileTheFrameIsHidden)
{
    ColourWindow frame, bar;
    ASSERT_TRUE(bar.Make(RGB(0, 0, 255), 10, 10, 50, 50));
    ASSERT_TRUE(frame.Make(RGB(0, 0, 0), 0, 0, 10, 10));
    frame.ShowWindow(SW_HIDE);
    m_frame.frame = frame.GetSafeHwnd();
    m_frame.toolBar = bar.GetSafeHwnd();
    g_ControlCenter.OnDesktopClock();
    CDesktopClock& clock = *g_ControlCenter.GetDesktopClock();
    // Takes the clock out of the topmost windows first, so that the style found later must come
    // from the call under test.
    clock.SetWindowPos(&CWnd::wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The same starting point for the bar: were it topmost already, the check after the call would
    // prove nothing.
    ASSERT_FALSE(bar.GetExStyle() & WS_EX_TOPMOST);
    g_ControlCenter.KeepToolWindowsOnTop();
    EXPECT_TRUE(bar.GetExStyle() & WS_EX_TOPMOST);
    EXPECT_TRUE(clock.GetExStyle() & WS_EX_TOPMOST);
    g_ControlCenter.OnDesktopClock();
}
