/*
 * Thins pointer positions into stroke points held in the caller's own array, and straightens
 * segments. Start empties that array and stores the first point; Gather then adds those that
 * PassesProximity accepts. The constraining functions leave the array alone.
 */
#include "engine/view/FOStrokeGatherer.h"

#include <algorithm>
#include <cstdlib>

BOOL CFOStrokeGatherer::IsNear(const CPoint& p, const CPoint& q)
{
    // Around q.x = 10, x from 6 to 13 is near and 14 is not.
    return p.x >= q.x - kNearUnits && p.x < q.x + kNearUnits && p.y >= q.y - kNearUnits && p.y < q.y + kNearUnits;
}

CPoint CFOStrokeGatherer::ConstrainSegment(const CPoint& ptFrom, const CPoint& ptTo)
{
    const int dx = ptTo.x - ptFrom.x, dy = ptTo.y - ptFrom.y;
    // From (0, 0), (7, -3) becomes (7, 0) and (5, 5) becomes (0, 5).
    if (std::abs(dx) > std::abs(dy))
        return CPoint(ptFrom.x + dx, ptFrom.y);
    return CPoint(ptFrom.x, ptFrom.y + dy);
}

CPoint CFOStrokeGatherer::ConstrainToAxis(const CPoint& ptDown, const CPoint& pt)
{
    const int dx = pt.x - ptDown.x, dy = pt.y - ptDown.y;
    const int m = std::max(std::abs(dx), std::abs(dy));
    const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
    CPoint r(ptDown.x + sx * m, ptDown.y + sy * m);
    if (std::abs(dx) > std::abs(dy))
        r.x = pt.x;
    else
        r.y = pt.y;
    return r;
}

void CFOStrokeGatherer::Start(const CPoint& p)
{
    m_points.RemoveAll();
    m_points.Add(p);
}

BOOL CFOStrokeGatherer::PassesProximity(const CPoint& p) const
{
    const int n = static_cast<int>(m_points.GetSize());
    const CPoint* q = m_points.GetData();
    for (int i = 0; i < n; ++i)
        if (IsNear(p, q[i]))
            return FALSE;
    return TRUE;
}

void CFOStrokeGatherer::Gather(const CPoint& p)
{
    if (IsEmpty() || PassesProximity(p))
        m_points.Add(p);
}
