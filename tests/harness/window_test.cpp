// A real window on the Xvfb display paints and its pixels can be read back.
#include <gtest/gtest.h>
#include <windows.h>

namespace {
LRESULT CALLBACK RedProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &ps.rcPaint, red);
        DeleteObject(red);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}
} // namespace

TEST(Harness, WindowPaintsOnTheDisplay)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = RedProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"HarnessRed";
    ASSERT_TRUE(RegisterClassW(&wc));
    HWND hwnd = CreateWindowExW(WS_EX_TOPMOST, L"HarnessRed", L"red", WS_POPUP | WS_VISIBLE, 100, 100,
                                120, 80, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    UpdateWindow(hwnd);
    // Painting reaches the display a while after it is done: wait for the
    // pixel, bounded only against a display that never shows it.
    COLORREF c = CLR_INVALID;
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 10000;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        HDC screen = GetDC(hwnd);
        c = GetPixel(screen, 60, 40);
        ReleaseDC(hwnd, screen);
        if (c == RGB(255, 0, 0))
            break;
        Sleep(10);
    }
    EXPECT_EQ(c, RGB(255, 0, 0));
    DestroyWindow(hwnd);
}
