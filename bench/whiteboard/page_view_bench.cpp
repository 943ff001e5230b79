// The page view as a presenter feels it.
//
// Pen latency: the pen drags across a board page; each mouse move is posted
// to the view, and the time runs until the new segment's middle shows the pen
// colour in the view window's own pixels (read from the window's device
// context, what the display gets). One view shows an empty board, a second
// one beside it a board of 10,000 strokes; the strokes alternate between the
// two (A B, B A, ...), so load from elsewhere hits both alike.
//
// From pen-up to the next stroke: a stroke's release, the next press and its
// first move are posted at once, as a fast hand sends them, and the time runs
// until the next stroke's first segment shows. Whatever the release does
// with the new stroke (the undo step, the repaint, the page's bookkeeping)
// lies on that road; on the 10,000-stroke page it must cost what it costs on
// the empty one.
//
// Freezing the screen page: the view's desktop capture (the snapshot drawing
// mode takes of the working monitor) against a plain BitBlt of the same
// screen rectangle into a new bitmap, alternating.
#include "BenchReport.h"
#include "PageViewHost.h"

#include <vector>

namespace {

const int kViewWidth = 900;
const int kViewHeight = 700;
const int kMovesPerStroke = 40;
const int kStep = 5;
const int kRounds = 24;
const double kGiveUpMs = 250;
const COLORREF kPen = RGB(0, 0, 255);

struct PenRun
{
    bench::PageViewHost host;
    std::vector<double> latencies;
    int timeouts = 0;
    int strokeRow = 0;
    std::vector<double> upLatencies;
    int upSpot = 0;
};

// One stroke of kMovesPerStroke posted moves; returns the median latency of
// its moves and keeps each latency.
double OneStroke(PenRun& run)
{
    CSkelvinView& view = run.host.View();
    const int y = 60 + (run.strokeRow++ % 30) * 20;
    int x = 80;
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    HDC dc = ::GetDC(view.m_hWnd);
    std::vector<double> mine;
    for (int i = 0; i < kMovesPerStroke; ++i) {
        const int next = x + kStep;
        const int midX = x + kStep / 2;
        const double t0 = bench::NowMs();
        view.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(next, y));
        double t = 0;
        for (;;) {
            bench::PumpPending();
            t = bench::NowMs() - t0;
            if (::GetPixel(dc, midX, y) == kPen)
                break;
            if (t > kGiveUpMs) {
                ++run.timeouts;
                break;
            }
        }
        mine.push_back(t);
        run.latencies.push_back(t);
        x = next;
    }
    ::ReleaseDC(view.m_hWnd, dc);
    view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    bench::PumpPending();
    return bench::Quantile(mine, 0.5);
}

// The spots of the pen-up strokes: a grid right of the latency strokes, so
// that no spot is drawn twice and a pixel found is the new stroke's.
POINT NextUpSpot(PenRun& run)
{
    const int n = run.upSpot++;
    return POINT{360 + (n / 30 % 4) * 130, 60 + (n % 30) * 20};
}

// One stroke drawn and released; returns the time from its release to the
// first pixel of the next stroke, which is then finished.
double UpToNextStroke(PenRun& run)
{
    CSkelvinView& view = run.host.View();
    const POINT from = NextUpSpot(run);
    const POINT next = NextUpSpot(run);
    int x = from.x;
    view.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, from.y));
    for (int i = 0; i < 10; ++i)
        view.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x += kStep, from.y));
    bench::PumpPending();
    HDC dc = ::GetDC(view.m_hWnd);
    const double t0 = bench::NowMs();
    view.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, from.y));
    view.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(next.x, next.y));
    view.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(next.x + kStep, next.y));
    double t = 0;
    for (;;) {
        bench::PumpPending();
        t = bench::NowMs() - t0;
        if (::GetPixel(dc, next.x + kStep / 2, next.y) == kPen)
            break;
        if (t > kGiveUpMs) {
            ++run.timeouts;
            break;
        }
    }
    ::ReleaseDC(view.m_hWnd, dc);
    view.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(next.x + 2 * kStep, next.y));
    view.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(next.x + 2 * kStep, next.y));
    bench::PumpPending();
    run.upLatencies.push_back(t);
    return t;
}

bool ArmPen(PenRun& run)
{
    CSkelvinView& view = run.host.View();
    if (!view.bSwitchState(DisplayDrawing, FALSE, 0))
        return false;
    bench::PumpPending();
    view.SendMessage(WM_KEYDOWN, 'P', 1);
    view.SendMessage(WM_KEYUP, 'P', 0xC0000001);
    return view.GetCurrentTool() == DrawToolPen;
}

// The plain capture: what any program does to copy the screen.
double PlainCapture(const RECT& rc)
{
    const double t0 = bench::NowMs();
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = ::SelectObject(mem, bitmap);
    ::BitBlt(mem, 0, 0, w, h, screen, rc.left, rc.top, SRCCOPY);
    ::SelectObject(mem, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
    return bench::NowMs() - t0;
}

} // namespace

int main()
{
    CCoreVantor::GetInstance().m_option.SetDefaults();
    PenRun empty, full;
    if (!empty.host.Open(0, 0, kViewWidth, kViewHeight, 0, kViewWidth, kViewHeight) ||
        !full.host.Open(960, 0, kViewWidth, kViewHeight, 10000, kViewWidth, kViewHeight)) {
        std::printf("the page views could not be made\n");
        return 1;
    }
    CSkelvinOption& options = CCoreVantor::GetInstance().m_option;
    options.m_clrPen = kPen;
    options.m_nPenWidth = 3;
    if (!ArmPen(empty) || !ArmPen(full)) {
        std::printf("P did not arm the pen\n");
        return 1;
    }

    // A stroke each to settle caches and fonts before anything counts.
    OneStroke(empty);
    OneStroke(full);
    empty.latencies.clear();
    full.latencies.clear();
    empty.timeouts = full.timeouts = 0;

    const bench::Ratios pen = bench::Interleave(kRounds, [&] { return OneStroke(full); }, [&] { return OneStroke(empty); });
    bench::Describe("pen latency, 10,000-stroke page against an empty page (per-stroke medians)", pen);
    std::printf("pen latency: empty page median %.3f ms, p99 %.3f ms, %d of %zu moves never showed; "
                "10,000-stroke page median %.3f ms, p99 %.3f ms, %d of %zu never showed\n",
                bench::Quantile(empty.latencies, 0.5), bench::Quantile(empty.latencies, 0.99), empty.timeouts,
                empty.latencies.size(), bench::Quantile(full.latencies, 0.5), bench::Quantile(full.latencies, 0.99),
                full.timeouts, full.latencies.size());

    UpToNextStroke(empty);
    UpToNextStroke(full);
    empty.upLatencies.clear();
    full.upLatencies.clear();
    const bench::Ratios up =
        bench::Interleave(kRounds, [&] { return UpToNextStroke(full); }, [&] { return UpToNextStroke(empty); });
    bench::Describe("pen-up to the next stroke's first pixel, 10,000-stroke page against an empty page", up);
    std::printf("pen-up to next stroke: empty page median %.3f ms, 10,000-stroke page median %.3f ms\n",
                bench::Quantile(empty.upLatencies, 0.5), bench::Quantile(full.upLatencies, 0.5));

    // The screen page's freeze: the capture of the working monitor.
    const int w = ::GetSystemMetrics(SM_CXSCREEN), h = ::GetSystemMetrics(SM_CYSCREEN);
    const RECT screen = {0, 0, w, h};
    CSkelvinView& view = empty.host.View();
    const bench::Ratios freeze = bench::Interleave(
        30,
        [&] {
            const double t0 = bench::NowMs();
            view.XSaveScreen();
            return bench::NowMs() - t0;
        },
        [&] { return PlainCapture(screen); });
    std::printf("screen %d x %d\n", w, h);
    bench::Describe("freezing the screen page against a plain BitBlt of the screen", freeze);

    bench::Metric("pen_latency_empty_median", bench::Quantile(empty.latencies, 0.5), "ms", "<=", 4);
    bench::Metric("pen_latency_empty_p99", bench::Quantile(empty.latencies, 0.99), "ms", "<=", 16.7);
    bench::Metric("pen_latency_10000_median", bench::Quantile(full.latencies, 0.5), "ms", "<=", 4);
    bench::Metric("pen_latency_10000_p99", bench::Quantile(full.latencies, 0.99), "ms", "<=", 16.7);
    bench::RatioMetrics("pen_latency_10000_vs_empty", pen, "<=", 1.2);
    bench::RatioMetrics("pen_up_to_next_stroke_10000_vs_empty", up, "<=", 1.2);
    bench::RatioMetrics("screen_freeze_vs_bitblt", freeze, "<=", 1.5);
    return empty.timeouts + full.timeouts == 0 ? 0 : 1;
}
