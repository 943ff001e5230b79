#include "engine/lines/FOStrokeHit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

bool FOPolylineWithin(const POINT* pts, int n, int x, int y, double reach)
{
    if (!pts || n <= 0 || reach < 0)
        return false;
    const double px = x, py = y, reach2 = reach * reach;
    if (n == 1)
    {
        const double dx = px - pts[0].x, dy = py - pts[0].y;
        return dx * dx + dy * dy <= reach2;
    }
    for (int i = 0; i + 1 < n; ++i)
    {
        // Most of a stroke lies far from the point. A segment lies within
        // the steps walked from pts[i] (the larger of each step's two
        // moves) of it on either axis, so while those stay short of the
        // point's distance from pts[i] beyond the reach, the segments
        // cannot be hit and are passed over without a product.
        const double gap = std::max(std::fabs(px - pts[i].x), std::fabs(py - pts[i].y)) - reach;
        if (gap > 0)
        {
            double walked = 0;
            while (i + 1 < n)
            {
                walked += std::max(std::abs(pts[i + 1].x - pts[i].x), std::abs(pts[i + 1].y - pts[i].y));
                if (walked >= gap)
                    break;
                ++i;
            }
            if (i + 1 >= n)
                break;
        }
        const double ax = pts[i].x, ay = pts[i].y, bx = pts[i + 1].x, by = pts[i + 1].y;
        const double sx = bx - ax, sy = by - ay, qx = px - ax, qy = py - ay;
        const double length2 = sx * sx + sy * sy;
        double t = length2 > 0 ? (qx * sx + qy * sy) / length2 : 0.0;
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        const double fx = qx - t * sx, fy = qy - t * sy;
        if (fx * fx + fy * fy <= reach2)
            return true;
    }
    return false;
}

bool FOPolygonHolds(const POINT* pts, int n, int x, int y)
{
    if (!pts || n < 3)
        return false;
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++)
    {
        const POINT& a = pts[i];
        const POINT& b = pts[j];
        if (a.x == x && a.y == y)
            return true;
        // Half-open in y, so that a vertex on the ray's row counts once.
        if ((a.y > y) != (b.y > y))
        {
            const double cross = a.x + static_cast<double>(y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (x < cross)
                inside = !inside;
        }
    }
    return inside;
}
