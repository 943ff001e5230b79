// Display monitors: CMonitor names one, CMonitors is a snapshot of all of
// them from left to right. The system calls go through MonitorApi().
#pragma once

#include "framework/ObjectCollections.h"
#include "framework/Object.h"
#include "framework/String.h"

class CWnd;

class CMonitor : public CObject
{
public:
    CMonitor() = default;
    explicit CMonitor(HMONITOR monitor) : m_hMonitor(monitor) {}
    // A monitor is only a handle; copies name the same monitor.
    CMonitor(const CMonitor& other) : CObject(), m_hMonitor(other.m_hMonitor) {}
    CMonitor& operator=(const CMonitor& other)
    {
        m_hMonitor = other.m_hMonitor;
        return *this;
    }

    HMONITOR GetHandle() const { return m_hMonitor; }
    BOOL operator==(const CMonitor& other) const { return m_hMonitor == other.m_hMonitor; }
    BOOL operator!=(const CMonitor& other) const { return m_hMonitor != other.m_hMonitor; }

    // Full rectangle and work area in virtual-screen coordinates; empty
    // when the monitor is gone.
    void GetMonitorRect(LPRECT rect) const;
    void GetWorkAreaRect(LPRECT rect) const;
    BOOL IsPrimaryMonitor() const;
    // TRUE while the system still lists this monitor.
    BOOL IsValid() const;

    // Moves rect, size kept, to the centre of the monitor (of its work area
    // when useWorkArea is set).
    void CenterRectToMonitor(LPRECT rect, BOOL useWorkArea = FALSE) const;
    // The same for a window, which keeps its size and z-order and is not
    // activated.
    void CenterWindowToMonitor(HWND window, BOOL useWorkArea = FALSE) const;
    void CenterWindowToMonitor(CWnd* window, BOOL useWorkArea = FALSE) const;

    // The display-device name, such as "\\.\DISPLAY1".
    void GetName(CString& name) const;
    // A device context of the monitor's display device; the caller deletes it.
    HDC CreateDC() const;

private:
    BOOL GetInfo(MONITORINFOEXW& info) const;

    HMONITOR m_hMonitor = nullptr;
};

class CMonitors : public CObject
{
public:
    // Snapshot of the monitors now, sorted by the left edge of their
    // rectangles; build a new one when monitors may have changed.
    CMonitors();
    ~CMonitors() override;

    // A copy of the monitor at index of the sorted snapshot; an index
    // outside it throws CInvalidArgException.
    CMonitor GetMonitor(int index) const;

    // The number of monitors the system has now.
    static int GetMonitorCount();
    // Left and top of the virtual screen, and in right and bottom its width
    // and height (not its edges).
    static void GetVirtualDesktopRect(LPRECT rect);
    // The monitor that holds the point (0, 0), else the primary one.
    static CMonitor GetPrimaryMonitor();
    static CMonitor GetNearestMonitor(HWND window);
    static CMonitor GetNearestMonitor(CWnd* window);

private:
    CObArray m_MonitorArray;
};

// TRUE when the system lists the monitor now; FALSE for null.
BOOL IsMonitorAttached(HMONITOR monitor);
