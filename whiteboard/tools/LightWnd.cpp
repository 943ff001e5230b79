/*
 * Covers the working monitor with a black topmost popup until a click, double click or command
 * closes it. The ways out all send WM_CLOSE, and OnClose destroys the window. The object can be
 * used again, since Create starts a new window with a fresh click count.
 */
#include "whiteboard/tools/LightWnd.h"

#include "foundation/Guarded.h"
#include "framework/DC.h"
#include "whiteboard/tools/ControlCenter.h"
#include "whiteboard/tools/ToolsRes.h"

BEGIN_MESSAGE_MAP(CLightWnd, CToolWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONUP()
    ON_WM_CLOSE()
    ON_WM_DISPLAYCHANGE()
    ON_COMMAND(ID_TOOL_CLOSE, &CLightWnd::OnCloseCommand)
END_MESSAGE_MAP()

CLightWnd::CLightWnd() : m_nClicks(0) {}

CLightWnd::~CLightWnd()
{
    if (HasWindow())
        DestroyWindow();
}

BOOL CLightWnd::Create()
{
    return Guarded(L"CLightWnd", L"Create", FALSE, [&] {
        if (HasWindow())
            return TRUE;
        // Clicks from an earlier showing must not count, or the first click would close the new
        // window.
        m_nClicks = 0;
        LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr, nullptr);
        int w = 0, h = 0;
        g_ControlCenter.GetWorkMonitorSize(&w, &h);
        if (!CreateEx(0, cls, L"", WS_POPUP, 0, 0, w, h, nullptr, nullptr))
            return FALSE;
        // Placed while still hidden and shown by the next call, so it doesn't appear in the wrong
        // spot.
        g_ControlCenter.CenterOnWorkMonitor(GetSafeHwnd());
        ::SetWindowPos(GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        return TRUE;
    });
}

void CLightWnd::OnPaint()
{
    Guarded(L"CLightWnd", L"OnPaint", [&] {
        CPaintDC dc(this);
        int w = 0, h = 0;
        g_ControlCenter.GetWorkMonitorSize(&w, &h);
        dc.FillSolidRect(0, 0, w, h, RGB(0, 0, 0));
        ::SetCursor(nullptr);
    });
}

void CLightWnd::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    Default();
    // Counts slow clicks. With CS_DBLCLKS a quick second press arrives as WM_LBUTTONDBLCLK
    // instead, which has its own handler.
    if (++m_nClicks >= 2)
        SendMessage(WM_CLOSE);
}

void CLightWnd::OnLButtonDblClk(UINT /*nFlags*/, CPoint /*point*/)
{
    SendMessage(WM_CLOSE);
}

void CLightWnd::OnRButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    TrackFramePopup(POPUP_CLOSE_PROJECTOR);
}

void CLightWnd::OnClose()
{
    DestroyWindow();
}

void CLightWnd::OnDisplayChange(UINT /*nImageDepth*/, int /*cxScreen*/, int /*cyScreen*/)
{
    RECT rc;
    g_ControlCenter.GetWorkMonitorRect(&rc);
    // Uses the monitor's own origin: one spanning x 1920 to 3840 gives left 1920 and width 1920.
    SetWindowPos(nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER | SWP_NOACTIVATE);
}
