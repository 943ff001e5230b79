/*
 * Keeps a chain of points whose two ends may be tied to ports, with a caption placed midway along
 * it. Point edits change the points first, then put tied ends back through ClipToShapes, then call
 * UpdateComp, so that what is derived comes from the final points. The base points pass through
 * the matrix to give the current points, and PutPoint keeps the two in step. Dragging works on
 * separate track points, which EnsureTrackPoints provides before they are written. DrawLabel
 * measures the caption's rectangle, and UpdateArea moves that rectangle along with the line.
 */
#include "engine/lines/FOLinkShape.h"

#include "engine/lines/FOElbowRouter.h"
#include "engine/base/DiagramGlobals.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOCoordRange.h"
#include "engine/shapes/FODrawPortsShape.h"
#include "engine/base/FOGeometry.h"
#include "engine/shapes/FOPortShape.h"
#include "framework/Archive.h"
#include "framework/DC.h"

#include <cmath>
#include <cstdlib>

IMPLEMENT_SERIAL(CFOLinkShape, CFOLineEndsShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kLinkTypeCode = 91;
// Half the routing margins: how far each shape's rectangle is widened
// before the two are compared.
const int kHalfMargin = 25;

int Sign(int v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}
}

CFOLinkShape::CFOLinkShape()
    : m_pFromPort(nullptr), m_pToPort(nullptr), m_ptLabel(0, 0), m_rcLabel(0, 0, 0, 0), m_nClipTolerance(4),
      m_bLabelBox(TRUE)
{
    m_bRotatable = TRUE;
    if (CFOCompProperties* pRecord = GetDefaultProperty())
    {
        pRecord->SetType(kLinkTypeCode);
        pRecord->SetFillType(1);
        pRecord->SetFontSize(12);
        pRecord->SetFillColor(RGB(255, 255, 255));
    }
    m_bText = TRUE;
    m_bShadow = TRUE;
}

// The keys are copied though the ports are not, so the copy still names the ports it belongs to.
// The label rectangle starts empty and gets its size from the next DrawLabel.
CFOLinkShape::CFOLinkShape(const CFOLinkShape& source)
    : CFOLineEndsShape(source), IFOLinkEnds(), m_pFromPort(nullptr), m_pToPort(nullptr), m_ptLabel(source.m_ptLabel),
      m_rcLabel(0, 0, 0, 0), m_strFromKey(source.m_strFromKey), m_strToKey(source.m_strToKey),
      m_nClipTolerance(source.m_nClipTolerance), m_bLabelBox(source.m_bLabelBox)
{
    m_bRotatable = TRUE;
}

CFODrawShape* CFOLinkShape::Copy() const
{
    return new CFOLinkShape(*this);
}

void CFOLinkShape::Serialize(CArchive& ar)
{
    // Reading takes the parts in the order of writing: base record, ends, two label coordinates,
    // from key, to key. A change to one branch needs the same change in the other.
    CFODrawShape::Serialize(ar);
    SerializeEnds(ar);
    if (ar.IsStoring())
    {
        const int label[2] = {m_ptLabel.x, m_ptLabel.y};
        ar.Write(label, sizeof(label));
        ar << m_strFromKey << m_strToKey;
        return;
    }
    int label[2] = {0, 0};
    ar.EnsureRead(label, sizeof(label));
    // The coordinates are checked before they are stored. One out of range throws, and the label
    // point and keys keep the values they had.
    if (!FOInCoordRange(label[0]) || !FOInCoordRange(label[1]))
        AfxThrowArchiveException(CArchiveException::badIndex);
    m_ptLabel = CPoint(label[0], label[1]);
    ar >> m_strFromKey >> m_strToKey;
    // The page binds the ports again by their keys.
    m_pFromPort = nullptr;
    m_pToPort = nullptr;
}

void CFOLinkShape::Create(const RECT& rcPos, CString strCaption)
{
    // The count is set first because the two assignments below index m_points directly.
    SetPointCount(2);
    m_points[0] = POINT{rcPos.left, rcPos.top};
    m_points[1] = POINT{rcPos.right, rcPos.bottom};
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        pRecord->SetCaption(strCaption);
    BakeMatrix();
    UpdateComp();
}

void CFOLinkShape::PutEndsOnPorts(int n)
{
    // An end without a port keeps its point. With a bound to port n must be at least 1, since n -
    // 1 is used as an index unchecked; ClipToShapes and RouteBetweenShapes both return earlier
    // when n is below 2.
    if (m_pFromPort)
        PutPoint(0, m_pFromPort->GetPosition());
    if (m_pToPort)
        PutPoint(n - 1, m_pToPort->GetPosition());
}

void CFOLinkShape::PutPoint(int nIndex, POINT pt)
{
    // The base points need their own copy only once the matrix moves them
    // (taken before the current point changes).
    if (!KeptBasePoints().empty() || HasTransform())
    {
        // The wanted page point is carried back through the matrix, so that transforming the base
        // point later gives pt again. With a matrix that only shifts by (10, 0), pt (50, 20) is
        // stored as base point (40, 20).
        CPoint base(pt);
        if (m_pMatrix)
            m_pMatrix->InverseTransformPoint(base);
        OwnBasePoints()[nIndex] = base;
    }
    m_points[nIndex] = pt;
}

BOOL CFOLinkShape::SetLinkPoints(const POINT* pts, int n, CFOPortShape* pFrom, CFOPortShape* pTo)
{
    SetPointCount(n);
    // The copy takes as many points as SetPointCount left, so pts must hold at least that many. A
    // null pts skips the copy, and the ports are still bound.
    if (pts)
        std::copy(pts, pts + GetPointCount(), m_points.begin());
    if (pFrom)
        SetFromPort(pFrom);
    if (pTo)
        SetToPort(pTo);
    BakeMatrix();
    // Snapping comes after the ports are set, because it reads them, and before UpdateComp, which
    // needs the final ends.
    ClipToShapes();
    UpdateComp();
    return TRUE;
}

BOOL CFOLinkShape::SetLinkPointArray(const CArray<CPoint>& points, CFOPortShape* pFrom, CFOPortShape* pTo)
{
    return SetLinkPoints(points.GetData(), static_cast<int>(points.GetSize()), pFrom, pTo);
}

CPoint CFOLinkShape::GetFirstPoint() const
{
    return m_points.empty() ? CPoint(0, 0) : CPoint(m_points.front());
}

CPoint CFOLinkShape::GetLastPoint() const
{
    return m_points.empty() ? CPoint(0, 0) : CPoint(m_points.back());
}

// Only the index is tested against this link. The point belongs to the caller and need not be one
// of the link's own, which is why the method can be const.
BOOL CFOLinkShape::OffsetPointIn(int nIndex, POINT& pt, int dx, int dy) const
{
    if (nIndex < 0 || nIndex >= GetPointCount())
        return FALSE;
    pt.x += dx;
    pt.y += dy;
    return TRUE;
}

// The same as OffsetPointIn, but limited by the track point count, which can differ from the point
// count once the track has been routed.
BOOL CFOLinkShape::OffsetPointAt(int nIndex, POINT& pt, int dx, int dy) const
{
    if (nIndex < 0 || nIndex >= GetTrackPointCount())
        return FALSE;
    pt.x += dx;
    pt.y += dy;
    return TRUE;
}

BOOL CFOLinkShape::IsBoundEnd(int nIndex) const
{
    return (nIndex == 0 && m_pFromPort) || (nIndex == GetPointCount() - 1 && m_pToPort);
}

// --- snapping and routing ---

CPoint CFOLinkShape::ClipAtShape(CFOPortShape* pPort, POINT from, POINT to) const
{
    // Without a port, or with a port that has no parent, there is no outline to cut at and the
    // point stays where it is.
    CFODrawPortsShape* pShape = pPort ? pPort->GetParent() : nullptr;
    if (!pShape)
        return CPoint(from);
    return pShape->GetArea()->IntersectSegment(from, to, m_nClipTolerance);
}

BOOL CFOLinkShape::ClipToShapes()
{
    const int n = GetPointCount();
    if (n < 2)
        return FALSE;
    // Both ends go onto their ports before either is clipped, because in a two-point link each end
    // is the point the other is clipped towards.
    PutEndsOnPorts(n);
    // A centre port lies inside its shape, so its end is drawn back to the outline along the first
    // segment. Ends on other ports stay at the port's position.
    if (m_pFromPort && m_pFromPort->IsCenterPort())
        PutPoint(0, ClipAtShape(m_pFromPort, m_points[0], m_points[1]));
    if (m_pToPort && m_pToPort->IsCenterPort())
        PutPoint(n - 1, ClipAtShape(m_pToPort, m_points[n - 1], m_points[n - 2]));
    return TRUE;
}

BOOL CFOLinkShape::ClipTrackToShapes()
{
    const int n = GetTrackPointCount();
    if (n < 2)
        return FALSE;
    // With no bound end there is nothing to snap, so the method succeeds before a separate track
    // copy is asked for.
    if (!m_pFromPort && !m_pToPort)
        return TRUE;
    EnsureTrackPoints();
    if (m_pFromPort)
        TrackStore()[0] = m_pFromPort->GetTrackPosition();
    if (m_pToPort)
        TrackStore()[n - 1] = m_pToPort->GetTrackPosition();
    if (m_pFromPort && m_pFromPort->IsCenterPort())
        TrackStore()[0] = ClipAtShape(m_pFromPort, TrackStore()[0], TrackStore()[1]);
    if (m_pToPort && m_pToPort->IsCenterPort())
        TrackStore()[n - 1] = ClipAtShape(m_pToPort, TrackStore()[n - 1], TrackStore()[n - 2]);
    return TRUE;
}

POINT CFOLinkShape::DirectionFromShape(CFODrawPortsShape* pShape, POINT pt)
{
    const CRect rc = pShape->GetRect();
    const int cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2;
    const int hx = pt.x - cx, hy = pt.y - cy;
    // The two early returns keep hx and hy from being zero in the divisions below. A point exactly
    // at the centre leaves downwards, as (0, 1).
    if (hx == 0)
        return hy < 0 ? POINT{0, -1} : POINT{0, 1};
    if (hy == 0)
        return POINT{Sign(hx), 0};
    // Picks the side by comparing the offset from the centre with the shape's size on each axis.
    // For a rectangle 100 wide and 60 high at the origin, point (100, 40) has hx 50 and hy 10; 100
    // / 50 = 2 is less than 60 / 10 = 6, so the direction is (1, 0). Equal quotients, as at a
    // corner, fall through to the vertical direction.
    if (rc.Width() / std::abs(hx) < rc.Height() / std::abs(hy))
        return POINT{Sign(hx), 0};
    return POINT{0, Sign(hy)};
}

BOOL CFOLinkShape::RouteBetweenShapes()
{
    const int n = GetPointCount();
    if (n < 2)
        return FALSE;
    PutEndsOnPorts(n);
    POINT first = m_points[0], last = m_points[n - 1];

    POINT start, end;
    // These directions are a first choice from the two end points alone. The steps below may turn
    // them, or replace them by the side a port lies on.
    FOElbowDirections(first, last, start, end);
    CFODrawPortsShape* pFromShape = GetFromShape();
    CFODrawPortsShape* pToShape = GetToShape();
    if (pFromShape && pToShape)
    {
        CRect a = pFromShape->GetRect(), b = pToShape->GetRect();
        // Widening makes close shapes count as overlapping. Two shapes 40 apart, each widened by
        // 25, overlap by 10.
        a.InflateRect(kHalfMargin, kHalfMargin);
        b.InflateRect(kHalfMargin, kHalfMargin);
        if (a == b)
        {
            // Equal rectangles, as when both ends are on one shape, turn just the start by
            // swapping its axes: (1, 0) becomes (0, 1). The two ends then leave along different
            // axes if they shared one before.
            start = POINT{start.y, start.x};
        }
        else if (FORectsOverlap(a.left, a.top, a.right, a.bottom, b.left, b.top, b.right, b.bottom))
        {
            // Overlapping shapes leave no room for a straight way between them, so both directions
            // change axis, the end with its sign reversed. With start and end both (1, 0), start
            // becomes (0, 1) and end (0, -1).
            start = POINT{start.y, start.x};
            end = POINT{-end.y, -end.x};
        }
    }

    auto leave = [&](CFOPortShape* pPort, CFODrawPortsShape* pShape, POINT& pt, POINT& dir) {
        if (!pShape)
            return;
        // A centre port's point moves along its direction to the outline. The target lies one unit
        // beyond the shape's rectangle, for example x 101 when the right edge is at 100, so the
        // segment reaches past that edge.
        if (pPort->IsCenterPort())
        {
            const CRect rc = pShape->GetRect();
            POINT target = pt;
            if (dir.x > 0)
                target.x = rc.right + 1;
            else if (dir.x < 0)
                target.x = rc.left - 1;
            else if (dir.y > 0)
                target.y = rc.bottom + 1;
            else
                target.y = rc.top - 1;
            pt = pShape->GetArea()->IntersectSegment(pt, target, 0);
            return;
        }
        // For other ports the point stays and the direction is taken from the port's side of the
        // shape, so any turning done above has no effect on this end.
        dir = DirectionFromShape(pShape, pt);
    };
    leave(m_pFromPort, pFromShape, first, start);
    leave(m_pToPort, pToShape, last, end);

    const std::vector<POINT> route = FORouteElbow(first, last, start, end);
    // The route replaces the whole chain, so earlier inner points are lost. UpdateComp is not
    // called here; a caller that needs the areas rebuilt does that itself.
    SetPointCount(static_cast<int>(route.size()));
    m_points = route;
    BakeMatrix();
    return TRUE;
}

void CFOLinkShape::NotifyFromPort(CFODrawPortsShape* pOwner)
{
    // ClipAtShape asks the port for its parent, so the parent set here decides which outline the
    // end is cut at afterwards.
    if (m_pFromPort)
        m_pFromPort->SetParent(pOwner);
}

void CFOLinkShape::NotifyToPort(CFODrawPortsShape* pOwner)
{
    if (m_pToPort)
        m_pToPort->SetParent(pOwner);
}

// --- moving ---

BOOL CFOLinkShape::SetEndPointAtPort(CFOPortShape* pPort, int x, int y)
{
    if (!m_points.empty())
    {
        if (pPort && pPort == m_pFromPort)
            PutPoint(0, POINT{x, y});
        else if (pPort && pPort == m_pToPort)
            PutPoint(GetPointCount() - 1, POINT{x, y});
    }
    // The base ClipToShapes reads the port's position again, so with two or more points a bound
    // end finishes according to the port and not to (x, y). The port must therefore have its new
    // position before this call.
    ClipToShapes();
    UpdateComp();
    return TRUE;
}

BOOL CFOLinkShape::SetTrackEndAtPort(CFOPortShape* pPort, int x, int y)
{
    // TRUE is returned even when the port belongs to neither end, so the result does not tell
    // whether a track point was set.
    if (m_points.empty() || !pPort || (pPort != m_pFromPort && pPort != m_pToPort))
        return TRUE;
    EnsureTrackPoints();
    if (pPort == m_pFromPort)
        TrackStore().front() = POINT{x, y};
    else
        TrackStore().back() = POINT{x, y};
    return TRUE;
}

BOOL CFOLinkShape::MovePoint(int nIndex, int dx, int dy)
{
    if (nIndex < 0 || nIndex >= GetPointCount())
        return FALSE;
    PutPoint(nIndex, POINT{m_points[nIndex].x + dx, m_points[nIndex].y + dy});
    RecalcPoints();
    // Moving an inner point next to an end changes where the line meets a centre port's shape, so
    // the ends are snapped again. A bound end that was itself moved goes back to its port.
    ClipToShapes();
    UpdateComp();
    return TRUE;
}

void CFOLinkShape::Offset(POINT ptOffset)
{
    // The base points keep the points' values from before the move.
    std::vector<POINT>& base = OwnBasePoints();
    CFOMatrix* pMatrix = GetOrCreateMatrix();
    // The shift must be in the matrix before the loop, since free points are transformed by it and
    // PutPoint inverts it for bound ends.
    pMatrix->Offset(ptOffset);
    const int n = GetPointCount();
    for (int i = 0; i < n; ++i)
    {
        if (i == 0 && m_pFromPort)
            PutPoint(i, m_pFromPort->GetPosition());
        else if (i == n - 1 && m_pToPort)
            PutPoint(i, m_pToPort->GetPosition());
        else
        {
            // Free points are computed from the base points and not from their current values, so
            // rounding does not build up over repeated moves.
            POINT pt = base[i];
            pMatrix->TransformPoint(pt);
            m_points[i] = pt;
        }
    }
    // Moved back to where the matrix moves nothing: one copy serves again.
    if (!HasTransform())
        DropBasePoints();
    ClipToShapes();
    UpdateComp();
}

BOOL CFOLinkShape::MoveEndAtPort(CFOPortShape* pPort, int dx, int dy)
{
    if (pPort && pPort == m_pFromPort)
        MovePoint(0, dx, dy);
    else if (pPort && pPort == m_pToPort)
        MovePoint(GetPointCount() - 1, dx, dy);
    ClipToShapes();
    return TRUE;
}

BOOL CFOLinkShape::TrackMoveEndAtPort(CFOPortShape* pPort, int dx, int dy)
{
    if (pPort && pPort == m_pFromPort)
        TrackMovePoint(0, dx, dy);
    else if (pPort && pPort == m_pToPort)
        TrackMovePoint(GetPointCount() - 1, dx, dy);
    return TRUE;
}

BOOL CFOLinkShape::OffsetPortPoint(CFOPortShape* pPort, int dx, int dy)
{
    if (pPort)
    {
        CPoint pt = pPort->GetPosition();
        pt.Offset(dx, dy);
        pPort->SetPosition(pt);
    }
    return TRUE;
}

BOOL CFOLinkShape::TrackMovePoint(int nIndex, int dx, int dy)
{
    // The index must fit both lists: it reads a base point and writes a track point, and a routed
    // track may have a different number of points.
    if (nIndex < 0 || nIndex >= GetTrackPointCount() || nIndex >= GetPointCount())
        return FALSE;
    CFOMatrix& scratch = GetTracking().scratch;
    scratch = m_pMatrix ? *m_pMatrix : CFOMatrix();
    // Starting from the base point makes (dx, dy) the whole distance since the drag began. Calls
    // with dx 5 and then 8 leave the point 8 away, not 13.
    POINT pt = BasePoints()[nIndex];
    scratch.TransformPoint(pt);
    EnsureTrackPoints();
    TrackStore()[nIndex] = POINT{pt.x + dx, pt.y + dy};
    return TRUE;
}

BOOL CFOLinkShape::TrackMovePointAt(int nIndex, int dx, int dy)
{
    if (nIndex < 0 || nIndex >= GetTrackPointCount())
        return FALSE;
    EnsureTrackPoints();
    // Here the distance is added to the track point as it stands, so steps of 5 and then 8 move it
    // by 13 in all, unlike in TrackMovePoint.
    return OffsetPointAt(nIndex, TrackStore()[nIndex], dx, dy);
}

void CFOLinkShape::TrackOffset(POINT ptOffset)
{
    CFOMatrix& scratch = GetTracking().scratch;
    scratch = m_pMatrix ? *m_pMatrix : CFOMatrix();
    scratch.Offset(ptOffset);
    EnsureTrackPoints();
    const std::vector<POINT>& base = BasePoints();
    const int n = std::min(GetTrackPointCount(), GetPointCount());
    for (int i = 0; i < n; ++i)
    {
        // Bound ends keep their track points, which are set from the ports by other methods. The
        // remaining points are set afresh from the base points, so ptOffset is the whole distance
        // dragged.
        if ((i == 0 && m_pFromPort) || (i == GetTrackPointCount() - 1 && m_pToPort))
            continue;
        POINT pt = base[i];
        scratch.TransformPoint(pt);
        TrackStore()[i] = pt;
    }
}

void CFOLinkShape::TrackOffsetEnds(int dx, int dy, int ex, int ey)
{
    const int n = GetTrackPointCount();
    if (n > 0 && (m_pFromPort || m_pToPort))
        EnsureTrackPoints();
    // Bound ends move back by (ex, ey), and this adds up from call to call. TrackOffset then skips
    // them and places the free points at (dx, dy) from their transformed base points. With dx 10
    // and ex 3, a bound end at x 50 goes to 47 and a free point at 0 goes to 10.
    if (n > 0 && m_pFromPort)
        TrackStore()[0] = POINT{TrackStore()[0].x - ex, TrackStore()[0].y - ey};
    if (n > 0 && m_pToPort)
        TrackStore()[n - 1] = POINT{TrackStore()[n - 1].x - ex, TrackStore()[n - 1].y - ey};
    TrackOffset(CPoint(dx, dy));
}

void CFOLinkShape::TrackOffsetAll(int dx, int dy)
{
    // Unlike TrackOffset, this moves bound ends too and adds to the track points as they are.
    EnsureTrackPoints();
    for (POINT& pt : TrackStore())
    {
        pt.x += dx;
        pt.y += dy;
    }
}

void CFOLinkShape::UpdateEndForPort(CFOPortShape* pPort, int dx, int dy, int ex, int ey)
{
    const int n = GetTrackPointCount();
    const bool fromPort = pPort && pPort == m_pFromPort;
    // A port bound at both ends counts as the from port here, so the last point then takes the
    // other branch and moves by (-ex, -ey).
    const bool toPort = pPort && pPort == m_pToPort && !fromPort;
    EnsureTrackPoints();
    for (int i = 0; i < n; ++i)
    {
        POINT& pt = TrackStore()[i];
        if ((fromPort && i == 0) || (toPort && i == n - 1))
        {
            pt.x += dx;
            pt.y += dy;
        }
        else
        {
            pt.x -= ex;
            pt.y -= ey;
        }
    }
}

int CFOLinkShape::ResetLinkTrackPoints()
{
    ClipToShapes();
    // The call must name the base class: this class's own ResetTrackPoints calls
    // ResetLinkTrackPoints, so an unqualified call would recurse without end.
    CFOLineEndsShape::ResetTrackPoints();
    const int n = GetTrackPointCount();
    // Only a bound end needs a track copy: it follows its port's track.
    if (n > 0 && (m_pFromPort || m_pToPort))
        EnsureTrackPoints();
    if (n > 0 && m_pFromPort)
        TrackStore()[0] = m_pFromPort->GetTrackPosition();
    if (n > 0 && m_pToPort)
        TrackStore()[n - 1] = m_pToPort->GetTrackPosition();
    return m_pToPort ? n - 1 : n;
}

int CFOLinkShape::ResetTrackFromPoints()
{
    // The current ends are snapped before the track copy is dropped, since the points then stand
    // in for the track. Bound ends are not set to their ports' track positions, as
    // ResetLinkTrackPoints does.
    ClipToShapes();
    // The track points are the points again: the copy goes.
    DropTrackPoints();
    return GetTrackPointCount();
}

void CFOLinkShape::RouteRightAngle()
{
    if (m_points.empty())
        return;
    // Routes from the two end points alone, without looking at ports or shapes, and discards the
    // inner points.
    const std::vector<POINT> route = FORouteElbow(m_points.front(), m_points.back());
    SetPointCount(static_cast<int>(route.size()));
    m_points = route;
    BakeMatrix();
}

void CFOLinkShape::RouteRightAngleTrack()
{
    const std::vector<POINT>& track = TrackOrCurrentPoints();
    if (track.empty())
        return;
    // The route is built in its own vector and swapped in afterwards, because track may refer to
    // the very store being replaced.
    std::vector<POINT> route = FORouteElbow(track.front(), track.back());
    TrackStore().swap(route);
}

BOOL CFOLinkShape::InsertPoints(int nIndex, const POINT* pts, int n)
{
    const BOOL bDone = CFODrawShape::InsertPoints(nIndex, pts, n);
    // An inserted point may become an end or the neighbour of one, so the ends are snapped again.
    // This also runs when the insertion reports FALSE.
    ClipToShapes();
    UpdateComp();
    return bDone;
}

BOOL CFOLinkShape::RemovePoint(int nIndex)
{
    const BOOL bDone = CFODrawShape::RemovePoint(nIndex);
    // When an end point has been removed, its neighbour becomes the end and must be put on the
    // port.
    ClipToShapes();
    UpdateComp();
    return bDone;
}

// --- label ---

int CFOLinkShape::SegmentLength(int x1, int y1, int x2, int y2)
{
    // The squares are taken in 64 bits: a difference of 50000 squares to 2500000000, more than a
    // 32-bit int holds.
    const long long dx = x2 - x1, dy = y2 - y1;
    const float length = std::sqrt(static_cast<float>(dx * dx + dy * dy));
    // Rounds to the nearest whole unit, so 1.41 gives 1 and 2.83 gives 3.
    return static_cast<int>(std::floor(length + 0.5f));
}

int CFOLinkShape::GetTotalLength() const
{
    int total = 0;
    // Adds lengths that are already rounded, through the virtual Distance. LabelPositionAlong
    // calls SegmentLength directly, so overriding Distance changes this total but not the label's
    // place.
    for (size_t i = 1; i < m_points.size(); ++i)
        total += Distance(m_points[i - 1].x, m_points[i - 1].y, m_points[i].x, m_points[i].y);
    return total;
}

CPoint CFOLinkShape::GetLabelPosition() const
{
    return LabelPositionAlong(m_points.empty() ? nullptr : m_points.data(), GetPointCount());
}

CPoint CFOLinkShape::LabelPositionAlong(const POINT* pts, int n)
{
    if (!pts || n <= 0)
        return CPoint(0, 0);
    if (n == 1)
        return CPoint(pts[0]);
    int total = 0;
    for (int i = 1; i < n; ++i)
        total += SegmentLength(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y);
    // Walks the segments until the running sum reaches half the length. For (0, 0), (20, 0), (20,
    // 60) the total is 80 and half is 40; the first segment gives 20, so the point lies 20 into
    // the second, at (20, 20).
    const int half = total / 2;
    int before = 0;
    for (int i = 1; i < n; ++i)
    {
        const POINT a = pts[i - 1], b = pts[i];
        const int sum = before + SegmentLength(a.x, a.y, b.x, b.y);
        if (sum >= half)
        {
            const int along = half - before;
            // Vertical segments are handled apart because the formula for y divides by b.x - a.x.
            // This also catches two equal points, whose length of zero would be a divisor too.
            if (a.x == b.x)
                return CPoint(a.x, b.y >= a.y ? a.y + along : a.y - along);
            const double length = std::sqrt(static_cast<double>(b.x - a.x) * (b.x - a.x) +
                                            static_cast<double>(b.y - a.y) * (b.y - a.y));
            const int x = a.x + static_cast<int>((b.x - a.x) * along / length);
            // y is derived from the already truncated x, which keeps the point close to the
            // segment. From (0, 0) to (100, 50) the length rounds to 112 and half is 56, giving x
            // 50 and y 25.
            const int y = a.y + static_cast<int>(static_cast<long long>(x - a.x) * (b.y - a.y) / (b.x - a.x));
            return CPoint(x, y);
        }
        before = sum;
    }
    return CPoint(pts[n - 1]);
}

CRect CFOLinkShape::GetPointsBoundRect() const
{
    const CRect points = CFODrawShape::GetPointsBoundRect();
    POINT corners[2];
    FOUnionRect(corners, points.left, points.top, points.right, points.bottom, m_rcLabel.left, m_rcLabel.top,
                m_rcLabel.right, m_rcLabel.bottom);
    return CRect(corners[0], corners[1]);
}

// --- area and drawing ---

void CFOLinkShape::BuildPathArea(CFOArea* pArea)
{
    // The path stays open, so the space between its ends is not part of it. A class that overrides
    // DrawPath should override this as well, or hits will not match the drawing.
    pArea->Build(m_points.data(), GetPointCount(), CFOArea::OpenPolyline);
}

void CFOLinkShape::DrawPath(CDC* pDC, const POINT* pts, int n)
{
    DrawPolyline(pDC, pts, n);
}

void CFOLinkShape::UpdateArea(CFOArea* pArea)
{
    if (!pArea || m_points.empty())
        return;
    // The path comes first because building it replaces what the area held; the line ends and the
    // label are added to it afterwards.
    BuildPathArea(pArea);
    AddEndsToArea(pArea, m_points.data(), GetPointCount());
    // The label point is computed anew at each rebuild, so one given to SetLabelPosition lasts
    // until the next UpdateArea.
    m_ptLabel = GetLabelPosition();
    // The rectangle keeps the size of the last DrawLabel and is centred on the new point. Before
    // the first drawing that size is zero.
    const int hw = (m_rcLabel.right - m_rcLabel.left) / 2, hh = (m_rcLabel.bottom - m_rcLabel.top) / 2;
    const CPoint offset = FOGetGlobals().ptLinkLabelOffset;
    m_rcLabel = CRect(m_ptLabel.x - hw + offset.x, m_ptLabel.y - hh + offset.y, m_ptLabel.x + hw + offset.x,
                      m_ptLabel.y + hh + offset.y);
    const POINT corners[4] = {{m_rcLabel.left, m_rcLabel.top},
                              {m_rcLabel.right, m_rcLabel.top},
                              {m_rcLabel.right, m_rcLabel.bottom},
                              {m_rcLabel.left, m_rcLabel.bottom}};
    CFOArea label;
    label.SetPoints(corners, 4);
    pArea->Append(label);
    // Taken last, so that the position rectangle takes in the line ends and the label as well as
    // the path.
    m_rcPosition = pArea->GetBoundRect();
}

void CFOLinkShape::GetResizeHandles(CArray<CPoint>& handles)
{
    GetPointHandles(handles);
}

void CFOLinkShape::DrawShadow(CDC* pDC)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    if (!pRecord || m_points.empty())
        return;
    const std::vector<POINT> shifted = ShadowPoints(*pRecord);
    DrawPath(pDC, shifted.data(), GetPointCount());
    DrawOutlineEndsAt(pDC, shifted.data(), GetPointCount());
}

void CFOLinkShape::DrawTrackPolygon(CDC* pDC)
{
    const std::vector<POINT>& track = TrackOrCurrentPoints();
    if (track.empty())
        return;
    // The size of the track itself is used and not GetPointCount, because a routed track can have
    // more or fewer points than the link.
    DrawPath(pDC, track.data(), static_cast<int>(track.size()));
    DrawOutlineEndsAt(pDC, track.data(), static_cast<int>(track.size()));
}

void CFOLinkShape::DrawFlat(CDC* pDC)
{
    if (m_points.empty())
        return;
    DrawPath(pDC, m_points.data(), GetPointCount());
    DrawEnds(pDC, m_points.data(), GetPointCount(), FALSE);
    // The label comes last so that its box and text lie over the line.
    DrawLabel(pDC);
}

void CFOLinkShape::DrawLabel(CDC* pDC)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    if (!pRecord)
        return;
    const CString strCaption = pRecord->GetCaption();
    const CSize extent = pDC->GetTextExtent(strCaption);
    // The 5 added units leave a small border round the text. A caption 40 wide gives hw 22, so at
    // label x 100 with no offset the rectangle runs from 78 to 122.
    const int hw = (extent.cx + 5) / 2, hh = (extent.cy + 5) / 2;
    const CPoint offset = FOGetGlobals().ptLinkLabelOffset;
    // Drawing stores the rectangle in the member because only here is a device context at hand to
    // measure the text; UpdateArea and GetPointsBoundRect use it later.
    m_rcLabel = CRect(m_ptLabel.x - hw + offset.x, m_ptLabel.y - hh + offset.y, m_ptLabel.x + hw + offset.x,
                      m_ptLabel.y + hh + offset.y);

    // Alignment values other than 1 and 2 add no flag, which means left and top, since DT_LEFT and
    // DT_TOP are zero.
    UINT nFormat = pRecord->IsMultiLine() ? DT_WORDBREAK : DT_SINGLELINE;
    if (pRecord->GetTextHorzAlign() == 1)
        nFormat |= DT_CENTER;
    else if (pRecord->GetTextHorzAlign() == 2)
        nFormat |= DT_RIGHT;
    // DT_VCENTER and DT_BOTTOM work only together with DT_SINGLELINE, so wrapped text gets no
    // vertical alignment.
    if (!pRecord->IsMultiLine())
    {
        if (pRecord->GetTextVertAlign() == 1)
            nFormat |= DT_VCENTER;
        else if (pRecord->GetTextVertAlign() == 2)
            nFormat |= DT_BOTTOM;
    }
    // The box is drawn before the text, because Rectangle also fills its inside and would cover
    // the caption.
    if (m_bLabelBox && !strCaption.IsEmpty())
        ::Rectangle(pDC->m_hDC, m_rcLabel.left, m_rcLabel.top, m_rcLabel.right, m_rcLabel.bottom);
    if (!strCaption.IsEmpty())
    {
        // A copy is passed, so m_rcLabel cannot be changed through the pointer.
        RECT rc = m_rcLabel;
        DrawText(pDC, strCaption, &rc, nFormat);
    }
}
