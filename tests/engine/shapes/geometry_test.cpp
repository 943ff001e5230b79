/*
 * Pins the results of the free geometry functions: rounding, angles, distance, line and segment
 * relations, projection, reflection, rotation and rectangle bounds. Several tests walk a table of
 * inputs with expected results and stream the input into the failure text, so a broken row can be
 * told from its neighbours. Coordinates are screen ones with y growing downwards, which decides
 * the sign of the angles and sides expected here. Functions that answer through a reference or an
 * array are given local storage, which is then compared as CPoint or CRect.
 */
#include "engine/base/FOGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

TEST(FORound, RoundsHalvesAwayFromZero)
{
    // 0.49999999999999994 is the largest double below 0.5. Adding 0.5 to it already rounds to 1.0,
    // so an implementation by floor(x + 0.5) would answer 1 instead of 0.
    const struct { double in; int out; } cases[] = {
        { 0.5, 1 }, { -0.5, -1 }, { -1.49, -1 }, { 2.5, 3 }, { -2.5, -3 }, { 1.4999, 1 },
        { 0.49999999999999994, 0 }, { 0.0, 0 }, { -0.0, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.out, FORound(c.in)) << c.in;
}

TEST(FORound, SaturatesOutsideTheIntRange)
{
    // A plain cast of a double outside the int range is undefined in C++, so the limits have to be
    // applied before converting; NaN fails every ordered comparison and needs its own way to 0.
    EXPECT_EQ(INT_MAX, FORound(1e20));
    EXPECT_EQ(INT_MIN, FORound(-1e20));
    EXPECT_EQ(0, FORound(std::numeric_limits<double>::quiet_NaN()));
}

TEST(FOAngle, TenthsOfADegreeWithYPointingDown)
{
    // Results run from -900 (straight up) through 0 (right) and 900 (down) on to 2250 (up and
    // left), so up-left is not given as -1350. Two equal points count as pointing down, 900.
    const struct { int x1, y1, x2, y2; double angle; } cases[] = {
        { 0, 0, 10, 10, 450 }, { 0, 0, -10, 0, 1800 }, { 0, 0, 0, 0, 900 }, { 0, 0, 0, -5, -900 },
        { 0, 0, 0, 5, 900 }, { 0, 0, 10, 0, 0 }, { 0, 0, -10, -10, 2250 }, { 0, 0, 10, -10, -450 },
        { 0, 0, -10, 10, 1350 }, { 5, 5, 15, 15, 450 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.angle, FOAngle(c.x1, c.y1, c.x2, c.y2)) << c.x2 << "," << c.y2;
}

TEST(FOVectorAngle, HundredthsCounterClockwiseOnTheScreen)
{
    // Here up is positive, the opposite sign to FOAngle, and left is -18000 rather than 18000. For
    // (20, 10) the angle is atan(0.5) = 26.565 degrees, which becomes -2656.5 hundredths and
    // rounds to -2657.
    const struct { POINT v; int angle; } cases[] = {
        { { 10, -10 }, 4500 }, { { -5, 0 }, -18000 }, { { 0, -3 }, 9000 }, { { 0, 3 }, -9000 },
        { { 5, 0 }, 0 }, { { 0, 0 }, 0 }, { { -10, 10 }, -13500 }, { { 20, 10 }, -2657 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.angle, FOVectorAngle(c.v)) << c.v.x << "," << c.v.y;
}

TEST(FODistance, IsEuclidean)
{
    EXPECT_DOUBLE_EQ(5.0, FODistance(0, 0, 3, 4));
    EXPECT_DOUBLE_EQ(0.0, FODistance(7, 7, 7, 7));
}

TEST(FOSideOfLine, PointsOnTheLineCountAsMinusOne)
{
    // The sign follows the cross product of the line and the vector to the point: for (5, 5) it is
    // 10 * 5 - 0 * 5 = 50, giving 1. Zero shares -1 with the negative side, so callers cannot tell
    // a point on the line from one above it.
    EXPECT_EQ(-1, FOSideOfLine(0, 0, 10, 0, 5, 0));
    EXPECT_EQ(1, FOSideOfLine(0, 0, 10, 0, 5, 5));
    EXPECT_EQ(-1, FOSideOfLine(0, 0, 10, 0, 5, -5));
    // Coordinates whose products leave 32 bits.
    EXPECT_EQ(1, FOSideOfLine(0, 0, 100000, 0, 50000, 100000));
}

TEST(FOSegmentsIntersect, CrossingAndTouchingCountButCollinearNever)
{
    // The result is compared with TRUE itself, so a non-zero value other than 1 would fail. An end
    // lying on the other segment counts as a crossing, while segments on one common line do not,
    // even when they overlap.
    const struct { int ax, ay, bx, by, cx, cy, dx, dy; BOOL crosses; } cases[] = {
        { 0, 0, 10, 10, 0, 10, 10, 0, TRUE },   // an X
        { 0, 0, 10, 0, 5, 0, 5, 10, TRUE },     // a T touching from below
        { 0, 0, 10, 0, 5, 0, 15, 0, FALSE },    // collinear and overlapping
        { 0, 0, 10, 0, 0, 0, 10, 0, FALSE },    // the same segment
        { 0, 0, 1, 1, 5, 5, 6, 0, FALSE },      // apart
        { 0, 0, 10, 0, 0, 5, 10, 5, FALSE },    // parallel
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.crosses, FOSegmentsIntersect(c.ax, c.ay, c.bx, c.by, c.cx, c.cy, c.dx, c.dy))
            << c.cx << "," << c.cy << "-" << c.dx << "," << c.dy;
}

TEST(FOLineIntersection, CrossingPointAndParallelLines)
{
    POINT p = {};
    FOLineIntersection(p, 0, 0, 10, 10, 0, 10, 10, 0);
    EXPECT_EQ(5, p.x);
    EXPECT_EQ(5, p.y);
    // The first line is vertical and has no finite slope, so a y = mx + b solution would divide by
    // zero here. The point left in p, (100, 50), also differs from the (3, 4) expected next, which
    // shows that the parallel case writes its answer.
    FOLineIntersection(p, 100, 0, 100, 100, 50, 50, 150, 50);
    EXPECT_EQ(100, p.x);
    EXPECT_EQ(50, p.y);
    // Parallel lines have no crossing: the first point, not garbage.
    FOLineIntersection(p, 3, 4, 10, 4, 0, 8, 10, 8);
    EXPECT_EQ(3, p.x);
    EXPECT_EQ(4, p.y);
}

TEST(FOPointNearLine, WithinOneUnit)
{
    // The tested point is the middle pair, between the two ends of the line: (5, 1) lies 1 from
    // the x axis and still counts, (5, 2) lies 2 away and does not.
    EXPECT_TRUE(FOPointNearLine(0, 0, 5, 1, 10, 0));
    EXPECT_FALSE(FOPointNearLine(0, 0, 5, 2, 10, 0));
    EXPECT_TRUE(FOPointNearLine(0, 0, 5, 5, 10, 10));
}

TEST(FOProjectPoint, FootOfThePerpendicular)
{
    POINT out = {};
    FOProjectPoint(out, CPoint(5, 5), 0, 0, 10, 0);
    EXPECT_EQ(CPoint(5, 0), CPoint(out));
    FOProjectPoint(out, CPoint(10, 0), 0, 0, 10, 10);
    EXPECT_EQ(CPoint(5, 5), CPoint(out));
    // Both ends coincide, so the squared length that a projection divides by is 0; the expected
    // answer is that single end.
    FOProjectPoint(out, CPoint(10, 0), 3, 4, 3, 4);
    EXPECT_EQ(CPoint(3, 4), CPoint(out));
}

TEST(FOReflectPoint, MirrorsInTheLine)
{
    // For slope 1/2, (10, 0) projects at 200 / 500 = 0.4 of the way to (20, 10), at (8, 4); the
    // mirror image is (2 * 8 - 10, 2 * 4 - 0) = (6, 8). The last row shifts all of this by (4, 4).
    const struct { POINT p, a, b, out; } cases[] = {
        { { 2, 3 }, { 5, 0 }, { 5, 10 }, { 8, 3 } },       // vertical
        { { 2, 3 }, { 0, 5 }, { 10, 5 }, { 2, 7 } },       // horizontal
        { { 3, 1 }, { 0, 0 }, { 10, 10 }, { 1, 3 } },      // diagonal
        { { 5, 1 }, { 2, 0 }, { 12, 10 }, { 3, 3 } },      // diagonal off the origin
        { { 3, 1 }, { 0, 0 }, { 10, -10 }, { -1, -3 } },   // the other diagonal
        { { 10, 0 }, { 0, 0 }, { 20, 10 }, { 6, 8 } },     // any other slope
        { { 14, 4 }, { 4, 4 }, { 24, 14 }, { 10, 12 } },   // the same, moved
    };
    for (const auto& c : cases)
    {
        // The reflection overwrites its point, so it works on a copy and the table row stays
        // available for the message.
        POINT p = c.p;
        FOReflectPoint(p, c.a, c.b);
        EXPECT_EQ(CPoint(c.out), CPoint(p)) << c.p.x << "," << c.p.y;
    }
}

TEST(FORotatePointSinCos, PositiveAnglesTurnCounterClockwiseOnTheScreen)
{
    POINT p = { 10, 0 };
    // Sine comes before cosine: 1, 0 is a quarter turn, whereas the swapped order would be no turn
    // at all and leave (10, 0).
    FORotatePointSinCos(p, CPoint(0, 0), 1, 0);
    EXPECT_EQ(CPoint(0, -10), CPoint(p));
    POINT q = { 15, 5 };
    FORotatePointSinCos(q, CPoint(5, 5), 0, -1);
    EXPECT_EQ(CPoint(-5, 5), CPoint(q));
}

TEST(FOAxisDirection, OnlyAlongRowsAndColumns)
{
    // Directions are numbered clockwise on the screen from right: 0 right, 1 down, 2 left, 3 up. A
    // diagonal or a zero move has no direction and gives -1.
    const struct { POINT to; int dir; } cases[] = {
        { { 5, 0 }, 0 }, { { 0, 5 }, 1 }, { { -5, 0 }, 2 }, { { 0, -5 }, 3 }, { { 5, 5 }, -1 }, { { 0, 0 }, -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.dir, FOAxisDirection(CPoint(0, 0), c.to)) << c.to.x << "," << c.to.y;
}

TEST(FOPtInRect, CornersInAnyOrderEdgesIncluded)
{
    // The point comes first, then two opposite corners, here the bottom-right one before the
    // top-left. Unlike CRect::PtInRect, the right and bottom edges belong to the rectangle.
    EXPECT_TRUE(FOPtInRect(10, 10, 10, 10, 0, 0));
    EXPECT_TRUE(FOPtInRect(0, 5, 10, 10, 0, 0));
    EXPECT_FALSE(FOPtInRect(11, 5, 10, 10, 0, 0));
}

TEST(FORectsOverlap, ContainmentCrossingAndApart)
{
    EXPECT_TRUE(FORectsOverlap(0, 0, 10, 10, 2, 2, 5, 5));
    EXPECT_TRUE(FORectsOverlap(2, 2, 5, 5, 0, 0, 10, 10));
    EXPECT_TRUE(FORectsOverlap(0, 0, 10, 10, 5, 5, 15, 15));
    EXPECT_TRUE(FORectsOverlap(0, 4, 10, 6, 4, 0, 6, 10)); // a cross: no corner inside
    EXPECT_FALSE(FORectsOverlap(0, 0, 10, 10, 20, 20, 30, 30));
}

TEST(FOUnionRect, EmptyAndPointRectanglesTakeNoPart)
{
    // Counting the point (1, 1) would stretch the second union to start at (1, 1) instead of (5,
    // 5). Swapped corners, as in (10, 10)-(0, 0), are put in order and do count.
    const struct { RECT a, b, out; } cases[] = {
        { { 0, 0, 0, 0 }, { 5, 5, 10, 10 }, { 5, 5, 10, 10 } },
        { { 1, 1, 1, 1 }, { 5, 5, 10, 10 }, { 5, 5, 10, 10 } },
        { { 5, 5, 10, 10 }, { 2, 2, 2, 2 }, { 5, 5, 10, 10 } },
        { { 5, 5, 10, 10 }, { 0, 0, 0, 0 }, { 5, 5, 10, 10 } },
        { { 10, 10, 0, 0 }, { 5, 5, 20, 20 }, { 0, 0, 20, 20 } },
        { { 0, 5, 10, 5 }, { 3, 0, 4, 20 }, { 0, 0, 10, 20 } }, // flat but wide counts
    };
    for (const auto& c : cases)
    {
        POINT out[2];
        FOUnionRect(out, c.a.left, c.a.top, c.a.right, c.a.bottom, c.b.left, c.b.top, c.b.right, c.b.bottom);
        EXPECT_EQ(CRect(c.out), CRect(out[0], out[1])) << c.a.left << "," << c.a.top;
    }
}

TEST(FOBoundRectOfPoints, SpansThePointsAndLeavesOutAloneWithoutPoints)
{
    const POINT pts[] = { { 5, 7 }, { -3, 9 }, { 4, -2 } };
    RECT r = { 1, 2, 3, 4 };
    // The right and bottom are the largest coordinates themselves, 5 and 9, with no extra unit
    // added.
    FOBoundRectOfPoints(r, pts, 3);
    EXPECT_EQ(CRect(-3, -2, 5, 9), CRect(r));
    RECT untouched = { 1, 2, 3, 4 };
    FOBoundRectOfPoints(untouched, pts, 0);
    EXPECT_EQ(CRect(1, 2, 3, 4), CRect(untouched));

    CArray<CPoint> arr;
    arr.Add(CPoint(2, 2));
    arr.Add(CPoint(8, 1));
    // r still holds (-3, -2, 5, 9) from above, so the expected (2, 1, 8, 2) also shows that old
    // contents are replaced and not merged.
    FOBoundRectOfPointArray(r, arr);
    EXPECT_EQ(CRect(2, 1, 8, 2), CRect(r));

    // Each side's extreme at every place of runs of one to seven points:
    // first, last, an even and an odd place all count.
    for (int n = 1; n <= 7; ++n)
        for (int at = 0; at < n; ++at)
        {
            std::vector<POINT> run(static_cast<size_t>(n), POINT{0, 0});
            // Sides 0 and 1 set x to -50 and 50, sides 2 and 3 do the same to y.
            for (int side = 0; side < 4; ++side)
            {
                // Clears the extreme of the previous side, which would otherwise widen these
                // bounds too.
                std::fill(run.begin(), run.end(), POINT{0, 0});
                POINT& p = run[static_cast<size_t>(at)];
                (side < 2 ? p.x : p.y) = side % 2 ? 50 : -50;
                RECT got = {};
                FOBoundRectOfPoints(got, run.data(), n);
                // With one point the bounds are that point; with more, the
                // others at the origin widen them to it.
                const LONG o = n == 1 ? p.x : 0, q = n == 1 ? p.y : 0;
                // With three points and side 0 this is (-50, 0, 0, 0); with one point it is (-50,
                // 0, -50, 0).
                const RECT expected = {std::min(o, p.x), std::min(q, p.y), std::max(o, p.x), std::max(q, p.y)};
                EXPECT_EQ(CRect(expected), CRect(got)) << n << " points, extreme at " << at << ", side " << side;
            }
        }
}
