// Pushable and settable control shapes on a page that is not being
// designed, driven through a real view by the messages the mouse and the
// keyboard send, and read back by the view's pixels.
#include "engine/controls/FOButtonShape.h"
#include "engine/controls/FOCheckShape.h"
#include "engine/controls/FOHyLinkShape.h"
#include "engine/controls/FORadioShape.h"
#include "framework/MessageBox.h"
#include "tests/engine/view/ViewTestSupport.h"

#include <gtest/gtest.h>

namespace {
using viewtest::kBlack;
using viewtest::kWhite;

// A page in run mode, with every message box the click actions would show
// answered "No" and counted.
class ControlView : public viewtest::ViewFixture<>
{
protected:
    void SetUp() override
    {
        viewtest::ViewFixture<>::SetUp();
        m_page.GetFormProperties()->SetDesignMode(FALSE);
        AfxSetMessageBoxHook([this](LPCTSTR lpszText, LPCTSTR, UINT) {
            m_asks.push_back(lpszText);
            return IDNO;
        });
    }
    void TearDown() override
    {
        AfxSetMessageBoxHook(nullptr);
        viewtest::ViewFixture<>::TearDown();
    }

    template<class TShape> TShape* AddControl(const CRect& rc, LPCWSTR caption)
    {
        TShape* p = new TShape;
        p->AddRef();
        p->Create(rc, caption);
        m_page.InsertShape(p);
        p->Release();
        m_pView->RedrawBackBuffer();
        return p;
    }
    // A click action that opens a file: running it asks first.
    static void GiveClickAction(CFODrawShape* pShape)
    {
        pShape->GetDefaultProperty()->SetClickAction(CFODrawShape::ClickOpenFile);
        pShape->GetDefaultProperty()->SetClickTarget(L"C:\\nothing\\here.txt");
    }
    void DoubleClick(int x, int y)
    {
        Down(x, y);
        Up(x, y);
        m_pView->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(x, y));
        Up(x, y);
    }
    void Key(UINT nMsg, UINT nChar) { m_pView->SendMessage(nMsg, nChar, 0); }

    std::vector<CString> m_asks;
};

const CRect kButton(40, 40, 160, 80);
}

TEST_F(ControlView, ButtonPressedDraggedOffKeepsItsLookAndAReleaseOutsideRunsNothing)
{
    CFOButtonShape* pButton = AddControl<CFOButtonShape>(kButton, L"OK");
    GiveClickAction(pButton);
    // Raised: white at the left, black at the right.
    EXPECT_EQ(kWhite, Pixel(40, 60));
    EXPECT_EQ(kBlack, Pixel(159, 60));

    Down(100, 60);
    EXPECT_TRUE(pButton->IsPressed());
    EXPECT_EQ(kBlack, Pixel(40, 60));
    EXPECT_EQ(kWhite, Pixel(159, 60));

    // Off the button the view hands the moves to no shape: the look stays.
    Move(250, 200);
    Move(300, 220);
    EXPECT_TRUE(pButton->IsPressed());
    EXPECT_EQ(kBlack, Pixel(40, 60));

    Up(300, 220);
    EXPECT_FALSE(pButton->IsPressed());
    EXPECT_FALSE(pButton->IsTracking());
    EXPECT_EQ(kWhite, Pixel(40, 60));
    EXPECT_TRUE(m_asks.empty()) << "a release off the button ran its click action";
}

TEST_F(ControlView, ButtonReleasedOverItRunsItsClickActionOnce)
{
    CFOButtonShape* pButton = AddControl<CFOButtonShape>(kButton, L"OK");
    GiveClickAction(pButton);
    Down(100, 60);
    Move(120, 70);
    Up(120, 70);
    ASSERT_EQ(1u, m_asks.size());
    EXPECT_NE(-1, m_asks[0].Find(L"C:\\nothing\\here.txt"));
    EXPECT_FALSE(pButton->IsPressed());
    EXPECT_EQ(kWhite, Pixel(40, 60));
}

TEST_F(ControlView, ButtonDraggedOffAndBackIsPressedAgainAndRuns)
{
    CFOButtonShape* pButton = AddControl<CFOButtonShape>(kButton, L"OK");
    GiveClickAction(pButton);
    Down(100, 60);
    // A move that still reaches the button but lies on its excluded edge.
    pButton->OnMouseMove(MK_LBUTTON, CPoint(160, 60));
    EXPECT_FALSE(pButton->IsPressed());
    EXPECT_TRUE(pButton->IsTracking());
    Move(100, 60);
    EXPECT_TRUE(pButton->IsPressed());
    Up(100, 60);
    EXPECT_EQ(1u, m_asks.size());
}

TEST_F(ControlView, SpaceBarPressesAndReleasesWithoutAClickAction)
{
    CFOButtonShape* pButton = AddControl<CFOButtonShape>(kButton, L"OK");
    GiveClickAction(pButton);
    // Keys reach the first selected shape; the page shows the look on its
    // next repaint.
    pButton->SetOwnerWnd(m_pView.get());
    pButton->OnKeyDown(VK_SPACE, 1, 0);
    EXPECT_TRUE(pButton->IsPressed());
    m_pView->RedrawBackBuffer();
    EXPECT_EQ(kBlack, Pixel(40, 60));
    pButton->OnKeyUp(VK_SPACE, 1, 0);
    EXPECT_FALSE(pButton->IsPressed());
    m_pView->RedrawBackBuffer();
    EXPECT_EQ(kWhite, Pixel(40, 60));
    // A second release without a press does nothing.
    pButton->OnKeyUp(VK_SPACE, 1, 0);
    EXPECT_FALSE(pButton->IsPressed());
    EXPECT_TRUE(m_asks.empty());
}

TEST_F(ControlView, DesignModeNeverPressesTheButton)
{
    CFOButtonShape* pButton = AddControl<CFOButtonShape>(kButton, L"OK");
    GiveClickAction(pButton);
    m_page.GetFormProperties()->SetDesignMode(TRUE);
    Down(100, 60);
    EXPECT_FALSE(pButton->IsPressed());
    Up(100, 60);
    EndCaptureForTest();
    EXPECT_TRUE(m_asks.empty());
}

TEST_F(ControlView, CheckBoxTogglesOnReleaseOverItTwiceOnDoubleClickAndNotOffIt)
{
    CFOCheckShape* pCheck = AddControl<CFOCheckShape>(CRect(40, 100, 200, 130), L"Remember");
    GiveClickAction(pCheck);
    // The box is (40, 109, 53, 122); the 3-D cross passes (45, 114).
    EXPECT_EQ(kWhite, Pixel(45, 114));

    Click(120, 115); // on the caption
    EXPECT_EQ(1, pCheck->GetCheck());
    EXPECT_EQ(kBlack, Pixel(45, 114));
    EXPECT_EQ(1u, m_asks.size());

    DoubleClick(46, 115);
    EXPECT_EQ(1, pCheck->GetCheck()) << "a double click toggles twice";
    // The view repaints after presses and releases only, and a double click
    // brings no release: the page shows the state on its next repaint.
    m_pView->RedrawBackBuffer();
    EXPECT_EQ(kBlack, Pixel(45, 114));

    Down(46, 115);
    EXPECT_TRUE(pCheck->IsHover());
    Up(300, 250);
    EXPECT_FALSE(pCheck->IsHover());
    EXPECT_EQ(1, pCheck->GetCheck()) << "a release off the box toggled it";
    EXPECT_EQ(2u, m_asks.size()) << "the click action ran off the box";

    Click(46, 115);
    EXPECT_EQ(0, pCheck->GetCheck());
    EXPECT_EQ(kWhite, Pixel(45, 114));

    // The space bar's release toggles, even without its press.
    pCheck->OnKeyUp(VK_SPACE, 1, 0);
    EXPECT_EQ(1, pCheck->GetCheck());
    pCheck->OnKeyUp('A', 1, 0);
    EXPECT_EQ(1, pCheck->GetCheck());
}

TEST_F(ControlView, RadioGroupSelectsTheClickedItemAndNoneBelowOrBesideThem)
{
    CFORadioShape* pRadio = AddControl<CFORadioShape>(CRect(40, 100, 240, 200), L"One\r\nTwo\r\n\r\nThree\r\n");
    CStringArray items;
    pRadio->GetItems(items);
    ASSERT_EQ(3, items.GetSize());
    EXPECT_EQ(0, pRadio->GetSelectedIndex());

    // Rows are at least 12 units high; the button column is 18 wide.
    CClientDC dc(m_pView.get());
    CFont* pOld = dc.SelectObject(pRadio->GetDefaultProperty()->GetFont(&dc));
    const int h = FOControlLineHeight(&dc);
    dc.SelectObject(pOld);
    pRadio->GetDefaultProperty()->ResetFont();

    const struct
    {
        CPoint at;
        int nSelected;
    } clicks[] = {
        {CPoint(45, 100 + 2 * h + h / 2), 2},  // the third item's button
        {CPoint(60, 100 + h + h / 2), 1},      // the second item's text
        {CPoint(45, 100 + 3 * h + 4), -1},     // below the last item
        {CPoint(45, 100 + h / 2), 0},
        {CPoint(230, 100 + h / 2), -1},        // right of the first item's text
    };
    for (const auto& c : clicks)
    {
        Click(c.at.x, c.at.y);
        EXPECT_EQ(c.nSelected, pRadio->GetSelectedIndex()) << c.at.x << ", " << c.at.y;
    }
    // A double click selects as well.
    DoubleClick(45, 100 + 2 * h + h / 2);
    EXPECT_EQ(2, pRadio->GetSelectedIndex());
    // The space bar never changes the selection.
    pRadio->OnKeyDown(VK_SPACE, 1, 0);
    pRadio->OnKeyUp(VK_SPACE, 1, 0);
    EXPECT_EQ(2, pRadio->GetSelectedIndex());
}

TEST_F(ControlView, HyperLinkPressesAndRunsOnlyWhenReleasedOverIt)
{
    CFOHyLinkShape* pLink = AddControl<CFOHyLinkShape>(kButton, L"www");
    GiveClickAction(pLink);
    EXPECT_EQ(kWhite, Pixel(40, 60));
    Down(100, 60);
    EXPECT_TRUE(pLink->IsPressed());
    EXPECT_EQ(kBlack, Pixel(40, 60));
    Move(300, 220);
    Up(300, 220);
    EXPECT_FALSE(pLink->IsPressed());
    EXPECT_EQ(kWhite, Pixel(40, 60));
    EXPECT_TRUE(m_asks.empty());
    Click(100, 60);
    EXPECT_EQ(1u, m_asks.size());
}

TEST_F(ControlView, MouseCaptureGoesToTheOwnerWindowAndBack)
{
    CFOButtonShape* pButton = AddControl<CFOButtonShape>(kButton, L"OK");
    pButton->SetMouseCapture(TRUE); // no owner yet: nothing
    EXPECT_NE(m_pView->m_hWnd, ::GetCapture());
    pButton->SetOwnerWnd(m_pView.get());
    pButton->SetMouseCapture(TRUE);
    EXPECT_EQ(m_pView->m_hWnd, ::GetCapture());
    pButton->SetMouseCapture(FALSE);
    EXPECT_EQ(nullptr, ::GetCapture());
}
