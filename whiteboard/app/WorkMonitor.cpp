#include "whiteboard/app/WorkMonitor.h"

#include "whiteboard/app/AppLinks.h"

#include <algorithm>

CRect GetWorkMonitorRect()
{
    // Without a tools controller (outside the program) the primary monitor.
    if (IsWired(g_pToolsLink))
        return CRect(g_pToolsLink->GetWorkMonitorRect());
    MONITORINFO info = {sizeof info};
    HMONITOR primary = ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (primary && ::GetMonitorInfoW(primary, &info))
        return CRect(info.rcMonitor);
    return CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
}

void CenterOnWorkMonitor(HWND hWnd)
{
    RECT rc = {};
    if (!hWnd || !::GetWindowRect(hWnd, &rc))
        return;
    const CRect monitor = GetWorkMonitorRect();
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    // A window larger than the monitor keeps its top left on it.
    const int x = monitor.left + std::max(0, (static_cast<int>(monitor.Width()) - w) / 2);
    const int y = monitor.top + std::max(0, (static_cast<int>(monitor.Height()) - h) / 2);
    ::SetWindowPos(hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
