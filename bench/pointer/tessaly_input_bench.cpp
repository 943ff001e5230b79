// From a mouse move put into the system to the effect interface being
// called on the user-interface thread, through DirectInput, the watcher's
// thread and the hand-over.
#include "BenchReport.h"

#include "pointer/effects/FunImplementBase.h"
#include "pointer/input/InputWatcher.h"

#include <windows.h>

#include <vector>

namespace {

// Time of the latest WM_MOUSEMOVE at the bench window. Zero means none has arrived since main last
// cleared it, which is what the wait loop tests.
double g_windowMove = 0;

LRESULT CALLBACK BenchWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEMOVE)
        g_windowMove = bench::NowMs();
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

// A listener that does nothing but stamp the time of each mouse move; the other overrides are
// there only to complete the interface.
class TimingEffect : public CFunImplementBase
{
public:
    BOOL Create() override { return TRUE; }
    void Destroy() override {}
    void ApplyOptions() override {}
    BOOL Activate(BOOL) override { return TRUE; }
    void OnMouseMove(int, int x, int) override
    {
        m_last = bench::NowMs();
        m_x = x;
    }
    void OnLButtonDown(int, int, int) override {}
    void OnLButtonUp(int, int, int) override {}
    void OnRButtonDown(int, int, int) override {}
    void OnRButtonUp(int, int, int) override {}
    void OnKeyDown(int, DWORD) override {}
    void OnKeyUp(int, DWORD) override {}

    double m_last = 0;
    int m_x = 0;
};

// Empties the message queue without blocking. BenchWndProc gets its posted moves from the dispatch
// here, so no floor time is recorded unless this runs.
void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

} // namespace

int main()
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = BenchWndProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"InputBench";
    ::RegisterClassW(&wc);
    // Topmost at the screen's origin, so that both pointer positions used below, (200, 300) and
    // (240, 300), fall inside it and the moves reach BenchWndProc.
    HWND window = ::CreateWindowExW(WS_EX_TOPMOST, L"InputBench", L"bench", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600,
                                    nullptr, nullptr, wc.hInstance, nullptr);
    CInputWatcher watcher;
    TimingEffect effect;
    if (!window || !watcher.Start(window, CInputWatcher::WatchMouse)) {
        std::printf("the watcher cannot start\n");
        return 1;
    }
    watcher.AddListener(&effect);

    std::vector<double> delays, floor;
    for (int i = 0; i < 260; ++i) {
        // Alternates between 200 and 240, so that every round really changes the pointer's
        // position.
        const int x = 200 + (i % 2) * 40;
        INPUT in = {};
        in.type = INPUT_MOUSE;
        // Absolute input runs from 0 to 65535 across the screen: on one 1920 pixels wide, x = 200
        // becomes 200 * 65535 / 1919 = 6830.
        in.mi.dx = x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
        in.mi.dy = 300 * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
        in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        // Both stamps are cleared before the clock starts, or a stamp from the previous round
        // would end the wait at once.
        effect.m_last = 0;
        g_windowMove = 0;
        const double t0 = bench::NowMs();
        ::SendInput(1, &in, sizeof in);
        // Waits for both arrivals, in whichever order they come, and gives up after 500 ms. The 1
        // ms timeout below keeps the deadline checked when no message comes.
        while ((effect.m_last == 0 || g_windowMove == 0) && bench::NowMs() - t0 < 500) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
            Pump();
        }
        // The first 10 rounds are warm-up, leaving 250. A move that never arrived is left out of
        // its list, not counted as 500 ms.
        if (effect.m_last != 0 && i >= 10)
            delays.push_back(effect.m_last - t0);
        if (g_windowMove != 0 && i >= 10)
            floor.push_back(g_windowMove - t0);
        // Let the second record of a diagonal move (if any) pass.
        const double settle = bench::NowMs();
        while (bench::NowMs() - settle < 5)
            Pump();
    }
    watcher.Stop();
    ::DestroyWindow(window);
    std::printf("mouse move to the effect on the user-interface thread: %zu of 250 moves arrived; median %.3f ms, "
                "90%% %.3f ms\n",
                delays.size(), bench::Quantile(delays, 0.5), bench::Quantile(delays, 0.9));
    std::printf("floor: the same move as WM_MOUSEMOVE to the window under it: median %.3f ms, 90%% %.3f ms\n",
                bench::Quantile(floor, 0.5), bench::Quantile(floor, 0.9));
    bench::Metric("tessaly_mouse_to_window_floor_ms", bench::Quantile(floor, 0.5), "ms", "<=", 2);
    bench::Metric("tessaly_mouse_to_effect_ms", bench::Quantile(delays, 0.5), "ms", "<=", 2);
    // The exit code judges arrivals only; the times are left to the metric lines.
    return delays.size() > 200 ? 0 : 1;
}
