#include "whiteboard/app/WorkMonitor.h"

#include "whiteboard/app/AppLinks.h"

CRect GetWorkMonitorRect()
{
    if (g_pToolsLink)
        return CRect(g_pToolsLink->GetWorkMonitorRect());
    MONITORINFO info = {sizeof info};
    HMONITOR primary = ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (primary && ::GetMonitorInfoW(primary, &info))
        return CRect(info.rcMonitor);
    return CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
}
