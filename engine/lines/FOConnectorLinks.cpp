/*
 * Turns the points of a link into one of three routes and draws the curved one. Creation stores
 * the points and caption, bakes the matrix, lets the virtual ClipToShapes route and then updates
 * the shape; the cornered and curved versions of ClipToShapes take the link's route from m_points,
 * cut it down with FOReduceRoute and write it back. The curved link draws four points as one
 * Bezier segment and places its line ends anew on each drawing, because the same two end objects
 * serve the body, the shadow and the hit area.
 */
#include "engine/lines/FOConnectorLinks.h"

#include "engine/lines/FOBaseEndObject.h"
#include "engine/shapes/FOCompProperties.h"
#include "framework/Archive.h"
#include "framework/DC.h"

#include <algorithm>
#include <utility>

IMPLEMENT_SERIAL(CFOUpRightLinkShape, CFOLinkShape, VERSIONABLE_SCHEMA | 3)
IMPLEMENT_SERIAL(CFOCornerLinkShape, CFOLinkShape, VERSIONABLE_SCHEMA | 3)
IMPLEMENT_SERIAL(CFOBezierLinkShape, CFOLinkShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kDefaultCorner = 20;

void InitVariant(CFOLinkShape& link, int nType)
{
    if (CFOCompProperties* pRecord = link.GetDefaultProperty())
    {
        pRecord->SetType(nType);
        pRecord->SetFillColor(RGB(255, 255, 255));
    }
}

int Sign(int v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// The point 'to' moved to distance d from 'from' along their common row or
// column; unchanged when they share neither.
POINT AtDistance(POINT from, POINT to, int d)
{
    // Only the direction of 'to' counts, not how far away it is: from (10, 50) towards (80, 50)
    // with d = 20 gives (30, 50). Coinciding points have no direction and fall through to the last
    // return.
    if (from.y == to.y && from.x != to.x)
        return POINT{from.x + Sign(to.x - from.x) * d, from.y};
    if (from.x == to.x && from.y != to.y)
        return POINT{from.x, from.y + Sign(to.y - from.y) * d};
    return to;
}

// The points as given, the caption, then the variant's routing.
void CreateRouted(CFOLinkShape& link, const POINT* pts, int n, const CString& strCaption)
{
    link.SetPointCount(n);
    std::copy(pts, pts + n, link.GetPointData());
    if (CFOCompProperties* pRecord = link.GetDefaultProperty())
        pRecord->SetCaption(strCaption);
    // The matrix is folded in before routing, and the update comes last so that it works on the
    // routed points. It also runs when ClipToShapes returns FALSE.
    link.BakeMatrix();
    link.ClipToShapes();
    link.UpdateComp();
}

void CreateFromCorners(CFOLinkShape& link, const RECT& rc, const CString& strCaption)
{
    const POINT pts[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
    CreateRouted(link, pts, 2, strCaption);
}
}

std::vector<POINT> FOReduceRoute(const std::vector<POINT>& route, bool bCurve)
{
    const size_t n = route.size();
    if (n == 3)
    {
        // The points (0, 0), (90, 0), (90, 60) become (0, 0), (60, 0), (90, 20), (90, 60);
        // multiplying by 2 before dividing by 3 loses less in the integer division.
        const POINT a = route[0], b = route[1], c = route[2];
        return {a, POINT{a.x + (b.x - a.x) * 2 / 3, a.y + (b.y - a.y) * 2 / 3},
                POINT{b.x + (c.x - b.x) / 3, b.y + (c.y - b.y) / 3}, c};
    }
    if (n < 5 || n > 7)
        return route;
    if (!bCurve)
        return {route[0], route[1], route[n - 2], route[n - 1]};
    // The row is n - 5. Five points use the middle one for both control points, six use the two
    // middle ones, and seven use the third and fifth; the neighbours of the two ends are left out
    // each time.
    static const int picks[3][4] = {{0, 2, 2, 4}, {0, 2, 3, 5}, {0, 2, 4, 6}};
    const int* pick = picks[n - 5];
    return {route[pick[0]], route[pick[1]], route[pick[2]], route[pick[3]]};
}

// ------------------------------------------------------------ right-angled

CFOUpRightLinkShape::CFOUpRightLinkShape()
{
    InitVariant(*this, 92);
}

CFOUpRightLinkShape::CFOUpRightLinkShape(const CFOUpRightLinkShape& source) : CFOLinkShape(source)
{
}

CFODrawShape* CFOUpRightLinkShape::Copy() const
{
    return new CFOUpRightLinkShape(*this);
}

void CFOUpRightLinkShape::Create(const RECT& rcPos, CString strCaption)
{
    CreateFromCorners(*this, rcPos, strCaption);
}

BOOL CFOUpRightLinkShape::ClipToShapes()
{
    return RouteBetweenShapes();
}

// ---------------------------------------------------------------- cornered

CFOCornerLinkShape::CFOCornerLinkShape() : m_nCorner(kDefaultCorner)
{
    InitVariant(*this, 93);
}

CFOCornerLinkShape::CFOCornerLinkShape(const CFOCornerLinkShape& source)
    : CFOLinkShape(source), m_nCorner(source.m_nCorner)
{
}

CFODrawShape* CFOCornerLinkShape::Copy() const
{
    return new CFOCornerLinkShape(*this);
}

void CFOCornerLinkShape::Create(const RECT& rcPos, CString strCaption)
{
    CreateFromCorners(*this, rcPos, strCaption);
}

void CFOCornerLinkShape::Serialize(CArchive& ar)
{
    CFOLinkShape::Serialize(ar);
    if (ar.IsStoring())
        ar << m_nCorner;
    else
        ar >> m_nCorner;
}

BOOL CFOCornerLinkShape::ClipToShapes()
{
    if (!RouteBetweenShapes())
        return FALSE;
    std::vector<POINT> pts = FOReduceRoute(m_points, false);
    // Only inner points move: a two-point route has none.
    const size_t n = pts.size();
    if (n >= 4)
    {
        // With a corner distance of 20 the route (0, 0), (50, 0), (50, 80), (100, 80) becomes (0,
        // 0), (20, 0), (80, 80), (100, 80): each inner point is measured from its own end, and the
        // middle piece turns slanted.
        pts[1] = AtDistance(pts[0], pts[1], m_nCorner);
        pts[n - 2] = AtDistance(pts[n - 1], pts[n - 2], m_nCorner);
    }
    SetPointCount(static_cast<int>(n));
    m_points = pts;
    BakeMatrix();
    return TRUE;
}

// ------------------------------------------------------------------ curved

CFOBezierLinkShape::CFOBezierLinkShape()
{
    InitVariant(*this, 94);
}

CFOBezierLinkShape::CFOBezierLinkShape(const CFOBezierLinkShape& source) : CFOLinkShape(source)
{
}

CFODrawShape* CFOBezierLinkShape::Copy() const
{
    return new CFOBezierLinkShape(*this);
}

BOOL CFOBezierLinkShape::ClipToShapes()
{
    if (!RouteBetweenShapes())
        return FALSE;
    const std::vector<POINT> pts = FOReduceRoute(m_points, true);
    SetPointCount(static_cast<int>(pts.size()));
    m_points = pts;
    BakeMatrix();
    return TRUE;
}

void CFOBezierLinkShape::Create(const RECT& rcPos, CString strCaption)
{
    const POINT pts[4] = {{rcPos.left, rcPos.top},
                          {(rcPos.left + rcPos.right) / 2, rcPos.top},
                          {rcPos.right, (rcPos.top + rcPos.bottom) / 2},
                          {rcPos.right, rcPos.bottom}};
    CreateRouted(*this, pts, 4, strCaption);
}

CPoint CFOBezierLinkShape::GetLabelPosition() const
{
    if (GetPointCount() != 4)
        return CFOLinkShape::GetLabelPosition();
    const POINT* p = m_points.data();
    // For (0, 0), (50, 0), (50, 80), (100, 80) the control points share a column and the label
    // goes to (50, 40).
    if (p[1].x == p[2].x)
        return CPoint(p[1].x, p[0].y + (p[2].y - p[1].y) / 2);
    return CPoint(p[0].x + (p[2].x - p[1].x) / 2, p[1].y);
}

void CFOBezierLinkShape::GetEndDirections(const POINT* p, int n, BOOL bFlat, POINT& ptStart, POINT& ptEnd)
{
    if (n != 4)
    {
        ptStart = p[n > 1 ? 1 : 0];
        ptEnd = p[n > 1 ? n - 2 : 0];
        return;
    }
    ptStart = p[1];
    // On the points (0, 0), (50, 0), (50, 80), (100, 80) the start aims at (50, 10) and the end at
    // (50, 70), an eighth of the way from each control point to the other. A control point that
    // shares neither row nor column with its end is used as it is, unless bFlat is set.
    if (bFlat || p[1].x == p[0].x || p[1].y == p[0].y)
        ptStart = p[1].x == p[2].x ? POINT{p[1].x, p[0].y + (p[2].y - p[1].y) / 8}
                                   : POINT{p[0].x + (p[2].x - p[1].x) / 8, p[1].y};
    ptEnd = p[2];
    if (bFlat || p[2].x == p[3].x || p[2].y == p[3].y)
        ptEnd = p[2].x == p[1].x ? POINT{p[2].x, p[3].y + (p[1].y - p[2].y) / 8}
                                 : POINT{p[3].x + (p[1].x - p[2].x) / 8, p[2].y};
}

void CFOBezierLinkShape::DrawCurveAndEnds(CDC* pDC, const POINT* pts, int n, BOOL bFlat, BOOL bOutlineOnly)
{
    DrawPath(pDC, pts, n);
    POINT ptStart, ptEnd;
    GetEndDirections(pts, n, bFlat, ptStart, ptEnd);
    // Each entry pairs an end object with the point it sits on and the point that gives its
    // direction. pts[0] and pts[n - 1] need at least one point, which the callers see to by
    // returning early on an empty shape.
    const std::pair<CFOBaseEndObject*, std::pair<POINT, POINT>> ends[2] = {
        {m_pStartArrow, {pts[0], ptStart}}, {m_pEndArrow, {pts[n - 1], ptEnd}}};
    for (const auto& end : ends)
    {
        if (!end.first)
            continue;
        end.first->SetEndsXY(end.second.first.x, end.second.first.y, end.second.second.x, end.second.second.y);
        if (bOutlineOnly)
            end.first->DrawOutline(pDC);
        else
            end.first->Draw(pDC);
    }
}

void CFOBezierLinkShape::DrawFlat(CDC* pDC)
{
    if (m_points.empty())
        return;
    DrawCurveAndEnds(pDC, m_points.data(), GetPointCount(), TRUE, FALSE);
    DrawLabel(pDC);
}

void CFOBezierLinkShape::DrawBody(CDC* pDC)
{
    if (m_points.empty())
        return;
    DrawCurveAndEnds(pDC, m_points.data(), GetPointCount(), FALSE, FALSE);
    DrawLabel(pDC);
}

void CFOBezierLinkShape::DrawShadow(CDC* pDC)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    if (!pRecord || m_points.empty())
        return;
    const std::vector<POINT> shifted = ShadowPoints(*pRecord);
    DrawCurveAndEnds(pDC, shifted.data(), GetPointCount(), TRUE, TRUE);
    // The ends go back to the shape's own points for its hit area.
    PlaceEnds(m_points.data(), GetPointCount());
}

void CFOBezierLinkShape::BuildPathArea(CFOArea* pArea)
{
    // Only four points make the one curve; other routes stay polylines.
    pArea->Build(m_points.data(), GetPointCount(), GetPointCount() == 4 ? CFOArea::OpenBezier : CFOArea::OpenPolyline);
}

void CFOBezierLinkShape::DrawPath(CDC* pDC, const POINT* pts, int n)
{
    if (!pts || n <= 0)
        return;
    HDC hdc = pDC->m_hDC;
    const int nOldMode = ::SetBkMode(hdc, TRANSPARENT);
    // The same test for four points decides the area in BuildPathArea; changing only one of them
    // would make the hit area differ from the drawn line.
    if (n == 4)
        ::PolyBezier(hdc, pts, n);
    else
        ::Polyline(hdc, pts, n);
    ::SetBkMode(hdc, nOldMode);
}
