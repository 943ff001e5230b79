/*
 * Hosts one picker control and stands between it and the owner window. Creation makes the window
 * first and then attaches the control, which takes its rectangle from the client area; input
 * handlers pass events to the control. Its notifications come back to this window as messages, are
 * caught in WindowProc and are posted on by Relay, which also hides a pop-up. Handlers test the
 * control pointer because messages already arrive while the window is being created, before the
 * control exists.
 */
#include "engine/ui/FOPickerWnd.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/shapes/FOBoxMemDC.h"
#include "engine/ui/FOPickerDrawing.h"
#include "framework/DC.h"
#include "framework/Exceptions.h"

IMPLEMENT_DYNAMIC(CFOPickerWnd, CWnd)

BEGIN_MESSAGE_MAP(CFOPickerWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MBUTTONDOWN()
    ON_WM_MBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_ACTIVATE()
    ON_WM_ACTIVATEAPP()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_SYSCOLORCHANGE, &CFOPickerWnd::OnSysColorChange)
    ON_MESSAGE(WM_CANCELMODE, &CFOPickerWnd::OnCancelModeMsg)
END_MESSAGE_MAP()

CPoint FOPlacePopup(DWORD dwStyle, const RECT& rcAnchor, CSize szWindow, const RECT& rcWorkArea)
{
    CPoint pt;
    // Reaching the work area's edge exactly already counts as too far. With an anchor from x = 900
    // to 1000, a window 150 wide and a work area ending at 1024, the below form moves from 900 to
    // 850 (right edges aligned) and the beside form from 1000 to 750.
    if (dwStyle & FO_POPUP_BELOW_ANCHOR)
        pt.x = rcAnchor.left + szWindow.cx >= rcWorkArea.right ? rcAnchor.right - szWindow.cx : rcAnchor.left;
    else
        pt.x = rcAnchor.right + szWindow.cx >= rcWorkArea.right ? rcAnchor.left - szWindow.cx : rcAnchor.right;
    pt.y = rcAnchor.bottom + szWindow.cy >= rcWorkArea.bottom ? rcAnchor.top - szWindow.cy : rcAnchor.bottom;
    return pt;
}

// The flags hold defaults that a family changes. m_bToolWindow is read while Create makes the
// window, so it has to be set before that call.
CFOPickerWnd::CFOPickerWnd(UINT nNotifyBase, LPCTSTR pszChildName)
    : m_nCookie(-1), m_bToolWindow(TRUE), m_bRelayCookie(TRUE), m_crHostedFrame(RGB(0, 0, 0)),
      m_bHideOnDeactivate(FALSE), m_bHideOnAppDeactivate(FALSE), m_bKeepFrameOnSize(FALSE),
      m_nNotifyBase(nNotifyBase), m_pszChildName(pszChildName), m_bFirstPaint(TRUE), m_bPopup(FALSE),
      m_pControl(nullptr), m_pOwner(nullptr)
{
}

CFOPickerWnd::~CFOPickerWnd()
{
    m_shadow.Reset();
    // The window goes first, so no message reaches a deleted control.
    if (m_hWnd != nullptr)
        DestroyWindow();
    delete m_pControl;
    m_pControl = nullptr;
}

void CFOPickerWnd::AttachControl(int nValue, BOOL bPopup)
{
    // The control is made once and reused if a window is attached again; its Create call then
    // resets the value, rectangle and mode.
    if (m_pControl == nullptr)
        m_pControl = MakeControl();
    CRect rc;
    GetClientRect(&rc);
    m_pControl->Create(this, nValue, rc, bPopup);
    // Must be set before UpdateWindow, which paints at once: OnPaint uses it to choose the frame,
    // the growth and the shadow.
    m_bPopup = bPopup;
    UpdateWindow();
}

BOOL CFOPickerWnd::Create(DWORD dwStyle, int left, int top, int right, int bottom, CWnd* pOwner, UINT nReserved,
                          int nValue, BOOL bPopup)
{
    (void)dwStyle;
    (void)nReserved;
    DiagramGlobals& g = FOGetGlobals();
    g.bCreatingPopup = TRUE;
    // The owner's top-level window would lose its active caption for a
    // moment when a tool pop-up appears; it is not redrawn meanwhile.
    CWnd* pTop = m_bToolWindow && pOwner ? pOwner->GetTopLevelParent() : nullptr;
    // An owner that is itself the top-level window is left alone; redraw is held back only for a
    // separate top-level parent.
    if (pTop == pOwner)
        pTop = nullptr;
    if (pTop)
        pTop->SetRedraw(FALSE);
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    const BOOL bCreated = CreateEx(m_bToolWindow ? WS_EX_TOOLWINDOW : 0, lpszClass, L"", WS_POPUP | WS_VISIBLE, left,
                                   top, right - left, bottom - top, pOwner ? pOwner->GetSafeHwnd() : nullptr, nullptr);
    if (pTop)
    {
        // Tells the top-level window to show its caption as active before redrawing is allowed
        // again, so the inactive state never appears. This runs even when creation failed,
        // otherwise that window would stay frozen.
        pTop->SendMessage(WM_NCACTIVATE, TRUE);
        pTop->SetRedraw(TRUE);
    }
    // Cleared before the result is tested, so a failed creation does not leave the shared flag
    // set.
    g.bCreatingPopup = FALSE;
    if (!bCreated)
        return FALSE;
    m_pOwner = pOwner;
    AttachControl(nValue, bPopup);
    return TRUE;
}

BOOL CFOPickerWnd::CreateChild(DWORD dwStyle, int left, int top, int right, int bottom, CWnd* pParent, UINT nID,
                               int nValue, BOOL bPopup)
{
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    if (!CWnd::Create(lpszClass, m_pszChildName, dwStyle, CRect(left, top, right, bottom), pParent, nID))
        return FALSE;
    m_pOwner = pParent;
    AttachControl(nValue, bPopup);
    return TRUE;
}

BOOL CFOPickerWnd::CreatePopup(DWORD dwStyle, const RECT* pAnchor, CWnd* pOwner, int nValue, int cx, int cy,
                               UINT nReserved)
{
    (void)nReserved;
    if (pAnchor == nullptr)
        return FALSE;
    // cx and cy are the client size; any border in the style is added here, so that the placement
    // works with the outer size.
    CRect rc(0, 0, cx, cy);
    ::AdjustWindowRectEx(&rc, dwStyle | WS_POPUP, FALSE, 0);
    const CSize size(rc.Width(), rc.Height());
    CRect rcWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    const CPoint pt = FOPlacePopup(dwStyle, *pAnchor, size, rcWork);
    if (!Create(dwStyle | WS_POPUP, pt.x, pt.y, pt.x + size.cx, pt.y + size.cy, pOwner, 0, nValue, TRUE))
        return FALSE;
    // The keys go to the focus window, so without this the arrows would not reach the control.
    SetFocus();
    return TRUE;
}

LRESULT CFOPickerWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Takes the three messages from the base on, for example 1244 to 1246 for base 1244, and ends
    // their handling here. Everything else goes through the message map.
    if (message >= m_nNotifyBase && message <= m_nNotifyBase + 2)
    {
        Relay(message, wParam, lParam);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CFOPickerWnd::Relay(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // Posted, not sent, so the pop-up is already hidden when the owner handles a choice. The
    // handle test skips an owner whose window is gone.
    if (m_pOwner && m_pOwner->GetSafeHwnd())
        m_pOwner->PostMessage(nMessage, wParam, m_bRelayCookie ? static_cast<LPARAM>(m_nCookie) : lParam);
    // A colour previewed by an arrow key leaves the palette open.
    const BOOL bPreview = nMessage == m_nNotifyBase && lParam == FO_PICKER_PREVIEW;
    if (m_pControl && m_pControl->IsPopup() && !bPreview)
        ShowWindow(SW_HIDE);
}

void CFOPickerWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    if (m_pControl)
    {
        CFOBoxMemDC* pMem = nullptr;
        try
        {
            pMem = new CFOBoxMemDC(&dc, rc);
        }
        catch (CException* e)
        {
            e->Delete(); // drawn straight to the screen instead
        }
        m_pControl->Draw(pMem ? static_cast<CDC*>(pMem) : &dc);
        // Has to happen before the frame and shadow are drawn: they go straight to the window's
        // DC, and the buffer copied later would cover them.
        delete pMem; // copies the buffer to the screen
    }
    if (m_bPopup && m_bFirstPaint)
    {
        // Grown with a repaint: Wine drops what a just-shown pop-up drew
        // when it grows without one, leaving it black.
        CRect rcWindow;
        GetWindowRect(&rcWindow);
        SetWindowPos(nullptr, 0, 0, rcWindow.Width() + 4, rcWindow.Height() + 4,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
        // Keeps the growth to a single time; otherwise every paint would enlarge the window by
        // another 4 pixels.
        m_bFirstPaint = FALSE;
    }
    const COLORREF crFrame = m_bPopup ? RGB(0, 0, 0) : m_crHostedFrame;
    if (crFrame != CLR_INVALID)
    {
        CBrush frame(crFrame);
        dc.FrameRect(&rc, &frame);
    }
    if (m_bPopup)
        m_shadow.Draw(&dc, rc, 4, TRUE);
}

BOOL CFOPickerWnd::OnEraseBkgnd(CDC* pDC)
{
    (void)pDC;
    return TRUE; // the control paints every pixel
}

void CFOPickerWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_bKeepFrameOnSize)
    {
        // Neither moves nor resizes, so it causes no further WM_SIZE; SWP_FRAMECHANGED only makes
        // Windows recalculate the frame.
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
        return;
    }
    if (m_pControl == nullptr)
        return;
    // A window control is laid out afresh for the new size; a pop-up's keeps
    // the rectangle it was made with, so the shadow stays outside it.
    if (!m_pControl->IsPopup())
    {
        CRect rc;
        GetClientRect(&rc);
        // Passing the current value back in keeps the selection through the new layout.
        m_pControl->Create(this, m_pControl->GetCurrentValue(), rc, FALSE);
    }
    else
        m_pControl->FOPickerRelayout();
}

void CFOPickerWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    // With the capture, moves and the release still arrive when the mouse is dragged outside the
    // window. The press itself is passed on as a move, so the cell under it is selected at once.
    SetCapture();
    SetFocus();
    if (m_pControl)
        m_pControl->OnMouseMove(nFlags, point.x, point.y);
}

void CFOPickerWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (::GetCapture() == m_hWnd && m_pControl)
        m_pControl->OnMouseMove(nFlags, point.x, point.y);
}

void CFOPickerWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The capture is given up before the control acts on the release. The control gets the release
    // even if this window did not hold the capture.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_pControl)
        m_pControl->OnLButtonUp(nFlags, point.x, point.y);
}

// Arrives because the window class has CS_DBLCLKS. It replaces the second button-down, so no
// capture is taken for that press.
void CFOPickerWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    SetFocus();
    if (m_pControl)
        m_pControl->OnLButtonDblClk(nFlags, point.x, point.y);
    Default();
}

void CFOPickerWnd::OnMButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    SetFocus();
}

void CFOPickerWnd::OnMButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    SetFocus();
}

void CFOPickerWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_pControl)
        m_pControl->OnKeyDown(nChar, nRepCnt, nFlags);
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

UINT CFOPickerWnd::OnGetDlgCode()
{
    // Without these codes a dialog would use the arrows and Tab to move between its own controls.
    // As Tab is kept here, leaving by keyboard is up to the control's OnTabKey.
    return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
}

void CFOPickerWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    // Reacts to the loss of activation to any window, also one of the same application;
    // OnActivateApp covers only a switch to another application.
    if (m_bHideOnDeactivate && nState == WA_INACTIVE)
        ShowWindow(SW_HIDE);
}

void CFOPickerWnd::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CWnd::OnActivateApp(bActive, dwThreadID);
    if (m_bHideOnAppDeactivate && !bActive)
        ShowWindow(SW_HIDE);
}

void CFOPickerWnd::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    // A drag in progress ends with the focus, so the mouse is not held by a window that may be
    // about to hide.
    if (m_bHideOnAppDeactivate && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

LRESULT CFOPickerWnd::OnSysColorChange(WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    (void)lParam;
    // The shared colours are refreshed before the repaint is requested, because the drawing code
    // reads them from there.
    FOGetGlobals().UpdateSysColors();
    Invalidate(TRUE);
    return 0;
}

LRESULT CFOPickerWnd::OnCancelModeMsg(WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    (void)lParam;
    // Default handling comes first, as it releases the mouse capture; the control is told
    // afterwards.
    const LRESULT lResult = Default();
    if (m_pControl)
        m_pControl->OnCancelMode();
    return lResult;
}
