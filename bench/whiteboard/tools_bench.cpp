// Frames of the presentation tools against the same GDI calls made directly:
// one magnifier refresh (screen copy stretched into its 402 x 122 window),
// one spotlight drag step (the region rebuilt and the window repainted), and
// an entire-screen capture onto a new board page against a plain BitBlt of
// the monitor plus the page's creation. Each pair runs interleaved; the
// memory is warm (windows, brushes and pages of earlier rounds are reused or
// freed before the next).
#include "whiteboard/app/SkelvinDoc.h"
#include "whiteboard/tools/ControlCenter.h"
#include "whiteboard/tools/SpotLightWnd.h"
#include "whiteboard/tools/WindowCapture.h"
#include "whiteboard/tools/ZoomWnd.h"

#include "bench/support/BenchReport.h"

#include <cstdio>

namespace {

const int kRounds = 200;

void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// A page view that puts each captured picture on a new board page.
class PageMakingView : public ISkelvinViewLink
{
public:
    CSkelvinDoc* doc = nullptr;
    int GetDisplayMode() const override { return DisplayHidden; }
    BOOL bSwitchState(int, BOOL, int) override { return TRUE; }
    BOOL ArmDrawingTool(int) override { return TRUE; }
    BOOL ClearAll() override { return TRUE; }
    void MoveAllShapes() override {}
    BOOL HasDrawings() override { return FALSE; }
    BOOL IsToolArmed() const override { return FALSE; }
    int GetCurrentTool() const override { return ToolNone; }
    int GetCurrentPageId() const override { return kScreenPageId; }
    double GetZoomFactor() const override { return 1.0; }
    HWND GetOverlayWnd() const override { return nullptr; }
    HWND GetViewWnd() const override { return nullptr; }
    void OnDrawingClose() override {}
    void InsertCapturedBitmap(HBITMAP hBitmap) override { AddPage(hBitmap); }
    void AddPage(HBITMAP hBitmap)
    {
        // The page and a copy of the picture, as the view keeps them.
        HBITMAP copy = static_cast<HBITMAP>(CopyImage(hBitmap, IMAGE_BITMAP, 0, 0, 0));
        doc->GetManager()->AddBoardPage(nullptr, L"");
        DeleteObject(copy);
        if (doc->GetManager()->GetPageCount() > 20)
            doc->GetManager()->RemovePage(doc->GetManager()->GetPages().GetTail());
    }
};

} // namespace

int main()
{
    g_pToolsLink = &g_ControlCenter;
    g_ControlCenter.CreateToolWindows();

    // --- magnifier ---
    CZoomWnd& zoom = *g_ControlCenter.GetZoom();
    g_ControlCenter.bOnZoom();
    SetCursorPos(300, 300);
    Pump();
    HWND hZoom = zoom.GetSafeHwnd();
    auto direct = [&] {
        const double start = bench::NowMs();
        HDC display = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
        POINT p;
        GetCursorPos(&p);
        SetWindowPos(hZoom, HWND_TOPMOST, p.x + 190, p.y + 50, 402, 122, SWP_NOACTIVATE);
        HDC window = GetDC(hZoom);
        StretchBlt(window, 0, 0, 400, 120, display, p.x - 10, p.y - 10, 200, 60, SRCCOPY);
        ReleaseDC(hZoom, window);
        DeleteDC(display);
        return bench::NowMs() - start;
    };
    auto tool = [&] {
        const double start = bench::NowMs();
        zoom.UpdateZoomWindow();
        return bench::NowMs() - start;
    };
    const bench::Ratios zoomRatios = bench::Interleave(kRounds, tool, direct);
    bench::Describe("magnifier refresh / direct GDI", zoomRatios);
    g_ControlCenter.bOnZoom();

    // --- spotlight drag step ---
    g_ControlCenter.bDraw(ToolSpotlight, FALSE);
    CSpotLightWnd& spot = *g_ControlCenter.GetSpotLight();
    HWND hSpot = spot.GetSafeHwnd();
    SendMessageW(hSpot, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
    int x = 50;
    HBRUSH ring = CreateSolidBrush(RGB(0, 0, 153));
    auto spotStep = [&] {
        const double start = bench::NowMs();
        x = x == 50 ? 51 : 50;
        SendMessageW(hSpot, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 50));
        return bench::NowMs() - start;
    };
    auto spotDirect = [&] {
        const double start = bench::NowMs();
        RECT rc;
        GetClientRect(hSpot, &rc);
        HDC dc = GetDC(hSpot);
        HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        FillRect(dc, &rc, black);
        const RECT& hole = CSpotLightWnd::s_rcHole;
        HRGN window = CreateRectRgn(rc.left, rc.top, rc.right, rc.bottom);
        HRGN h = CreateRectRgn(hole.left, hole.top, hole.right, hole.bottom);
        CombineRgn(window, window, h, RGN_DIFF);
        DeleteObject(h);
        SetWindowRgn(hSpot, window, FALSE);
        HRGN r = CreateRectRgn(hole.left - 10, hole.top - 10, hole.right + 10, hole.bottom + 10);
        FillRgn(dc, r, ring);
        DeleteObject(r);
        ReleaseDC(hSpot, dc);
        RedrawWindow(hSpot, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        return bench::NowMs() - start;
    };
    const bench::Ratios spotRatios = bench::Interleave(kRounds, spotStep, spotDirect);
    bench::Describe("spotlight drag step / direct GDI", spotRatios);
    SendMessageW(hSpot, WM_LBUTTONUP, 0, MAKELPARAM(x, 50));
    g_ControlCenter.bDraw(ToolSpotlight, FALSE);
    DeleteObject(ring);

    // --- entire-screen capture onto a new page ---
    CSkelvinDoc doc;
    doc.OnNewDocument();
    PageMakingView view;
    view.doc = &doc;
    g_pViewLink = &view;
    RECT monitor;
    g_ControlCenter.GetWorkMonitorRect(&monitor);
    auto capture = [&] {
        const double start = bench::NowMs();
        g_ControlCenter.OnCaptureScreen(CaptureEntireScreen);
        return bench::NowMs() - start;
    };
    auto plain = [&] {
        const double start = bench::NowMs();
        HDC screen = GetDC(nullptr);
        HDC mem = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, monitor.right - monitor.left, monitor.bottom - monitor.top);
        HGDIOBJ old = SelectObject(mem, bitmap);
        BitBlt(mem, 0, 0, monitor.right - monitor.left, monitor.bottom - monitor.top, screen, monitor.left,
               monitor.top, SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
        ReleaseDC(nullptr, screen);
        view.AddPage(bitmap);
        DeleteObject(bitmap);
        return bench::NowMs() - start;
    };
    const bench::Ratios captureRatios = bench::Interleave(40, capture, plain);
    bench::Describe("entire-screen capture to a page / BitBlt plus page", captureRatios);
    g_pViewLink = nullptr;
    g_ControlCenter.vEnd();

    // Shown: a screen capture's cost is the machine's, so the ratio to the
    // same refresh drawn with GDI directly, round by round, is the judge.
    bench::Metric("magnifier_refresh_ms", bench::Quantile(zoomRatios.a, 0.5), "ms", ">=", 0);
    bench::RatioMetrics("magnifier_refresh_ratio", zoomRatios, "<=", 1.3);
    bench::Metric("spotlight_drag_step_ms", bench::Quantile(spotRatios.a, 0.5), "ms", "<=", 8);
    bench::RatioMetrics("spotlight_drag_step_ratio", spotRatios, "<=", 1.3);
    bench::RatioMetrics("screen_capture_page_ratio", captureRatios, "<=", 1.5);
    return 0;
}
