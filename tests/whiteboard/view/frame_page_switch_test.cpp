// The main frame's Next Page and Previous Page commands, with the frame and
// its page view made by the program's own document template: the new page
// is drawn once, and shows from its top left, scroll bars included, however
// far the page before was scrolled.
#include "NoFloatingBars.h"
#include "ViewTestSupport.h"

#include "framework/WinApp.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/MainFrame.h"
#include "whiteboard/app/SkelvinDoc.h"
#include "whiteboard/app/SkelvinView.h"
#include "whiteboard/app/VqSingleDocTemplate.h"
#include "whiteboard/res/FrameRes.h"

#include <gtest/gtest.h>

namespace {

const COLORREF kSquare = RGB(200, 0, 0);

// Opens a document through the template, puts a counting square on boards 1001 and 1002 and shows
// the first in drawing mode. The squares tell how often a page was drawn and, by their colour,
// where it is scrolled to.
class FramePageSwitch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CSkelvinOption& options = CCoreVantor::GetInstance().m_option;
        options.SetDefaults();
        // Without transparency the colours on the screen can be compared exactly.
        options.m_nTransparency = 0;
        g_pDrawToolBarLink = &m_bars;
        m_doc = dynamic_cast<CSkelvinDoc*>(m_template.OpenDocumentFile(nullptr, FALSE));
        ASSERT_NE(m_doc, nullptr);
        POSITION pos = m_doc->GetFirstViewPosition();
        m_view = pos ? dynamic_cast<CSkelvinView*>(m_doc->GetNextView(pos)) : nullptr;
        ASSERT_NE(m_view, nullptr);
        m_frame = dynamic_cast<CMainFrame*>(m_view->GetParentFrame());
        ASSERT_NE(m_frame, nullptr);
        // Two boards far larger than any screen, each with a square at its
        // top left.
        for (int i = 0; i < 2; ++i)
        {
            CFODataModel* pPage = m_doc->GetManager()->FindPageById(1001 + i);
            ASSERT_NE(pPage, nullptr);
            pPage->SetCanvasRect(CRect(0, 0, 4000, 4000));
            m_squares[i] = viewtest::NewFilledRect<viewtest::CDrawCountedRect>(CRect(10, 10, 120, 120), kSquare);
            pPage->InsertShape(m_squares[i]);
        }
        m_doc->SelectPage(1001);
        ASSERT_TRUE(m_view->bSwitchState(DisplayDrawing, FALSE, 0));
        viewtest::Pump();
        ASSERT_TRUE(m_frame->IsWindowVisible());
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion in SetUp failed, so the frame and the squares may
        // still be null.
        if (m_frame)
        {
            // The application must not keep a pointer to a frame that is about to be destroyed.
            if (AfxGetApp() && AfxGetApp()->m_pMainWnd == m_frame)
                AfxGetApp()->m_pMainWnd = nullptr;
            m_frame->DestroyWindow();
        }
        g_pDrawToolBarLink = nullptr;
        // The fixture's own references are given up last, so the counters stay readable for the
        // whole test.
        for (viewtest::CDrawCountedRect* pSquare : m_squares)
            if (pSquare)
                pSquare->Release();
    }

    int PageId() const
    {
        // Without a current page the answer is 0, which matches no expected page.
        CFOMultiPageModel* pPage = m_doc->GetManager()->GetCurrentPage();
        return pPage ? pPage->GetPageId() : 0;
    }
    COLORREF Pixel(int x, int y)
    {
        // Pending painting is done first; otherwise the pixel could show the page before.
        m_view->UpdateWindow();
        CClientDC dc(m_view);
        return dc.GetPixel(x, y);
    }

    NoFloatingBars m_bars;
    CVqSingleDocTemplate m_template{2, RUNTIME_CLASS(CSkelvinDoc), RUNTIME_CLASS(CMainFrame),
                                    RUNTIME_CLASS(CSkelvinView)};
    CSkelvinDoc* m_doc = nullptr;
    CSkelvinView* m_view = nullptr;
    CMainFrame* m_frame = nullptr;
    viewtest::CDrawCountedRect* m_squares[2] = {};
};

} // namespace

TEST_F(FramePageSwitch, TheNewPageIsDrawnOnceAndShowsFromItsTopLeft)
{
    const struct
    {
        UINT command;
        int page;
    } steps[] = {{ID_NEXT_PAGE, 1002}, {ID_PREVIOUS_PAGE, 1001}, {ID_NEXT_PAGE, 1002}};
    for (const auto& step : steps)
    {
        // The page left behind was scrolled away from its top left.
        m_view->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
        m_view->SendMessage(WM_HSCROLL, SB_PAGEDOWN, 0);
        ASSERT_GT(m_view->GetScrollPos(SB_VERT), 0);
        ASSERT_GT(m_view->GetScrollPos(SB_HORZ), 0);
        // Repaints caused by the scrolling are finished before the count is taken.
        viewtest::Pump();
        // Page ids start at 1001, so page 1002 has the square at index 1.
        viewtest::CDrawCountedRect& square = *m_squares[step.page - 1001];
        const int nBefore = square.m_nDraws;

        m_frame->SendMessage(WM_COMMAND, step.command, 0);
        // Forces out a paint still waiting after the command, so drawing at once and again on
        // WM_PAINT would count as 2.
        m_view->UpdateWindow();

        ASSERT_EQ(PageId(), step.page);
        EXPECT_EQ(square.m_nDraws - nBefore, 1) << "page " << step.page;
        EXPECT_EQ(m_view->GetScrollPos(SB_VERT), 0) << "page " << step.page;
        EXPECT_EQ(m_view->GetScrollPos(SB_HORZ), 0) << "page " << step.page;
        // The point (60, 60) lies inside the square, 10 to 120, when the page is at its top left.
        EXPECT_EQ(Pixel(60, 60), kSquare) << "page " << step.page;
    }
}
