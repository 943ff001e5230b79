/*
 * Opens the line-width and line-type pickers as pop-ups next to an anchor rectangle. Both
 * CreatePopup methods go through CreateBesideAnchor, which gets the outer size and position from
 * PopupRect and FOPlacePopup, creates the window and gives it the focus. Either window hides when
 * it is deactivated. The width picker also reacts to its application losing activation, to focus
 * loss and to sizing.
 */
#include "engine/ui/FOPopupLineWnds.h"

IMPLEMENT_DYNAMIC(CFOPopupLineWidthWnd, CFOLineWidthWnd)
IMPLEMENT_DYNAMIC(CFOPopupLineTypeWnd, CFOLineTypeWnd)

BEGIN_MESSAGE_MAP(CFOPopupLineWidthWnd, CFOLineWidthWnd)
    ON_WM_ACTIVATE()
    ON_WM_ACTIVATEAPP()
    ON_WM_KILLFOCUS()
    ON_WM_SIZE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CFOPopupLineTypeWnd, CFOLineTypeWnd)
    ON_WM_ACTIVATE()
END_MESSAGE_MAP()

CPoint FOPlacePopup(DWORD dwStyle, const RECT& rcAnchor, CSize szWindow, const RECT& rcWorkArea)
{
    CPoint pt;
    // Opening below aligns left edges, or right edges when there is no room: an anchor from 1850
    // to 1900 and a 120 wide window in a work area ending at 1920 give 1970, so x becomes 1900 -
    // 120 = 1780. Merely touching the edge also flips it.
    if (dwStyle & FO_POPUP_BELOW_ANCHOR)
        pt.x = rcAnchor.left + szWindow.cx >= rcWorkArea.right ? rcAnchor.right - szWindow.cx : rcAnchor.left;
    else
        pt.x = rcAnchor.right + szWindow.cx >= rcWorkArea.right ? rcAnchor.left - szWindow.cx : rcAnchor.right;
    // The same test for the height: an anchor from 980 to 1000 with a 90 high window and a work
    // area ending at 1040 gives 1090, so the window goes above, at 890.
    pt.y = rcAnchor.bottom + szWindow.cy >= rcWorkArea.bottom ? rcAnchor.top - szWindow.cy : rcAnchor.bottom;
    return pt;
}

namespace {
// The outer size of a pop-up with a client area of cx by cy, and its place.
CRect PopupRect(DWORD dwStyle, const RECT& rcAnchor, int cx, int cy)
{
    CRect rc(0, 0, cx, cy);
    ::AdjustWindowRectEx(&rc, dwStyle | WS_POPUP, FALSE, 0);
    // The adjusted rectangle can start at negative coordinates because the frame grows outwards,
    // so only its width and height are used.
    const CSize size(rc.Width(), rc.Height());
    CRect rcWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    const CPoint pt = FOPlacePopup(dwStyle, rcAnchor, size, rcWork);
    return CRect(pt, size);
}

// Makes either pop-up beside its anchor and gives it the focus.
template <class TWnd>
BOOL CreateBesideAnchor(TWnd& wnd, DWORD dwStyle, const RECT* pAnchor, CWnd* pOwner, int nValue, int cx, int cy)
{
    // Without an anchor there is nothing to place the window against, so none is created.
    if (pAnchor == nullptr)
        return FALSE;
    const CRect rc = PopupRect(dwStyle, *pAnchor, cx, cy);
    if (!wnd.Create(dwStyle | WS_POPUP, rc.left, rc.top, rc.right, rc.bottom, pOwner, 0, nValue, TRUE))
        return FALSE;
    wnd.SetFocus();
    return TRUE;
}
} // namespace

// --- line width ---

BOOL CFOPopupLineWidthWnd::CreatePopup(DWORD dwStyle, const RECT* pAnchor, CWnd* pOwner, int nValue, int cx, int cy,
                                       UINT nReserved)
{
    (void)nReserved;
    return CreateBesideAnchor(*this, dwStyle, pAnchor, pOwner, nValue, cx, cy);
}

void CFOPopupLineWidthWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CFOLineWidthWnd::OnActivate(nState, pWndOther, bMinimized);
    // Hidden, not destroyed, after the base class has had the message.
    if (nState == WA_INACTIVE)
        ShowWindow(SW_HIDE);
}

void CFOPopupLineWidthWnd::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CFOLineWidthWnd::OnActivateApp(bActive, dwThreadID);
    if (!bActive)
        ShowWindow(SW_HIDE);
}

void CFOPopupLineWidthWnd::OnKillFocus(CWnd* pNewWnd)
{
    CFOLineWidthWnd::OnKillFocus(pNewWnd);
    // Capture is released only if this window holds it, so another window's mouse capture is left
    // alone.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CFOPopupLineWidthWnd::OnSize(UINT nType, int cx, int cy)
{
    // The control keeps the rectangle it was made with; only the frame is redrawn.
    CWnd::OnSize(nType, cx, cy);
    // The zeros are ignored because of SWP_NOMOVE and SWP_NOSIZE; the call only makes Windows
    // recalculate the frame.
    SetWindowPos(nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
}

// --- line type ---

BOOL CFOPopupLineTypeWnd::CreatePopup(DWORD dwStyle, const RECT* pAnchor, CWnd* pOwner, int nValue, int cx, int cy,
                                      UINT nReserved)
{
    (void)nReserved;
    return CreateBesideAnchor(*this, dwStyle, pAnchor, pOwner, nValue, cx, cy);
}

void CFOPopupLineTypeWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CFOLineTypeWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE)
        ShowWindow(SW_HIDE);
}
