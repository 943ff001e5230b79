// How much a real view renders for an undo, a redo, a zoom step and a page
// switch: each renders once, and an undo or redo of one stroke renders
// only around that stroke, however full the page is.
#include "ViewTestSupport.h"

#include "engine/lines/FOFreeLineShape.h"
#include "engine/model/FOBaseAction.h"
#include "engine/model/FOMultiPageModel.h"
#include "engine/model/FOMultiPageModelManager.h"
#include "engine/view/FOMultiPageView.h"

using namespace viewtest;

namespace {
const UINT kUndo = 57643;
const UINT kRedo = 57644;

// Records every render of the back buffer and the window area it covered.
template <class TBase>
class CCountingView : public TBase
{
public:
    void RenderBackBuffer() override
    {
        CRect rc(0, 0, 0, 0);
        if (this->m_hWnd)
            ::GetUpdateRect(this->m_hWnd, &rc, FALSE);
        if (!this->GetBackBuffer().rcPending.IsRectEmpty())
            rc.UnionRect(rc, this->GetBackBuffer().rcPending);
        m_areas.push_back(rc);
        TBase::RenderBackBuffer();
    }
    // Forgets the renders so far, once every paint is done.
    void Reset()
    {
        this->UpdateWindow();
        m_areas.clear();
    }
    // A zoom step keeps the page point under the pointer in place. The real
    // pointer is wherever the last test on the shared display left it, and
    // from outside the window a step in and a step out scroll the page away;
    // here it rests on the window's top left corner, so the page comes back
    // to where it was.
    CPoint GetPointerScreenPos() const override
    {
        CPoint pt(0, 0);
        if (this->m_hWnd)
            ::ClientToScreen(this->m_hWnd, &pt);
        return pt;
    }
    std::vector<CRect> m_areas;
};

class Repaints : public ViewFixture<CCountingView<CFODrawView>>
{
protected:
    // Strokes all over the page, so a full render would show, but for the
    // place where DrawStroke draws: a press on a stroke would take it.
    void FillPage(int nStrokes)
    {
        for (int i = 0; i < nStrokes; ++i)
        {
            CArray<CPoint> pts;
            const int ox = (i * 37) % 960, oy = (i * 53) % 760;
            CRect rcOverlap;
            if (rcOverlap.IntersectRect(CRect(ox - 10, oy - 10, ox + 40, oy + 30), CRect(140, 140, 200, 180)))
                continue;
            for (int k = 0; k < 10; ++k)
                pts.Add(CPoint(ox + 3 * k, oy + (k * k) % 17));
            CFOFreeLineShape* pStroke = new CFOFreeLineShape;
            pStroke->AddRef();
            pStroke->SetPointArray(pts);
            pStroke->UpdateRectFromPoints();
            m_page.InsertShape(pStroke);
            pStroke->Release();
        }
        View().RedrawBackBuffer(FALSE, TRUE);
    }
    void DrawStroke()
    {
        Command(FO_CMD_PEN);
        Down(150, 150);
        Move(160, 155);
        Move(175, 165);
        Up(190, 170);
    }
    CRect Client()
    {
        CRect rc;
        View().GetClientRect(&rc);
        return rc;
    }
};

class MultiPageRepaints : public ViewFixture<CCountingView<CFOMultiPageView>>
{
protected:
    void AttachPage() override
    {
        m_pManager.reset(new CFOMultiPageModelManager);
        for (LPCWSTR name : { L"a", L"b" })
        {
            CFOMultiPageModel* p = m_pManager->AddNewPage(name);
            p->SetCanvasRect(CRect(0, 0, 1000, 800));
            p->GetFormProperties()->SetGridVisible(FALSE);
            p->GetFormProperties()->SetMarginLines(FALSE);
            CFORectShape* pRect = NewFilledRect(CRect(20, 20, 80, 80), m_pages.empty() ? kRed : kBlue);
            p->InsertShape(pRect);
            pRect->Release();
            m_pages.push_back(p);
        }
        m_pView->SetManager(m_pManager.get());
        m_pView->OnInitialUpdate();
    }
    void TearDown() override
    {
        ViewFixture<CCountingView<CFOMultiPageView>>::TearDown();
        m_pManager.reset();
    }
    std::unique_ptr<CFOMultiPageModelManager> m_pManager;
    std::vector<CFOMultiPageModel*> m_pages;
};
}

TEST_F(Repaints, UndoAndRedoOfAStrokeRenderOnceAroundTheStrokeOnly)
{
    FillPage(2000);
    const int nBefore = m_page.GetShapeCount();
    DrawStroke();
    ASSERT_EQ(nBefore + 1, m_page.GetShapeCount());
    // Where the stroke lies in the window, with room for the marks.
    const CRect rcNear(150 - 40, 150 - 40, 190 + 40, 170 + 40);
    for (UINT nCommand : { kUndo, kRedo, kUndo })
    {
        m_pView->Reset();
        Command(nCommand);
        ASSERT_EQ(1u, m_pView->m_areas.size()) << nCommand;
        CRect rcOutside;
        rcOutside.UnionRect(m_pView->m_areas[0], rcNear);
        EXPECT_EQ(rcNear, rcOutside) << "rendered beyond the stroke: " << m_pView->m_areas[0].left << ","
                                     << m_pView->m_areas[0].top << " " << m_pView->m_areas[0].right << ","
                                     << m_pView->m_areas[0].bottom;
    }
    EXPECT_EQ(nBefore, m_page.GetShapeCount());
    EXPECT_EQ(kWhite, Pixel(175, 165));
    Command(kRedo);
    EXPECT_EQ(kBlack, Pixel(175, 165));
}

TEST_F(Repaints, AnUndoOfAnActionThatSaysNothingStillRendersTheWholeView)
{
    ASSERT_TRUE(m_page.Do(std::unique_ptr<CFOBaseAction>(new CSilentAction)));
    m_pView->Reset();
    Command(kUndo);
    ASSERT_EQ(1u, m_pView->m_areas.size());
    CRect rcAll;
    rcAll.UnionRect(m_pView->m_areas[0], Client());
    EXPECT_EQ(m_pView->m_areas[0], rcAll);
}

TEST_F(Repaints, AZoomStepRendersOnce)
{
    FillPage(200);
    for (UINT nCommand : { static_cast<UINT>(FO_CMD_ZOOM_IN), static_cast<UINT>(FO_CMD_ZOOM_OUT), 41129u, 41144u })
    {
        m_pView->Reset();
        Command(nCommand);
        EXPECT_EQ(1u, m_pView->m_areas.size()) << nCommand;
    }
}

TEST_F(MultiPageRepaints, APageSwitchRendersOnceAndShowsTheNewPage)
{
    EXPECT_EQ(kBlue, Pixel(30, 30));
    for (CFOMultiPageModel* p : { m_pages[0], m_pages[1], m_pages[0] })
    {
        m_pView->Reset();
        ASSERT_TRUE(m_pManager->ActivatePage(p->GetPageId()));
        EXPECT_EQ(1u, m_pView->m_areas.size());
        EXPECT_EQ(p == m_pages[0] ? kRed : kBlue, Pixel(30, 30));
    }
}

TEST_F(Repaints, UndoAndRedoOfADeletionShowAndHideTheShapeAgain)
{
    FillPage(50);
    AddRect(CRect(200, 40, 260, 100), kRed);
    Click(230, 70);
    ASSERT_EQ(1, View().GetSelection().GetCount());
    Command(57632);
    EXPECT_EQ(kWhite, Pixel(210, 50));
    for (int i = 0; i < 2; ++i)
    {
        m_pView->Reset();
        Command(kUndo);
        EXPECT_EQ(1u, m_pView->m_areas.size());
        EXPECT_EQ(kRed, Pixel(210, 50));
        Command(kRedo);
        EXPECT_EQ(kWhite, Pixel(210, 50));
    }
}

namespace {
// A filled rectangle that counts how often any view draws it.
class CCountedRect : public CFORectShape
{
public:
    void OnDraw(CDC* pDC) override
    {
        ++s_nDraws;
        CFORectShape::OnDraw(pDC);
    }
    static int s_nDraws;
};
int CCountedRect::s_nDraws = 0;

// The pixel at x, y of what the view paints into a memory bitmap.
COLORREF PaintedPixel(CFODrawView& view, int x, int y)
{
    CClientDC screen(&view);
    CDC memDC;
    memDC.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 200, 200);
    CBitmap* pOld = memDC.SelectObject(&bitmap);
    view.OnDraw(&memDC);
    const COLORREF cr = memDC.GetPixel(x, y);
    memDC.SelectObject(pOld);
    return cr;
}
}

// The whiteboard keeps its page view hidden until drawing starts: what
// changes meanwhile is drawn once the view is painted, never before.
TEST_F(MultiPageRepaints, AHiddenViewDrawsNothingUntilPaintedAndThenShowsThePageAsItIsThen)
{
    const COLORREF kGreen = RGB(0, 160, 0);
    CCountedRect* pCounted = NewFilledRect<CCountedRect>(CRect(120, 20, 180, 80), kGreen);
    m_pages[1]->InsertShape(pCounted);
    pCounted->Release();
    ASSERT_TRUE(m_pManager->ActivatePage(m_pages[1]->GetPageId()));
    ASSERT_EQ(kGreen, Pixel(130, 30));

    // How the view is painted after the changes: shown again, or painted
    // while still hidden (a print of its window).
    enum Paint { Shown, PaintedHidden };
    for (Paint paint : { Shown, PaintedHidden })
    {
        m_frame.ShowWindow(SW_HIDE);
        Pump();
        CCountedRect::s_nDraws = 0;
        // Page switches back and forth, a shape added, a whole redraw with
        // an update, and zooming in and out: none of them draws the page.
        ASSERT_TRUE(m_pManager->ActivatePage(m_pages[0]->GetPageId()));
        ASSERT_TRUE(m_pManager->ActivatePage(m_pages[1]->GetPageId()));
        CFORectShape* pAdded = NewFilledRect(CRect(20, 100, 80, 160), kRed);
        m_pages[1]->InsertShape(pAdded);
        pAdded->Release();
        View().RedrawBackBuffer(FALSE, TRUE);
        Command(FO_CMD_ZOOM_IN);
        Command(FO_CMD_ZOOM_OUT);
        Pump();
        EXPECT_EQ(0, CCountedRect::s_nDraws) << paint;

        if (paint == Shown)
        {
            m_frame.SetWindowPos(nullptr, 0, 0, 0, 0,
                                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            // The shown window paints at its next update, not at once.
            m_frame.UpdateWindow();
            View().UpdateWindow();
            Pump();
            // On a busy X server the window's mapping may still expose it
            // (erased, then painted again from the picture): wait for that.
            for (int i = 0; i < 500 && (Pixel(130, 30) != kGreen || Pixel(30, 110) != kRed); ++i)
            {
                ::Sleep(20);
                Pump();
            }
            EXPECT_EQ(kGreen, Pixel(130, 30));
            EXPECT_EQ(kRed, Pixel(30, 110));
            EXPECT_EQ(kBlue, Pixel(30, 30));
        }
        else
        {
            EXPECT_EQ(kGreen, PaintedPixel(View(), 130, 30));
            EXPECT_EQ(kRed, PaintedPixel(View(), 30, 110));
        }
        EXPECT_EQ(1, CCountedRect::s_nDraws) << paint;
        m_pages[1]->RemoveShape(m_pages[1]->GetShapes().GetTail());
        m_frame.SetWindowPos(nullptr, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        View().RedrawBackBuffer(FALSE, TRUE);
    }
}
