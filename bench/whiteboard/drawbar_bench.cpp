// How fast the drawing tool bar reacts: a tool button and a colour cell
// clicked with the messages the mouse sends, timed until the page view's
// tool or pen changed; beside them the floor, the view armed directly.
#include "engine/lines/FOFreeLineShape.h"
#include "framework/BCGPToolBar.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/SkelvinDoc.h"
#include "whiteboard/app/SkelvinView.h"
#include "whiteboard/deskbar/DeskBarParts.h"
#include "whiteboard/deskbar/DrawToolBar.h"

#include "bench/support/BenchReport.h"

#include <cstdio>
#include <vector>

using namespace bench;

namespace {

const int kRounds = 300;

// Arms the view's tools in drawing mode, as the tools controller does.
class ArmingTools : public IToolsLink
{
public:
    // Null until main sets it; bDraw then arms nothing but still returns TRUE.
    CSkelvinView* view = nullptr;
    BOOL bDraw(int nTool, BOOL) override
    {
        // Only tools 3 to 17 reach the view; other numbers are accepted without effect.
        if (view && nTool >= 3 && nTool <= 17)
            view->ArmDrawingTool(nTool);
        return TRUE;
    }
    RECT GetWorkMonitorRect() override
    {
        return RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    }
};

// Takes pt in wnd's client coordinates. SendMessage returns after the window has handled each
// message, so work done directly in the handlers is finished when Click returns; anything posted
// still needs Pump.
void Click(CWnd& wnd, CPoint pt)
{
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    wnd.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

// Turns the command ID into a button index, as GetItemRect goes by position, not by command.
CPoint ButtonCentre(CBCGPToolBar& bar, UINT nID)
{
    CRect rc;
    bar.GetItemRect(bar.CommandToIndex(nID), &rc);
    return rc.CenterPoint();
}

// Dispatches what is queued and returns without waiting, so it can be called inside a timed loop.
void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

} // namespace

int main()
{
    CSkelvinOption& options = CCoreVantor::GetInstance().m_option;
    options.SetDefaults();
    CSkelvinDoc doc;
    if (!doc.OnNewDocument())
        return 1;
    CWnd frame;
    if (!frame.CreateEx(0, AfxRegisterWndClass(0), L"bench frame", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 800, 600,
                        nullptr, nullptr))
        return 1;
    CSkelvinView* pView = new CSkelvinView;
    if (!pView->Create(&frame, CRect(0, 0, 800, 600), 1))
        return 1;
    doc.AddView(pView);
    g_pViewLink = pView;
    pView->OnInitialUpdate();
    doc.GetManager()->ActivatePage(1001);
    pView->bSwitchState(DisplayDrawing, FALSE, 0);
    ArmingTools tools;
    tools.view = pView;
    // Set before the tool bar exists, so that a tool link is in place from its creation on.
    g_pToolsLink = &tools;
    g_pDrawToolBarLink = &DrawToolBarPart();
    if (!g_pDrawToolBarLink->Create(&frame))
        return 1;
    CDlgDrawtoolsBar& bar = *GetDrawToolBar();
    bar.ShowWindow(SW_SHOWNOACTIVATE);
    Pump();

    CBCGPToolBar& tools1 = bar.DrawToolsBar();
    const CPoint pen = ButtonCentre(tools1, 32778), rectangle = ButtonCentre(tools1, 32781);
    const CPoint red = bar.ColorBar().GetCellRect(1).CenterPoint(), green = bar.ColorBar().GetCellRect(4).CenterPoint();

    std::vector<double> toolMs, colourMs, floorMs;
    for (int i = 0; i < kRounds; ++i) {
        // Alternating makes each click a change: round 0 picks the rectangle and cell 4, round 1
        // the pen and cell 1. Clicking the same cell twice would leave the colour as it was and
        // the wait below would run to its limit.
        const BOOL even = i % 2 == 0;
        const int before = pView->GetCurrentTool();
        double start = NowMs();
        Click(tools1, even ? rectangle : pen);
        // Ends once the tool differs from the one read before the click, or after a second, so a
        // click without effect is recorded as about 1000 ms instead of hanging the run.
        while (pView->GetCurrentTool() == before && NowMs() - start < 1000)
            Pump();
        toolMs.push_back(NowMs() - start);

        const COLORREF colour = options.m_clrPen;
        start = NowMs();
        Click(bar.ColorBar(), even ? green : red);
        while (options.m_clrPen == colour && NowMs() - start < 1000)
            Pump();
        colourMs.push_back(NowMs() - start);

        // The floor: the view armed and given the pen directly (a tool
        // neither button gives, so that the next click changes the tool).
        start = NowMs();
        pView->ArmDrawingTool(DrawToolEllipse);
        pView->ApplyPenSettings();
        floorMs.push_back(NowMs() - start);
        // Handles what the direct arming left queued, outside the timing, so that the next round's
        // click does not pay for it.
        Pump();
    }
    // Medians, so that a few slow rounds out of the 300 hardly move the reported figures.
    const double tool = Quantile(toolMs, 0.5), colour = Quantile(colourMs, 0.5), floor = Quantile(floorMs, 0.5);
    printf("tool button median %.3f ms (p90 %.3f), colour cell median %.3f ms (p90 %.3f), view armed directly %.3f ms\n",
           tool, Quantile(toolMs, 0.9), colour, Quantile(colourMs, 0.9), floor);
    bar.SendMessage(WM_CLOSE);
    // The link points to a local of main, so it is cleared before the windows go and tools ends.
    g_pToolsLink = nullptr;
    pView->DestroyWindow();
    frame.DestroyWindow();
    Metric("drawbar_tool_button_ms", tool, "ms", "<=", 4.0);
    Metric("drawbar_colour_cell_ms", colour, "ms", "<=", 4.0);
    // A bound of zero holds for any time, so the floor is reported for comparison and not held to
    // a limit.
    Metric("drawbar_floor_view_armed_ms", floor, "ms", ">=", 0.0);
    return 0;
}
