/*
 * Paints and refreshes a grid for the window class derived from it. DrawInClipBox limits the DC to
 * the area due for repainting and hands that rectangle to DrawGridItems. The background is not
 * erased first, so that drawing has to cover it.
 */
#include "engine/ui/FOItemGridWnd.h"

#include "engine/base/DiagramGlobals.h"
#include "framework/DC.h"
#include "framework/GdiObjects.h"
#include "framework/WndMessages.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CFOItemGridWnd, CWnd)

BEGIN_MESSAGE_MAP(CFOItemGridWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_GETDLGCODE()
    ON_MESSAGE(WM_SYSCOLORCHANGE, &CFOItemGridWnd::OnSysColorChange)
END_MESSAGE_MAP()

void CFOItemGridWnd::DrawInClipBox(CDC* pDC)
{
    CRect rcClip;
    pDC->GetClipBox(&rcClip);
    if (rcClip.IsRectEmpty())
        return;
    CRect rcDevice(rcClip);
    // The clip box is in logical units but a clip region is in device units, hence the converted
    // copy; DrawGridItems gets the logical one.
    pDC->LPtoDP(&rcDevice);
    CRgn rgn;
    rgn.CreateRectRgnIndirect(&rcDevice);
    pDC->SelectClipRgn(&rgn);
    DrawGridItems(pDC, rcClip);
    pDC->SelectClipRgn(nullptr);
}

void CFOItemGridWnd::InvalidateItemRect(CRect rc)
{
    if (m_hWnd == nullptr)
        return;
    {
        CClientDC dc(this);
        dc.LPtoDP(&rc);
    }
    // Inflating a rectangle whose top lies below its bottom would shrink it.
    rc.NormalizeRect();
    rc.InflateRect(3, 3);
    InvalidateRect(&rc, TRUE);
}

void CFOItemGridWnd::AskContextMenuAt(CPoint point)
{
    ClientToScreen(&point);
    SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(point.x, point.y));
}

BOOL CFOItemGridWnd::OnEraseBkgnd(CDC* pDC)
{
    (void)pDC;
    return TRUE;
}

UINT CFOItemGridWnd::OnGetDlgCode()
{
    return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTCHARS;
}

LRESULT CFOItemGridWnd::OnSysColorChange(WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    (void)lParam;
    FOGetGlobals().UpdateSysColors();
    Invalidate(TRUE);
    return 0;
}
