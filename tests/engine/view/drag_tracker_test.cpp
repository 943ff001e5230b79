// The drag tracker's decisions without a window: where tracked points are
// held, which edges of the page's frame follow a page resize, where a pan
// scrolls to, and which moves are only a shaky click.
#include "engine/view/FODragTracker.h"

#include <gtest/gtest.h>

TEST(CFODragTracker, TrackedPointsAreHeldInsideTheBox)
{
    CPoint pts[] = {CPoint(-5, 10), CPoint(50, -1), CPoint(120, 90), CPoint(100, 80), CPoint(0, 0)};
    const CPoint held[] = {CPoint(0, 10), CPoint(50, 0), CPoint(100, 80), CPoint(100, 80), CPoint(0, 0)};
    CFODragTracker::ClampToBox(pts, 5, 100, 80);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(held[i], pts[i]) << i;
    // The margins are the engine's whole limit rectangle.
    CPoint outside[] = {CPoint(-1, 400001), CPoint(399999, 5)};
    EXPECT_EQ(1, CFODragTracker::ClampToMargins(outside, 2));
    EXPECT_EQ(CPoint(0, 400000), outside[0]);
    EXPECT_EQ(CPoint(399999, 5), outside[1]);
}

TEST(CFODragTracker, APageResizeMovesOnlyTheEdgesOfItsHandle)
{
    const CRect form(0, 0, 800, 600);
    const CPoint pt(900, 700);
    struct Row
    {
        int nHandle;
        CRect rc;
    } rows[] = {
        {3, CRect(0, 0, 900, 600)}, // right
        {4, CRect(0, 0, 900, 700)}, // bottom-right
        {5, CRect(0, 0, 800, 700)}, // bottom
        {0, form}, {1, form}, {2, form}, {6, form}, {7, form}, {-1, form},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.rc, CFODragTracker::PageFrameFor(form, r.nHandle, pt)) << r.nHandle;
}

TEST(CFODragTracker, APanScrollsByThePageDistanceAtTheZoom)
{
    struct Row
    {
        CPoint from, to;
        double dZoom;
        CPoint pos;
    } rows[] = {
        {CPoint(200, 200), CPoint(150, 250), 1.0, CPoint(150, 0)},
        {CPoint(200, 200), CPoint(150, 250), 2.0, CPoint(200, -50)},
        {CPoint(200, 200), CPoint(150, 250), 0.5, CPoint(125, 25)},
        // Fractions of a pixel are dropped towards no scroll.
        {CPoint(3, 0), CPoint(0, 3), 0.5, CPoint(101, 49)},
        {CPoint(10, 10), CPoint(10, 10), 3.0, CPoint(100, 50)},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.pos, CFODragTracker::PanScrollPosition(CPoint(100, 50), r.from, r.to, r.dZoom)) << r.dZoom;
}

TEST(CFODragTracker, AMoveOfAUnitOrLessIsAShakyClick)
{
    struct Row
    {
        CSize d;
        BOOL bShaky;
    } rows[] = {
        {CSize(0, 0), TRUE},  {CSize(1, -1), TRUE}, {CSize(-1, 1), TRUE}, {CSize(2, 0), FALSE},
        {CSize(0, -2), FALSE}, {CSize(-2, 1), FALSE}, {CSize(40, 40), FALSE},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.bShaky, CFODragTracker::IsShakyMove(r.d)) << r.d.cx << "," << r.d.cy;
}
