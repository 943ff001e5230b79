// The system calls behind the monitor classes. Tests put in a fake with
// monitor rectangles of their own, since a test display has one monitor.
#pragma once

#include "framework/Types.h"

#include <vector>

class CMonitorApi
{
public:
    virtual ~CMonitorApi() = default;

    // Every display monitor of the virtual screen, in the system's order.
    virtual void EnumMonitors(std::vector<HMONITOR>& monitors);
    virtual BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFOEXW* info);
    virtual HMONITOR MonitorFromPoint(POINT point, DWORD flags);
    virtual HMONITOR MonitorFromWindow(HWND window, DWORD flags);
    virtual int GetSystemMetrics(int index);
};

// The calls in use: the system's unless a test put others in.
CMonitorApi& MonitorApi();
// Puts in other calls (null: the system's again); returns those replaced.
CMonitorApi* SetMonitorApi(CMonitorApi* api);
