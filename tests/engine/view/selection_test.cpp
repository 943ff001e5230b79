// Presses and hover in the idle view: what a press selects with and without
// Shift and Ctrl, the handles' reach in pixels at any zoom, Ctrl-click point
// deletion and insertion, the cursors over handles and shapes, and
// message 1234 in the middle of a drag.
#include "ViewTestSupport.h"

#include "engine/lines/FOLineShape.h"
#include "engine/shapes/FOStaticShape.h"

using namespace viewtest;

namespace {
// Plays button presses, moves and window messages into a view and checks the mouse state,
// selection, primary shape and cursor that result. Each test starts from two rectangles, m_a and
// m_b, which SetUp puts on the page. Down and Up are used apart where the state between press and
// release matters, and Click where only the outcome does. A gesture is expected to bring the view
// back to idle, so one test can chain several, each relying on the selection left by the one
// before.
class Selection : public ViewFixture<>
{
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base one has to be called here,
        // before any shape is added.
        ViewFixture<>::SetUp();
        // The rectangles share top and bottom and leave a gap from x 200 to 250. So (150, 130)
        // lies in m_a alone, (270, 130) in m_b alone and (50, 250) in neither.
        m_a = AddRect(CRect(100, 100, 200, 160), kBlue);
        m_b = AddRect(CRect(250, 100, 300, 160), kRed);
    }
    BOOL Selected(CFODrawShape* p) { return View().IsSelected(p); }
    // Reads the flag kept on the shape's own property, whereas Selected asks the view, so the two
    // can be checked against each other.
    BOOL Primary(CFODrawShape* p) { return p->GetDefaultProperty()->IsPrimarySelection(); }
    // Takes the new line from the tail of the page's shape list. The cast gives null if that shape
    // is not a line.
    CFOLineShape* AddPolyline(std::initializer_list<CPoint> pts)
    {
        CArray<CPoint> points;
        for (const CPoint& p : pts)
            points.Add(p);
        m_page.CreatePolyline(24, points, FALSE);
        // Forgets the step of creating the line, so a test's undo count starts at its own first
        // edit.
        m_page.ClearUndoRedo();
        return dynamic_cast<CFOLineShape*>(m_page.GetShapes().GetTail());
    }

    CFORectShape* m_a = nullptr;
    CFORectShape* m_b = nullptr;
};
}

TEST_F(Selection, APressSelectsTheShapeAndTheReleaseReturnsToIdle)
{
    Down(150, 130);
    EXPECT_EQ(FO_STATE_MOVE_PRESSED, View().GetMouseState());
    EXPECT_TRUE(Selected(m_a));
    EXPECT_TRUE(Primary(m_a));
    Up(150, 130);
    EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());
    EXPECT_EQ(1, View().GetSelection().GetCount());

    // A press on another shape replaces the selection; one on empty page
    // empties it and starts a band.
    Click(270, 130);
    EXPECT_FALSE(Selected(m_a));
    EXPECT_TRUE(Selected(m_b));
    Down(50, 250);
    EXPECT_EQ(0, View().GetSelection().GetCount());
    EXPECT_EQ(FO_STATE_BAND_PRESSED, View().GetMouseState());
    Up(50, 250);
    EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());
}

TEST_F(Selection, ShiftAndCtrlAddAndShiftRemovesFromSeveral)
{
    Click(150, 130);
    // Shift on an unselected shape adds it and also hands it the primary role, which m_a loses.
    Click(270, 130, MK_SHIFT);
    EXPECT_TRUE(Selected(m_a));
    EXPECT_TRUE(Selected(m_b));
    EXPECT_TRUE(Primary(m_b));
    EXPECT_FALSE(Primary(m_a));

    // Ctrl on a selected shape makes it the primary one.
    Click(150, 130, MK_CONTROL);
    EXPECT_TRUE(Primary(m_a));
    EXPECT_FALSE(Primary(m_b));
    EXPECT_EQ(2, View().GetSelection().GetCount());

    // Shift on a selected shape among several takes it out; with only that
    // shape left selected it stays.
    Click(150, 130, MK_SHIFT);
    EXPECT_FALSE(Selected(m_a));
    EXPECT_TRUE(Selected(m_b));
    EXPECT_TRUE(Primary(m_b));
    Click(270, 130, MK_SHIFT);
    EXPECT_TRUE(Selected(m_b));

    // A click on one of several selected shapes narrows the selection to it
    // at the release.
    Click(150, 130, MK_CONTROL);
    EXPECT_EQ(2, View().GetSelection().GetCount());
    Down(270, 130);
    EXPECT_EQ(2, View().GetSelection().GetCount());
    Up(270, 130);
    EXPECT_EQ(1, View().GetSelection().GetCount());
    EXPECT_TRUE(Selected(m_b));
}

TEST_F(Selection, APressWithinThreePixelsOfAHandleStartsResizingAtAnyZoom)
{
    for (double dZoom : { 1.0, 2.0 })
    {
        // The zoom is set before ClientOf is called, since the corner's client position depends on
        // it.
        View().SetZoomScale(dZoom);
        View().SelectOnly(m_a);
        const CPoint corner = ClientOf(200, 160); // bottom-right handle
        Down(corner.x + 3, corner.y + 3);
        EXPECT_EQ(FO_STATE_RESIZE_PRESSED, View().GetMouseState()) << dZoom;
        EXPECT_EQ(4, View().GetHitIndex()) << dZoom;
        Up(corner.x + 3, corner.y + 3);
        EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());

        // Selects afresh, so the second press does not depend on what the first press and release
        // left.
        View().SelectOnly(m_a);
        // Five pixels must miss at both zooms. At 200 % they are 2.5 page units, so a reach of 3
        // measured in page units would wrongly take this press as a hit.
        Down(corner.x + 5, corner.y);
        EXPECT_NE(FO_STATE_RESIZE_PRESSED, View().GetMouseState()) << dZoom;
        Up(corner.x + 5, corner.y);
    }
}

TEST_F(Selection, ALockedShapeIsSelectedButNotMovedAndASelectedOneLetsTheBandStart)
{
    m_a->GetDefaultProperty()->SetLocked(TRUE);
    Down(150, 130);
    EXPECT_TRUE(Selected(m_a));
    // The press selects the locked shape but goes to idle, where an unlocked one would give
    // FO_STATE_MOVE_PRESSED.
    EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());
    Up(150, 130);
    Down(150, 130);
    // The second press finds the locked shape already selected and acts as on empty page: the
    // selection is emptied and a band starts.
    EXPECT_EQ(0, View().GetSelection().GetCount());
    EXPECT_EQ(FO_STATE_BAND_PRESSED, View().GetMouseState());
    Up(150, 130);
}

TEST_F(Selection, CtrlClickOnAVertexDeletesItAndOnASegmentInsertsAPoint)
{
    CFOLineShape* pLine = AddPolyline({ { 50, 300 }, { 150, 300 }, { 150, 400 } });
    ASSERT_NE(nullptr, pLine);
    View().SelectOnly(pLine);
    // Removes the corner of the L, which leaves the single slanting segment (50, 300)-(150, 400)
    // for the presses below.
    Click(150, 300, MK_CONTROL);
    EXPECT_EQ(2, pLine->GetPointCount());
    EXPECT_EQ(1, m_page.GetUndoCount());

    // A two-point line keeps its points; a Ctrl-press on its segment adds
    // one at the foot of the perpendicular and starts dragging it.
    Click(50, 300, MK_CONTROL);
    EXPECT_EQ(2, pLine->GetPointCount());
    Down(100, 352, MK_CONTROL); // on the segment (50, 300)-(150, 400), 2 off
    EXPECT_EQ(3, pLine->GetPointCount());
    // The segment runs along (1, 1) and the press lies (50, 52) from its start. The mean of the
    // two, 51, gives the foot (50 + 51, 300 + 51) = (101, 351).
    EXPECT_EQ(CPoint(101, 351), pLine->GetPoint(1));
    EXPECT_EQ(FO_STATE_EDIT_POINT_PRESSED, View().GetMouseState());
    // The hit index is that of the inserted point, so the drag moves the new point and not an end
    // of the line.
    EXPECT_EQ(1, View().GetHitIndex());
    Up(100, 352, MK_CONTROL);
    // One undo is enough to take the inserted point out again.
    m_page.Undo();
    EXPECT_EQ(2, pLine->GetPointCount());
}

TEST_F(Selection, HoverCursorsFollowHandlesShapesAndLinePoints)
{
    struct Case
    {
        const char* name;
        CPoint at;
        UINT nFlags;
        UINT_PTR cursor;
    };
    // The handle rows rely on m_a being selected: its corners and the middles of its sides, x 150
    // and y 130, are where the handles sit.
    View().SelectOnly(m_a);
    const Case cases[] = {
        { "top-left handle", { 100, 100 }, 0, reinterpret_cast<UINT_PTR>(IDC_SIZENWSE) },
        { "top-middle handle", { 150, 100 }, 0, reinterpret_cast<UINT_PTR>(IDC_SIZENS) },
        { "right-middle handle", { 200, 130 }, 0, reinterpret_cast<UINT_PTR>(IDC_SIZEWE) },
        { "bottom-left handle", { 100, 160 }, 0, reinterpret_cast<UINT_PTR>(IDC_SIZENESW) },
        { "another shape", { 270, 130 }, 0, FO_CURSOR_MOVE },
        { "empty page", { 50, 250 }, 0, reinterpret_cast<UINT_PTR>(IDC_ARROW) },
    };
    for (const Case& c : cases)
    {
        Move(c.at.x, c.at.y, c.nFlags);
        EXPECT_EQ(c.cursor, View().GetCurrentCursorId()) << c.name;
    }

    CFOLineShape* pLine = AddPolyline({ { 50, 300 }, { 150, 300 }, { 150, 400 } });
    View().SelectOnly(pLine);
    Move(150, 300, 0);
    EXPECT_EQ(static_cast<UINT_PTR>(FO_CURSOR_POINT), View().GetCurrentCursorId());
    // One pixel beside the vertex still counts as the vertex, and Ctrl turns the point cursor into
    // the deleting one.
    Move(151, 300, MK_CONTROL);
    EXPECT_EQ(static_cast<UINT_PTR>(FO_CURSOR_DELETE_POINT), View().GetCurrentCursorId());
    // Three pixels below the segment is still on the line, but with no vertex near, Ctrl does not
    // give the deleting cursor.
    Move(100, 303, MK_CONTROL); // on a segment, not a vertex
    EXPECT_EQ(static_cast<UINT_PTR>(FO_CURSOR_POINT), View().GetCurrentCursorId());
}

TEST_F(Selection, Message1234MidDragLeavesTheViewIdleWithNothingSelected)
{
    Click(150, 130);
    View().ArmTool(37, FO_STATE_PEN_ARMED);
    View().SetDrawOverShapes(TRUE);
    Down(120, 200);
    Move(160, 220);
    // Makes sure a stroke is really under way, as the checks after the message would otherwise say
    // nothing about a broken-off drag.
    ASSERT_EQ(FO_STATE_PEN_DRAWING, View().GetMouseState());
    // SendMessage returns after the view has handled the message, so the state can be read at
    // once.
    m_pView->SendMessage(FO_WM_RESET_VIEW, 0, 0);
    EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());
    EXPECT_EQ(0, View().GetSelection().GetCount());
    EXPECT_EQ(0, View().GetCreateType());
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(IDC_ARROW), View().GetCurrentCursorId());
    // The rest of the drag changes nothing.
    Move(200, 240);
    Up(200, 240);
    // The two shapes are the rectangles from SetUp: the broken-off stroke has added none.
    EXPECT_EQ(2, m_page.GetShapeCount());
}

TEST_F(Selection, ADoubleClickOnAStrokeSwitchesPointEditingAndOnTextOpensTheEditor)
{
    CArray<CPoint> points;
    points.Add(CPoint(50, 250));
    points.Add(CPoint(120, 260));
    points.Add(CPoint(150, 290));
    m_page.CreateFreeLine(37, points, FALSE);
    // (85, 255) is the middle of the stroke's first segment, (50, 250)-(120, 260). The first
    // double click there turns point editing on and the same one again turns it off.
    m_pView->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(85, 255));
    EXPECT_TRUE(View().GetEditPointsMode());
    m_pView->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(85, 255));
    EXPECT_FALSE(View().GetEditPointsMode());

    CFOStaticShape* pText = new CFOStaticShape;
    // The test's own reference keeps the shape alive for the comparisons until the Release at the
    // end.
    pText->AddRef();
    pText->Create(CRect(300, 200, 380, 230), L"Note");
    m_page.InsertShape(pText);
    m_pView->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(340, 215));
    EXPECT_EQ(pText, View().GetEditShape());
    // Counted with the editor already open, so steps recorded by inserting the shapes do not
    // matter.
    const int nSteps = m_page.GetUndoCount();
    // Ending the edit without a change records nothing.
    Click(50, 200);
    EXPECT_EQ(nullptr, View().GetEditShape());
    EXPECT_EQ(nSteps, m_page.GetUndoCount());
    pText->Release();
}

TEST_F(Selection, InRunModeAClickReachesTheShapeAndSelectsNothing)
{
    // Counts the calls that reach the shape. The overrides do not pass them on to CFORectShape.
    struct CClickCounter : CFORectShape
    {
        int nDowns = 0;
        int nUps = 0;
        void OnLButtonDown(UINT, CPoint) override { ++nDowns; }
        void OnLButtonUp(UINT, CPoint) override { ++nUps; }
    };
    CClickCounter* pShape = new CClickCounter;
    pShape->AddRef();
    pShape->Create(CRect(300, 200, 360, 260), CString());
    m_page.InsertShape(pShape);
    m_page.SetDesignMode(FALSE);
    Click(330, 230);
    EXPECT_EQ(1, pShape->nDowns);
    EXPECT_EQ(1, pShape->nUps);
    EXPECT_EQ(0, View().GetSelection().GetCount());
    EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());
    // Given up only after the counters have been read, since this may be the last reference.
    pShape->Release();
}

TEST_F(Selection, TabOrderModeNumbersClickedShapesAndEndsOnEmptyPage)
{
    // The test needs the order of insertion as its starting point, so that the click on m_b is
    // seen to swap the numbers.
    ASSERT_EQ(1, m_a->GetDefaultProperty()->GetTabOrder());
    ASSERT_EQ(2, m_b->GetDefaultProperty()->GetTabOrder());
    View().SetTabOrderMode(TRUE);
    Click(270, 130);
    EXPECT_EQ(1, m_b->GetDefaultProperty()->GetTabOrder());
    EXPECT_EQ(2, m_a->GetDefaultProperty()->GetTabOrder());
    EXPECT_EQ(0, View().GetSelection().GetCount());
    Click(50, 250);
    EXPECT_FALSE(View().GetTabOrderMode());
}

TEST_F(Selection, MovesInsideThePageAreCheckedForEveryShape)
{
    CFOCompList both;
    both.AddTail(m_a);
    both.AddTail(m_b);
    // At 600 the right edge of m_b goes from 300 to 900 and still fits; at 710 it would reach
    // 1010. To the left, -101 takes m_a to -1 while m_b stays inside at 149, so one shape outside
    // is enough to refuse the move.
    EXPECT_TRUE(View().AreShapesInsidePage(both, 600, 0));
    EXPECT_FALSE(View().AreShapesInsidePage(both, 710, 0)); // m_b would pass the right edge
    EXPECT_FALSE(View().AreShapesInsidePage(both, -101, 0));
    CFOCompList none;
    // With no shape to leave the page, even a huge offset is accepted.
    EXPECT_TRUE(View().AreShapesInsidePage(none, -5000, 0));
}

TEST_F(Selection, PressingAFormSizeHandleResetsTheZoomAndStartsPageResizing)
{
    m_page.SetCanvasRect(CRect(0, 0, 300, 200));
    m_page.SetFormMode(TRUE);
    m_page.SetDesignFrame(TRUE);
    // Brings the scrolling in line with the smaller canvas before client positions are worked out
    // from it.
    View().UpdateScrollLayout();
    View().SetZoomScale(2.0);
    const CPoint corner = ClientOf(300, 200);
    Down(corner.x + 2, corner.y - 1);
    // The press itself puts the zoom back to 1, before any move.
    EXPECT_EQ(1.0, View().GetZoomScale());
    EXPECT_EQ(FO_STATE_PAGE_RESIZE_PRESSED, View().GetMouseState());
    EXPECT_EQ(4, View().GetHitIndex());
    Up(corner.x + 2, corner.y - 1);
    EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());

    // Worked out anew because corner was taken at 200 % and the zoom is now 1.
    const CPoint right = ClientOf(300, 100);
    Move(right.x, right.y, 0);
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(IDC_SIZEWE), View().GetCurrentCursorId());
    // With a shape selected the handles are not offered.
    View().SelectOnly(m_a);
    Down(right.x, right.y);
    // The point is also the top-right corner of m_b, so the test rules out page resizing without
    // naming the state the press leads to.
    EXPECT_NE(FO_STATE_PAGE_RESIZE_PRESSED, View().GetMouseState());
    Up(right.x, right.y);
}
