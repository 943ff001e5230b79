// The recognition pen's button-up: 10,000 recorded hand-drawn strokes (lines,
// L shapes, triangles, rectangles from any corner, circles and scribbles, each
// with pointer jitter, thinned by the view's 4-unit proximity rule as it would
// gather them) classified one after the other. The presenter waits for this at
// every release, so the figure is the time per stroke, the mean over all and
// the slowest 1 %.
#include "BenchReport.h"
#include "engine/view/FORecognizer.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {
// Every stroke is built before any clock starts: MakePath supplies the corners of an ideal figure
// and Gather walks them into jittered, thinned points. One seeded generator feeds both, so adding
// or reordering a draw changes all the strokes after it. The timed rounds then run the same
// strokes through one recognizer, and a second recognizer with other settings sorts them once
// more, untimed, for comparison.
const int kStrokes = 10000;
const int kRounds = 5;

struct Pt
{
    double x, y;
};

// Needs at least one path point. The first is kept without jitter; each segment then starts with a
// fresh step, so corners are usually cut slightly and a segment shorter than that step adds
// nothing. Repeated path points are harmless: the length is 0, the step at least 4, and the
// division by it is never reached.
void Gather(const std::vector<Pt>& path, std::mt19937& rng, CArray<CPoint>& out)
{
    std::uniform_real_distribution<double> jitter(-1.5, 1.5);
    std::uniform_real_distribution<double> step(4, 14);
    out.RemoveAll();
    // Compares with all points kept so far, not just the last, so a stroke crossing or closing on
    // itself drops points there. The box is half open: beside a kept x of 100, 96 to 103 count as
    // near and 104 does not.
    auto keep = [&](const CPoint& p) {
        for (INT_PTR i = 0; i < out.GetSize(); ++i)
            if (p.x >= out[i].x - 4 && p.x < out[i].x + 4 && p.y >= out[i].y - 4 && p.y < out[i].y + 4)
                return;
        out.Add(p);
    };
    out.Add(CPoint(static_cast<int>(path[0].x), static_cast<int>(path[0].y)));
    for (size_t s = 1; s < path.size(); ++s)
    {
        const double dx = path[s].x - path[s - 1].x, dy = path[s].y - path[s - 1].y;
        const double len = std::sqrt(dx * dx + dy * dy);
        for (double d = step(rng); d <= len; d += step(rng))
            keep(CPoint(static_cast<int>(std::lround(path[s - 1].x + dx * d / len + jitter(rng))),
                        static_cast<int>(std::lround(path[s - 1].y + dy * d / len + jitter(rng)))));
    }
}

std::vector<Pt> MakePath(int nKind, std::mt19937& rng)
{
    std::uniform_real_distribution<double> pos(50, 600), size(80, 400), lean(-4, 4);
    const double x = pos(rng), y = pos(rng), w = size(rng), h = size(rng);
    switch (nKind)
    {
    case 0: return {{x, y}, {x + w, y + lean(rng) * 5}};
    case 1: return {{x, y}, {x + lean(rng), y + h}, {x + w, y + h + lean(rng)}};
    case 2: return {{x, y + h}, {x + w / 2, y}, {x + w, y + h}, {x + 3, y + h - 2}};
    case 3:
    {
        std::vector<Pt> c = {{x, y}, {x + w, y + lean(rng)}, {x + w + lean(rng), y + h}, {x + lean(rng), y + h}};
        // A step of 3 modulo 4 walks the corners backwards: from corner 1 it visits 1, 0, 3, 2, 1.
        // The fifth visit closes the outline.
        const int nStart = static_cast<int>(rng() % 4), nDir = (rng() & 1) ? 1 : 3;
        std::vector<Pt> p;
        for (int i = 0; i <= 4; ++i)
            p.push_back(c[(nStart + nDir * i) % 4]);
        return p;
    }
    case 4:
    {
        std::vector<Pt> p;
        // Steps of 5 degrees; i = 72 comes back to the starting point.
        for (int i = 0; i <= 72; ++i)
            p.push_back({x + w / 2 * std::cos(i * 3.14159265 / 36), y + h / 2 * std::sin(i * 3.14159265 / 36)});
        return p;
    }
    default:
    {
        std::vector<Pt> p = {{x, y}};
        for (int i = 0; i < 12; ++i)
            p.push_back({pos(rng), pos(rng)});
        return p;
    }
    }
}
}

int main()
{
    std::mt19937 rng(20261216);
    std::vector<std::unique_ptr<CArray<CPoint>>> strokes;
    size_t nPoints = 0;
    for (int i = 0; i < kStrokes; ++i)
    {
        strokes.emplace_back(new CArray<CPoint>);
        Gather(MakePath(i % 6, rng), rng, *strokes.back());
        nPoints += static_cast<size_t>(strokes.back()->GetSize());
    }
    std::printf("%d strokes, %.1f points each on average\n", kStrokes, static_cast<double>(nPoints) / kStrokes);

    CFOStrokeRecognizer rec;
    FORecognition result;
    std::vector<double> perStroke;
    std::vector<double> roundMeans;
    // Indexed by nKind unchecked, so a new kind beyond 6 needs a larger array here and in
    // pageKinds.
    int kinds[7] = {};
    for (int r = 0; r < kRounds; ++r)
    {
        const double t0 = bench::NowMs();
        for (int i = 0; i < kStrokes; ++i)
        {
            const double s0 = bench::NowMs();
            rec.Recognize(*strokes[i], result);
            // The clock is read before push_back stores the value, so a growing vector burdens the
            // round's mean but no single stroke's time.
            perStroke.push_back(bench::NowMs() - s0);
            // Only the first round counts, so the kinds add up to kStrokes.
            if (r == 0)
                ++kinds[result.nKind];
        }
        roundMeans.push_back((bench::NowMs() - t0) / kStrokes);
    }
    std::printf("lines %d, triangles %d, rounded rectangles %d, diamonds %d, polylines %d, ellipses %d, curves %d\n",
                kinds[0], kinds[1], kinds[2], kinds[3], kinds[4], kinds[5], kinds[6]);
    // The program's page view tolerates more; how the same strokes fare there.
    CFOStrokeRecognizer page;
    page.m_settings.dCornerFactor = 0.7;
    page.m_settings.dToleranceFactor = 0.4;
    page.m_settings.nAngleTolerance = 30;
    page.m_settings.nTurnThreshold = 30;
    int pageKinds[7] = {};
    for (int i = 0; i < kStrokes; ++i)
    {
        page.Recognize(*strokes[i], result);
        ++pageKinds[result.nKind];
    }
    std::printf("with the page view's constants: lines %d, triangles %d, rounded rectangles %d, diamonds %d, "
                "polylines %d, ellipses %d, curves %d (drawn: %d of each kind)\n",
                pageKinds[0], pageKinds[1], pageKinds[2], pageKinds[3], pageKinds[4], pageKinds[5], pageKinds[6],
                kStrokes / 6);
    // The median of the five round means keeps one disturbed round from deciding the figure;
    // milliseconds times 1000 give microseconds.
    bench::Metric("recognize_stroke_mean", bench::Quantile(roundMeans, 0.5) * 1000, "us", "<=", 500);
    bench::Metric("recognize_stroke_p99", bench::Quantile(perStroke, 0.99) * 1000, "us", "<=", 2000);
    return 0;
}
