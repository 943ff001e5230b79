// Keys sent to the editing view as real key messages: nudges, resizes of a
// shape and of the form, alignment, deletion and page scrolling.
#include "ViewTestSupport.h"

#include "engine/lines/FOLinkShape.h"

using namespace viewtest;

namespace {
// The fixture's helpers drive the view only through messages and selection calls, so these tests
// cover the handling of a key from the message down to the page and its undo list.
class Keys : public ViewFixture<>
{
protected:
    // SendMessage returns only after the view has handled the key, so a test can check the result
    // on the next line. The message carries no Shift or Ctrl state; tests that need one hold it
    // with HeldKeys.
    void Key(UINT nKey) { View().SendMessage(WM_KEYDOWN, nKey, 1); }
    // As a click and Shift+clicks select: the first shape picked is the
    // primary one, the reference of alignment.
    void Select(CFODrawShape* pShape)
    {
        View().AddToSelection(pShape);
        View().EnsurePrimarySelection();
    }
};
}

TEST_F(Keys, LeftNudgesTheSelectionOneUnitAsOneUndoStepAndNothingInRunMode)
{
    CFORectShape* p = AddRect(CRect(100, 100, 150, 140), kRed);
    Select(p);
    Key(VK_LEFT);
    EXPECT_EQ(CRect(99, 100, 149, 140), p->GetRect());
    // Exactly 1 also shows that AddRect itself leaves no undo step.
    EXPECT_EQ(1, m_page.GetUndoCount());
    Key(VK_DOWN);
    EXPECT_EQ(CRect(99, 101, 149, 141), p->GetRect());
    // Two nudges made two steps: the first Undo takes back Down, the second Left.
    m_page.Undo();
    m_page.Undo();
    EXPECT_EQ(CRect(100, 100, 150, 140), p->GetRect());

    m_page.SetDesignMode(FALSE);
    const int nUndo = m_page.GetUndoCount();
    Key(VK_LEFT);
    EXPECT_EQ(CRect(100, 100, 150, 140), p->GetRect());
    EXPECT_EQ(nUndo, m_page.GetUndoCount());
}

TEST_F(Keys, NothingSelectedOrMoveProtectedMeansNothingMoves)
{
    CFORectShape* p = AddRect(CRect(100, 100, 150, 140), kRed);
    Key(VK_RIGHT);
    EXPECT_EQ(0, m_page.GetUndoCount());
    // Set before selecting, so the second Right meets a shape that is selected and still may not
    // move.
    p->GetDefaultProperty()->SetNoMove(TRUE);
    Select(p);
    Key(VK_RIGHT);
    EXPECT_EQ(CRect(100, 100, 150, 140), p->GetRect());
    EXPECT_EQ(0, m_page.GetUndoCount());
}

TEST_F(Keys, ShiftArrowsResizeTheOneSelectedShapeByOneUnit)
{
    CFORectShape* p = AddRect(CRect(100, 100, 150, 140), kRed);
    Select(p);
    {
        // The block limits the hold: the next shape is picked without Shift.
        HeldKeys shift({VK_SHIFT});
        Key(VK_RIGHT);
        EXPECT_EQ(51, p->GetRect().Width());
        // Up moves the bottom edge towards the top, so the height goes from 40 to 39.
        Key(VK_UP);
        EXPECT_EQ(39, p->GetRect().Height());
    }
    EXPECT_EQ(2, m_page.GetUndoCount());

    // One unit wide cannot get narrower.
    CFORectShape* pThin = AddRect(CRect(300, 100, 301, 140), kBlue);
    // Shift+arrow is tested on a single selected shape, so the first one has to leave the
    // selection.
    View().DeselectAll();
    Select(pThin);
    HeldKeys shift({VK_SHIFT});
    Key(VK_LEFT);
    EXPECT_EQ(1, pThin->GetRect().Width());
    // Still the 2 steps of the first shape: a refused resize records nothing.
    EXPECT_EQ(2, m_page.GetUndoCount());
}

TEST_F(Keys, ShiftRightWithNothingSelectedWidensTheFormUpToTheLimit)
{
    m_page.SetFormMode(TRUE);
    m_page.SetDesignFrame(TRUE);
    HeldKeys shift({VK_SHIFT});
    const CRect rc = View().GetFormRect();
    Key(VK_RIGHT);
    EXPECT_EQ(rc.right + 1, View().GetFormRect().right);
    EXPECT_EQ(1, m_page.GetUndoCount());

    // Puts the right edge one unit below the limit. This direct change is not an undo step, so of
    // the next two keys only the one that reaches 400000 raises the count to 2.
    m_page.SetCanvasRect(CRect(0, 0, 399999, 800));
    View().UpdateScrollLayout();
    Key(VK_RIGHT);
    EXPECT_EQ(400000, View().GetFormRect().right);
    Key(VK_RIGHT);
    EXPECT_EQ(400000, View().GetFormRect().right);
    EXPECT_EQ(2, m_page.GetUndoCount());
}

TEST_F(Keys, ShiftLeftNeverShrinksTheFormOverAShape)
{
    m_page.SetFormMode(TRUE);
    m_page.SetDesignFrame(TRUE);
    // The shape ends at 999, so the first Left may bring the form's edge there, while the second
    // would cut into the shape and neither moves the edge nor adds a step.
    AddRect(CRect(100, 100, 999, 140), kRed);
    HeldKeys shift({VK_SHIFT});
    Key(VK_LEFT);
    EXPECT_EQ(999, View().GetFormRect().right);
    Key(VK_LEFT);
    EXPECT_EQ(999, View().GetFormRect().right);
    EXPECT_EQ(1, m_page.GetUndoCount());
}

TEST_F(Keys, CtrlUpAlignsTopsAndDeleteRemovesTheSelection)
{
    CFORectShape* a = AddRect(CRect(50, 50, 90, 90), kRed);
    CFORectShape* b = AddRect(CRect(150, 120, 190, 170), kBlue);
    // Picked first, so a is the reference: b's top goes from 120 to 50 and a stays.
    Select(a);
    Select(b);
    {
        HeldKeys ctrl({VK_CONTROL});
        Key(VK_UP);
    }
    EXPECT_EQ(a->GetRect().top, b->GetRect().top);
    EXPECT_EQ(1, m_page.GetUndoCount());

    Key(VK_DELETE);
    EXPECT_EQ(0, m_page.GetShapeCount());
    EXPECT_TRUE(View().GetSelection().IsEmpty());
    // One Undo brings both shapes back, so the deletion was a single step.
    m_page.Undo();
    EXPECT_EQ(2, m_page.GetShapeCount());
}

TEST_F(Keys, PageDownScrollsByTheClientHeightTimesTheZoomClamped)
{
    View().SetZoomScale(2.0);
    View().UpdateScrollLayout();
    CRect rcClient;
    View().GetClientRect(&rcClient);
    Key(VK_NEXT);
    EXPECT_EQ(rcClient.Height() * 2, View().GetScrollPosition().y);
    // More pages than the form holds, to reach the lower end whatever the client height is.
    for (int i = 0; i < 20; ++i)
        Key(VK_NEXT);
    const int nEnd = View().GetScrollPosition().y;
    Key(VK_NEXT);
    EXPECT_EQ(nEnd, View().GetScrollPosition().y);
    // The form is 800 high, 1600 at zoom 2; the end position stays below that because the last
    // part of the form fills the window.
    EXPECT_LT(nEnd, 1600);
    Key(VK_PRIOR);
    // The max covers a window so tall that one page back would pass the top.
    EXPECT_EQ(std::max(0, nEnd - rcClient.Height() * 2), View().GetScrollPosition().y);
    {
        HeldKeys ctrl({VK_CONTROL});
        Key(VK_NEXT);
    }
    EXPECT_EQ(rcClient.Width() * 2, View().GetScrollPosition().x);
}
