// The arithmetic of the item grids (the tool box's page, the page
// navigator, the pickers), without a window: columns and their centring margin, where an
// arrow key takes the selection, where the scroll bar and the wheel scroll.
#include "engine/ui/FOItemGrid.h"

#include <gtest/gtest.h>

TEST(ItemGrid, ColumnsFitTheClientAndTheMarginCentresThem)
{
    struct Case
    {
        int client, item, spacing;
        int columns, margin;
    };
    const Case cases[] = {
        {300, 69, 4, 4, 4},     // 4 x 73 = 292
        {292, 69, 4, 4, 0},     // exactly four
        {291, 69, 4, 3, 36},    // a pixel short of four
        {0, 69, 4, 1, 0},       // no width yet: as wide as an item and 5
        {50, 100, 20, 1, -8},   // the step is wider than the item and 5:
        {110, 100, 20, 1, -5},  //   the margin rounds down
        {480, 100, 20, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client);
        int margin = 99;
        EXPECT_EQ(c.columns, FOGridColumns(c.client, c.item, c.spacing, &margin));
        EXPECT_EQ(c.margin, margin);
    }
    EXPECT_EQ(2, FOGridColumns(200, 69, 4)) << "the margin is optional";
}

TEST(ItemGrid, ArrowKeysWalkTheRowsAndWrapAround)
{
    // Seven items in three columns:  0 1 2
    //                                3 4 5
    //                                6
    struct Case
    {
        const char* name;
        UINT key;
        int from;
        BOOL wrapFromFirst;
        int to;
    };
    const Case cases[] = {
        {"right along a row", VK_RIGHT, 0, FALSE, 1},
        {"right off a row's end", VK_RIGHT, 2, FALSE, 3},
        {"right from the last in a short row stays", VK_RIGHT, 6, FALSE, 6},
        {"right off the end of a full row", VK_RIGHT, 5, FALSE, 6},
        {"left along a row", VK_LEFT, 4, FALSE, 3},
        {"left off a row's start", VK_LEFT, 3, FALSE, 2},
        {"left from the first, staying", VK_LEFT, 0, FALSE, 0},
        {"left from the first, round to the last", VK_LEFT, 0, TRUE, 6},
        {"down a column", VK_DOWN, 1, FALSE, 4},
        {"down into the short row's gap", VK_DOWN, 4, FALSE, 6},
        {"down off the bottom", VK_DOWN, 6, FALSE, 0},
        {"up off the top", VK_UP, 2, FALSE, 6},
        {"up a column", VK_UP, 5, FALSE, 2},
        {"down with none selected", VK_DOWN, 7, FALSE, 1},
        {"up with none selected", VK_UP, 7, FALSE, 4},
        {"right with none selected", VK_RIGHT, 7, FALSE, 6},
        {"not an arrow", VK_RETURN, 1, FALSE, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.to, FOGridArrowTarget(c.key, c.from, 7, 3, c.wrapFromFirst)) << c.name;
    EXPECT_EQ(0, FOGridArrowTarget(VK_RIGHT, 5, 6, 3, FALSE)) << "right off the last of a full grid";
    EXPECT_EQ(-1, FOGridArrowTarget(VK_DOWN, 0, 0, 3, FALSE)) << "no items";
    EXPECT_EQ(1, FOGridArrowTarget(VK_DOWN, 0, 2, 0, FALSE)) << "no columns count as one";
}

TEST(ItemGrid, ScrollRequestsAndTheWheelMoveByLinesPagesAndNotches)
{
    struct Case
    {
        UINT code;
        int target;
    };
    const Case cases[] = {
        {SB_LINEUP, 400},      {SB_LINEDOWN, 600},      {SB_PAGEUP, 180},
        {SB_PAGEDOWN, 820},    {SB_THUMBPOSITION, 70000}, {SB_THUMBTRACK, 70000},
    };
    for (const Case& c : cases) {
        int target = -1;
        EXPECT_TRUE(FOGridScrollTarget(c.code, 500, 320, 70000, target)) << c.code;
        EXPECT_EQ(c.target, target) << c.code;
    }
    int untouched = 7;
    EXPECT_FALSE(FOGridScrollTarget(SB_ENDSCROLL, 500, 320, 0, untouched));
    EXPECT_EQ(7, untouched);

    EXPECT_EQ(450, FOGridWheelTarget(500, WHEEL_DELTA)) << "a notch away scrolls up";
    EXPECT_EQ(600, FOGridWheelTarget(500, -2 * WHEEL_DELTA));
    EXPECT_EQ(500, FOGridWheelTarget(500, 20)) << "less than a fifth of a notch";
}
