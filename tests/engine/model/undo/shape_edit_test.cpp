// A shape's own dialog hands its change to the page as an edit: the page
// keeps it as one undoable step, and undo and redo bring the shape's
// settings back and forth while the page reads modified after each.
#include "engine/controls/FOGridFlagsEdit.h"
#include "engine/controls/FOGridShape.h"
#include "engine/controls/FOTabPagesEdit.h"
#include "engine/controls/FOTabShape.h"
#include "engine/model/FODataModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Builds a page with one shape and then wipes the traces of building it: the history is emptied
// and the modified flag cleared. What a test later finds in either comes from the edit alone. The
// shape pointer is borrowed from the page and is valid only as long as this object lives.
struct PageWith
{
    explicit PageWith(const std::function<void(CFODataModel&)>& make)
    {
        make(page);
        shape = page.GetShapes().GetHead();
        page.ClearUndoRedo();
        page.SetModifiedFlag(FALSE);
    }
    CFODataModel page;
    CFODrawShape* shape = nullptr;
};

// Starts with one of the three flags set, the grid lines. The table edit in kCases sets two, so
// the state before and after it must differ.
void MakeTable(CFODataModel& page)
{
    int nRows = 2, nColumns = 2, nRowHeader = 0, nColumnHeader = 0, nGridLines = 1;
    page.CreateGrid(42, CRect(20, 20, 220, 120), nRows, nColumns, nRowHeader, nColumnHeader, nGridLines);
}

void MakeTabs(CFODataModel& page)
{
    page.CreateShape(16, CRect(20, 20, 320, 220), CString());
}

// Packs the flags into three characters so that states compare as text: a column header and grid
// lines without a row header give "C-G". The cast to a reference throws if the shape is not a
// grid, so a wrong shape cannot pass as an odd state.
std::wstring GridState(CFODrawShape* pShape)
{
    const CFOGridShape& grid = dynamic_cast<CFOGridShape&>(*pShape);
    const FOGridFlags f = FOGridFlags::Of(grid);
    return std::wstring(f.bColumnHeader ? L"C" : L"-") + (f.bRowHeader ? L"R" : L"-") + (f.bGridLines ? L"G" : L"-");
}

// Joins the orientation and the pages in their order. The edit from TabEdit gives
// "left:Alpha/Alpha;Beta/Beta;Gamma/Gamma;". Any orientation but left reads "other:", so a change
// between two of those would not show.
std::wstring TabState(CFODrawShape* pShape)
{
    const CFOTabShape& tab = dynamic_cast<CFOTabShape&>(*pShape);
    std::wstring s = tab.GetOrientation() == CFOTabShape::kLeft ? L"left:" : L"other:";
    for (const auto& p : tab.GetPages())
        s += std::wstring(p->m_strCaption.GetString()) + L"/" + p->m_strPageName.GetString() + L";";
    return s;
}

// The pages are moved into the edit, which then owns them. An edit is thus good for one use, and
// each call builds a new list.
std::unique_ptr<CFOShapeEdit> TabEdit()
{
    CFOTabPageList pages;
    for (const wchar_t* caption : {L"Alpha", L"Beta", L"Gamma"})
    {
        auto page = std::make_unique<CFOTabSubObj>();
        page->m_strCaption = caption;
        page->m_strPageName = caption;
        pages.push_back(std::move(page));
    }
    return std::make_unique<CFOTabPagesEdit>(std::move(pages), CFOTabShape::kLeft);
}

// A row for the tests below. The edit is a function and not an object because RecordShapeEdit
// takes ownership of what it is given, so each use needs a new one.
struct EditCase
{
    const char* name;
    void (*make)(CFODataModel&);
    std::wstring (*state)(CFODrawShape*);
    std::function<std::unique_ptr<CFOShapeEdit>()> edit;
};

const EditCase kCases[] = {
    {"table flags", MakeTable, GridState, [] { return std::make_unique<CFOGridFlagsEdit>(FOGridFlags{TRUE, TRUE, FALSE}); }},
    {"tab pages", MakeTabs, TabState, TabEdit},
};

} // namespace

// Follows the undo count through 1, 0 and 1 again while comparing the shape's state with the two
// texts captured at the start.
TEST(ShapeEdit, IsOneStepThatUndoAndRedoCarryBackAndForth)
{
    for (const EditCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        PageWith t(c.make);
        ASSERT_NE(nullptr, t.shape);
        // The shape must already know its page, or a failure further down could come from the
        // setup and not from the edit.
        ASSERT_EQ(&t.page, t.shape->GetModel());
        const std::wstring before = c.state(t.shape);

        ASSERT_TRUE(t.page.RecordShapeEdit(t.shape, c.edit()));
        const std::wstring after = c.state(t.shape);
        // Without this check an edit that did nothing would pass the comparisons below.
        EXPECT_NE(before, after);
        EXPECT_EQ(1, t.page.GetUndoCount());
        EXPECT_TRUE(t.page.GetModifiedFlag());

        // Saved, then undone: the page differs from its file again.
        t.page.SetModifiedFlag(FALSE);
        t.page.Undo();
        EXPECT_EQ(before, c.state(t.shape));
        EXPECT_TRUE(t.page.GetModifiedFlag());
        EXPECT_EQ(0, t.page.GetUndoCount());

        // Cleared once more, so that the flag found after Redo was set by Redo and is not left
        // over from Undo.
        t.page.SetModifiedFlag(FALSE);
        t.page.Redo();
        EXPECT_EQ(after, c.state(t.shape));
        EXPECT_TRUE(t.page.GetModifiedFlag());
        EXPECT_EQ(1, t.page.GetUndoCount());

        // A second round trip from the redone step still lands on the same
        // two states: the steps undo made carry their own copies.
        t.page.Undo();
        EXPECT_EQ(before, c.state(t.shape));
        t.page.Redo();
        EXPECT_EQ(after, c.state(t.shape));
    }
}

// An edit that is turned down returns false and leaves three things alone: the shape's state, the
// undo count and the modified flag.
TEST(ShapeEdit, ThatDoesNotFitTheShapeChangesNothing)
{
    // Each edit handed to the other kind of shape.
    const EditCase cases[] = {
        {"flags on tabs", MakeTabs, TabState, kCases[0].edit},
        {"pages on a table", MakeTable, GridState, kCases[1].edit},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PageWith t(c.make);
        ASSERT_NE(nullptr, t.shape);
        const std::wstring before = c.state(t.shape);
        EXPECT_FALSE(t.page.RecordShapeEdit(t.shape, c.edit()));
        EXPECT_EQ(before, c.state(t.shape));
        EXPECT_EQ(0, t.page.GetUndoCount());
        EXPECT_FALSE(t.page.GetModifiedFlag());
    }
    // Either argument may be null: a missing edit and a missing shape are both refused, and
    // neither leaves a step behind.
    PageWith t(MakeTable);
    EXPECT_FALSE(t.page.RecordShapeEdit(t.shape, nullptr));
    EXPECT_FALSE(t.page.RecordShapeEdit(nullptr, kCases[0].edit()));
    EXPECT_EQ(0, t.page.GetUndoCount());
}
