// The view over a document's pages: it shows the manager's current page
// whatever page a notice names, with an empty selection and no editor
// open, and stops showing pages when the manager goes away.
#include "ViewTestSupport.h"

#include "engine/model/FOMultiPageModel.h"
#include "engine/model/FOMultiPageModelManager.h"
#include "engine/shapes/FOStaticShape.h"
#include "engine/view/FOMultiPageView.h"
#include "framework/FrameWnd.h"

using namespace viewtest;

namespace {
// Takes the view class as a parameter so that the same two pages can be shown by the plain view
// and by one that counts hook calls. The manager owns the pages; m_pA and m_pB are borrowed and
// dangle once it is reset.
template <class TView>
class MultiPageOf : public ViewFixture<TView>
{
protected:
    // Replaces the fixture's single page with a manager of two. The view gets the manager only
    // when both pages are filled, and its initial update comes last.
    void AttachPage() override
    {
        m_pManager.reset(new CFOMultiPageModelManager);
        m_pA = m_pManager->AddNewPage(L"a");
        m_pB = m_pManager->AddNewPage(L"b");
        for (CFOMultiPageModel* p : { m_pA, m_pB })
        {
            p->SetCanvasRect(CRect(0, 0, 1000, 800));
            // Grid and margin lines are turned off so that a sampled pixel shows only the page or
            // a shape.
            p->GetFormProperties()->SetGridVisible(FALSE);
            p->GetFormProperties()->SetMarginLines(FALSE);
        }
        // Both pages have a square at the same place, so the colour at (30, 30) tells which page
        // is shown.
        CFORectShape* pRed = NewFilledRect(CRect(20, 20, 80, 80), kRed);
        m_pA->InsertShape(pRed);
        pRed->Release();
        CFORectShape* pBlue = NewFilledRect(CRect(20, 20, 80, 80), kBlue);
        m_pB->InsertShape(pBlue);
        pBlue->Release();
        this->m_pView->SetManager(m_pManager.get());
        this->m_pView->OnInitialUpdate();
    }
    void TearDown() override
    {
        // The base teardown runs while the manager and its pages still exist; they go afterwards.
        ViewFixture<TView>::TearDown();
        m_pManager.reset();
    }

    std::unique_ptr<CFOMultiPageModelManager> m_pManager;
    CFOMultiPageModel* m_pA = nullptr;
    CFOMultiPageModel* m_pB = nullptr;
};
using MultiPage = MultiPageOf<CFOMultiPageView>;

// Counts the page hook, which a program's view overrides.
class CHookedPageView : public CFOMultiPageView
{
public:
    void AfterPageUpdate() override { ++m_nAfterPage; }
    int m_nAfterPage = 0;
};
using HookedMultiPage = MultiPageOf<CHookedPageView>;
}

TEST_F(MultiPage, TheViewShowsTheCurrentPageAndFollowsTheManager)
{
    // Nothing has activated a page, so the current one is b, the page added last.
    EXPECT_EQ(m_pB, View().GetModel());
    EXPECT_EQ(kBlue, Pixel(30, 30));

    // Selects the blue square, so that the change of page has a selection to clear.
    Click(30, 30);
    ASSERT_EQ(1, View().GetSelection().GetCount());
    ASSERT_TRUE(m_pManager->ActivatePage(m_pA->GetPageId()));
    EXPECT_EQ(m_pA, View().GetModel());
    EXPECT_EQ(0, View().GetSelection().GetCount());
    EXPECT_EQ(kRed, Pixel(30, 30));
    // The view watches only the page it shows: activating a moves its registration from b to a.
    EXPECT_TRUE(m_pA->HasObserver(m_pView.get()));
    EXPECT_FALSE(m_pB->HasObserver(m_pView.get()));
}

TEST_F(MultiPage, ANoticeNamingAnotherPageStillShowsTheCurrentOneAndEndsEditing)
{
    CFOStaticShape* pText = new CFOStaticShape;
    pText->AddRef();
    pText->Create(CRect(200, 200, 300, 240), L"Text");
    m_pB->InsertShape(pText);
    ASSERT_TRUE(View().StartTextEdit(pText));
    // The notice names a while b is current. The view keeps b, but the notice is enough to close
    // the open editor.
    m_pManager->NotifyObservers(FO_HINT_ACTION, m_pA);
    EXPECT_EQ(m_pB, View().GetModel());
    EXPECT_EQ(nullptr, View().GetEditShape());
    pText->Release();
}

TEST_F(MultiPage, SettingTheSameManagerTwiceRegistersOnceAndItsEndLeavesNoPage)
{
    // The fixture has already set this manager; the null on the next line is ignored as well, so
    // the manager stays.
    m_pView->SetManager(m_pManager.get());
    m_pView->SetManager(nullptr);
    EXPECT_EQ(m_pManager.get(), m_pView->GetManager());
    m_pManager->RemoveObserver(m_pView.get());
    // Registered once: after one removal the manager no longer tells it.
    m_pManager->ActivatePage(m_pA->GetPageId());
    // The manager's current page is now a, but the view was not told and still shows b.
    EXPECT_EQ(m_pB, View().GetModel());
    // Registered again so that the view hears of the manager's end.
    m_pManager->AddObserver(m_pView.get());

    m_pManager.reset();
    EXPECT_EQ(nullptr, View().GetModel());
    EXPECT_FALSE(m_pView->HasManager());
    // Painting must work with no page at all: the window is filled with the system's workspace
    // colour.
    m_pView->Invalidate();
    EXPECT_EQ(::GetSysColor(COLOR_APPWORKSPACE), Pixel(30, 30));
}

// Never stored, but a program may create the view by its class name.
TEST(MultiPageViewClass, IsCreatableByName)
{
    CObject* pObject = CRuntimeClass::CreateObject("CFOMultiPageView");
    ASSERT_NE(nullptr, pObject);
    EXPECT_EQ(RUNTIME_CLASS(CFOMultiPageView), pObject->GetRuntimeClass());
    // CreateObject hands over a new object that the caller must delete.
    delete pObject;
}

TEST_F(HookedMultiPage, AChangeOfActivationCallsThePageHook)
{
    CFrameWnd frame; // keeps the active view without a window
    CHookedPageView& view = static_cast<CHookedPageView&>(*m_pView);
    // Drops the calls made while the fixture set the view up.
    view.m_nAfterPage = 0;
    frame.SetActiveView(&view);
    ASSERT_TRUE(view.IsViewActive());
    const int nAfterActivation = view.m_nAfterPage;
    // The number of calls for one activation is left open; the checks below only compare against
    // it.
    EXPECT_GE(nAfterActivation, 1);
    frame.SetActiveView(&view); // no change: no hook
    EXPECT_EQ(nAfterActivation, view.m_nAfterPage);
    frame.SetActiveView(nullptr);
    EXPECT_FALSE(view.IsViewActive());
    EXPECT_GT(view.m_nAfterPage, nAfterActivation);
}
