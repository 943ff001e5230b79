// One step of the desk bar's slide (the bar moved by two pixels and
// repainted with its tabs, buttons and pane) against the same SetWindowPos
// and repaint made directly on the same window. The bar is the real desk bar
// made through its link; the shell is one that keeps no app bars, so that
// only the window work is measured. Windows and their paint resources are
// warm: every round reuses the one bar.
#include "framework/WinApp.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/deskbar/AppBarShell.h"
#include "whiteboard/deskbar/DeskBarParts.h"
#include "whiteboard/deskbar/DlgControl.h"
#include "whiteboard/tools/ControlCenter.h"

#include "bench/support/BenchReport.h"

#include <cstdio>

namespace {

const int kRounds = 300;

class QuietShell : public IAppBarShell
{
public:
    UINT_PTR Message(DWORD, APPBARDATA*) override { return 0; }
};

void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

} // namespace

int main()
{
    CWinApp app(L"DeskBarSlideBench");
    QuietShell shell;
    SetAppBarShell(&shell);
    CCoreVantor::GetInstance().m_option.m_rcDeskBar.SetRectEmpty();
    // The program's parts the desk bar works with.
    g_pToolsLink = &g_ControlCenter;
    g_pDeskBarLink = &DeskBarPart();
    if (!g_pDeskBarLink->Create(nullptr)) {
        std::printf("the desk bar could not be made\n");
        return 1;
    }
    HWND bar = g_pDeskBarLink->GetDeskBarWnd();
    ShowWindow(bar, SW_SHOWNOACTIVATE);
    Pump();
    RECT rc;
    GetWindowRect(bar, &rc);
    int x = 100;
    CDlgControl* stepping = g_pDeskBar;
    auto step = [&] {
        x = x == 100 ? 102 : 100;
        const double start = bench::NowMs();
        stepping->MoveSlideStep(x, rc.top);
        return bench::NowMs() - start;
    };
    auto direct = [&] {
        x = x == 100 ? 102 : 100;
        const double start = bench::NowMs();
        SetWindowPos(bar, nullptr, x, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        UpdateWindow(bar);
        return bench::NowMs() - start;
    };
    for (int i = 0; i < 20; ++i) {
        step();
        direct();
        Pump();
    }
    const bench::Ratios ratios = bench::Interleave(kRounds, [&] {
        const double t = step();
        Pump();
        return t;
    }, [&] {
        const double t = direct();
        Pump();
        return t;
    });
    bench::Describe("slide step (bar's step / direct move and repaint)", ratios);
    g_pDeskBarLink->Close();
    SetAppBarShell(nullptr);
    bench::Metric("deskbar_slide_step_ms", bench::Quantile(ratios.a, 0.5), "ms", "<=", 8);
    bench::RatioMetrics("deskbar_slide_step_ratio", ratios, "<=", 1.3);
    return 0;
}
