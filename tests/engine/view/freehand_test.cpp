// Pen, brush, closed freehand and eraser strokes made with real mouse
// messages: what the page holds afterwards, what the undo stack holds, and
// which points the stroke kept.
#include "ViewTestSupport.h"

#include "engine/lines/FOFreeLineShape.h"
#include "engine/lines/FOPaintLineShape.h"
#include "engine/lines/FOPolygonShapes.h"

#include <algorithm>

using namespace viewtest;

namespace {
// Fixture for strokes: the page starts without shapes, so the first stroke is shape 0 and the undo
// count tells how many strokes or removals were recorded.
class Freehand : public ViewFixture<>
{
protected:
    // A finished stroke disarms the pen, so tests that draw several strokes call this before each
    // one.
    void ArmPen() { Command(FO_CMD_PEN); }
    // Copies the points of the shape at this place in the page's order into a vector, which
    // EXPECT_EQ can compare and print. The shape must exist, so callers that can't be sure check
    // the shape count first.
    std::vector<CPoint> StrokePoints(int nIndex = 0)
    {
        CFODrawShape* pShape = m_page.GetShapes().GetAt(m_page.GetShapes().FindIndex(nIndex));
        CArray<CPoint> pts;
        pShape->GetPoints(pts);
        return std::vector<CPoint>(pts.GetData(), pts.GetData() + pts.GetSize());
    }
};
}

TEST_F(Freehand, APenStrokeMakesOneFreeLineThroughTheUndoStackAndDisarms)
{
    ArmPen();
    EXPECT_EQ(FO_STATE_PEN_ARMED, View().GetMouseState());
    Down(50, 50);
    EXPECT_EQ(FO_STATE_PEN_DRAWING, View().GetMouseState());
    // While the stroke runs the view holds the mouse capture, so it gets the moves and the release
    // even when the pointer leaves the window.
    EXPECT_EQ(m_pView->m_hWnd, ::GetCapture());
    Move(60, 55);
    Move(70, 60);
    Move(90, 70);
    Up(100, 80);

    ASSERT_EQ(1, m_page.GetShapeCount());
    EXPECT_NE(nullptr, dynamic_cast<CFOFreeLineShape*>(m_page.GetShapes().GetHead()));
    EXPECT_EQ(1, m_page.GetUndoCount());
    // The points lie more than 4 units apart, so none is dropped, and the release position becomes
    // the last point.
    const std::vector<CPoint> expected = { { 50, 50 }, { 60, 55 }, { 70, 60 }, { 90, 70 }, { 100, 80 } };
    EXPECT_EQ(expected, StrokePoints());
    EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());
    EXPECT_EQ(0, View().GetCreateType());
    EXPECT_EQ(nullptr, ::GetCapture());

    // The stroke is on the screen once the page repaints.
    EXPECT_EQ(kBlack, Pixel(70, 60));

    m_page.Undo();
    EXPECT_EQ(0, m_page.GetShapeCount());
    EXPECT_EQ(kWhite, Pixel(70, 60));
}

// A stroke needs a point outside the small square around its start. Without one nothing is made,
// and the pen stays armed so that the user can simply try again.
TEST_F(Freehand, AClickOrAStrokeThatStaysWithinFourUnitsMakesNothingAndKeepsThePen)
{
    struct Case
    {
        const char* name;
        std::vector<CPoint> moves;
        CPoint up;
    };
    // Around (50, 50) the square runs from 46 to 53 in both directions. The wobble goes to its
    // limits, with (53, 53), (47, 46) and (53, 46), without leaving it.
    const Case cases[] = {
        { "click", {}, { 50, 50 } },
        { "wobble", { { 52, 51 }, { 53, 53 }, { 47, 46 } }, { 53, 46 } },
    };
    for (const Case& c : cases)
    {
        ArmPen();
        Down(50, 50);
        for (const CPoint& p : c.moves)
            Move(p.x, p.y);
        Up(c.up.x, c.up.y);
        EXPECT_EQ(0, m_page.GetShapeCount()) << c.name;
        EXPECT_EQ(0, m_page.GetUndoCount()) << c.name;
        EXPECT_EQ(FO_STATE_PEN_ARMED, View().GetMouseState()) << c.name;
        EXPECT_EQ(nullptr, ::GetCapture()) << c.name;
    }
}

TEST_F(Freehand, PointsNearAnyEarlierPointAreDroppedEvenWhenTheStrokeDoublesBack)
{
    ArmPen();
    Down(100, 100);
    Move(104, 100); // just outside the half-open square of (100, 100)
    Move(120, 100);
    Move(123, 103); // within 4 of (120, 100)
    Move(140, 100);
    // The last point kept is (140, 100), far away, so comparing with that one alone would accept
    // this move. It is dropped because (103, 97) still falls in the range 96 to 103 around the
    // first point.
    Move(103, 97);  // back near the first point
    Up(100, 130);
    const std::vector<CPoint> expected = { { 100, 100 }, { 104, 100 }, { 120, 100 }, { 140, 100 }, { 100, 130 } };
    EXPECT_EQ(expected, StrokePoints());
}

// Each direction is chosen against the last point kept, not the last mouse position. From (100,
// 100) the move is 30 by 10 and gives (130, 100); from there it is 5 by 40 and gives (130, 140);
// then 20 by 20, a tie, gives (130, 160).
TEST_F(Freehand, ShiftMakesEverySegmentHorizontalOrVerticalWithTiesVertical)
{
    ArmPen();
    Down(100, 100, MK_SHIFT);
    Move(130, 110, MK_SHIFT | MK_LBUTTON); // wider than high: horizontal
    Move(135, 140, MK_SHIFT | MK_LBUTTON); // higher than wide: vertical
    Move(150, 160, MK_SHIFT | MK_LBUTTON); // a tie: vertical
    Up(150, 160, MK_SHIFT);                // then across to the release
    const std::vector<CPoint> expected = { { 100, 100 }, { 130, 100 }, { 130, 140 }, { 130, 160 }, { 150, 160 } };
    EXPECT_EQ(expected, StrokePoints());
}

// Pressing on a shape with the pen normally selects it and draws nothing. Alt or the draw-over
// setting lifts this, and the two are tried in turn on the same rectangle.
TEST_F(Freehand, APenPressOnAShapeSelectsItUnlessAltIsHeldOrDrawingOverShapes)
{
    CFORectShape* pRect = AddRect(CRect(200, 200, 260, 240), kBlue);
    ArmPen();
    Down(220, 220);
    Up(220, 220);
    EXPECT_EQ(1, View().GetSelection().GetCount());
    EXPECT_TRUE(View().GetSelectionPressFlag());
    EXPECT_EQ(1, m_page.GetShapeCount());

    View().DeselectAll();
    for (int nVariant = 0; nVariant < 2; ++nVariant)
    {
        ArmPen();
        // The keys are held for as long as this object lives, up to the end of the round. In the
        // second round the pointer is null and no key is held, so the setting has to work on its
        // own.
        std::unique_ptr<HeldKeys> alt(nVariant == 0 ? new HeldKeys({ VK_MENU }) : nullptr);
        View().SetDrawOverShapes(nVariant == 1);
        Down(210, 210);
        Move(230, 215);
        Up(250, 230);
        // The page's notification of the new stroke selects the stroke.
        EXPECT_EQ(1, View().GetSelection().GetCount()) << nVariant;
        EXPECT_EQ(m_page.GetShapes().GetTail(), View().GetFirstSelectedShape()) << nVariant;
        EXPECT_FALSE(View().GetSelectionPressFlag()) << nVariant;
    }
    // The rectangle and two strokes; the press without Alt added nothing.
    EXPECT_EQ(3, m_page.GetShapeCount());
    EXPECT_EQ(pRect, m_page.GetShapes().GetHead());
}

TEST_F(Freehand, ABrushStrokeMakesOnePaintLineWithTheNibAndABrushClickStaysArmed)
{
    View().ArmTool(43, FO_STATE_BRUSH_ARMED);
    View().SetBrushNibType(1);
    View().SetBrushNibSize(6);
    // A click makes no brush line and leaves the tool armed, which is why the stroke below starts
    // without arming it again.
    Click(40, 40);
    EXPECT_EQ(FO_STATE_BRUSH_ARMED, View().GetMouseState());
    EXPECT_EQ(0, m_page.GetShapeCount());

    Down(40, 40);
    Move(80, 60);
    Up(120, 60);
    ASSERT_EQ(1, m_page.GetShapeCount());
    CFOPaintLineShape* pBrush = dynamic_cast<CFOPaintLineShape*>(m_page.GetShapes().GetHead());
    ASSERT_NE(nullptr, pBrush);
    // The nib set on the view has to reach the finished shape.
    EXPECT_EQ(1, pBrush->GetNibType());
    EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());
}

TEST_F(Freehand, TheBrushNibStartsAsThePlainOutline)
{
    CFODrawView view;
    EXPECT_EQ(0, view.GetBrushNibType());
    EXPECT_EQ(10, view.GetBrushNibSize());
}

TEST_F(Freehand, AClosedFreehandStrokeMakesAPolygonNamedForType38)
{
    Command(FO_CMD_CLOSED_FREEHAND);
    Down(100, 100);
    Move(150, 100);
    Move(150, 150);
    Up(100, 150);
    ASSERT_EQ(1, m_page.GetShapeCount());
    EXPECT_NE(nullptr, dynamic_cast<CFOPolygonShape*>(m_page.GetShapes().GetHead()));
    // Find returns 0 when the caption begins with this text, so whatever follows the name doesn't
    // matter.
    EXPECT_EQ(0, m_page.GetShapes().GetHead()->GetDefaultProperty()->GetCaption().Find(L"Close Free Line"));
    EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());
}

// The eraser works in two ways: a click takes the shape under it, and a drag takes the shapes its
// rectangle encloses.
TEST_F(Freehand, TheEraserRemovesTheShapesItTouches)
{
    AddRect(CRect(100, 100, 140, 140), kBlue);
    AddRect(CRect(200, 100, 240, 140), kRed);
    AddRect(CRect(300, 100, 340, 140), kGreen);
    View().ArmTool(0, FO_STATE_ERASER);

    // A click removes the shape under it as one undoable step.
    Click(120, 120);
    EXPECT_EQ(2, m_page.GetShapeCount());
    EXPECT_EQ(1, m_page.GetUndoCount());

    // A drag that encloses shapes removes them together at the release.
    Down(190, 90);
    Move(250, 90);
    Up(350, 150);
    EXPECT_EQ(0, m_page.GetShapeCount());
    // Red and green went in one step, which together with the click makes two. The undo below
    // therefore brings back both at once.
    EXPECT_EQ(2, m_page.GetUndoCount());
    m_page.Undo();
    EXPECT_EQ(2, m_page.GetShapeCount());
    EXPECT_EQ(FO_STATE_ERASER, View().GetMouseState());
}

TEST_F(Freehand, ThePenSnapsToTheGridOnlyWithCtrl)
{
    CFOFormProperties* pForm = m_page.GetFormProperties();
    pForm->SetGridVisible(TRUE);
    pForm->SetSnapToGrid(TRUE);
    pForm->SetGridX(10);
    pForm->SetGridY(10);
    // The first stroke lies 100 lower: a press on a stroke (or on the
    // handle of a selected one) would take it instead of starting a stroke.
    ArmPen();
    Down(52, 147);
    Move(88, 161);
    Up(121, 179);
    View().DeselectAll();
    ArmPen();
    Down(52, 47, MK_CONTROL);
    Move(89, 62, MK_CONTROL | MK_LBUTTON); // a move to the last position would be ignored
    Up(121, 79, MK_CONTROL);
    ASSERT_EQ(2, m_page.GetShapeCount());
    // The points without Ctrl are kept as drawn although the grid is on. With Ctrl, (52, 47)
    // becomes (50, 50), (89, 62) becomes (90, 60) and (121, 79) becomes (120, 80).
    const std::vector<CPoint> free = { { 52, 147 }, { 88, 161 }, { 121, 179 } };
    const std::vector<CPoint> snapped = { { 50, 50 }, { 90, 60 }, { 120, 80 } };
    EXPECT_EQ(free, StrokePoints(0));
    EXPECT_EQ(snapped, StrokePoints(1));
}

// Both pens get the same moves with Shift held. The ordinary pen straightens them, while the
// recognition pen has to keep the real path.
TEST_F(Freehand, ShiftConstrainsThePenButNotTheRecognitionPen)
{
    struct Row
    {
        const char* what;
        int nArmed;
        std::vector<CPoint> gathered;
    } rows[] = {
        {"pen", FO_STATE_PEN_ARMED, {{100, 100}, {130, 100}, {130, 140}}},
        {"recognition pen", FO_STATE_RECOGNIZE_ARMED, {{100, 100}, {130, 110}, {135, 140}}},
    };
    for (const Row& row : rows)
    {
        if (row.nArmed == FO_STATE_PEN_ARMED)
            ArmPen();
        else
            View().ArmTool(0, row.nArmed);
        Down(100, 100, MK_SHIFT);
        // The test relies on the drawing state of both pens being the armed state plus one.
        ASSERT_EQ(row.nArmed + 1, View().GetMouseState()) << row.what;
        Move(130, 110, MK_SHIFT | MK_LBUTTON);
        Move(135, 140, MK_SHIFT | MK_LBUTTON);
        // The points are read before the release, because they belong to the stroke in progress.
        const CArray<CPoint>& points = View().GetGatheredPoints();
        EXPECT_EQ(row.gathered, std::vector<CPoint>(points.GetData(), points.GetData() + points.GetSize())) << row.what;
        Up(135, 140, MK_SHIFT);
        // What the stroke made goes again, so that the next press is not
        // taken for a press on it.
        while (m_page.CanUndo())
            m_page.Undo();
        View().ArmTool(0, FO_STATE_IDLE);
    }
}

// A shape goes either at once, when the pointer passes over it, or at the release, when the
// rectangle from press to release encloses it. In the first row green goes the first way and red
// the second, hence two steps.
TEST_F(Freehand, AnEraserTakesWhatItIsDraggedOverAndWhatItsReleaseEncloses)
{
    CFORectShape* pRed = AddRect(CRect(200, 100, 240, 140), kRed);
    CFORectShape* pGreen = AddRect(CRect(300, 100, 340, 140), kGreen);
    struct Row
    {
        const char* what;
        std::vector<CPoint> moves;
        CPoint up;
        std::vector<CFODrawShape*> left;
        int nSteps;
    } rows[] = {
        {"over the green shape, then enclosing the red one", {{320, 120}, {250, 150}}, {250, 150}, {}, 2},
        {"a release rectangle that only crosses the red shape", {{195, 95}}, {220, 150}, {pRed, pGreen}, 0},
        {"a release rectangle that encloses the red shape", {{195, 95}}, {250, 150}, {pGreen}, 1},
    };
    for (const Row& row : rows)
    {
        View().ArmTool(0, FO_STATE_ERASER);
        Down(190, 90);
        for (const CPoint& p : row.moves)
            Move(p.x, p.y);
        Up(row.up.x, row.up.y);
        std::vector<CFODrawShape*> left;
        for (POSITION pos = m_page.GetShapes().GetHeadPosition(); pos;)
            left.push_back(static_cast<CFODrawShape*>(m_page.GetShapes().GetNext(pos)));
        std::vector<CFODrawShape*> expected(row.left);
        // Both lists are sorted by address, so the comparison asks which shapes are left and not
        // in what order the page holds them.
        std::sort(expected.begin(), expected.end());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(expected, left) << row.what;
        EXPECT_EQ(row.nSteps, m_page.GetUndoCount()) << row.what;
        while (m_page.CanUndo())
            m_page.Undo();
        // The undo loop above has put the same shape objects back, which the pointers in the table
        // need. Clearing the stack makes the next row count its steps from zero.
        m_page.ClearUndoRedo();
        ASSERT_EQ(2, m_page.GetShapeCount());
    }
}
