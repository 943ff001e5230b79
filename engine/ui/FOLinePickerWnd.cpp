/*
 * Hosts a picker control in a pop-up window and stands between it and the owner. CreateHost makes
 * the window first and the control second, since the control is laid out in the finished client
 * rectangle. Input then goes down through the Control calls, and the control's notifications come
 * back as messages that Relay posts on to the owner.
 */
#include "engine/ui/FOLinePickerWnd.h"

#include "engine/model/DiagramGlobals.h"
#include "framework/DC.h"

IMPLEMENT_DYNAMIC(CFOLinePickerWnd, CWnd)

BEGIN_MESSAGE_MAP(CFOLinePickerWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_MESSAGE(WM_SYSCOLORCHANGE, &CFOLinePickerWnd::OnSysColorChange)
END_MESSAGE_MAP()

CFOLinePickerWnd::CFOLinePickerWnd(UINT nNotifyBase)
    : m_nCookie(-1), m_nNotifyBase(nNotifyBase), m_bFirstPaint(TRUE), m_bPopup(FALSE), m_pOwner(nullptr)
{
}

CFOLinePickerWnd::~CFOLinePickerWnd()
{
    m_shadow.Reset();
}

BOOL CFOLinePickerWnd::CreateHost(int left, int top, int right, int bottom, CWnd* pOwner, int nValue, BOOL bPopup,
                                  BOOL bToolWindow)
{
    DiagramGlobals& g = FOGetGlobals();
    g.bCreatingPopup = TRUE;
    // The owner's top-level window would lose its active caption for a
    // moment when a tool pop-up appears; it is not redrawn meanwhile.
    CWnd* pTop = bToolWindow && pOwner ? pOwner->GetTopLevelParent() : nullptr;
    // An owner that is itself the top-level window keeps its redrawing on.
    if (pTop == pOwner)
        pTop = nullptr;
    if (pTop)
        pTop->SetRedraw(FALSE);
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    const BOOL bCreated = CreateEx(bToolWindow ? WS_EX_TOOLWINDOW : 0, lpszClass, L"", WS_POPUP | WS_VISIBLE, left,
                                   top, right - left, bottom - top, pOwner->GetSafeHwnd(), nullptr);
    if (pTop)
    {
        // Sent while redrawing is still off, so the caption is already marked active when painting
        // resumes.
        pTop->SendMessage(WM_NCACTIVATE, TRUE);
        pTop->SetRedraw(TRUE);
    }
    g.bCreatingPopup = FALSE;
    // Tested only after the redraw state and the flag are put back, so a failed creation leaves
    // neither changed.
    if (!bCreated)
        return FALSE;
    m_pOwner = pOwner;
    CRect rc;
    GetClientRect(&rc);
    MakeControl(nValue, rc, bPopup);
    // Has to precede UpdateWindow, whose immediate paint already uses m_bPopup.
    m_bPopup = bPopup;
    UpdateWindow();
    return TRUE;
}

void CFOLinePickerWnd::OnPaint()
{
    PaintControl();
}

BOOL CFOLinePickerWnd::OnEraseBkgnd(CDC* pDC)
{
    (void)pDC;
    return TRUE; // the control paints every pixel
}

void CFOLinePickerWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RefitControl();
}

void CFOLinePickerWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetCapture();
    SetFocus();
    ControlMouseMove(nFlags, point);
}

void CFOLinePickerWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (::GetCapture() == m_hWnd)
        ControlMouseMove(nFlags, point);
}

void CFOLinePickerWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (::GetCapture() != m_hWnd)
        return;
    ::ReleaseCapture();
    ControlLButtonUp(nFlags, point);
}

// With CS_DBLCLKS the second press of a double click comes here instead of to OnLButtonDown. It
// takes no capture, so OnLButtonUp ignores its release and a double click chooses only once.
void CFOLinePickerWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    SetFocus();
}

void CFOLinePickerWnd::OnMButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    SetFocus();
}

void CFOLinePickerWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    ControlKeyDown(nChar, nRepCnt, nFlags);
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

UINT CFOLinePickerWnd::OnGetDlgCode()
{
    return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
}

LRESULT CFOLinePickerWnd::OnSysColorChange(WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    (void)lParam;
    FOGetGlobals().UpdateSysColors();
    Invalidate(TRUE);
    return 0;
}

// The control's own lParam is dropped and the cookie takes its place: with base 1264 and cookie 7,
// cancelling at value 2 reaches the owner as message 1265, wParam 2, lParam 7.
void CFOLinePickerWnd::Relay(UINT nMessage, WPARAM wParam)
{
    if (m_pOwner && m_pOwner->GetSafeHwnd())
        m_pOwner->PostMessage(nMessage, wParam, static_cast<LPARAM>(m_nCookie));
    if (m_bPopup)
        ShowWindow(SW_HIDE);
}

LRESULT CFOLinePickerWnd::OnChosen(WPARAM wParam, LPARAM)
{
    Relay(m_nNotifyBase, wParam);
    return 0;
}

LRESULT CFOLinePickerWnd::OnCancelled(WPARAM wParam, LPARAM)
{
    Relay(m_nNotifyBase + 1, wParam);
    return 0;
}

LRESULT CFOLinePickerWnd::OnCustom(WPARAM wParam, LPARAM)
{
    Relay(m_nNotifyBase + 2, wParam);
    return 0;
}
