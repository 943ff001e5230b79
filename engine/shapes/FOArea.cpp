#include "engine/shapes/FOArea.h"

#include "engine/base/FOCurve.h"
#include "engine/base/FOGeometry.h"
#include "engine/shapes/FOMatrix.h"
#include "framework/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

IMPLEMENT_SERIAL(CFOSmallArea, CObject, VERSIONABLE_SCHEMA | 3)
IMPLEMENT_SERIAL(CFOArea, CObject, VERSIONABLE_SCHEMA | 3)

namespace {
// Left and top edges inside, right and bottom outside.
bool InHalfOpenRect(CRect r, int x, int y)
{
    r.NormalizeRect();
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The turned band's corners are rounded twice (turned, then turned back),
// half a unit at most on each axis each time, so each lies within 1.42 units
// of the true corner. Points this far from the true band's edges get the
// same answer from both...
const double kBandSlack = 3.0;
// ...unless their row passes within this of a corner, where the crossing
// rule may meet the rounded corner itself.
const double kRowSlack = 2.0;

// Whether (x, y) lies clearly inside (1) or clearly outside (-1) the band
// within tolerance of segment a-b, or near its outline (0). The turned band
// below answers the same for a point more than the slack from its true edges
// and from the rows of its corners (where the crossing rule meets a corner),
// without the angle and the two turns; near a stroke only its few close
// segments get that far.
int ClearSideOfBand(POINT a, POINT b, int x, int y, int tolerance)
{
    const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    const double length2 = dx * dx + dy * dy;
    if (length2 == 0)
        return 0;
    const double length = std::sqrt(length2);
    // The corners' rows: a and b moved the tolerance across the segment.
    const double acrossY = dx / length * tolerance;
    const double rows[4] = {a.y - acrossY, a.y + acrossY, b.y - acrossY, b.y + acrossY};
    for (double row : rows)
        if (std::fabs(y - row) < kRowSlack)
            return 0;
    const double px = static_cast<double>(x) - a.x, py = static_cast<double>(y) - a.y;
    const double along = (px * dx + py * dy) / length;
    const double off = std::fabs(px * dy - py * dx) / length;
    if (off <= tolerance - kBandSlack && along >= kBandSlack && along <= length - kBandSlack)
        return 1;
    if (off >= tolerance + kBandSlack || along <= -kBandSlack || along >= length + kBandSlack)
        return -1;
    return 0;
}
}

// ---------------------------------------------------------------- CFOSmallArea

CFOSmallArea::CFOSmallArea() : m_nCount(0)
{
}

CFOSmallArea::CFOSmallArea(const CFOSmallArea& other)
    : CFOFileObject(), m_rcBounds(other.m_rcBounds), m_nCount(0)
{
    Assign(other.Data(), other.m_nCount);
}

CFOSmallArea::CFOSmallArea(const POINT* pts, int n) : m_nCount(0)
{
    if (pts && n > 0)
        Assign(pts, n);
    RecalcBounds();
}

CFOSmallArea& CFOSmallArea::operator=(const CFOSmallArea& other)
{
    if (this != &other)
        Assign(other.Data(), other.m_nCount);
    RecalcBounds();
    return *this;
}

void CFOSmallArea::Assign(const POINT* pts, int n)
{
    if (n <= kInlinePoints)
    {
        std::vector<POINT>().swap(m_heap);
        std::copy(pts, pts + n, m_inline);
    }
    else
    {
        m_heap.assign(pts, pts + n);
    }
    m_nCount = n;
}

CPoint CFOSmallArea::GetPoint(int i) const
{
    if (i < 0 || i >= GetCount())
        return CPoint(0, 0);
    return CPoint(Data()[i]);
}

void CFOSmallArea::RecalcBounds()
{
    m_rcBounds.SetRectEmpty();
    FOBoundRectOfPoints(m_rcBounds, GetPoints(), GetCount());
}

BOOL CFOSmallArea::PtInArea(int x, int y, int tolerance) const
{
    // An empty piece has nothing to hit.
    if (m_nCount == 0)
        return FALSE;

    // No copy of the points: hit-testing runs this for every shape near
    // the pointer on every mouse move.
    POINT corners[4];
    const POINT* const points = Data();
    const POINT* polygon = points;
    size_t k = static_cast<size_t>(m_nCount);
    if (GetCount() == 2 && tolerance > 0)
    {
        CRect band = m_rcBounds;
        band.InflateRect(tolerance, tolerance);
        if (!InHalfOpenRect(band, x, y))
            return FALSE;
        const int clear = ClearSideOfBand(points[0], points[1], x, y, tolerance);
        if (clear != 0)
            return clear > 0;
        // Turn the segment onto the x axis, widen it there by the tolerance
        // and turn the band's corners back.
        CFOMatrix turn;
        turn.Rotate(-FOAngle(points[0].x, points[0].y, points[1].x, points[1].y));
        POINT p0 = points[0];
        POINT p1 = points[1];
        turn.TransformPoint(p0);
        turn.TransformPoint(p1);
        corners[0] = POINT{p0.x, p0.y - tolerance};
        corners[1] = POINT{p1.x, p1.y - tolerance};
        corners[2] = POINT{p1.x, p1.y + tolerance};
        corners[3] = POINT{p0.x, p0.y + tolerance};
        for (POINT& corner : corners)
            turn.InverseTransformPoint(corner);
        polygon = corners;
        k = 4;
    }
    else if (!InHalfOpenRect(m_rcBounds, x, y))
        return FALSE;

    // Crossing rule with a horizontal ray to the right of the piece.
    const int rayEnd = m_rcBounds.right + tolerance + 50;
    int crossings = 0;
    for (size_t i = 0; i < k; ++i)
    {
        const POINT& a = polygon[i];
        const POINT& b = polygon[(i + 1) % k];
        if (a.x == x && a.y == y)
            return TRUE;
        if (FOSegmentsIntersect(a.x, a.y, b.x, b.y, x, y, rayEnd, y))
            ++crossings;
    }
    return (crossings % 2) != 0;
}

void CFOSmallArea::Serialize(CArchive&)
{
    // Areas are rebuilt from the shapes' points; nothing is stored.
}

// --------------------------------------------------------------------- CFOArea

CFOArea::CFOArea()
    : m_pGroups(nullptr), m_pGroupsEnd(nullptr), m_pBounds(nullptr), m_pList(nullptr), m_nPieces(0)
{
}

CFOArea::CFOArea(const CFOArea& other)
    : CFOFileObject(), m_pGroups(nullptr), m_pGroupsEnd(nullptr), m_pBounds(nullptr), m_pList(nullptr),
      m_nPieces(0)
{
    *this = other;
}

CFOArea& CFOArea::operator=(const CFOArea& other)
{
    if (this != &other)
        m_pPieces = other.m_pPieces;
    RecalcBounds();
    return *this;
}

CFOArea::~CFOArea()
{
}

void CFOArea::RemoveAll()
{
    m_pPieces.reset();
    m_pGroups = m_pGroupsEnd = m_pBounds = nullptr;
    m_pList = nullptr;
    m_nPieces = 0;
    m_rcBounds.SetRectEmpty();
}

void CFOArea::Pieces::Add(const CFOSmallArea& piece, const RECT& rcBounds)
{
    if (bounds.size() % kGroup == 0)
    {
        groups.push_back(rcBounds);
    }
    else
    {
        RECT& group = groups.back();
        group.left = std::min(group.left, rcBounds.left);
        group.top = std::min(group.top, rcBounds.top);
        group.right = std::max(group.right, rcBounds.right);
        group.bottom = std::max(group.bottom, rcBounds.bottom);
    }
    list.push_back(piece);
    bounds.push_back(rcBounds);
}

CFOArea::Pieces& CFOArea::OwnPieces()
{
    if (!m_pPieces)
        m_pPieces = std::make_shared<Pieces>();
    else if (m_pPieces.use_count() > 1)
        m_pPieces = std::make_shared<Pieces>(*m_pPieces);
    return *m_pPieces;
}

const CFOSmallArea& CFOArea::GetAt(int i) const
{
    if (i < 0 || i >= GetCount())
        AfxThrowInvalidArgException();
    return m_pPieces->list[i];
}

CRect CFOArea::GetPieceBoundRect(int i) const
{
    return GetAt(i).GetBoundRect();
}

void CFOArea::RecalcBounds()
{
    m_rcBounds.SetRectEmpty();
    m_pGroups = m_pPieces ? m_pPieces->groups.data() : nullptr;
    m_pGroupsEnd = m_pPieces ? m_pGroups + m_pPieces->groups.size() : nullptr;
    m_pBounds = m_pPieces ? m_pPieces->bounds.data() : nullptr;
    m_pList = m_pPieces ? m_pPieces->list.data() : nullptr;
    m_nPieces = GetCount();
    if (GetCount() == 0)
        return;
    m_rcBounds = m_pPieces->bounds[0];
    for (int i = 1; i < GetCount(); ++i)
        WidenBounds(m_rcBounds, m_pPieces->bounds[i]);
}

void CFOArea::WidenBounds(CRect& rc, const CRect& piece)
{
    // FOUnionRect's rules, written out for the normalised rectangles an area
    // holds (every bound is a min/max of points): a null rectangle or a
    // piece without extent takes no part. Building a stroke's area and
    // loading a page run this once for every segment.
    if (rc.IsRectNull())
        rc = piece;
    else if (piece.IsRectNull() || (piece.left == piece.right && piece.top == piece.bottom))
        return;
    else if (rc.left == rc.right && rc.top == rc.bottom)
        rc = piece;
    else
        rc.SetRect(std::min(rc.left, piece.left), std::min(rc.top, piece.top), std::max(rc.right, piece.right),
                   std::max(rc.bottom, piece.bottom));
}

CRect CFOArea::PolylineBounds(const POINT* pts, int n)
{
    // The built area's bounds to the unit, in one pass (every loaded stroke
    // asks): its pieces join end to end, so a piece that WidenBounds skips
    // for want of extent lies on its neighbour's end, and the joined bounds
    // are those of all the points.
    CRect rc(0, 0, 0, 0);
    if (!pts || n < 2)
        return rc;
    FOBoundRectOfPoints(rc, pts, n);
    return rc;
}

CRect CFOArea::GetBoundRect()
{
    RecalcBounds();
    return m_rcBounds;
}

void CFOArea::Append(const CFOArea& other)
{
    // Held here, so that appending an area to itself copies what it had.
    const std::shared_ptr<Pieces> pOther = other.m_pPieces;
    if (pOther && !pOther->list.empty())
    {
        Pieces& pieces = OwnPieces();
        const size_t n = pOther->list.size();
        for (size_t i = 0; i < n; ++i)
            pieces.Add(pOther->list[i], pOther->bounds[i]);
    }
    RecalcBounds();
}

void CFOArea::AddPiece(const POINT* pts, int n)
{
    const CFOSmallArea piece(pts, n);
    OwnPieces().Add(piece, piece.GetBoundRect());
}

void CFOArea::AddSegments(const POINT* pts, int n)
{
    if (n < 2)
        return;
    Pieces& pieces = OwnPieces();
    pieces.list.reserve(pieces.list.size() + static_cast<size_t>(n - 1));
    pieces.bounds.reserve(pieces.bounds.size() + static_cast<size_t>(n - 1));
    for (int i = 0; i + 1 < n; ++i)
    {
        const CFOSmallArea piece(pts + i, 2);
        pieces.Add(piece, piece.GetBoundRect());
    }
}

void CFOArea::Build(const POINT* pts, int n, int kind)
{
    RemoveAll();
    if (!pts || n < 0)
        n = 0;
    CArray<CPoint> flat;
    switch (kind)
    {
    case OpenPolyline:
        AddSegments(pts, n);
        break;
    case FilledPolygon:
        if (n == 2)
            AddSegments(pts, n);
        AddPiece(pts, n);
        break;
    case OpenBezier:
        if (n > 3)
        {
            FOFlattenPolyBezier(flat, pts, n);
            AddSegments(flat.GetData(), static_cast<int>(flat.GetSize()));
        }
        else
        {
            AddSegments(pts, n);
        }
        break;
    case ClosedBezier:
        if (n >= 4)
        {
            FOFlattenPolyBezier(flat, pts, n);
            AddPiece(flat.GetData(), static_cast<int>(flat.GetSize()));
        }
        else
        {
            if (n == 2)
                AddSegments(pts, n);
            AddPiece(pts, n);
        }
        break;
    default:
        return;
    }
    RecalcBounds();
}

void CFOArea::SetPoints(const POINT* pts, int n)
{
    Build(pts, n, FilledPolygon);
}

BOOL CFOArea::PtInArea(int x, int y, int tolerance) const
{
    // A piece can only be hit within its bounds widened by the tolerance
    // (pieces' bounds are never inverted); the exact test decides.
    const int t = std::max(tolerance, 0);
    auto away = [&](const RECT& r) {
        return (x < r.left - t) | (x >= r.right + t) | (y < r.top - t) | (y >= r.bottom + t);
    };
    const int nGroups = static_cast<int>(m_pGroupsEnd - m_pGroups);
    for (int g = 0; g < nGroups; ++g)
    {
        if (away(m_pGroups[g]))
            continue;
        const int end = std::min(m_nPieces, (g + 1) * kGroup);
        for (int i = g * kGroup; i < end; ++i)
            if (!away(m_pBounds[i]) && m_pList[i].PtInArea(x, y, tolerance))
                return TRUE;
    }
    return FALSE;
}

CPoint CFOArea::IntersectSegment(POINT from, POINT to, int extend) const
{
    if (from.x == to.x && from.y == to.y)
        return CPoint(from);

    const bool xMajor = std::abs(to.y - from.y) < std::abs(to.x - from.x);
    const bool forward = xMajor ? from.x < to.x : from.y < to.y;
    auto further = [&](const POINT& p, const POINT& than) {
        const int a = xMajor ? p.x : p.y;
        const int b = xMajor ? than.x : than.y;
        return forward ? a > b : a < b;
    };

    POINT best = from;
    auto tryEdge = [&](const POINT& q0, const POINT& q1) {
        if (!FOSegmentsIntersect(q0.x, q0.y, q1.x, q1.y, from.x, from.y, to.x, to.y))
            return;
        POINT crossing;
        FOLineIntersection(crossing, from.x, from.y, to.x, to.y, q0.x, q0.y, q1.x, q1.y);
        if (further(crossing, best))
            best = crossing;
    };
    for (int i = 0; i < GetCount(); ++i)
    {
        const CFOSmallArea& piece = m_pPieces->list[i];
        const POINT* q = piece.GetPoints();
        const int count = piece.GetCount();
        for (int j = 1; j < count; ++j)
            tryEdge(q[j - 1], q[j]);
        if (count >= 2)
            tryEdge(q[0], q[count - 1]);
    }

    // The crossing is measured from 'from' and rounded by adding one half
    // and dropping the fraction, which lands one unit short where the
    // segment runs towards smaller values; one unit onward puts it back on
    // the outline.
    if (to.x < from.x && best.x - 1 >= to.x)
        --best.x;
    if (to.y < from.y && best.y - 1 >= to.y)
        --best.y;

    if (extend != 0)
    {
        auto moveTowards = [](LONG& value, LONG target, int step, bool up) {
            if (up)
                value = std::min<LONG>(value + step, target);
            else
                value = std::max<LONG>(value - step, target);
        };
        if (from.x == to.x)
        {
            moveTowards(best.y, to.y, extend, to.y > from.y);
        }
        else if (from.y == to.y)
        {
            moveTowards(best.x, to.x, extend, to.x > from.x);
        }
        else
        {
            const int length = FORound(FODistance(from.x, from.y, to.x, to.y));
            moveTowards(best.x, to.x, MulDiv(extend, std::abs(to.x - from.x), length), to.x > from.x);
            moveTowards(best.y, to.y, MulDiv(extend, std::abs(to.y - from.y), length), to.y > from.y);
        }
    }
    return CPoint(best);
}

void CFOArea::Serialize(CArchive&)
{
    // Areas are rebuilt from the shapes' points; nothing is stored.
}
