/*
 * Carries a polyline through its life: the points and the two ends together make up its area, its
 * hit test and its drawing. Points exist in two forms, base points before the matrix and m_points
 * after it. A move is worked out on transformed positions by MoveWithRule, then either taken back
 * through the matrix into the base points (MovePoint) or put into the track points alone
 * (TrackMovePoint). After a real move RecalcPoints has to come before UpdateComp, which takes the
 * bounds from m_points.
 */
#include "engine/lines/FOLineFamilyShape.h"

#include "engine/base/DefaultShapeStyle.h"
#include "engine/lines/FOBaseEndObject.h"
#include "engine/lines/FOElbowRouter.h"
#include "engine/lines/FOStrokeHit.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FORecordVariants.h"
#include "framework/Archive.h"
#include "framework/DC.h"

IMPLEMENT_DYNAMIC(CFOLineFamilyShape, CFOLineEndsShape)

CFOLineFamilyShape::CFOLineFamilyShape() : m_bRightAngle(0)
{
}

namespace {
void SetLineDefaults(CFOCompProperties& record, const FORecordChange& change)
{
    record.SetType(change.nValue);
    record.SetFillType(1);
    record.SetFillColor(0);
    CFODrawShape::ApplyDefaultStyleTo(record);
}
}

void CFOLineFamilyShape::InitLineDefaults(int nTypeCode)
{
    m_bRotatable = TRUE;
    // Every new line of a kind gets the same record: shared, not copied.
    FORecordChange change;
    change.nKind = FORecordChange::LineDefaults;
    change.nValue = nTypeCode;
    // The record depends on the default style as well as on the type code, so the change names
    // both: the same code under another style generation is a different change.
    change.nGeneration = FOGetDefaultStyleGeneration();
    ChangeRecord(change, SetLineDefaults);
    m_bRightAngle = 0;
    m_bShadow = TRUE;
    m_bFill = FALSE;
}

// The flags repeat those of InitLineDefaults, which is not called here because it would make a
// record; the two sets have to stay equal.
CFOLineFamilyShape::CFOLineFamilyShape(FOMadeToLoad made) : CFOLineEndsShape(made), m_bRightAngle(0)
{
    m_bRotatable = TRUE;
    m_bShadow = TRUE;
    m_bFill = FALSE;
}

CFOLineFamilyShape::CFOLineFamilyShape(const CFOLineFamilyShape& source)
    : CFOLineEndsShape(source), m_bRightAngle(source.m_bRightAngle)
{
}

void CFOLineFamilyShape::Serialize(CArchive& ar)
{
    CFODrawShape::Serialize(ar);
    if (ar.IsStoring())
        ar << m_bRightAngle;
    else
        ar >> m_bRightAngle;
    SerializeEnds(ar);
}

void CFOLineFamilyShape::UpdateArea(CFOArea* pArea)
{
    if (!pArea || m_points.empty())
        return;
    pArea->Build(m_points.data(), GetPointCount(), CFOArea::OpenPolyline);
    AddEndsToArea(pArea, m_points.data(), GetPointCount());
    // Taken after the ends are appended, so the position covers them as well.
    m_rcPosition = pArea->GetBoundRect();
}

void CFOLineFamilyShape::UpdateComp()
{
    if (m_points.empty() || m_pStartArrow || m_pEndArrow)
    {
        CFOLineEndsShape::UpdateComp();
        return;
    }
    m_rcPosition = CFOArea::PolylineBounds(m_points.data(), GetPointCount());
    DeferArea();
}

void CFOLineFamilyShape::UpdateCompOnLoad()
{
    // A stroke this program stored holds its segments' bounds as its
    // position already, which its load saw while reading the points.
    const bool bAtBounds = LoadedAtPointBounds();
    // The finding holds for one load only, so it is cleared once read.
    SetLoadedAtPointBounds(false);
    if (bAtBounds && GetPointCount() >= 2 && !m_pStartArrow && !m_pEndArrow)
        DeferArea();
    else
        UpdateComp();
}

double CFOLineFamilyShape::GetStrokeReach() const
{
    const CFOCompProperties* pRecord = ReadDefaultProperty();
    const int nWidth = pRecord ? pRecord->GetPenWidth() : 1;
    // A pen of width 0 or 1 draws one pixel wide.
    return nWidth > 1 ? nWidth / 2.0 : 0.5;
}

BOOL CFOLineFamilyShape::PtInShape(int x, int y, int tolerance, BOOL bSaved) const
{
    (void)bSaved;
    const int n = GetPointCount();
    // With pen width 4 and tolerance 3, a hit lies within 5 of a segment; a negative tolerance
    // counts as 0.
    const double reach = GetStrokeReach() + (tolerance > 0 ? tolerance : 0);
    if (FOPolylineWithin(m_points.data(), n, x, y, reach))
        return TRUE;
    for (CFOBaseEndObject* pEnd : {m_pStartArrow, m_pEndArrow})
    {
        if (!pEnd || pEnd->GetPointCount() == 0)
            continue;
        const POINT* outline = pEnd->GetPoints();
        const int count = pEnd->GetPointCount();
        // An outline of one or two points encloses nothing, so it is tested as a line within the
        // tolerance; from three points on, the inside counts and the tolerance does not.
        if (count < 3 ? FOPolylineWithin(outline, count, x, y, tolerance > 0 ? tolerance : 0)
                      : FOPolygonHolds(outline, count, x, y))
            return TRUE;
    }
    return FALSE;
}

// Moves pos[nIndex] and at most its two direct neighbours. The index is not checked here; both
// callers do that first. With right angles on, moving point 1 of (0,0) (10,0) (10,10) (20,10) by
// (3,5) drops the 5, since the point shares its y with the first, and takes point 2 along: (0,0)
// (13,0) (13,10) (20,10).
void CFOLineFamilyShape::MoveWithRule(std::vector<POINT>& pos, int nIndex, int dx, int dy) const
{
    const int n = static_cast<int>(pos.size());
    if (!m_bRightAngle)
    {
        pos[nIndex].x += dx;
        pos[nIndex].y += dy;
        return;
    }
    // Copied before anything moves, so the tests below compare positions from before the move.
    const POINT first = pos[0], last = pos[n - 1], p = pos[nIndex];
    if (nIndex == 1)
    {
        if (p.x == first.x)
            dx = 0;
        if (p.y == first.y)
            dy = 0;
    }
    // In a three-point elbow the corner is next to both ends and so cannot move at all.
    if (nIndex == n - 2)
    {
        if (p.x == last.x)
            dx = 0;
        if (p.y == last.y)
            dy = 0;
    }
    if (nIndex >= 2)
    {
        POINT& prev = pos[nIndex - 1];
        int ox = dx, oy = dy;
        // Moving the last point of (0,0) (10,0) (10,10) by (5,4) gives (0,0) (15,0) (15,14).
        if (nIndex == n - 1)
        {
            // The neighbour follows across the segment only.
            if (prev.x == last.x)
                oy = 0;
            if (prev.y == last.y)
                ox = 0;
        }
        if (nIndex == 2)
        {
            if (prev.x == first.x)
                ox = 0;
            if (prev.y == first.y)
                oy = 0;
        }
        prev.x += ox;
        prev.y += oy;
    }
    // The last point does not follow its neighbour.
    if (nIndex + 1 < n - 1)
    {
        POINT& next = pos[nIndex + 1];
        int ox = dx, oy = dy;
        if (nIndex + 1 == n - 2)
        {
            if (next.x == last.x)
                ox = 0;
            if (next.y == last.y)
                oy = 0;
        }
        if (nIndex == 0)
        {
            if (next.x == first.x)
                oy = 0;
            if (next.y == first.y)
                ox = 0;
        }
        next.x += ox;
        next.y += oy;
    }
    pos[nIndex].x += dx;
    pos[nIndex].y += dy;
}

BOOL CFOLineFamilyShape::MovePoint(int nIndex, int dx, int dy)
{
    if (nIndex < 0 || nIndex >= GetPointCount())
        return FALSE;
    std::vector<POINT> pos(m_points);
    MoveWithRule(pos, nIndex, dx, dy);
    // MoveWithRule changes nothing beyond these neighbours, so the other points are spared the
    // trip through the inverse matrix and its rounding.
    const int lo = nIndex > 0 ? nIndex - 1 : 0;
    const int hi = nIndex + 1 < GetPointCount() ? nIndex + 1 : nIndex;
    std::vector<POINT>& base = OwnBasePoints();
    for (int i = lo; i <= hi; ++i)
    {
        CPoint pt(pos[i]);
        if (m_pMatrix)
            m_pMatrix->InverseTransformPoint(pt);
        base[i] = pt;
    }
    RecalcPoints();
    UpdateComp();
    return TRUE;
}

BOOL CFOLineFamilyShape::TrackMovePoint(int nIndex, int dx, int dy)
{
    if (nIndex < 0 || nIndex >= GetTrackPointCount() || nIndex >= GetPointCount())
        return FALSE;
    CFOMatrix& scratch = GetTracking().scratch;
    scratch = m_pMatrix ? *m_pMatrix : CFOMatrix();
    // Starts from the base points on each call, so dx and dy count from the saved position: a dx
    // of 5 and then 7 leaves the point moved by 7, not 12.
    std::vector<POINT> pos(BasePoints());
    scratch.TransformPoints(pos.data(), static_cast<int>(pos.size()));
    MoveWithRule(pos, nIndex, dx, dy);
    EnsureTrackPoints();
    std::vector<POINT>& track = TrackStore();
    const size_t n = std::min(pos.size(), track.size());
    for (size_t i = 0; i < n; ++i)
        track[i] = pos[i];
    return TRUE;
}

void CFOLineFamilyShape::DrawShadow(CDC* pDC)
{
    const CFOCompProperties* pRecord = ReadDefaultProperty();
    if (!pRecord || m_points.empty())
        return;
    const std::vector<POINT> shifted = ShadowPoints(*pRecord);
    DrawPolyline(pDC, shifted.data(), GetPointCount());
    DrawOutlineEndsAt(pDC, shifted.data(), GetPointCount());
}

void CFOLineFamilyShape::DrawTrackPolygon(CDC* pDC)
{
    const std::vector<POINT>& track = TrackOrCurrentPoints();
    if (track.empty())
        return;
    DrawPolyline(pDC, track.data(), static_cast<int>(track.size()));
    DrawOutlineEndsAt(pDC, track.data(), static_cast<int>(track.size()));
}

void CFOLineFamilyShape::DrawFlat(CDC* pDC)
{
    if (m_points.empty())
        return;
    DrawPolyline(pDC, m_points.data(), GetPointCount());
    DrawEnds(pDC, m_points.data(), GetPointCount(), FALSE);
}

BOOL CFOLineFamilyShape::IsAllAxisAligned() const
{
    // Two equal neighbours count as aligned; the pair (0,0) (5,3) does not.
    for (size_t i = 1; i < m_points.size(); ++i)
        if (m_points[i].x != m_points[i - 1].x && m_points[i].y != m_points[i - 1].y)
            return FALSE;
    return TRUE;
}

void CFOLineFamilyShape::RouteRightAngle()
{
    if (m_points.empty())
        return;
    // Worked out before SetPointCount touches m_points; the points between the first and the last
    // are given up.
    std::vector<POINT> route = FORouteElbow(m_points.front(), m_points.back());
    SetPointCount(static_cast<int>(route.size()));
    m_points = route;
    BakeMatrix();
}

POINT CFOLineFamilyShape::GetHandlePoint(const RECT& rc, int nKind) const
{
    return FOHandlePointOf(rc, nKind);
}
