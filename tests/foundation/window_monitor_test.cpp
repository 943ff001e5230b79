// Centring a real window on a monitor, the real one and a fake one to the
// left of it.
#include "foundation/MonitorApi.h"
#include "foundation/Monitors.h"
#include "framework/Geometry.h"

#include <gtest/gtest.h>

namespace {

// One extra monitor left of the real display, with its own work area.
class LeftMonitorApi : public CMonitorApi
{
public:
    // Puts this object in place of the current monitor API for as long as it lives. The value
    // SetMonitorApi hands back is kept so that the destructor can restore it.
    LeftMonitorApi() { m_previous = SetMonitorApi(this); }
    ~LeftMonitorApi() override { SetMonitorApi(m_previous); }

    // An invented handle that serves only for comparison. GetMonitorInfo below answers for it and
    // does not pass it on to the base class.
    static HMONITOR Left() { return reinterpret_cast<HMONITOR>(0x4C); }

    void EnumMonitors(std::vector<HMONITOR>& out) override
    {
        CMonitorApi::EnumMonitors(out);
        // The fake comes last here, yet a test below expects it at index 0, so CMonitors must not
        // simply keep this order.
        out.push_back(Left());
    }
    BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFOEXW* info) override
    {
        if (monitor != Left())
            return CMonitorApi::GetMonitorInfo(monitor, info);
        info->rcMonitor = RECT{-800, 0, 0, 600};
        // The work area loses the top 40 rows, so centring in it and centring in the whole monitor
        // give different tops.
        info->rcWork = RECT{-800, 40, 0, 600};
        info->dwFlags = 0;
        return TRUE;
    }

private:
    CMonitorApi* m_previous;
};

HWND OpenWindow()
{
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, L"Static", L"centre me", WS_POPUP, 10, 20, 200, 100, nullptr,
                                  nullptr, nullptr, nullptr);
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return window;
}

RECT WindowRect(HWND window)
{
    RECT r;
    GetWindowRect(window, &r);
    return r;
}

} // namespace

TEST(MonitorWindows, AWindowIsCentredKeepingItsSizeWithoutActivation)
{
    HWND window = OpenWindow();
    ASSERT_NE(nullptr, window);
    CMonitor primary = CMonitors::GetPrimaryMonitor();
    CRect screen;
    primary.GetMonitorRect(&screen);

    primary.CenterWindowToMonitor(window, FALSE);
    RECT r = WindowRect(window);
    // With FALSE the whole monitor rectangle counts, not the work area. 200 and 100 are the size
    // OpenWindow gives the window.
    EXPECT_EQ(screen.left + (screen.Width() - 200) / 2, r.left);
    EXPECT_EQ(screen.top + (screen.Height() - 100) / 2, r.top);
    EXPECT_EQ(200, r.right - r.left);
    EXPECT_EQ(100, r.bottom - r.top);
    EXPECT_NE(window, GetActiveWindow());
    EXPECT_TRUE(CMonitors::GetNearestMonitor(window) == primary);
    DestroyWindow(window);
}

TEST(MonitorWindows, AWindowMovesOntoAMonitorLeftOfThePrimary)
{
    // Declared before CMonitors so that the fake is already installed when the monitors are
    // listed.
    LeftMonitorApi fake;
    CMonitors monitors;
    CMonitor left = monitors.GetMonitor(0);
    ASSERT_TRUE(left.GetHandle() == LeftMonitorApi::Left());

    HWND window = OpenWindow();
    left.CenterWindowToMonitor(window, TRUE);
    RECT r = WindowRect(window);
    // -800 + (800 - 200) / 2 = -500. With TRUE the top comes from the work area: 40 + 230 = 270.
    EXPECT_EQ(-500, r.left);
    EXPECT_EQ(40 + (560 - 100) / 2, r.top);
    left.CenterWindowToMonitor(window, FALSE);
    // Now the whole height counts: (600 - 100) / 2 = 250.
    EXPECT_EQ(250, WindowRect(window).top);
    DestroyWindow(window);
}
