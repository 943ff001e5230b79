// The application's start when its main window cannot be made (as on a
// display that is not ready): InitInstance fails, and the frame, which
// deletes itself when its window ends, is not deleted a second time.
#include "whiteboard/app/SkelvinApp.h"

#include "framework/Wnd.h"

#include <gtest/gtest.h>

namespace {
LRESULT CALLBACK RefuseWindows(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_CREATEWND)
        return 1;
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}
} // namespace

TEST(SkelvinApp, AStartWhoseWindowCannotBeMadeFailsCleanly)
{
    CSkelvinApp app;
    // The framework installs its own creation hook with the first window;
    // a hook installed after it runs first and can refuse the window.
    CWnd probe;
    ASSERT_TRUE(probe.CreateEx(0, AfxRegisterWndClass(0), L"probe", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    probe.DestroyWindow();
    HHOOK hook = SetWindowsHookExW(WH_CBT, RefuseWindows, nullptr, GetCurrentThreadId());
    ASSERT_NE(nullptr, hook);

    EXPECT_FALSE(app.InitInstance());
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(nullptr, app.m_pMainWnd);
    // The frame's own end posted the quit message; it must not reach the
    // next test.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
    }
}
