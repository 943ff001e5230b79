// The real Quorvin drawing over the screen, with real input on the X display:
// the tool windows that drive the drawing stay above the full-screen drawing
// however it comes up or is clicked, and drawings kept floating over the
// desktop let the clicks meant for the windows beneath through.
#include "StartedQuorvin.h"
#include "RootScreenshot.h"
#include "XInput.h"

#include "ScratchFolder.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

RECT ScreenRect()
{
    return RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

// A click at the middle of the part of the window on the screen lands on
// the window (or one of its children): nothing covers it there.
bool ClickLandsOn(HWND window)
{
    RECT rc = {}, screen = ScreenRect(), shown = {};
    if (!::IsWindowVisible(window) || !::GetWindowRect(window, &rc) || !::IntersectRect(&shown, &rc, &screen))
        return false;
    const POINT middle = {(shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2};
    HWND at = ::WindowFromPoint(middle);
    return at && ::GetAncestor(at, GA_ROOT) == window;
}

// A plain window of the test's own beneath Quorvin's, counting the clicks
// it gets.
struct ClickTarget
{
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_LBUTTONDOWN)
            ++clicks;
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
    static int clicks;
    HWND hwnd = nullptr;

    bool Make(const RECT& rc)
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH));
        wc.lpszClassName = L"QuorvinClickTarget";
        ::RegisterClassW(&wc);
        hwnd = ::CreateWindowExW(0, wc.lpszClassName, L"under the drawing", WS_POPUP | WS_VISIBLE, rc.left, rc.top,
                                 rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr, wc.hInstance, nullptr);
        return hwnd != nullptr;
    }
    ~ClickTarget()
    {
        if (hwnd)
            ::DestroyWindow(hwnd);
    }
};
int ClickTarget::clicks = 0;

class QuorvinScreenDrawing : public InstalledQuorvin
{
};

} // namespace

TEST_F(QuorvinScreenDrawing, ToolWindowsStayAboveTheDrawingWhenItComesUpAndWhenItIsClicked)
{
    if (!HaveXdotool())
        GTEST_SKIP() << "xdotool is needed for real input on the X display";
    QuorvinProcess quorvin;
    HWND frame = nullptr;
    ASSERT_TRUE(StartedWithFrame(quorvin, exe, frame));
    HWND bar = quorvin.WaitForDrawToolBar();
    ASSERT_NE(nullptr, bar) << "the drawing tool bar shows at start";
    std::vector<HWND> tools = {bar};
    for (HWND hwnd : quorvin.VisibleWindows())
        if (QuorvinProcess::IsDeskBar(hwnd))
            tools.push_back(hwnd);

    RECT tip = {};
    ASSERT_TRUE(quorvin.EnterScreenDrawing(frame, &tip)) << "no screen drawing";
    // The tip on leaving the drawing opens in the monitor's middle, not in
    // its corner under the bars.
    const RECT screen = ScreenRect();
    EXPECT_NEAR(screen.right / 2, (tip.left + tip.right) / 2, 2);
    EXPECT_NEAR(screen.bottom / 2, (tip.top + tip.bottom) / 2, 2);
    for (HWND tool : tools)
        EXPECT_TRUE(WaitUntil([&] { return ClickLandsOn(tool); }))
            << (tool == bar ? "the drawing tool bar" : "the desk bar") << " lies under the drawing";

    // A click on the drawing brings the drawing's window up again.
    const int x = screen.right / 2, y = screen.bottom / 2;
    ASSERT_TRUE(XMove(x, y));
    ASSERT_TRUE(Xdotool(L"click 1"));
    ASSERT_TRUE(XDrag(x, y, x + 60, y));
    for (HWND tool : tools)
        EXPECT_TRUE(WaitUntil([&] { return ClickLandsOn(tool); }))
            << (tool == bar ? "the drawing tool bar" : "the desk bar") << " went under the drawing clicked";

    EXPECT_EQ(0u, quorvin.Exit(frame));
}

TEST_F(QuorvinScreenDrawing, DrawingsKeptOverTheDesktopLetClicksThroughToTheWindowsBeneath)
{
    if (!HaveXdotool())
        GTEST_SKIP() << "xdotool is needed for real input on the X display";
    // A window of the presenter's, in the lower left quarter of the screen,
    // away from the bars at the edges.
    const RECT screen = ScreenRect();
    const RECT under = {screen.right / 8, screen.bottom / 2, screen.right / 2, screen.bottom * 3 / 4};
    ClickTarget target;
    ASSERT_TRUE(target.Make(under));

    QuorvinProcess quorvin;
    HWND frame = nullptr;
    ASSERT_TRUE(StartedWithFrame(quorvin, exe, frame));
    ASSERT_TRUE(quorvin.EnterScreenDrawing(frame)) << "no screen drawing";

    // A stroke above the window, then the right button: the drawing stays
    // over the live desktop.
    const int strokeY = screen.bottom / 4;
    ASSERT_TRUE(XMove(screen.right / 4, strokeY));
    ASSERT_TRUE(XKey(L"p"));
    ASSERT_TRUE(XKey(L"1"));
    ASSERT_TRUE(XDrag(screen.right / 4, strokeY, screen.right / 2, strokeY));
    // The red stroke shows before the right button comes: red while it is
    // dragged, then as translucent over the frozen desktop as the drawing is.
    Screenshot shot;
    ASSERT_TRUE(WaitUntil([&] {
        if (!shot.Take())
            return false;
        int red = 0;
        for (int x = screen.right / 4; x <= screen.right / 2; ++x)
            for (int y = strokeY - 2; y <= strokeY + 2; ++y) {
                const COLORREF c = shot.At(x, y);
                red += GetRValue(c) >= 100 && GetGValue(c) <= 40 && GetBValue(c) <= 40;
            }
        return red > screen.right / 8;
    })) << "no stroke shown";
    ASSERT_TRUE(quorvin.WaitForDragEnd()) << "the drag did not end";
    ASSERT_TRUE(Xdotool(L"click 3"));
    ASSERT_TRUE(WaitFor([&] {
        return ::IsWindowVisible(frame) && (::GetWindowLongPtrW(frame, GWL_EXSTYLE) & WS_EX_LAYERED);
    })) << "the drawing was not kept over the desktop";

    // The frame still covers the whole monitor, the window beneath included.
    RECT covered = {};
    ::GetWindowRect(frame, &covered);
    ASSERT_TRUE(covered.left <= under.left && covered.bottom >= under.bottom);

    // A click on the window beneath, where nothing is drawn, reaches it.
    ClickTarget::clicks = 0;
    ASSERT_TRUE(XMove((under.left + under.right) / 2, (under.top + under.bottom) / 2));
    ASSERT_TRUE(Xdotool(L"click 1"));
    EXPECT_TRUE(WaitFor([] { return ClickTarget::clicks > 0; })) << "the kept drawing took the click";
    EXPECT_TRUE(::IsWindowVisible(frame)) << "the drawing must stay shown";

    EXPECT_EQ(0u, quorvin.Exit(frame));
}
