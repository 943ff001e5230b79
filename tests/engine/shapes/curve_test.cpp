/*
 * Checks the dash patterns of pens and the helpers that describe ellipses as Bezier control points
 * and flatten Bezier curves to line points. The ellipse tests share one box and one table of 13
 * expected points, of which halves and quarters must be exact slices. The flattening tests compare
 * the result with the curve formula itself, so they do not depend on how the curve is split.
 */
#include "engine/base/FOCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(FOGetPenDashes, LengthsGrowWithTheWidth)
{
    // The lengths hold for width 3, the value passed below; another width needs another table.
    const struct { int style; int count; DWORD dashes[6]; } cases[] = {
        { 1, 2, { 6, 12 } },
        { 2, 2, { 1, 9 } },
        { 3, 4, { 6, 12, 1, 12 } },
        { 4, 6, { 6, 9, 1, 9, 1, 9 } },
    };
    for (const auto& c : cases)
    {
        DWORD dashes[6] = {};
        int count = 0;
        FOGetPenDashes(3, c.style, dashes, &count);
        ASSERT_EQ(c.count, count) << c.style;
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(c.dashes[i], dashes[i]) << c.style << " entry " << i;
    }
    DWORD untouched[6] = { 77 };
    int count = 99;
    // An unknown style writes neither the lengths nor the count, so a caller has to set the count
    // beforehand to notice.
    FOGetPenDashes(3, 5, untouched, &count);
    EXPECT_EQ(99, count);
    EXPECT_EQ(77u, untouched[0]);
}

namespace {
// The offsets are cut, not rounded: 27.6 becomes 27 and 13.8 becomes 13. The control points so
// fall at 50 - 27 = 23 and 50 + 27 = 77 across, and at 25 - 13 = 12 and 25 + 13 = 38 down.
const RECT kBox = { 0, 0, 100, 50 };
// cx 50, cy 25, control offsets (int)(100 k) = 27 and (int)(50 k) = 13.
const POINT kOutline[13] = {
    { 0, 25 }, { 0, 12 }, { 23, 0 }, { 50, 0 }, { 77, 0 }, { 100, 12 }, { 100, 25 },
    { 100, 38 }, { 77, 50 }, { 50, 50 }, { 23, 50 }, { 0, 38 }, { 0, 25 },
};
}

TEST(FOEllipseBezierPoints, FromTheLeftMiddleOverTheTop)
{
    // Four cubics sharing their end points need 1 + 4 x 3 = 13 points, the last equal to the
    // first.
    POINT out[13];
    FOEllipseBezierPoints(kBox, out);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(CPoint(kOutline[i]), CPoint(out[i])) << i;
}

TEST(FOEllipseBezierPoints, HalvesAndQuartersAreSlicesOfTheOutline)
{
    POINT half[7];
    FOHalfEllipseBezierPoints(kBox, half, TRUE);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(CPoint(kOutline[i]), CPoint(half[i])) << "upper " << i;
    // The lower half starts at point 6, the right middle, and carries on round to the left, so the
    // two halves join into the full outline.
    FOHalfEllipseBezierPoints(kBox, half, FALSE);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(CPoint(kOutline[6 + i]), CPoint(half[i])) << "lower " << i;

    for (int quarter = 0; quarter < 4; ++quarter)
    {
        POINT part[4];
        // Quarter n starts at point 3n, so neighbouring quarters share an end point; quarter 3
        // takes points 9 to 12.
        FOEllipsePartBezierPoints(kBox, part, quarter);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(CPoint(kOutline[3 * quarter + i]), CPoint(part[i])) << quarter << " " << i;
    }
    POINT untouched[4] = { { 7, 7 } };
    // Only 0 to 3 name a quarter; for 4 the buffer stays as it was.
    FOEllipsePartBezierPoints(kBox, untouched, 4);
    EXPECT_EQ(CPoint(7, 7), CPoint(untouched[0]));
}

TEST(FOFlattenPolyBezier, CollinearPointsGiveStartMiddleAndEnd)
{
    const POINT pts[] = { { 0, 0 }, { 10, 0 }, { 20, 0 }, { 30, 0 } };
    CArray<CPoint> out;
    FOFlattenPolyBezier(out, pts, 4);
    // Even a straight curve is split once. Its middle is (0 + 3 x 10 + 3 x 20 + 30) / 8 = 15.
    ASSERT_EQ(3, out.GetSize());
    EXPECT_EQ(CPoint(0, 0), out[0]);
    EXPECT_EQ(CPoint(15, 0), out[1]);
    EXPECT_EQ(CPoint(30, 0), out[2]);
}

TEST(FOFlattenPolyBezier, CurvePointsStayOnTheCurveAndSegmentsChain)
{
    // Two cubics in seven points: the fourth, (100, 0), ends the first and starts the second.
    const POINT pts[] = { { 0, 0 }, { 0, 100 }, { 100, 100 }, { 100, 0 }, { 100, -100 }, { 200, -100 }, { 200, 0 } };
    CArray<CPoint> out;
    FOFlattenPolyBezier(out, pts, 7);
    ASSERT_GT(out.GetSize(), 8);
    EXPECT_EQ(CPoint(0, 0), out[0]);
    EXPECT_EQ(CPoint(200, 0), out[out.GetSize() - 1]);

    // Sample both cubics finely; every flattened point lies near one of them.
    std::vector<std::pair<double, double>> curve;
    for (int seg = 0; seg < 2; ++seg)
    {
        const POINT* p = pts + 3 * seg;
        for (int i = 0; i <= 2000; ++i)
        {
            const double t = i / 2000.0, s = 1 - t;
            curve.emplace_back(s * s * s * p[0].x + 3 * s * s * t * p[1].x + 3 * s * t * t * p[2].x + t * t * t * p[3].x,
                               s * s * s * p[0].y + 3 * s * s * t * p[1].y + 3 * s * t * t * p[2].y + t * t * t * p[3].y);
        }
    }
    for (INT_PTR i = 0; i < out.GetSize(); ++i)
    {
        double nearest = 1e9;
        for (const auto& c : curve)
            nearest = std::min(nearest, std::hypot(c.first - out[i].x, c.second - out[i].y));
        // Whole-number coordinates put a point slightly off the curve, while the samples are at
        // most 0.15 apart (3 x 100 / 2000), so 1.5 leaves room for both.
        EXPECT_LT(nearest, 1.5) << "point " << i;
        if (i > 0)
        {
            // The point shared by the two cubics must appear once, or the line would contain a
            // piece of no length.
            EXPECT_NE(out[i - 1], out[i]) << "repeated point " << i;
        }
    }
}

TEST(FOFlattenPolyBezier, FewPoints)
{
    const POINT pts[] = { { 1, 2 }, { 3, 4 }, { 5, 6 } };
    CArray<CPoint> out;
    out.Add(CPoint(9, 9));
    FOFlattenPolyBezier(out, pts, 2); // taken as they are, replacing what was there
    ASSERT_EQ(2, out.GetSize());
    EXPECT_EQ(CPoint(1, 2), out[0]);
    EXPECT_EQ(CPoint(3, 4), out[1]);
    // The output still holds the two points of the call before, so a caller cannot tell from it
    // that this call was refused.
    FOFlattenPolyBezier(out, pts, 3); // not a curve: nothing happens
    EXPECT_EQ(2, out.GetSize());
}
