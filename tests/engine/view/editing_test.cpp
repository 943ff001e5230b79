// Editing the selection with the mouse and through the view's edit
// operations: every drag ends as one undo step (or none), the page's
// notifications pick the new selection, and the view repaints the areas
// that changed, read back from the rectangles it invalidated.
#include "ViewTestSupport.h"

#include "engine/lines/FOLinkShape.h"
#include "engine/model/FOActionMacro.h"
#include "engine/model/FOCompActions.h"
#include "engine/model/FORotateActions.h"
#include "engine/shapes/FOGroupShape.h"
#include "engine/shapes/FOPortShape.h"

#include <algorithm>
#include <ostream>
#include <vector>

using namespace viewtest;

namespace {
// Records every logical area the view asks to repaint.
class RecordingView : public CFODrawView
{
public:
    // The area is noted before the base class gets it, so the recording doesn't change what the
    // view does with the call.
    void InvalidateLogicalRect(const CRect& rc) override
    {
        m_rects.push_back(rc);
        CFODrawView::InvalidateLogicalRect(rc);
    }
    // Shapes are reduced to their bounding rectangle at the moment of the call. A shape that moves
    // afterwards doesn't change what was recorded, so a move shows both places only if the view
    // asks for both.
    void InvalidateShapes(const CFOCompList& shapes) override
    {
        m_rects.push_back(CFOAction::GetShapesBoundRect(shapes));
        CFODrawView::InvalidateShapes(shapes);
    }
    // This is a bounding box, so it also covers the gaps between recorded rectangles. It shows how
    // far the repainting reached, not that a given point lay in one of them.
    CRect Union() const
    {
        CRect all(0, 0, 0, 0);
        for (const CRect& rc : m_rects)
            all = FOUnion(all, rc);
        return all;
    }
    // It keeps growing from the first repaint of the fixture on, so a test clears it right before
    // the step it wants to measure.
    std::vector<CRect> m_rects;
};

// Shared edges count as inside, so a rectangle contains itself. A repaint of exactly the expected
// area therefore passes.
BOOL Contains(const CRect& outer, const CRect& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// Fixture with two rectangles side by side, no grid snapping and an empty undo stack, so tests can
// state exact coordinates and count undo steps from zero. Its view is a RecordingView, which lets
// a test ask what was repainted.
class Editing : public ViewFixture<RecordingView>
{
protected:
    void SetUp() override
    {
        ViewFixture<RecordingView>::SetUp();
        // Free placement: the grid would round every drag.
        m_page.GetFormProperties()->SetSnapToGrid(FALSE);
        m_a = AddRect(CRect(100, 100, 200, 160), kBlue);
        m_b = AddRect(CRect(250, 100, 300, 160), kRed);
        // Whatever was recorded while the shapes were added is dropped, so that a test's first
        // edit is undo step 1.
        m_page.ClearUndoRedo();
    }
    RecordingView& Rec() { return *m_pView; }
    // Normalizing puts left before right and top before bottom, so a comparison with an expected
    // CRect doesn't depend on which way round the shape stores its corners.
    CRect RectOf(CFODrawShape* p)
    {
        CRect rc = p->GetRect();
        rc.NormalizeRect();
        return rc;
    }
    // Plays a whole drag in client coordinates: press, a move about halfway, a move to the end,
    // release. The 1 added to the midpoint keeps the first move off the press position even for
    // the shortest drag: from (150, 130) to (151, 131) the integer midpoint is (150, 130), and
    // with the 1 it becomes (151, 131). The moves carry MK_LBUTTON as a real drag does.
    void Drag(CPoint from, CPoint to, UINT nKeys = 0)
    {
        Down(from.x, from.y, nKeys);
        Move((from.x + to.x) / 2 + 1, (from.y + to.y) / 2 + 1, nKeys | MK_LBUTTON);
        Move(to.x, to.y, nKeys | MK_LBUTTON);
        Up(to.x, to.y, nKeys);
    }
    // Connects the centre ports of two shapes and forgets the undo step, so the caller's own edit
    // is counted from zero. The link is taken from the tail of the page's list, where a new shape
    // is expected; the result is null if the tail is no link, hence the null checks in callers
    // that go on to use it.
    CFOLinkShape* Link(CFORectShape* from, CFORectShape* to)
    {
        CArray<CPoint> pts;
        pts.Add(from->GetCenterPort()->GetPosition());
        pts.Add(to->GetCenterPort()->GetPosition());
        m_page.CreateLink(91, pts, from->GetCenterPort(), to->GetCenterPort(), 0);
        m_page.ClearUndoRedo();
        return dynamic_cast<CFOLinkShape*>(m_page.GetShapes().GetTail());
    }
    // Selects in the order given, and that order matters: the alignment tests rely on the first
    // shape becoming the primary one, and the connect test on links following the sequence.
    void SelectOnlyThese(std::initializer_list<CFODrawShape*> shapes)
    {
        View().DeselectAll();
        for (CFODrawShape* p : shapes)
            View().AddToSelection(p);
        View().EnsurePrimarySelection();
    }

    // Spans (100, 100) to (200, 160), so a press at its centre (150, 130) takes the shape itself
    // and one at (200, 160) its bottom-right handle.
    CFORectShape* m_a = nullptr;
    // Spans (250, 100) to (300, 160), which leaves a gap of 50 units to m_a.
    CFORectShape* m_b = nullptr;
};
}

// The rows run on the same shape without a reset, so each one starts where the last left it. The
// targets in the table are written as if the press were at (150, 130) and are shifted to the
// shape's real place.
TEST_F(Editing, ADragOfOneUnitRecordsNothingAndOfTwoUnitsMovesInOneStep)
{
    struct Case
    {
        CPoint to;
        UINT keys;
        CSize moved;
    } cases[] = {
        { { 151, 131 }, 0, { 0, 0 } },          // a shaky click
        { { 152, 132 }, 0, { 2, 2 } },          // the smallest real move
        { { 170, 150 }, MK_SHIFT, { 0, 20 } },  // a diagonal with Shift goes down
        { { 190, 140 }, MK_SHIFT, { 40, 0 } },  // the larger offset wins
    };
    for (const Case& c : cases)
    {
        const CRect before = RectOf(m_a);
        const int nSteps = m_page.GetUndoCount();
        const CPoint from(before.left + 50, before.top + 30);
        // In the third row the shape has already moved by (2, 2), so the press is at (152, 132)
        // and the target (170, 150) becomes (172, 152). The offset is still the intended (20, 20),
        // a tie, which Shift turns into (0, 20).
        const CPoint to(from.x + c.to.x - 150, from.y + c.to.y - 130);
        Drag(from, to, c.keys);
        CRect expected(before);
        expected.OffsetRect(c.moved);
        EXPECT_EQ(expected, RectOf(m_a)) << c.to.x << "," << c.to.y;
        // A shaky click must leave the undo count alone, while a real move adds exactly one step
        // although two mouse moves were sent.
        EXPECT_EQ(nSteps + (c.moved == CSize(0, 0) ? 0 : 1), m_page.GetUndoCount()) << c.to.x;
        EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());
        EXPECT_TRUE(View().GetTrackedShapes().IsEmpty());
    }
}

// The drag asks for 780 units down, which would put the shape at 880 to 940. With the page keeping
// its shapes inside, it stops with its bottom at 800 and its height of 60 intact, so the top is
// 740.
TEST_F(Editing, AMoveStaysOnAPageThatKeepsItsShapesInside)
{
    m_page.SetKeepInside(TRUE);
    Drag(CPoint(150, 130), CPoint(150, 130 + 780));
    EXPECT_EQ(CRect(100, 740, 200, 800), RectOf(m_a));
    // The undo brings the shape back under (150, 130), so the second drag presses on it again and
    // differs from the first in the page setting alone.
    m_page.Undo();
    m_page.SetKeepInside(FALSE);
    Drag(CPoint(150, 130), CPoint(150, 130 + 780));
    EXPECT_EQ(CRect(100, 880, 200, 940), RectOf(m_a));
}

// An undo has to repaint where the shape was, where it returns to and the links, and must restore
// the selection. The link joins m_b and a third shape, so it isn't attached to the shape that
// moves.
TEST_F(Editing, UndoingAMoveReselectsTheShapesAndRepaintsBothPlacesAndTheLinks)
{
    CFORectShape* c = AddRect(CRect(100, 250, 140, 280), kGreen);
    CFOLinkShape* pLink = Link(m_b, c);
    ASSERT_NE(nullptr, pLink);
    const CRect rcOld = RectOf(m_a);
    Drag(CPoint(150, 130), CPoint(250, 230));
    const CRect rcNew = RectOf(m_a);
    ASSERT_EQ(CRect(200, 200, 300, 260), rcNew);

    // Clearing the selection and the recording here makes sure that what is checked below comes
    // from the undo, not from the drag before it.
    View().DeselectAll();
    Rec().m_rects.clear();
    m_page.Undo();
    EXPECT_EQ(rcOld, RectOf(m_a));
    ASSERT_EQ(1, View().GetSelection().GetCount());
    EXPECT_EQ(m_a, View().GetFirstSelectedShape());
    EXPECT_TRUE(m_a->GetDefaultProperty()->IsPrimarySelection());
    const CRect all = Rec().Union();
    EXPECT_TRUE(Contains(all, rcOld));
    EXPECT_TRUE(Contains(all, rcNew));
    EXPECT_TRUE(Contains(all, m_page.GetLinksBounds()));
    // Only the changed area: nothing right of the moved shape and the link.
    EXPECT_LT(all.right, 320);
    // The moved shape ended at y = 260 and the linked shape ends at 280, so 300 leaves a little
    // room for margins but would reveal a repaint of the whole window.
    EXPECT_LT(all.bottom, 300);
}

// The handle at (200, 160) is dragged with different keys. With Shift the width grows from 100 to
// 140, a factor of 1.4, and the height follows from 60 to 84, so the bottom is 184. With Ctrl a
// drag of (10, 10) also pushes the opposite corner out by 10, giving 90, 90, 210, 170.
TEST_F(Editing, ACornerResizeKeepsTheAspectWithShiftAndScalesAboutTheCentreWithCtrl)
{
    struct Case
    {
        CPoint to;
        UINT keys;
        CRect expected;
    } cases[] = {
        { { 240, 170 }, 0, { 100, 100, 240, 170 } },
        { { 240, 170 }, MK_SHIFT, { 100, 100, 240, 184 } },
        { { 210, 170 }, MK_CONTROL, { 90, 90, 210, 170 } },
    };
    for (const Case& c : cases)
    {
        // The shape gets its starting rectangle back for each row, because the expected rectangles
        // are absolute and the previous row has resized it.
        m_a->Create(CRect(100, 100, 200, 160), CString());
        View().RedrawBackBuffer();
        // The click selects the shape, so that the press at its corner takes the resize handle.
        Click(150, 130);
        Drag(CPoint(200, 160), c.to, c.keys);
        EXPECT_EQ(c.expected, RectOf(m_a)) << c.keys;
        EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());
    }
}

// The pointer goes to x = 1200, but the right edge stops at 1000, the page's width. The drag is
// level, so top and bottom must stay as they were.
TEST_F(Editing, AResizeStopsAtThePageEdge)
{
    m_page.SetKeepInside(TRUE);
    Click(150, 130);
    Drag(CPoint(200, 160), CPoint(1200, 160));
    EXPECT_EQ(CRect(100, 100, 1000, 160), RectOf(m_a));
}

TEST_F(Editing, AFreeRotationSnapsToFifteenDegreeSteps)
{
    m_a->SetRotatable(TRUE);
    Click(150, 130);
    // The state is set by hand after the click, since the click is what selects the shape to be
    // rotated.
    View().SetMouseState(FO_STATE_ROTATE_IDLE);
    // From straight right of the centre (150, 130) to 20 degrees below.
    Down(190, 130);
    EXPECT_EQ(FO_STATE_ROTATE_PRESSED, View().GetMouseState());
    Move(191, 130); // the angle counts from the first move
    EXPECT_EQ(74, View().GetMouseState());
    // Seen from the centre (150, 130) this point is 38 right and 14 down, about 20.2 degrees,
    // which snaps to 15.
    Move(188, 144);
    Up(188, 144);
    EXPECT_EQ(FO_STATE_ROTATE_IDLE, View().GetMouseState());
    ASSERT_EQ(1, m_page.GetUndoCount());
    // The step on the undo stack is a composite: the angle is kept in the action for the single
    // shape at the head of its list.
    CFORotateAction* pRotate = dynamic_cast<CFORotateAction*>(m_page.PeekUndo());
    ASSERT_NE(nullptr, pRotate);
    CFORotateExtendAction* pOne = dynamic_cast<CFORotateExtendAction*>(pRotate->GetActions().GetHead());
    ASSERT_NE(nullptr, pOne);
    // The angle is counted in tenths of a degree, so 150 stands for the snapped 15 degrees.
    EXPECT_EQ(150, pOne->GetAngle());
}

// Deleting a shape leaves its link on the page with a loose end. Both sides of the connection are
// checked, the link's port pointer and the port's link count, since they have to change together.
TEST_F(Editing, DeletingALinkedShapeBreaksItsLinksAndUndoRestoresThem)
{
    CFOLinkShape* pLink = Link(m_a, m_b);
    ASSERT_NE(nullptr, pLink);
    CFOPortShape* pPort = m_a->GetCenterPort();
    SelectOnlyThese({ m_a });
    CFOCompList doomed;
    // The removal works on a copy, because the selection itself is emptied while the shapes go.
    doomed.AddTailList(&View().GetSelection());
    View().DoRemoveShapes(doomed);
    EXPECT_EQ(-1, m_page.GetShapeIndex(m_a));
    EXPECT_LE(0, m_page.GetShapeIndex(pLink));
    EXPECT_EQ(nullptr, pLink->GetFromPort());
    EXPECT_EQ(0, pPort->GetLinkCount());
    EXPECT_EQ(0, View().GetSelection().GetCount());
    // Breaking the link and removing the shape form a single step, so one undo restores both.
    EXPECT_EQ(1, m_page.GetUndoCount());

    m_page.Undo();
    EXPECT_LE(0, m_page.GetShapeIndex(m_a));
    // The same port object has to come back, not an equal one, or the link would point at a port
    // that is no longer the shape's.
    EXPECT_EQ(pPort, pLink->GetFromPort());
    EXPECT_EQ(1, pPort->GetLinkCount());

    // A selection that is all protected from deletion records nothing.
    m_b->GetDefaultProperty()->SetNoDelete(TRUE);
    SelectOnlyThese({ m_b });
    const int nSteps = m_page.GetUndoCount() + m_page.GetRedoCount();
    CFOCompList kept;
    kept.AddTailList(&View().GetSelection());
    View().DoRemoveShapes(kept);
    EXPECT_EQ(nSteps, m_page.GetUndoCount() + m_page.GetRedoCount());
    EXPECT_TRUE(View().IsSelected(m_b));
}

TEST_F(Editing, AlignSpacingGroupAndDuplicateFollowTheirRules)
{
    // Align needs two movable shapes.
    SelectOnlyThese({ m_b });
    // With a single shape there is nothing to align it with, so the command must not leave an
    // empty step on the undo stack.
    View().AlignLeft();
    EXPECT_EQ(0, m_page.GetUndoCount());
    SelectOnlyThese({ m_a, m_b });
    View().AlignLeft();
    EXPECT_EQ(1, m_page.GetUndoCount());
    // The first shape selected is the reference: m_a stays at left = 100 and m_b comes over from
    // 250.
    EXPECT_EQ(RectOf(m_a).left, RectOf(m_b).left);

    // Even spacing with a link among three shapes has only two to space.
    m_page.Undo();
    CFOLinkShape* pLink = Link(m_a, m_b);
    SelectOnlyThese({ m_a, m_b, pLink });
    const int nSteps = m_page.GetUndoCount();
    // Three shapes are selected, but the link doesn't count for spacing. Two remain, with no shape
    // between them to move, so nothing is recorded.
    View().SpaceAcross();
    EXPECT_EQ(nSteps, m_page.GetUndoCount());

    // Grouping leaves the group alone selected and primary.
    CFORectShape* c = AddRect(CRect(400, 100, 450, 150), kGreen);
    SelectOnlyThese({ c, m_b });
    CFOCompList members;
    members.AddTailList(&View().GetSelection());
    ASSERT_NE(nullptr, View().DoGroupShapes(members));
    ASSERT_EQ(1, View().GetSelection().GetCount());
    CFODrawShape* pGroup = View().GetFirstSelectedShape();
    EXPECT_NE(nullptr, dynamic_cast<CFOGroupShape*>(pGroup));
    EXPECT_EQ(pGroup, View().GetPrimarySelection());

    // A duplicate lands 20 units down and right and is selected.
    CFODrawShape* pCopy = m_a->Copy();
    // The test takes a reference of its own because it goes on using the copy after handing it to
    // the view. The Release at the end gives it back.
    pCopy->AddRef();
    ASSERT_NE(nullptr, View().DoDuplicateShape(pCopy));
    CRect expected = RectOf(m_a);
    // From m_a at (100, 100, 200, 160) this makes (120, 120, 220, 180).
    expected.OffsetRect(20, 20);
    EXPECT_EQ(expected, RectOf(pCopy));
    EXPECT_EQ(pCopy, View().GetFirstSelectedShape());
    pCopy->Release();
}

// The band from (90, 90) to (260, 170) encloses m_a completely but reaches just 10 units into m_b,
// which starts at x = 250. That makes m_b the shape on which the two modes differ.
TEST_F(Editing, BandSelectionTakesWholeShapesOrWithCtrlTouchedOnes)
{
    Drag(CPoint(90, 90), CPoint(260, 170));
    EXPECT_TRUE(View().IsSelected(m_a));
    EXPECT_FALSE(View().IsSelected(m_b));
    EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());

    Drag(CPoint(90, 90), CPoint(260, 170), MK_CONTROL);
    EXPECT_TRUE(View().IsSelected(m_a));
    EXPECT_TRUE(View().IsSelected(m_b));
    // Selecting is no edit, so neither band may reach the undo stack.
    EXPECT_EQ(0, m_page.GetUndoCount());
}

// Unlike the move and resize drags, which end in the idle state, a zoom drag leaves its tool armed
// for the next rectangle.
TEST_F(Editing, AZoomRectangleZoomsAndStaysArmed)
{
    View().ArmTool(0, FO_STATE_ZOOM_ARMED);
    Drag(CPoint(100, 100), CPoint(200, 175));
    EXPECT_GT(View().GetZoomScale(), 2.0);
    EXPECT_EQ(FO_STATE_ZOOM_ARMED, View().GetMouseState());
}

// The fill colour travels in the LPARAM itself, not behind a pointer, so any bit pattern can be
// sent without memory being read through it.
TEST_F(Editing, TheColourMessageCarriesItsColoursByValue)
{
    SelectOnlyThese({ m_a });
    View().SendMessage(FO_WM_APPLY_COLORS, RGB(1, 2, 3), RGB(0, 200, 0));
    EXPECT_EQ(RGB(0, 200, 0), m_a->GetDefaultProperty()->GetFillColor());
    EXPECT_EQ(1, m_page.GetUndoCount());
    // Values that would be wild pointers are only colours here.
    View().SendMessage(FO_WM_APPLY_COLORS, static_cast<WPARAM>(0xDEADBEEF), static_cast<LPARAM>(0x12345678));
    // A COLORREF holds red in its lowest byte, then green, then blue. 0x12345678 therefore gives
    // red 0x78, green 0x56 and blue 0x34, and the top byte 0x12 is dropped.
    EXPECT_EQ(RGB(0x78, 0x56, 0x34), m_a->GetDefaultProperty()->GetFillColor());
    EXPECT_EQ(2, m_page.GetUndoCount());
}

// The link's last point is dragged from m_b's port to the port of a third shape. The old port must
// lose the link as the new one gains it, and a single undo has to reverse both.
TEST_F(Editing, DraggingALinkEndToAnotherPortReconnectsItInOneUndoStep)
{
    CFORectShape* c = AddRect(CRect(100, 250, 140, 280), kGreen);
    CFOLinkShape* pLink = Link(m_a, m_b);
    ASSERT_NE(nullptr, pLink);
    CFOPortShape* pOld = m_b->GetCenterPort();
    CFOPortShape* pNew = c->GetCenterPort();
    SelectOnlyThese({ pLink });
    // Points of the link are logical coordinates, while the mouse works in client coordinates, so
    // both ends of the drag are converted first.
    const CPoint end = ClientOf(pLink->GetPoint(pLink->GetPointCount() - 1).x,
                                pLink->GetPoint(pLink->GetPointCount() - 1).y);
    const CPoint target = ClientOf(pNew->GetPosition().x, pNew->GetPosition().y);
    Drag(end, target);
    EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());
    EXPECT_EQ(pNew, pLink->GetToPort());
    EXPECT_EQ(1, pNew->GetLinkCount());
    EXPECT_EQ(0, pOld->GetLinkCount());
    EXPECT_EQ(1, m_page.GetUndoCount());
    m_page.Undo();
    EXPECT_EQ(pOld, pLink->GetToPort());
    EXPECT_EQ(1, pOld->GetLinkCount());
}

// The actors draw outlines of shapes on the screen without touching the shapes. The test compares
// the window's pixels before, during and after, and follows the bounds the manager reports.
TEST_F(Editing, TheActorManagerErasesWhatItDrewAndScalesEachShapeAboutItsOwnCorner)
{
    const CRect area(0, 0, 400, 300);
    const std::vector<COLORREF> before = Snapshot(area);
    CFOShapeActorManager& actors = View().GetActorManager();
    CFOCompList shapes;
    shapes.AddTail(m_a);
    shapes.AddTail(m_b);
    actors.SetShapes(shapes);
    EXPECT_EQ(CRect(100, 100, 300, 160), actors.GetBounds());
    {
        // The inner block releases the device context before the window is read back by Snapshot.
        CClientDC dc(&View());
        View().OnPrepareDC(&dc);
        View().PrepareTrackDC(&dc, TRUE);
        actors.Offset(&dc, 30, 40, 0, 0);
        EXPECT_EQ(2, actors.GetPendingCount());
        // The bounds (100, 100, 300, 160) shifted by (30, 40). Both outlines are now on the screen
        // and pending, waiting to be erased.
        EXPECT_EQ(CRect(130, 140, 330, 200), actors.GetTrackBounds());
        View().RestoreTrackDC(&dc);
    }
    // Shows that something was really drawn; otherwise the equality at the end would hold for a
    // manager that draws nothing.
    EXPECT_NE(before, Snapshot(area));
    {
        CClientDC dc(&View());
        View().OnPrepareDC(&dc);
        View().PrepareTrackDC(&dc, TRUE);
        actors.DrawAndForget(&dc);
        EXPECT_EQ(0, actors.GetPendingCount());
        // Handle 0 fixes each shape's own top-left corner.
        actors.Scale(nullptr, 0, 0, 2.0, 1.0, 0);
        View().RestoreTrackDC(&dc);
    }
    EXPECT_EQ(before, Snapshot(area));
    // Each shape doubles its width from its own left edge: m_a reaches 100 to 300 and m_b 250 to
    // 350, so together they end at 350. Scaling both about their common corner would take m_b's
    // right edge to 500.
    EXPECT_EQ(CRect(100, 100, 350, 160), actors.GetTrackBounds());
    // The shapes themselves never moved.
    EXPECT_EQ(CRect(100, 100, 200, 160), RectOf(m_a));

    // One port alone is referenced by its centre whatever the handle.
    CFOCompList port;
    port.AddTail(m_a->GetCenterPort());
    actors.SetShapes(port);
    // Handle 0 would mean the top-left corner for an ordinary shape, so the result below can't
    // come from the handle.
    actors.SetReferenceHandle(0);
    CPoint ref;
    actors.GetReferencePoint(ref);
    EXPECT_EQ(actors.GetBounds().CenterPoint(), ref);
    EXPECT_TRUE(actors.AllActorsArePorts());
    actors.Clear();
    EXPECT_EQ(0, actors.GetActorCount());
}

// The page's own frame is resized like a shape, by dragging its bottom-right corner, and the
// change goes through the undo stack as one step.
TEST_F(Editing, ThePageSizeHandleResizesThePageAsOneUndoStep)
{
    m_page.SetFormMode(TRUE);
    m_page.SetDesignFrame(TRUE);
    View().DeselectAll();
    View().RedrawBackBuffer();
    const CRect rcForm = View().GetFormRect();
    const CPoint corner = ClientOf(rcForm.right, rcForm.bottom);
    // Scroll so that the corner is inside the window.
    View().ScrollToDevicePoint(corner.x - 300, corner.y - 200, TRUE);
    // The corner is converted again because scrolling has changed its client position; the point
    // computed before would miss the handle.
    const CPoint at = ClientOf(rcForm.right, rcForm.bottom);
    Drag(at, CPoint(at.x - 100, at.y - 50));
    EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());
    EXPECT_EQ(CRect(rcForm.left, rcForm.top, rcForm.right - 100, rcForm.bottom - 50), View().GetFormRect());
    EXPECT_EQ(1, m_page.GetUndoCount());
}

// The scroll position moves against the pointer: dragging 50 left and 80 up scrolls 50 right and
// 80 down, as if the page were pulled along.
TEST_F(Editing, ThePanToolScrollsWithTheDragAndStaysArmed)
{
    View().ArmTool(0, FO_STATE_PAN_ARMED);
    Drag(CPoint(200, 200), CPoint(150, 120));
    EXPECT_EQ(CPoint(50, 80), View().GetScrollPosition());
    EXPECT_EQ(FO_STATE_PAN_ARMED, View().GetMouseState());
}

// The shapes are selected as m_a, c, m_b, which differs from their order on the page. The links
// must join m_a to c and c to m_b, so c ends up with two links. Following the page order would
// give two to m_b instead.
TEST_F(Editing, ConnectLinksTheSelectedShapesInOrderAsOneStep)
{
    CFORectShape* c = AddRect(CRect(400, 100, 450, 150), kGreen);
    SelectOnlyThese({ m_a });
    EXPECT_FALSE(View().CanConnectShapes());
    SelectOnlyThese({ m_a, c, m_b });
    ASSERT_TRUE(View().CanConnectShapes());
    Command(FO_CMD_CONNECT);
    ASSERT_EQ(5, m_page.GetShapeCount());
    EXPECT_EQ(1, m_page.GetUndoCount());
    EXPECT_EQ(2, m_page.GetLinkCount());
    EXPECT_EQ(1, m_a->GetCenterPort()->GetLinkCount());
    EXPECT_EQ(2, c->GetCenterPort()->GetLinkCount());
    EXPECT_EQ(1, m_b->GetCenterPort()->GetLinkCount());
    m_page.Undo();
    // Both links vanish with one undo, leaving the three rectangles.
    EXPECT_EQ(3, m_page.GetShapeCount());
    EXPECT_EQ(0, c->GetCenterPort()->GetLinkCount());
}

TEST_F(Editing, RemovalsRepaintTheFormHandleAndUndoNeverSelectsAProtectedShape)
{
    m_page.SetFormMode(TRUE);
    m_page.SetDesignFrame(TRUE);
    SelectOnlyThese({ m_a });
    Rec().m_rects.clear();
    CFOCompList doomed;
    doomed.AddTail(m_a);
    View().DoRemoveShapes(doomed);
    CRect rcForm = View().GetFormRect();
    // The repainted area has to reach 4 units beyond the form on each side, not just up to its
    // edge.
    rcForm.InflateRect(4, 4);
    EXPECT_TRUE(Contains(Rec().Union(), rcForm));

    // The view's own deletion comes back unselected (a macro of link
    // breaks and the removal).
    m_page.Undo();
    EXPECT_LE(0, m_page.GetShapeIndex(m_a));
    EXPECT_EQ(0, View().GetSelection().GetCount());

    // Undoing a plain removal selects the shapes again, except one
    // protected from selection.
    CFOCompList both;
    both.AddTail(m_a);
    both.AddTail(m_b);
    // This removal goes straight to the page rather than through DoRemoveShapes, and so takes the
    // other path: its undo selects what it brings back.
    ASSERT_TRUE(m_page.Do(std::make_unique<CFORemoveCompsAction>(&m_page, both)));
    // The protection is set while the shape is off the page, so it has to be looked at when the
    // undo runs, not when the removal was recorded.
    m_b->GetDefaultProperty()->SetNoSelect(TRUE);
    m_page.Undo();
    EXPECT_TRUE(View().IsSelected(m_a));
    EXPECT_FALSE(View().IsSelected(m_b));
    EXPECT_LE(0, m_page.GetShapeIndex(m_a));

}

TEST_F(Editing, TheColourMessageWithNothingSelectedColoursThePage)
{
    View().DeselectAll();
    View().SendMessage(FO_WM_APPLY_COLORS, RGB(1, 2, 3), RGB(10, 20, 30));
    ASSERT_EQ(1, m_page.GetUndoCount());
    EXPECT_EQ(FO_ACTION_FORM_COLOR_CHANGE, m_page.PeekUndo()->GetType());
    EXPECT_EQ(RGB(10, 20, 30), m_page.GetFormProperties()->GetPageColor());
}

// The fixture's page still exists here; the hint alone tells the view to let go. Later notices and
// clicks then have to cope with a view that has no model.
TEST_F(Editing, AfterThePageIsDestroyedTheViewIgnoresItsNotices)
{
    View().OnUpdate(nullptr, FO_HINT_PAGE_DESTROYED, nullptr);
    EXPECT_EQ(nullptr, View().GetModel());
    EXPECT_FALSE(m_page.HasObserver(&View()));
    View().OnUpdate(nullptr, 1001, nullptr);
    View().OnUpdate(nullptr, FO_HINT_ACTION, nullptr);
    Click(150, 130);
    EXPECT_EQ(0, View().GetSelection().GetCount());
}

// The drag asks for (10, 30). Shift drops the smaller part, so the middle point goes from (150,
// 240) to (150, 270).
TEST_F(Editing, DraggingALineVertexMovesThatPointInOneUndoStep)
{
    CArray<CPoint> points;
    points.Add(CPoint(50, 220));
    points.Add(CPoint(150, 240));
    points.Add(CPoint(250, 220));
    m_page.CreatePolyline(24, points, FALSE);
    m_page.ClearUndoRedo();
    CFODrawShape* pLine = m_page.GetShapes().GetTail();
    SelectOnlyThese({ pLine });
    Drag(CPoint(150, 240), CPoint(160, 270), MK_SHIFT);
    EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());
    // Shift keeps the larger offset only.
    EXPECT_EQ(CPoint(150, 270), pLine->GetPoint(1));
    // An unchanged neighbour shows that the vertex was moved and not the whole line.
    EXPECT_EQ(CPoint(50, 220), pLine->GetPoint(0));
    EXPECT_EQ(1, m_page.GetUndoCount());
    m_page.Undo();
    EXPECT_EQ(CPoint(150, 240), pLine->GetPoint(1));
    EXPECT_TRUE(View().IsSelected(pLine));
}

// The drag by (23, 31) would take the top-left corner from (253, 97) to (276, 128). The nearest
// grid point is (280, 130), so the shape's corner is what lands on the grid, not the pointer.
TEST_F(Editing, WithSnapToGridAMovedShapeLandsOnTheGrid)
{
    CFOFormProperties* pForm = m_page.GetFormProperties();
    pForm->SetGridVisible(TRUE);
    pForm->SetSnapToGrid(TRUE);
    pForm->SetGridX(10);
    pForm->SetGridY(10);
    m_b->Create(CRect(253, 97, 303, 157), CString());
    View().RedrawBackBuffer();
    Drag(CPoint(270, 120), CPoint(293, 151));
    EXPECT_EQ(CPoint(280, 130), RectOf(m_b).TopLeft());
}

// Runs the same move and resize under the four combinations of the two settings; a grid that is
// hidden or has snapping off must not round anything.
TEST_F(Editing, MovesAndResizesSnapOnlyWhileTheGridIsShownAndSnappingIsOn)
{
    struct Case
    {
        BOOL bShown;
        BOOL bSnap;
    };
    const Case cases[] = {{TRUE, TRUE}, {TRUE, FALSE}, {FALSE, TRUE}, {FALSE, FALSE}};
    CFOFormProperties* pForm = m_page.GetFormProperties();
    pForm->SetGridX(10);
    pForm->SetGridY(10);
    for (const Case& c : cases)
    {
        const bool bSnaps = c.bShown && c.bSnap;
        pForm->SetGridVisible(c.bShown);
        pForm->SetSnapToGrid(c.bSnap);
        View().DeselectAll();
        // The previous round moved and resized the shape, so it gets its off-grid place back. The
        // cleared selection keeps old handles from catching the press.
        m_b->Create(CRect(253, 97, 303, 157), CString());
        View().RedrawBackBuffer();
        Drag(CPoint(270, 120), CPoint(293, 151));
        const CRect moved = RectOf(m_b);
        EXPECT_EQ(bSnaps ? CPoint(280, 130) : CPoint(276, 128), moved.TopLeft()) << c.bShown << c.bSnap;
        // The bottom-right handle dragged by (17, 14).
        ASSERT_TRUE(View().IsSelected(m_b));
        Drag(moved.BottomRight(), moved.BottomRight() + CPoint(17, 14));
        const CPoint corner = RectOf(m_b).BottomRight();
        // With snapping, the moved shape ends at (330, 190). The handle goes to (347, 204), which
        // rounds to (350, 200).
        if (bSnaps)
            EXPECT_EQ(CPoint(350, 200), corner);
        else
        {
            // Without snapping the corner follows the pointer, for example from (326, 188) to
            // (343, 202). One unit of tolerance is allowed for rounding in the scaling.
            EXPECT_NEAR(moved.right + 17, corner.x, 1) << c.bShown << c.bSnap;
            EXPECT_NEAR(moved.bottom + 14, corner.y, 1) << c.bShown << c.bSnap;
        }
    }
}

TEST_F(Editing, AMoveNearTheWindowEdgeScrollsAndTheShapeFollowsThePointer)
{
    Down(150, 130);
    Move(150, 200);
    Move(150, 290); // within 40 units of the bottom edge: auto-scroll
    // Two timer steps; a busy machine may hold timers back for a while.
    const DWORD start = ::GetTickCount();
    // Scrolling is driven by timers, so messages are pumped until it has gone far enough or 15
    // seconds have passed. The unsigned subtraction stays right even if the tick count wraps round
    // meanwhile.
    while (View().GetScrollPosition().y < 80 && ::GetTickCount() - start < 15000)
        Pump(1);
    const int scrolled = View().GetScrollPosition().y;
    ASSERT_GE(scrolled, 80);
    Up(150, 290);
    EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());
    // The pointer moved 160 units in the window and the page scrolled beneath it, so the shape
    // travels by the sum. With a scroll of 80 its top goes from 100 to 340.
    EXPECT_EQ(CRect(100, 100 + 160 + scrolled, 200, 160 + 160 + scrolled), RectOf(m_a));
}

// Two different questions are asked of the primary shape: it may serve as the reference even
// though it can't move, but it isn't counted among the movable shapes the command needs.
TEST_F(Editing, AlignKeepsAProtectedPrimaryAsTheReferenceWithoutMovingIt)
{
    SelectOnlyThese({ m_b, m_a });
    m_b->GetDefaultProperty()->SetNoMove(TRUE);
    m_b->Create(CRect(250, 120, 300, 180), CString());
    ASSERT_EQ(m_b, View().GetPrimarySelection());
    // Only m_a is movable: one shape is too few.
    View().AlignTop();
    EXPECT_EQ(0, m_page.GetUndoCount());
    CFORectShape* c = AddRect(CRect(400, 50, 450, 90), kGreen);
    View().AddToSelection(c);
    // Now m_a and c are both movable. They take the top of m_b, 120, coming from 100 and 50.
    View().AlignTop();
    EXPECT_EQ(1, m_page.GetUndoCount());
    EXPECT_EQ(120, RectOf(m_a).top);
    EXPECT_EQ(120, RectOf(c).top);
    EXPECT_EQ(CRect(250, 120, 300, 180), RectOf(m_b));
}

TEST_F(Editing, AnInvisibleShapeIsRepaintedButNeverSelected)
{
    m_b->GetDefaultProperty()->SetVisible(FALSE);
    CFOCompList list;
    list.AddTail(m_b);
    Rec().m_rects.clear();
    // The shape is passed in a list rather than selected. It moves from 100-160 down to 200-260,
    // so the repaint has to span 100 to 260.
    ASSERT_NE(nullptr, View().DoMoveShapes(list, 0, 100));
    EXPECT_FALSE(View().IsSelected(m_b));
    EXPECT_TRUE(Contains(Rec().Union(), CRect(250, 100, 300, 260)));
}

// The drag offset is (60, 60), so the outline stands at (160, 160, 260, 220) while the filled
// shape is still at its old place.
TEST_F(Editing, DuringAMoveOnlyTheOutlineMovesAndTheReleaseLeavesNoTrace)
{
    const CRect area(0, 0, 400, 300);
    Down(150, 130);
    Move(160, 140);
    Move(210, 190);
    // The shape is still in place; its outline is drawn at the new place.
    EXPECT_EQ(CRect(100, 100, 200, 160), RectOf(m_a));
    EXPECT_EQ(kBlue, Pixel(120, 110));
    // The outline's bottom edge near y = 220, where the page is white.
    const std::vector<COLORREF> edge = Snapshot(CRect(200, 216, 250, 224));
    // Fails if the whole strip is white, that is, if no outline was drawn there.
    EXPECT_NE(std::count(edge.begin(), edge.end(), kWhite), static_cast<std::ptrdiff_t>(edge.size()));
    Up(210, 190);
    const std::vector<COLORREF> after = Snapshot(area);
    View().RedrawBackBuffer();
    View().Invalidate(FALSE);
    // The picture after the release has to equal one painted from scratch; a leftover piece of
    // outline would be a difference.
    EXPECT_EQ(Snapshot(area), after);
    // This point lies inside the new rectangle but below the old one, which ended at y = 160, so
    // blue here proves the shape has arrived.
    EXPECT_EQ(kBlue, Pixel(180, 170));
}

TEST_F(Editing, ABandThatEmptiedTheSelectionLeavesNoTrace)
{
    const CRect area(0, 0, 400, 300);
    SelectOnlyThese({ m_a });
    View().RedrawBackBuffer();
    // The selection marks must really be on the screen before the press, or there would be nothing
    // to repaint when the selection is emptied.
    m_pView->UpdateWindow();
    Down(90, 90); // empties the selection: its marks are repainted
    Move(95, 95);
    Move(150, 130); // the band crosses the marks' area
    m_pView->UpdateWindow(); // the message loop goes idle mid-drag
    Move(96, 96);
    // The final band covers just (90, 90) to (96, 96) and encloses no shape, so the selection
    // stays empty.
    Up(96, 96);
    const std::vector<COLORREF> after = Snapshot(area);
    View().RedrawBackBuffer();
    View().Invalidate(FALSE);
    EXPECT_EQ(Snapshot(area), after);
    EXPECT_EQ(0, View().GetSelection().GetCount());
}

TEST_F(Editing, ADirectRemovalRecordsNothingAndEmptyPrintPagesAreTold)
{
    CRect rcPage;
    View().GetPrintPageRect(rcPage, 1);
    // A page with an area is needed first, so that the later answer of "empty" can come from the
    // missing shapes and not from a missing page.
    ASSERT_FALSE(rcPage.IsRectEmpty());
    EXPECT_EQ(0, View().IsPrintPageEmpty(1));
    SelectOnlyThese({ m_a, m_b });
    // This path bypasses the undo stack but still has to take the shape out of the selection,
    // which would otherwise keep pointing at it.
    View().RemoveShapeDirect(m_a);
    View().RemoveShapeDirect(m_b);
    EXPECT_EQ(0, m_page.GetShapeCount());
    EXPECT_EQ(0, m_page.GetUndoCount());
    EXPECT_EQ(0, View().GetSelection().GetCount());
    EXPECT_EQ(1, View().IsPrintPageEmpty(1));
}
