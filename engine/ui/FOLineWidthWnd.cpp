#include "engine/ui/FOLineWidthWnd.h"

#include "engine/model/DiagramGlobals.h"
#include "engine/ui/FOLineWidthControl.h"
#include "engine/ui/FOPickerDrawing.h"
#include "engine/ui/FOPickerHost.h"
#include "framework/DC.h"

IMPLEMENT_DYNAMIC(CFOLineWidthWnd, CWnd)

BEGIN_MESSAGE_MAP(CFOLineWidthWnd, CWnd)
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
    ON_MESSAGE(WM_SYSCOLORCHANGE, &CFOLineWidthWnd::OnSysColorChange)
    ON_MESSAGE(FO_MSG_LINE_WIDTH_BASE, &CFOLineWidthWnd::OnChosen)
    ON_MESSAGE(FO_MSG_LINE_WIDTH_BASE + 1, &CFOLineWidthWnd::OnCancelled)
    ON_MESSAGE(FO_MSG_LINE_WIDTH_BASE + 2, &CFOLineWidthWnd::OnCustom)
END_MESSAGE_MAP()

CFOLineWidthWnd::CFOLineWidthWnd()
    : m_nCookie(-1), m_bFirstPaint(TRUE), m_bPopup(FALSE), m_pControl(nullptr), m_pOwner(nullptr)
{
}

CFOLineWidthWnd::~CFOLineWidthWnd()
{
    m_shadow.Reset();
    delete m_pControl;
}

BOOL CFOLineWidthWnd::Create(DWORD dwStyle, int left, int top, int right, int bottom, CWnd* pOwner, UINT nReserved,
                             int nValue, BOOL bPopup)
{
    (void)dwStyle;
    (void)nReserved;
    DiagramGlobals& g = FOGetGlobals();
    g.bCreatingPopup = TRUE;
    // The owner's top-level window would lose its active caption for a
    // moment when the pop-up appears; it is not redrawn meanwhile.
    CWnd* pTop = pOwner ? pOwner->GetTopLevelParent() : nullptr;
    if (pTop == pOwner)
        pTop = nullptr;
    if (pTop)
        pTop->SetRedraw(FALSE);
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    const BOOL bCreated = CreateEx(WS_EX_TOOLWINDOW, lpszClass, L"", WS_POPUP | WS_VISIBLE, left, top, right - left,
                                   bottom - top, pOwner->GetSafeHwnd(), nullptr);
    if (pTop)
    {
        pTop->SendMessage(WM_NCACTIVATE, TRUE);
        pTop->SetRedraw(TRUE);
    }
    g.bCreatingPopup = FALSE;
    if (!bCreated)
        return FALSE;
    m_pOwner = pOwner;
    m_pControl = new CFOLineWidthControl;
    CRect rc;
    GetClientRect(&rc);
    m_pControl->Create(this, nValue, rc, bPopup);
    m_bPopup = bPopup;
    UpdateWindow();
    return TRUE;
}

void CFOLineWidthWnd::OnPaint()
{
    FOPaintPickerHost(this, m_pControl, m_bPopup, m_bFirstPaint, m_shadow);
}

BOOL CFOLineWidthWnd::OnEraseBkgnd(CDC* pDC)
{
    (void)pDC;
    return TRUE; // the control paints every pixel
}

void CFOLineWidthWnd::OnSize(UINT nType, int cx, int cy)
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

void CFOLineWidthWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetCapture();
    SetFocus();
    if (m_pControl)
        m_pControl->OnMouseMove(nFlags, point.x, point.y);
}

void CFOLineWidthWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_pControl && ::GetCapture() == m_hWnd)
        m_pControl->OnMouseMove(nFlags, point.x, point.y);
}

void CFOLineWidthWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (::GetCapture() != m_hWnd)
        return;
    ::ReleaseCapture();
    if (m_pControl)
        m_pControl->OnLButtonUp(nFlags, point.x, point.y);
}

void CFOLineWidthWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    SetFocus();
}

void CFOLineWidthWnd::OnMButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    SetFocus();
}

void CFOLineWidthWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_pControl)
        m_pControl->OnKeyDown(nChar, nRepCnt, nFlags);
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

UINT CFOLineWidthWnd::OnGetDlgCode()
{
    return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
}

LRESULT CFOLineWidthWnd::OnSysColorChange(WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    (void)lParam;
    FOGetGlobals().UpdateSysColors();
    Invalidate(TRUE);
    return 0;
}

void CFOLineWidthWnd::Relay(UINT nMessage, WPARAM wParam)
{
    if (m_pOwner && m_pOwner->GetSafeHwnd())
        m_pOwner->PostMessage(nMessage, wParam, static_cast<LPARAM>(m_nCookie));
    if (m_bPopup)
        ShowWindow(SW_HIDE);
}

LRESULT CFOLineWidthWnd::OnChosen(WPARAM wParam, LPARAM)
{
    Relay(FO_MSG_LINE_WIDTH_BASE, wParam);
    return 0;
}

LRESULT CFOLineWidthWnd::OnCancelled(WPARAM wParam, LPARAM)
{
    Relay(FO_MSG_LINE_WIDTH_BASE + 1, wParam);
    return 0;
}

LRESULT CFOLineWidthWnd::OnCustom(WPARAM wParam, LPARAM)
{
    Relay(FO_MSG_LINE_WIDTH_BASE + 2, wParam);
    return 0;
}
