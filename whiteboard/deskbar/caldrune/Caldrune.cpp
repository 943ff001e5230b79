// The monitor-switch hook library. While its hook is in place, a window that
// is posted "MONITORSWITCH-CBLBUTTONCLICKED" moves its top-level window to
// the next monitor (first message parameter 1) or the previous one (2),
// keeping its place relative to the monitor's work area; the monitors are
// taken from left to right and the ends wrap around.
#include <windows.h>

#include <algorithm>
#include <vector>

namespace {

HINSTANCE g_hInstance = nullptr;
HHOOK g_hHook = nullptr; // in the process that set the hook

UINT SwitchMessage()
{
    static const UINT msg = ::RegisterWindowMessageW(L"MONITORSWITCH-CBLBUTTONCLICKED");
    return msg;
}

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    reinterpret_cast<std::vector<HMONITOR>*>(data)->push_back(monitor);
    return TRUE;
}

RECT WorkArea(HMONITOR monitor)
{
    MONITORINFO info = {sizeof(info)};
    ::GetMonitorInfoW(monitor, &info);
    return info.rcWork;
}

void MoveToNeighbour(HWND hWnd, int direction)
{
    HWND top = ::GetAncestor(hWnd, GA_ROOT);
    if (top == nullptr || ::IsIconic(top))
        return;
    std::vector<HMONITOR> monitors;
    ::EnumDisplayMonitors(nullptr, nullptr, &CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
    if (monitors.size() < 2)
        return;
    std::sort(monitors.begin(), monitors.end(),
              [](HMONITOR a, HMONITOR b) { return WorkArea(a).left < WorkArea(b).left; });
    const HMONITOR current = ::MonitorFromWindow(top, MONITOR_DEFAULTTONEAREST);
    const auto it = std::find(monitors.begin(), monitors.end(), current);
    const int n = static_cast<int>(monitors.size());
    const int index = it == monitors.end() ? 0 : static_cast<int>(it - monitors.begin());
    const int target = direction == 2 ? (index + n - 1) % n : (index + 1) % n;
    const RECT from = WorkArea(current), to = WorkArea(monitors[target]);
    RECT rc;
    ::GetWindowRect(top, &rc);
    ::SetWindowPos(top, nullptr, to.left + (rc.left - from.left), to.top + (rc.top - from.top), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        if (msg->message == SwitchMessage() && msg->hwnd != nullptr && (msg->wParam == 1 || msg->wParam == 2))
            MoveToNeighbour(msg->hwnd, static_cast<int>(msg->wParam));
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

extern "C" BOOL WINAPI SetMonitorSwitchHook()
{
    if (g_hHook == nullptr)
        g_hHook = ::SetWindowsHookExW(WH_GETMESSAGE, &GetMessageHook, g_hInstance, 0);
    return g_hHook != nullptr;
}

extern "C" BOOL WINAPI ClearMonitorSwitchHook()
{
    if (g_hHook == nullptr)
        return TRUE;
    const BOOL done = ::UnhookWindowsHookEx(g_hHook);
    g_hHook = nullptr;
    return done;
}

BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_hInstance = hInstance;
        ::DisableThreadLibraryCalls(hInstance);
    }
    return TRUE;
}
