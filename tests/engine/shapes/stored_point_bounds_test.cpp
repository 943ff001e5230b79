// The one pass a load makes over a stroke's stored points: the bounds and
// the range check against a plain loop over the same integers, for every
// run length up to past a stroke's usual 50 points, the extremes at every
// place, the values at and just beyond the range's limits, and bytes at
// every alignment.
#include "engine/shapes/FOCoordRange.h"
#include "framework/Geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <random>
#include <vector>

namespace {
struct Reference
{
    bool inRange;
    RECT bounds;
};

Reference PlainLoop(const std::vector<POINT>& pts)
{
    Reference r = {true, {pts[0].x, pts[0].y, pts[0].x, pts[0].y}};
    for (const POINT& pt : pts)
    {
        r.inRange = r.inRange && FOInCoordRange(pt);
        r.bounds.left = std::min(r.bounds.left, pt.x);
        r.bounds.top = std::min(r.bounds.top, pt.y);
        r.bounds.right = std::max(r.bounds.right, pt.x);
        r.bounds.bottom = std::max(r.bounds.bottom, pt.y);
    }
    return r;
}

// Checks pts stored at each alignment against the plain loop.
void ExpectSameAsPlainLoop(const std::vector<POINT>& pts, const char* what)
{
    const Reference expected = PlainLoop(pts);
    const size_t nBytes = pts.size() * sizeof(POINT);
    for (size_t shift = 0; shift < sizeof(POINT); ++shift)
    {
        std::vector<BYTE> stored(nBytes + sizeof(POINT));
        std::memcpy(stored.data() + shift, pts.data(), nBytes);
        const RECT before = {11, 22, 33, 44};
        RECT got = before;
        const bool inRange = FOBoundStoredPoints(stored.data() + shift, pts.size(), got);
        ASSERT_EQ(expected.inRange, inRange) << what << ", " << pts.size() << " points, shift " << shift;
        // Refused points leave the rectangle as it was.
        EXPECT_EQ(CRect(inRange ? expected.bounds : before), CRect(got))
            << what << ", " << pts.size() << " points, shift " << shift;
    }
}
}

TEST(FOBoundStoredPoints, BoundsAndRefusesAsAPlainLoopDoes)
{
    // Values a side's extreme is tried with: the limits, the first ones
    // beyond them, the int32 extremes, and odd values near the limit (which
    // a conversion that rounds would move).
    const LONG L = kFOCoordLimit;
    const LONG extremes[] = {L, -L, L + 1, -L - 1, INT_MAX, INT_MIN, L - 1, -L + 1, 4194301, -4194299, 17, -1};
    for (size_t n = 1; n <= 20; ++n)
        for (size_t at = 0; at < n; ++at)
            for (int coord = 0; coord < 2; ++coord)
                for (LONG value : extremes)
                {
                    // The other points close around the origin, so that the
                    // extreme decides its side.
                    std::vector<POINT> pts(n);
                    for (size_t i = 0; i < n; ++i)
                        pts[i] = POINT{static_cast<LONG>(i % 3) - 1, static_cast<LONG>(i % 5) - 2};
                    (coord ? pts[at].y : pts[at].x) = value;
                    ExpectSameAsPlainLoop(pts, "one extreme");
                }
}

TEST(FOBoundStoredPoints, RunsOfEveryLengthMatchThePlainLoop)
{
    std::mt19937 random(62);
    const LONG L = kFOCoordLimit;
    std::uniform_int_distribution<LONG> inRange(-L, L), nearLimit(L - 3, L + 3), anyValue(INT_MIN, INT_MAX);
    for (size_t n = 1; n <= 70; ++n)
        for (int round = 0; round < 6; ++round)
        {
            std::vector<POINT> pts(n);
            for (POINT& pt : pts)
                pt = POINT{inRange(random), inRange(random)};
            ExpectSameAsPlainLoop(pts, "within the range");
            // One coordinate near a limit, on either side, anywhere.
            std::vector<POINT> edge(pts);
            LONG& c = (round % 2 ? edge[random() % n].y : edge[random() % n].x);
            c = round < 3 ? nearLimit(random) : -nearLimit(random);
            ExpectSameAsPlainLoop(edge, "near a limit");
            std::vector<POINT> wild(pts);
            wild[random() % n].y = anyValue(random);
            ExpectSameAsPlainLoop(wild, "any int32");
        }
    // Longer than a stroke and than a chunk a load reads at a time.
    for (size_t n : {255u, 256u, 257u, 4096u, 4097u})
    {
        std::vector<POINT> pts(n);
        for (POINT& pt : pts)
            pt = POINT{inRange(random), inRange(random)};
        ExpectSameAsPlainLoop(pts, "long run");
        pts[n - 1].x = L + 1;
        ExpectSameAsPlainLoop(pts, "long run, last point beyond");
    }
}

TEST(FOBoundStoredPoints, NoPointsAreInRangeAndLeaveTheBoundsAlone)
{
    const BYTE none[1] = {};
    RECT rc = {1, 2, 3, 4};
    EXPECT_TRUE(FOBoundStoredPoints(none, 0, rc));
    EXPECT_EQ(CRect(1, 2, 3, 4), CRect(rc));
}
