// The paint-only wait: the thread's windows paint, while clicks, keys and
// posted messages wait in the queue for the message loop.
#include "foundation/PumpMessages.h"

#include <gtest/gtest.h>

namespace {

const UINT kProbe = WM_APP + 17;

// A window that counts its paints and the messages of the probe kind.
struct CountingWindow
{
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_PAINT) {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            ++paints;
            return 0;
        }
        if (message == kProbe || message == WM_KEYDOWN || message == WM_LBUTTONDOWN)
            ++others;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    static int paints, others;
    HWND hwnd = nullptr;
    CountingWindow()
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"PumpPaintCounting";
        RegisterClassW(&wc);
        hwnd = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr,
                               wc.hInstance, nullptr);
    }
    ~CountingWindow() { DestroyWindow(hwnd); }
};
int CountingWindow::paints = 0;
int CountingWindow::others = 0;

} // namespace

TEST(PumpPaintMessages, PaintsButLeavesInputAndPostedMessagesQueuedInOrder)
{
    CountingWindow window;
    ASSERT_NE(nullptr, window.hwnd);
    UpdateWindow(window.hwnd);
    const UINT posted[] = {WM_KEYDOWN, kProbe, WM_LBUTTONDOWN};
    for (UINT message : posted)
        PostMessageW(window.hwnd, message, 0, 0);
    PostQuitMessage(3);
    CountingWindow::paints = CountingWindow::others = 0;
    InvalidateRect(window.hwnd, nullptr, TRUE);

    PumpPaintMessages(30);
    EXPECT_EQ(1, CountingWindow::paints);
    EXPECT_EQ(0, CountingWindow::others);

    // What waited comes to the message loop as it was posted.
    MSG msg;
    for (UINT message : posted) {
        ASSERT_TRUE(PeekMessageW(&msg, window.hwnd, 0, 0, PM_REMOVE | PM_NOYIELD));
        EXPECT_EQ(message, msg.message);
    }
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(3u, msg.wParam);
}
