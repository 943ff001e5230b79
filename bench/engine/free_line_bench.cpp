// Pen strokes on a whiteboard page: 10,000 free lines of 50 points, 3 pixels
// wide, drawn into a 1920 x 1080 memory device context through the engine
// (each shape's full drawing pipeline) and, beside it in the same run, as the
// same Polyline calls issued directly with the same pen. The two are timed in
// interleaved rounds (engine, direct, engine, direct...) and the median of
// the per-round ratios is reported. Then one point is hit-tested against all
// 10,000 strokes of a page the way the page does it: the page's walk to the
// strokes near the point, the exact test only for those. The working set
// right after the strokes were made is compared with the one after every
// stroke was drawn and hit-tested: neither may leave anything behind per
// stroke.
//
// The hit test is also compared with the same geometry done directly, in
// interleaved rounds: a flat array of the strokes' bounds (grown by how far
// from its points a stroke can be hit) and one of their points, every
// rectangle asked in turn and the same distance test per segment run for
// those that hold the point, no objects. Both must find the same strokes.
#include "bench/support/BenchReport.h"
#include "engine/lines/FOFreeLineShape.h"
#include "engine/lines/FOStrokeHit.h"
#include "engine/model/FODataModel.h"
#include "engine/shapes/FOCompProperties.h"
#include "framework/DC.h"

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <random>
#include <vector>

namespace {
const int kPageWidth = 1920;
const int kPageHeight = 1080;
const int kStrokes = 10000;
const int kPointsPerStroke = 50;
const int kPenWidth = 3;
const int kRounds = 7;
const int kHitPoints = 2000;
const int kTolerance = 8;
// Rounds of the hit test's comparison with the direct geometry.
const int kHitCompareRounds = 15;

double NowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

SIZE_T WorkingSet()
{
    PROCESS_MEMORY_COUNTERS pmc = {};
    pmc.cb = sizeof(pmc);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof(pmc));
    return pmc.WorkingSetSize;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A hand-drawn stroke: a random walk with some momentum, kept on the page.
std::vector<POINT> MakeStroke(std::mt19937& rng)
{
    std::uniform_int_distribution<int> startX(50, kPageWidth - 50), startY(50, kPageHeight - 50);
    std::uniform_int_distribution<int> step(-6, 6);
    std::vector<POINT> pts;
    POINT p = {startX(rng), startY(rng)};
    int vx = step(rng), vy = step(rng);
    for (int i = 0; i < kPointsPerStroke; ++i)
    {
        pts.push_back(p);
        vx = std::max(-8, std::min(8, vx + step(rng) / 2));
        vy = std::max(-8, std::min(8, vy + step(rng) / 2));
        p.x = std::max(0, std::min(kPageWidth - 1, static_cast<int>(p.x) + vx + 1));
        p.y = std::max(0, std::min(kPageHeight - 1, static_cast<int>(p.y) + vy));
    }
    return pts;
}
}

int main()
{
    std::mt19937 rng(11);
    std::vector<std::vector<POINT>> strokes;
    strokes.reserve(kStrokes);
    for (int i = 0; i < kStrokes; ++i)
        strokes.push_back(MakeStroke(rng));

    std::vector<CFOFreeLineShape*> shapes;
    shapes.reserve(kStrokes);
    const SIZE_T beforeStrokes = WorkingSet();
    for (const auto& s : strokes)
    {
        CFOFreeLineShape* line = new CFOFreeLineShape;
        line->AddRef();
        CFOCompProperties* record = line->GetDefaultProperty();
        record->SetPenWidth(kPenWidth);
        record->SetPenColor(RGB(200, 0, 0));
        record->SetShadow(FALSE);
        line->SetPointArray(s.data(), static_cast<int>(s.size()));
        line->UpdateCursor();
        shapes.push_back(line);
    }

    const SIZE_T afterStrokes = WorkingSet();
    // On a page, as the whiteboard holds them; what the page keeps per
    // stroke for its hit test is counted with the use below.
    CFODataModel page;
    for (CFOFreeLineShape* line : shapes)
        page.InsertShape(line);

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = kPageWidth;
    bmi.bmiHeader.biHeight = -kPageHeight;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(dc.m_hDC, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ hOldBitmap = ::SelectObject(dc.m_hDC, hBitmap);
    HDC hdc = dc.m_hDC;
    HPEN pen = ::CreatePen(PS_SOLID, kPenWidth, RGB(200, 0, 0));

    auto drawEngine = [&] {
        for (CFOFreeLineShape* line : shapes)
            line->OnDraw(&dc);
    };
    auto drawDirect = [&] {
        HGDIOBJ hOld = ::SelectObject(hdc, pen);
        for (const auto& s : strokes)
            ::Polyline(hdc, s.data(), static_cast<int>(s.size()));
        ::SelectObject(hdc, hOld);
    };
    // The bitmap's pages are touched before the strokes' memory is read.
    dc.FillSolidRect(0, 0, kPageWidth, kPageHeight, RGB(255, 255, 255));
    drawDirect();
    const SIZE_T beforeUse = WorkingSet();
    // One untimed pass of each warms the pen cache and the bitmap's pages.
    drawEngine();
    drawDirect();

    std::vector<double> engineMs, directMs, ratios;
    for (int round = 0; round < kRounds; ++round)
    {
        dc.FillSolidRect(0, 0, kPageWidth, kPageHeight, RGB(255, 255, 255));
        double t0 = NowMs();
        drawEngine();
        const double engine = NowMs() - t0;
        dc.FillSolidRect(0, 0, kPageWidth, kPageHeight, RGB(255, 255, 255));
        t0 = NowMs();
        drawDirect();
        const double direct = NowMs() - t0;
        engineMs.push_back(engine);
        directMs.push_back(direct);
        ratios.push_back(engine / direct);
    }

    // Every stroke is asked about a point on it: with the draws above, each
    // stroke has now been drawn and hit-tested. The bitmap was touched
    // before, so whatever grew is the strokes' (and the engine's pen cache).
    long long onStroke = 0;
    for (CFOFreeLineShape* line : shapes)
        onStroke += line->PtInShape(line->GetPointData()[kPointsPerStroke / 2].x,
                                    line->GetPointData()[kPointsPerStroke / 2].y, kTolerance) != FALSE;
    page.HitTestShape(CPoint(kPageWidth / 2, kPageHeight / 2));
    const SIZE_T afterUse = WorkingSet();
    const double strokesBytes = static_cast<double>(afterStrokes - beforeStrokes);
    const double grown = afterUse > beforeUse ? static_cast<double>(afterUse - beforeUse) : 0.0;

    std::uniform_int_distribution<int> px(0, kPageWidth - 1), py(0, kPageHeight - 1);
    std::vector<POINT> probes;
    for (int i = 0; i < kHitPoints; ++i)
        probes.push_back(POINT{px(rng), py(rng)});
    // Every stroke under the point, not just the topmost: the test answers
    // no, so the page's whole list is walked each time.
    long long hits = 0;
    std::vector<double> hitRounds;
    for (int round = 0; round < kRounds; ++round)
    {
        const double t0 = NowMs();
        for (const POINT& p : probes)
            page.FindNearShape(CPoint(p), [&](CFODrawShape* pNear) {
                hits += pNear->PtInShape(p.x, p.y, kTolerance) != FALSE;
                return false;
            });
        hitRounds.push_back((NowMs() - t0) / kHitPoints);
    }

    // The page's walk alone, to show how much of the hit test is spent
    // reaching the strokes at all.
    std::vector<double> walkRounds;
    long long nNear = 0;
    for (int round = 0; round < kRounds; ++round)
    {
        nNear = 0;
        const double t0 = NowMs();
        for (const POINT& p : probes)
            page.FindNearShape(CPoint(p), [&](CFODrawShape*) {
                ++nNear;
                return false;
            });
        walkRounds.push_back((NowMs() - t0) / kHitPoints);
    }

    // Beside it, each stroke asked in turn, its rectangle first: what the
    // page's walk saves.
    std::vector<double> eachRounds;
    for (int round = 0; round < kRounds; ++round)
    {
        const double t0 = NowMs();
        long long nEach = 0;
        for (const POINT& p : probes)
            for (CFOFreeLineShape* line : shapes)
                nEach += !line->IsFarFrom(p, kTolerance) && line->PtInShape(p.x, p.y, kTolerance);
        eachRounds.push_back((NowMs() - t0) / kHitPoints);
    }
    // The same geometry without objects: how far a stroke reaches, as its
    // hit test takes it (half the pen, and the tolerance), its points'
    // rectangle grown by that.
    const double reach = kPenWidth / 2.0 + kTolerance;
    const LONG grow = static_cast<LONG>(reach) + 1;
    std::vector<RECT> flatBounds;
    std::vector<POINT> flatPoints;
    for (const auto& s : strokes)
    {
        RECT r = {LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
        for (const POINT& q : s)
        {
            r.left = std::min(r.left, q.x);
            r.top = std::min(r.top, q.y);
            r.right = std::max(r.right, q.x);
            r.bottom = std::max(r.bottom, q.y);
        }
        flatBounds.push_back(RECT{r.left - grow, r.top - grow, r.right + grow, r.bottom + grow});
        flatPoints.insert(flatPoints.end(), s.begin(), s.end());
    }
    long long engineHits = 0, directHits = 0;
    const bench::Ratios hitVsDirect = bench::Interleave(
        kHitCompareRounds,
        [&] {
            const double t0 = NowMs();
            for (const POINT& p : probes)
                page.FindNearShape(CPoint(p), [&](CFODrawShape* pNear) {
                    engineHits += pNear->PtInShape(p.x, p.y, kTolerance) != FALSE;
                    return false;
                });
            return (NowMs() - t0) / kHitPoints;
        },
        [&] {
            const double t0 = NowMs();
            for (const POINT& p : probes)
                for (size_t i = 0; i < flatBounds.size(); ++i)
                {
                    const RECT& r = flatBounds[i];
                    if (p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom)
                        directHits += FOPolylineWithin(&flatPoints[i * kPointsPerStroke], kPointsPerStroke, p.x,
                                                       p.y, reach);
                }
            return (NowMs() - t0) / kHitPoints;
        });

    const double ratio = Median(ratios);
    const double hitMs = Median(hitRounds);
    std::printf("draw %d free lines of %d points, %d px pen, %dx%d 32-bit memory DC, %d interleaved rounds\n",
                kStrokes, kPointsPerStroke, kPenWidth, kPageWidth, kPageHeight, kRounds);
    std::printf("  engine:     median %8.2f ms  (%6.2f us per stroke)\n", Median(engineMs),
                Median(engineMs) * 1000 / kStrokes);
    std::printf("  direct GDI: median %8.2f ms  (%6.2f us per stroke)\n", Median(directMs),
                Median(directMs) * 1000 / kStrokes);
    std::printf("hit-test %d points, each against all %d strokes: median %.5f ms per point (%lld strokes hit)\n",
                kHitPoints, kStrokes, hitMs, hits / kRounds);
    std::printf("  of which the page's walk to the strokes near it: %.5f ms per point (%.1f strokes near)\n",
                Median(walkRounds), double(nNear) / kHitPoints);
    std::printf("  each stroke asked in turn instead: %.5f ms per point\n", Median(eachRounds));
    bench::Describe("hit test through the page against the same geometry on flat arrays (ms per point)", hitVsDirect);
    std::printf("  strokes hit: %lld through the page, %lld directly\n", engineHits, directHits);
    std::printf("memory: %.0f bytes per stroke made, %.0f more per stroke once drawn and hit-tested (%lld of %d "
                "hit on their own points)\n",
                strokesBytes / kStrokes, grown / kStrokes, onStroke, kStrokes);
    std::printf("metric free_line_draw_ratio %.3f ratio target <= 1.2\n", ratio);
    std::printf("metric free_line_memory_after_use %.3f ratio target <= 1.1\n", (strokesBytes + grown) / strokesBytes);
    // Shown: the judge is the ratio to the same geometry on flat arrays,
    // which moves with the machine as the hit test does.
    std::printf("metric free_line_hit_test %.5f ms target >= 0\n", hitMs);
    bench::Metric("free_line_hit_test_vs_direct", hitVsDirect.Median(), "ratio", "<=", 2);

    ::DeleteObject(pen);
    ::SelectObject(hdc, hOldBitmap);
    ::DeleteObject(hBitmap);
    for (CFOFreeLineShape* line : shapes)
        line->Release();
    if (engineHits != directHits)
    {
        std::printf("the page's hit test and the direct geometry disagree: %lld and %lld strokes hit\n", engineHits,
                    directHits);
        return 1;
    }
    return 0;
}
