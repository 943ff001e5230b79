// Edits inside one shape as undo steps: points, anchors and the ends of a
// connector moving between ports.
#include "tests/engine/model/undo/UndoTestSupport.h"

#include "engine/model/FOSizePortAction.h"
#include "engine/model/FOSpotActions.h"
#include "engine/shapes/FOPortShape.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// A five-point shape on a page.
class PointPage : public ::testing::Test
{
protected:
    // The fixture takes its own reference right after construction and gives it back in TearDown,
    // so m_shape stays valid through a test whatever the page and its undo steps do with the
    // shape.
    void SetUp() override
    {
        m_shape = new CFODrawShape;
        m_shape->AddRef();
        const POINT pts[5] = {{0, 0}, {10, 0}, {20, 5}, {30, 0}, {40, 0}};
        m_shape->SetPoints(pts, 5);
        m_shape->UpdateComp();
        m_page.InsertShape(m_shape);
    }
    void TearDown() override { m_shape->Release(); }
    // Takes over a raw pointer, so that a test can fill in the action's fields first, and moves it
    // into the page. After a true result the pointer may still be read, as the anchor test does;
    // after false, treat the action as gone.
    template<class A> bool Record(A* pAction)
    {
        return m_page.Do(std::unique_ptr<CFOBaseAction>(pAction)) != FALSE;
    }
    std::vector<CPoint> Points()
    {
        std::vector<CPoint> v;
        for (int i = 0; i < m_shape->GetPointCount(); ++i)
            v.push_back(m_shape->GetPoint(i));
        return v;
    }

    CFODataModel m_page;
    CFODrawShape* m_shape = nullptr;
};

// A connector whose ends can be dragged between ports.
class TestConnector : public CFODrawShape, public CTestLinkEnds
{
public:
    TestConnector()
    {
        const POINT pts[2] = {{0, 0}, {100, 0}};
        SetPoints(pts, 2);
        UpdateComp();
    }
};
}

TEST_F(PointPage, RemovingAPointAndUndoingPutsTheSamePointBack)
{
    const std::vector<CPoint> before = Points();
    CFORemoveSpotAction* pRemove = new CFORemoveSpotAction(&m_page, m_shape);
    // Point 2 is (20, 5), the one point off the line y = 0, so an undo that put it back at a wrong
    // index or position would show when the whole lists are compared.
    pRemove->m_nIndex = 2;
    ASSERT_TRUE(Record(pRemove));
    EXPECT_EQ(4, m_shape->GetPointCount());
    EXPECT_EQ(CString(L"Remove Spot"), DescriptionOf(m_page.PeekUndo()));
    m_page.Undo();
    EXPECT_EQ(before, Points());
    m_page.Redo();
    EXPECT_EQ(4, m_shape->GetPointCount());
}

TEST_F(PointPage, AddingAPointAndAnIndexNeverFilledIn)
{
    CFOAddSpotAction* pAdd = new CFOAddSpotAction(&m_page, m_shape);
    // The new point takes index 1 and pushes (10, 0) up to index 2; undo has to bring (10, 0) back
    // to index 1.
    pAdd->m_nIndex = 1;
    pAdd->m_ptSpot = CPoint(5, 9);
    ASSERT_TRUE(Record(pAdd));
    EXPECT_EQ(CPoint(5, 9), m_shape->GetPoint(1));
    m_page.Undo();
    EXPECT_EQ(5, m_shape->GetPointCount());
    EXPECT_EQ(CPoint(10, 0), m_shape->GetPoint(1));

    // The index -1 is never filled in: the shape refuses it, the step is
    // recorded and changes nothing.
    const std::vector<CPoint> before = Points();
    EXPECT_TRUE(Record(new CFOAddSpotAction(&m_page, m_shape)));
    EXPECT_EQ(before, Points());
}

TEST_F(PointPage, PointAndAnchorDragsUndoAndRedoExactly)
{
    // The last two arguments are an offset, not a position: point 3 goes from (30, 0) by (4, -6)
    // to (34, -6).
    ASSERT_TRUE(Record(new CFOSizeSpotAction(&m_page, m_shape, 3, 4, -6)));
    EXPECT_EQ(CPoint(34, -6), m_shape->GetPoint(3));
    m_page.Undo();
    EXPECT_EQ(CPoint(30, 0), m_shape->GetPoint(3));
    m_page.Redo();
    EXPECT_EQ(CPoint(34, -6), m_shape->GetPoint(3));

    m_shape->SetFourAnchor(CPoint(50, 50));
    CFOMoveFourAnchorAction* pAnchor = new CFOMoveFourAnchorAction(&m_page, m_shape, 5, -3);
    ASSERT_TRUE(Record(pAnchor));
    EXPECT_EQ(FO_ACTION_MOVE_FOUR_ANCHOR, pAnchor->GetType());
    EXPECT_EQ(CPoint(55, 47), m_shape->GetFourAnchor());
    // The inverse is a separate object that the test owns and frees. It carries the offset with
    // both signs turned, (5, -3) becoming (-5, 3).
    std::unique_ptr<CFOAnchorMoveAction> pInverse(static_cast<CFOAnchorMoveAction*>(pAnchor->GetUndoAction()));
    EXPECT_EQ(-5, pInverse->GetDx());
    EXPECT_EQ(3, pInverse->GetDy());
    m_page.Undo();
    EXPECT_EQ(CPoint(50, 50), m_shape->GetFourAnchor());

    // A shape that is not on the page is not moved and nothing is recorded.
    CFODrawShape* pOff = new CFODrawShape;
    pOff->AddRef();
    const int nUndo = m_page.GetUndoCount();
    EXPECT_FALSE(Record(new CFOMoveAnchorAction(&m_page, pOff, 1, 1)));
    EXPECT_EQ(nUndo, m_page.GetUndoCount());
    pOff->Release();
}

TEST(CFOSizePortAction, DraggingALinkEndBetweenPortsUndoesAndRedoes)
{
    CFODataModel page;
    CFOPortShape* pA = new CFOPortShape;
    CFOPortShape* pB = new CFOPortShape;
    pA->AddRef();
    pB->AddRef();
    TestConnector* pLink = new TestConnector;
    pLink->AddRef();
    page.InsertShape(pLink);
    // The connection is kept on both sides, the connector naming its port and the port listing the
    // connector, so both are set up by hand. The drag has to move both: pA goes from one link to
    // none, pB from none to one.
    pLink->SetFromPort(pA);
    pA->AddLink(pLink);

    // Argument 0 selects the connector's first point, its from end; (30, 40) is added to the start
    // at (0, 0).
    CFOSizePortAction* pDrag = new CFOSizePortAction(&page, pLink, 0, 30, 40);
    pDrag->SetOldPort(pA);
    pDrag->SetNewPort(pB);
    std::unique_ptr<CFOSizePortAction> owned(pDrag);
    ASSERT_TRUE(page.Do(std::unique_ptr<CFOBaseAction>(pDrag)));
    owned.release();
    EXPECT_EQ(pB, pLink->GetFromPort());
    EXPECT_EQ(CPoint(30, 40), pLink->GetPoint(0));
    EXPECT_EQ(0, pA->GetLinkCount());
    EXPECT_EQ(1, pB->GetLinkCount());

    page.Undo();
    EXPECT_EQ(pA, pLink->GetFromPort());
    EXPECT_EQ(CPoint(0, 0), pLink->GetPoint(0));
    EXPECT_EQ(1, pA->GetLinkCount());
    EXPECT_EQ(0, pB->GetLinkCount());
    page.Redo();
    EXPECT_EQ(pB, pLink->GetFromPort());

    // Dragging the end away from its port with no port under the mouse.
    CFOSizePortAction* pAway = new CFOSizePortAction(&page, pLink, 1, 10, 0);
    pLink->SetToPort(pA);
    pA->AddLink(pLink);
    // SetNewPort is not called, so the to end, point 1, finishes without a port, and undo has to
    // attach it to the old port given here.
    pAway->SetOldPort(pA);
    std::unique_ptr<CFOSizePortAction> ownedAway(pAway);
    ASSERT_TRUE(page.Do(std::unique_ptr<CFOBaseAction>(pAway)));
    ownedAway.release();
    EXPECT_EQ(nullptr, pLink->GetToPort());
    page.Undo();
    EXPECT_EQ(pA, pLink->GetToPort());

    // The history goes first, as its steps refer to these shapes. Then the connector and the ports
    // are parted, and the test's own references are given back last.
    page.ClearUndoRedo();
    page.RemoveShape(pLink);
    pA->RemoveAllLinks();
    pB->RemoveAllLinks();
    pLink->Release();
    pA->Release();
    pB->Release();
}
