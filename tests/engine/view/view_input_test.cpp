// The input state machine's rules and a drag step's arithmetic without a
// window, as tables: which press starts which drag, which drags scroll the
// page and end as one edit, and the factors, handles and angles a drag
// step works out.
#include "engine/view/FOViewInput.h"

#include <gtest/gtest.h>

// Four static lookups of CFOViewInput run over the same row, so a state added to one of them must
// fit the others. The columns don't follow from each other. Dragging a zoom box scrolls but is no
// shape edit, while a rotation ends as one edit but never scrolls. Pressing a line end, an edit
// point or an anchor already scrolls before the first move, but pressing to move, resize or rotate
// does not.
TEST(CFOViewInput, EachPressStartsItsOwnDragAndOnlyShapeDragsEndAsOneEdit)
{
    struct Row
    {
        int nState;
        int nDrag;       // the state the first move leads to, -1 none
        BOOL bShapeDrag; // ends at the release as one edit
        BOOL bScrolls;   // scrolls the page near the window's edge
        // The anchor's number from 1 to 5, or 0 for a state of no anchor. Anchor states come in
        // pairs, pressed then dragging, so ANCHOR1_PRESSED + 4 is two pairs on and gives 4 / 2 + 1
        // = 3.
        int nAnchor;
    } rows[] = {
        {FO_STATE_IDLE, -1, FALSE, FALSE, 0},
        {FO_STATE_BAND_PRESSED, -1, FALSE, FALSE, 0},
        {FO_STATE_BAND_DRAGGING, -1, FALSE, FALSE, 0},
        {FO_STATE_ZOOM_PRESSED, -1, FALSE, FALSE, 0},
        {FO_STATE_ZOOM_DRAGGING, -1, FALSE, TRUE, 0},
        {FO_STATE_MOVE_PRESSED, FO_STATE_MOVE_DRAGGING, FALSE, FALSE, 0},
        {FO_STATE_MOVE_DRAGGING, -1, TRUE, TRUE, 0},
        {FO_STATE_RESIZE_PRESSED, FO_STATE_RESIZE_DRAGGING, FALSE, FALSE, 0},
        {FO_STATE_RESIZE_DRAGGING, -1, TRUE, TRUE, 0},
        {FO_STATE_PAGE_RESIZE_PRESSED, FO_STATE_PAGE_RESIZE_DRAGGING, FALSE, FALSE, 0},
        {FO_STATE_PAGE_RESIZE_DRAGGING, -1, TRUE, TRUE, 0},
        {FO_STATE_LINE_END_PRESSED, FO_STATE_LINE_END_DRAGGING, FALSE, TRUE, 0},
        {FO_STATE_LINE_END_DRAGGING, -1, TRUE, TRUE, 0},
        {FO_STATE_EDIT_POINT_PRESSED, FO_STATE_EDIT_POINT_DRAGGING, FALSE, TRUE, 0},
        {FO_STATE_EDIT_POINT_DRAGGING, -1, TRUE, TRUE, 0},
        {FO_STATE_ANCHOR1_PRESSED, FO_STATE_ANCHOR1_PRESSED + 1, FALSE, TRUE, 1},
        {FO_STATE_ANCHOR1_PRESSED + 1, -1, TRUE, TRUE, 1},
        {FO_STATE_ANCHOR1_PRESSED + 4, FO_STATE_ANCHOR1_PRESSED + 5, FALSE, TRUE, 3},
        {FO_STATE_ANCHOR5_DRAGGING - 1, FO_STATE_ANCHOR5_DRAGGING, FALSE, TRUE, 5},
        {FO_STATE_ANCHOR5_DRAGGING, -1, TRUE, TRUE, 5},
        {FO_STATE_ROTATE_IDLE, -1, FALSE, FALSE, 0},
        {FO_STATE_ROTATE_PRESSED, FO_STATE_ROTATE_DRAGGING, FALSE, FALSE, 0},
        {FO_STATE_ROTATE_DRAGGING, -1, TRUE, FALSE, 0},
        {FO_STATE_PAN_PRESSED, -1, FALSE, FALSE, 0},
        {FO_STATE_PANNING, -1, FALSE, FALSE, 0},
        {FO_STATE_PEN_DRAWING, -1, FALSE, FALSE, 0},
        {FO_STATE_ERASER, -1, FALSE, FALSE, 0},
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(r.nDrag, CFOViewInput::DragStateOf(r.nState)) << r.nState;
        EXPECT_EQ(r.bShapeDrag, CFOViewInput::IsShapeDragState(r.nState)) << r.nState;
        EXPECT_EQ(r.bScrolls, CFOViewInput::IsAutoScrollState(r.nState)) << r.nState;
        EXPECT_EQ(r.nAnchor, CFOViewInput::AnchorOfState(r.nState)) << r.nState;
        // Every drag a press starts is one the release ends.
        if (r.nDrag >= 0)
            EXPECT_TRUE(CFOViewInput::IsShapeDragState(r.nDrag)) << r.nState;
    }
}

// A factor is the new side over the old one. The drag goes 50 right and 25 down, so handle 4 at
// the bottom right gives 150 / 100 = 1.5 on both axes, while handle 0 at the top left pulls its
// edges inwards and gives 50 / 100 = 0.5. Side handles leave the other axis at 1.0.
TEST(CFOViewInput, AResizeScalesOnlyTheAxesItsHandleMovesAboutTheOppositeHandle)
{
    // A box of 100 x 50 whose handle went from (100, 50) to (150, 75).
    const CPoint down(100, 50), to(150, 75);
    struct Row
    {
        int nHandle;
        double sx, sy;
        // The handle four places further round, as 6 goes to 2. Numbers outside 0 to 7 give 8,
        // which HandleOf places at the centre.
        int nOpposite;
        BOOL bCorner;
    } rows[] = {
        {0, 0.5, 0.5, 4, TRUE},  {1, 1.0, 0.5, 5, FALSE}, {2, 1.5, 0.5, 6, TRUE},  {3, 1.5, 1.0, 7, FALSE},
        {4, 1.5, 1.5, 0, TRUE},  {5, 1.0, 1.5, 1, FALSE}, {6, 0.5, 1.5, 2, TRUE},  {7, 0.5, 1.0, 3, FALSE},
        {8, 1.0, 1.0, 8, FALSE}, {-1, 1.0, 1.0, 8, FALSE},
    };
    for (const Row& r : rows)
    {
        // Starting from 0 shows that the call writes both factors, even the 1.0 of an axis the
        // handle does not move.
        double sx = 0, sy = 0;
        CFOViewInput::ResizeFactors(r.nHandle, down, to, 100, 50, sx, sy);
        EXPECT_DOUBLE_EQ(r.sx, sx) << r.nHandle;
        EXPECT_DOUBLE_EQ(r.sy, sy) << r.nHandle;
        EXPECT_EQ(r.nOpposite, CFOViewInput::OppositeHandle(r.nHandle)) << r.nHandle;
        EXPECT_EQ(r.bCorner, CFOViewInput::IsCornerHandle(r.nHandle)) << r.nHandle;
    }
    // An empty side counts as one unit rather than dividing by nothing.
    double sx = 0, sy = 0;
    // With both sides taken as 1 the factors are (1 + 3) / 1 = 4 and (1 + 2) / 1 = 3.
    CFOViewInput::ResizeFactors(4, CPoint(0, 0), CPoint(3, 2), 0, 0, sx, sy);
    EXPECT_DOUBLE_EQ(4.0, sx);
    EXPECT_DOUBLE_EQ(3.0, sy);
}

TEST(CFOViewInput, HandlesKeepAspectAndOffsetsKeepTheirLargerAxis)
{
    const CRect rc(10, 20, 110, 70);
    // Handles run clockwise from the top left, corners on even numbers. OppositeHandle and
    // IsCornerHandle depend on this order.
    const CPoint handles[] = {{10, 20}, {60, 20}, {110, 20}, {110, 45}, {110, 70}, {60, 70}, {10, 70}, {10, 45}};
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(handles[n], CFOViewInput::HandleOf(rc, n)) << n;
    EXPECT_EQ(CPoint(60, 45), CFOViewInput::HandleOf(rc, 8));

    struct Aspect
    {
        // The factor of larger magnitude sets the size for both axes and each keeps its own sign,
        // so a mirrored axis stays mirrored: (-2, 1) becomes (-2, 2).
        double sx, sy, wantX, wantY;
    } aspects[] = {
        {2.0, 1.5, 2.0, 2.0}, {1.5, 2.0, 2.0, 2.0}, {-2.0, 1.0, -2.0, 2.0},
        {1.0, -3.0, 3.0, -3.0}, {1.5, 1.5, 1.5, 1.5},
    };
    for (const Aspect& a : aspects)
    {
        double sx = a.sx, sy = a.sy;
        CFOViewInput::KeepAspect(sx, sy);
        EXPECT_DOUBLE_EQ(a.wantX, sx) << a.sx << " " << a.sy;
        EXPECT_DOUBLE_EQ(a.wantY, sy) << a.sx << " " << a.sy;
    }

    struct Axis
    {
        // Magnitudes are compared, so (-7, 6) keeps -7. On a tie such as (4, 4) the vertical
        // offset stays.
        int dx, dy, wantX, wantY;
    } axes[] = {{5, 3, 5, 0}, {3, 5, 0, 5}, {-7, 6, -7, 0}, {4, 4, 0, 4}, {0, 0, 0, 0}};
    for (const Axis& a : axes)
    {
        int dx = a.dx, dy = a.dy;
        CFOViewInput::KeepLargerAxis(dx, dy);
        EXPECT_EQ(a.wantX, dx) << a.dx << "," << a.dy;
        EXPECT_EQ(a.wantY, dy) << a.dx << "," << a.dy;
    }
}

// The angle is cut towards zero to a whole multiple of the step, not rounded to the nearest: 149
// gives 0 and -160 gives -150. Stepping applies when either the setting or Shift asks for it, and
// a step of 0 leaves the angle as it is.
TEST(CFOViewInput, ARotationStepsDownToItsStepWhileSteppingApplies)
{
    struct Row
    {
        int nStep;
        BOOL bAlways, bShift;
        int nAngle, nShown;
    } rows[] = {
        {150, TRUE, FALSE, 149, 0},   {150, TRUE, FALSE, 150, 150}, {150, TRUE, FALSE, 451, 450},
        {150, TRUE, FALSE, -160, -150}, {150, FALSE, FALSE, 149, 149}, {150, FALSE, TRUE, 149, 0},
        {0, TRUE, TRUE, 77, 77},
    };
    for (const Row& r : rows)
    {
        CFOViewInput input;
        input.m_nRotateStep = r.nStep;
        input.m_bAlwaysStep = r.bAlways;
        EXPECT_EQ(r.nShown, input.StepAngle(r.nAngle, r.bShift)) << r.nStep << " " << r.nAngle;
    }
}
