#include "engine/shapes/FOArea.h"

#include "engine/shapes/FOCurve.h"
#include "engine/shapes/FOGeometry.h"
#include "engine/shapes/FOMatrix.h"
#include "framework/Exceptions.h"

#include <algorithm>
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
{
}

CFOArea::CFOArea(const CFOArea& other) : CFOFileObject()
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
    m_rcBounds.SetRectEmpty();
}

std::vector<CFOSmallArea>& CFOArea::OwnPieces()
{
    if (!m_pPieces)
        m_pPieces = std::make_shared<std::vector<CFOSmallArea>>();
    else if (m_pPieces.use_count() > 1)
        m_pPieces = std::make_shared<std::vector<CFOSmallArea>>(*m_pPieces);
    return *m_pPieces;
}

const CFOSmallArea& CFOArea::GetAt(int i) const
{
    if (i < 0 || i >= GetCount())
        AfxThrowInvalidArgException();
    return (*m_pPieces)[i];
}

CRect CFOArea::GetPieceBoundRect(int i) const
{
    return GetAt(i).GetBoundRect();
}

void CFOArea::RecalcBounds()
{
    m_rcBounds.SetRectEmpty();
    if (GetCount() == 0)
        return;
    m_rcBounds = (*m_pPieces)[0].GetBoundRect();
    for (int i = 1; i < GetCount(); ++i)
    {
        const CRect piece = (*m_pPieces)[i].GetBoundRect();
        POINT corners[2];
        FOUnionRect(corners, m_rcBounds.left, m_rcBounds.top, m_rcBounds.right, m_rcBounds.bottom,
                    piece.left, piece.top, piece.right, piece.bottom);
        m_rcBounds.SetRect(corners[0], corners[1]);
    }
}

CRect CFOArea::GetBoundRect()
{
    RecalcBounds();
    return m_rcBounds;
}

void CFOArea::Append(const CFOArea& other)
{
    // Held here, so that appending an area to itself copies what it had.
    const std::shared_ptr<std::vector<CFOSmallArea>> pOther = other.m_pPieces;
    if (pOther && !pOther->empty())
    {
        std::vector<CFOSmallArea>& pieces = OwnPieces();
        pieces.insert(pieces.end(), pOther->begin(), pOther->end());
    }
    RecalcBounds();
}

void CFOArea::AddPiece(const POINT* pts, int n)
{
    OwnPieces().push_back(CFOSmallArea(pts, n));
}

void CFOArea::AddSegments(const POINT* pts, int n)
{
    if (n < 2)
        return;
    std::vector<CFOSmallArea>& pieces = OwnPieces();
    pieces.reserve(pieces.size() + static_cast<size_t>(n - 1));
    for (int i = 0; i + 1 < n; ++i)
        pieces.push_back(CFOSmallArea(pts + i, 2));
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
    for (int i = 0; i < GetCount(); ++i)
        if ((*m_pPieces)[i].PtInArea(x, y, tolerance))
            return TRUE;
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
        const CFOSmallArea& piece = (*m_pPieces)[i];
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
