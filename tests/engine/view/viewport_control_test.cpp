// The viewport control's decisions without a window: which band a mouse
// state draws again around an auto-scroll, where a scroll code moves a bar,
// when a drag is near enough to an edge to scroll, and the page clamps.
#include "engine/view/FOViewInput.h"
#include "engine/view/FOViewportControl.h"

#include <gtest/gtest.h>

// Each row pairs a mouse state with the band expected for it. Rows written as an armed state + 2
// name the dragging state by its distance from the armed one, so they depend on the states keeping
// their numbering.
TEST(CFOViewportControl, TheBandOfEachDraggingState)
{
    struct Row
    {
        int nState;
        FO_STATE_BAND band;
    } rows[] = {
        {FO_STATE_BAND_DRAGGING, FO_BAND_SELECT},
        {FO_STATE_ZOOM_DRAGGING, FO_BAND_SELECT},
        {FO_STATE_BOX_DRAGGING, FO_BAND_RECT},
        {FO_STATE_ROUND_RECT_ARMED + 2, FO_BAND_RECT},
        {FO_STATE_ELLIPSE_DRAGGING, FO_BAND_ELLIPSE},
        {FO_STATE_LINE_DRAGGING, FO_BAND_LINE},
        {FO_STATE_DIM_LINE_ARMED + 2, FO_BAND_DIM_LINE},
        {FO_STATE_CURVE_ARMED + 2, FO_BAND_TWO_POINT_BEZIER},
        {FO_STATE_BEZIER_ARMED + 2, FO_BAND_BEZIER},
        {FO_STATE_CLOSED_BEZIER_ARMED + 2, FO_BAND_CLOSED_BEZIER},
        {FO_STATE_POLYLINE_COLLECTING, FO_BAND_SEGMENT},
        {FO_STATE_LINK_DRAWING, FO_BAND_SEGMENT},
        {FO_STATE_POLYGON_ARMED + 2, FO_BAND_CLOSED_SEGMENT},
        // Pressed but not dragging, and drags of shapes: no band.
        {FO_STATE_BAND_PRESSED, FO_BAND_OUTLINES},
        {FO_STATE_BOX_PRESSED, FO_BAND_OUTLINES},
        {FO_STATE_MOVE_DRAGGING, FO_BAND_OUTLINES},
        {FO_STATE_IDLE, FO_BAND_OUTLINES},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.band, CFOViewportControl::BandOfState(row.nState)) << "state " << row.nState;
}

TEST(CFOViewportControl, WhereAScrollCodeMovesABar)
{
    SCROLLINFO si = { sizeof(si) };
    si.nMin = 0;
    si.nMax = 900;
    si.nPos = 300;
    // The track position differs from nPos so that the two thumb codes can be told apart:
    // SB_THUMBTRACK must give 420 and SB_THUMBPOSITION 300.
    si.nTrackPos = 420;
    struct Row
    {
        UINT nCode;
        int nTarget;
    } rows[] = {
        {SB_LINEUP, 290},   {SB_LINEDOWN, 310},       {SB_PAGEUP, 200},         {SB_PAGEDOWN, 400},
        {SB_TOP, 0},        {SB_BOTTOM, 900},         {SB_THUMBTRACK, 420},     {SB_THUMBPOSITION, 300},
        {SB_ENDSCROLL, -1},
    };
    // The last two arguments are the line step 10 and the page step 100: from 300, a line up gives
    // 290 and a page down 400. SB_ENDSCROLL expects -1, which lies below nMin and so cannot be
    // taken for a position.
    for (const Row& row : rows)
        EXPECT_EQ(row.nTarget, CFOViewportControl::ScrollTarget(si, row.nCode, 10, 100)) << "code " << row.nCode;
}

TEST(CFOViewportControl, NearAnEdgeAndInsideThePage)
{
    // The area starts at 100, not 0, so a distance measured from the origin instead of from the
    // edge would fail the rows.
    const CRect rc(100, 100, 600, 500);
    struct Row
    {
        const char* what;
        CPoint pt;
        BOOL bNear;
    } rows[] = {
        {"the middle", {350, 300}, FALSE},
        {"on the left edge's reach", {140, 300}, TRUE},
        {"just past it", {141, 300}, FALSE},
        {"near the bottom", {350, 460}, TRUE},
        {"near the right", {560, 300}, TRUE},
        {"outside the area", {90, 300}, FALSE},
    };
    // The reach of 40 is inclusive: 100 + 40 = 140 is near the left edge and 141 is not, while 600
    // - 40 = 560 and 500 - 40 = 460 are near the right and the bottom. x = 90 is only 10 from the
    // edge but outside, so it does not count.
    for (const Row& row : rows)
        EXPECT_EQ(row.bNear, CFOViewportControl::IsNearEdge(rc, row.pt, 40)) << row.what;

    CPoint a(-20, 50), b(900, 700);
    // Both points are changed in place, each coordinate by itself: -20 becomes 0 while 50 stays,
    // and (900, 700) lands on the far corner (800, 600) itself.
    CFOViewportControl::ClampToForm(CRect(0, 0, 800, 600), a, b);
    EXPECT_EQ(CPoint(0, 50), a);
    EXPECT_EQ(CPoint(800, 600), b);
    // An empty form clamps nothing.
    CFOViewportControl::ClampToForm(CRect(0, 0, 0, 0), a = CPoint(-5, -5), b);
    EXPECT_EQ(CPoint(-5, -5), a);

    // A box may touch the far edges of the form but not pass them: 0 + 800 fits and 1 + 800 does
    // not. A negative start fails even when the far corner lies inside.
    EXPECT_TRUE(CFOViewportControl::FitsInForm(CPoint(0, 0), CSize(800, 600), CSize(800, 600)));
    EXPECT_FALSE(CFOViewportControl::FitsInForm(CPoint(1, 0), CSize(800, 600), CSize(800, 600)));
    EXPECT_FALSE(CFOViewportControl::FitsInForm(CPoint(-1, 10), CSize(10, 10), CSize(800, 600)));
}

TEST(CFOViewportControl, ThePageFrameMargins)
{
    // The CRect holds four margins (left, top, right, bottom), not a rectangle. Form mode widens
    // them from 8 to 14, and a caption there raises only the top one, to 35.
    EXPECT_EQ(CRect(8, 8, 8, 8), CFOViewportControl::PageFrameMargins(FALSE, FALSE));
    // The caption style counts only in form mode.
    EXPECT_EQ(CRect(8, 8, 8, 8), CFOViewportControl::PageFrameMargins(FALSE, TRUE));
    EXPECT_EQ(CRect(14, 14, 14, 14), CFOViewportControl::PageFrameMargins(TRUE, FALSE));
    EXPECT_EQ(CRect(14, 35, 14, 14), CFOViewportControl::PageFrameMargins(TRUE, TRUE));
}
