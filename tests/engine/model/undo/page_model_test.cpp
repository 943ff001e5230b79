// A page: its records and defaults, the contiguous tab order, observers and
// their hints, records found by id, the drawing order, copies, and the
// document title.
#include "UndoTestSupport.h"

#include "engine/model/FOFormProperties.h"
#include "engine/base/FOShapeKinds.h"
#include "engine/model/FOVersion.h"

#include <gtest/gtest.h>

namespace {
// A shape with a child window, as the control-like shapes will be.
class CWindowShape : public CFORectShape, public IFOWndControl
{
public:
    void EnableControlWindow(BOOL bEnable) override { enabled = bEnable; }
    // Starts at -1, neither TRUE nor FALSE. As -1 counts as true, a later EXPECT_FALSE passes only
    // if EnableControlWindow was really called.
    BOOL enabled = -1;
};

// Three rectangles put on the page directly; the page holds the only
// references.
void AddThree(CFODataModel& page, CFODrawShape* out[3])
{
    // At the default width of 40 the shapes start at x = 10, 60 and 110, so they don't overlap.
    // They get tab numbers 1 to 3 in that order.
    for (int i = 0; i < 3; ++i)
    {
        out[i] = NewRect(10 + 50 * i, 10);
        page.InsertShape(out[i]);
        out[i]->Release();
    }
}

// The type tag must be set along with the number, since the tag tells a reader which member of the
// value counts.
FO_VALUE IntValue(int n)
{
    FO_VALUE v;
    v.m_nValueType = FO_VALUE_INT;
    v.m_nValue = n;
    return v;
}
}

TEST(CFODataModel, ANewPageHasTheFormRecordAndItsDefaults)
{
    CFODataModel page;
    EXPECT_EQ(1, page.GetContainerCount());
    CFOFormProperties* pForm = page.GetFormProperties();
    ASSERT_NE(nullptr, pForm);
    EXPECT_EQ(0, page.GetShapeCount());
    // A page counts as modified from the start, so tests that check the flag clear it first.
    EXPECT_TRUE(page.GetModifiedFlag());
    EXPECT_FALSE(page.GetFormMode());
    EXPECT_FALSE(page.GetDesignFrame());
    EXPECT_TRUE(page.GetShowPorts());
    EXPECT_TRUE(page.GetPageShadow());
    EXPECT_EQ(RGB(255, 255, 255), pForm->GetPageColor());
    EXPECT_EQ(14, pForm->GetMarginLeft());
    EXPECT_EQ(14, pForm->GetMarginTop());
    EXPECT_EQ(14, pForm->GetMarginRight());
    EXPECT_EQ(14, pForm->GetMarginBottom());
    EXPECT_EQ(8, pForm->GetGridX());
    EXPECT_EQ(8, pForm->GetGridY());
    EXPECT_EQ(1, pForm->GetGridStyle());
    EXPECT_EQ(CString(L"Caption"), pForm->GetCaption());
    // One printed page, the fallback size without printer settings.
    EXPECT_EQ(CRect(0, 0, 767, 1059), page.GetPageRect());
    EXPECT_EQ(CRect(0, 0, 767, 1059), page.GetCanvasRect());
    EXPECT_EQ(7, page.GetVersion().m_nVersion);
    EXPECT_FALSE(page.CanUndo());
    ASSERT_NE(nullptr, page.GetOutlineShape());
    EXPECT_EQ(4, page.GetOutlineShape()->GetPointCount());
}

TEST(CFODataModel, FormModeTakesTheFormDefaultsOnInitialize)
{
    CFODataModel page;
    page.SetFormMode(TRUE);
    // Must follow SetFormMode, as the mode decides which defaults apply: here a 500 x 400 canvas
    // and a grid step of 10, against one printed page and a step of 8 on a plain page.
    page.InitFormDefaults();
    CFOFormProperties* pForm = page.GetFormProperties();
    EXPECT_EQ(CRect(0, 0, 500, 400), page.GetCanvasRect());
    EXPECT_EQ(10, pForm->GetGridX());
    EXPECT_TRUE(page.GetDesignFrame());
    EXPECT_TRUE(pForm->IsTitleBar());
    EXPECT_TRUE(pForm->Is3DBorder());
    // Switching form mode itself leaves the frame options off.
    page.SetFormMode(TRUE);
    // The mode was already on, yet setting it again cleared the options. Code that wants the title
    // bar or grid in form mode must switch them on after SetFormMode.
    EXPECT_FALSE(pForm->IsTitleBar());
    EXPECT_FALSE(pForm->IsGridVisible());
}

TEST(CFODataModel, TabNumbersStayOneToNAfterRemovals)
{
    struct Case
    {
        int nRemove; // index of the shape removed from five
        int expected[4];
    } cases[] = {
        {0, {1, 2, 3, 4}},
        {2, {1, 2, 3, 4}},
        {4, {1, 2, 3, 4}},
    };
    // Removing the first, a middle and the last of five covers a shift of all numbers, of some and
    // of none.
    for (const Case& c : cases)
    {
        CFODataModel page;
        CFODrawShape* shapes[5];
        for (int i = 0; i < 5; ++i)
        {
            shapes[i] = NewRect(10 * i, 0);
            EXPECT_TRUE(page.InsertShape(shapes[i]));
            EXPECT_EQ(i + 1, TabOrderOf(shapes[i]));
        }
        // The test keeps its own reference to each shape, so the removed one is still valid for
        // the second removal below.
        EXPECT_TRUE(page.RemoveShape(shapes[c.nRemove]));
        int k = 0;
        for (CFODrawShape* p : ShapesOf(page))
            EXPECT_EQ(c.expected[k++], TabOrderOf(p)) << "removing " << c.nRemove;
        // The shape is no longer on the page, so a repeated removal answers FALSE.
        EXPECT_FALSE(page.RemoveShape(shapes[c.nRemove]));
        for (CFODrawShape* p : shapes)
            p->Release();
    }
}

TEST(CFODataModel, ATabOrderSwapMarksThePageModified)
{
    CFODataModel page;
    CFODrawShape* s[3];
    AddThree(page, s);

    page.SetModifiedFlag(FALSE);
    // The shape holding number 3 is returned and receives the old number of s[0], so the numbers
    // stay 1 to 3 without a gap or duplicate.
    EXPECT_EQ(s[2], page.SetTabOrder(3, s[0]));
    EXPECT_EQ(3, TabOrderOf(s[0]));
    EXPECT_EQ(1, TabOrderOf(s[2]));
    EXPECT_TRUE(page.GetModifiedFlag());

    page.SetModifiedFlag(FALSE);
    // No shape holds 9, so there is nothing to swap with: the answer is null and s[1] keeps 2. The
    // page is marked modified all the same.
    EXPECT_EQ(nullptr, page.SetTabOrder(9, s[1]));
    EXPECT_EQ(2, TabOrderOf(s[1]));
    EXPECT_TRUE(page.GetModifiedFlag());
}

TEST(CFODataModel, InsertShapesRenumbersAShapeOnThePageButAddsItOnce)
{
    CFODataModel page;
    page.SetNumberedNames(TRUE);
    CFORectShape* pOn = NewRect(0, 0);
    page.InsertShape(pOn);
    CFORectShape* pNew = NewRect(50, 0);
    CFOCompList list;
    list.AddTail(pOn);
    list.AddTail(pNew);
    // The result counts only shapes new to the page, hence 1 for a list of two. The one already
    // there is not added twice but does move from number 1 to 2, so number 1 is left unused.
    EXPECT_EQ(1, page.InsertShapes(list));
    EXPECT_EQ(2, page.GetShapeCount());
    EXPECT_EQ(2, TabOrderOf(pOn));
    EXPECT_EQ(3, TabOrderOf(pNew)); // numbers are not closed up here
    EXPECT_EQ(CString(L"Rectangle1"), pNew->GetDefaultProperty()->GetName());
    pOn->Release();
    pNew->Release();
}

TEST(CFODataModel, RemoveShapesOfShapesNotOnThePageAnswersZeroAndMarksModified)
{
    CFODataModel page;
    CFORectShape* p = NewRect(0, 0);
    CFOCompList list;
    list.AddTail(p);
    page.SetModifiedFlag(FALSE);
    // The flag shows that a call was made, not that something was removed.
    EXPECT_EQ(0, page.RemoveShapes(list));
    EXPECT_TRUE(page.GetModifiedFlag());
    p->Release();
}

TEST(CFODataModel, ResetSendsHint1000OnceAndDestructionHint3086Once)
{
    // Declared outside the page's scope because the page still notifies it from its destructor.
    CObserverLog observer;
    {
        CFODataModel page;
        page.AddObserver(&observer);
        // Registering the same observer twice must not double its notifications, and a null one is
        // ignored; the hint counts of exactly 1 below depend on both.
        page.AddObserver(&observer);
        page.AddObserver(nullptr);
        EXPECT_TRUE(page.HasObserver(&observer));
        CFORectShape* p = NewRect(0, 0);
        // AddShape goes through an action, unlike InsertShape, and so accounts for the single
        // action hint checked at the end.
        page.AddShape(p);
        p->Release();
        page.ResetContent();
        EXPECT_EQ(0, page.GetShapeCount());
        // The undo history goes with the shapes; its actions would otherwise refer to content the
        // page has dropped.
        EXPECT_FALSE(page.CanUndo());
        EXPECT_EQ(1, observer.CountHint(FO_HINT_RESET_CONTENT));
        EXPECT_EQ(0, observer.CountHint(FO_HINT_PAGE_DESTROYED));
    }
    EXPECT_EQ(1, observer.CountHint(FO_HINT_PAGE_DESTROYED));
    EXPECT_EQ(1, observer.CountHint(FO_HINT_ACTION));
}

TEST(CFODataModel, RecordsAreFoundByIdAndTheLaterDuplicateIsRemoved)
{
    CFODataModel page;
    CFOFormProperties other;
    // Passing a local record works only because the page refuses it: the id is taken, so the page
    // never holds a pointer to it.
    EXPECT_FALSE(page.AddContainer(&other)); // 5020 is present
    EXPECT_FALSE(page.AddContainerAndDelete(new CFOFormProperties));
    EXPECT_TRUE(page.AddContainerAndDelete(new CFOBaseProperties(6000)));
    ASSERT_NE(nullptr, page.FindContainer(6000));
    EXPECT_EQ(nullptr, page.FindContainer(6001));
    EXPECT_FALSE(page.RemoveContainer(6001));
    EXPECT_TRUE(page.RemoveContainer(6000));
    EXPECT_EQ(1, page.GetContainerCount());

    // Model properties go to the first record that knows them, directly.
    page.ClearUndoRedo();
    // The history was cleared just before, so the closing CanUndo check shows that this write made
    // no undo step.
    EXPECT_TRUE(page.SetModelPropValue(P_ID_FORM_GRID_X, IntValue(12)));
    FO_VALUE value;
    EXPECT_TRUE(page.GetModelPropValue(value, P_ID_FORM_GRID_X));
    EXPECT_EQ(12, value.m_nValue);
    // No record on the page knows this property id, so the write is refused.
    EXPECT_FALSE(page.SetModelPropValue(1001, IntValue(1)));
    EXPECT_FALSE(page.CanUndo());
}

TEST(CFODataModel, CopyFromReversesTheRecordsAndCopiesTheShapes)
{
    CFODataModel source;
    source.AddContainerAndDelete(new CFOBaseProperties(6000));
    CFODrawShape* s[3];
    AddThree(source, s);
    source.GetFormProperties()->SetGridX(20);

    CFODataModel* pCopy = source.Clone();
    ASSERT_NE(nullptr, pCopy);
    ASSERT_EQ(2, pCopy->GetContainerCount());
    // The source holds the form record first and 6000 second; the copy has them the other way
    // round. Records should therefore be looked up by id, not by position.
    EXPECT_EQ(6000, pCopy->GetContainers().GetHead()->GetId());
    EXPECT_EQ(20, pCopy->GetFormProperties()->GetGridX());
    std::vector<CFODrawShape*> copies = ShapesOf(*pCopy);
    ASSERT_EQ(3u, copies.size());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NE(s[i], copies[i]);
        EXPECT_EQ(i + 1, TabOrderOf(copies[i]));
        // The copies belong to the new page alone, so deleting it frees them.
        EXPECT_EQ(1, copies[i]->GetRefCount());
    }
    // Clone hands the page over to the caller, who must delete it.
    delete pCopy;
}

TEST(CFODataModel, TheDrawingOrderMovesAShapeAndKeepsOneReference)
{
    CFODataModel page;
    CFODrawShape* s[3];
    AddThree(page, s);
    page.BringToFront(s[0]);
    // The list runs from back to front: the tail is drawn last and lies on top.
    EXPECT_EQ((std::vector<CFODrawShape*>{s[1], s[2], s[0]}), ShapesOf(page));
    page.SendToBack(s[0]);
    EXPECT_EQ((std::vector<CFODrawShape*>{s[0], s[1], s[2]}), ShapesOf(page));
    page.BringForward(s[2]); // already the tail
    page.SendBackward(s[0]); // already the head
    EXPECT_EQ((std::vector<CFODrawShape*>{s[0], s[1], s[2]}), ShapesOf(page));
    // One step forward swaps the shape with its next neighbour only, so s[0] ends between the
    // other two.
    page.BringForward(s[0]);
    EXPECT_EQ((std::vector<CFODrawShape*>{s[1], s[0], s[2]}), ShapesOf(page));
    // Moving a shape takes it out of the list and puts it back. A count of 1 shows that the page's
    // only reference was neither lost on the way, which would delete the shape, nor doubled.
    for (CFODrawShape* p : s)
        EXPECT_EQ(1, p->GetRefCount());
}

TEST(CFODataModel, TheDocumentTitleCarriesAnAsteriskWhileAStepCanBeUndone)
{
    CFODataModel page;
    CString strDoc = L"Board";
    // With nothing to undo the text needs no change, so the answer is FALSE. The page has still
    // taken Board as its title, and the later calls build on that.
    EXPECT_TRUE(page.UpdateDocumentTitle(strDoc) == FALSE);
    EXPECT_EQ(CString(L"Board"), page.GetTitle());

    CFORectShape* p = NewRect(0, 0);
    page.AddShape(p);
    p->Release();
    EXPECT_TRUE(page.UpdateDocumentTitle(strDoc));
    EXPECT_EQ(CString(L"Board *"), strDoc);

    // The title already ends in an asterisk, so no second one is added although a step can be
    // undone.
    page.SetTitle(L"Star*");
    EXPECT_TRUE(page.UpdateDocumentTitle(strDoc));
    EXPECT_EQ(CString(L"Star*"), strDoc);

    // An overlong title is cut: 600 characters come back as 509.
    page.SetTitle(CString(L'x', 600));
    page.UpdateDocumentTitle(strDoc);
    EXPECT_EQ(509, strDoc.GetLength());
}

TEST(CFODataModel, DesignModeDisablesTheWindowsOfControlShapes)
{
    CFODataModel page;
    CWindowShape* pControl = new CWindowShape;
    pControl->AddRef();
    pControl->Create(CRect(0, 0, 20, 20), CString());
    page.InsertShape(pControl);
    // The page reaches the control through its IFOWndControl interface and passes on the opposite
    // of the design mode, so a control doesn't react while it is being laid out.
    page.SetDesignMode(TRUE);
    EXPECT_FALSE(pControl->enabled);
    EXPECT_TRUE(page.GetFormProperties()->IsDesignMode());
    page.SetDesignMode(FALSE);
    EXPECT_TRUE(pControl->enabled);
    pControl->Release();
}

TEST(CFODataModel, DefaultNamesComeFromTheTypeCode)
{
    CFODataModel page;
    EXPECT_EQ(CString(L"Group"), page.GetTypeBaseName(89));
    EXPECT_EQ(CString(L"Custom"), page.GetTypeBaseName(77));
    EXPECT_EQ(CString(L"Radio0\r\nRadio1\r\nRadio2\r\nRadio3"), page.GetDefaultCaption(7));
    // While numbering is off the unique name is just the base name, even if several shapes then
    // share it.
    EXPECT_EQ(CString(L"Rectangle"), page.GetUniqueName(30));
    page.SetNumberedNames(TRUE);
    page.SetNumberedCaptions(TRUE);
    EXPECT_EQ(CString(L"Rectangle1"), page.GetUniqueName(30));
    // Numbering is on, yet this caption stays as it is: it is a list of four lines, each with its
    // own number already.
    EXPECT_EQ(CString(L"Radio0\r\nRadio1\r\nRadio2\r\nRadio3"), page.GetUniqueCaption(7));
}
