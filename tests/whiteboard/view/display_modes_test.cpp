// Display modes: the overlay's layered frame, the frozen desktop of the
// screen page, leaving drawing by Escape and the right button, and the
// screen page's clearing and fitting.
#include "PageViewFixture.h"

#include <iterator>
#include <vector>

using namespace pageviewtest;

namespace {

// The tools controller's part in a pick the view hands it: drawing mode
// first, then the tool armed in the view.
class SwitchingTools : public IToolsLink
{
public:
    // Keeps a reference only, so the view has to outlive this object.
    explicit SwitchingTools(CSkelvinView& view) : m_view(view) {}
    // The mode is switched before the tool is armed because a mode change can drop the tool: going
    // to overlay leaves create type 0. The result is that of the arming; the second argument is
    // ignored.
    BOOL bDraw(int nTool, BOOL) override
    {
        if (m_view.GetDisplayMode() != DisplayDrawing)
            m_view.bSwitchState(DisplayDrawing, FALSE, 0);
        return m_view.ArmDrawingTool(nTool);
    }
    // The system metrics describe the primary monitor, whose top left is the origin of the screen
    // coordinates.
    RECT GetWorkMonitorRect() override
    {
        return RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    }

private:
    CSkelvinView& m_view;
};

// A plain top-level window of one colour on the desktop, for the captures.
class ColourPatch
{
public:
    ColourPatch(const RECT& rc, COLORREF colour) : m_colour(colour)
    {
        // Created without WS_VISIBLE, so nothing appears until Show. Topmost puts the patch above
        // other windows when the desktop is captured, and the tool window style keeps it off the
        // taskbar.
        m_hWnd = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, rc.left, rc.top,
                                   rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr, nullptr, nullptr);
        ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        // The object's address goes into the user data before the procedure is swapped, because
        // Proc finds its object there. The old procedure is kept for the messages that Proc passes
        // on.
        m_old = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ColourPatch::Proc)));
    }
    // Destroying the window still sends messages through Proc, which works because the members
    // live until this body has ended.
    ~ColourPatch() { ::DestroyWindow(m_hWnd); }
    HWND Hwnd() const { return m_hWnd; }
    // Also recolours a patch that is already visible. The colour is stored first, then the whole
    // window is invalidated with erasing, and UpdateWindow paints it at once, so a capture taken
    // after this call finds the new colour. SW_SHOWNOACTIVATE leaves the activation where it was.
    void Show(COLORREF colour)
    {
        m_colour = colour;
        ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        ::UpdateWindow(m_hWnd);
        Pump(5);
    }
    void Hide()
    {
        ::ShowWindow(m_hWnd, SW_HIDE);
        Pump(5);
    }

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        ColourPatch* self = reinterpret_cast<ColourPatch*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        // The colour is painted here and nowhere else. Returning 1 tells Windows that the
        // background is done.
        if (msg == WM_ERASEBKGND)
        {
            RECT rc;
            ::GetClientRect(hWnd, &rc);
            HBRUSH brush = ::CreateSolidBrush(self->m_colour);
            ::FillRect(reinterpret_cast<HDC>(wParam), &rc, brush);
            ::DeleteObject(brush);
            return 1;
        }
        // BeginPaint sends the pending erase, which fills the window, and marks the area as
        // painted. The static control's own painting is skipped so that it can't draw over the
        // colour.
        if (msg == WM_PAINT)
        {
            PAINTSTRUCT ps;
            ::BeginPaint(hWnd, &ps);
            ::EndPaint(hWnd, &ps);
            return 0;
        }
        return ::CallWindowProcW(self->m_old, hWnd, msg, wParam, lParam);
    }

    HWND m_hWnd;
    WNDPROC m_old;
    // Read at each erase, so a change shows only after the window is invalidated.
    COLORREF m_colour;
};

LONG_PTR ExStyle(CWnd& wnd)
{
    return ::GetWindowLongPtrW(wnd.m_hWnd, GWL_EXSTYLE);
}

// The drawing tool bar shown over the desktop: the desktop's picture is
// taken without it, once the screen has caught up with its hiding.
class ShownToolBar : public IDrawToolBarLink
{
public:
    // Takes the place of the current link and remembers it; the destructor puts it back. Instances
    // must therefore end in the reverse order of their creation.
    explicit ShownToolBar(HWND hWnd) : m_hWnd(hWnd), m_old(g_pDrawToolBarLink) { g_pDrawToolBarLink = this; }
    ~ShownToolBar() override { g_pDrawToolBarLink = m_old; }
    // Gives the view the window it has to hide while it takes the desktop's picture.
    HWND GetHwnd() const override { return m_hWnd; }

private:
    HWND m_hWnd;
    IDrawToolBarLink* m_old;
};

// A window of the presenter's that notes the input reaching it, in order.
class InputTarget
{
public:
    // The window is never shown; posted messages reach a hidden window just the same.
    InputTarget()
    {
        m_hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        m_old = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&InputTarget::Proc)));
    }
    ~InputTarget() { ::DestroyWindow(m_hWnd); }
    HWND Hwnd() const { return m_hWnd; }
    std::vector<UINT> seen;

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        InputTarget* self = reinterpret_cast<InputTarget*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        // Only the four kinds that the test posts are noted, so messages Windows sends by itself
        // don't disturb the comparison. They are noted before they are passed on, in the order of
        // arrival.
        if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_HOTKEY || msg == WM_KEYDOWN)
            self->seen.push_back(msg);
        return ::CallWindowProcW(self->m_old, hWnd, msg, wParam, lParam);
    }

    HWND m_hWnd;
    WNDPROC m_old;
};
}

TEST_F(PageView, InputArrivingDuringTheDesktopsPictureWaitsForTheSwitchToEnd)
{
    const RECT rc = {0, 0, 60, 30};
    ColourPatch bar(rc, RGB(0, 0, 255));
    bar.Show(RGB(0, 0, 255));
    // Declared after the patch and so destroyed before it: the link never names a window that is
    // gone.
    ShownToolBar link(bar.Hwnd());
    InputTarget target;
    // A click on the bar and the drawing hot key, queued as the switch
    // starts.
    const UINT input[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_HOTKEY, WM_KEYDOWN};
    // Posted, not sent, so the messages wait in this thread's queue. A message loop inside the
    // switch that let input through would deliver them too early.
    for (UINT msg : input)
        ::PostMessageW(target.Hwnd(), msg, 0, 0);

    ASSERT_TRUE(View().bSwitchState(DisplayDrawing, FALSE, 0));
    EXPECT_TRUE(target.seen.empty()) << "input was handled inside the switch";
    EXPECT_EQ(DisplayDrawing, View().GetDisplayMode());
    EXPECT_TRUE(View().IsScreenFrozen());
    EXPECT_TRUE(::IsWindowVisible(bar.Hwnd())) << "the bar comes back after the picture";

    // Only now may the queue run. Comparing the whole list catches a message that is lost, doubled
    // or out of order.
    Pump();
    EXPECT_EQ(std::vector<UINT>(std::begin(input), std::end(input)), target.seen) << "input lost or reordered";
}

TEST_F(PageView, OverlayFromDrawingMakesTheFrameLayeredWithTheColourKey)
{
    Options().m_nTransparency = 40;
    StartDrawing();
    EXPECT_FALSE(ExStyle(m_frame) & WS_EX_LAYERED);
    ASSERT_TRUE(View().bSwitchState(DisplayOverlay, FALSE, 0));
    ASSERT_TRUE(ExStyle(m_frame) & WS_EX_LAYERED);
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(m_frame.m_hWnd, &key, &alpha, &flags));
    // All three bytes are equal, so the order of the colour channels plays no part. Pixels of this
    // colour let the desktop show through.
    EXPECT_EQ(key, 0xF7F7F7u);
    // A transparency of 40 leaves 60 percent opacity: 255 * 60 / 100 = 153.
    EXPECT_EQ(alpha, 153);
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY | LWA_ALPHA));
    EXPECT_TRUE(::IsWindowVisible(m_frame.m_hWnd));
    EXPECT_EQ(View().GetDisplayMode(), DisplayOverlay);
    EXPECT_FALSE(View().IsScreenFrozen());
    // Going to overlay also puts the drawing tool away.
    EXPECT_EQ(View().GetCreateType(), 0);

    // Back to drawing the frame is opaque again; hiding from overlay drops
    // the layering too.
    ASSERT_TRUE(View().bSwitchState(DisplayDrawing, FALSE, 0));
    EXPECT_FALSE(ExStyle(m_frame) & WS_EX_LAYERED);
    ASSERT_TRUE(View().bSwitchState(DisplayOverlay, FALSE, 0));
    ASSERT_TRUE(View().bSwitchState(DisplayHidden, FALSE, 0));
    EXPECT_FALSE(ExStyle(m_frame) & WS_EX_LAYERED);
    EXPECT_FALSE(::IsWindowVisible(m_frame.m_hWnd));
}

TEST_F(PageView, OverlayFromHiddenKeepsTheFramesLayering)
{
    // The frame is hidden at this point. The switch shows it but doesn't add the layered style, so
    // the mode it starts from decides the result, unlike the overlay reached from drawing.
    ASSERT_TRUE(View().bSwitchState(DisplayOverlay, FALSE, 0));
    EXPECT_FALSE(ExStyle(m_frame) & WS_EX_LAYERED);
    EXPECT_TRUE(::IsWindowVisible(m_frame.m_hWnd));
}

TEST_F(PageView, DrawingOnTheScreenPageCapturesTheDesktopOnceWhileFrozen)
{
    // Opaque drawings: the frozen picture is shown as it was taken.
    Options().m_nTransparency = 0;
    // The patch spans 700 to 800 across and 300 to 400 down; its centre, (750, 350), is the point
    // sampled below.
    ColourPatch patch({700, 300, 800, 400}, RGB(255, 0, 0));
    patch.Show(RGB(255, 0, 0));
    // The frame sits where the patch is, so the view shows that part of
    // the captured desktop at the same place.
    m_frame.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The picture is taken here, so the patch has to be painted before this call. It is hidden
    // afterwards, and red seen later can only come from the picture.
    StartDrawing();
    ASSERT_TRUE(View().IsScreenFrozen());
    patch.Hide();
    CPoint scroll(700, 300);
    View().ScrollToDevicePoint(scroll.x, scroll.y, TRUE);
    // The view may stop short of the point asked for, so the position is read back. At (700, 300)
    // the sample is at (50, 50); at (600, 300) it would be at (150, 50).
    const CPoint at = View().GetScrollPosition();
    const int px = 750 - at.x, py = 350 - at.y;
    ASSERT_GE(px, 0);
    ASSERT_GE(py, 0);
    EXPECT_EQ(Pixel(px, py), RGB(255, 0, 0));

    // A second switch to drawing while frozen takes no new picture.
    patch.Show(RGB(0, 0, 255));
    // The patch is blue during this switch, so a new picture would turn the sample blue.
    ASSERT_TRUE(View().bSwitchState(DisplayDrawing, FALSE, 0));
    patch.Hide();
    // Scrolling to the same point again keeps px and py valid, whatever the switch did to the
    // position.
    View().ScrollToDevicePoint(scroll.x, scroll.y, TRUE);
    EXPECT_EQ(Pixel(px, py), RGB(255, 0, 0));

    // Through the overlay the next drawing mode captures afresh.
    ASSERT_TRUE(View().bSwitchState(DisplayOverlay, FALSE, 0));
    patch.Show(RGB(0, 0, 255));
    ASSERT_TRUE(View().bSwitchState(DisplayDrawing, FALSE, 0));
    patch.Hide();
    View().ScrollToDevicePoint(scroll.x, scroll.y, TRUE);
    EXPECT_EQ(Pixel(px, py), RGB(0, 0, 255));
}

TEST_F(PageView, RepaintsElsewhereOnTheFrozenDesktopDoNotFadeTheDrawings)
{
    // Translucent drawings over a frozen green desktop: the desktop is
    // blended into what each repaint redraws, and only there.
    Options().m_nTransparency = 40;
    ColourPatch patch({0, 0, kWidth, kHeight}, RGB(0, 255, 0));
    patch.Show(RGB(0, 255, 0));
    m_frame.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    StartDrawing();
    ASSERT_TRUE(View().IsScreenFrozen());
    patch.Hide();
    View().ScrollToDevicePoint(0, 0, TRUE);
    // Points in this test are given on the page; subtracting the scroll position turns them into
    // the client coordinates that the mouse, the pixels and the update rectangles use.
    const CPoint at = View().GetScrollPosition();
    Key('P');
    Stroke({{100 - at.x, 200 - at.y}, {200 - at.x, 200 - at.y}, {300 - at.x, 200 - at.y}});
    ASSERT_NE(LastShape(), nullptr);
    Pump();
    const COLORREF onStroke = Pixel(200 - at.x, 200 - at.y);
    const COLORREF desktop = Pixel(200 - at.x, 400 - at.y);
    // Without a difference between ink and desktop the comparisons below would prove nothing.
    ASSERT_NE(onStroke, desktop);

    // The repainted 20 by 20 square touches neither sample. If each repaint blended the desktop
    // into the whole buffer, the stroke would turn greener with every round.
    for (int i = 0; i < 4; ++i)
        View().UpdateBackBufferRect(CRect(500 - at.x, 400 - at.y, 520 - at.x, 420 - at.y), FALSE, TRUE);
    // The window shows the buffer again where something covered it.
    ::InvalidateRect(View().m_hWnd, nullptr, FALSE);
    EXPECT_EQ(Pixel(200 - at.x, 200 - at.y), onStroke);
    EXPECT_EQ(Pixel(200 - at.x, 400 - at.y), desktop);

    // A repaint over the stroke itself shows it as it was.
    View().UpdateBackBufferRect(CRect(150 - at.x, 150 - at.y, 250 - at.x, 250 - at.y), FALSE, TRUE);
    // The rectangle holds the sampled point, so the stroke is redrawn and blended once more from
    // the start, which has to give the same colour.
    EXPECT_EQ(Pixel(200 - at.x, 200 - at.y), onStroke);
}

TEST_F(PageView, ABoardPageIsNeverFrozen)
{
    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    EXPECT_FALSE(View().IsScreenFrozen());
    // White is the board's own background, not a picture of the desktop.
    EXPECT_EQ(Pixel(300, 300), RGB(255, 255, 255));
}

TEST_F(PageView, EscapeOnTheScreenPageFirstSelectsThenClearsAndHides)
{
    StartDrawing();
    Key('P');
    Stroke({{100, 100}, {150, 130}, {200, 110}});
    ASSERT_EQ(Page()->GetShapeCount(), 1);

    // The first Escape only puts the tool away; the stroke and the frame stay.
    Key(VK_ESCAPE);
    EXPECT_EQ(View().GetCreateType(), 0);
    EXPECT_EQ(View().GetMouseState(), FO_STATE_IDLE);
    EXPECT_EQ(Page()->GetShapeCount(), 1);
    EXPECT_TRUE(::IsWindowVisible(m_frame.m_hWnd));

    Key(VK_ESCAPE);
    EXPECT_EQ(Page()->GetShapeCount(), 0);
    // The history goes with the drawings, so they can't be brought back later.
    EXPECT_FALSE(Page()->CanUndo());
    EXPECT_EQ(View().GetDisplayMode(), DisplayHidden);
    EXPECT_FALSE(::IsWindowVisible(m_frame.m_hWnd));
    EXPECT_EQ(m_recorder.leaveDrawing, 1);
}

TEST_F(PageView, EscapeWithAToolButNothingDrawnLeavesDrawing)
{
    StartDrawing();
    Key('P');
    // With nothing drawn there is nothing to keep, so a single Escape is enough.
    Key(VK_ESCAPE);
    EXPECT_EQ(View().GetDisplayMode(), DisplayHidden);
}

TEST_F(PageView, TheRightButtonReturnsToOverlayWithDrawingsAndLeavesWithout)
{
    StartDrawing();
    View().SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, At(300, 300));
    View().SendMessage(WM_RBUTTONUP, 0, At(300, 300));
    EXPECT_EQ(View().GetDisplayMode(), DisplayHidden);

    // The right click above hid the frame, so drawing has to be started again.
    StartDrawing();
    Key('P');
    Stroke({{100, 100}, {150, 130}, {200, 110}});
    View().SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, At(300, 300));
    View().SendMessage(WM_RBUTTONUP, 0, At(300, 300));
    EXPECT_EQ(View().GetDisplayMode(), DisplayOverlay);
    EXPECT_TRUE(ExStyle(m_frame) & WS_EX_LAYERED);
    EXPECT_EQ(Page()->GetShapeCount(), 1);
}

TEST_F(PageView, ClearingABoardIsOneUndoStepAndTheScreenPageCannotBeUndone)
{
    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    Key('P');
    Stroke({{100, 100}, {150, 130}, {200, 110}});
    Stroke({{100, 200}, {150, 230}, {200, 210}});
    ASSERT_EQ(Page()->GetShapeCount(), 2);
    {
        // Ctrl is held only within these braces, so the Backspace below arrives without it and
        // means undo.
        HeldKeys ctrl({VK_CONTROL});
        Key(VK_DELETE);
    }
    EXPECT_EQ(Page()->GetShapeCount(), 0);
    Key(VK_BACK);
    // One undo brings both strokes back, which shows that clearing was a single step.
    EXPECT_EQ(Page()->GetShapeCount(), 2);

    m_doc.GetManager()->ActivatePage(1000);
    Pump();
    Key('P');
    Stroke({{100, 100}, {150, 130}, {200, 110}});
    ASSERT_TRUE(View().ClearAll());
    EXPECT_EQ(Page()->GetShapeCount(), 0);
    EXPECT_FALSE(Page()->CanUndo());
}

TEST_F(PageView, FittingTheScreenPageToANewSizeKeepsTheModifiedState)
{
    StartDrawing();
    Key('P');
    Stroke({{100, 100}, {200, 160}, {300, 120}});
    CFODrawShape* pLine = LastShape();
    ASSERT_NE(pLine, nullptr);
    const CRect before = pLine->GetRect();
    const CRect canvas = Page()->GetCanvasRect();

    // Fitting moves the shapes but is no edit of the user's, so it must neither set the flag nor
    // clear it. Both starting values are tried.
    for (BOOL modified : {TRUE, FALSE})
    {
        Page()->SetModifiedFlag(modified);
        const CRect rcOld = Page()->GetCanvasRect();
        // Each pass halves the canvas that the last one left: 800 by 600 would become 400 by 300,
        // then 200 by 150.
        const int w = rcOld.Width() / 2, h = rcOld.Height() / 2;
        View().SetWindowPos(nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
        EXPECT_EQ(Page()->GetModifiedFlag(), modified);
        EXPECT_EQ(Page()->GetCanvasRect(), CRect(0, 0, w, h));
    }
    // Two halvings: the stroke keeps its place relative to the page.
    const CRect after = pLine->GetRect();
    // Taken from the real widths, about a quarter, because the halving drops odd pixels. The
    // tolerance of 3 covers the rounding of the two passes.
    const double rx = static_cast<double>(Page()->GetCanvasRect().Width()) / canvas.Width();
    EXPECT_NEAR(after.left, before.left * rx, 3);
    EXPECT_NEAR(after.right, before.right * rx, 3);
}

TEST_F(PageView, TheTransparencySliderReachesTheOverlayAtOnce)
{
    Options().m_nTransparency = 40;
    StartDrawing();
    ASSERT_TRUE(View().bSwitchState(DisplayOverlay, FALSE, 0));
    Options().m_nTransparency = 20;
    // The new value has to reach the frame without a change of mode: 255 * 80 / 100 = 204.
    View().ApplyTransparency();
    BYTE alpha = 0;
    COLORREF key = 0;
    DWORD flags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(m_frame.m_hWnd, &key, &alpha, &flags));
    EXPECT_EQ(alpha, 204);
    EXPECT_EQ(key, 0xF7F7F7u);
}

TEST_F(PageView, ZoomModeWithoutAToolPansUntilAClickDoublesTheZoom)
{
    SwitchingTools tools(View());
    // The view hands the pick made by the click below to this link, which switches to drawing and
    // arms the pen.
    g_pToolsLink = &tools;
    StartDrawing();
    ASSERT_TRUE(View().bSwitchState(DisplayZoom, FALSE, 0));
    EXPECT_EQ(View().GetMouseState(), CSkelvinView::ZoomPanState);
    EXPECT_TRUE(View().HasCustomCursor());
    // Pressed and released at the same point, so it counts as a click and not as panning.
    Down(300, 200);
    Up(300, 200);
    EXPECT_DOUBLE_EQ(View().GetZoomScale(), 2.0);
    // No tool was chosen yet: the pen is armed, in drawing mode.
    EXPECT_EQ(View().GetCurrentTool(), DrawToolPen);
    EXPECT_EQ(View().GetMouseState(), FO_STATE_PEN_ARMED);
    EXPECT_EQ(View().GetDisplayMode(), DisplayDrawing);
}

TEST_F(PageView, ARectangleReturnsToSelectWithoutContinuousDrawingUnlessCtrlIsHeld)
{
    m_doc.GetManager()->ActivatePage(1001);
    StartDrawing();
    Options().m_bNoContinuousDrawing = 1;
    Key('R');
    Stroke({{100, 100}, {150, 140}, {200, 180}});
    EXPECT_EQ(Page()->GetShapeCount(), 1);
    EXPECT_EQ(View().GetCreateType(), 0);
    Key('R');
    // Ctrl travels in the flags of the mouse messages here, not as a held key. The rectangle tool
    // then stays armed for the next shape.
    Stroke({{300, 100}, {350, 140}, {400, 180}}, MK_CONTROL);
    EXPECT_EQ(Page()->GetShapeCount(), 2);
    EXPECT_EQ(View().GetCreateType(), 30);
    EXPECT_EQ(View().GetMouseState(), 15);
}

TEST_F(PageView, AFailedSwitchLeavesTheModeItStartedFrom)
{
    StartDrawing();
    m_recorder.failLayout = true;
    // The recorder makes the layout fail, so the switch reports failure and the view must still
    // say it is drawing.
    EXPECT_FALSE(View().bSwitchState(DisplayOverlay, FALSE, 0));
    EXPECT_EQ(DisplayDrawing, View().GetDisplayMode());
    m_recorder.failLayout = false;
    // The same switch works once the layout does, so the failed try left nothing behind that
    // blocks it.
    EXPECT_TRUE(View().bSwitchState(DisplayOverlay, FALSE, 0));
    EXPECT_EQ(DisplayOverlay, View().GetDisplayMode());
}
