// The effects' own costs: how soon the mouse highlight is at a new pointer
// position (from the move put into the system to the layered window moved),
// and live zoom's frame (fresh pixels, stretch, onto the window) beside the
// same capture and stretch made directly.
#include "BenchReport.h"

#include "framework/WinApp.h"
#include "pointer/app/CoreVantor.h"
#include "pointer/app/TessalyEffects.h"
#include "pointer/app/TessalyMain.h"

#include <windows.h>

#include <vector>

namespace {

double g_deskMove = 0;

LRESULT CALLBACK DeskProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEMOVE && g_deskMove == 0)
        g_deskMove = bench::NowMs();
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void SendMove(int x, int y)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dx = x * 65535 / (::GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = y * 65535 / (::GetSystemMetrics(SM_CYSCREEN) - 1);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &in, sizeof in);
}

// The same work without the effect: the source captured from the screen and
// stretched onto the window.
double DirectFrames(HWND host, const RECT& source, int frames)
{
    RECT client;
    ::GetClientRect(host, &client);
    HDC screen = ::GetDC(nullptr);
    HDC window = ::GetDC(host);
    HDC memory = ::CreateCompatibleDC(screen);
    const int sw = source.right - source.left, sh = source.bottom - source.top;
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, sw, sh);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    const double t0 = bench::NowMs();
    for (int i = 0; i < frames; ++i) {
        ::BitBlt(memory, 0, 0, sw, sh, screen, source.left, source.top, SRCCOPY);
        ::SetStretchBltMode(window, COLORONCOLOR);
        ::StretchBlt(window, 0, 0, client.right, client.bottom, memory, 0, 0, sw, sh, SRCCOPY);
        ::GdiFlush();
    }
    const double ms = (bench::NowMs() - t0) / frames;
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(host, window);
    ::ReleaseDC(nullptr, screen);
    return ms;
}

// Every frame drawn, as while the cursor moves.
double EffectFrames(CLiveZoomHostWnd& host, int frames)
{
    const double t0 = bench::NowMs();
    for (int i = 0; i < frames; ++i) {
        host.RenderFrame(TRUE);
        ::GdiFlush();
    }
    return (bench::NowMs() - t0) / frames;
}

} // namespace

int main()
{
    CWinApp app(L"TessalyEffectsBench");
    CCoreVantor& services = CCoreVantor::GetInstance();
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    services.m_strDataFolder = temp;
    services.m_option.SetDefaults();
    const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
    std::printf("screen %d x %d\n", width, height);

    // A window under the pointer: input reaches Wine only over one of its own.
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DeskProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH));
    wc.lpszClassName = L"EffectsBenchDesk";
    ::RegisterClassW(&wc);
    HWND desk = ::CreateWindowExW(0, L"EffectsBenchDesk", L"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                                  nullptr, wc.hInstance, nullptr);
    CTessalyMain* main = new CTessalyMain;
    main->UseProgramEffects();
    g_pTessalyMain = main;
    app.m_pMainWnd = main;
    if (!desk || !main->CreateHidden() || !main->IsWatcherRunning()) {
        std::printf("the main window or its input watcher cannot start\n");
        return 1;
    }
    CTessalyEffects& fx = *main->GetProgramEffects();

    // Highlight: from the move to the layered window at the new place.
    main->TogglePointer(PointerHighlight);
    HWND overlay = fx.m_pointer.BitmapOverlay().GetSafeHwnd();
    std::vector<double> delays, floor, beyond;
    for (int i = 0; i < 220; ++i) {
        const int x = 300 + (i % 2) * 60, y = 300;
        g_deskMove = 0;
        const double t0 = bench::NowMs();
        SendMove(x, y);
        bool there = false;
        double arrived = 0;
        while ((!there || g_deskMove == 0) && bench::NowMs() - t0 < 500) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
            Pump();
            RECT r;
            ::GetWindowRect(overlay, &r);
            if (!there && (r.left + r.right) / 2 == x && (r.top + r.bottom) / 2 == y) {
                there = true;
                arrived = bench::NowMs();
            }
        }
        if (there && g_deskMove != 0 && i >= 20) {
            delays.push_back(arrived - t0);
            floor.push_back(g_deskMove - t0);
            beyond.push_back(arrived - g_deskMove);
        }
        const double settle = bench::NowMs();
        while (bench::NowMs() - settle < 5)
            Pump();
    }
    main->TogglePointer(PointerHighlight);
    std::printf("mouse highlight at the new pointer position: %zu of 200 moves; median %.3f ms, 90%% %.3f ms\n",
                delays.size(), bench::Quantile(delays, 0.5), bench::Quantile(delays, 0.9));
    std::printf("floor: the same move as WM_MOUSEMOVE to the window under it: median %.3f ms, 90%% %.3f ms\n",
                bench::Quantile(floor, 0.5), bench::Quantile(floor, 0.9));
    bench::Metric("tessaly_highlight_move_floor_ms", bench::Quantile(floor, 0.5), "ms", "<=", 4);
    bench::Metric("tessaly_highlight_follow_ms", bench::Quantile(delays, 0.5), "ms", "<=", 4);
    // The effect's own part: the highlight moved after the same move reached
    // the plain window (DirectInput, the hand-over and the layered window).
    bench::Metric("tessaly_highlight_beyond_floor_ms", bench::Quantile(beyond, 0.5), "ms", "<=", 2);

    // Live zoom frames, full screen and lens, beside the direct way.
    SendMove(width / 2, height / 2);
    for (int i = 0; i < 20; ++i) {
        ::Sleep(5);
        Pump();
    }
    CLiveZoomHostWnd& host = fx.m_liveZoom.Host();
    struct Case
    {
        int mode;
        const char* name;
        double fpsTarget;
    } cases[] = {{LiveZoomFullScreen, "full_screen", 30}, {LiveZoomLens, "lens", 60}};
    bool ok = delays.size() > 150;
    for (const Case& c : cases) {
        if (!main->m_bLiveZoomOn)
            main->ToggleLiveZoom(c.mode);
        else
            fx.m_liveZoom.ChangeMode(c.mode);
        Pump();
        if (!host.IsOpen()) {
            std::printf("live zoom did not open\n");
            return 1;
        }
        // Timer frames would interleave with the measured ones.
        host.KillTimer(1);
        host.RenderFrame();
        const RECT source = host.GetSourceRect();
        const bench::Ratios r = bench::Interleave(
            40, [&] { return EffectFrames(host, 8); }, [&] { return DirectFrames(host.GetSafeHwnd(), source, 8); });
        char what[100], metric[100];
        std::snprintf(what, sizeof what, "live zoom %s frame against capture and stretch made directly", c.name);
        bench::Describe(what, r);
        std::snprintf(metric, sizeof metric, "tessaly_livezoom_%s_fps", c.name);
        bench::Metric(metric, 1000.0 / bench::Quantile(r.a, 0.5), "fps", ">=", c.fpsTarget);
        std::snprintf(metric, sizeof metric, "tessaly_livezoom_%s_vs_direct", c.name);
        bench::RatioMetrics(metric, r, "<=", 1.2);
    }
    main->ToggleLiveZoom(LiveZoomFullScreen);
    main->DestroyWindow();
    g_pTessalyMain = nullptr;
    app.m_pMainWnd = nullptr;
    delete main;
    ::DestroyWindow(desk);
    return ok ? 0 : 1;
}
