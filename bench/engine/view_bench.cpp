// The editing view driven by mouse messages, in real windows. A presenter
// writes on a page that may already hold thousands of strokes, so a mouse
// move of the pen must cost the same on a full page as on an empty one; a
// repaint renders only the shapes that cross its rectangle; and a full
// repaint through the back buffer must stay close to the same GDI drawing
// issued directly. Comparisons run side by side in interleaved rounds and
// report the median of the per-round ratios.
#include "engine/lines/FOFreeLineShape.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOFormProperties.h"
#include "engine/view/FODrawView.h"
#include "framework/DC.h"
#include "framework/Wnd.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
const int kRounds = 9;
const int kStrokesOnFullPage = 10000;
const int kMovesPerStroke = 200;
const int kRepaints = 50;

double NowUs()
{
    using namespace std::chrono;
    return duration<double, std::micro>(steady_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// A page of 1000 x 800 in a view of 800 x 600 inside its own frame.
struct Board
{
    CFODataModel page;
    CWnd frame;
    CFODrawView view;

    Board(int x, int nStrokes)
    {
        page.SetCanvasRect(CRect(0, 0, 1000, 800));
        page.GetFormProperties()->SetGridVisible(FALSE);
        page.GetFormProperties()->SetMarginLines(FALSE);
        for (int i = 0; i < nStrokes; ++i)
        {
            // Strokes of 20 points spread over the whole page.
            CArray<CPoint> pts;
            const int ox = (i * 37) % 960, oy = (i * 53) % 760;
            for (int k = 0; k < 20; ++k)
                pts.Add(CPoint(ox + 2 * k, oy + (k * k) % 37));
            CFOFreeLineShape* pStroke = new CFOFreeLineShape;
            pStroke->AddRef();
            pStroke->SetPointArray(pts);
            pStroke->UpdateRectFromPoints();
            page.InsertShape(pStroke);
            pStroke->Release();
        }
        frame.CreateEx(0, AfxRegisterWndClass(0), L"bench", WS_POPUP | WS_VISIBLE, x, 0, 820, 620, nullptr, nullptr);
        view.Create(&frame, CRect(0, 0, 820, 620), 1);
        view.SetModel(&page);
        view.OnInitialUpdate();
        view.RedrawBackBuffer(FALSE, TRUE);
        Pump();
    }
    ~Board()
    {
        view.DestroyWindow();
        frame.DestroyWindow();
    }

    // One pen stroke of kMovesPerStroke moves; the time per move. The
    // stroke is then dropped (message 1234) so the page stays as it was.
    double StrokeMoveUs(int nRound)
    {
        view.ArmTool(37, FO_STATE_PEN_ARMED);
        view.SetDrawOverShapes(TRUE);
        const int y0 = 100 + (nRound % 5) * 80;
        view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, y0));
        const double start = NowUs();
        for (int i = 1; i <= kMovesPerStroke; ++i)
            view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50 + 3 * i, y0 + (i * 7) % 40));
        const double us = (NowUs() - start) / kMovesPerStroke;
        view.SendMessage(FO_WM_RESET_VIEW, 0, 0);
        view.RedrawBackBuffer(FALSE, TRUE);
        return us;
    }

    double RepaintAreaUs()
    {
        const double start = NowUs();
        for (int i = 0; i < kRepaints; ++i)
        {
            const int x = 100 + (i % 5) * 120, y = 100 + (i % 4) * 100;
            view.InvalidateLogicalRect(CRect(x, y, x + 100, y + 100));
            view.UpdateWindow();
        }
        return (NowUs() - start) / kRepaints;
    }

    double FullRepaintUs()
    {
        const double start = NowUs();
        for (int i = 0; i < kRepaints / 5; ++i)
            view.RedrawBackBuffer(FALSE, TRUE);
        return (NowUs() - start) / (kRepaints / 5);
    }

    // The same drawing issued directly: the page rendered into a memory
    // bitmap with the view's mapping and copied to the window.
    double DirectRepaintUs()
    {
        CRect rc;
        view.GetClientRect(&rc);
        CClientDC dcWindow(&view);
        CDC mem;
        mem.CreateCompatibleDC(&dcWindow);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dcWindow, rc.Width(), rc.Height());
        CBitmap* pOld = mem.SelectObject(&bitmap);
        const double start = NowUs();
        for (int i = 0; i < kRepaints / 5; ++i)
        {
            const int nSaved = mem.SaveDC();
            view.OnPrepareDC(&mem);
            CRect area(rc);
            mem.DPtoLP(&area);
            mem.FillSolidRect(&area, RGB(255, 255, 255));
            page.DrawBackground(&mem, area);
            page.DrawShapes(&mem, area);
            mem.RestoreDC(nSaved);
            dcWindow.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
            ::GdiFlush();
        }
        const double us = (NowUs() - start) / (kRepaints / 5);
        mem.SelectObject(pOld);
        return us;
    }
};
}

int main()
{
    Board empty(0, 0);
    Board full(0, kStrokesOnFullPage);
    std::vector<double> moveEmpty, moveFull, moveRatio, area, areaShare, fullRepaint, direct, repaintRatio;
    for (int round = 0; round < kRounds; ++round)
    {
        // Alternate which page goes first.
        double a, b;
        if (round % 2 == 0)
        {
            a = empty.StrokeMoveUs(round);
            b = full.StrokeMoveUs(round);
        }
        else
        {
            b = full.StrokeMoveUs(round);
            a = empty.StrokeMoveUs(round);
        }
        moveEmpty.push_back(a);
        moveFull.push_back(b);
        moveRatio.push_back(b / a);

        area.push_back(full.RepaintAreaUs());

        double v, d;
        if (round % 2 == 0)
        {
            v = full.FullRepaintUs();
            d = full.DirectRepaintUs();
        }
        else
        {
            d = full.DirectRepaintUs();
            v = full.FullRepaintUs();
        }
        fullRepaint.push_back(v);
        areaShare.push_back(area.back() / v);
        direct.push_back(d);
        repaintRatio.push_back(v / d);
        std::printf("round %d: move %.1f us empty, %.1f us on %d strokes; 100x100 repaint %.0f us; full repaint "
                    "%.0f us, direct %.0f us\n",
                    round + 1, a, b, kStrokesOnFullPage, area.back(), v, d);
        Pump();
    }
    std::printf("metric view_pen_move_empty_page %.1f us target < 1000\n", Median(moveEmpty));
    std::printf("metric view_pen_move_10000_strokes %.1f us target < 1000\n", Median(moveFull));
    std::printf("metric view_pen_move_10000_vs_empty %.2f ratio target <= 1.2\n", Median(moveRatio));
    // A 100 x 100 area is 2 % of the window; the strokes crossing it are
    // drawn in full, so its share of a full repaint is somewhat higher.
    std::printf("metric view_repaint_100x100_on_10000_strokes %.0f us target < 33000\n", Median(area));
    std::printf("metric view_repaint_100x100_vs_full %.3f ratio target <= 0.1\n", Median(areaShare));
    std::printf("metric view_full_repaint_vs_direct_gdi %.2f ratio target <= 1.2\n", Median(repaintRatio));
    return 0;
}
