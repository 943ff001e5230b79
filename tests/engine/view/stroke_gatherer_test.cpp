// The stroke gatherer's rules without a window, as tables: the square of 4
// units at both of its sides, the click rule and the two constraints.
#include "engine/view/FOStrokeGatherer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Runs tables of points through the gatherer and compares the points it keeps, its click rule and
// its constrained points with expected values. Gathered gives the first point to Start and the
// others to Gather, so its input must hold at least one point. The gatherer fills the array it was
// built on, which is copied out for the comparison.
std::vector<CPoint> Gathered(const std::vector<CPoint>& input)
{
    CArray<CPoint> points;
    CFOStrokeGatherer gatherer(points);
    gatherer.Start(input.front());
    for (size_t i = 1; i < input.size(); ++i)
        gatherer.Gather(input[i]);
    return std::vector<CPoint>(points.GetData(), points.GetData() + points.GetSize());
}
} // namespace

TEST(CFOStrokeGatherer, TheSquareAroundAPointIncludesItsLowSideAndNotItsHighSide)
{
    // On each axis the near offsets run from -4 to 3, so 96 to 103 are near 100 while 95 and 104
    // are not. Both axes must be near: (95, 96) fails on x alone.
    const CPoint q(100, 100);
    struct Row
    {
        CPoint p;
        BOOL bNear;
    } rows[] = {
        {{100, 100}, TRUE}, {{96, 100}, TRUE},  {{95, 100}, FALSE}, {{103, 100}, TRUE}, {{104, 100}, FALSE},
        {{100, 96}, TRUE},  {{100, 95}, FALSE}, {{100, 103}, TRUE}, {{100, 104}, FALSE}, {{96, 96}, TRUE},
        {{103, 103}, TRUE}, {{95, 96}, FALSE},  {{104, 103}, FALSE},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.bNear, CFOStrokeGatherer::IsNear(row.p, q)) << row.p.x << "," << row.p.y;
}

TEST(CFOStrokeGatherer, PointsNearAnyGatheredPointAreDroppedAndFewerThanTwoAreAClick)
{
    // Points are measured against all those kept, not just the last: (12, 9) is dropped for (10,
    // 10) although (30, 10) came between. Dropped points do not count: (24, 14) is one unit from
    // the dropped (23, 13), but 4 from (20, 10), and is kept.
    struct Row
    {
        const char* what;
        std::vector<CPoint> input;
        std::vector<CPoint> kept;
        BOOL bClick;
    } rows[] = {
        {"one point", {{10, 10}}, {{10, 10}}, TRUE},
        {"the same point again", {{10, 10}, {10, 10}}, {{10, 10}}, TRUE},
        {"just inside the low side", {{10, 10}, {6, 6}}, {{10, 10}}, TRUE},
        {"just outside the low side", {{10, 10}, {5, 10}}, {{10, 10}, {5, 10}}, FALSE},
        {"just outside the high side", {{10, 10}, {14, 10}}, {{10, 10}, {14, 10}}, FALSE},
        {"doubling back onto the first point", {{10, 10}, {30, 10}, {12, 9}}, {{10, 10}, {30, 10}}, FALSE},
        {"near the second but kept from the first", {{10, 10}, {20, 10}, {23, 13}, {24, 14}},
         {{10, 10}, {20, 10}, {24, 14}}, FALSE},
    };
    for (const Row& row : rows)
    {
        const std::vector<CPoint> kept = Gathered(row.input);
        EXPECT_EQ(row.kept, kept) << row.what;
        // The click rule is asked of a new gatherer without a Start, so its answer rests on the
        // points in the array alone.
        CArray<CPoint> points;
        for (const CPoint& p : kept)
            points.Add(p);
        EXPECT_EQ(row.bClick, CFOStrokeGatherer(points).IsClick()) << row.what;
    }
}

TEST(CFOStrokeGatherer, ConstrainedSegmentsRunAlongTheLongerAxisWithTiesVertical)
{
    // For (40, 51) the offset is (-10, 1). The segment drops the shorter part, giving (40, 50);
    // the axis rule keeps x and gives y the same length in its own direction, down, so (40, 60).
    const CPoint from(50, 50);
    struct Row
    {
        CPoint to;
        CPoint segment;
        CPoint axis;
    } rows[] = {
        {{60, 52}, {60, 50}, {60, 60}},  // mostly right: along x; the axis rule keeps x, makes the diagonal
        {{52, 60}, {50, 60}, {60, 60}},  // mostly down
        {{40, 51}, {40, 50}, {40, 60}},  // left, a little down
        {{55, 55}, {50, 55}, {55, 55}},  // a tie goes vertical
        {{45, 40}, {50, 40}, {40, 40}},  // up and left, mostly up
        {{50, 50}, {50, 50}, {50, 50}},  // no move at all
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(row.segment, CFOStrokeGatherer::ConstrainSegment(from, row.to)) << row.to.x << "," << row.to.y;
        EXPECT_EQ(row.axis, CFOStrokeGatherer::ConstrainToAxis(from, row.to)) << row.to.x << "," << row.to.y;
    }
}
