/*
 * Answers questions about display monitors and centres rectangles and windows on them. A CMonitor
 * holds just a handle and asks the system afresh on each query, so a monitor that has gone shows
 * up as a failed query. CMonitors lists the handles once, when it is built, and owns the objects
 * it made; its static methods ask the system directly instead of using that list.
 */
#include "foundation/Monitors.h"

#include "foundation/MonitorApi.h"
#include "framework/Exceptions.h"
#include "framework/Wnd.h"

#include <algorithm>
#include <utility>
#include <vector>

BOOL CMonitor::GetInfo(MONITORINFOEXW& info) const
{
    info = MONITORINFOEXW();
    info.cbSize = sizeof(info);
    return m_hMonitor && MonitorApi().GetMonitorInfo(m_hMonitor, &info);
}

void CMonitor::GetMonitorRect(LPRECT rect) const
{
    MONITORINFOEXW info;
    if (GetInfo(info))
        *rect = info.rcMonitor;
    else
        SetRectEmpty(rect);
}

void CMonitor::GetWorkAreaRect(LPRECT rect) const
{
    MONITORINFOEXW info;
    if (GetInfo(info))
        *rect = info.rcWork;
    else
        SetRectEmpty(rect);
}

BOOL CMonitor::IsPrimaryMonitor() const
{
    MONITORINFOEXW info;
    return GetInfo(info) && info.dwFlags == MONITORINFOF_PRIMARY;
}

BOOL CMonitor::IsValid() const
{
    return IsMonitorAttached(m_hMonitor);
}

// On a monitor from 0 to 1920, a 400 wide rectangle gets left 760 and right 1160. One that is
// larger than the target sticks out on both sides: 2000 wide gives left -40.
void CMonitor::CenterRectToMonitor(LPRECT rect, BOOL useWorkArea) const
{
    RECT target;
    if (useWorkArea)
        GetWorkAreaRect(&target);
    else
        GetMonitorRect(&target);
    const int w = rect->right - rect->left;
    const int h = rect->bottom - rect->top;
    rect->left = target.left + ((target.right - target.left) - w) / 2;
    rect->top = target.top + ((target.bottom - target.top) - h) / 2;
    rect->right = rect->left + w;
    rect->bottom = rect->top + h;
}

// Does nothing for a null window or one whose rectangle cannot be read. The zero sizes passed on
// are ignored because of SWP_NOSIZE.
void CMonitor::CenterWindowToMonitor(HWND window, BOOL useWorkArea) const
{
    RECT rect;
    if (!window || !::GetWindowRect(window, &rect))
        return;
    CenterRectToMonitor(&rect, useWorkArea);
    ::SetWindowPos(window, nullptr, rect.left, rect.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMonitor::CenterWindowToMonitor(CWnd* window, BOOL useWorkArea) const
{
    CenterWindowToMonitor(window ? window->GetSafeHwnd() : nullptr, useWorkArea);
}

void CMonitor::GetName(CString& name) const
{
    MONITORINFOEXW info;
    name = GetInfo(info) ? info.szDevice : L"";
}

HDC CMonitor::CreateDC() const
{
    MONITORINFOEXW info;
    if (!GetInfo(info))
        return nullptr;
    return ::CreateDCW(info.szDevice, info.szDevice, nullptr, nullptr);
}

CMonitors::CMonitors()
{
    std::vector<HMONITOR> handles;
    MonitorApi().EnumMonitors(handles);
    std::vector<std::pair<LONG, HMONITOR>> byLeft;
    for (HMONITOR handle : handles) {
        RECT rect;
        CMonitor(handle).GetMonitorRect(&rect);
        byLeft.emplace_back(rect.left, handle);
    }
    // Only the left edges are compared, and a stable sort keeps the system's order for monitors
    // stacked at the same edge.
    std::stable_sort(byLeft.begin(), byLeft.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : byLeft)
        m_MonitorArray.Add(new CMonitor(entry.second));
}

CMonitors::~CMonitors()
{
    for (INT_PTR i = 0; i < m_MonitorArray.GetSize(); ++i)
        delete static_cast<CMonitor*>(m_MonitorArray.GetAt(i));
    m_MonitorArray.RemoveAll();
}

CMonitor CMonitors::GetMonitor(int index) const
{
    if (index < 0 || index >= m_MonitorArray.GetSize())
        AfxThrowInvalidArgException();
    // The copy stays usable after this snapshot is destroyed.
    return *static_cast<CMonitor*>(m_MonitorArray.GetAt(index));
}

// Asked live, so it may differ from the size of an existing snapshot; do not use it as the bound
// for GetMonitor.
int CMonitors::GetMonitorCount()
{
    return MonitorApi().GetSystemMetrics(SM_CMONITORS);
}

// With a 1920 x 1080 monitor on each side of x = 0, the result is -1920, 0, 3840, 1080; the true
// right edge is left + right = 1920.
void CMonitors::GetVirtualDesktopRect(LPRECT rect)
{
    CMonitorApi& api = MonitorApi();
    rect->left = api.GetSystemMetrics(SM_XVIRTUALSCREEN);
    rect->top = api.GetSystemMetrics(SM_YVIRTUALSCREEN);
    rect->right = api.GetSystemMetrics(SM_CXVIRTUALSCREEN);
    rect->bottom = api.GetSystemMetrics(SM_CYVIRTUALSCREEN);
}

CMonitor CMonitors::GetPrimaryMonitor()
{
    // The primary monitor has its upper left corner at the origin of the virtual screen.
    return CMonitor(MonitorApi().MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
}

CMonitor CMonitors::GetNearestMonitor(HWND window)
{
    return CMonitor(MonitorApi().MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

CMonitor CMonitors::GetNearestMonitor(CWnd* window)
{
    return GetNearestMonitor(window ? window->GetSafeHwnd() : nullptr);
}

BOOL IsMonitorAttached(HMONITOR monitor)
{
    if (!monitor)
        return FALSE;
    // Looks the handle up in a fresh list, so the answer holds only for the moment of the call.
    std::vector<HMONITOR> handles;
    MonitorApi().EnumMonitors(handles);
    return std::find(handles.begin(), handles.end(), monitor) != handles.end();
}
