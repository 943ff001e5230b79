#include "whiteboard/tools/CurtainWnd.h"

#include "framework/DC.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/SpotDefaults.h"
#include "whiteboard/tools/ControlCenter.h"
#include "whiteboard/tools/ToolsRes.h"

int& CCurtainWnd::s_nTransparency = g_curtainDefaults.nTransparency;
int& CCurtainWnd::s_nShape = g_curtainDefaults.nShape;
COLORREF& CCurtainWnd::s_crColor = g_curtainDefaults.clrColor;

namespace {
// The least width and height of the standard curtain's panel.
const int kMinPanel = 110;
} // namespace

BEGIN_MESSAGE_MAP(CCurtainWnd, CScreenCoverWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETCURSOR()
    ON_WM_RBUTTONUP()
    ON_WM_CLOSE()
    ON_COMMAND(ID_CURTAIN_STANDARD, &CCurtainWnd::OnStandard)
    ON_COMMAND(ID_CURTAIN_VERTICAL, &CCurtainWnd::OnVertical)
    ON_COMMAND(ID_CURTAIN_HORIZONTAL, &CCurtainWnd::OnHorizontal)
    ON_COMMAND(ID_SAVE_AS_DEFAULTS, &CCurtainWnd::OnSaveAsDefaults)
END_MESSAGE_MAP()

CCurtainWnd::CCurtainWnd()
    : m_hArrowBrush(::CreateSolidBrush(RGB(0, 200, 0))), m_nGrabbed(CurtainNone), m_ptLast(0, 0),
      m_bDragging(FALSE), m_rcOpening(0, 0, 0, 0)
{
}

CCurtainWnd::~CCurtainWnd()
{
    if (HasWindow())
        DestroyWindow();
    ::DeleteObject(m_hArrowBrush);
}

CArrowShape& CCurtainWnd::GetArrow(int nHandle)
{
    switch (nHandle) {
    case CurtainTop:
        return m_arrowTop;
    case CurtainRight:
        return m_arrowRight;
    case CurtainBottom:
        return m_arrowBottom;
    default:
        return m_arrowLeft;
    }
}

BOOL CCurtainWnd::Create()
{
    if (HasWindow())
        return TRUE;
    if (!CreateCover())
        return FALSE;
    if (CCoreVantor::GetInstance().m_option.m_bTopmost)
        ::SetWindowPos(GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(SW_SHOW);
    for (CArrowShape* arrow : {&m_arrowLeft, &m_arrowRight, &m_arrowTop, &m_arrowBottom})
        arrow->SetSizes(36, 18, 16, 16);
    ResetOpening();
    ApplyLayeredAlpha(GetSafeHwnd(), AlphaFromTransparency(s_nTransparency), TRUE);
    vUpdateRgn();
    CreateCloseButton();
    return TRUE;
}

void CCurtainWnd::ResetOpening()
{
    const int w = m_rcWindow.Width(), h = m_rcWindow.Height();
    switch (s_nShape) {
    case CurtainHorizontal:
        m_rcOpening.SetRect(w / 2, 0, w / 2, h);
        break;
    case CurtainVertical:
        m_rcOpening.SetRect(0, h / 2, w, h / 2);
        break;
    default:
        m_rcOpening.SetRect(0, 0, w, h);
        break;
    }
}

void CCurtainWnd::vUpdateRgn()
{
    if (!HasWindow())
        return;
    {
        CClientDC dc(this);
        dc.FillSolidRect(&m_rcWindow, s_crColor);
    }
    const CRect& o = m_rcOpening;
    HRGN hRgn;
    if (s_nShape == CurtainStandard) {
        hRgn = ::CreateRectRgn(o.left, o.top, o.right, o.bottom);
    } else {
        hRgn = ::CreateRectRgn(m_rcWindow.left, m_rcWindow.top, m_rcWindow.right, m_rcWindow.bottom);
        HRGN gap = ::CreateRectRgn(o.left, o.top, o.right, o.bottom);
        ::CombineRgn(hRgn, hRgn, gap, RGN_DIFF);
        ::DeleteObject(gap);
    }
    ::SetWindowRgn(GetSafeHwnd(), hRgn, FALSE);

    const int mx = o.left + (o.right - o.left) / 2, my = o.top + (o.bottom - o.top) / 2;
    switch (s_nShape) {
    case CurtainHorizontal:
        m_arrowLeft.SetPoints(o.left, my, o.left - 1, my);
        m_arrowRight.SetPoints(o.right, my, o.right + 1, my);
        break;
    case CurtainVertical:
        m_arrowTop.SetPoints(mx, o.top, mx, o.top - 1);
        m_arrowBottom.SetPoints(mx, o.bottom, mx, o.bottom + 1);
        break;
    default:
        m_arrowLeft.SetPoints(o.left, my, o.left + 1, my);
        m_arrowRight.SetPoints(o.right, my, o.right - 1, my);
        m_arrowTop.SetPoints(mx, o.top, mx, o.top + 1);
        m_arrowBottom.SetPoints(mx, o.bottom, mx, o.bottom - 1);
        break;
    }
    int handles[4];
    const int n = ActiveHandles(handles);
    for (int i = 0; i < n; ++i)
        GetArrow(handles[i]).GetRegion();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

int CCurtainWnd::ActiveHandles(int* handles) const
{
    switch (s_nShape) {
    case CurtainHorizontal:
        handles[0] = CurtainLeft;
        handles[1] = CurtainRight;
        return 2;
    case CurtainVertical:
        handles[0] = CurtainTop;
        handles[1] = CurtainBottom;
        return 2;
    default:
        handles[0] = CurtainLeft;
        handles[1] = CurtainRight;
        handles[2] = CurtainTop;
        handles[3] = CurtainBottom;
        return 4;
    }
}

int CCurtainWnd::HandleAt(CPoint point)
{
    int handles[4];
    const int n = ActiveHandles(handles);
    for (int i = 0; i < n; ++i) {
        CArrowShape& arrow = GetArrow(handles[i]);
        arrow.GetRegion();
        if (arrow.HitTest(point.x, point.y))
            return handles[i];
    }
    return CurtainNone;
}

void CCurtainWnd::FillArrows(HDC hDC)
{
    int handles[4];
    const int n = ActiveHandles(handles);
    for (int i = 0; i < n; ++i)
        ::FillRgn(hDC, GetArrow(handles[i]).GetRegion(), m_hArrowBrush);
}

void CCurtainWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, s_crColor);
    FillArrows(dc.GetSafeHdc());
}

void CCurtainWnd::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    m_nGrabbed = HandleAt(point);
    if (m_nGrabbed == CurtainNone)
        return;
    m_ptLast = point;
    m_bDragging = TRUE;
    SetCapture();
}

void CCurtainWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!(nFlags & MK_LBUTTON) || !m_bDragging || point == m_ptLast)
        return;
    const int dx = point.x - m_ptLast.x, dy = point.y - m_ptLast.y;
    CRect& o = m_rcOpening;
    const int gap = s_nShape == CurtainStandard ? kMinPanel : 0;
    switch (m_nGrabbed) {
    case CurtainLeft:
        if (o.left + dx + gap < o.right)
            o.left += dx;
        break;
    case CurtainRight:
        if (o.left < o.right + dx - gap)
            o.right += dx;
        break;
    case CurtainTop:
        if (o.top + dy + gap < o.bottom)
            o.top += dy;
        break;
    case CurtainBottom:
        if (o.top < o.bottom + dy - gap)
            o.bottom += dy;
        break;
    default:
        break;
    }
    vUpdateRgn();
    m_ptLast = point;
}

void CCurtainWnd::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    m_bDragging = FALSE;
    ReleaseCapture();
}

BOOL CCurtainWnd::OnSetCursor(CWnd* /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    POINT pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    LPCWSTR id = IDC_ARROW;
    switch (HandleAt(CPoint(pt.x, pt.y))) {
    case CurtainLeft:
    case CurtainRight:
        id = IDC_SIZEWE;
        break;
    case CurtainTop:
    case CurtainBottom:
        id = IDC_SIZENS;
        break;
    default:
        break;
    }
    ::SetCursor(::LoadCursorW(nullptr, id));
    return TRUE;
}

void CCurtainWnd::OnLButtonDblClk(UINT /*nFlags*/, CPoint /*point*/)
{
    s_nShape = (s_nShape + 1) % 3;
    ResetOpening();
    vUpdateRgn();
}

void CCurtainWnd::OnRButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    TrackFramePopup(POPUP_CURTAIN);
}

void CCurtainWnd::ChangeShape(int nShape)
{
    s_nShape = nShape;
    ResetOpening();
    vUpdateRgn();
}

void CCurtainWnd::OnSaveAsDefaults()
{
    CSkelvinOption& option = CCoreVantor::GetInstance().m_option;
    option.m_nCurtainTransparency = s_nTransparency;
    option.m_nCurtainShape = s_nShape;
    option.m_clrCurtain = s_crColor;
}

void CCurtainWnd::OnClose()
{
    CloseCover();
}
