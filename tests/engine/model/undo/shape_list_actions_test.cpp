// Undoable changes of which shapes a page holds: adding and removing,
// deleting everything, links with their ports, grouping, and the drawing
// order.
#include "UndoTestSupport.h"

#include "engine/model/FOCompActions.h"
#include "engine/model/FOGroupActions.h"
#include "engine/model/FOLinkActions.h"
#include "engine/model/FOOrderActions.h"
#include "engine/shapes/FOGroupShape.h"
#include "engine/shapes/FOLinkEnds.h"
#include "engine/shapes/FOPortShape.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// The least of a connector: two points and its two ports.
class CTestLink : public CFODrawShape, public CTestLinkEnds
{
public:
    // A level line from (0, 0) to (100, 0) with no port set. The tests attach the ends themselves,
    // through an action or by hand.
    CTestLink()
    {
        SetPointCount(2);
        SetPoint(0, CPoint(0, 0));
        SetPoint(1, CPoint(100, 0));
    }
};

// Marks a shape so that deleting all shapes passes it over.
void SetNoDelete(CFODrawShape* p)
{
    p->GetDefaultProperty()->SetNoDelete(TRUE);
}
}

// Compares pointers and not only values: Redo has to put the very same object back, which is why
// the colour set before the add is still there.
TEST(CFOAddCompAction, UndoRemovesTheShapeAndRedoBringsBackTheSameObject)
{
    CFODataModel page;
    CFORectShape* pShape = NewRect(10, 10);
    pShape->GetDefaultProperty()->SetFillColor(RGB(1, 2, 3));
    page.AddShape(pShape);
    EXPECT_EQ(1, page.GetShapeCount());
    EXPECT_EQ(CString(L"Add Shape"), DescriptionOf(page.PeekUndo()));

    // Counted while the page holds the shape. Undo may take away exactly one reference, the page's
    // own. A larger drop would mean the step had let go of the shape that Redo needs.
    const int nRefs = pShape->GetRefCount();
    page.Undo();
    EXPECT_EQ(0, page.GetShapeCount());
    // The recorded step keeps the shape alive.
    EXPECT_EQ(nRefs - 1, pShape->GetRefCount());
    page.Redo();
    ASSERT_EQ(1, page.GetShapeCount());
    EXPECT_EQ(pShape, page.GetShapes().GetHead());
    EXPECT_EQ(RGB(1, 2, 3), pShape->GetDefaultProperty()->GetFillColor());
    pShape->Release();
}

// The page starts with four numbered shapes, so the added one gets number 5. The history and the
// modified flag are cleared first, so the one step and the set flag must both come from AddShape.
TEST(CFOAddCompAction, AddShapeTakesTheNextTabNumberAndMarksThePage)
{
    CFODataModel page;
    InsertRow(page, 4);
    page.ClearUndoRedo();
    page.SetModifiedFlag(FALSE);
    CFORectShape* pFifth = NewRect(0, 50);
    page.AddShape(pFifth);
    EXPECT_EQ(5, TabOrderOf(pFifth));
    EXPECT_EQ(1, page.GetUndoCount());
    EXPECT_TRUE(page.GetModifiedFlag());
    page.Undo();
    EXPECT_EQ(4, page.GetShapeCount());
    pFifth->Release();
}

// The action fails when executed, and Do passes that on as false and keeps no step, so the user
// never meets an Undo that does nothing.
TEST(CFORemoveCompAction, RemovingAShapeNotOnThePageRecordsNothing)
{
    CFODataModel page;
    CFORectShape* p = NewRect(0, 0);
    EXPECT_FALSE(page.Do(std::make_unique<CFORemoveCompAction>(&page, p)));
    EXPECT_EQ(0, page.GetUndoCount());
    p->Release();
}

// The list names three shapes, one of them already on the page. That one is skipped, so the page
// ends with 3 shapes and not 4, and its name Rectangle1 is taken. The new ones become Rectangle2
// and Rectangle3.
TEST(CFOAddCompsAction, AddsOnlyTheShapesNotOnThePageWithFreshNames)
{
    CFODataModel page;
    page.SetNumberedNames(TRUE);
    CFORectShape* pOn = NewRect(0, 0);
    page.InsertShape(pOn);
    // Set after the insert, so that the taken number is certain whatever name the insert gave.
    pOn->GetDefaultProperty()->SetName(L"Rectangle1");
    CFORectShape* a = NewRect(50, 0);
    CFORectShape* b = NewRect(100, 0);
    CFOCompList list;
    list.AddTail(pOn);
    list.AddTail(a);
    list.AddTail(b);
    ASSERT_TRUE(page.Do(std::make_unique<CFOAddCompsAction>(&page, list)));
    EXPECT_EQ(3, page.GetShapeCount());
    EXPECT_EQ(CString(L"Rectangle2"), a->GetDefaultProperty()->GetName());
    EXPECT_EQ(CString(L"Rectangle3"), b->GetDefaultProperty()->GetName());
    for (CFORectShape* p : {pOn, a, b})
        p->Release();
}

// Undoing the deletion puts shapes back on a page that numbers names. They must return as MineA,
// MineB and MineC with tab numbers 1 to 3, and not be named afresh as newly added shapes would be.
TEST(CFODataModel, DeletingAllShapesIsOneStepAndUndoKeepsTheirNames)
{
    CFODataModel page;
    page.SetNumberedNames(TRUE);
    std::vector<CFORectShape*> shapes;
    for (int i = 0; i < 3; ++i)
    {
        shapes.push_back(NewRect(50 * i, 0));
        page.AddShape(shapes.back());
        // The name is given after AddShape, so numbering cannot replace it. The sum L'A' + i is an
        // int, and the cast makes it a character again, which selects the CString constructor for
        // one character.
        shapes.back()->GetDefaultProperty()->SetName(CString(L"Mine") + CString(static_cast<wchar_t>(L'A' + i)));
    }
    page.DeleteAllShapes();
    EXPECT_EQ(0, page.GetShapeCount());
    EXPECT_EQ(FO_ACTION_DIRECT_MACRO, page.PeekUndo()->GetType());
    page.Undo();
    ASSERT_EQ(3, page.GetShapeCount());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(CString(L"Mine") + CString(static_cast<wchar_t>(L'A' + i)), shapes[i]->GetDefaultProperty()->GetName());
        EXPECT_EQ(i + 1, TabOrderOf(shapes[i]));
    }
    for (CFORectShape* p : shapes)
        p->Release();
}

// With both shapes protected there is nothing to delete, and no empty macro may be left in the
// history.
TEST(CFODataModel, DeletingAPageOfProtectedShapesRecordsNothing)
{
    CFODataModel page;
    CFORectShape* a = NewRect(0, 0);
    CFORectShape* b = NewRect(50, 0);
    for (CFORectShape* p : {a, b})
    {
        SetNoDelete(p);
        page.AddShape(p);
    }
    page.ClearUndoRedo();
    page.DeleteAllShapes();
    EXPECT_EQ(2, page.GetShapeCount());
    EXPECT_EQ(0, page.GetUndoCount());
    a->Release();
    b->Release();
}

// A link and its ports refer to each other, so both sides are checked at each stage: the port the
// link names and the number of links the port counts. Adding, deleting and undoing the deletion
// must change the two together.
TEST(CFODataModel, DeletingALinkDetachesItAndUndoAttachesItAgain)
{
    CFODataModel page;
    CFORectShape* a = NewRect(0, 0);
    CFORectShape* b = NewRect(200, 0);
    page.InsertShape(a);
    page.InsertShape(b);
    CFOPortShape* pFrom = a->GetCenterPort();
    CFOPortShape* pTo = b->GetCenterPort();
    ASSERT_NE(nullptr, pFrom);
    ASSERT_NE(nullptr, pTo);

    CTestLink* pLink = new CTestLink;
    pLink->AddRef();
    // Kept as a plain pointer while the ports are set, then handed to Do, which takes ownership.
    CFOAddLinkAction* pAdd = new CFOAddLinkAction(&page, pLink);
    pAdd->SetFromPort(pFrom);
    pAdd->SetToPort(pTo);
    ASSERT_TRUE(page.Do(std::unique_ptr<CFOBaseAction>(pAdd)));
    EXPECT_EQ(pFrom, pLink->GetFromPort());
    EXPECT_EQ(1, pTo->GetLinkCount());
    EXPECT_EQ(1, page.GetLinkCount());
    EXPECT_FALSE(page.GetLinksBounds().IsRectEmpty());

    // The test's own references keep the shapes alive after they leave the page, so the link and
    // the ports can still be asked.
    page.DeleteAllShapes();
    EXPECT_EQ(0, page.GetShapeCount());
    EXPECT_EQ(nullptr, pLink->GetFromPort());
    EXPECT_EQ(0, pTo->GetLinkCount());
    page.Undo();
    // The two rectangles and the link, which counts as a shape of the page too.
    EXPECT_EQ(3, page.GetShapeCount());
    EXPECT_EQ(pFrom, pLink->GetFromPort());
    EXPECT_EQ(pTo, pLink->GetToPort());
    EXPECT_EQ(1, pFrom->GetLinkCount());
    EXPECT_EQ(1, pTo->GetLinkCount());
    // The casts give the list one element type, as the rectangles and the link are of different
    // classes.
    for (FOIUnknown* p : {static_cast<FOIUnknown*>(a), static_cast<FOIUnknown*>(b), static_cast<FOIUnknown*>(pLink)})
        p->Release();
}

// The action gets an old port but no new one, so the link's end is left empty. The FALSE selects
// the "to" end, as the checks on GetToPort show.
TEST(CFOBreakLinkAction, AnEndWithoutNewPortIsCutAndItsInverseReattachesIt)
{
    CFODataModel page;
    CFORectShape* b = NewRect(200, 0);
    page.InsertShape(b);
    CFOPortShape* pPort = b->GetCenterPort();
    CTestLink* pLink = new CTestLink;
    pLink->AddRef();
    // The two sides are joined by hand, without an action, so the history holds only the break.
    pLink->SetToPort(pPort);
    pPort->AddLink(pLink);

    CFOBreakLinkAction* pBreak = new CFOBreakLinkAction(&page, pLink, FALSE);
    pBreak->SetOldPort(pPort);
    ASSERT_TRUE(page.Do(std::unique_ptr<CFOBaseAction>(pBreak)));
    EXPECT_EQ(nullptr, pLink->GetToPort());
    EXPECT_EQ(0, pPort->GetLinkCount());
    page.Undo();
    EXPECT_EQ(pPort, pLink->GetToPort());
    EXPECT_EQ(1, pPort->GetLinkCount());
    // Undo has put the link back into the port's list. The entry is removed before the test gives
    // up its references to the link and the shape.
    pPort->RemoveAllLinks();
    pLink->Release();
    b->Release();
}

// Takes one group object through grouping, Undo, Redo, ungrouping and Undo, and compares its
// pointer each time it is back. Other steps in a history may refer to that object, so a new group
// with equal contents would not do.
TEST(CFOGroupAction, UndoAndRedoReuseTheSameGroupObject)
{
    CFODataModel page;
    CFORectShape* a = NewRect(0, 0);
    CFORectShape* b = NewRect(50, 0);
    page.InsertShape(a);
    page.InsertShape(b);
    CFOGroupAction* pGroup = new CFOGroupAction(&page);
    pGroup->AddShape(a);
    pGroup->AddShape(b);
    ASSERT_TRUE(page.Do(std::unique_ptr<CFOBaseAction>(pGroup)));
    ASSERT_EQ(1, page.GetShapeCount());
    // Remembered as a plain pointer. While the group is off the page, the recorded steps are what
    // keep it alive.
    CFODrawShape* pGroupShape = page.GetShapes().GetHead();
    EXPECT_EQ(pGroupShape, pGroup->GetGroupShape());
    EXPECT_EQ(CString(L"Group"), pGroupShape->GetDefaultProperty()->GetName());
    pGroupShape->GetDefaultProperty()->SetCaption(L"kept");

    page.Undo();
    // The members return to the page in their first order, a before b.
    EXPECT_EQ((std::vector<CFODrawShape*>{a, b}), ShapesOf(page));
    page.Redo();
    ASSERT_EQ(1, page.GetShapeCount());
    EXPECT_EQ(pGroupShape, page.GetShapes().GetHead());
    EXPECT_EQ(2, static_cast<CFOGroupShape*>(pGroupShape)->GetChildCount());

    // Ungrouping the same group and undoing it groups into it again.
    CFOUnGroupAction* pUngroup = new CFOUnGroupAction(&page);
    pUngroup->SetGroupShape(pGroupShape);
    ASSERT_TRUE(page.Do(std::unique_ptr<CFOBaseAction>(pUngroup)));
    EXPECT_EQ(2, page.GetShapeCount());
    page.Undo();
    EXPECT_EQ(pGroupShape, page.GetShapes().GetHead());
    a->Release();
    b->Release();
}

// Makes two groups of two shapes, at x 0 and 40 and at x 100 and 140, and ungroups both in a
// single step, which leaves 4 shapes on the page. Undo runs the parts in reverse order, and the
// resulting order of the groups shows it.
TEST(CFOMultiUnGroupAction, UndoRegroupsTheLastGroupFirst)
{
    CFODataModel page;
    std::vector<CFODrawShape*> groups;
    for (int g = 0; g < 2; ++g)
    {
        CFOGroupAction* pGroup = new CFOGroupAction(&page);
        for (int i = 0; i < 2; ++i)
        {
            CFORectShape* p = NewRect(100 * g + 40 * i, 0);
            page.InsertShape(p);
            pGroup->AddShape(p);
            p->Release();
        }
        page.Do(std::unique_ptr<CFOBaseAction>(pGroup));
        // The action belongs to the page by now, but as a recorded step it still exists and can be
        // asked for its group.
        groups.push_back(pGroup->GetGroupShape());
    }
    CFOMultiUnGroupAction* pMulti = new CFOMultiUnGroupAction(&page);
    for (CFODrawShape* pGroupShape : groups)
    {
        CFOUnGroupAction* p = new CFOUnGroupAction(&page);
        p->SetGroupShape(pGroupShape);
        pMulti->AddAction(p);
    }
    ASSERT_TRUE(page.Do(std::unique_ptr<CFOBaseAction>(pMulti)));
    EXPECT_EQ(4, page.GetShapeCount());
    page.Undo();
    // The second group is made again first, so it ends up behind the first.
    EXPECT_EQ((std::vector<CFODrawShape*>{groups[1], groups[0]}), ShapesOf(page));
}

// Position 0 is the back and the last position the front. Bringing shape 1 of 0, 1, 2, 3 to the
// front gives 0, 2, 3, 1, and Undo must insert it at position 1 again, not merely move it one step
// back.
TEST(CFOOrderSingleAction, UndoPutsTheShapeBackAtItsOldPlace)
{
    struct Case
    {
        int nKind;
        int nShape; // which of four shapes is moved
    } cases[] = {
        {FO_ORDER_BRING_TO_FRONT, 1},
        {FO_ORDER_SEND_TO_BACK, 2},
        {FO_ORDER_BRING_FORWARD, 3}, // the tail: nothing moves, undo neither
        {FO_ORDER_SEND_BACKWARD, 1},
    };
    for (const Case& c : cases)
    {
        CFODataModel page;
        const std::vector<CFODrawShape*> shapes = InsertRow(page, 4);
        CFOOrderSingleAction* pOrder = new CFOOrderSingleAction(&page, shapes[c.nShape]);
        pOrder->SetKind(c.nKind);
        ASSERT_TRUE(page.Do(std::unique_ptr<CFOBaseAction>(pOrder)));
        page.Undo();
        EXPECT_EQ(shapes, ShapesOf(page)) << "kind " << c.nKind;
        // The second round shows that the step made by Redo knows the old place as well as the
        // first one did.
        page.Redo();
        page.Undo();
        EXPECT_EQ(shapes, ShapesOf(page)) << "kind " << c.nKind << " after redo";
    }
}

// The moves run in the order they were listed. From 0, 1, 2, 3 the first gives 1, 2, 3, 0 and the
// second 1, 3, 0, 2, so the shape listed last ends up in front.
TEST(CFOOrderAction, UndoRestoresTheWholeOrder)
{
    CFODataModel page;
    const std::vector<CFODrawShape*> shapes = InsertRow(page, 4);
    CFOOrderAction* pOrder = new CFOOrderAction(&page);
    pOrder->AddShape(shapes[0], FO_ORDER_BRING_TO_FRONT);
    pOrder->AddShape(shapes[2], FO_ORDER_BRING_TO_FRONT);
    pOrder->AddShape(shapes[2], FO_ORDER_BRING_TO_FRONT); // listed once only
    ASSERT_TRUE(page.Do(std::unique_ptr<CFOBaseAction>(pOrder)));
    const std::vector<CFODrawShape*> ordered{shapes[1], shapes[3], shapes[0], shapes[2]};
    EXPECT_EQ(ordered, ShapesOf(page));

    // The inverse pairs each child with its shape, the last change first.
    CFOOrderAction* pInverse = static_cast<CFOOrderAction*>(pOrder->GetUndoAction());
    ASSERT_EQ(2, pInverse->GetShapeList().GetCount());
    EXPECT_EQ(shapes[2], pInverse->GetShapeList().GetHead());
    EXPECT_EQ(shapes[0], pInverse->GetShapeList().GetTail());
    // The inverse was only looked at and never executed, so the page's order is untouched, and the
    // test has to delete it.
    delete pInverse;

    page.Undo();
    EXPECT_EQ(shapes, ShapesOf(page));
    page.Redo();
    EXPECT_EQ(ordered, ShapesOf(page));

    // An order action without shapes fails, so Do returns false.
    EXPECT_FALSE(page.Do(std::make_unique<CFOOrderAction>(&page)));
}
