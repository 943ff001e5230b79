// The colours a colour picker starts from, and letting go of tracked copies.
#include "ViewTestSupport.h"

#include "engine/model/FOFormProperties.h"

using namespace viewtest;

namespace {
using CurrentColors = ViewFixture<>;
}

TEST_F(CurrentColors, FromTheFirstSelectedShapeElseFromThePage)
{
    CFOFormProperties* pForm = m_page.GetFormProperties();
    FO_VALUE value;
    FOSetColorValue(value, RGB(1, 2, 3));
    pForm->SetPropValue(P_ID_FORM_PAGE_COLOR, value);
    FOSetColorValue(value, RGB(4, 5, 6));
    pForm->SetPropValue(P_ID_FORM_TEXT_COLOR, value);
    CFORectShape* pShape = AddRect(CRect(40, 40, 120, 100), kRed);
    FOSetColorValue(value, RGB(7, 8, 9));
    pShape->GetDefaultProperty()->SetPropValue(P_ID_TEXT_COLOR, value);

    // Nothing is selected yet, so the page answers: its page colour for the first two, its text
    // colour for the third.
    COLORREF a = 0, b = 0, c = 0;
    EXPECT_TRUE(View().GetCurrentColors(a, b, c));
    EXPECT_EQ(a, RGB(1, 2, 3));
    EXPECT_EQ(b, RGB(1, 2, 3));
    EXPECT_EQ(c, RGB(4, 5, 6));

    Click(80, 70);
    ASSERT_EQ(View().GetSelection().GetCount(), 1);
    EXPECT_TRUE(View().GetCurrentColors(a, b, c));
    // The shape's fill now replaces the page colour in both places, and the text colour comes from
    // the shape's own record.
    EXPECT_EQ(a, kRed);
    EXPECT_EQ(b, kRed);
    EXPECT_EQ(c, RGB(7, 8, 9));
}

TEST_F(CurrentColors, ClearCachedShapesLetsGoOfTheTrackedCopies)
{
    CFORectShape* pShape = AddRect(CRect(40, 40, 120, 100), kRed);
    // Reads the reference count: Release returns what is left after taking back the reference just
    // added, so the count ends unchanged.
    auto references = [pShape] {
        pShape->AddRef();
        return pShape->Release();
    };
    const int nIdle = references();
    CFOCompList list;
    list.AddTail(pShape);
    View().BeginTracking(list);
    // Emptied so that the test's own list adds nothing to the count taken next.
    list.RemoveAll();
    const int nTracking = references();
    ASSERT_GT(nTracking, nIdle);
    View().ClearCachedShapes();
    // Exactly one reference goes with the cached copies. The rest belong to the tracking and go
    // with ResetTracking, which brings the count back to where it began.
    EXPECT_EQ(references(), nTracking - 1);
    EXPECT_EQ(View().GetTrackedShapes().GetCount(), 1) << "the tracked shapes themselves stay";
    View().ResetTracking();
    EXPECT_EQ(references(), nIdle);
}
