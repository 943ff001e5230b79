// What an undo, a redo, a page switch and a zoom step cost in a real view
// on a page of 10,000 strokes. Undo and redo of one stroke repaint only
// around that stroke, so on the full page they must cost about what they
// cost on an empty one; a page switch and a zoom step must render the page
// once, so each must cost about one full repaint of the same view. Each
// pair runs side by side in interleaved rounds.
#include "bench/support/BenchReport.h"

#include "engine/lines/FOFreeLineShape.h"
#include "engine/model/FOCompActions.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOFormProperties.h"
#include "engine/model/FOMultiPageModel.h"
#include "engine/model/FOMultiPageModelManager.h"
#include "engine/view/FOMultiPageView.h"
#include "framework/Wnd.h"

#include <memory>

namespace {
const int kStrokes = 10000;
const int kRounds = 15;
const UINT kUndo = 57643;
const UINT kRedo = 57644;

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void PreparePage(CFODataModel& page, int nStrokes, int nSeed)
{
    page.SetCanvasRect(CRect(0, 0, 1000, 800));
    page.GetFormProperties()->SetGridVisible(FALSE);
    page.GetFormProperties()->SetMarginLines(FALSE);
    for (int i = 0; i < nStrokes; ++i)
    {
        // Strokes of 20 points spread over the whole page.
        CArray<CPoint> pts;
        const int ox = (i * 37 + nSeed) % 960, oy = (i * 53 + nSeed) % 760;
        for (int k = 0; k < 20; ++k)
            pts.Add(CPoint(ox + 2 * k, oy + (k * k) % 37));
        CFOFreeLineShape* pStroke = new CFOFreeLineShape;
        pStroke->AddRef();
        pStroke->SetPointArray(pts);
        pStroke->UpdateRectFromPoints();
        page.InsertShape(pStroke);
        pStroke->Release();
    }
}

// Counts the renders of the back buffer, so the report can say how many
// each operation took.
class CCountingView : public CFOMultiPageView
{
public:
    void RenderBackBuffer() override
    {
        ++m_nRenders;
        CFOMultiPageView::RenderBackBuffer();
    }
    int m_nRenders = 0;
};

// Two pages of a document in a view of 800 x 600 inside its own frame; the
// first page holds one more stroke, made undoable, to undo and redo.
struct Board
{
    CFOMultiPageModelManager manager;
    CFOMultiPageModel* pFirst = nullptr;
    CFOMultiPageModel* pSecond = nullptr;
    CWnd frame;
    CCountingView view;

    Board(int x, int nStrokes)
    {
        pFirst = manager.AddNewPage(L"first");
        pSecond = manager.AddNewPage(L"second");
        PreparePage(*pFirst, nStrokes, 0);
        PreparePage(*pSecond, nStrokes, 11);
        manager.ActivatePage(pFirst->GetPageId());
        CArray<CPoint> pts;
        for (int k = 0; k < 20; ++k)
            pts.Add(CPoint(400 + 3 * k, 300 + (k * 7) % 23));
        CFOFreeLineShape* pStroke = new CFOFreeLineShape;
        pStroke->AddRef();
        pStroke->SetPointArray(pts);
        pStroke->UpdateRectFromPoints();
        pFirst->Do(std::unique_ptr<CFOBaseAction>(new CFOAddCompAction(pFirst, pStroke)));
        pStroke->Release();
        frame.CreateEx(0, AfxRegisterWndClass(0), L"bench", WS_POPUP | WS_VISIBLE, x, 0, 820, 620, nullptr, nullptr);
        view.Create(&frame, CRect(0, 0, 820, 620), 1);
        view.SetManager(&manager);
        view.OnInitialUpdate();
        view.RedrawBackBuffer(FALSE, TRUE);
        Pump();
    }
    ~Board()
    {
        view.DestroyWindow();
        frame.DestroyWindow();
    }

    // One command and the paint it leads to, in ms.
    double CommandMs(UINT nId)
    {
        const double start = bench::NowMs();
        view.SendMessage(WM_COMMAND, nId, 0);
        view.UpdateWindow();
        ::GdiFlush();
        return bench::NowMs() - start;
    }
    double UndoRedoMs() { return CommandMs(kUndo) + CommandMs(kRedo); }
    double FullRepaintMs()
    {
        const double start = bench::NowMs();
        view.RedrawBackBuffer(FALSE, TRUE);
        ::GdiFlush();
        return bench::NowMs() - start;
    }
    // Shows the other page and paints it.
    double PageSwitchMs()
    {
        CFOMultiPageModel* pOther = view.GetModel() == pFirst ? pSecond : pFirst;
        const double start = bench::NowMs();
        manager.ActivatePage(pOther->GetPageId());
        view.UpdateWindow();
        ::GdiFlush();
        return bench::NowMs() - start;
    }
    // One zoom step in, or back out: every other call.
    double ZoomStepMs()
    {
        m_bIn = !m_bIn;
        return CommandMs(m_bIn ? FO_CMD_ZOOM_IN : FO_CMD_ZOOM_OUT);
    }
    BOOL m_bIn = FALSE;
};
}

int main()
{
    Board empty(0, 0);
    Board full(0, kStrokes);

    const bench::Ratios undo = bench::Interleave(kRounds, [&] { return full.UndoRedoMs(); },
                                                 [&] { return empty.UndoRedoMs(); });
    bench::Describe("undo and redo of one stroke, 10,000 strokes against an empty page", undo);

    // How many times each operation renders the page (once is the aim).
    int nRenders = full.view.m_nRenders;
    full.UndoRedoMs();
    std::printf("renders in one undo and redo: %d\n", full.view.m_nRenders - nRenders);
    nRenders = full.view.m_nRenders;
    full.PageSwitchMs();
    std::printf("renders in one page switch: %d\n", full.view.m_nRenders - nRenders);
    nRenders = full.view.m_nRenders;
    full.ZoomStepMs();
    std::printf("renders in one zoom step: %d\n", full.view.m_nRenders - nRenders);

    const bench::Ratios page = bench::Interleave(kRounds, [&] { return full.PageSwitchMs(); },
                                                 [&] { return full.FullRepaintMs(); });
    bench::Describe("page switch against one full repaint, 10,000 strokes", page);

    const bench::Ratios zoom = bench::Interleave(kRounds, [&] { return full.ZoomStepMs(); },
                                                 [&] { return full.FullRepaintMs(); });
    bench::Describe("zoom step against one full repaint, 10,000 strokes", zoom);
    Pump();

    bench::RatioMetrics("view_undo_redo_10000_vs_empty", undo, "<=", 2.0, 0.5);
    bench::RatioMetrics("view_page_switch_vs_full_repaint", page, "<=", 1.2);
    bench::RatioMetrics("view_zoom_step_vs_full_repaint", zoom, "<=", 1.2);
    return 0;
}
