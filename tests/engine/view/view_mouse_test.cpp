// What a left-button release does in each mouse state the drag tracker
// leaves alone, without a window: strokes and the eraser end, a press that
// never moved settles the selection, the tools decide the rest, and only
// the drags the view does not track end where they began.
#include "engine/view/FOViewInput.h"
#include "engine/view/FOViewMouse.h"

#include <gtest/gtest.h>

TEST(CFOViewMouse, EachReleaseEndsWhatItsStateBegan)
{
    struct Row
    {
        int nState;
        CFOViewMouse::FO_RELEASE release;
        BOOL bEndsWhereItBegan;
    } rows[] = {
        {FO_STATE_IDLE, CFOViewMouse::FO_RELEASE_TOOL, FALSE},
        {FO_STATE_PEN_DRAWING, CFOViewMouse::FO_RELEASE_STROKE, FALSE},
        {FO_STATE_CLOSED_DRAWING, CFOViewMouse::FO_RELEASE_STROKE, FALSE},
        {FO_STATE_BRUSH_DRAWING, CFOViewMouse::FO_RELEASE_STROKE, FALSE},
        {FO_STATE_RECOGNIZE_DRAWING, CFOViewMouse::FO_RELEASE_STROKE, FALSE},
        {FO_STATE_PEN_ARMED, CFOViewMouse::FO_RELEASE_TOOL, FALSE},
        {FO_STATE_ERASER, CFOViewMouse::FO_RELEASE_ERASER, FALSE},
        {FO_STATE_BAND_PRESSED, CFOViewMouse::FO_RELEASE_CLICK, FALSE},
        {FO_STATE_RESIZE_PRESSED, CFOViewMouse::FO_RELEASE_CLICK, FALSE},
        {FO_STATE_PAGE_RESIZE_PRESSED, CFOViewMouse::FO_RELEASE_CLICK, FALSE},
        {FO_STATE_LINE_END_PRESSED, CFOViewMouse::FO_RELEASE_CLICK, TRUE},
        {FO_STATE_MOVE_PRESSED, CFOViewMouse::FO_RELEASE_CLICK, TRUE},
        {FO_STATE_EDIT_POINT_PRESSED, CFOViewMouse::FO_RELEASE_CLICK, TRUE},
        {FO_STATE_ROTATE_PRESSED, CFOViewMouse::FO_RELEASE_CLICK, FALSE},
        // An anchor pressed and let go without a move ends where it began;
        // so does a link being drawn that no port took.
        {FO_STATE_ANCHOR1_PRESSED, CFOViewMouse::FO_RELEASE_TOOL, TRUE},
        {FO_STATE_ANCHOR5_DRAGGING, CFOViewMouse::FO_RELEASE_TOOL, TRUE},
        {FO_STATE_LINK_DRAWING, CFOViewMouse::FO_RELEASE_TOOL, TRUE},
        {FO_STATE_LINK_ARMED, CFOViewMouse::FO_RELEASE_TOOL, FALSE},
        // Tools keep their own states.
        {FO_STATE_ZOOM_ARMED, CFOViewMouse::FO_RELEASE_TOOL, FALSE},
        {FO_STATE_BOX_PRESSED, CFOViewMouse::FO_RELEASE_TOOL, FALSE},
        {FO_STATE_POLYLINE_COLLECTING, CFOViewMouse::FO_RELEASE_TOOL, FALSE},
        {FO_STATE_PANNING, CFOViewMouse::FO_RELEASE_TOOL, FALSE},
        {FO_STATE_ROTATE_IDLE, CFOViewMouse::FO_RELEASE_TOOL, FALSE},
        {FO_STATE_INK_ARMED, CFOViewMouse::FO_RELEASE_TOOL, FALSE},
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(r.release, CFOViewMouse::ReleaseOf(r.nState)) << r.nState;
        EXPECT_EQ(r.bEndsWhereItBegan, CFOViewMouse::EndsWhereItBegan(r.nState)) << r.nState;
    }
}
