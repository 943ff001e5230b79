// Screen capture onto a new page: the working monitor without the drawing
// tool bar, the capture library's cancelled and dragged regions, and a
// working monitor left of the primary one.
#include "ToolsTestSupport.h"

#include "whiteboard/tools/WindowCapture.h"

#include <string>
#include <thread>

using namespace toolstest;

TEST_F(ToolsTest, EntireScreenAddsOnePageWithoutTheDrawingToolBar)
{
    ColourWindow bar;
    ASSERT_TRUE(bar.Make(RGB(0, 200, 0), 20, 20, 120, 60, TRUE));
    m_frame.toolBar = bar.GetSafeHwnd();
    ASSERT_TRUE(PumpUntil([] { return ScreenPixel(60, 40) == RGB(0, 200, 0); }));
    ASSERT_EQ(RGB(0, 200, 0), ScreenPixel(60, 40));
    ASSERT_TRUE(g_ControlCenter.OnCaptureScreen(CaptureEntireScreen));
    ASSERT_EQ(1u, m_view.captured.size());
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), m_view.captured[0].cx);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), m_view.captured[0].cy);
    EXPECT_NE(RGB(0, 200, 0), m_view.CapturedPixel(0, 60, 40));
    EXPECT_TRUE(bar.IsWindowVisible());

    // A tool bar hidden before stays hidden.
    bar.ShowWindow(SW_HIDE);
    g_ControlCenter.OnCaptureScreen(CaptureEntireScreen);
    EXPECT_EQ(2u, m_view.captured.size());
    EXPECT_FALSE(bar.IsWindowVisible());
    // A kind it does not know captures nothing.
    g_ControlCenter.OnCaptureScreen(7);
    EXPECT_EQ(2u, m_view.captured.size());
}

TEST_F(ToolsTest, WorkingMonitorLeftOfThePrimaryIsCapturedWhole)
{
    FakeMonitors monitors({{{0, 0, 1280, 800}, true}, {{-640, 100, 0, 500}, false}});
    g_ControlCenter.SwitchWorkMonitor(FakeMonitors::Handle(1), FALSE);
    g_ControlCenter.OnCaptureScreen(CaptureEntireScreen);
    ASSERT_EQ(1u, m_view.captured.size());
    EXPECT_EQ(640, m_view.captured[0].cx);
    EXPECT_EQ(400, m_view.captured[0].cy);
    g_ControlCenter.SwitchWorkMonitor(nullptr, FALSE);
}

TEST(ScreenRect, EmptyOrOffScreenGivesNoBitmap)
{
    EXPECT_EQ(nullptr, CaptureScreenRect(RECT{10, 10, 10, 50}));
    EXPECT_EQ(nullptr, CaptureScreenRect(RECT{-500, -500, -400, -400}));
    HBITMAP part = CaptureScreenRect(RECT{-50, 0, 50, 40});
    ASSERT_NE(nullptr, part);
    BITMAP bm = {};
    GetObjectW(part, sizeof(bm), &bm);
    EXPECT_EQ(50, bm.bmWidth);
    EXPECT_EQ(40, bm.bmHeight);
    DeleteObject(part);
}

namespace {
// Input for the capture library's surface, which runs its own loop on the
// test's thread: sent from another thread once the surface is shown with the
// keyboard focus and its loop answers, so that nothing sent is lost to a
// window that is not there yet.
std::thread Later(std::function<void()> input)
{
    return std::thread([input] {
        HWND surface = nullptr;
        const bool ready = WaitFor([&] {
            surface = FindWindowW(L"FennwickCaptureSurface", nullptr);
            DWORD_PTR answer = 0;
            return surface && IsWindowVisible(surface) && GetForegroundWindow() == surface &&
                   SendMessageTimeoutW(surface, WM_NULL, 0, 0, SMTO_BLOCK, 1000, &answer) != 0;
        });
        EXPECT_TRUE(ready) << "no capture surface";
        input();
        // A surface left waiting would hold the test's thread for ever.
        if (!ready && surface)
            PostMessageW(surface, WM_CLOSE, 0, 0);
    });
}

void SendMouse(DWORD flags)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    SendInput(1, &in, sizeof(in));
    // Input reaches the surface in the order it is sent; a button is waited
    // for only so that the next move is not taken in before it.
    int vk = 0;
    bool down = false;
    if (ButtonOfMouseFlags(flags, vk, down))
        EXPECT_TRUE(WaitFor([&] { return KeyStateIs(vk, down); }));
}
} // namespace

TEST_F(ToolsTest, RegionCaptureCancelledAddsNoPageDraggedAddsOne)
{
    std::wstring dll = L"Z:";
    for (const char* p = FENNWICK_DLL; *p; ++p)
        dll += (*p == '/') ? L'\\' : static_cast<wchar_t>(*p);
    SetFennwickPath(dll.c_str());
    EXPECT_TRUE(FennwickSetProductName(L"Quorvin"));
    ColourWindow bar;
    ASSERT_TRUE(bar.Make(RGB(0, 200, 0), 600, 600, 100, 50));
    m_frame.toolBar = bar.GetSafeHwnd();
    SetCursorPos(400, 300);

    std::thread escape = Later([] {
        INPUT keys[2] = {};
        keys[0].type = keys[1].type = INPUT_KEYBOARD;
        keys[0].ki.wVk = keys[1].ki.wVk = VK_ESCAPE;
        keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, keys, sizeof(INPUT));
    });
    g_ControlCenter.OnCaptureScreen(CaptureRegion);
    escape.join();
    EXPECT_TRUE(m_view.captured.empty());
    EXPECT_TRUE(bar.IsWindowVisible());

    std::thread drag = Later([] {
        EXPECT_TRUE(PointerSteadyAt(100, 120));
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        EXPECT_TRUE(PointerSteadyAt(300, 220));
        SendMouse(MOUSEEVENTF_MOVE);
        SendMouse(MOUSEEVENTF_LEFTUP);
    });
    g_ControlCenter.OnCaptureScreen(CaptureRegion);
    drag.join();
    ASSERT_EQ(1u, m_view.captured.size());
    // Real pointer input: a pixel either way is tolerated.
    EXPECT_NEAR(200, m_view.captured[0].cx, 2);
    EXPECT_NEAR(100, m_view.captured[0].cy, 2);
    SetFennwickPath(nullptr);
}
