// Pen strokes through the page's undoable creator: N strokes of 24 points
// each are created one by one (each an "Add Shape" step), then all undone,
// then all redone. A presenter's page grows to thousands of strokes, so the
// time of one step must not grow with the number of shapes already on the
// page: the run compares pages of 100 and 10,000 strokes side by side, in
// interleaved rounds, and reports the median of the per-round ratios.
#include "engine/model/FODataModel.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
const int kSmall = 100;
const int kLarge = 10000;
const int kRounds = 5;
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

PerStep Run(int nStrokes)
{
    CFODataModel page;
    page.SetUndoLimit(nStrokes);
    page.SetRedoLimit(nStrokes);
    std::vector<CArray<CPoint>> strokes(nStrokes);
    for (int i = 0; i < nStrokes; ++i)
    {
        const int x = (i % 100) * 10, y = (i / 100) * 10;
        for (int k = 0; k < kPointsPerStroke; ++k)
            strokes[i].Add(CPoint(x + k, y + (k * k) % 9));
    }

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
    for (int round = 0; round < kRounds; ++round)
    {
        const PerStep small = Run(kSmall);
        const PerStep large = Run(kLarge);
        std::printf("round %d: %5d strokes: create %.2f us, undo %.2f us, redo %.2f us per step\n", round + 1,
                    kSmall, small.create, small.undo, small.redo);
        std::printf("round %d: %5d strokes: create %.2f us (last tenth %.2f us), undo %.2f us, redo %.2f us "
                    "per step\n",
                    round + 1, kLarge, large.create, large.createLate, large.undo, large.redo);
        create.push_back(large.create);
        undo.push_back(large.undo);
        redo.push_back(large.redo);
        ratio.push_back(Slowest(large) / Slowest(small));
    }
    std::printf("metric pen_stroke_create_per_step %.2f us target < 10\n", Median(create));
    std::printf("metric pen_stroke_undo_per_step %.2f us target < 10\n", Median(undo));
    std::printf("metric pen_stroke_redo_per_step %.2f us target < 10\n", Median(redo));
    std::printf("metric pen_stroke_step_10000_vs_100 %.2f ratio target < 1.5\n", Median(ratio));
    return 0;
}
