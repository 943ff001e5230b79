// A whiteboard page tells its views and the page navigator when a list of
// shapes comes or goes, keeps its locked shapes on removal, binds each shape
// it takes, and draws its navigator item with the caption alone.
#include "engine/base/DiagramGlobals.h"
#include "engine/base/FOCompList.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOPageProperties.h"
#include "engine/shapes/FORectShape.h"
#include "engine/view/FODrawView.h"
#include "engine/view/FONavPaneWnd.h"
#include "framework/DC.h"
#include "whiteboard/app/ExtDataManager.h"
#include "whiteboard/app/ExtDataModel.h"
#include "tests/engine/view/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using viewtest::kRed;

// A red rectangle held once by the caller.
CFORectShape* NewRedRect(const CRect& rc)
{
    return viewtest::NewFilledRect(rc, kRed);
}

// The view tests' pixel reader.
struct Grabber : viewtest::ViewFixture<>
{
    using viewtest::ViewFixture<>::Grab;
};

// UpdateWindow runs a pending WM_PAINT before it returns, so the pixels read are current. It also
// uses up the window's update region, so a test has to call WaitsForPaint before it calls this.
std::vector<COLORREF> Pixels(HWND hWnd, const CRect& rc)
{
    ::UpdateWindow(hWnd);
    HDC hWindow = ::GetDC(hWnd);
    std::vector<COLORREF> v = Grabber::Grab(hWindow, rc);
    ::ReleaseDC(hWnd, hWindow);
    return v;
}

// One pixel of exactly this colour is enough. The window is painted first, through Pixels.
bool Shows(HWND hWnd, const CRect& rc, COLORREF cr)
{
    for (COLORREF c : Pixels(hWnd, rc))
        if (c == cr)
            return true;
    return false;
}

// Only looks: with FALSE for the erase flag and no rectangle to fill, the update region stays as
// it is.
bool WaitsForPaint(HWND hWnd)
{
    return ::GetUpdateRect(hWnd, nullptr, FALSE) != FALSE;
}

// A page shown in a view and in the page navigator.
class PageNotices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The frame has to be visible, since children of a hidden window get no update region and
        // the paint checks would find nothing.
        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), L"frame", WS_POPUP | WS_CLIPCHILDREN | WS_VISIBLE, 30,
                                     30, 680, 520, nullptr, nullptr));
        m_pPage = dynamic_cast<CExtDataModel*>(m_manager.AddNewPage(L"One"));
        ASSERT_NE(m_pPage, nullptr);
        m_pPage->SetCanvasRect(CRect(0, 0, 300, 240));
        ASSERT_TRUE(m_view.Create(&m_frame, CRect(0, 0, 320, 260), 1));
        m_view.SetBufferedDrawing(TRUE);
        m_view.SetModel(m_pPage);
        m_view.OnInitialUpdate();
        ASSERT_TRUE(m_nav.Create(WS_VISIBLE, CRect(340, 0, 660, 500), &m_frame, 7));
        m_nav.SetModelManager(&m_manager);
        // Settles the painting left over from the setup, because the tests begin from windows that
        // wait for nothing.
        PumpRounds(3, 2);
        ::UpdateWindow(m_view.m_hWnd);
        ::UpdateWindow(m_nav.m_hWnd);
    }
    void TearDown() override
    {
        // The navigator and the view go while the page and the manager they were given still
        // exist.
        m_nav.DestroyWindow();
        m_view.DestroyWindow();
        m_frame.DestroyWindow();
    }
    // The thumbnail's place within the navigator item. The first test uses it in the navigator's
    // client area, the last one in a memory bitmap.
    CRect Picture() { return m_pPage->GetItemPictureRect(); }

    CWnd m_frame;
    CExtDataManager m_manager;
    CExtDataModel* m_pPage = nullptr;
    CFODrawView m_view;
    CFONavPaneWnd m_nav;
};

} // namespace

TEST_F(PageNotices, AddingAListRepaintsTheViewsAndTheNavigatorsThumbnail)
{
    // Without these three checks a leftover paint request or red pixel could make the expectations
    // below pass with no notice sent.
    ASSERT_FALSE(WaitsForPaint(m_view.m_hWnd));
    ASSERT_FALSE(WaitsForPaint(m_nav.m_hWnd));
    ASSERT_FALSE(Shows(m_nav.m_hWnd, Picture(), kRed));
    CFOCompList list;
    CFORectShape* a = NewRedRect(CRect(20, 20, 120, 100));
    CFORectShape* b = NewRedRect(CRect(150, 120, 250, 200));
    list.AddTail(a);
    list.AddTail(b);
    EXPECT_EQ(m_pPage->InsertShapes(list), 2);
    EXPECT_EQ(a->GetModel(), m_pPage) << "the page binds the shapes it takes";
    // Both waits are checked before the first Shows, which paints the window and so clears the
    // request.
    EXPECT_TRUE(WaitsForPaint(m_view.m_hWnd));
    EXPECT_TRUE(WaitsForPaint(m_nav.m_hWnd));
    // This square lies inside a (20..120 by 20..100); the one at 190,150 further down lies inside
    // b.
    EXPECT_TRUE(Shows(m_view.m_hWnd, CRect(60, 50, 80, 70), kRed));
    EXPECT_TRUE(Shows(m_nav.m_hWnd, Picture(), kRed));

    // Removing: a locked shape stays; the rest goes and both repaint.
    b->GetDefaultProperty()->SetLocked(TRUE);
    // The list still names both shapes, but b is locked, so the count is 1. The Shows calls above
    // used up the insertion's paint requests.
    EXPECT_EQ(m_pPage->RemoveShapes(list), 1);
    EXPECT_EQ(m_pPage->GetShapeCount(), 1);
    EXPECT_TRUE(WaitsForPaint(m_view.m_hWnd));
    EXPECT_TRUE(WaitsForPaint(m_nav.m_hWnd));
    EXPECT_FALSE(Shows(m_view.m_hWnd, CRect(60, 50, 80, 70), kRed));
    EXPECT_TRUE(Shows(m_view.m_hWnd, CRect(190, 150, 210, 170), kRed));
    // Emptied first, so that the list does not outlive the references given back below.
    list.RemoveAll();
    a->Release();
    b->Release();
}

TEST_F(PageNotices, HandingAShapeToThePageDoesNotBindItAddingDoes)
{
    CFORectShape* p = NewRedRect(CRect(10, 10, 40, 40));
    // Attaching leaves the model null; the insertion after it sets the model, and succeeds for a
    // shape already attached.
    m_pPage->AttachShape(p);
    EXPECT_EQ(p->GetModel(), nullptr);
    EXPECT_TRUE(m_pPage->InsertShape(p));
    EXPECT_EQ(p->GetModel(), m_pPage);
    p->Release();
}

TEST_F(PageNotices, TheItemShowsTheCaptionAloneFramedAndSelectedInNavy)
{
    CRect rc(0, 0, 120, 140);
    m_pPage->GetPageProperties()->SetPageRect(rc);
    // Draws the item on a fresh white 140 x 160 bitmap and returns its pixels row by row. The 120
    // x 140 item leaves a margin of 20 to the right and below.
    auto draw = [&](int nItem, BOOL bSelected) {
        HDC hScreen = ::GetDC(nullptr);
        CDC dc;
        dc.Attach(::CreateCompatibleDC(hScreen));
        // Made from the screen's context: a new memory context holds a monochrome bitmap, and one
        // compatible with it would lose the colours.
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 140, 160);
        ::ReleaseDC(nullptr, hScreen);
        // Kept to be selected back at the end, since a bitmap cannot be deleted while a context
        // holds it.
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBitmap);
        RECT all = {0, 0, 140, 160};
        ::FillRect(dc.GetSafeHdc(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        m_pPage->SetSelected(bSelected);
        m_pPage->DrawItem(&dc, nItem);
        std::vector<COLORREF> v;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 140; ++x)
                v.push_back(dc.GetPixel(x, y));
        ::SelectObject(dc.GetSafeHdc(), hOld);
        ::DeleteObject(hBitmap);
        return v;
    };
    const std::vector<COLORREF> first = draw(1, FALSE);
    EXPECT_EQ(first, draw(7, FALSE)) << "the caption carries no item number";
    const CRect p = Picture();
    // Rows are 140 pixels wide, so (3, 102) is element 102 * 140 + 3 = 14283. There is no range
    // check: the point must lie on the bitmap.
    auto at = [](const std::vector<COLORREF>& v, int x, int y) { return v[static_cast<size_t>(y) * 140 + x]; };
    EXPECT_EQ(at(first, p.left - 1, p.top + 10), RGB(0, 0, 0)) << "black frame round the picture";
    EXPECT_EQ(at(first, p.right + 1, p.bottom), FOGetGlobals().clr3DDkShadow) << "the frame's shadow";
    const std::vector<COLORREF> selected = draw(1, TRUE);
    EXPECT_EQ(at(selected, p.left - 2, p.top + 10), RGB(0, 0, 128)) << "navy frame two pixels outside";
    EXPECT_EQ(at(selected, rc.left + 3, rc.top + 102), FOGetGlobals().clrHilite) << "caption on the highlight";
}
