// The real Quorvin given its zoom hot key over the desktop: the screen is
// photographed and magnified one step, to 200 % about the pointer, in
// drawing mode. A square of the desktop under the pointer then shows twice
// as wide and twice as high, not once (no zoom) nor four times (a second
// step from a second pass through the view).
#include "RootScreenshot.h"
#include "StartedQuorvin.h"
#include "XInput.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The global hot key of the full-screen zoom.
const int kZoomHotKey = 6;
const COLORREF kSquare = RGB(0x1E, 0x8C, 0x5A);
const wchar_t kSquareClass[] = L"QuorvinTestZoomSquare";

bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 8 && std::abs(GetGValue(a) - GetGValue(b)) <= 8 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 8;
}

// The length of the square's colour through (x, y) along the row or the
// column; 0 when (x, y) is not in it.
int SquareRun(const Screenshot& shot, int x, int y, int dx, int dy)
{
    if (!Near(shot.At(x, y), kSquare))
        return 0;
    int n = 1;
    for (int i = 1; Near(shot.At(x + i * dx, y + i * dy), kSquare); ++i)
        ++n;
    for (int i = 1; Near(shot.At(x - i * dx, y - i * dy), kSquare); ++i)
        ++n;
    return n;
}

bool ShowsDrawing(HWND frame)
{
    return ::IsWindowVisible(frame) && !(::GetWindowLongPtrW(frame, GWL_EXSTYLE) & WS_EX_LAYERED);
}

class QuorvinZoomHotKey : public StartedQuorvin
{
protected:
    void SetUp() override
    {
        if (!HaveXdotool())
            GTEST_SKIP() << "xdotool is needed to put the pointer where the zoom is anchored";
        StartedQuorvin::SetUp();
    }
    void TearDown() override
    {
        if (m_square)
            ::DestroyWindow(m_square);
        StartedQuorvin::TearDown();
    }

    // A plain square of the desktop (this process's window, which the
    // program photographs like any other), side pixels wide, centred at c.
    HWND ShowSquare(POINT c, int side)
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hbrBackground = ::CreateSolidBrush(kSquare);
        wc.lpszClassName = kSquareClass;
        ::RegisterClassW(&wc);
        m_square = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kSquareClass, L"",
                                     WS_POPUP | WS_VISIBLE, c.x - side / 2, c.y - side / 2, side, side, nullptr,
                                     nullptr, wc.hInstance, nullptr);
        if (m_square)
            ::UpdateWindow(m_square);
        return m_square;
    }

    HWND m_square = nullptr;
};

} // namespace

TEST_F(QuorvinZoomHotKey, OneZoomHotKeyMagnifiesTheScreenOneStepToDrawOn)
{
    const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
    const POINT centre = {width / 3, height / 3};
    const int side = height / 10;
    ASSERT_NE(nullptr, ShowSquare(centre, side));
    ASSERT_TRUE(XMove(centre.x, centre.y));
    Screenshot shot;
    ASSERT_TRUE(WaitUntil([&] { return shot.Take() && SquareRun(shot, centre.x, centre.y, 1, 0) == side; }))
        << "the square does not show";

    ::PostMessageW(frame, WM_HOTKEY, kZoomHotKey, MAKELPARAM(MOD_ALT, 'Z'));
    // The drawing shows over the photographed desktop; the tip on how to
    // leave it comes first.
    if (HWND tip = quorvin.WaitForDialog(10000)) {
        ::PostMessageW(tip, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(tip) || !::IsWindowVisible(tip); }));
    }
    ASSERT_TRUE(WaitUntil([&] { return ShowsDrawing(frame); })) << "no drawing after the zoom hot key";
    // From here only the photograph holds the square.
    ::DestroyWindow(m_square);
    m_square = nullptr;

    int across = 0, down = 0;
    EXPECT_TRUE(WaitUntil([&] {
        if (!shot.Take())
            return false;
        across = SquareRun(shot, centre.x, centre.y, 1, 0);
        down = SquareRun(shot, centre.x, centre.y, 0, 1);
        return std::abs(across - 2 * side) <= 4 && std::abs(down - 2 * side) <= 4;
    })) << "a square of " << side << " pixels shows " << across << " by " << down;
    EXPECT_TRUE(ShowsDrawing(frame));
}
