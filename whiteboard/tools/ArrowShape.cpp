/*
 * Turns a tip, a direction and four sizes into a seven-point polygon in screen coordinates, and
 * derives its bounds, drawing and GDI region from the corners. A change of points or sizes goes
 * through Recompute, which rebuilds the corners and throws the region away. The region comes back
 * only through GetRegion or a path Draw, so HitTest answers no until one of them has run.
 */
#include "whiteboard/tools/ArrowShape.h"

#include <cmath>

CArrowShape::CArrowShape()
    : m_nHeadHalfWidth(28), m_nHeadLength(40), m_nShaftHalfWidth(12), m_nShaftLength(40), m_ptTip{0, 0},
      m_ptFrom{-1, 0}, m_pts{}, m_hRegion(nullptr)
{
    Recompute();
}

CArrowShape::~CArrowShape()
{
    DropRegion();
}

void CArrowShape::DropRegion()
{
    if (m_hRegion)
        ::DeleteObject(m_hRegion);
    m_hRegion = nullptr;
}

void CArrowShape::SetSizes(int nHeadHalfWidth, int nHeadLength, int nShaftHalfWidth, int nShaftLength)
{
    m_nHeadHalfWidth = nHeadHalfWidth;
    m_nHeadLength = nHeadLength;
    m_nShaftHalfWidth = nShaftHalfWidth;
    m_nShaftLength = nShaftLength;
    Recompute();
}

BOOL CArrowShape::SetPoints(int tipX, int tipY, int fromX, int fromY)
{
    m_ptTip = POINT{tipX, tipY};
    m_ptFrom = POINT{fromX, fromY};
    Recompute();
    return TRUE;
}

void CArrowShape::Grow()
{
    if (m_nShaftHalfWidth >= 96)
        return;
    m_nHeadHalfWidth += 7;
    m_nHeadLength += 10;
    m_nShaftLength += 10;
    m_nShaftHalfWidth += 3;
    Recompute();
}

void CArrowShape::Shrink()
{
    // Three steps take the default sizes 28, 40, 12, 40 down to 7, 10, 3, 10; a fourth would bring
    // all four to zero.
    if (m_nShaftHalfWidth <= 3)
        return;
    m_nHeadHalfWidth -= 7;
    m_nHeadLength -= 10;
    m_nShaftLength -= 10;
    m_nShaftHalfWidth -= 3;
    Recompute();
}

void CArrowShape::Recompute()
{
    // Two equal points give angle 0, an arrow pointing right. With the default sizes and the tip
    // at (0,0), that puts the head corners at (-40,28) and (-40,-28) and the shaft's end at x =
    // -80.
    const double theta = std::atan2(double(m_ptTip.y - m_ptFrom.y), double(m_ptTip.x - m_ptFrom.x));
    const double ux = std::cos(theta), uy = std::sin(theta);
    const double nx = -uy, ny = ux;
    const double a = m_nHeadLength, b = m_nHeadHalfWidth, s = m_nShaftHalfWidth, l = m_nShaftLength;
    auto at = [&](double along, double across) {
        // along: distance back from the tip; across: along the normal.
        return POINT{m_ptTip.x + static_cast<LONG>(-along * ux + across * nx),
                     m_ptTip.y + static_cast<LONG>(-along * uy + across * ny)};
    };
    m_pts[0] = m_ptTip;
    m_pts[1] = at(a, b);
    m_pts[2] = at(a, s);
    m_pts[3] = at(a + l, s);
    m_pts[4] = at(a + l, -s);
    m_pts[5] = at(a, -s);
    m_pts[6] = at(a, -b);
    DropRegion();
}

RECT CArrowShape::GetBoundRect() const
{
    RECT rc = {m_pts[0].x, m_pts[0].y, m_pts[0].x, m_pts[0].y};
    for (const POINT& p : m_pts) {
        rc.left = p.x < rc.left ? p.x : rc.left;
        rc.top = p.y < rc.top ? p.y : rc.top;
        rc.right = p.x > rc.right ? p.x : rc.right;
        rc.bottom = p.y > rc.bottom ? p.y : rc.bottom;
    }
    return rc;
}

void CArrowShape::Draw(HWND hWnd, HDC hDC, BOOL bAsPath)
{
    POINT pts[7];
    for (int i = 0; i < 7; ++i)
        pts[i] = m_pts[i];
    // Only the copy is mapped: m_pts must stay in screen coordinates for the region and the hit
    // test.
    if (hWnd)
        ::MapWindowPoints(nullptr, hWnd, pts, 7);
    if (!bAsPath) {
        ::Polygon(hDC, pts, 7);
        return;
    }
    ::BeginPath(hDC);
    ::Polygon(hDC, pts, 7);
    ::EndPath(hDC);
    if (!m_hRegion)
        GetRegion();
}

HRGN CArrowShape::GetRegion()
{
    if (!m_hRegion)
        m_hRegion = ::CreatePolygonRgn(m_pts, 7, ALTERNATE);
    // The shape keeps ownership and deletes the handle at the next Recompute, so a caller must
    // neither delete it nor pass it to SetWindowRgn.
    return m_hRegion;
}

BOOL CArrowShape::HitTest(int x, int y) const
{
    return m_hRegion && ::PtInRegion(m_hRegion, x, y);
}
