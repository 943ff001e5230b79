/*
 * Turns pens, ellipses and cubic curves into plain number lists. The half and quarter ellipses are
 * slices of one 13-point outline, so pieces cut from the same rectangle meet in identical points.
 * Flattening goes from the poly-Bézier to single cubics to Flatten, which halves a curve until
 * FOPointNearLine accepts each piece, and appends to the caller's array in curve order. That array
 * is the only thing carried from one segment to the next.
 */
#include "engine/base/FOCurve.h"

#include "engine/base/FOGeometry.h"

namespace {
// Half the usual circle constant 4(sqrt 2 - 1)/3: the control points sit this
// fraction of the full width or height from the curve's ends.
const double kEllipseKappa = 0.2761423749154;

void EllipsePoints(const RECT& r, POINT out[13])
{
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    // The cast drops the fraction: a rectangle of 100 by 60 at the origin has its centre at (50,
    // 30), dx 27 and dy 16, so the first quarter runs (0,30), (0,14), (23,0), (50,0).
    const int dx = static_cast<int>((r.right - r.left) * kEllipseKappa);
    const int dy = static_cast<int>((r.bottom - r.top) * kEllipseKappa);
    const POINT pts[13] = {
        { r.left, cy }, { r.left, cy - dy }, { cx - dx, r.top },
        { cx, r.top }, { cx + dx, r.top }, { r.right, cy - dy },
        { r.right, cy }, { r.right, cy + dy }, { cx + dx, r.bottom },
        { cx, r.bottom }, { cx - dx, r.bottom }, { r.left, cy + dy },
        { r.left, cy },
    };
    for (int i = 0; i < 13; ++i)
        out[i] = pts[i];
}

struct Cubic
{
    double x[4];
    double y[4];
    bool operator==(const Cubic& o) const
    {
        for (int i = 0; i < 4; ++i)
            if (x[i] != o.x[i] || y[i] != o.y[i])
                return false;
        return true;
    }
};

// Coordinates are cut towards zero, not rounded: 2.9 becomes 2 and -2.9 becomes -2.
void Append(CArray<CPoint>& out, double x, double y)
{
    out.Add(CPoint(static_cast<int>(x), static_cast<int>(y)));
}

// The left half goes through recursion and the right half through the loop, so points come out
// from start to end. The curve is passed by value because the loop overwrites it.
void Flatten(CArray<CPoint>& out, Cubic curve)
{
    for (;;)
    {
        // Split at t = 0.5 by repeated midpoints.
        double x01, y01, x12, y12, x23, y23, x012, y012, x123, y123, xm, ym;
        FOMidPoint(curve.x[0], curve.y[0], curve.x[1], curve.y[1], &x01, &y01);
        FOMidPoint(curve.x[1], curve.y[1], curve.x[2], curve.y[2], &x12, &y12);
        FOMidPoint(curve.x[2], curve.y[2], curve.x[3], curve.y[3], &x23, &y23);
        FOMidPoint(x01, y01, x12, y12, &x012, &y012);
        FOMidPoint(x12, y12, x23, y23, &x123, &y123);
        FOMidPoint(x012, y012, x123, y123, &xm, &ym);

        const Cubic left = { { curve.x[0], x01, x012, xm }, { curve.y[0], y01, y012, ym } };
        // Only the half's second inner control point is measured against its chord; when that is
        // near enough, the chord's end stands for the whole half.
        if (FOPointNearLine(curve.x[0], curve.y[0], x012, y012, xm, ym))
        {
            if (out.IsEmpty())
                Append(out, curve.x[0], curve.y[0]);
            Append(out, xm, ym);
        }
        else if (!(left == curve))
        {
            Flatten(out, left);
        }

        const Cubic right = { { xm, x123, x23, curve.x[3] }, { ym, y123, y23, curve.y[3] } };
        if (FOPointNearLine(xm, ym, x23, y23, curve.x[3], curve.y[3]))
        {
            if (out.IsEmpty())
                Append(out, xm, ym);
            Append(out, curve.x[3], curve.y[3]);
            // The end of this piece is written; a caller higher up goes on with its own right
            // half.
            return;
        }
        // Halving in doubles reaches a fixed point; stop there.
        if (right == curve)
            return;
        curve = right;
    }
}
}

// Dashes and gaps grow with the width while a dot stays one unit long: width 3 in style 3 gives 6,
// 12, 1, 12.
void FOGetPenDashes(int w, int style, DWORD* dashes, int* count)
{
    const DWORD one = 1;
    switch (style)
    {
    case 1:
        dashes[0] = 2 * w; dashes[1] = 4 * w;
        *count = 2;
        break;
    case 2:
        dashes[0] = one; dashes[1] = 3 * w;
        *count = 2;
        break;
    case 3:
        dashes[0] = 2 * w; dashes[1] = 4 * w; dashes[2] = one; dashes[3] = 4 * w;
        *count = 4;
        break;
    case 4:
        dashes[0] = 2 * w; dashes[1] = 3 * w; dashes[2] = one; dashes[3] = 3 * w; dashes[4] = one; dashes[5] = 3 * w;
        *count = 6;
        break;
    default:
        break;
    }
}

void FOEllipseBezierPoints(const RECT& r, POINT out[13])
{
    EllipsePoints(r, out);
}

void FOHalfEllipseBezierPoints(const RECT& r, POINT out[7], BOOL upper)
{
    POINT all[13];
    EllipsePoints(r, all);
    // The halves share point 6, the right middle: the upper takes points 0 to 6, the lower 6 to
    // 12, where point 12 repeats point 0.
    const int first = upper ? 0 : 6;
    for (int i = 0; i < 7; ++i)
        out[i] = all[first + i];
}

void FOEllipsePartBezierPoints(const RECT& r, POINT out[4], int quarter)
{
    if (quarter < 0 || quarter > 3)
        return;
    POINT all[13];
    EllipsePoints(r, all);
    // Each quarter starts on the point where the one before ends: quarter 2 copies points 6 to 9.
    for (int i = 0; i < 4; ++i)
        out[i] = all[3 * quarter + i];
}

void FOFlattenBezier(CArray<CPoint>& out, double x0, double y0, double x1, double y1,
                     double x2, double y2, double x3, double y3)
{
    const Cubic curve = { { x0, x1, x2, x3 }, { y0, y1, y2, y3 } };
    Flatten(out, curve);
}

void FOFlattenPolyBezier(CArray<CPoint>& out, const POINT* pts, int n)
{
    // This branch replaces what out held, while the segments below append to it. A null pts with n
    // of 2 or less therefore still empties out.
    if (n <= 2)
    {
        out.RemoveAll();
        for (int i = 0; pts && i < n; ++i)
            out.Add(CPoint(pts[i]));
        return;
    }
    if (!pts)
        return;
    // Neighbouring segments share a point, so 7 points make (7 - 1) / 3 = 2 segments; points that
    // do not complete a segment are passed over.
    const int segments = (n - 1) / 3;
    for (int k = 0; k < segments; ++k)
    {
        const POINT* p = pts + 3 * k;
        FOFlattenBezier(out, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
    }
}
