/*
 * Shows the arrow as a topmost popup whose window region is cut to the polygon, so painting is no
 * more than filling the client area with the current brush. Create, a drag or a resize changes
 * m_arrow first and then calls vUpdateRgn, which moves the window and reshapes it. The tip and
 * tail are static screen points, so a new window takes up the last ones, while the arrow's size
 * belongs to the object and Create resets the transparency.
 */
#include "whiteboard/tools/ArrowToolWnd.h"

#include "foundation/Guarded.h"
#include "framework/DC.h"
#include "whiteboard/tools/ControlCenter.h"
#include "whiteboard/tools/ToolsRes.h"

POINT CArrowToolWnd::s_ptTail = {0, 0};
POINT CArrowToolWnd::s_ptTip = {0, 0};
int CArrowToolWnd::s_nColor = 0;
const COLORREF CArrowToolWnd::s_colors[8] = {
    RGB(255, 0, 0), RGB(255, 165, 0), RGB(255, 255, 0), RGB(0, 255, 0),
    RGB(0, 255, 255), RGB(0, 0, 255), RGB(128, 0, 128), RGB(0, 0, 0),
};

BEGIN_MESSAGE_MAP(CArrowToolWnd, CToolWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYUP()
    ON_WM_RBUTTONUP()
    ON_WM_CLOSE()
    ON_WM_DISPLAYCHANGE()
    ON_COMMAND(ID_TRANSPARENCY_OPAQUE, &CArrowToolWnd::OnOpaque)
    ON_COMMAND(ID_TRANSPARENCY_30, &CArrowToolWnd::On30)
    ON_COMMAND(ID_TRANSPARENCY_50, &CArrowToolWnd::On50)
    ON_COMMAND(ID_TRANSPARENCY_80, &CArrowToolWnd::On80)
    ON_COMMAND(ID_TOOL_CLOSE, &CArrowToolWnd::OnCloseCommand)
END_MESSAGE_MAP()

CArrowToolWnd::CArrowToolWnd() : m_hBrush(::CreateSolidBrush(RGB(255, 0, 0))), m_bDragging(FALSE), m_alpha(200)
{
    // All zeros means that no arrow has been placed yet. With a width of 1920 and a height of 1080
    // the tail is (960,540) and the tip (990,540); the 30 pixels only set the direction, as the
    // length comes from the shape's sizes.
    if (s_ptTail.x == 0 && s_ptTail.y == 0 && s_ptTip.x == 0 && s_ptTip.y == 0) {
        const int w = GetWorkScreenMetrics(SM_CXSCREEN, nullptr);
        const int h = GetWorkScreenMetrics(SM_CYSCREEN, nullptr);
        s_ptTail = POINT{w / 2, h / 2};
        s_ptTip = POINT{w / 2 + 30, h / 2};
    }
}

CArrowToolWnd::~CArrowToolWnd()
{
    if (HasWindow())
        DestroyWindow();
    ::DeleteObject(m_hBrush);
}

COLORREF CArrowToolWnd::GetColor()
{
    return s_colors[s_nColor];
}

BOOL CArrowToolWnd::Create()
{
    return Guarded(L"", L"Create", FALSE, [&] {
        if (HasWindow())
            return TRUE;
        m_arrow.SetPoints(s_ptTip.x, s_ptTip.y, s_ptTail.x, s_ptTail.y);
        const RECT b = m_arrow.GetBoundRect();
        LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr, nullptr);
        if (!CreateEx(0, cls, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr))
            return FALSE;
        ModifyStyleEx(0, WS_EX_TOOLWINDOW);
        ::SetWindowPos(GetSafeHwnd(), HWND_TOPMOST, b.left - 2, b.top - 2, b.right - b.left + 4, b.bottom - b.top + 4,
                       SWP_SHOWWINDOW | SWP_NOACTIVATE);
        m_alpha = 200;
        ApplyLayeredAlpha(GetSafeHwnd(), m_alpha, TRUE);
        vUpdateRgn();
        g_ControlCenter.MoveToWorkMonitor(GetSafeHwnd());
        ShowWindow(SW_SHOW);
        UpdateWindow();
        return TRUE;
    });
}

void CArrowToolWnd::PlaceAtArrow()
{
    // The margin of 2 also covers the right and bottom edges, because the bounds hold the
    // outermost points themselves. Bounds from x = 910 to 990 give a left of 908 and a width of
    // 84.
    const RECT b = m_arrow.GetBoundRect();
    ::SetWindowPos(GetSafeHwnd(), nullptr, b.left - 2, b.top - 2, b.right - b.left + 4, b.bottom - b.top + 4,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void CArrowToolWnd::vUpdateRgn()
{
    Guarded(L"", L"vUpdateRgn", [&] {
        if (!HasWindow())
            return;
        HDC hDC = ::GetDC(GetSafeHwnd());
        if (!hDC)
            return;
        // The window has to move first: Draw maps the screen points by the window's present
        // position, and the region is measured from the window's own corner.
        PlaceAtArrow();
        ::SetBkMode(hDC, TRANSPARENT);
        m_arrow.Draw(GetSafeHwnd(), hDC, TRUE);
        HRGN hRgn = ::PathToRegion(hDC);
        ::ReleaseDC(GetSafeHwnd(), hDC);
        // Once SetWindowRgn succeeds the system owns the region, so it is not deleted here.
        if (hRgn)
            ::SetWindowRgn(GetSafeHwnd(), hRgn, TRUE);
    });
}

BOOL CArrowToolWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    ::FillRect(pDC->GetSafeHdc(), &rc, m_hBrush);
    return TRUE;
}

void CArrowToolWnd::OnPaint()
{
    // Constructing the paint DC is enough: it has the background erased, which draws the colour,
    // and validates the window, without which WM_PAINT would keep coming.
    CPaintDC dc(this);
}

void CArrowToolWnd::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    POINT p = {point.x, point.y};
    ClientToScreen(&p);
    s_ptTip = p;
    m_bDragging = TRUE;
    ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
    SetCapture();
}

void CArrowToolWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!(nFlags & MK_LBUTTON) || !m_bDragging)
        return;
    POINT p = {point.x, point.y};
    ClientToScreen(&p);
    // A message without movement would give two equal points and snap the arrow round to the
    // right.
    if (p.x == s_ptTip.x && p.y == s_ptTip.y)
        return;
    // The old tip serves as the tail, so s_ptTip is replaced only afterwards. A move from
    // (500,300) to (500,310) aims the arrow straight down with its tip at the new point.
    m_arrow.SetPoints(p.x, p.y, s_ptTip.x, s_ptTip.y);
    PlaceAtArrow();
    vUpdateRgn();
    s_ptTail = s_ptTip;
    s_ptTip = p;
}

void CArrowToolWnd::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    m_bDragging = FALSE;
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    ReleaseCapture();
}

// With CS_DBLCLKS the second press arrives here instead of in OnLButtonDown, so it starts no drag.
void CArrowToolWnd::OnLButtonDblClk(UINT /*nFlags*/, CPoint /*point*/) {}

BOOL CArrowToolWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint /*pt*/)
{
    if (nFlags & MK_CONTROL) {
        if (zDelta <= 0)
            m_arrow.Grow();
        else
            m_arrow.Shrink();
        vUpdateRgn();
        return TRUE;
    }
    // Adding 7 modulo 8 steps back without going negative: colour 0 goes to 7, and a step forward
    // from 7 returns to 0.
    s_nColor = zDelta <= 0 ? (s_nColor + 1) % 8 : (s_nColor + 7) % 8;
    ::DeleteObject(m_hBrush);
    m_hBrush = ::CreateSolidBrush(s_colors[s_nColor]);
    RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
    return TRUE;
}

void CArrowToolWnd::OnKeyUp(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    // A negative state means Ctrl is down, so it must be let go after the other key. Acting on the
    // release gives one step per press, without auto-repeat.
    if (::GetKeyState(VK_CONTROL) >= 0)
        return;
    if (nChar == VK_ADD || nChar == VK_OEM_PLUS)
        m_arrow.Grow();
    else if (nChar == VK_SUBTRACT || nChar == VK_OEM_MINUS)
        m_arrow.Shrink();
    else
        return;
    vUpdateRgn();
}

void CArrowToolWnd::OnRButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    TrackFramePopup(POPUP_ARROW_TOOL);
}

void CArrowToolWnd::SetTransparency(int nPercent)
{
    m_alpha = AlphaFromTransparency(nPercent);
    ApplyLayeredAlpha(GetSafeHwnd(), m_alpha, FALSE);
    RedrawWindow(nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
}

void CArrowToolWnd::OnClose()
{
    DestroyWindow();
}

void CArrowToolWnd::OnDisplayChange(UINT /*nImageDepth*/, int /*cxScreen*/, int /*cyScreen*/)
{
    KeepInsideWorkMonitor(GetSafeHwnd());
}
