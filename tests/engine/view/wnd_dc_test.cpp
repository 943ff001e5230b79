// The window device context measures and draws in a view's page units when
// asked to prepare, and in pixels otherwise.
#include "ViewTestSupport.h"

#include "engine/view/FOWndDC.h"

using namespace viewtest;

namespace {
class WndDC : public ViewFixture<>
{
};

CPoint ToDevice(CDC& dc, CPoint pt)
{
    dc.LPtoDP(&pt);
    return pt;
}
} // namespace

TEST_F(WndDC, PreparedOnAZoomedViewItWorksInPageUnits)
{
    View().SetZoomScale(2.0);
    CFOWndDC prepared(&View(), 1);
    EXPECT_EQ(View().GetSafeHwnd(), prepared.GetWndHandle());
    EXPECT_EQ(MM_ANISOTROPIC, prepared.GetMapMode());
    const CPoint origin = ToDevice(prepared, CPoint(0, 0));
    EXPECT_EQ(CPoint(origin.x + 200, origin.y + 100), ToDevice(prepared, CPoint(100, 50)));

    CFOWndDC plain(&View(), 0);
    EXPECT_EQ(MM_TEXT, plain.GetMapMode());
    EXPECT_EQ(CPoint(100, 50), ToDevice(plain, CPoint(100, 50)));
}

TEST(WndDCWindow, OtherWindowsAndTheScreenStayInPixels)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"plain", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    {
        CFOWndDC dc(&wnd, 1); // not an editing view: nothing to prepare
        EXPECT_EQ(MM_TEXT, dc.GetMapMode());
        EXPECT_EQ(CPoint(7, 9), ToDevice(dc, CPoint(7, 9)));
    }
    wnd.DestroyWindow();

    CFOWndDC screen(nullptr, 1);
    EXPECT_EQ(nullptr, screen.GetWndHandle());
    EXPECT_NE(nullptr, screen.GetSafeHdc());
    EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN), screen.GetDeviceCaps(HORZRES));
}
