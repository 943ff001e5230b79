// Switching board pages as a presenter does: the frame's Next Page and
// Previous Page commands, sent to the program's own main frame with its page
// view, made by the program's document template, between two board pages of
// 10,000 strokes each. A switch runs until the new page shows in the window
// (the command handled and the window painted). Beside it, alternating, one
// full render of the page shown: the view's whole back buffer drawn anew and
// painted. The page should come up in about what its render costs.
#include "BenchReport.h"
#include "PageViewHost.h"
#include "tests/whiteboard/view/NoFloatingBars.h"

#include "whiteboard/app/MainFrame.h"
#include "whiteboard/app/VqSingleDocTemplate.h"
#include "whiteboard/res/FrameRes.h"

#include <cstdio>

namespace {

const int kStrokes = 10000;
const int kRounds = 16;
// The program's document template: the profile, the main frame, the view.
const UINT kDocTemplateResource = 2;

int CurrentPageId(CSkelvinDoc& doc)
{
    CFOMultiPageModel* page = doc.GetManager()->GetCurrentPage();
    return page ? page->GetPageId() : 0;
}

} // namespace

int main()
{
    CSkelvinOption& options = CCoreVantor::GetInstance().m_option;
    options.SetDefaults();
    options.m_nTransparency = 0;
    NoFloatingBars bars;
    g_pDrawToolBarLink = &bars;
    CVqSingleDocTemplate docTemplate(kDocTemplateResource, RUNTIME_CLASS(CSkelvinDoc), RUNTIME_CLASS(CMainFrame),
                                     RUNTIME_CLASS(CSkelvinView));
    CSkelvinDoc* doc = dynamic_cast<CSkelvinDoc*>(docTemplate.OpenDocumentFile(nullptr, FALSE));
    POSITION pos = doc ? doc->GetFirstViewPosition() : nullptr;
    CSkelvinView* view = pos ? dynamic_cast<CSkelvinView*>(doc->GetNextView(pos)) : nullptr;
    CMainFrame* frame = view ? dynamic_cast<CMainFrame*>(view->GetParentFrame()) : nullptr;
    if (!frame) {
        std::printf("the program's frame and view could not be made\n");
        return 1;
    }
    // Two board pages of strokes over the whole screen.
    const int w = ::GetSystemMetrics(SM_CXSCREEN), h = ::GetSystemMetrics(SM_CYSCREEN);
    CExtDataManager* manager = doc->GetManager();
    for (int id : {1001, 1002}) {
        CFODataModel* page = manager->FindPageById(id);
        if (!page) {
            std::printf("the new document has no page %d\n", id);
            return 1;
        }
        page->SetCanvasRect(CRect(0, 0, w, h));
        bench::AddStrokes(page, kStrokes, w, h);
    }
    doc->SelectPage(1001);
    if (!view->bSwitchState(DisplayDrawing, FALSE, 0)) {
        std::printf("the board could not be shown\n");
        return 1;
    }
    bench::PumpPending();
    if (!frame->IsWindowVisible() || CurrentPageId(*doc) != 1001) {
        std::printf("the board does not show page 1001\n");
        return 1;
    }
    CRect client;
    view->GetClientRect(&client);
    std::printf("screen %d x %d, page view %d x %d, %d strokes a page\n", w, h, client.Width(), client.Height(),
                kStrokes);

    // Each switch goes to the other page; a wrong page fails the run.
    bool wrongPage = false;
    auto switchPage = [&] {
        const BOOL next = CurrentPageId(*doc) == 1001;
        const double t0 = bench::NowMs();
        frame->SendMessage(WM_COMMAND, next ? ID_NEXT_PAGE : ID_PREVIOUS_PAGE, 0);
        view->UpdateWindow();
        const double t = bench::NowMs() - t0;
        wrongPage = wrongPage || CurrentPageId(*doc) != (next ? 1002 : 1001);
        bench::PumpPending();
        return t;
    };
    auto fullRender = [&] {
        const double t0 = bench::NowMs();
        view->RedrawBackBuffer(FALSE, TRUE);
        const double t = bench::NowMs() - t0;
        bench::PumpPending();
        return t;
    };
    // Each page shown and rendered once before anything counts.
    switchPage();
    switchPage();
    fullRender();

    const bench::Ratios ratios = bench::Interleave(kRounds, switchPage, fullRender);
    bench::Describe("page switch through the frame's commands against one full render of the page", ratios);
    if (wrongPage) {
        std::printf("a page switch did not land on the other page\n");
        return 1;
    }
    bench::RatioMetrics("page_switch_10000_vs_full_render", ratios, "<=", 1.2);
    frame->DestroyWindow();
    return 0;
}
