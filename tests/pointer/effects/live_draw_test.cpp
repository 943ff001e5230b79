// Live draw under real input: held modifiers draw freehand, a line or an
// arrow on the colour-keyed overlay; clearing leaves it blank.
#include "EffectTestSupport.h"

using namespace effecttest;

namespace {

bool IsPen(COLORREF c)
{
    return GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60;
}

} // namespace

TEST(ArrowHead, BarbsReachBackAndToEachSide)
{
    // Pen 15: spread 20, length 36.
    POINT b1, b2;
    CScreenDrawWnd::ArrowBarbs(POINT{0, 0}, POINT{100, 0}, 15 + 5, 2 * 15 + 6, b1, b2);
    EXPECT_EQ(64, b1.x);
    EXPECT_EQ(20, b1.y);
    EXPECT_EQ(64, b2.x);
    EXPECT_EQ(-20, b2.y);
    CScreenDrawWnd::ArrowBarbs(POINT{50, 100}, POINT{50, 0}, 6, 8, b1, b2);
    // Straight up: each offset truncated towards zero, so a rounding
    // error of the angle may cost a pixel.
    EXPECT_NEAR(56, b1.x, 1);
    EXPECT_EQ(8, b1.y);
    EXPECT_NEAR(44, b2.x, 1);
    EXPECT_EQ(8, b2.y);
}

TEST_F(Effects, HeldKeysDrawFreehandLineAndArrowUntilCleared)
{
    if (!HaveXdotool())
        GTEST_FAIL() << "xdotool is needed for real input";
    ASSERT_TRUE(m_main->ToggleLiveDraw());
    HWND overlay = Fx().m_liveDraw.Window().GetSafeHwnd();
    ASSERT_TRUE(::IsWindowVisible(overlay));
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(overlay, &key, &alpha, &flags));
    EXPECT_EQ(RGB(255, 255, 255), key);
    EXPECT_EQ(50 * 255 / 100, alpha);

    // Without keys nothing is drawn (seen once the next drawing, which
    // comes after it, is on the screen).
    MoveTo(200, 200);
    Xdotool(L"mousemove 260 200 mousemove 320 200");

    // Ctrl: freehand along the path. Each drawing's keys are held until it
    // shows, as a hand holds them, and then let go.
    MoveTo(200, 300);
    Xdotool(L"keydown ctrl mousemove 240 300 sleep 0.1 mousemove 280 300 sleep 0.1 mousemove 320 300");
    EXPECT_TRUE(PumpUntil(10000, [&] { return IsPen(ScreenPixel(260, 300)) && IsPen(ScreenPixel(300, 300)); }));
    Xdotool(L"keyup ctrl");
    EXPECT_FALSE(IsPen(ScreenPixel(290, 200)));

    // Shift: a straight line from where it went down, through a detour.
    MoveTo(200, 450);
    Xdotool(L"keydown shift mousemove 210 451 sleep 0.1 mousemove 300 600 sleep 0.1 mousemove 400 450");
    // The line shows and the rubber band through the detour is gone.
    EXPECT_TRUE(PumpUntil(10000, [&] { return IsPen(ScreenPixel(300, 450)) && !IsPen(ScreenPixel(300, 600)); }));
    Xdotool(L"keyup shift");

    // Ctrl+Shift: an arrow whose head has barbs 36 back, 20 aside.
    MoveTo(600, 200);
    Xdotool(L"keydown ctrl keydown shift mousemove 610 200 sleep 0.1 mousemove 800 200");
    EXPECT_TRUE(PumpUntil(10000, [&] { return IsPen(ScreenPixel(700, 200)); }));
    Xdotool(L"keyup shift keyup ctrl");
    EXPECT_TRUE(PumpUntil(10000, [&] {
        return IsPen(ScreenPixel(700, 200)) && IsPen(ScreenPixel(800 - 36 + 2, 200 + 19))
               && IsPen(ScreenPixel(800 - 36 + 2, 200 - 19));
    }));

    // The clear key empties the overlay.
    ::SendMessageW(m_main->GetSafeHwnd(), WM_HOTKEY, HotKeyLiveDrawClear, 0);
    EXPECT_TRUE(PumpUntil(10000, [&] { return !IsPen(ScreenPixel(260, 300)) && !IsPen(ScreenPixel(700, 200)); }));
    EXPECT_FALSE(m_main->ToggleLiveDraw());
    EXPECT_FALSE(::IsWindowVisible(overlay));
}
