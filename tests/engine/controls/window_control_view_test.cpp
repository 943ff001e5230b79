// A view and the windows of window-control shapes: the page shown attaches
// them, removing a shape (also inside a group) detaches its window, undo
// brings it back, and a view showing another page lets the windows go.
#include "tests/engine/view/ViewTestSupport.h"

#include "engine/controls/FOWndControlShape.h"
#include "engine/shapes/FOGroupShape.h"

#include <gtest/gtest.h>

namespace {
// Counts its attachments and hosts a plain child window of the view.
class CCountingControl : public CFOWndControlShape
{
public:
    int AttachWindow(CWnd* pView) override
    {
        ++m_nAttached;
        CWnd* pWnd = new CWnd;
        pWnd->Attach(::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, pView->GetSafeHwnd(), nullptr,
                                       nullptr, nullptr));
        SetWindow(pWnd);
        return 1;
    }
    bool HasWindow() const { return GetWindow() && ::IsWindow(GetWindow()->GetSafeHwnd()); }
    int m_nAttached = 0;
};

CCountingControl* NewControl(const CRect& rc)
{
    // Held by the caller, who releases it once the page or a group holds it.
    CCountingControl* p = new CCountingControl;
    p->AddRef();
    p->Create(rc, CString());
    return p;
}

class ControlsInView : public viewtest::ViewFixture<>
{
protected:
    void AttachPage() override
    {
        m_pLoose = NewControl(CRect(10, 10, 60, 40));
        m_page.InsertShape(m_pLoose);
        m_pLoose->Release();
        m_pInner = NewControl(CRect(100, 10, 150, 40));
        CFOGroupShape* pGroup = new CFOGroupShape;
        pGroup->AddRef();
        pGroup->AddChild(m_pInner);
        m_pInner->Release();
        pGroup->UpdateComp();
        m_page.InsertShape(pGroup);
        pGroup->Release();
        m_pGroup = pGroup;
        viewtest::ViewFixture<>::AttachPage();
    }
    CCountingControl* m_pLoose = nullptr;
    CCountingControl* m_pInner = nullptr;
    CFOGroupShape* m_pGroup = nullptr;
};
} // namespace

TEST_F(ControlsInView, ThePageShownAttachesAndRemovalDetaches)
{
    EXPECT_EQ(1, m_pLoose->m_nAttached);
    EXPECT_EQ(1, m_pInner->m_nAttached);
    EXPECT_TRUE(m_pLoose->HasWindow());
    EXPECT_TRUE(m_pInner->HasWindow());
    EXPECT_EQ(View().GetSafeHwnd(), ::GetParent(m_pInner->GetWindow()->GetSafeHwnd()));

    // Removed as one undoable step: the group's member lets its window go,
    // and undo attaches it again.
    m_pGroup->AddRef();
    CFOCompList both;
    both.AddTail(m_pGroup);
    View().DoRemoveShapes(both);
    EXPECT_FALSE(m_pInner->HasWindow());
    EXPECT_TRUE(m_pLoose->HasWindow());
    m_page.Undo();
    EXPECT_TRUE(m_pInner->HasWindow());
    EXPECT_EQ(2, m_pInner->m_nAttached);
    m_pGroup->Release();

    // Another page shown: the windows of the page left are let go.
    CFODataModel other;
    other.SetCanvasRect(CRect(0, 0, 500, 500));
    View().SetModel(&other);
    EXPECT_FALSE(m_pLoose->HasWindow());
    EXPECT_FALSE(m_pInner->HasWindow());
    View().SetModel(&m_page);
    EXPECT_TRUE(m_pLoose->HasWindow());
    EXPECT_EQ(2, m_pLoose->m_nAttached);
}
