// The hit-test part's decisions without a window, as tables: the state a press on
// a handle enters, the cursor over a handle and over the form's size
// handles, which shapes a band takes, and which shapes count as lines and
// offer their points.
#include "engine/view/FOViewInput.h"
#include "engine/view/FOViewHitTest.h"
#include "engine/view/FODrawView.h"

#include "engine/lines/FOBezierLineShape.h"
#include "engine/lines/FODimLineShape.h"
#include "engine/lines/FOFreeLineShape.h"
#include "engine/lines/FOLineShape.h"
#include "engine/lines/FOLinkShape.h"
#include "engine/lines/FOPaintLineShape.h"
#include "engine/lines/FOPolygonShapes.h"
#include "engine/shapes/FORectShape.h"

#include <gtest/gtest.h>

#include <memory>

TEST(CFOViewHitTest, AHandlePressEntersTheStateItsShapeAndProtectionAllow)
{
    // Two results that aren't mouse states: the press does nothing, or it removes the point
    // instead of starting a drag.
    const int kNone = CFOViewHitTest::kNoState, kRemove = CFOViewHitTest::kRemovePoint;
    struct Row
    {
        const char* what;
        // Filled by position, and most of the fields are BOOLs, so reordering them in FOHandleHit
        // would still compile and quietly change what each row tests.
        FOHandleHit hit; // index, points, rotatable, vertices, link, locked, resize locked, Ctrl, offers points
        int nState;
    } rows[] = {
        {"a box's handle", {2, 4, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE}, FO_STATE_RESIZE_PRESSED},
        {"a box that keeps its size", {2, 4, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE, FALSE}, kNone},
        {"a turned box", {2, 4, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE}, FO_STATE_RESIZE_PRESSED},
        {"a turned box, locked", {2, 4, TRUE, FALSE, FALSE, TRUE, TRUE, FALSE, FALSE}, kNone},
        {"a line's point", {1, 3, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE, TRUE}, FO_STATE_EDIT_POINT_PRESSED},
        {"a locked line's point", {1, 3, FALSE, TRUE, FALSE, TRUE, TRUE, FALSE, TRUE}, kNone},
        // A line that only may not be resized still has its points edited.
        {"a no-resize line's point", {1, 3, FALSE, TRUE, FALSE, FALSE, TRUE, FALSE, TRUE}, FO_STATE_EDIT_POINT_PRESSED},
        {"Ctrl on a line of three points", {1, 3, FALSE, TRUE, FALSE, FALSE, FALSE, TRUE, TRUE}, kRemove},
        {"Ctrl on a line of two points", {1, 2, FALSE, TRUE, FALSE, FALSE, FALSE, TRUE, TRUE}, FO_STATE_EDIT_POINT_PRESSED},
        {"Ctrl where points are not offered", {1, 3, FALSE, TRUE, FALSE, FALSE, FALSE, TRUE, FALSE}, FO_STATE_EDIT_POINT_PRESSED},
        {"a link's first point", {0, 3, FALSE, TRUE, TRUE, FALSE, FALSE, FALSE, TRUE}, FO_STATE_LINE_END_PRESSED},
        {"a link's last point", {2, 3, FALSE, TRUE, TRUE, FALSE, FALSE, FALSE, TRUE}, FO_STATE_LINE_END_PRESSED},
        {"a link's middle point", {1, 3, FALSE, TRUE, TRUE, FALSE, FALSE, FALSE, TRUE}, FO_STATE_EDIT_POINT_PRESSED},
        {"a locked link's end", {0, 3, FALSE, TRUE, TRUE, TRUE, TRUE, FALSE, TRUE}, kNone},
        {"Ctrl on a link's end", {0, 3, FALSE, TRUE, TRUE, FALSE, FALSE, TRUE, TRUE}, kRemove},
    };
    // The rows also fix which rule wins. A lock beats everything. Ctrl removes a point only if
    // points are offered and more than two exist, and this comes before the link rule, so Ctrl on
    // a link's end removes it. Otherwise index 0 or the last, 2 of 3, is a link's end.
    for (const Row& r : rows)
        EXPECT_EQ(r.nState, CFOViewHitTest::HandlePressState(r.hit)) << r.what;
}

TEST(CFOViewHitTest, TheCursorOverAHandleSaysWhatADragThereDoes)
{
    struct Row
    {
        const char* what;
        // Without points to edit, the index runs clockwise round a box from 0 at the top left to 7
        // at the left side, and 8 matches nothing. With points, it is the point's own index.
        int nIndex, nPoints;
        BOOL bResizeLocked, bPoints, bCurve, bCtrl;
        // No row sets both: nId names one of the program's cursors and lpszSystem a system one.
        // Zero and null together mean that the handle asks for no special cursor, as for a
        // protected shape, even with Ctrl held over a point.
        UINT nId;
        LPCTSTR lpszSystem;
    } rows[] = {
        {"top-left corner", 0, 4, FALSE, FALSE, FALSE, FALSE, 0, IDC_SIZENWSE},
        {"top side", 1, 4, FALSE, FALSE, FALSE, FALSE, 0, IDC_SIZENS},
        {"top-right corner", 2, 4, FALSE, FALSE, FALSE, FALSE, 0, IDC_SIZENESW},
        {"right side", 3, 4, FALSE, FALSE, FALSE, FALSE, 0, IDC_SIZEWE},
        {"bottom-right corner", 4, 4, FALSE, FALSE, FALSE, FALSE, 0, IDC_SIZENWSE},
        {"left side", 7, 4, FALSE, FALSE, FALSE, FALSE, 0, IDC_SIZEWE},
        {"past the eight handles", 8, 4, FALSE, FALSE, FALSE, FALSE, 0, nullptr},
        {"a protected shape", 0, 4, TRUE, TRUE, FALSE, TRUE, 0, nullptr},
        {"a point", 1, 3, FALSE, TRUE, FALSE, FALSE, FO_CURSOR_POINT, nullptr},
        {"Ctrl over a point of three", 1, 3, FALSE, TRUE, FALSE, TRUE, FO_CURSOR_DELETE_POINT, nullptr},
        {"Ctrl over a point of two", 1, 2, FALSE, TRUE, FALSE, TRUE, FO_CURSOR_POINT, nullptr},
        {"Ctrl over a curve's point", 1, 7, FALSE, FALSE, TRUE, TRUE, FO_CURSOR_POINT, nullptr},
    };
    for (const Row& r : rows)
    {
        const FOCursorChoice c =
            CFOViewHitTest::HandleCursor(r.nIndex, r.nPoints, r.bResizeLocked, r.bPoints, r.bCurve, r.bCtrl);
        EXPECT_EQ(r.nId, c.nId) << r.what;
        // Compares pointers and not text, which is right here: the IDC_ values are resource
        // numbers cast to string pointers and must not be read as strings.
        EXPECT_EQ(r.lpszSystem, c.lpszSystem) << r.what;
    }
}

TEST(CFOViewHitTest, TheFormsSizeHandlesRunClockwiseAndOnlyRightAndBottomOnesShowArrows)
{
    // PageHandlePoints fills all eight places, so the array must have room for them.
    CPoint pts[8];
    CFOViewHitTest::PageHandlePoints(CRect(10, 20, 110, 220), pts);
    // Corners and side middles from the top left on: the middles are (10 + 110) / 2 = 60 across
    // and (20 + 220) / 2 = 120 down.
    const CPoint want[8] = {{10, 20}, {60, 20}, {110, 20}, {110, 120}, {110, 220}, {60, 220}, {10, 220}, {10, 120}};
    const LPCTSTR cursors[8] = {nullptr, nullptr, nullptr, IDC_SIZEWE, IDC_SIZENWSE, IDC_SIZENS, nullptr, nullptr};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(want[i], pts[i]) << i;
        EXPECT_EQ(cursors[i], CFOViewHitTest::PageHandleCursor(i)) << i;
    }
    // An index outside the handles, such as -1 for no hit, gives no cursor rather than reading
    // past a table.
    EXPECT_EQ(nullptr, CFOViewHitTest::PageHandleCursor(-1));
}

TEST(CFOViewHitTest, ABandTakesTheShapesInsideItOrThoseItMeets)
{
    // The band is given as dragged, so its corners may be swapped. The row from (210, 210) to (90,
    // 90) must act like the same band drawn the other way.
    const CRect shape(100, 100, 200, 200);
    struct Row
    {
        const char* what;
        CRect band;
        BOOL bInside, bMeets;
    } rows[] = {
        {"round the shape", CRect(90, 90, 210, 210), TRUE, TRUE},
        {"exactly on it", CRect(100, 100, 200, 200), TRUE, TRUE},
        {"drawn from the bottom-right", CRect(210, 210, 90, 90), TRUE, TRUE},
        {"over half of it", CRect(150, 90, 250, 210), FALSE, TRUE},
        {"beside it, touching", CRect(200, 100, 300, 200), FALSE, FALSE},
        {"apart", CRect(300, 300, 400, 400), FALSE, FALSE},
        {"a click on it", CRect(150, 150, 150, 150), FALSE, TRUE},
        {"a click off it", CRect(50, 50, 50, 50), FALSE, FALSE},
    };
    for (const Row& r : rows)
    {
        EXPECT_EQ(r.bInside, CFOViewHitTest::BandTakes(shape, r.band, TRUE)) << r.what;
        // Edges that only touch don't meet: the shape ends at 200, where the band beside it
        // begins. A click is a band of no size, which an ordinary rectangle intersection would
        // call empty, yet it must take the shape under it.
        EXPECT_EQ(r.bMeets, CFOViewHitTest::BandTakes(shape, r.band, FALSE)) << r.what;
    }
}

TEST(CFOViewHitTest, LinesShowTheirPointsAndTheEditModeAddsPolygonsAndStrokes)
{
    struct Row
    {
        const char* what;
        // The shapes are never created with a rectangle, so the answers rest on their type alone.
        // They are owned by the pointer and deleted with the table, with no reference counting as
        // in tests that hand shapes to a page.
        std::unique_ptr<CFODrawShape> shape;
        // The last two columns are the same question with the edit mode off and on. Only the
        // polygon and the freehand stroke change between them; the two Bezier shapes offer no
        // points either way, although one counts as a line and the other as editable.
        BOOL bLine, bEditable, bOffers, bOffersInEditMode;
    } rows[] = {
        {"a box", std::make_unique<CFORectShape>(), FALSE, FALSE, FALSE, FALSE},
        {"a line", std::make_unique<CFOLineShape>(), TRUE, FALSE, TRUE, TRUE},
        {"a link", std::make_unique<CFOLinkShape>(), TRUE, FALSE, TRUE, TRUE},
        {"a dimension line", std::make_unique<CFODimLineShape>(), TRUE, FALSE, TRUE, TRUE},
        {"a Bezier line", std::make_unique<CFOBezierLineShape>(), TRUE, FALSE, FALSE, FALSE},
        {"a polygon", std::make_unique<CFOPolygonShape>(), FALSE, TRUE, FALSE, TRUE},
        {"a closed Bezier shape", std::make_unique<CFOCloseBezierShape>(), FALSE, TRUE, FALSE, FALSE},
        {"a freehand stroke", std::make_unique<CFOFreeLineShape>(), FALSE, TRUE, FALSE, TRUE},
    };
    for (const Row& r : rows)
    {
        // Borrowed from the row, which goes on owning the shape.
        CFODrawShape* p = r.shape.get();
        EXPECT_EQ(r.bLine, CFOViewHitTest::IsLineShape(p)) << r.what;
        EXPECT_EQ(r.bEditable, CFOViewHitTest::IsPointEditable(p)) << r.what;
        EXPECT_EQ(r.bOffers, CFOViewHitTest::OffersEditPoints(p, FALSE)) << r.what;
        EXPECT_EQ(r.bOffersInEditMode, CFOViewHitTest::OffersEditPoints(p, TRUE)) << r.what;
    }
}
