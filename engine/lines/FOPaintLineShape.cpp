/*
 * Paints a chain of points with a nib whose type and size decide the form of the stroke. DrawFlat
 * and DrawTrackPolygon hand their points to the same Paint, so a dragged stroke looks like the
 * resting one. UpdateComp finds the bounds directly from the points and defers the area, so its
 * margins must stay equal to those in UpdateArea. PtInShape also works from the points and does
 * not need the area.
 */
#include "engine/lines/FOPaintLineShape.h"

#include "engine/lines/FOStrokeHit.h"
#include "engine/lines/FOTranslucentFill.h"
#include "engine/base/FOGeometry.h"
#include "engine/shapes/FOCompProperties.h"
#include "framework/Archive.h"
#include "framework/DC.h"

#include <algorithm>

IMPLEMENT_SERIAL(CFOPaintLineShape, CFOFreeLineShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kPaintLineTypeCode = 43;
}

CFOPaintLineShape::CFOPaintLineShape() : m_nNibType(NibOutline), m_nNibSize(10)
{
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        pRecord->SetType(kPaintLineTypeCode);
    m_bRotatable = TRUE;
    m_bFill = TRUE;
    m_bLine = TRUE;
    m_bText = FALSE;
    ApplyDefaultStyle();
    // Set after ApplyDefaultStyle, so that the width of 1 holds whatever the style put there.
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        pRecord->SetPenWidth(1);
}

CFOPaintLineShape::CFOPaintLineShape(const CFOPaintLineShape& source)
    : CFOFreeLineShape(source), m_nNibType(source.m_nNibType), m_nNibSize(source.m_nNibSize)
{
    m_bRotatable = TRUE;
}

CFODrawShape* CFOPaintLineShape::Copy() const
{
    return new CFOPaintLineShape(*this);
}

void CFOPaintLineShape::Serialize(CArchive& ar)
{
    CFOFreeLineShape::Serialize(ar);
    if (ar.IsStoring())
        ar << m_nNibType << m_nNibSize;
    else
        ar >> m_nNibType >> m_nNibSize;
}

void CFOPaintLineShape::UpdateArea(CFOArea* pArea)
{
    if (!pArea || m_points.empty())
        return;
    // The closed, filled polygon makes the inside of the stroke part of the shape, in line with
    // the first test in PtInShape.
    pArea->Build(m_points.data(), GetPointCount(), CFOArea::FilledPolygon);
    CRect rc = pArea->GetBoundRect();
    // The bounds grow by the nib size, with more room at the right and bottom: size 10 adds 8 at
    // the left and top and 14 at the other two sides.
    rc.left -= m_nNibSize - 2;
    rc.top -= m_nNibSize - 2;
    rc.right += m_nNibSize + 4;
    rc.bottom += m_nNibSize + 4;
    m_rcPosition = rc;
}

void CFOPaintLineShape::UpdateComp()
{
    // The shortcut below measures the points alone, so a stroke with arrows, or one without
    // points, goes through the base class.
    if (m_points.empty() || m_pStartArrow || m_pEndArrow)
    {
        CFOFreeLineShape::UpdateComp();
        return;
    }
    // The closed polygon's area has the bounds of all its points.
    CRect rc;
    rc.SetRectEmpty();
    FOBoundRectOfPoints(rc, m_points.data(), GetPointCount());
    rc.left -= m_nNibSize - 2;
    rc.top -= m_nNibSize - 2;
    rc.right += m_nNibSize + 4;
    rc.bottom += m_nNibSize + 4;
    m_rcPosition = rc;
    DeferArea();
}

BOOL CFOPaintLineShape::PtInShape(int x, int y, int tolerance, BOOL bSaved) const
{
    (void)bSaved;
    const POINT* pts = m_points.data();
    const int n = GetPointCount();
    // A point inside the closed polygon hits with any nib type, even where the nib leaves the
    // inside unpainted.
    if (FOPolygonHolds(pts, n, x, y))
        return TRUE;
    // Outside the polygon the distance to the line decides. With a nib other than NibOutline, size
    // 10 and tolerance 3 give a reach of 13; negative sizes and tolerances count as zero.
    const double reach = (m_nNibType == NibOutline ? GetStrokeReach() : std::max(m_nNibSize, 0)) +
                         std::max(tolerance, 0);
    return FOPolylineWithin(pts, n, x, y, reach);
}

void CFOPaintLineShape::Paint(CDC* pDC, const POINT* pts, int n)
{
    const CFOCompProperties* pRecord = ReadDefaultProperty();
    if (!pRecord || !pts || n <= 0)
        return;
    HDC hdc = pDC->m_hDC;
    const DWORD argb = FOAlphaColor(pRecord->GetFillColor(), PaintAlpha);
    const int s = m_nNibSize;
    // The old mode is put back after the switch. The cases leave by break and not by return, so
    // that this happens.
    const int nOldMode = ::SetBkMode(hdc, TRANSPARENT);
    switch (m_nNibType)
    {
    case NibOutline:
        FOFillTranslucentPolygons(hdc, pts, &n, 1, argb);
        break;
    case NibVertical:
    case NibRising:
    case NibFalling:
    {
        // A single point has no segment, so these nibs paint nothing for it.
        if (n < 2)
            break;
        // Each segment's quadrilateral is filled on its own, so where
        // neighbours overlap the paint shows darker, as a real brush does.
        std::vector<POINT> quads;
        quads.reserve(static_cast<size_t>(n - 1) * 4);
        // Each segment becomes four corners, listed round the quadrilateral so that its sides do
        // not cross. For NibRising with size 10, a segment from (0, 0) to (30, 0) gives (-10, 10),
        // (10, -10), (40, -10), (20, 10).
        for (int i = 1; i < n; ++i)
        {
            const POINT a = pts[i - 1], b = pts[i];
            if (m_nNibType == NibVertical)
                quads.insert(quads.end(), {{a.x, a.y + s}, {a.x, a.y - s}, {b.x, b.y - s}, {b.x, b.y + s}});
            else if (m_nNibType == NibRising)
                quads.insert(quads.end(),
                             {{a.x - s, a.y + s}, {a.x + s, a.y - s}, {b.x + s, b.y - s}, {b.x - s, b.y + s}});
            else
                quads.insert(quads.end(),
                             {{a.x - s, a.y - s}, {a.x + s, a.y + s}, {b.x + s, b.y + s}, {b.x - s, b.y - s}});
        }
        const std::vector<int> counts(static_cast<size_t>(n - 1), 4);
        FOFillTranslucentPolygons(hdc, quads.data(), counts.data(), n - 1, argb);
        break;
    }
    case NibCrosses:
        // The crosses are drawn with the pen selected in the device context, so the translucent
        // fill colour plays no part here.
        for (int i = 0; i < n; ++i)
        {
            const POINT p = pts[i];
            ::MoveToEx(hdc, p.x - s, p.y + s, nullptr);
            ::LineTo(hdc, p.x + s, p.y - s);
            ::MoveToEx(hdc, p.x - s, p.y - s, nullptr);
            ::LineTo(hdc, p.x + s, p.y + s);
        }
        break;
    default:
        break;
    }
    ::SetBkMode(hdc, nOldMode);
}

void CFOPaintLineShape::DrawFlat(CDC* pDC)
{
    // An empty stroke passes a null pointer, on which Paint returns at once.
    Paint(pDC, m_points.empty() ? nullptr : m_points.data(), GetPointCount());
}

void CFOPaintLineShape::DrawBody(CDC* pDC)
{
    if (m_points.empty())
        return;
    DrawFlat(pDC);
}

void CFOPaintLineShape::DrawTrackPolygon(CDC* pDC)
{
    // The track's own size is passed on, so the preview does not depend on the number of resting
    // points.
    const std::vector<POINT>& track = TrackOrCurrentPoints();
    Paint(pDC, track.empty() ? nullptr : track.data(), static_cast<int>(track.size()));
}
