#include "whiteboard/tools/SpotLightWnd.h"

#include "framework/DC.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/SpotDefaults.h"
#include "whiteboard/tools/ControlCenter.h"
#include "whiteboard/tools/ToolsRes.h"

int& CSpotLightWnd::s_nTransparency = g_spotlightDefaults.nTransparency;
int& CSpotLightWnd::s_nShape = g_spotlightDefaults.nShape;
COLORREF& CSpotLightWnd::s_crColor = g_spotlightDefaults.clrColor;
CRect CSpotLightWnd::s_rcHole(0, 0, 0, 0);

namespace {
const int kRing = 10;
const int kMinHole = 30;

HRGN ShapeRegion(const RECT& rc, int nShape)
{
    return nShape == 0 ? ::CreateEllipticRgn(rc.left, rc.top, rc.right, rc.bottom)
                       : ::CreateRectRgn(rc.left, rc.top, rc.right, rc.bottom);
}
} // namespace

BEGIN_MESSAGE_MAP(CSpotLightWnd, CScreenCoverWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETCURSOR()
    ON_WM_RBUTTONUP()
    ON_WM_CLOSE()
    ON_COMMAND(ID_SHAPE_RECTANGLE, &CSpotLightWnd::OnRectangle)
    ON_COMMAND(ID_SHAPE_ELLIPSE, &CSpotLightWnd::OnEllipse)
    ON_COMMAND(ID_SAVE_AS_DEFAULTS, &CSpotLightWnd::OnSaveAsDefaults)
END_MESSAGE_MAP()

CSpotLightWnd::CSpotLightWnd()
    : m_hRingBrush(::CreateSolidBrush(RGB(0, 0, 153))), m_bMoving(FALSE), m_bResizing(FALSE), m_ptLast(0, 0),
      m_hRing(nullptr), m_rcHandles{}
{
}

CSpotLightWnd::~CSpotLightWnd()
{
    if (HasWindow())
        DestroyWindow();
    if (m_hRing)
        ::DeleteObject(m_hRing);
    ::DeleteObject(m_hRingBrush);
}

BOOL CSpotLightWnd::Create()
{
    if (HasWindow())
        return TRUE;
    if (m_hRing) {
        ::DeleteObject(m_hRing);
        m_hRing = nullptr;
    }
    if (!CreateCover())
        return FALSE;
    const int w = m_rcWindow.Width(), h = m_rcWindow.Height();
    ApplyLayeredAlpha(GetSafeHwnd(), AlphaFromTransparency(s_nTransparency), TRUE);
    if (s_rcHole.IsRectEmpty()) {
        const int s = h / 2;
        s_rcHole.SetRect((w - s) / 2, (h - s) / 2, (w - s) / 2 + s, (h - s) / 2 + s);
    }
    CreateCloseButton();
    vUpdateRgn();
    const BOOL topmost = CCoreVantor::GetInstance().m_option.m_bTopmost;
    ::SetWindowPos(GetSafeHwnd(), topmost ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    return TRUE;
}

void CSpotLightWnd::vUpdateRgn()
{
    if (!HasWindow())
        return;
    {
        CClientDC dc(this);
        dc.FillSolidRect(&m_rcWindow, s_crColor);
    }
    HRGN window = ::CreateRectRgn(m_rcWindow.left, m_rcWindow.top, m_rcWindow.right, m_rcWindow.bottom);
    HRGN hole = ShapeRegion(s_rcHole, s_nShape);
    ::CombineRgn(window, window, hole, RGN_DIFF);
    ::DeleteObject(hole);
    ::SetWindowRgn(GetSafeHwnd(), window, FALSE);

    CRect grown = s_rcHole;
    grown.InflateRect(kRing, kRing);
    if (m_hRing)
        ::DeleteObject(m_hRing);
    m_hRing = ShapeRegion(grown, s_nShape);
    {
        CClientDC dc(this);
        ::FillRgn(dc.GetSafeHdc(), m_hRing, m_hRingBrush);
    }
    const int cw = grown.Width() / 4, ch = grown.Height() / 4;
    const RECT cells[SpotHandleCount] = {
        {0, 0, cw, ch},          {cw, 0, 3 * cw, ch},          {3 * cw, 0, 4 * cw, ch},
        {3 * cw, ch, 4 * cw, 3 * ch}, {3 * cw, 3 * ch, 4 * cw, 4 * ch}, {cw, 3 * ch, 3 * cw, 4 * ch},
        {0, 3 * ch, cw, 4 * ch}, {0, ch, cw, 3 * ch},
    };
    for (int i = 0; i < SpotHandleCount; ++i) {
        m_rcHandles[i] = cells[i];
        ::OffsetRect(&m_rcHandles[i], grown.left, grown.top);
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CSpotLightWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, s_crColor);
    if (m_hRing)
        ::FillRgn(dc.GetSafeHdc(), m_hRing, m_hRingBrush);
}

int CSpotLightWnd::HandleAt(CPoint point) const
{
    for (int i = 0; i < SpotHandleCount; ++i)
        if (::PtInRect(&m_rcHandles[i], point))
            return i;
    return -1;
}

HCURSOR CSpotLightWnd::CursorAt(CPoint point) const
{
    LPCWSTR id = IDC_SIZEALL;
    if (m_hRing && ::PtInRegion(m_hRing, point.x, point.y)) {
        switch (HandleAt(point)) {
        case SpotTopLeft:
        case SpotBottomRight:
            id = IDC_SIZENWSE;
            break;
        case SpotTop:
        case SpotBottom:
            id = IDC_SIZENS;
            break;
        case SpotRight:
        case SpotLeft:
            id = IDC_SIZEWE;
            break;
        case SpotTopRight:
        case SpotBottomLeft:
            id = IDC_SIZENESW;
            break;
        default:
            break;
        }
    }
    return ::LoadCursorW(nullptr, id);
}

BOOL CSpotLightWnd::OnSetCursor(CWnd* /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    POINT pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    ::SetCursor(CursorAt(CPoint(pt.x, pt.y)));
    return TRUE;
}

void CSpotLightWnd::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    const BOOL onRing = m_hRing && ::PtInRegion(m_hRing, point.x, point.y);
    m_bResizing = onRing;
    m_bMoving = !onRing;
    m_ptLast = point;
    ::SetCursor(CursorAt(point));
    SetCapture();
}

void CSpotLightWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!(nFlags & MK_LBUTTON) || point == m_ptLast)
        return;
    int dx = point.x - m_ptLast.x, dy = point.y - m_ptLast.y;
    if (m_bMoving) {
        s_rcHole.OffsetRect(dx, dy);
    } else if (m_bResizing) {
        switch (HandleAt(m_ptLast)) {
        case SpotTopLeft:
            dx = -dx;
            dy = -dy;
            break;
        case SpotTop:
        case SpotTopRight:
            dy = -dy;
            break;
        case SpotBottomLeft:
        case SpotLeft:
            dx = -dx;
            break;
        default:
            break;
        }
        CRect hole(s_rcHole.left - dx, s_rcHole.top - dy, s_rcHole.right + dx, s_rcHole.bottom + dy);
        if (hole.Width() <= kMinHole || hole.Height() <= kMinHole) {
            POINT back = {m_ptLast.x, m_ptLast.y};
            ClientToScreen(&back);
            ::SetCursorPos(back.x, back.y);
            return;
        }
        s_rcHole = hole;
    } else {
        return;
    }
    vUpdateRgn();
    m_ptLast = point;
}

void CSpotLightWnd::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    m_bMoving = FALSE;
    m_bResizing = FALSE;
    ReleaseCapture();
}

void CSpotLightWnd::OnLButtonDblClk(UINT /*nFlags*/, CPoint /*point*/)
{
    s_nShape = s_nShape == 0 ? 1 : 0;
    vUpdateRgn();
}

void CSpotLightWnd::OnRButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    TrackFramePopup(POPUP_SPOTLIGHT);
}

void CSpotLightWnd::ChangeShape(int nShape)
{
    s_nShape = nShape;
    vUpdateRgn();
}

void CSpotLightWnd::OnSaveAsDefaults()
{
    CSkelvinOption& option = CCoreVantor::GetInstance().m_option;
    option.m_nSpotTransparency = s_nTransparency;
    option.m_nSpotShape = s_nShape;
    option.m_clrSpot = s_crColor;
}

void CSpotLightWnd::OnClose()
{
    if (m_hRing) {
        ::DeleteObject(m_hRing);
        m_hRing = nullptr;
    }
    CloseCover();
}
