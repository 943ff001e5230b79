/*
 * Computes the corner lists of the shape types 51-71 from a rectangle. FOOutlinePoints wraps the
 * rectangle in a Box, and Layout picks the formula for the type, handing the star, the can and the
 * rounded callout to helpers of their own. FOOutlinePointCount answers from a table without laying
 * anything out, so that table and the lists in Layout have to agree. No state is kept between
 * calls.
 */
#include "engine/geometric/FOOutlineRules.h"

#include "engine/base/FOCurve.h"
#include "engine/base/FOGeometry.h"

namespace {
// Edges plus signed width and height. Nothing is normalised here: with left 100 and right 0, W is
// -100, so L + W / 4 gives 75 and R - W / 4 gives 25, and the same formulas run from right to
// left.
struct Box
{
    int L, T, R, B, W, H;
    explicit Box(const RECT& rc)
        : L(rc.left), T(rc.top), R(rc.right), B(rc.bottom), W(rc.right - rc.left), H(rc.bottom - rc.top)
    {
    }
};

POINT P(int x, int y)
{
    return POINT{x, y};
}

// The crossing of line a-b with line c-d, rounded as connectors round it.
POINT Cross(POINT a, POINT b, POINT c, POINT d)
{
    POINT out;
    FOLineIntersection(out, a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y);
    return out;
}

// The pentagon's five corners, shared by the pentagon and the star.
void PentagonCorners(const Box& b, POINT c[5])
{
    // The corners run clockwise from the apex, and Star relies on this numbering. In a 100 x 100
    // box at the origin they are (50, 0), (100, 40), (84, 100), (16, 100) and (0, 40). Writing 2 *
    // H / 5 multiplies first: a height of 9 gives 3, where 2 * (H / 5) would give 2.
    c[0] = P(b.L + b.W / 2, b.T);
    c[1] = P(b.R, b.T + 2 * b.H / 5);
    c[2] = P(b.R - b.W / 6, b.B);
    c[3] = P(b.L + b.W / 6, b.B);
    c[4] = P(b.L, b.T + 2 * b.H / 5);
}

std::vector<POINT> Star(const Box& b)
{
    POINT c[5];
    PentagonCorners(b, c);
    // Outer corners alternate with the inner notches, each notch being the crossing of the two
    // diagonals that meet between its neighbours. In the 100 x 100 box the first notch lies on the
    // level diagonal y = 40, at x = 50 + 34 * 0.4 = 63.6 before rounding.
    return {c[0], Cross(c[0], c[2], c[4], c[1]), c[1], Cross(c[0], c[2], c[3], c[1]),
            c[2], Cross(c[4], c[2], c[3], c[1]), c[3], Cross(c[4], c[2], c[3], c[0]),
            c[4], Cross(c[4], c[1], c[3], c[0])};
}

std::vector<POINT> Can(const Box& b)
{
    // Thirteen points hold the full ellipse of the lid, four Bezier pieces sharing their ends, and
    // the remaining seven hold the half ellipse at the foot. The offset 13 below and the 20 in
    // kCounts follow from this split.
    std::vector<POINT> pts(20);
    const RECT top = {b.L, b.T, b.R, b.T + b.H / 5};
    FOEllipseBezierPoints(top, pts.data());
    const RECT bottom = {b.L, b.B - b.H / 5, b.R, b.B};
    FOHalfEllipseBezierPoints(bottom, pts.data() + 13, FALSE);
    return pts;
}

std::vector<POINT> RoundCallout(const Box& b)
{
    // The four quarter boxes share this centre, so neighbouring arcs meet on the same coordinates
    // even when the width or height is odd.
    const int cx = (b.L + b.R) / 2, cy = (b.T + b.B) / 2;
    const RECT quarters[4] = {{b.L, b.T, cx, cy}, {cx, b.T, b.R, cy}, {cx, cy, b.R, b.B}, {b.L, cy, cx, b.B}};
    std::vector<POINT> pts;
    POINT arc[4];
    for (int q = 0; q < 3; ++q)
    {
        FOEllipsePartBezierPoints(quarters[q], arc, q);
        pts.insert(pts.end(), arc, arc + 4);
    }
    // The pointer goes in between the third and fourth quarter, which keeps the list in drawing
    // order along the bottom edge. For a 100 x 100 box it adds (40, 100) and the tip (10, 120),
    // below the rectangle. The total is 3 * 4 + 2 + 4 = 18 points.
    pts.push_back(P(b.L + 2 * b.W / 5, b.B));
    pts.push_back(P(b.L + b.W / 10, b.B + b.H / 5));
    FOEllipsePartBezierPoints(quarters[3], arc, 3);
    pts.insert(pts.end(), arc, arc + 4);
    return pts;
}

std::vector<POINT> Layout(int nType, const Box& b)
{
    const int L = b.L, T = b.T, R = b.R, B = b.B, W = b.W, H = b.H;
    // Types 51-55 and 58 repeat their first point at the end and the other polygons do not, so a
    // triangle has 4 points but a hexagon 6. The repeated point is included in kCounts.
    switch (nType)
    {
    case 51: // diamond
        // The middle is taken from the sum of the edges, not as T + H / 2. The two differ for
        // negative coordinates: edges -3 and 0 give -1 here, but -2 the other way.
        return {P(L, (T + B) / 2), P((L + R) / 2, B), P(R, (T + B) / 2), P((L + R) / 2, T), P(L, (T + B) / 2)};
    case 52: // trapezoid, wide side at the top
        return {P(L, T), P(R, T), P(R - W / 4, B), P(L + W / 4, B), P(L, T)};
    case 53: // parallelogram
        return {P(L + W / 4, T), P(R, T), P(R - W / 4, B), P(L, B), P(L + W / 4, T)};
    case 54: // triangle
        return {P(L + W / 2, T), P(R, B), P(L, B), P(L + W / 2, T)};
    case 55: // right triangle, right angle at the bottom left
        return {P(L, T), P(R, B), P(L, B), P(L, T)};
    case 56: // hexagon
        return {P(L + W / 4, T), P(R - W / 4, T), P(R, T + H / 2), P(R - W / 4, B), P(L + W / 4, B), P(L, T + H / 2)};
    case 57: // cross
        return {P(L + W / 8, T),         P(R - W / 8, T),     P(R - W / 8, T + H / 4), P(R, T + H / 4),
                P(R, B - H / 4),         P(R - W / 8, B - H / 4), P(R - W / 8, B),     P(L + W / 8, B),
                P(L + W / 8, B - H / 4), P(L, B - H / 4),     P(L, T + H / 4),         P(L + W / 8, T + H / 4)};
    case 58: // pentagon
    {
        POINT c[5];
        PentagonCorners(b, c);
        return {c[0], c[1], c[2], c[3], c[4], c[0]};
    }
    case 59: // cube: back face, then front face
        // Two separate four-point faces in one list: points 0-3 are the back and 4-7 the front, so
        // the eight points are not one continuous polygon.
        return {P(L + W / 4, T), P(R, T),         P(R, B - H / 4),         P(L + W / 4, B - H / 4),
                P(L, T + H / 4), P(R - W / 4, T + H / 4), P(R - W / 4, B), P(L, B)};
    case 60: // bevel: outer rectangle, then inner one
        return {P(L, T),
                P(R, T),
                P(R, B),
                P(L, B),
                P(L + W / 10, T + H / 6),
                P(R - W / 10, T + H / 6),
                P(R - W / 10, B - H / 6),
                P(L + W / 10, B - H / 6)};
    case 61: // corner: bottom-right corner folded
        return {P(L, T), P(R, T), P(R, B - H / 8), P(R - W / 10, B - H / 8), P(R - W / 8, B), P(L, B)};
    case 62: // right arrow
        return {P(L, T + H / 4), P(R - W / 4, T + H / 4), P(R - W / 4, T), P(R, T + H / 2),
                P(R - W / 4, B), P(R - W / 4, B - H / 4), P(L, B - H / 4)};
    case 63: // top arrow
        // The tip is measured from the right edge, so a box from 0 to 5 puts it at 3, where L + W
        // / 2 would put it at 2.
        return {P(L, T + H / 4), P(R - W / 2, T), P(R, T + H / 4), P(R - W / 4, T + H / 4),
                P(R - W / 4, B), P(R - 3 * W / 4, B), P(R - 3 * W / 4, T + H / 4)};
    case 64: // left-right arrow
        return {P(L, T + H / 2),         P(L + W / 5, T),         P(L + W / 5, T + H / 4), P(R - W / 5, T + H / 4),
                P(R - W / 5, T),         P(R, T + H / 2),         P(R - W / 5, B),         P(R - W / 5, B - H / 4),
                P(L + W / 5, B - H / 4), P(L + W / 5, B)};
    case 65: // up-down arrow
        return {P(L, T + H / 5),         P(L + W / 2, T),         P(R, T + H / 5),     P(R - W / 4, T + H / 5),
                P(R - W / 4, B - H / 5), P(R, B - H / 5),         P(L + W / 2, B),     P(L, B - H / 5),
                P(L + W / 4, B - H / 5), P(L + W / 4, T + H / 5)};
    case 66: // quad arrow
        // Clockwise from the left tip. Both shaft edges are measured from the top or left, so a
        // size of 100 gives 41 and 58, which is not an exact mirror image about 50.
        return {P(L, T + H / 2),
                P(L + W / 6, T + H / 3),
                P(L + W / 6, T + 5 * H / 12),
                P(L + 5 * W / 12, T + 5 * H / 12),
                P(L + 5 * W / 12, T + H / 6),
                P(L + W / 3, T + H / 6),
                P(L + W / 2, T),
                P(R - W / 3, T + H / 6),
                P(L + 7 * W / 12, T + H / 6),
                P(L + 7 * W / 12, T + 5 * H / 12),
                P(R - W / 6, T + 5 * H / 12),
                P(R - W / 6, T + H / 3),
                P(R, T + H / 2),
                P(R - W / 6, B - H / 3),
                P(R - W / 6, T + 7 * H / 12),
                P(L + 7 * W / 12, T + 7 * H / 12),
                P(L + 7 * W / 12, B - H / 6),
                P(R - W / 3, B - H / 6),
                P(L + W / 2, B),
                P(L + W / 3, B - H / 6),
                P(L + 5 * W / 12, B - H / 6),
                P(L + 5 * W / 12, T + 7 * H / 12),
                P(L + W / 6, T + 7 * H / 12),
                P(L + W / 6, B - H / 3)};
    case 67: // left-right-up arrow
        // The side heads span 2/5 of the height down to the bottom edge, with their tips at 7/10.
        // For a height of 100 that is 40 to 100 with the tip at 70, and the level shaft runs from
        // 55 to 85 around it.
        return {P(L, B - 3 * H / 10),
                P(L + W / 6, T + 2 * H / 5),
                P(L + W / 6, T + 11 * H / 20),
                P(L + 5 * W / 12, T + 11 * H / 20),
                P(L + 5 * W / 12, T + H / 4),
                P(L + W / 3, T + H / 4),
                P(L + W / 2, T),
                P(R - W / 3, T + H / 4),
                P(L + 7 * W / 12, T + H / 4),
                P(L + 7 * W / 12, T + 11 * H / 20),
                P(R - W / 6, T + 11 * H / 20),
                P(R - W / 6, T + 2 * H / 5),
                P(R, B - 3 * H / 10),
                P(R - W / 6, B),
                P(R - W / 6, B - 3 * H / 20),
                P(L + W / 6, B - 3 * H / 20),
                P(L + W / 6, B)};
    case 68: // rectangular callout, pointer below the bottom edge
        return {P(L, B), P(L, T), P(R, T), P(R, B), P(L + 2 * W / 5, B), P(L + W / 20, B + H / 5), P(L + W / 5, B)};
    case 69:
        return Star(b);
    case 70:
        return Can(b);
    case 71:
        return RoundCallout(b);
    default:
        return {};
    }
}

// One entry per type, indexed by the code minus 51: the can, type 70, is entry 19 and has 20
// points. An entry must change together with the list Layout returns for that type.
const int kCounts[] = {5, 5, 5, 4, 4, 6, 12, 6, 8, 8, 6, 7, 7, 10, 10, 24, 17, 7, 10, 20, 18};
const int kFirstType = 51;
const int kLastType = 71;
}

int FOOutlinePointCount(int nType)
{
    // The range test comes first because the code is used directly as an index into kCounts.
    if (nType < kFirstType || nType > kLastType)
        return 0;
    return kCounts[nType - kFirstType];
}

std::vector<POINT> FOOutlinePoints(int nType, const RECT& rc)
{
    return Layout(nType, Box(rc));
}
