// Pen strokes through the page's undoable creator: N strokes of 24 points
// each are created one by one (each an "Add Shape" step), then all undone,
// then all redone. A presenter's page grows to thousands of strokes, so the
// time of one step must not grow with the number of shapes already on the
// page: the run compares pages of 100 and 10,000 strokes side by side, in
// interleaved rounds, and reports the median of the per-round ratios.
//
// A step's create is also compared with the same work done directly, in the
// same rounds (the two alternating which goes first): every stroke's points
// appended to a plain vector of its own, a bounds rectangle extended over
// them, the stroke kept in a plain list. The step draws nothing, so no GDI
// call belongs to it. The median of the per-round ratios counts, so that a
// busy machine moves both sides alike.
#include "bench/support/BenchReport.h"
#include "engine/model/FODataModel.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <vector>

namespace {
const int kSmall = 100;
const int kLarge = 10000;
const int kRounds = 9;
const int kPointsPerStroke = 24;

double NowUs()
{
    using namespace std::chrono;
    return duration<double, std::micro>(steady_clock::now().time_since_epoch()).count();
}

struct PerStep
{
    double create = 0;
    double undo = 0;
    double redo = 0;
    // The last tenth of the creates, when the page is fullest.
    double createLate = 0;
};

// The points of n strokes, as the pen tool hands them to the page.
void MakeStrokes(std::vector<CArray<CPoint>>& strokes)
{
    for (size_t i = 0; i < strokes.size(); ++i)
    {
        const int x = static_cast<int>(i % 100) * 10, y = static_cast<int>(i / 100) * 10;
        for (int k = 0; k < kPointsPerStroke; ++k)
            strokes[i].Add(CPoint(x + k, y + (k * k) % 9));
    }
}

// The create's work done directly, microseconds per stroke.
double DirectPerStep(int nStrokes)
{
    struct Stroke
    {
        std::vector<POINT> points;
        RECT bounds;
    };
    std::vector<CArray<CPoint>> strokes(nStrokes);
    MakeStrokes(strokes);
    std::vector<Stroke> page;
    const double start = NowUs();
    for (const CArray<CPoint>& points : strokes)
    {
        Stroke stroke;
        stroke.bounds = {LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
        for (INT_PTR k = 0; k < points.GetSize(); ++k)
        {
            const CPoint& p = points[k];
            stroke.points.push_back(p);
            stroke.bounds.left = std::min(stroke.bounds.left, p.x);
            stroke.bounds.top = std::min(stroke.bounds.top, p.y);
            stroke.bounds.right = std::max(stroke.bounds.right, p.x + 1);
            stroke.bounds.bottom = std::max(stroke.bounds.bottom, p.y + 1);
        }
        page.push_back(std::move(stroke));
    }
    const double perStep = (NowUs() - start) / nStrokes;
    if (static_cast<int>(page.size()) != nStrokes || page.back().bounds.right <= page.back().bounds.left)
        std::printf("error: the direct page holds %zu strokes, expected %d\n", page.size(), nStrokes);
    return perStep;
}

PerStep Run(int nStrokes)
{
    CFODataModel page;
    page.SetUndoLimit(nStrokes);
    page.SetRedoLimit(nStrokes);
    std::vector<CArray<CPoint>> strokes(nStrokes);
    MakeStrokes(strokes);

    PerStep t;
    const int nLate = nStrokes / 10;
    double start = NowUs();
    double lateStart = start;
    for (int i = 0; i < nStrokes; ++i)
    {
        if (i == nStrokes - nLate)
            lateStart = NowUs();
        page.CreateFreeLine(37, strokes[i], FALSE);
    }
    const double end = NowUs();
    t.create = (end - start) / nStrokes;
    t.createLate = (end - lateStart) / nLate;

    start = NowUs();
    for (int i = 0; i < nStrokes; ++i)
        page.Undo();
    t.undo = (NowUs() - start) / nStrokes;
    start = NowUs();
    for (int i = 0; i < nStrokes; ++i)
        page.Redo();
    t.redo = (NowUs() - start) / nStrokes;

    if (page.GetShapeCount() != nStrokes)
        std::printf("error: %d shapes on the page after redo, expected %d\n", page.GetShapeCount(), nStrokes);
    return t;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Slowest(const PerStep& t)
{
    return std::max(std::max(t.create, t.createLate), std::max(t.undo, t.redo));
}
}

int main()
{
    std::vector<double> create, undo, redo, ratio;
    bench::Ratios vsDirect;
    for (int round = 0; round < kRounds; ++round)
    {
        const PerStep small = Run(kSmall);
        PerStep large;
        double direct = 0;
        if (round % 2 == 0)
        {
            large = Run(kLarge);
            direct = DirectPerStep(kLarge);
        }
        else
        {
            direct = DirectPerStep(kLarge);
            large = Run(kLarge);
        }
        vsDirect.a.push_back(large.create * kLarge / 1000);
        vsDirect.b.push_back(direct * kLarge / 1000);
        vsDirect.perRound.push_back(direct > 0 ? large.create / direct : 0);
        std::printf("round %d: %5d strokes: create %.2f us, undo %.2f us, redo %.2f us per step\n", round + 1,
                    kSmall, small.create, small.undo, small.redo);
        std::printf("round %d: %5d strokes: create %.2f us (last tenth %.2f us), undo %.2f us, redo %.2f us "
                    "per step\n",
                    round + 1, kLarge, large.create, large.createLate, large.undo, large.redo);
        std::printf("round %d: %5d strokes made directly: %.2f us per stroke\n", round + 1, kLarge, direct);
        create.push_back(large.create);
        undo.push_back(large.undo);
        redo.push_back(large.redo);
        ratio.push_back(Slowest(large) / Slowest(small));
    }
    bench::Describe("creating 10,000 strokes step by step against the same points kept in plain vectors with "
                    "their bounds",
                    vsDirect);
    bench::Metric("pen_stroke_create_per_step_vs_direct", vsDirect.Median(), "ratio", "<=", 2);
    // The absolute time moves with the machine's load: shown, not judged.
    std::printf("metric pen_stroke_create_per_step %.2f us target >= 0\n", Median(create));
    std::printf("metric pen_stroke_undo_per_step %.2f us target < 10\n", Median(undo));
    std::printf("metric pen_stroke_redo_per_step %.2f us target < 10\n", Median(redo));
    std::printf("metric pen_stroke_step_10000_vs_100 %.2f ratio target < 1.5\n", Median(ratio));
    return 0;
}
