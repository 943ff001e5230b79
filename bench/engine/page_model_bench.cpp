// Undoable property changes on a page: 100,000 steps, each executed, undone
// and redone, on a page of 10,000 shapes and, for comparison in the same
// run, on a page of 100, in alternating blocks. Each step sets one property
// of one shape through the page's undoable operation; the times per execute,
// undo and redo should not depend on how many shapes the page holds.
//
// Every property write ends with the shape's cursor refresh, which loads
// and sets the mouse cursor through the system. A second run uses shapes
// whose refresh does nothing, so the figures show what the undo machinery
// and the page cost apart from that system call.
#include "BenchReport.h"
#include "engine/base/FOCompList.h"
#include "engine/model/FODataModel.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FORectShape.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
const int kSteps = 100000;
// Steps go in blocks as deep as the undo ring, so every undo and redo has a
// recorded step to work on.
const int kBlock = 256;

double NowUs()
{
    return bench::NowMs() * 1000;
}

// A rectangle whose cursor refresh does nothing.
class CQuietRect : public CFORectShape
{
public:
    void UpdateCursor() override {}
};

struct Times
{
    double execute = 0;
    double undo = 0;
    double redo = 0;
    int steps = 0;
};

// A page of shapes with one single-shape list per shape, made before timing.
struct Page
{
    CFODataModel model;
    std::vector<CFOCompList*> lists;
    Times t;
    int nValue = 2;
    ~Page()
    {
        for (CFOCompList* pList : lists)
            delete pList;
    }
};

template<class Shape> std::unique_ptr<Page> MakePage(int nShapes)
{
    std::unique_ptr<Page> page(new Page);
    for (int i = 0; i < nShapes; ++i)
    {
        CFORectShape* p = new Shape;
        p->AddRef();
        const int x = (i % 100) * 20, y = (i / 100) * 20;
        p->Create(CRect(x, y, x + 16, y + 16), CString());
        page->model.InsertShape(p);
        p->Release();
        CFOCompList* pList = new CFOCompList(1);
        pList->AddTail(p);
        page->lists.push_back(pList);
    }
    page->model.ClearUndoRedo();
    return page;
}

// One block of steps, each executed, then all undone, then all redone;
// returns the block's milliseconds. The steps go round the page's first
// nSpan shapes, or all of them.
double RunBlock(Page& page, int nSpan = 0)
{
    Times& t = page.t;
    const int n = kBlock;
    const int nShapes = nSpan > 0 ? nSpan : static_cast<int>(page.lists.size());
    const double begin = NowUs();
    double start = begin;
    for (int i = 0; i < n; ++i)
        page.model.ChangeShapesIntProperty(*page.lists[(t.steps + i) % nShapes], page.nValue, P_ID_PEN_WIDTH);
    t.execute += NowUs() - start;
    start = NowUs();
    for (int i = 0; i < n; ++i)
        page.model.Undo();
    t.undo += NowUs() - start;
    start = NowUs();
    for (int i = 0; i < n; ++i)
        page.model.Redo();
    const double end = NowUs();
    t.redo += end - start;
    t.steps += n;
    page.nValue = page.nValue == 2 ? 3 : 2;
    return (end - begin) / 1000;
}

// The large page against the small one, block for block.
bench::Ratios LargeAgainstSmall(Page& large, Page& small)
{
    return bench::Interleave(kSteps / kBlock, [&] { return RunBlock(large); }, [&] { return RunBlock(small); });
}

void Print(const char* what, int nShapes, const Times& t)
{
    std::printf("%-28s %6d shapes: %d steps; per step execute %.2f us, undo %.2f us, redo %.2f us\n", what, nShapes,
                t.steps, t.execute / t.steps, t.undo / t.steps, t.redo / t.steps);
}

double Slowest(const Times& t)
{
    return std::max(t.execute, std::max(t.undo, t.redo)) / t.steps;
}
}

int main()
{
    std::unique_ptr<Page> quietSmall = MakePage<CQuietRect>(100), quietLarge = MakePage<CQuietRect>(10000);
    const bench::Ratios quiet = LargeAgainstSmall(*quietLarge, *quietSmall);
    Print("without cursor refresh", 100, quietSmall->t);
    Print("without cursor refresh", 10000, quietLarge->t);
    const double quietSlowest = Slowest(quietLarge->t);
    quietSmall.reset();
    quietLarge.reset();
    std::unique_ptr<Page> small = MakePage<CFORectShape>(100), large = MakePage<CFORectShape>(10000);
    const bench::Ratios real = LargeAgainstSmall(*large, *small);
    Print("rectangles", 100, small->t);
    Print("rectangles", 10000, large->t);
    const double slowest = Slowest(large->t);
    // The large page again, its steps going round as few shapes as the small
    // page holds: what the page's size costs apart from reaching more shapes
    // (a walk over the page would show here; cache misses on the shapes would
    // not).
    const bench::Ratios few = bench::Interleave(kSteps / kBlock, [&] { return RunBlock(*large, 100); },
                                                [&] { return RunBlock(*small); });
    bench::Describe("block time, 10,000 shapes / 100 shapes, without cursor refresh", quiet);
    bench::Describe("block time, 10,000 shapes / 100 shapes, rectangles", real);
    bench::Describe("block time, 100 of 10,000 shapes / 100 shapes, rectangles", few);
    std::printf("slowest per step on 10,000 shapes: %.2f us without the cursor refresh, %.2f us with it\n",
                quietSlowest, slowest);

    bench::Metric("page_model.step_us", slowest, "us", "<", 10);
    bench::RatioMetrics("page_model.flat_ratio", real, "<=", 1.2);
    return 0;
}
