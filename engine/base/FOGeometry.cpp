/*
 * Plane geometry on screen coordinates, where y grows downwards. The larger questions rest on the
 * smaller: rectangle overlap on containment and segment crossing, crossing on FOSideOfLine,
 * mirroring on FOVectorAngle and a rotation. Two angle conventions live side by side: FOAngle
 * counts tenths of a degree clockwise on screen, from -900 to 2700, and FOVectorAngle hundredths
 * counter-clockwise. They must not be mixed. The only state kept is a table of angles, built on
 * first use.
 */
#include "engine/base/FOGeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace {
const double kDegreesPerRadian = 57.295779513260925;
const double kRadiansPerHundredth = 0.00017453292519943296;

// Cross products of screen coordinates outgrow 32 bits quickly.
LONGLONG Mul(int a, int b) { return static_cast<LONGLONG>(a) * b; }
}

// Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. NaN gives 0, and values beyond
// the range of int, infinities included, give its nearest limit, because casting them would be
// undefined.
int FORound(double v)
{
    if (std::isnan(v))
        return 0;
    // Whole part plus the exact fraction: adding one half first (as the
    // run-time library's round does here) turns 0.49999999999999994 into 1.
    double r = std::trunc(v);
    const double fraction = v - r;
    if (fraction >= 0.5)
        r += 1;
    else if (fraction <= -0.5)
        r -= 1;
    if (r >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (r <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(r);
}

double FODistance(int x1, int y1, int x2, int y2)
{
    // Widened before subtracting, so that points far apart cannot overflow an int.
    const double dx = static_cast<double>(x1) - x2;
    const double dy = static_cast<double>(y1) - y2;
    return std::sqrt(dx * dx + dy * dy);
}

namespace {
double AngleOf(double dx, double dy)
{
    double degrees;
    if (dx != 0)
    {
        // atan covers only the right half plane, so steps to the left are turned by 180: (1,1)
        // gives 450 and (-1,-1) gives 2250.
        degrees = std::atan(dy / dx) * kDegreesPerRadian;
        if (dx < 0)
            degrees += 180;
    }
    else
    {
        // A step of no length lands here as well and counts as 90 degrees, or 900.
        degrees = dy < 0 ? -90 : 90;
    }
    return FORound(degrees * 10);
}

// The angles of the short steps strokes are made of, worked out once by the
// same arithmetic: hit-testing a stroke asks for them on every mouse move.
const int kShortStep = 16;
const int kStepSide = 2 * kShortStep + 1;

// Rows are dy and columns dx, both shifted by 16 to start at 0: the step (3,-2) is entry 14 * 33 +
// 19 = 481.
const double* ShortStepAngles()
{
    static const std::vector<double> table = [] {
        std::vector<double> t(kStepSide * kStepSide);
        for (int dy = -kShortStep; dy <= kShortStep; ++dy)
            for (int dx = -kShortStep; dx <= kShortStep; ++dx)
                t[(dy + kShortStep) * kStepSide + dx + kShortStep] = AngleOf(dx, dy);
        return t;
    }();
    return table.data();
}
}

double FOAngle(int x1, int y1, int x2, int y2)
{
    // The differences are taken in 64 bits, so that distant points cannot wrap round into the
    // table's range.
    const LONGLONG dx = static_cast<LONGLONG>(x2) - x1, dy = static_cast<LONGLONG>(y2) - y1;
    if (dx >= -kShortStep && dx <= kShortStep && dy >= -kShortStep && dy <= kShortStep)
        return ShortStepAngles()[(dy + kShortStep) * kStepSide + dx + kShortStep];
    return AngleOf(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1);
}

// Flipping y makes angles grow counter-clockwise on screen: (10,-10) gives 4500. The axes are
// answered without atan2; straight left is -18000, not 18000, and the zero vector gives 0.
int FOVectorAngle(const POINT& v)
{
    if (v.x != 0 && v.y != 0)
        return FORound(std::atan2(-static_cast<double>(v.y), static_cast<double>(v.x)) / kRadiansPerHundredth);
    if (v.x == 0 && v.y != 0)
        return v.y < 0 ? 9000 : -9000;
    return v.x < 0 ? -18000 : 0;
}

void FOMidPoint(double x1, double y1, double x2, double y2, double* mx, double* my)
{
    *mx = (x1 + x2) * 0.5;
    *my = (y1 + y2) * 0.5;
}

// Gives 1 or -1 and never 0; a point exactly on the line counts as -1. For the line from (0,0) to
// (10,0), the point (5,5) gives 1 and (5,-5) gives -1. Mul widens the products only, so the
// coordinate differences must fit in an int.
int FOSideOfLine(int x1, int y1, int x2, int y2, int px, int py)
{
    return Mul(y2 - y1, px - x1) < Mul(py - y1, x2 - x1) ? 1 : -1;
}

BOOL FOSegmentsIntersect(int ax, int ay, int bx, int by, int cx, int cy, int dx, int dy)
{
    // Each product is 1 or -1, and -1 says that the two ends lie on different sides. Both segments
    // must part the other's ends, since one alone may pass beside the other.
    return FOSideOfLine(ax, ay, bx, by, cx, cy) * FOSideOfLine(ax, ay, bx, by, dx, dy) <= 0
        && FOSideOfLine(cx, cy, dx, dy, ax, ay) * FOSideOfLine(cx, cy, dx, dy, bx, by) <= 0;
}

// Treats both segments as endless lines, so the result may lie outside either. Parallel lines give
// the first point, a.
void FOLineIntersection(POINT& out, int ax, int ay, int bx, int by, int cx, int cy, int dx, int dy)
{
    const double denominator = static_cast<double>(Mul(bx - ax, dy - cy) - Mul(by - ay, dx - cx));
    if (denominator == 0)
    {
        out.x = ax;
        out.y = ay;
        return;
    }
    // The fraction of the way from a to b: for (0,0)-(10,0) and (4,-5)-(4,5) it is 40 / 100, which
    // gives (4,0).
    const double t = static_cast<double>(Mul(ay - dy, dx - cx) - Mul(ax - dx, dy - cy)) / denominator;
    // Add one half and drop the fraction: the rounding connectors rely on.
    out.x = ax + static_cast<int>((bx - ax) * t + 0.5);
    out.y = ay + static_cast<int>(t * (by - ay) + 0.5);
}

BOOL FOPointNearLine(double ax, double ay, double px, double py, double bx, double by)
{
    // The cross product is distance times length, so comparing squares tests for a distance of at
    // most 1 without a root or a division. For (0,0)-(10,0), the point (5,1) gives 100 <= 100 and
    // passes; (5,2) gives 400 and fails. A line of no length accepts every point.
    const double cross = (px - ax) * (by - ay) - (py - ay) * (bx - ax);
    return cross * cross <= (by - ay) * (by - ay) + (bx - ax) * (bx - ax);
}

void FOProjectPoint(POINT& out, const POINT& p, int x1, int y1, int x2, int y2)
{
    const double u = static_cast<double>(x2) - x1;
    const double w = static_cast<double>(y1) - y2;
    const double lengthSquared = w * w + u * u;
    if (lengthSquared == 0)
    {
        out.x = x1;
        out.y = y1;
        return;
    }
    // The foot's place along the line, 0 at the first point and 1 at the second, but not limited
    // to that range: (15,4) on (0,0)-(10,0) gives 1.5 and the foot (15,0). The minus signs below
    // belong to w, which is y1 - y2.
    const double e = (w * (static_cast<double>(y1) - p.y) - u * (static_cast<double>(x1) - p.x)) / lengthSquared;
    out.x = FORound(u * e + x1);
    out.y = FORound(y1 - e * w);
}

void FOReflectPoint(POINT& p, const POINT& a, const POINT& b)
{
    if (a.x == b.x)
    {
        p.x = 2 * a.x - p.x;
        return;
    }
    if (a.y == b.y)
    {
        p.y = 2 * a.y - p.y;
        return;
    }
    // The two diagonals mirror exactly by swapping coordinates.
    if (b.x - a.x == b.y - a.y)
    {
        // Built whole before p is assigned, because each new coordinate needs the other's old
        // value.
        const POINT q = { p.y + a.x - a.y, p.x + a.y - a.x };
        p = q;
        return;
    }
    if (b.x - a.x == a.y - b.y)
    {
        const POINT q = { a.x + a.y - p.y, a.y + a.x - p.x };
        p = q;
        return;
    }
    POINT rel = { p.x - a.x, p.y - a.y };
    const POINT line = { b.x - a.x, b.y - a.y };
    // Turning by twice the angle from point to line carries the point as far beyond it: with the
    // line at 3000 and the point at 1000, a turn of 4000 ends at 5000.
    const double turn = 2.0 * (FOVectorAngle(line) - FOVectorAngle(rel)) * kRadiansPerHundredth;
    const POINT origin = { 0, 0 };
    FORotatePointSinCos(rel, origin, std::sin(turn), std::cos(turn));
    p.x = rel.x + a.x;
    p.y = rel.y + a.y;
}

void FORotatePointSinCos(POINT& p, const POINT& c, double s, double co)
{
    // Both offsets are read before p changes. A positive angle turns counter-clockwise on screen:
    // (10,0) about the origin with sine 1 and cosine 0 becomes (0,-10).
    const double dx = static_cast<double>(p.x) - c.x;
    const double dy = static_cast<double>(p.y) - c.y;
    p.x = FORound(dx * co + c.x + dy * s);
    p.y = FORound(co * dy + c.y - s * dx);
}

// Directions are numbered clockwise on screen: 0 right, 1 down, 2 left, 3 up. Slanted steps and
// equal points give -1.
int FOAxisDirection(const POINT& from, const POINT& to)
{
    if (from.y == to.y)
    {
        if (to.x > from.x)
            return 0;
        if (to.x < from.x)
            return 2;
    }
    else if (from.x == to.x)
    {
        return to.y > from.y ? 1 : 3;
    }
    return -1;
}

// Corners may come in any order, and all four edges count as inside, unlike the system's PtInRect,
// which leaves out right and bottom.
BOOL FOPtInRect(int px, int py, int x1, int y1, int x2, int y2)
{
    const int left = x1 < x2 ? x1 : x2;
    const int right = x1 < x2 ? x2 : x1;
    const int top = y1 < y2 ? y1 : y2;
    const int bottom = y1 < y2 ? y2 : y1;
    return px >= left && px <= right && py >= top && py <= bottom;
}

BOOL FORectsOverlap(int l1, int t1, int r1, int b1, int l2, int t2, int r2, int b2)
{
    // Two opposite corners inside mean that the whole rectangle is inside. The edge tests below
    // find the rest, such as a cross: (0,4)-(10,6) and (4,0)-(6,10) hold none of each other's
    // corners, yet their edges meet.
    if (FOPtInRect(l1, t1, l2, t2, r2, b2) && FOPtInRect(r1, b1, l2, t2, r2, b2))
        return TRUE;
    if (FOPtInRect(l2, t2, l1, t1, r1, b1) && FOPtInRect(r2, b2, l1, t1, r1, b1))
        return TRUE;
    // Horizontal edges of the first against vertical edges of the second...
    if (FOSegmentsIntersect(l1, t1, r1, t1, l2, t2, l2, b2) || FOSegmentsIntersect(l1, t1, r1, t1, r2, t2, r2, b2))
        return TRUE;
    if (FOSegmentsIntersect(l1, b1, r1, b1, l2, t2, l2, b2) || FOSegmentsIntersect(l1, b1, r1, b1, r2, t2, r2, b2))
        return TRUE;
    // ...and its vertical edges against the horizontal ones of the second.
    if (FOSegmentsIntersect(l1, t1, l1, b1, l2, t2, r2, t2) || FOSegmentsIntersect(l1, t1, l1, b1, l2, b2, r2, b2))
        return TRUE;
    if (FOSegmentsIntersect(r1, t1, r1, b1, l2, t2, r2, t2) || FOSegmentsIntersect(r1, t1, r1, b1, l2, b2, r2, b2))
        return TRUE;
    return FALSE;
}

void FOUnionRect(POINT out[2], int l1, int t1, int r1, int b1, int l2, int t2, int r2, int b2)
{
    CRect first(l1, t1, r1, b1);
    CRect second(l2, t2, r2, b2);
    // Puts the corners in order, which the minimum and maximum below depend on. A rectangle
    // without width and height then adds nothing: the point (5,5) joined with (0,0)-(3,3) gives
    // (0,0)-(3,3). One with only a width or only a height still counts.
    first.NormalizeRect();
    second.NormalizeRect();
    CRect result;
    if (first.IsRectNull())
        result = second;
    else if (second.IsRectNull())
        result = first;
    else if (second.Width() == 0 && second.Height() == 0)
        result = first;
    else if (first.Width() == 0 && first.Height() == 0)
        result = second;
    else
        result.SetRect(std::min(first.left, second.left), std::min(first.top, second.top),
                       std::max(first.right, second.right), std::max(first.bottom, second.bottom));
    out[0] = result.TopLeft();
    out[1] = result.BottomRight();
}

void FOBoundRectOfPoints(RECT& out, const POINT* pts, int n)
{
    // Without points, out keeps its old value, so a caller must set it beforehand.
    if (!pts || n <= 0)
        return;
    // Two points at a time, x and y of both side by side in one vector:
    // every loaded stroke asks, and a compare per coordinate one after the
    // other took longer than reading the stroke's points.
    typedef int Pair __attribute__((vector_size(16)));
    Pair lo, hi;
    // The first point fills both halves, so each lane starts from a real coordinate. Copying with
    // memcpy asks no 16-byte alignment of pts.
    std::memcpy(&lo, pts, sizeof(POINT));
    std::memcpy(reinterpret_cast<BYTE*>(&lo) + sizeof(POINT), pts, sizeof(POINT));
    hi = lo;
    int i = 1;
    for (; i + 1 < n; i += 2)
    {
        Pair v;
        std::memcpy(&v, pts + i, sizeof v);
        lo = v < lo ? v : lo;
        hi = v > hi ? v : hi;
    }
    // An even n leaves one point over: with 4 points the loop takes 1 and 2, and point 3 is
    // doubled here to fill the vector.
    if (i < n)
    {
        Pair v;
        std::memcpy(&v, pts + i, sizeof(POINT));
        std::memcpy(reinterpret_cast<BYTE*>(&v) + sizeof(POINT), pts + i, sizeof(POINT));
        lo = v < lo ? v : lo;
        hi = v > hi ? v : hi;
    }
    // Folds the two halves together. Right and bottom are the largest coordinates themselves, not
    // one past them: (3,7) and (1,9) give 1, 7, 3, 9.
    out = { std::min(lo[0], lo[2]), std::min(lo[1], lo[3]), std::max(hi[0], hi[2]), std::max(hi[1], hi[3]) };
}

void FOBoundRectOfPointArray(RECT& out, const CArray<CPoint>& pts)
{
    FOBoundRectOfPoints(out, pts.GetData(), static_cast<int>(pts.GetSize()));
}
