// The desk bar's page navigator on a 200-page document of 100,000 pen
// strokes: the first drawing of every thumbnail, and then scrolling one
// screen of thumbnails, against the same scroll with every item drawn anew
// (the kept drawings forgotten before each scroll).
#include "BenchReport.h"

#include "engine/lines/FOFreeLineShape.h"
#include "framework/WinApp.h"
#include "whiteboard/app/SkelvinDoc.h"
#include "whiteboard/deskbar/VqNavPaneWnd.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {
const int kPages = 200;
const int kStrokesPerPage = 500;

void AddStrokes(CExtDataModel* page, int count)
{
    for (int s = 0; s < count; ++s) {
        POINT pts[8];
        for (int i = 0; i < 8; ++i)
            pts[i] = {20 + (s * 37 + i * 11) % 1800, 20 + (s * 53 + i * 7 + (i % 2) * 9) % 1000};
        CFOFreeLineShape* stroke = new CFOFreeLineShape;
        stroke->AddRef();
        stroke->SetPointArray(pts, 8);
        page->InsertShape(stroke);
        stroke->Release();
    }
}

// One screen down (up again from the end) painted at once, in ms.
double ScrollOneScreen(VqNavPaneWnd& nav, bool& down)
{
    SCROLLINFO si = {sizeof si, SIF_ALL};
    nav.GetScrollInfo(SB_VERT, &si, SIF_ALL);
    if (down && si.nPos + static_cast<int>(si.nPage) > si.nMax)
        down = false;
    else if (!down && si.nPos <= 0)
        down = true;
    const double t0 = bench::NowMs();
    nav.SendMessage(WM_VSCROLL, MAKEWPARAM(down ? SB_PAGEDOWN : SB_PAGEUP, 0));
    nav.UpdateWindow();
    return bench::NowMs() - t0;
}
} // namespace

int main()
{
    CWinApp app(L"NavigatorBench");
    auto doc = std::make_unique<CSkelvinDoc>();
    if (!doc->OnNewDocument())
        return 1;
    CExtDataManager* manager = doc->GetManager();
    while (manager->GetPageCount() < kPages + 1)
        manager->AddNewPage(CString());
    int n = 0;
    for (POSITION pos = manager->GetPages().GetHeadPosition(); pos;) {
        CExtDataModel* page = dynamic_cast<CExtDataModel*>(manager->GetPages().GetNext(pos));
        page->SetCanvasRect(CRect(0, 0, 1920, 1080));
        if (n++ > 0)
            AddStrokes(page, kStrokesPerPage);
    }
    std::printf("pages %d, strokes %d\n", manager->GetPageCount() - 1, kPages * kStrokesPerPage);

    CWnd host;
    host.CreateEx(0, AfxRegisterWndClass(0), L"navigator", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 700, nullptr,
                  nullptr);
    VqNavPaneWnd nav;
    CRect client;
    host.GetClientRect(&client);

    // Opening: the window, the pages, and every thumbnail drawn once.
    const double t0 = bench::NowMs();
    nav.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, client, &host, 121);
    nav.SetModelManager(manager);
    nav.UpdateWindow();
    bool down = true;
    int steps = 0;
    for (; down; ++steps)
        ScrollOneScreen(nav, down);
    const double open = bench::NowMs() - t0;
    std::printf("thumbnails kept %d\n", nav.GetDrawnItemCount());

    // Scrolling with the thumbnails kept, then the same scrolls with every
    // item drawn anew (the kept drawings forgotten before each scroll). Not
    // interleaved: forgetting would empty what the other side keeps.
    std::vector<double> keptTimes, anewTimes;
    for (int i = 0; i < 21; ++i)
        keptTimes.push_back(ScrollOneScreen(nav, down));
    for (int i = 0; i < 11; ++i) {
        nav.ForgetDrawnItems();
        anewTimes.push_back(ScrollOneScreen(nav, down));
    }
    const double kept = bench::Quantile(keptTimes, 0.5);
    std::printf("scroll one screen: kept %.3g ms, drawn anew %.3g ms\n", kept, bench::Quantile(anewTimes, 0.5));
    // What no drawing of the navigator's can save: the scroll bar redrawn
    // alone as often as the opening moved it.
    const double f0 = bench::NowMs();
    for (int i = 0; i < steps; ++i)
        nav.SetScrollPos(SB_VERT, i % 2 ? 0 : 100, TRUE);
    std::printf("floor of the opening: the scroll bar alone moved %d times %.3g ms\n", steps, bench::NowMs() - f0);
    bench::Metric("navigator_open_draw_all", open, "ms", "<=", 1000);
    bench::Metric("navigator_scroll_screen", kept, "ms", "<=", 16.7);
    nav.DestroyWindow();
    host.DestroyWindow();
    return 0;
}
