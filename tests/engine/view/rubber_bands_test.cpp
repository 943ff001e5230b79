// The rubber bands' figures without a window: which states draw plainly or
// dashed, the box a band covers, the part of a stroke drawn again, a
// dimension line's ticks, the S-curve's controls, a curve's split click and
// a brush nib's sweep.
#include "engine/view/FORubberBands.h"
#include "engine/view/FOViewInput.h"

#include <gtest/gtest.h>

#include <vector>

// Checks the pure arithmetic behind the rubber bands by calling static functions of CFORubberBands
// with literal points or states and comparing exact results. Most tests walk a local table of
// rows, each holding the input beside the expected figures, so a new case is normally a new row.
// The tests share no state and need no window, so their order doesn't matter. Failure messages
// carry part of the input or an index to tell which case broke.
TEST(CFORubberBands, StrokesDrawPlainlyAndOnlyTheSelectionAndZoomBandsAreDashed)
{
    struct Row
    {
        int nState;
        // No row sets both flags. Dashing starts with the pressed state, so an armed zoom is still
        // plain.
        BOOL bCopy, bDashed;
        int nFirstOfTen; // the first of ten gathered points drawn again
    } rows[] = {
        {FO_STATE_IDLE, FALSE, FALSE, 0},
        {FO_STATE_BAND_PRESSED, FALSE, TRUE, 0},
        {FO_STATE_BAND_DRAGGING, FALSE, TRUE, 0},
        {FO_STATE_ZOOM_ARMED, FALSE, FALSE, 0},
        {FO_STATE_ZOOM_PRESSED, FALSE, TRUE, 0},
        {FO_STATE_ZOOM_DRAGGING, FALSE, TRUE, 0},
        {FO_STATE_BOX_DRAGGING, FALSE, FALSE, 0},
        {FO_STATE_POLYLINE_COLLECTING, FALSE, FALSE, 0},
        {FO_STATE_CLOSED_DRAWING, FALSE, FALSE, 0},
        {FO_STATE_PEN_DRAWING, TRUE, FALSE, 8},
        {FO_STATE_RECOGNIZE_DRAWING, TRUE, FALSE, 8},
        {FO_STATE_BRUSH_DRAWING, TRUE, FALSE, 8},
        {FO_STATE_PEN_ARMED, FALSE, FALSE, 0},
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(r.bCopy, CFORubberBands::IsCopyState(r.nState)) << r.nState;
        EXPECT_EQ(r.bDashed, CFORubberBands::IsDashedState(r.nState)) << r.nState;
        // Ten points have indices 0 to 9, so 8 means the last two points, which is just the newest
        // segment. A result of 0 means starting from the first point.
        EXPECT_EQ(r.nFirstOfTen, CFORubberBands::FirstRedrawnPoint(r.nState, 10)) << r.nState;
    }
    // A stroke of one point is drawn whole.
    EXPECT_EQ(0, CFORubberBands::FirstRedrawnPoint(FO_STATE_PEN_DRAWING, 1));
}

TEST(CFORubberBands, ABoxBandCoversItsCornersWhicheverWayItIsDragged)
{
    struct Row
    {
        CPoint a;
        int x, y;
        // Right and bottom lie one past the larger coordinate because a CRect excludes those
        // edges. Dragging from (10, 20) to (5, 8) gives 5, 8, 11, 21, and a band with no movement
        // still covers one pixel.
        CRect rc;
    } rows[] = {
        {CPoint(10, 20), 30, 40, CRect(10, 20, 31, 41)},
        {CPoint(10, 20), 5, 8, CRect(5, 8, 11, 21)},
        {CPoint(10, 20), 30, 8, CRect(10, 8, 31, 21)},
        {CPoint(10, 20), 10, 20, CRect(10, 20, 11, 21)},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.rc, CFORubberBands::SortedBox(r.a, r.x, r.y)) << r.x << "," << r.y;
}

TEST(CFORubberBands, ADimensionLineHasA12UnitTickAcrossEachEnd)
{
    struct Row
    {
        CPoint a, b;
        // Two points for the tick at a, then two for the one at b, each 12 units from the line's
        // end. The order follows the line's direction: drawn leftwards, the third row has the
        // smaller y first, unlike the first row.
        POINT ticks[4];
    } rows[] = {
        {CPoint(0, 0), CPoint(100, 0), {{0, 12}, {0, -12}, {100, 12}, {100, -12}}},
        {CPoint(0, 0), CPoint(0, 100), {{-12, 0}, {12, 0}, {-12, 100}, {12, 100}}},
        {CPoint(100, 50), CPoint(0, 50), {{100, 38}, {100, 62}, {0, 38}, {0, 62}}},
    };
    for (const Row& r : rows)
    {
        POINT ticks[4];
        CFORubberBands::DimLineTicks(r.a, r.b, ticks);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(r.ticks[i].x, ticks[i].x) << r.b.x << "," << r.b.y << " tick " << i;
            EXPECT_EQ(r.ticks[i].y, ticks[i].y) << r.b.x << "," << r.b.y << " tick " << i;
        }
    }
}

TEST(CFORubberBands, TheSCurveBendsOnTheVerticalThroughItsMiddle)
{
    POINT pts[4];
    CFORubberBands::SCurvePoints(CPoint(10, 20), CPoint(51, 80), pts);
    // The middle is (10 + 51) / 2 = 30.5, cut to 30. Each control takes the y of its own end.
    const POINT expected[4] = {{10, 20}, {30, 20}, {30, 80}, {51, 80}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(expected[i].x, pts[i].x) << i;
        EXPECT_EQ(expected[i].y, pts[i].y) << i;
    }
}

TEST(CFORubberBands, EveryThirdCurveClickBecomesTwoControlsAndAnEnd)
{
    struct Row
    {
        std::vector<CPoint> in, out;
    } rows[] = {
        // Two clicks: nothing to split yet.
        {{CPoint(0, 0), CPoint(30, 0)}, {CPoint(0, 0), CPoint(30, 0)}},
        // The third: the last two become controls two thirds of the way on.
        {{CPoint(0, 0), CPoint(30, 0), CPoint(60, 30)},
         {CPoint(0, 0), CPoint(20, 0), CPoint(50, 20), CPoint(60, 30)}},
        // After a split the next click starts a new run of three.
        {{CPoint(0, 0), CPoint(20, 0), CPoint(50, 20), CPoint(60, 30)},
         {CPoint(0, 0), CPoint(20, 0), CPoint(50, 20), CPoint(60, 30)}},
        {{CPoint(0, 0), CPoint(20, 0), CPoint(50, 20), CPoint(60, 30), CPoint(90, 30), CPoint(90, 90)},
         {CPoint(0, 0), CPoint(20, 0), CPoint(50, 20), CPoint(60, 30), CPoint(80, 30), CPoint(90, 70),
          CPoint(90, 90)}},
    };
    for (const Row& r : rows)
    {
        CArray<CPoint> pts;
        for (const CPoint& p : r.in)
            pts.Add(p);
        // The array is changed in place and grows by one at a split, from 3 to 4 or from 6 to 7.
        // In the last row the run starts at (60, 30), the previous end: x goes 60 + 20 = 80, then
        // y goes 30 + 40 = 70.
        CFORubberBands::SplitCurveClick(pts);
        // This must stop the test on a mismatch, since the loop below indexes pts by the expected
        // size.
        ASSERT_EQ(static_cast<INT_PTR>(r.out.size()), pts.GetSize()) << r.in.size();
        for (size_t i = 0; i < r.out.size(); ++i)
            EXPECT_EQ(r.out[i], pts[static_cast<INT_PTR>(i)]) << r.in.size() << " point " << i;
    }
}

TEST(CFORubberBands, ABrushNibSweepsAQuadrilateralOfItsSlant)
{
    struct Row
    {
        int nNib;
        // Corners run round the outline: both nib ends at the start point, then the same two at
        // the end point in reverse, so the sides don't cross.
        POINT quad[4];
    } rows[] = {
        {1, {{10, 13}, {10, 7}, {20, 7}, {20, 13}}}, // vertical
        {2, {{7, 13}, {13, 7}, {23, 7}, {17, 13}}},  // rising
        {3, {{7, 7}, {13, 13}, {23, 13}, {17, 7}}},  // falling
    };
    for (const Row& r : rows)
    {
        POINT quad[4];
        // The 3 is the reach from the centre on each axis used, so nib 1 at (10, 10) spans y 7 to
        // 13.
        CFORubberBands::NibQuad(r.nNib, 3, CPoint(10, 10), CPoint(20, 10), quad);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(r.quad[i].x, quad[i].x) << "nib " << r.nNib << " corner " << i;
            EXPECT_EQ(r.quad[i].y, quad[i].y) << "nib " << r.nNib << " corner " << i;
        }
    }
}
