#include "engine/lines/FOConnectorLinks.h"

#include "engine/lines/FOBezierLineShape.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOCurve.h"
#include "framework/Archive.h"
#include "framework/DC.h"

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
    if (from.y == to.y && from.x != to.x)
        return POINT{from.x + Sign(to.x - from.x) * d, from.y};
    if (from.x == to.x && from.y != to.y)
        return POINT{from.x, from.y + Sign(to.y - from.y) * d};
    return to;
}
}

std::vector<POINT> FOReduceRoute(const std::vector<POINT>& route, bool bCurve)
{
    const size_t n = route.size();
    if (n == 3)
    {
        const POINT a = route[0], b = route[1], c = route[2];
        return {a, POINT{a.x + (b.x - a.x) * 2 / 3, a.y + (b.y - a.y) * 2 / 3},
                POINT{b.x + (c.x - b.x) / 3, b.y + (c.y - b.y) / 3}, c};
    }
    if (n < 5 || n > 7)
        return route;
    if (!bCurve)
        return {route[0], route[1], route[n - 2], route[n - 1]};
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

CPoint CFOBezierLinkShape::GetLabelPosition() const
{
    if (!FOIsWholeBezier(GetPointCount()))
        return CFOLinkShape::GetLabelPosition();
    CArray<CPoint> flat;
    FOFlattenPolyBezier(flat, m_points.data(), GetPointCount());
    return LabelPositionAlong(flat.GetData(), static_cast<int>(flat.GetSize()));
}

void CFOBezierLinkShape::BuildPathArea(CFOArea* pArea)
{
    pArea->Build(m_points.data(), GetPointCount(), CFOArea::OpenBezier);
}

void CFOBezierLinkShape::DrawPath(CDC* pDC, const POINT* pts, int n)
{
    HDC hdc = pDC->m_hDC;
    const int nOldMode = ::SetBkMode(hdc, TRANSPARENT);
    FODrawBezierOrPolyline(hdc, pts, n);
    ::SetBkMode(hdc, nOldMode);
}
