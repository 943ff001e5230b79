// Moving, scaling, rotating, aligning, sizing and spacing shapes as undo
// steps: what each step does, and that undo and redo put everything back.
#include "tests/engine/model/undo/UndoTestSupport.h"

#include "engine/model/FOAlignActions.h"
#include "engine/model/FOFormSizeAction.h"
#include "engine/model/FOMoveActions.h"
#include "engine/model/FOOrderActions.h"
#include "engine/model/FORotateActions.h"
#include "engine/model/FOScaleActions.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// A shape list written in place.
struct Listed : CFOCompList
{
    // Lets a test name the shapes in the call itself. Such a list is a temporary that is gone at
    // the end of the statement, while the action runs in a later one, so an action has to take
    // over the shapes and cannot keep a reference to the list.
    Listed(std::initializer_list<CFODrawShape*> shapes)
    {
        for (CFODrawShape* p : shapes)
            AddTail(p);
    }
};

class LayoutPage : public ::testing::Test
{
protected:
    void SetUp() override { m_page.SetCanvasRect(CRect(0, 0, 1000, 800)); }
    // Releases one reference for each Put. The page is a member and is destroyed only after this
    // has run.
    void TearDown() override
    {
        for (CFODrawShape* p : m_held)
            p->Release();
    }
    // A shape on the page from (l, t) to (r, b); the test holds a reference.
    CFODrawShape* Put(int l, int t, int r, int b)
    {
        // NewRect takes a width and a height, while the tests speak in edges, hence the
        // subtraction. Edges that coincide give a shape of no width, which the same-size test
        // relies on.
        CFORectShape* p = NewRect(l, t, r - l, b - t);
        m_page.InsertShape(p);
        m_held.push_back(p);
        return p;
    }
    // Hands the action to Do; TRUE when recorded.
    template<class A> bool Record(A* pAction)
    {
        // Do both carries out the action and records it. Ownership passes with the unique_ptr, so
        // a test may go on using its raw pointer only after this has returned true and while the
        // page keeps the step.
        return m_page.Do(std::unique_ptr<CFOBaseAction>(pAction)) != FALSE;
    }

    CFODataModel m_page;
    std::vector<CFODrawShape*> m_held;
};
}

TEST_F(LayoutPage, AGroupMoveRecordsTheClampedOffsetAndUndoesExactly)
{
    m_page.SetKeepInside(TRUE);
    CFODrawShape* a = Put(10, 10, 50, 50);
    CFODrawShape* b = Put(100, 20, 150, 60);
    // The leftmost shape has 10 to spare, so the whole group moves by -10 and not -30. The -5 fits
    // and stays.
    CFOMoveCompsAction* pMove = new CFOMoveCompsAction(&m_page, Listed({a, b}), -30, -5);
    ASSERT_TRUE(Record(pMove));
    // The action must hold the offset that was really applied. Undoing with the requested 30 would
    // put a at x = 30 instead of back at 10.
    EXPECT_EQ(-10, pMove->GetDx());
    EXPECT_EQ(-5, pMove->GetDy());
    EXPECT_EQ(CRect(0, 5, 40, 45), a->GetRect());
    m_page.Undo();
    EXPECT_EQ(CRect(10, 10, 50, 50), a->GetRect());
    EXPECT_EQ(CRect(100, 20, 150, 60), b->GetRect());
    m_page.Redo();
    EXPECT_EQ(CRect(0, 5, 40, 45), a->GetRect());

    // A move by nothing records nothing.
    EXPECT_FALSE(Record(new CFOMoveCompsAction(&m_page, Listed({a}), 0, 0)));
    // Keep-inside is still on, but a move of (7, 8) from (0, 5) stays well within the canvas, so
    // nothing is cut. Undo returns to the place after the redo above, not to the first one.
    CFOMoveCompAction* pOne = new CFOMoveCompAction(&m_page, a, 7, 8);
    ASSERT_TRUE(Record(pOne));
    EXPECT_EQ(CString(L"Move Shape"), DescriptionOf(m_page.PeekUndo()));
    m_page.Undo();
    EXPECT_EQ(CRect(0, 5, 40, 45), a->GetRect());
}

TEST_F(LayoutPage, ScaleUndoUsesTheMirroredHandleForANegativeFactor)
{
    CFODrawShape* a = Put(100, 100, 200, 150);
    EXPECT_FALSE(Record(new CFOScaleExtendAction(&m_page, a, 1.0, 1.0, 0)));
    // Flipped about its top-left corner: it now reaches left of it.
    CFOScaleExtendAction* pFlip = new CFOScaleExtendAction(&m_page, a, -1.0, 1.0, 0);
    ASSERT_TRUE(Record(pFlip));
    // Handle 0 holds the left edge at x = 100, and the factor -1 throws the right edge from 200 to
    // 0.
    EXPECT_EQ(CRect(0, 100, 100, 150), a->GetRect());
    // GetUndoAction hands over a new action that the caller owns. After the flip the fixed edge x
    // = 100 is the right one, so the inverse has to scale about handle 2, the top-right corner.
    // About handle 0 it would pivot on x = 0 and miss the old place.
    std::unique_ptr<CFOScaleExtendAction> pInverse(static_cast<CFOScaleExtendAction*>(pFlip->GetUndoAction()));
    EXPECT_EQ(2, pInverse->GetHandle());
    EXPECT_DOUBLE_EQ(-1.0, pInverse->GetXFactor());
    m_page.Undo();
    EXPECT_EQ(CRect(100, 100, 200, 150), a->GetRect());
    m_page.Redo();
    EXPECT_EQ(CRect(0, 100, 100, 150), a->GetRect());

    struct Case
    {
        int handle;
        double sx, sy;
        int mirrored;
    };
    // The handles run clockwise from the top-left corner, 0 to 7. A negative x factor swaps left
    // and right, a negative y factor top and bottom: handle 2 with (1, -3) becomes 4, with (-2,
    // -1) it becomes 6. The size of the factor plays no part, and 9, which is no handle, stays as
    // it is.
    const Case cases[] = {{0, -1, -1, 4}, {2, -2, -1, 6}, {3, -1, 1, 7}, {4, -1, 1, 6},
                          {1, 1, -1, 5},  {2, 1, -3, 4}, {5, 2, 2, 5},  {9, -1, -1, 9}};
    for (const Case& c : cases)
        EXPECT_EQ(c.mirrored, CFOScaleExtendAction::MirroredHandle(c.handle, c.sx, c.sy)) << c.handle;
}

TEST_F(LayoutPage, AZeroScaleFactorIsRefusedAndNothingIsRecorded)
{
    CFODrawShape* a = Put(100, 100, 200, 150);
    // A factor of 0 would flatten the shape, and no inverse factor could bring the size back, so
    // the step could not be undone. One zero axis is enough to refuse it, alone or inside a macro,
    // and the shape must be left untouched.
    EXPECT_FALSE(Record(new CFOScaleExtendAction(&m_page, a, 0.0, 2.0, 0)));
    CFOScaleAction* pMacro = new CFOScaleAction(&m_page);
    pMacro->AddShapes(Listed({a}), 2.0, 0.0, 4);
    EXPECT_FALSE(Record(pMacro));
    EXPECT_EQ(0, m_page.GetUndoCount());
    EXPECT_EQ(CRect(100, 100, 200, 150), a->GetRect());
}

TEST_F(LayoutPage, AScaleMacroResizesEveryShapeAndUndoesInOneStep)
{
    CFODrawShape* a = Put(100, 100, 200, 150);
    CFODrawShape* b = Put(300, 100, 340, 120);
    CFOScaleAction* pMacro = new CFOScaleAction(&m_page);
    // Each shape is scaled about its own top-left corner: b keeps x = 300 and grows from 40 to 80
    // wide, rather than drifting away from a common origin.
    pMacro->AddShapes(Listed({a, b}), 2.0, 1.0, 0);
    ASSERT_TRUE(Record(pMacro));
    EXPECT_EQ(CRect(100, 100, 300, 150), a->GetRect());
    EXPECT_EQ(CRect(300, 100, 380, 120), b->GetRect());
    EXPECT_EQ(CString(L"Resize Shape"), DescriptionOf(m_page.PeekUndo()));
    // A single Undo must restore both shapes, since the macro counts as one step.
    m_page.Undo();
    EXPECT_EQ(CRect(100, 100, 200, 150), a->GetRect());
    EXPECT_EQ(CRect(300, 100, 340, 120), b->GetRect());
}

TEST_F(LayoutPage, RotatingSeveralTurnsEachAboutItsOwnCentre)
{
    CFODrawShape* a = Put(100, 100, 200, 140);
    CFODrawShape* b = Put(400, 300, 420, 400);
    CFORotateAction* pMacro = new CFORotateAction(&m_page);
    // The shapes keep their centres, (150, 120) and (410, 350), and swap their sides: 100 by 40
    // becomes 40 by 100, and 20 by 100 becomes 100 by 20.
    pMacro->AddShapes(Listed({a, b}), 900);
    ASSERT_TRUE(Record(pMacro));
    EXPECT_EQ(CRect(130, 70, 170, 170), a->GetRect());
    EXPECT_EQ(CRect(360, 340, 460, 360), b->GetRect());
    m_page.Undo();
    EXPECT_EQ(CRect(100, 100, 200, 140), a->GetRect());
    EXPECT_EQ(CRect(400, 300, 420, 400), b->GetRect());
    // A turn by 0 is refused, as is a move by nothing, so it leaves no empty step in the undo
    // list.
    EXPECT_FALSE(Record(new CFORotateExtendAction(&m_page, a, 0)));
}

TEST_F(LayoutPage, UndoOfBringToFrontRestoresTheOldPlace)
{
    // The three rectangles coincide on purpose: only the order in the list tells the states apart.
    CFODrawShape* a = Put(0, 0, 10, 10);
    CFODrawShape* b = Put(0, 0, 10, 10);
    CFODrawShape* c = Put(0, 0, 10, 10);
    CFOOrderAction* pOrder = new CFOOrderAction(&m_page);
    pOrder->AddShape(a, FO_ORDER_BRING_TO_FRONT);
    ASSERT_TRUE(Record(pOrder));
    // The extra parentheses keep the commas inside the braces from being read as separators of the
    // macro's arguments.
    EXPECT_EQ((std::vector<CFODrawShape*>{b, c, a}), ShapesOf(m_page));
    m_page.Undo();
    EXPECT_EQ((std::vector<CFODrawShape*>{a, b, c}), ShapesOf(m_page));
}

TEST_F(LayoutPage, FormSizeUndoGivesBackTheOldSize)
{
    // The starting size is set directly on the page and differs from the 1000 by 800 canvas of
    // SetUp. The undo must therefore return to the size just before the step, not to the first
    // one.
    m_page.SetFormSize(m_page.GetOutlineShape(), 0, 0, 640, 480);
    ASSERT_TRUE(Record(new CFOFormSizeAction(&m_page, m_page.GetOutlineShape(), 0, 0, 800, 600)));
    EXPECT_EQ(CSize(800, 600), m_page.GetCanvasSize());
    EXPECT_EQ(CString(L"Change Form Size"), DescriptionOf(m_page.PeekUndo()));
    m_page.Undo();
    EXPECT_EQ(CSize(640, 480), m_page.GetCanvasSize());
    m_page.Redo();
    EXPECT_EQ(CSize(800, 600), m_page.GetCanvasSize());
}

TEST_F(LayoutPage, AlignMovesEveryShapeToTheAnchorInOneStep)
{
    CFODrawShape* anchor = Put(100, 100, 200, 200);
    CFODrawShape* left = Put(100, 300, 150, 320);
    CFODrawShape* right = Put(250, 10, 300, 30);
    // Kind, shapes and anchor are all given before the action is handed to the page, since the
    // offsets depend on the three together.
    CFOAlignAction* pAlign = new CFOAlignAction(&m_page);
    pAlign->SetKind(FO_ALIGN_LEFT);
    pAlign->AddShapes(Listed({anchor, left, right}));
    pAlign->SetAnchorShape(anchor);
    ASSERT_TRUE(Record(pAlign));
    EXPECT_EQ(CString(L"Align Left"), DescriptionOf(m_page.PeekUndo()));
    EXPECT_EQ(100, left->GetRect().left);
    // Aligning left moves along x only: 250 becomes 100, and the top stays at 10. The shape called
    // left is already at 100, and the anchor stays in place although it is in the list.
    EXPECT_EQ(CRect(100, 10, 150, 30), right->GetRect());
    EXPECT_EQ(CRect(100, 100, 200, 200), anchor->GetRect());

    // The inverse replays the recorded offsets without a kind of its own.
    std::unique_ptr<CFOBaseAction> pInverse(pAlign->GetUndoAction());
    EXPECT_EQ(CString(L"*Unknown Action"), DescriptionOf(pInverse.get()));
    m_page.Undo();
    EXPECT_EQ(CRect(250, 10, 300, 30), right->GetRect());
    m_page.Redo();
    EXPECT_EQ(CRect(100, 10, 150, 30), right->GetRect());

    CFOAlignAction* pMiddle = new CFOAlignAction(&m_page);
    pMiddle->SetKind(FO_ALIGN_MIDDLE);
    pMiddle->AddShapes(Listed({right}));
    pMiddle->SetAnchorShape(anchor);
    ASSERT_TRUE(Record(pMiddle));
    // The middle of the anchor is y = 150, so a shape 20 high lands at 140 to 160 and keeps its x.
    // The anchor need not be among the shapes to align.
    EXPECT_EQ(CRect(100, 140, 150, 160), right->GetRect());
}

TEST_F(LayoutPage, SameSizeScalesAboutTheTopLeftCorner)
{
    CFODrawShape* anchor = Put(0, 0, 100, 40);
    CFODrawShape* half = Put(200, 200, 250, 220);
    CFODrawShape* flat = Put(300, 300, 300, 320);  // no width
    CFOSizeAction* pSize = new CFOSizeAction(&m_page);
    pSize->SetAnchorShape(anchor);
    pSize->SetKind(FO_SAME_SIZE);
    pSize->AddShapes(Listed({half, flat}));
    ASSERT_TRUE(Record(pSize));
    EXPECT_EQ(CString(L"Make Same Size"), DescriptionOf(m_page.PeekUndo()));
    // The anchor is 100 by 40 and this shape 50 by 20, so both factors are 2 and the corner (200,
    // 200) stays.
    EXPECT_EQ(CRect(200, 200, 300, 240), half->GetRect());
    // No width means no factor for it: only the height follows the anchor.
    EXPECT_EQ(300, flat->GetPositionRect().left);
    EXPECT_EQ(300, flat->GetPositionRect().right);
    EXPECT_EQ(40, flat->GetRect().Height());
    m_page.Undo();
    EXPECT_EQ(CRect(200, 200, 250, 220), half->GetRect());
}

TEST_F(LayoutPage, EvenSpacingAcrossUsesTheAverageGap)
{
    // Widths 20; gaps 10, 20 and 31; listed out of order.
    CFODrawShape* s3 = Put(70, 0, 90, 10);
    CFODrawShape* s1 = Put(0, 0, 20, 10);
    CFODrawShape* s4 = Put(121, 0, 141, 10);
    CFODrawShape* s2 = Put(30, 0, 50, 10);
    CFOSpacingAction* pSpacing = new CFOSpacingAction(&m_page);
    pSpacing->SetKind(FO_SPACING_ACROSS);
    // The action has to order the shapes by position itself, because the list order s3, s1, s4, s2
    // would give meaningless gaps.
    pSpacing->AddShapes(Listed({s3, s1, s4, s2}));
    ASSERT_TRUE(Record(pSpacing));
    // The gaps add up to 61, and 61 / 3 is cut to 20. From s1, which stays, each left edge is then
    // 20 + 20 further on: 40, 80, 120. The last shape moves too, from 121 to 120, because the
    // remainder is dropped.
    EXPECT_EQ(0, s1->GetRect().left);
    EXPECT_EQ(40, s2->GetRect().left);
    EXPECT_EQ(80, s3->GetRect().left);
    EXPECT_EQ(120, s4->GetRect().left);
    m_page.Undo();
    EXPECT_EQ(30, s2->GetRect().left);
    EXPECT_EQ(121, s4->GetRect().left);

    // Two shapes: nothing to space, but the step is recorded.
    CFOSpacingAction* pTwo = new CFOSpacingAction(&m_page);
    pTwo->SetKind(FO_SPACING_DOWN);
    pTwo->AddShapes(Listed({s1, s2}));
    // The count is taken after the Undo above, so it measures this step alone. Unlike a move by
    // nothing, a spacing step that moves no shape still enters the undo list.
    const int nUndo = m_page.GetUndoCount();
    ASSERT_TRUE(Record(pTwo));
    EXPECT_EQ(nUndo + 1, m_page.GetUndoCount());
    EXPECT_EQ(CString(L"Spacing Down"), DescriptionOf(m_page.PeekUndo()));
}
