// How the view follows each kind of page change, without a window: every
// action, run on a small page, says what it changed, and the view's
// follow-up (new selection, the one area to repaint, the form's size
// handle) is checked row by row.
#include "ViewTestSupport.h"

#include "engine/model/FOActionChange.h"
#include "engine/model/FOActionMacro.h"
#include "engine/model/FOColorActions.h"
#include "engine/model/FOCompActions.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOFormSizeAction.h"
#include "engine/model/FOGroupActions.h"
#include "engine/model/FOMoveActions.h"
#include "engine/model/FOOrderActions.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FORectShape.h"
#include "engine/view/FOModelChange.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {
// Half of 7 in whole numbers is 3, which the expected areas below build on.
const CSize kHandle(7, 7);

// A small page: two visible squares, a hidden one, and one not yet on it.
struct Board
{
    // Rows of the table name shapes by these values because the shapes themselves exist only once
    // a row's own Board is built; Of turns a name into the pointer.
    enum Name { kA, kB, kHidden, kNew, kGroup };
    Board()
    {
        page.SetCanvasRect(CRect(0, 0, 1000, 800));
        pA = Add(CRect(10, 10, 50, 50));
        pB = Add(CRect(100, 100, 140, 140));
        pHidden = Add(CRect(200, 200, 240, 240));
        // Still on the page and in its order, only not drawn.
        pHidden->GetDefaultProperty()->SetVisible(FALSE);
        // Not inserted, so the reference from NewRect is the one that keeps it alive; the
        // destructor gives it back.
        pNew = NewRect(CRect(300, 300, 340, 340));
    }
    ~Board() { pNew->Release(); }
    // Returns the shape with one reference, which the caller must release.
    static CFORectShape* NewRect(const CRect& rc)
    {
        CFORectShape* p = new CFORectShape;
        p->AddRef();
        p->Create(rc, CString());
        return p;
    }
    CFORectShape* Add(const CRect& rc)
    {
        CFORectShape* p = NewRect(rc);
        page.InsertShape(p);
        // The page holds the shape from here on, so the returned pointer is borrowed from it.
        p->Release();
        return p;
    }
    // kGroup gives null until the test has run a grouping action and stored its group in pGroup.
    FOIUnknown* Of(Name n) const
    {
        switch (n)
        {
        case kA: return pA;
        case kB: return pB;
        case kHidden: return pHidden;
        case kNew: return pNew;
        case kGroup: return pGroup;
        }
        return nullptr;
    }
    // Sets make the comparison independent of the order in which the view lists its shapes.
    std::set<FOIUnknown*> SetOf(const std::vector<Name>& names) const
    {
        std::set<FOIUnknown*> s;
        for (Name n : names)
            s.insert(Of(n));
        return s;
    }
    // Runs the action on the page and works out the view's follow-up.
    std::unique_ptr<CFOModelChange> Follow(CFOBaseAction& action, const std::vector<Name>& before)
    {
        // The action has to run first: what it describes, and the page bounds read below, are
        // those after the change.
        EXPECT_TRUE(action.Execute());
        CFOCompList selection;
        // The selection as it was before the action, built by name. It cannot contain kGroup,
        // since pGroup is still null at this point.
        for (Name n : before)
            selection.AddTail(Of(n));
        CFOActionChange change;
        action.DescribeChange(change);
        return std::make_unique<CFOModelChange>(change, selection, page.GetLinksBounds(), kHandle);
    }

    CFODataModel page;
    CFORectShape* pA = nullptr;
    CFORectShape* pB = nullptr;
    CFORectShape* pHidden = nullptr;
    CFORectShape* pNew = nullptr;
    FOIUnknown* pGroup = nullptr;
};

// Gives the view's list the same form as Board::SetOf, so the two can be compared by pointer. An
// empty list has a null head position and gives an empty set.
std::set<FOIUnknown*> SetOf(const CFOCompList& list)
{
    std::set<FOIUnknown*> s;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        s.insert(list.GetNext(pos));
    return s;
}
}

TEST(CFOModelChange, EachActionSaysWhatToSelectAndWhatToRepaint)
{
    typedef Board B;
    // Room the area keeps for the selection marks, and the margin a square's
    // drawing reaches beyond its points, in page units.
    const int m = kHandle.cx / 2 + 2;
    // With m this makes 9 units around a selected square. In the move row A goes from (10, 10, 50,
    // 50) to (15, 15, 55, 55) and B lies at (100, 100, 140, 140); together they span 10 to 140, so
    // the area is (1, 1, 149, 149).
    const int e = 4;
    // The rows use the literal, so a change of the shapes' margin shows up here first and not as a
    // wrong area further down.
    ASSERT_EQ(e, Board().pA->GetExtraMargin());
    struct Row
    {
        const char* name;
        // A function and not a finished action, because the action needs the page and shapes of
        // the Board made for its row.
        std::function<CFOBaseAction*(Board&)> make;
        std::vector<B::Name> before;
        BOOL bReselects;
        // Where bReselects is FALSE the rows expect an empty list here: the view then keeps its
        // old selection, and the list does not mean that nothing is selected.
        std::vector<B::Name> selection;
        CFOModelChange::Repaint repaint;
        std::vector<B::Name> shapes; // kShapes: exactly these
        CRect rcArea;                // kLogicalRect: exactly this
        // TRUE in the rows that reselect and have nothing selected before or after the action,
        // such as an addition to an empty selection or a removal. Going from B to the new shape
        // leaves it FALSE.
        BOOL bFormHandle;
    };
    const CRect none(0, 0, 0, 0);
    const Row rows[] = {
        { "an added shape replaces the selection", [](B& b) { return new CFOAddCompAction(&b.page, b.pNew); },
          { B::kB }, TRUE, { B::kNew }, CFOModelChange::kShapes, { B::kB, B::kNew }, none, FALSE },
        { "an addition to an empty selection repaints the form handle",
          [](B& b) { return new CFOAddCompAction(&b.page, b.pNew); }, {}, TRUE, { B::kNew },
          CFOModelChange::kShapes, { B::kNew }, none, TRUE },
        { "a removed shape leaves nothing selected", [](B& b) { return new CFORemoveCompAction(&b.page, b.pA); },
          { B::kA }, TRUE, {}, CFOModelChange::kShapes, { B::kA }, none, TRUE },
        { "hidden shapes among those added are repainted, not selected",
          [](B& b) {
              CFOCompList list;
              list.AddTail(b.pNew);
              list.AddTail(b.pHidden);
              // Taken off the page so that the action can add it together with the new shape.
              b.page.RemoveShape(b.pHidden);
              return new CFOAddCompsAction(&b.page, list);
          },
          {}, TRUE, { B::kNew }, CFOModelChange::kShapes, { B::kNew, B::kHidden }, none, TRUE },
        { "a removed list", [](B& b) {
              // Only B was selected, yet both removed shapes are expected in the repaint.
              CFOCompList list;
              list.AddTail(b.pA);
              list.AddTail(b.pB);
              return new CFORemoveCompsAction(&b.page, list);
          },
          { B::kB }, TRUE, {}, CFOModelChange::kShapes, { B::kA, B::kB }, none, TRUE },
        // Moved by (5, 5): the shape where it went, where it was (recorded)
        // and the old selection, all with room for the marks.
        { "a moved shape repaints both places and the old selection",
          [](B& b) { return new CFOMoveCompAction(&b.page, b.pA, 5, 5); }, { B::kB }, TRUE, { B::kA },
          CFOModelChange::kLogicalRect, {}, CRect(10 - e - m, 10 - e - m, 140 + e + m, 140 + e + m), FALSE },
        { "a hidden shape moved in the order changes nothing on the screen",
          [](B& b) { return new CFOOrderSingleAction(&b.page, b.pHidden); }, { B::kB }, FALSE, {},
          CFOModelChange::kNothing, {}, none, FALSE },
        { "a visible shape moved in the order", [](B& b) { return new CFOOrderSingleAction(&b.page, b.pA); },
          { B::kB }, TRUE, { B::kA }, CFOModelChange::kShapes, { B::kA, B::kB }, none, FALSE },
        { "the page's colour repaints the whole view and keeps the selection",
          [](B& b) { return new CFOFormColorChangeAction(&b.page, nullptr, RGB(1, 2, 3), RGB(4, 5, 6)); },
          { B::kB }, FALSE, {}, CFOModelChange::kWholeView, {}, none, FALSE },
        { "the page's size lays the view out again",
          [](B& b) { return new CFOFormSizeAction(&b.page, nullptr, 0, 0, 900, 700); }, {}, FALSE, {},
          CFOModelChange::kLayout, {}, none, FALSE },
        { "a deletion step repaints what it removed and the old selection",
          [](B& b) {
              // Nothing is selected afterwards, so the area has the drawing margin but no room for
              // marks: 10 - 4 = 6 and 140 + 4 = 144, around the removed A and the formerly
              // selected B.
              CFODirectActionMacro* p = new CFODirectActionMacro(&b.page);
              p->AddAction(new CFORemoveCompAction(&b.page, b.pA));
              return p;
          },
          { B::kB }, TRUE, {}, CFOModelChange::kLogicalRect, {}, CRect(10 - e, 10 - e, 140 + e, 140 + e), TRUE },
        { "a step that also moved shapes repaints the whole view",
          [](B& b) {
              CFODirectActionMacro* p = new CFODirectActionMacro(&b.page);
              // The same kind of step as above, but a move inside it turns the single area into a
              // repaint of the whole view, and A loses its selection.
              p->AddAction(new CFOMoveCompAction(&b.page, b.pA, 5, 5));
              return p;
          },
          { B::kA }, TRUE, {}, CFOModelChange::kWholeView, {}, none, TRUE },
        { "grouping selects the group and repaints its members", [](B& b) {
              CFOGroupAction* p = new CFOGroupAction(&b.page);
              p->AddShape(b.pA);
              p->AddShape(b.pB);
              return p;
          },
          { B::kA, B::kB }, TRUE, { B::kGroup }, CFOModelChange::kShapes, { B::kA, B::kB, B::kGroup }, none,
          FALSE },
        { "an action that says nothing changes nothing", [](B&) { return new viewtest::CSilentAction; }, { B::kB }, FALSE,
          {}, CFOModelChange::kNothing, {}, none, FALSE },
    };
    for (const Row& row : rows)
    {
        // A new Board for each row, as the actions change the page. It is declared first, so the
        // action and the follow-up that refer to it are destroyed before it.
        Board b;
        std::unique_ptr<CFOBaseAction> pAction(row.make(b));
        std::unique_ptr<CFOModelChange> pFollow = b.Follow(*pAction, row.before);
        // The group is fetched once the action has run and before the comparisons, where kGroup is
        // looked up through b.pGroup. For other actions the cast gives null and pGroup stays null.
        if (CFOGroupAction* pGroup = dynamic_cast<CFOGroupAction*>(pAction.get()))
            b.pGroup = pGroup->GetGroupShape();

        // Expectations, not assertions, so one failing row does not stop the rest; the name tells
        // which row it was.
        EXPECT_EQ(row.bReselects, pFollow->Reselects()) << row.name;
        EXPECT_EQ(b.SetOf(row.selection), SetOf(pFollow->Selection())) << row.name;
        EXPECT_EQ(row.repaint, pFollow->GetRepaint()) << row.name;
        EXPECT_EQ(b.SetOf(row.shapes), SetOf(pFollow->Shapes())) << row.name;
        // Other kinds of repaint have no area to compare; their rows carry a placeholder.
        if (row.repaint == CFOModelChange::kLogicalRect)
            EXPECT_EQ(row.rcArea, pFollow->LogicalRect()) << row.name;
        EXPECT_EQ(row.bFormHandle, pFollow->RepaintsFormHandle()) << row.name;
    }
}

// An undo arrives as the inverse action: undoing an addition is a removal,
// which takes the shape out of the selection and repaints only its place.
TEST(CFOModelChange, AnUndoneAdditionRepaintsOnlyTheShapeItTookAway)
{
    Board b;
    CFOAddCompAction add(&b.page, b.pNew);
    ASSERT_TRUE(add.Execute());
    // Asked for after Execute, so there is an addition to take back. The caller owns the returned
    // action.
    std::unique_ptr<CFOBaseAction> pUndo(add.GetUndoAction());
    // Follow executes the inverse, which takes pNew off the page; the Board's own reference keeps
    // the pointer valid for the comparison below.
    std::unique_ptr<CFOModelChange> pFollow = b.Follow(*pUndo, { Board::kNew });
    EXPECT_TRUE(pFollow->Reselects());
    EXPECT_TRUE(pFollow->Selection().IsEmpty());
    ASSERT_EQ(CFOModelChange::kShapes, pFollow->GetRepaint());
    EXPECT_EQ(std::set<FOIUnknown*>({ b.pNew }), SetOf(pFollow->Shapes()));
}
