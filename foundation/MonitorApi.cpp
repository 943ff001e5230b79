/*
 * Passes monitor queries on to the system through virtual methods, with one replaceable object for
 * the whole program behind MonitorApi().
 */
#include "foundation/MonitorApi.h"

namespace {

// Not owned: a replacement has to outlive its use here, and whoever put it in deletes it.
CMonitorApi* s_api = nullptr;

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list)
{
    // Handles are appended, so a list that is not empty keeps its earlier entries.
    reinterpret_cast<std::vector<HMONITOR>*>(list)->push_back(monitor);
    return TRUE;
}

} // namespace

void CMonitorApi::EnumMonitors(std::vector<HMONITOR>& monitors)
{
    ::EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
}

BOOL CMonitorApi::GetMonitorInfo(HMONITOR monitor, MONITORINFOEXW* info)
{
    // The system reads cbSize to learn that the larger structure with the device name is wanted.
    info->cbSize = sizeof(MONITORINFOEXW);
    return ::GetMonitorInfoW(monitor, info);
}

HMONITOR CMonitorApi::MonitorFromPoint(POINT point, DWORD flags)
{
    return ::MonitorFromPoint(point, flags);
}

HMONITOR CMonitorApi::MonitorFromWindow(HWND window, DWORD flags)
{
    return ::MonitorFromWindow(window, flags);
}

int CMonitorApi::GetSystemMetrics(int index)
{
    return ::GetSystemMetrics(index);
}

CMonitorApi& MonitorApi()
{
    static CMonitorApi system;
    return s_api ? *s_api : system;
}

CMonitorApi* SetMonitorApi(CMonitorApi* api)
{
    CMonitorApi* previous = s_api;
    s_api = api;
    return previous;
}
