// What the page view's keys ask for, without a window: the one-unit resize
// of a shape and of the form by Shift with an arrow, the align commands of
// Ctrl with an arrow, the nudges and the page scrolls.
#include "engine/view/FOViewKeys.h"

#include <gtest/gtest.h>

#include <climits>

TEST(CFOViewKeys, ShiftWithAnArrowResizesAShapeByOneUnitUnlessASideIsTooShort)
{
    struct Row
    {
        UINT nChar;
        double w, h;
        BOOL bResizes;
        double sx, sy;
    } rows[] = {
        {VK_LEFT, 10, 20, TRUE, 0.9, 1},   {VK_RIGHT, 10, 20, TRUE, 1.1, 1},
        {VK_UP, 10, 20, TRUE, 1, 0.95},    {VK_DOWN, 10, 20, TRUE, 1, 1.05},
        // A side of one unit does not shrink to nothing; an empty one
        // cannot grow by a factor.
        {VK_LEFT, 1, 20, FALSE, 1, 1},     {VK_RIGHT, 1, 20, TRUE, 2, 1},
        {VK_RIGHT, 0, 20, FALSE, 1, 1},    {VK_UP, 10, 1, FALSE, 1, 1},
        {VK_DOWN, 10, 0, FALSE, 1, 1},     {VK_LEFT, 2, 0, TRUE, 0.5, 1},
    };
    for (const Row& r : rows)
    {
        double sx = 0, sy = 0;
        EXPECT_EQ(r.bResizes, CFOViewKeys::ScaleByKey(r.nChar, r.w, r.h, sx, sy)) << r.nChar << " " << r.w;
        if (r.bResizes)
        {
            EXPECT_DOUBLE_EQ(r.sx, sx) << r.nChar << " " << r.w;
            EXPECT_DOUBLE_EQ(r.sy, sy) << r.nChar << " " << r.w;
        }
    }
}

TEST(CFOViewKeys, ShiftWithAnArrowMovesTheFormEdgeNeverOverAShapeNorPastTheLimit)
{
    const CRect shapes(10, 10, 799, 500);
    const CRect none(LONG_MIN, LONG_MIN, LONG_MIN, LONG_MIN);
    struct Row
    {
        UINT nChar;
        CRect rc, rcShapes;
        BOOL bMoves;
        CRect after;
    } rows[] = {
        {VK_LEFT, CRect(0, 0, 800, 600), shapes, TRUE, CRect(0, 0, 799, 600)},
        {VK_LEFT, CRect(0, 0, 799, 600), shapes, FALSE, CRect(0, 0, 799, 600)},
        {VK_UP, CRect(0, 0, 800, 600), shapes, TRUE, CRect(0, 0, 800, 599)},
        {VK_UP, CRect(0, 0, 800, 500), shapes, FALSE, CRect(0, 0, 800, 500)},
        {VK_RIGHT, CRect(0, 0, 800, 600), shapes, TRUE, CRect(0, 0, 801, 600)},
        {VK_RIGHT, CRect(0, 0, 400000, 600), shapes, FALSE, CRect(0, 0, 400000, 600)},
        {VK_DOWN, CRect(0, 0, 800, 600), shapes, TRUE, CRect(0, 0, 800, 601)},
        {VK_DOWN, CRect(0, 0, 800, 400000), shapes, FALSE, CRect(0, 0, 800, 400000)},
        // An empty page lets the form shrink to nothing.
        {VK_LEFT, CRect(0, 0, 1, 1), none, TRUE, CRect(0, 0, 0, 1)},
    };
    for (const Row& r : rows)
    {
        CRect rc(r.rc);
        EXPECT_EQ(r.bMoves, CFOViewKeys::FormRectByKey(r.nChar, rc, r.rcShapes)) << r.nChar << " " << r.rc.right;
        EXPECT_EQ(r.after, rc) << r.nChar << " " << r.rc.right;
    }
}

TEST(CFOViewKeys, EachArrowAlignsNudgesAndEachPageKeyScrollsItsOwnWay)
{
    struct Row
    {
        UINT nChar;
        UINT nAlign;
        CSize nudge;
    } arrows[] = {
        {VK_LEFT, 41012, CSize(-1, 0)},
        {VK_RIGHT, 41013, CSize(1, 0)},
        {VK_UP, 41014, CSize(0, -1)},
        {VK_DOWN, 41015, CSize(0, 1)},
    };
    for (const Row& r : arrows)
    {
        EXPECT_EQ(r.nAlign, CFOViewKeys::AlignCommandOf(r.nChar)) << r.nChar;
        EXPECT_EQ(r.nudge, CFOViewKeys::NudgeOf(r.nChar)) << r.nChar;
    }
    struct Page
    {
        UINT nChar;
        BOOL bCtrl;
        CPoint to;
    } pages[] = {
        {VK_PRIOR, FALSE, CPoint(100, -200)},
        {VK_NEXT, FALSE, CPoint(100, 600)},
        {VK_PRIOR, TRUE, CPoint(-200, 200)},
        {VK_NEXT, TRUE, CPoint(400, 200)},
    };
    for (const Page& p : pages)
        EXPECT_EQ(p.to, CFOViewKeys::PageScrollTarget(CPoint(100, 200), p.nChar, p.bCtrl, CSize(300, 400)))
            << p.nChar << " " << p.bCtrl;
}
