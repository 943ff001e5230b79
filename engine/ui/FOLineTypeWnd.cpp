#include "engine/ui/FOLineTypeWnd.h"

#include "engine/model/DiagramGlobals.h"
#include "engine/ui/FOLineTypeControl.h"
#include "engine/ui/FOPickerDrawing.h"
#include "engine/ui/FOPickerHost.h"
#include "framework/DC.h"

IMPLEMENT_DYNAMIC(CFOLineTypeWnd, CWnd)

BEGIN_MESSAGE_MAP(CFOLineTypeWnd, CWnd)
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
    ON_MESSAGE(WM_SYSCOLORCHANGE, &CFOLineTypeWnd::OnSysColorChange)
    ON_MESSAGE(FO_MSG_LINE_TYPE_BASE, &CFOLineTypeWnd::OnChosen)
    ON_MESSAGE(FO_MSG_LINE_TYPE_BASE + 1, &CFOLineTypeWnd::OnCancelled)
    ON_MESSAGE(FO_MSG_LINE_TYPE_BASE + 2, &CFOLineTypeWnd::OnCustom)
END_MESSAGE_MAP()

CFOLineTypeWnd::CFOLineTypeWnd()
    : m_nCookie(-1), m_bFirstPaint(TRUE), m_bPopup(FALSE), m_pControl(nullptr), m_pOwner(nullptr)
{
}

CFOLineTypeWnd::~CFOLineTypeWnd()
{
    m_shadow.Reset();
    delete m_pControl;
}

BOOL CFOLineTypeWnd::Create(DWORD dwStyle, int left, int top, int right, int bottom, CWnd* pOwner, UINT nReserved,
                             int nValue, BOOL bPopup)
{
    (void)dwStyle;
    (void)nReserved;
    DiagramGlobals& g = FOGetGlobals();
    g.bCreatingPopup = TRUE;
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    const BOOL bCreated = CreateEx(0, lpszClass, L"", WS_POPUP | WS_VISIBLE, left, top, right - left, bottom - top,
                                   pOwner->GetSafeHwnd(), nullptr);
    g.bCreatingPopup = FALSE;
    if (!bCreated)
        return FALSE;
    m_pOwner = pOwner;
    m_pControl = new CFOLineTypeControl;
    CRect rc;
    GetClientRect(&rc);
    m_pControl->Create(this, nValue, rc, bPopup);
    m_bPopup = bPopup;
    UpdateWindow();
    return TRUE;
}

void CFOLineTypeWnd::OnPaint()
{
    FOPaintPickerHost(this, m_pControl, m_bPopup, m_bFirstPaint, m_shadow);
}

BOOL CFOLineTypeWnd::OnEraseBkgnd(CDC* pDC)
{
    (void)pDC;
    return TRUE; // the control paints every pixel
}

void CFOLineTypeWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_pControl == nullptr)
        return;
    if (!m_bPopup)
    {
        CRect rc;
        GetClientRect(&rc);
        m_pControl->Create(this, m_pControl->GetCurrentValue(), rc, FALSE);
    }
    else
        m_pControl->UpdateLayout();
}

void CFOLineTypeWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetCapture();
    SetFocus();
    if (m_pControl)
        m_pControl->OnMouseMove(nFlags, point.x, point.y);
}

void CFOLineTypeWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_pControl && ::GetCapture() == m_hWnd)
        m_pControl->OnMouseMove(nFlags, point.x, point.y);
}

void CFOLineTypeWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (::GetCapture() != m_hWnd)
        return;
    ::ReleaseCapture();
    if (m_pControl)
        m_pControl->OnLButtonUp(nFlags, point.x, point.y);
}

void CFOLineTypeWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    SetFocus();
}

void CFOLineTypeWnd::OnMButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    SetFocus();
}

void CFOLineTypeWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_pControl)
        m_pControl->OnKeyDown(nChar, nRepCnt, nFlags);
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

UINT CFOLineTypeWnd::OnGetDlgCode()
{
    return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
}

LRESULT CFOLineTypeWnd::OnSysColorChange(WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    (void)lParam;
    FOGetGlobals().UpdateSysColors();
    Invalidate(TRUE);
    return 0;
}

void CFOLineTypeWnd::Relay(UINT nMessage, WPARAM wParam)
{
    if (m_pOwner && m_pOwner->GetSafeHwnd())
        m_pOwner->PostMessage(nMessage, wParam, static_cast<LPARAM>(m_nCookie));
    if (m_bPopup)
        ShowWindow(SW_HIDE);
}

LRESULT CFOLineTypeWnd::OnChosen(WPARAM wParam, LPARAM)
{
    Relay(FO_MSG_LINE_TYPE_BASE, wParam);
    return 0;
}

LRESULT CFOLineTypeWnd::OnCancelled(WPARAM wParam, LPARAM)
{
    Relay(FO_MSG_LINE_TYPE_BASE + 1, wParam);
    return 0;
}

LRESULT CFOLineTypeWnd::OnCustom(WPARAM wParam, LPARAM)
{
    Relay(FO_MSG_LINE_TYPE_BASE + 2, wParam);
    return 0;
}
