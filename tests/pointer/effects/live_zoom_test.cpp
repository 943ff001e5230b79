// Live zoom drawn from a copy of the screen: full screen, lens and window,
// levels by wheel and steps, inversion, edge panning, the window's title.
#include "EffectTestSupport.h"

using namespace effecttest;

namespace {

// A window of one colour to be magnified.
HWND ColourWindow(COLORREF colour, int x, int y, int w, int h)
{
    static const wchar_t name[] = L"ZoomTestColour";
    WNDCLASSW wc = {};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = name;
    ::RegisterClassW(&wc);
    HWND hwnd = ::CreateWindowExW(0, name, L"", WS_POPUP | WS_VISIBLE, x, y, w, h, nullptr, nullptr, wc.hInstance,
                                  nullptr);
    ::SetClassLongPtrW(hwnd, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(::CreateSolidBrush(colour)));
    ::InvalidateRect(hwnd, nullptr, TRUE);
    ::UpdateWindow(hwnd);
    return hwnd;
}

} // namespace

TEST_F(Effects, LiveZoomModesLevelsInversionAndPanning)
{
    if (!HaveXdotool())
        GTEST_FAIL() << "xdotool is needed for real input";
    ASSERT_TRUE(m_main->IsLiveZoomAvailable());
    CLiveZoomImplement& zoom = Fx().m_liveZoom;
    ASSERT_TRUE(zoom.IsAvailable());
    // Everything is placed from the screen's middle, so that the zoom's
    // source never meets an edge of the screen, whatever its size.
    const int cx = ::GetSystemMetrics(SM_CXSCREEN) / 2, cy = ::GetSystemMetrics(SM_CYSCREEN) / 2;
    HWND blue = ColourWindow(RGB(0, 0, 255), cx - 100, cy - 100, 200, 200);
    ASSERT_TRUE(PumpUntil(10000, [&] { return ScreenPixel(cx, cy) == RGB(0, 0, 255); }));
    MoveTo(cx, cy);

    // Full screen at the stored 200 percent, around the cursor.
    ASSERT_TRUE(m_main->ToggleLiveZoom(LiveZoomFullScreen));
    HWND host = ::FindWindowW(nullptr, L"Tessaly LiveZoom");
    ASSERT_NE(nullptr, host);
    EXPECT_EQ(host, zoom.Host().GetSafeHwnd());
    RECT monitor = {};
    m_main->GetMonitorRect(*reinterpret_cast<CRect*>(&monitor));
    const RECT covered = WindowRect(host);
    EXPECT_TRUE(::EqualRect(&monitor, &covered));
    EXPECT_TRUE(::GetWindowLongW(host, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    EXPECT_EQ(200, zoom.GetZoomLevel());
    const CRect source = zoom.Host().GetSourceRect();
    EXPECT_EQ((monitor.right - monitor.left) / 2, source.Width());
    EXPECT_NEAR(cx, source.CenterPoint().x, 2);
    // The blue square, twice as large, fills the middle of the screen.
    EXPECT_TRUE(PumpUntil(10000, [&] { return ScreenPixel(cx + 150, cy) == RGB(0, 0, 255); }));

    // The wheel zooms with Ctrl held, one step per click. Ctrl is held
    // until each click has been handled, as a hand holds it. A click that
    // never arrives is given again: on a heavily loaded machine Wine drops
    // an input that the input hooks were too slow for.
    const auto wheel = [&](const wchar_t* button) {
        const int before = zoom.GetZoomLevel();
        for (int attempt = 0; attempt < 3 && zoom.GetZoomLevel() == before; ++attempt) {
            Xdotool(std::wstring(L"click ") + button);
            PumpUntil(10000, [&] { return zoom.GetZoomLevel() != before; });
        }
        return zoom.GetZoomLevel();
    };
    Xdotool(L"keydown ctrl");
    EXPECT_EQ(250, wheel(L"4"));
    EXPECT_EQ(200, wheel(L"5"));
    EXPECT_EQ(150, wheel(L"5"));
    Xdotool(L"keyup ctrl");
    EXPECT_TRUE(PumpUntil(10000, [] { return ::GetAsyncKeyState(VK_CONTROL) >= 0; }));
    // Without Ctrl the wheel does not zoom (seen once the push against the
    // edge below, which comes after it from the same device, is handled).
    Xdotool(L"click 4");
    // Steps of 50 between 100 and 1000.
    const int wheeled = zoom.GetZoomLevel();
    for (int i = 0; i < 20; ++i)
        zoom.StepZoom(TRUE);
    EXPECT_EQ(1000, zoom.GetZoomLevel());
    zoom.SetZoomLevel(120);
    zoom.StepZoom(FALSE);
    EXPECT_EQ(100, zoom.GetZoomLevel());
    zoom.SetZoomLevel(wheeled);

    // Pushing against the left edge pans the source and puts the cursor
    // back 50 pixels inside.
    const int before = zoom.Host().GetSourceRect().left;
    MoveTo(monitor.left + 10, cy);
    EXPECT_TRUE(PumpUntil(10000, [&] { return zoom.Host().GetSourceRect().left != before; }));
    EXPECT_LT(zoom.Host().GetSourceRect().left, before);
    EXPECT_EQ(150, zoom.GetZoomLevel()) << "the wheel without Ctrl";
    zoom.SetZoomLevel(200);
    POINT cursor;
    ::GetCursorPos(&cursor);
    EXPECT_EQ(monitor.left + 50, cursor.x);

    // Window mode: a quarter of the monitor at its top right corner.
    zoom.SetMode(LiveZoomWindow);
    EXPECT_EQ(LiveZoomWindow, zoom.GetMode());
    RECT window = WindowRect(host);
    const int w = monitor.right - monitor.left, h = monitor.bottom - monitor.top;
    EXPECT_EQ(monitor.right - 30, window.right);
    EXPECT_EQ(monitor.top, window.top);
    EXPECT_EQ(w / 4, window.right - window.left);
    EXPECT_EQ(h / 4, window.bottom - window.top);
    EXPECT_TRUE(::GetWindowLongW(host, GWL_STYLE) & WS_CAPTION);
    wchar_t title[64] = {};
    ::GetWindowTextW(host, title, 64);
    EXPECT_STREQ(L"Tessaly LiveZoom", title);
    // Over the blue square it shows blue; inverted, yellow.
    MoveTo(cx, cy);
    POINT middle = {(window.right - window.left) / 2, (window.bottom - window.top) / 2};
    ::ClientToScreen(host, &middle);
    EXPECT_TRUE(PumpUntil(10000, [&] { return ScreenPixel(middle.x, middle.y + 10) == RGB(0, 0, 255); }));
    Option().m_bZoomInvert = 1;
    zoom.ApplyInversion();
    EXPECT_TRUE(PumpUntil(10000, [&] { return ScreenPixel(middle.x, middle.y + 10) == RGB(255, 255, 0); }));
    Option().m_bZoomInvert = 0;
    zoom.ApplyInversion();

    // Lens: borderless, clicks pass, centred on the cursor.
    zoom.SetMode(LiveZoomLens);
    const POINT lens = {cx + cx / 4, cy + cy / 4};
    MoveTo(lens.x, lens.y);
    EXPECT_TRUE(PumpUntil(10000, [&] {
        window = WindowRect(host);
        return (window.left + window.right) / 2 == lens.x && (window.top + window.bottom) / 2 == lens.y;
    })) << "lens centred at " << (window.left + window.right) / 2 << "," << (window.top + window.bottom) / 2;
    EXPECT_TRUE(::GetWindowLongW(host, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    EXPECT_NE(static_cast<LONG>(WS_CAPTION), ::GetWindowLongW(host, GWL_STYLE) & WS_CAPTION);

    // Closed by its window's close: live zoom is off in the main window.
    ::SendMessageW(host, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(host));
    EXPECT_FALSE(m_main->m_bLiveZoomOn);
    ::DestroyWindow(blue);
}
