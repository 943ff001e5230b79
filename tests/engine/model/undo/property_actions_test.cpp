// Undoable property changes of shapes and of the page, and the colour
// actions.
#include "UndoTestSupport.h"

#include "engine/model/FOColorActions.h"
#include "engine/model/FOFormProperties.h"
#include "engine/model/FOMultiPropActions.h"
#include "engine/model/FOPropActions.h"
#include "engine/shapes/FOCompositeShape.h"
#include "engine/shapes/FOGroupShape.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// Reads the colour from the shape's default property record, the same record the tests write to
// directly when they set up a starting value.
COLORREF PenColorOf(const CFODrawShape* p)
{
    return p->GetDefaultProperty()->GetPenColor();
}

// Three shapes on a page; the page holds the only references.
std::vector<CFODrawShape*> ThreeOnPage(CFODataModel& page)
{
    std::vector<CFODrawShape*> shapes;
    for (int i = 0; i < 3; ++i)
    {
        // NewRect hands back a shape that already carries a reference for the caller. The loop
        // gives it up after the insert, so the raw pointers in the vector are good only as long as
        // the page keeps the shapes.
        CFORectShape* p = NewRect(50 * i, 0);
        page.InsertShape(p);
        p->Release();
        shapes.push_back(p);
    }
    // Empties the history, so that the next PeekUndo or Undo in a test can only concern the step
    // that test makes.
    page.ClearUndoRedo();
    return shapes;
}

void Fill(CFOCompList& list, const std::vector<CFODrawShape*>& shapes)
{
    for (CFODrawShape* p : shapes)
        list.AddTail(p);
}
}

// Of three shapes the middle one is red beforehand, so only the first and third get a child action
// and both counts are 2. All three read red afterwards. Undo has to return the outer two to crOld
// and leave the middle one red, since no child recorded anything for it.
TEST(CFOMultiShapePropAction, ShapesThatHaveTheValueAlreadyGetNoChild)
{
    CFODataModel page;
    std::vector<CFODrawShape*> shapes = ThreeOnPage(page);
    shapes[1]->GetDefaultProperty()->SetPenColor(RGB(200, 0, 0));
    // Taken from the first shape but also used for the third: both still have the pen colour that
    // NewRect gave them.
    const COLORREF crOld = PenColorOf(shapes[0]);
    CFOCompList list;
    Fill(list, shapes);

    CFOMultiShapePropAction* pAction = page.ChangeShapesColorProperty(list, RGB(200, 0, 0), P_ID_PEN_COLOR);
    ASSERT_NE(nullptr, pAction);
    EXPECT_EQ(2, pAction->GetActions().GetCount());
    EXPECT_EQ(2, pAction->GetShapeList().GetCount());
    EXPECT_EQ(CString(L"Change Shape Property"), DescriptionOf(page.PeekUndo()));
    for (CFODrawShape* p : shapes)
        EXPECT_EQ(RGB(200, 0, 0), PenColorOf(p));

    page.Undo();
    EXPECT_EQ(crOld, PenColorOf(shapes[0]));
    EXPECT_EQ(RGB(200, 0, 0), PenColorOf(shapes[1]));
    EXPECT_EQ(crOld, PenColorOf(shapes[2]));
    page.Redo();
    EXPECT_EQ(RGB(200, 0, 0), PenColorOf(shapes[2]));
}

// The selection holds just the group, yet the width 7 has to arrive at the group and at its three
// members. The members start at 1, 3 and 5, all different, so an undo that wrote one common old
// value back to them would be noticed.
TEST(CFOMultiShapePropAction, AValueOnAGroupReachesEveryMemberAndUndoRestoresEach)
{
    CFODataModel page;
    std::vector<CFODrawShape*> members = ThreeOnPage(page);
    const int widths[] = {1, 3, 5};
    for (int i = 0; i < 3; ++i)
        members[i]->GetDefaultProperty()->SetPenWidth(widths[i]);
    CFOGroupShape* pGroup = new CFOGroupShape;
    // A reference of the test's own, given back in the last line, so that pGroup can be used
    // whatever the page and its history hold.
    pGroup->AddRef();
    pGroup->Create(CRect(0, 0, 10, 10), CString());
    CFOCompList list;
    Fill(list, members);
    page.GroupShapes(list, pGroup);
    // Takes the grouping out of the history. The Undo below then reverts the width change alone
    // and the members stay inside the group.
    page.ClearUndoRedo();

    CFOCompList selection;
    selection.AddTail(pGroup);
    page.ChangeShapesIntProperty(selection, 7, P_ID_PEN_WIDTH);
    EXPECT_EQ(7, pGroup->GetDefaultProperty()->GetPenWidth());
    for (CFODrawShape* p : members)
        EXPECT_EQ(7, p->GetDefaultProperty()->GetPenWidth());
    page.Undo();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(widths[i], members[i]->GetDefaultProperty()->GetPenWidth());
    pGroup->Release();
}

// One selected composite with one member gives two child actions, one for each of them. Both the
// hiding and its undo are checked on the member, which was never in the selection itself.
TEST(CFOMultiShapePropAction, AValueOnACompositeReachesItsMembers)
{
    CFODataModel page;
    CFOCompositeShape* pComposite = new CFOCompositeShape;
    pComposite->AddRef();
    pComposite->Create(CRect(100, 100, 300, 200), CString());
    CFORectShape* pMember = NewRect(110, 110);
    pComposite->AddChild(pMember);
    page.InsertShape(pComposite);

    CFOCompList selection;
    selection.AddTail(pComposite);
    CFOMultiShapePropAction* pAction = page.ChangeShapesBoolProperty(selection, FALSE, P_ID_VISIBLE);
    ASSERT_NE(nullptr, pAction);
    EXPECT_EQ(2, pAction->GetActions().GetCount());
    EXPECT_FALSE(pMember->GetDefaultProperty()->IsVisible());
    page.Undo();
    EXPECT_TRUE(pMember->GetDefaultProperty()->IsVisible());
    pMember->Release();
    pComposite->Release();
}

// Relies on a new page having a horizontal grid of 8. Setting 8 again makes no child action, but
// the enclosing action is still returned and counts as one undo step. The change to 16 then lies
// on top of that empty step, so a single Undo leads back to 8.
TEST(CFOMultiModelPropAction, TheSameValueStillRecordsAnEmptyStep)
{
    CFODataModel page;
    page.ClearUndoRedo();
    CFOMultiModelPropAction* pAction = page.ChangeModelIntProperty(8, P_ID_FORM_GRID_X);
    ASSERT_NE(nullptr, pAction);
    EXPECT_EQ(0, pAction->GetActions().GetCount());
    EXPECT_EQ(1, page.GetUndoCount());

    page.ChangeModelIntProperty(16, P_ID_FORM_GRID_X);
    EXPECT_EQ(16, page.GetFormProperties()->GetGridX());
    page.Undo();
    EXPECT_EQ(8, page.GetFormProperties()->GetGridX());
}

// Covers a caption that starts empty, one that becomes empty, and two that differ only in one
// space against two. The last pair would fail if the text were trimmed or its blanks collapsed on
// the way into or out of the action.
TEST(CFOMultiModelPropAction, UndoRestoresTheExactPreviousTextEvenEmpty)
{
    struct Case
    {
        const wchar_t* before;
        const wchar_t* after;
    } cases[] = {{L"", L"Board"}, {L"Board", L""}, {L"a b", L"a  b"}};
    for (const Case& c : cases)
    {
        // A new page for each case, so no caption or undo step carries over from the case before.
        CFODataModel page;
        page.GetFormProperties()->SetCaption(c.before);
        page.ChangeModelStringProperty(c.after, P_ID_FORM_CAPTION);
        EXPECT_EQ(CString(c.after), page.GetFormProperties()->GetCaption());
        page.Undo();
        EXPECT_EQ(CString(c.before), page.GetFormProperties()->GetCaption());
    }
}

// The id 4999 matches no property of the page. The old value reads -1 until Execute runs and 0
// afterwards, so Execute does overwrite it even when the lookup finds nothing, and it still
// reports success.
TEST(CFOModelValueAction, AnUnknownPropertyStillSucceedsAndChangesNothing)
{
    CFODataModel page;
    CFOModelIntAction action(&page);
    action.SetPropId(4999);
    action.SetNewValue(5);
    EXPECT_EQ(-1, action.GetOldValue());
    EXPECT_TRUE(action.Execute());
    EXPECT_EQ(0, action.GetOldValue()); // the empty value's member
}

TEST(CFOModelValueAction, ADateTimeActionRemembersThePreviousValueOnlyWhenExecuted)
{
    CFODataModel page;
    CFOModelDateTimeAction unexecuted(&page);
    // Without Execute both times are as the constructor left them, and they compare equal.
    EXPECT_TRUE(unexecuted.GetNewValue() == unexecuted.GetOldValue());

    // The form record has no date-time property: the old value is the
    // empty value's time, and the write back is ignored.
    CFOModelDateTimeAction action(&page);
    action.SetPropId(P_ID_FORM_CAPTION);
    action.SetNewValue(COleDateTime(2000, 1, 2, 3, 4, 5));
    EXPECT_TRUE(action.Execute());
    EXPECT_EQ(COleDateTime::valid, action.GetOldValue().GetStatus());
}

// Each case goes from value to action to inverse: read the present value, execute, compare, then
// execute the inverse and compare with what was read first. The type tag follows from the kind of
// value passed in, not from the property id.
TEST(CFOShapeValueAction, EachTypeCarriesItsTagAndInverse)
{
    CFODataModel page;
    CFORectShape* p = NewRect(0, 0);
    struct Case
    {
        FO_VALUE value;
        int nPropId;
        int nType;
    } cases[] = {
        {FOMakeBoolValue(FALSE), P_ID_VISIBLE, FO_ACTION_SHAPE_BOOL},
        {FOMakeStringValue(L"x"), P_ID_CAPTION, FO_ACTION_SHAPE_STRING},
        {FOMakeIntValue(4), P_ID_PEN_WIDTH, FO_ACTION_SHAPE_INT},
        {FOMakeColorValue(RGB(9, 9, 9)), P_ID_FILL_COLOR, FO_ACTION_SHAPE_COLOR},
    };
    for (const Case& c : cases)
    {
        FO_VALUE before;
        p->GetPropValue(before, c.nPropId);
        // The page's Do is not used here, so nothing enters the history and the test has to delete
        // both this action and its inverse.
        CFOShapeAction* pAction = FONewShapeValueAction(&page, p, c.value, c.nPropId);
        ASSERT_NE(nullptr, pAction);
        EXPECT_EQ(c.nType, pAction->GetType());
        EXPECT_TRUE(pAction->Execute());
        FO_VALUE now;
        p->GetPropValue(now, c.nPropId);
        EXPECT_TRUE(c.value == now);
        // Asked for after Execute, because that is when a value action takes note of the old value
        // its inverse needs.
        CFOBaseAction* pInverse = pAction->GetUndoAction();
        pInverse->Execute();
        p->GetPropValue(now, c.nPropId);
        EXPECT_TRUE(before == now);
        delete pInverse;
        delete pAction;
    }
    FO_VALUE bad;
    // A value whose type the factory has no action for yields null instead of an action, so
    // callers have to check the result.
    bad.m_nValueType = 8;
    EXPECT_EQ(nullptr, FONewShapeValueAction(&page, p, bad, P_ID_CAPTION));
    p->Release();
}

// One action carries two colours, the fill first and then the text. The starting values (1, 1, 1)
// and (2, 2, 2) differ from each other, so an undo that swapped them or restored only one would
// fail.
TEST(CFOColorChangeAction, UndoRestoresBothColours)
{
    CFODataModel page;
    CFORectShape* p = NewRect(0, 0);
    p->GetDefaultProperty()->SetFillColor(RGB(1, 1, 1));
    p->GetDefaultProperty()->SetTextColor(RGB(2, 2, 2));
    ASSERT_TRUE(page.Do(std::make_unique<CFOColorChangeAction>(&page, p, RGB(10, 10, 10), RGB(20, 20, 20))));
    EXPECT_EQ(RGB(10, 10, 10), p->GetDefaultProperty()->GetFillColor());
    EXPECT_EQ(CString(L"Change Back Color"), DescriptionOf(page.PeekUndo()));
    page.Undo();
    EXPECT_EQ(RGB(1, 1, 1), p->GetDefaultProperty()->GetFillColor());
    EXPECT_EQ(RGB(2, 2, 2), p->GetDefaultProperty()->GetTextColor());
    p->Release();
}

// The page colour is kept in two places, the form properties and the fill of the outline shape,
// and the action has to set both. After Undo the page colour is compared with white, the colour of
// a new page, and the text colour with the one read before the change.
TEST(CFOFormColorChangeAction, UndoRestoresThePageAndTextColours)
{
    CFODataModel page;
    CFOFormProperties* pForm = page.GetFormProperties();
    const COLORREF crText = pForm->GetTextColor();
    ASSERT_TRUE(page.Do(std::make_unique<CFOFormColorChangeAction>(&page, page.GetOutlineShape(), RGB(0, 0, 99), RGB(0, 99, 0))));
    EXPECT_EQ(RGB(0, 0, 99), pForm->GetPageColor());
    EXPECT_EQ(RGB(0, 0, 99), page.GetOutlineShape()->GetDefaultProperty()->GetFillColor());
    page.Undo();
    EXPECT_EQ(RGB(255, 255, 255), pForm->GetPageColor());
    EXPECT_EQ(crText, pForm->GetTextColor());
}
