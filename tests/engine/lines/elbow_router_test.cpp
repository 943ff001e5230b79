/*
 * Routes between two points with horizontal and vertical segments, and picks the handle points of
 * a rectangle. Without given directions the longer axis is left first and the turn lies halfway;
 * with directions the route may have to detour.
 */
#include "engine/lines/FOElbowRouter.h"

#include "LineTestSupport.h"

#include <gtest/gtest.h>

TEST(FOElbowRouter, RoutesWithItsOwnDirections)
{
    // In the first row 100 across exceeds 50 down, so the route turns at x = 50. The last row goes
    // vertically first, and the middle of 3 and -60, -28.5, becomes -28. Aligned or equal ends
    // give just two points.
    const struct { POINT first, last; Pts route; } cases[] = {
        {{0, 0}, {100, 50}, {{0, 0}, {50, 0}, {50, 50}, {100, 50}}},
        {{0, 0}, {100, 0}, {{0, 0}, {100, 0}}},
        {{0, 0}, {30, 100}, {{0, 0}, {0, 50}, {30, 50}, {30, 100}}},
        {{7, 7}, {7, 7}, {{7, 7}, {7, 7}}},
        {{100, 50}, {0, 0}, {{100, 50}, {50, 50}, {50, 0}, {0, 0}}},
        {{0, 0}, {0, 80}, {{0, 0}, {0, 80}}},
        {{-5, 3}, {20, -60}, {{-5, 3}, {-5, -28}, {20, -28}, {20, -60}}},
    };
    for (const auto& c : cases)
    {
        const std::vector<POINT> route = FORouteElbow(c.first, c.last);
        EXPECT_EQ(c.route, ToPts(route.data(), static_cast<int>(route.size())))
            << c.first.x << "," << c.first.y << " " << c.last.x << "," << c.last.y;
    }
}

TEST(FOElbowRouter, HandlePointsOfARectangle)
{
    const RECT rc = {0, 0, 101, 51};
    // Clockwise from the top left, with the centre last; halves are cut, so 101 gives 50.
    const Pts expected = {{0, 0}, {50, 0}, {101, 0}, {101, 25}, {101, 51}, {50, 51}, {0, 51}, {0, 25}, {50, 25}};
    for (int kind = 0; kind <= 8; ++kind)
    {
        const POINT p = FOHandlePointOf(rc, kind);
        EXPECT_EQ(expected[kind], std::make_pair(static_cast<int>(p.x), static_cast<int>(p.y))) << kind;
    }
    // An unknown kind falls back to the centre.
    const POINT other = FOHandlePointOf(rc, 42);
    EXPECT_EQ(50, other.x);
    EXPECT_EQ(25, other.y);
}

TEST(FOElbowRouter, TurnsWhenLeavingAwayFromTheTarget)
{
    // Leaving upwards and arriving from above, the route goes round over
    // the top, 50 pixels above the box.
    const std::vector<POINT> route = FORouteElbow(POINT{0, 0}, POINT{100, 100}, POINT{0, -1}, POINT{0, -1});
    // Stops the test before front() and back() could touch an empty route.
    ASSERT_GE(route.size(), 4u);
    EXPECT_EQ(0, route.front().x);
    EXPECT_EQ(0, route.front().y);
    EXPECT_EQ(100, route.back().x);
    EXPECT_EQ(100, route.back().y);
    for (size_t i = 1; i < route.size(); ++i)
        EXPECT_TRUE(route[i].x == route[i - 1].x || route[i].y == route[i - 1].y) << i;
    int top = 0;
    for (const POINT& p : route)
        top = std::min<int>(top, p.y);
    EXPECT_EQ(-50, top);
}
