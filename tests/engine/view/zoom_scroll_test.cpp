// Zoom steps and their bounds, the zoom anchored at the pointer, and the
// scroll bars and wheel moving the page (the window repainted from the back
// buffer, read back by pixels).
#include "ViewTestSupport.h"

#include <algorithm>

using namespace viewtest;

namespace {
// The pointer is placed for the view alone: moving the display's real
// pointer would disturb other window tests running beside these.
class CPointerView : public CFODrawView
{
public:
    CPoint m_ptScreen = CPoint(0, 0);

protected:
    CPoint GetPointerScreenPos() const override { return m_ptScreen; }
};

class ZoomScroll : public ViewFixture<CPointerView>
{
protected:
    void PointerAt(int x, int y)
    {
        CPoint pt(x, y);
        ::ClientToScreen(m_pView->m_hWnd, &pt);
        m_pView->m_ptScreen = pt;
    }
};
}

TEST_F(ZoomScroll, ZoomStepsAreBoundedBetweenTheSinglePrecisionTenthAndFifteen)
{
    PointerAt(10, 10);
    for (int i = 0; i < 12; ++i)
        Command(FO_CMD_ZOOM_IN);
    EXPECT_DOUBLE_EQ(14.551915228366852, View().GetZoomScale());
    // The commands are disabled where a step would leave the bounds; the
    // steps themselves stop at the bounds.
    View().ZoomIn();
    EXPECT_EQ(15.0, View().GetZoomScale());

    View().SetZoomScale(0.12);
    View().ZoomOut();
    EXPECT_EQ(0.10000000149011612, View().GetZoomScale());

    View().SetZoomPercent(2000, FALSE);
    EXPECT_EQ(15.0, View().GetZoomScale());
    View().SetZoomPercent(100, FALSE);
    EXPECT_EQ(1.0, View().GetZoomScale());
}

TEST_F(ZoomScroll, ThePagePointUnderThePointerStaysUnderIt)
{
    PointerAt(200, 150);
    CPoint before(200, 150);
    View().DeviceToLogicalPoint(before);
    Command(FO_CMD_ZOOM_IN);
    Command(FO_CMD_ZOOM_IN);
    CPoint after(200, 150);
    View().DeviceToLogicalPoint(after);
    EXPECT_NEAR(before.x, after.x, 1);
    EXPECT_NEAR(before.y, after.y, 1);
    EXPECT_GT(View().GetScrollPosition().x, 0);
}

TEST_F(ZoomScroll, AWholeCanvasInTheWindowIsCentredAndNotScrolled)
{
    View().SetZoomPercent(20, FALSE);
    EXPECT_EQ(CPoint(0, 0), View().GetScrollPosition());
    // 1000 x 800 at 0.2 is 200 x 160, centred in the window, which has no
    // scroll bars any more.
    CRect rc;
    m_pView->GetClientRect(&rc);
    EXPECT_EQ(0, ::GetScrollPos(m_pView->m_hWnd, SB_VERT));
    EXPECT_EQ(CPoint((rc.Width() - 200) / 2, (rc.Height() - 160) / 2), ClientOf(0, 0));
}

TEST_F(ZoomScroll, ScrollBarsAndWheelMoveThePageAndRepaintIt)
{
    AddRect(CRect(100, 100, 200, 160), kBlue);
    EXPECT_EQ(kBlue, Pixel(150, 105));

    m_pView->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(CPoint(0, 10), View().GetScrollPosition());
    EXPECT_EQ(10, ::GetScrollPos(m_pView->m_hWnd, SB_VERT));
    EXPECT_EQ(kWhite, Pixel(150, 155));
    EXPECT_EQ(kBlue, Pixel(150, 145));

    m_pView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_EQ(CPoint(0, 40), View().GetScrollPosition());
    EXPECT_EQ(kBlue, Pixel(150, 65));
    EXPECT_EQ(kWhite, Pixel(150, 125));

    m_pView->SendMessage(WM_HSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(CPoint(400, 40), View().GetScrollPosition());
    EXPECT_EQ(kWhite, Pixel(10, 65));

    m_pView->SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    m_pView->SendMessage(WM_HSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(CPoint(600, 500), View().GetScrollPosition()); // the last 400 x 300 of 1000 x 800

    m_pView->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(WHEEL_DELTA)), 0);
    EXPECT_EQ(CPoint(600, 470), View().GetScrollPosition());
    m_pView->SendMessage(WM_VSCROLL, SB_TOP, 0);
    m_pView->SendMessage(WM_HSCROLL, SB_TOP, 0);
    EXPECT_EQ(kBlue, Pixel(150, 105));
}

TEST_F(ZoomScroll, PrintPagesTileTheFormRowByRow)
{
    m_page.SetCanvasRect(CRect(0, 0, 2000, 1000));
    struct FixedPage : CFODrawView
    {
        CSize GetPrintPageSize() override { return CSize(800, 600); }
    } view;
    view.SetModel(&m_page);
    EXPECT_EQ(6, view.GetPrintPageCount());
    CRect rc;
    view.GetPrintPageRect(rc, 4);
    EXPECT_EQ(CRect(0, 600, 800, 1200), rc);
    view.GetPrintPageRect(rc, 3);
    EXPECT_EQ(CRect(1600, 0, 2400, 600), rc);
    view.GetPrintPageRect(rc, 0);
    EXPECT_TRUE(rc.IsRectEmpty());
}

TEST_F(ZoomScroll, ZoomingToARectangleFitsAndCentresIt)
{
    View().ZoomToRect(200, 100, 300, 200);
    // 100 x 100 units into a window of about 400 x 300: the height decides.
    CRect rc;
    m_pView->GetClientRect(&rc);
    EXPECT_DOUBLE_EQ(std::min((rc.right + 1.0) / 100, (rc.bottom + 1.0) / 100), View().GetZoomScale());
    const CPoint centre = ClientOf(250, 150);
    EXPECT_NEAR(rc.Width() / 2, centre.x, 3);
    EXPECT_NEAR(rc.Height() / 2, centre.y, 3);
}

TEST_F(ZoomScroll, ADragNearTheEdgeScrollsInStepsOf40UntilTheRelease)
{
    Down(200, 150);
    View().SetMouseState(5); // dragging a zoom rectangle
    Move(390, 150);
    ASSERT_TRUE(View().StartAutoScrollNear(CPoint(390, 150)));
    // Two timer steps; a busy machine may hold timers back for a while.
    const DWORD start = ::GetTickCount();
    while (View().GetScrollPosition().x < 80 && ::GetTickCount() - start < 15000)
        Pump(1);
    const CPoint scrolled = View().GetScrollPosition();
    EXPECT_GE(scrolled.x, 80);
    EXPECT_EQ(0, scrolled.x % 40);
    EXPECT_EQ(0, scrolled.y);
    Up(390, 150);
    const CPoint after = View().GetScrollPosition();
    // A timer step left running after the release would scroll within this
    // pause; one that does not come cannot fail the check.
    ::Sleep(200);
    Pump();
    EXPECT_EQ(after, View().GetScrollPosition());
    // Nowhere near an edge, nothing starts.
    EXPECT_FALSE(View().StartAutoScrollNear(CPoint(200, 150)));
}
