/*
 * Answers the effects' questions about options, main window state and the working monitor, and
 * keeps their overlays on top. The state and monitor queries test g_pTessalyMain first, so they
 * also work without a main window: the switches then read as off and the primary monitor stands
 * in.
 */
#include "pointer/effects/EffectSupport.h"

#include "pointer/app/CoreVantor.h"
#include "pointer/app/TessalyMain.h"
#include "framework/Wnd.h"

namespace effects {

CTessalyOption& Option()
{
    return CCoreVantor::GetInstance().m_option;
}

BOOL IsPointerOn() { return g_pTessalyMain && g_pTessalyMain->m_bPointerOn; }
int CurrentPointerType() { return g_pTessalyMain ? g_pTessalyMain->m_nPointerType : PointerNone; }
BOOL IsClicksOn() { return g_pTessalyMain && g_pTessalyMain->m_bClicksOn; }
BOOL IsKeystrokesOn() { return g_pTessalyMain && g_pTessalyMain->m_bKeystrokesOn; }
BOOL IsLiveDrawOn() { return g_pTessalyMain && g_pTessalyMain->m_bLiveDrawOn; }
BOOL IsLiveZoomOn() { return g_pTessalyMain && g_pTessalyMain->m_bLiveZoomOn; }

RECT WorkingMonitorRect()
{
    CRect rect;
    if (g_pTessalyMain) {
        g_pTessalyMain->GetMonitorRect(rect);
    } else {
        // The structure's size must be filled in before the call, or GetMonitorInfoW fails. The
        // point (0, 0) lies on the primary monitor.
        MONITORINFO info = {sizeof info};
        ::GetMonitorInfoW(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
        rect = info.rcMonitor;
    }
    return rect;
}

BOOL IsOnWorkingMonitor(POINT pt)
{
    HMONITOR nearest = ::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST);
    if (g_pTessalyMain && g_pTessalyMain->GetWorkingMonitor())
        return nearest == g_pTessalyMain->GetWorkingMonitor();
    return nearest == ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
}

LPCWSTR OverlayClass()
{
    return AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr, nullptr);
}

BOOL IsOnTop(HWND hwnd)
{
    if (!hwnd || !(::GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST))
        return FALSE;
    // GW_HWNDPREV steps upwards in the window order. Hidden windows above do not count, as they
    // cover nothing; a visible one makes KeepTopMost raise the overlay again.
    for (HWND above = ::GetWindow(hwnd, GW_HWNDPREV); above; above = ::GetWindow(above, GW_HWNDPREV))
        if (::IsWindowVisible(above))
            return FALSE;
    return TRUE;
}

void KeepTopMost(HWND hwnd)
{
    if (hwnd && ::IsWindow(hwnd) && !IsOnTop(hwnd))
        ::SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

} // namespace effects
