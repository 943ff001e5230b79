// One page of a document: its page record, its copy, and the item it draws
// in the page navigator.
#include "PagesTestSupport.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/model/FOMultiPageModel.h"
#include "engine/model/FOMultiPageModelManager.h"
#include "engine/shapes/FOPageProperties.h"
#include "tests/platform/framework/GdiTestSupport.h"

#include <gtest/gtest.h>

namespace {
// Looks at one page by itself: the record a new page starts with, what a copy takes along, and the
// pixels of its navigator item. The drawing test reads its expected colours from the same globals
// that FOInit prepares once for the suite, and draws each state on a fresh page and canvas.
class MultiPageModel : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { FOInit(); }
    CTestPrinterSource m_printers;
    CPrinterScope m_scope{&m_printers};
};
}

TEST_F(MultiPageModel, ANewPageHasAFreshPageRecord)
{
    CFOMultiPageModel page;
    CFOPageProperties* pRecord = page.GetPageProperties();
    ASSERT_NE(nullptr, pRecord);
    EXPECT_EQ(0, pRecord->GetPageId());
    EXPECT_FALSE(pRecord->IsSelected());
    EXPECT_TRUE(pRecord->GetPageRect().IsRectEmpty());
    EXPECT_EQ(CString(), pRecord->GetCaption());
    EXPECT_EQ(RGB(255, 255, 255), pRecord->GetPageColor());
    EXPECT_EQ(2, page.GetContainerCount()) << "the form record and the page record";
    // This page was made directly and not by a manager's AddNewPage, so it has none.
    EXPECT_EQ(nullptr, page.GetManager());
    EXPECT_EQ(0, page.GetExtraNumber());
}

TEST_F(MultiPageModel, ACopyCarriesTheRecordTheExtrasAndTheManager)
{
    CFOMultiPageModelManager manager;
    CFOMultiPageModel* pPage = manager.AddNewPage(L"Original");
    pPage->SetExtraText(L"kept");
    pPage->SetExtraNumber(42);
    CFORectShape* p = NewRect(5, 5);
    pPage->InsertShape(p);
    p->Release();

    CFODataModel* pClone = pPage->Clone();
    // Clone returns the base type, so the cast proves that the copy is a full document page and
    // not just a plain model.
    CFOMultiPageModel* pCopy = dynamic_cast<CFOMultiPageModel*>(pClone);
    ASSERT_NE(nullptr, pCopy);
    EXPECT_EQ(CString(L"Original"), pCopy->GetCaption());
    EXPECT_EQ(pPage->GetPageId(), pCopy->GetPageId());
    EXPECT_EQ(CString(L"kept"), pCopy->GetExtraText());
    EXPECT_EQ(42, pCopy->GetExtraNumber());
    EXPECT_EQ(&manager, pCopy->GetManager());
    EXPECT_EQ(1, pCopy->GetShapeCount());
    // The copy needs a record of its own, or a new caption on one page would change the other.
    EXPECT_NE(pPage->GetPageProperties(), pCopy->GetPageProperties());
    // The copy knows the manager but belongs to the caller, who must delete it.
    delete pClone;
}

TEST_F(MultiPageModel, TheNavigatorItemShowsTheSelection)
{
    // A COLORREF keeps red in its lowest byte, so this is red FF, green FE, blue F8.
    const COLORREF kPaper = 0xF8FEFF;
    const COLORREF kCaption = FOGetGlobals().clrActiveCaption;
    for (BOOL bSelected : {FALSE, TRUE})
    {
        CFOMultiPageModel page;
        page.SetCaption(L"Intro");
        page.SetSelected(bSelected);
        // The item leaves 10 pixels of the canvas free to the right and below.
        page.GetPageProperties()->SetPageRect(CRect(0, 0, 120, 140));
        Canvas canvas(130, 150);
        page.DrawItem(&canvas.dc, 1);
        // The page picture: paper inside a black frame, its shadow below.
        EXPECT_EQ(kPaper, canvas.dc.GetPixel(60, 50));
        EXPECT_EQ(RGB(0, 0, 0), canvas.dc.GetPixel(6, 50));
        EXPECT_EQ(FOGetGlobals().clr3DDkShadow, canvas.dc.GetPixel(114, 50));
        // Only a selected item frames the picture in navy and fills its
        // caption area.
        EXPECT_EQ(bSelected ? RGB(0, 0, 128) : RGB(255, 255, 255), canvas.dc.GetPixel(4, 50)) << bSelected;
        EXPECT_EQ(bSelected ? kCaption : RGB(255, 255, 255), canvas.dc.GetPixel(5, 135)) << bSelected;
        // More than 1000 pixels means a filled area; a few matching pixels elsewhere would not
        // count as a selection.
        EXPECT_EQ(bSelected, canvas.Count(kCaption) > 1000) << bSelected;
    }
}
