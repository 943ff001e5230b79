// Undoable property changes on a page: 100,000 steps, each executed, undone
// and redone, on a page of 10,000 shapes and, for comparison in the same
// run, on a page of 100. Each step sets one property of one shape through
// the page's undoable operation; the times per execute, undo and redo
// should not depend on how many shapes the page holds.
//
// Every property write ends with the shape's cursor refresh, which loads
// and sets the mouse cursor through the system. A second run uses shapes
// whose refresh does nothing, so the figures show what the undo machinery
// and the page cost apart from that system call.
#include "engine/model/FOCompList.h"
#include "engine/model/FODataModel.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FORectShape.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
const int kSteps = 100000;
// Steps go in blocks as deep as the undo ring, so every undo and redo has a
// recorded step to work on.
const int kBlock = 256;

double NowUs()
{
    using namespace std::chrono;
    return duration<double, std::micro>(steady_clock::now().time_since_epoch()).count();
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

template<class Shape> Times Run(int nShapes)
{
    CFODataModel page;
    std::vector<CFODrawShape*> shapes;
    for (int i = 0; i < nShapes; ++i)
    {
        CFORectShape* p = new Shape;
        p->AddRef();
        const int x = (i % 100) * 20, y = (i / 100) * 20;
        p->Create(CRect(x, y, x + 16, y + 16), CString());
        page.InsertShape(p);
        p->Release();
        shapes.push_back(p);
    }
    page.ClearUndoRedo();

    // One single-shape list per shape, made before timing.
    std::vector<CFOCompList*> lists;
    for (CFODrawShape* p : shapes)
    {
        CFOCompList* pList = new CFOCompList(1);
        pList->AddTail(p);
        lists.push_back(pList);
    }

    Times t;
    int nValue = 2;
    while (t.steps < kSteps)
    {
        const int n = kSteps - t.steps < kBlock ? kSteps - t.steps : kBlock;
        double start = NowUs();
        for (int i = 0; i < n; ++i)
            page.ChangeShapesIntProperty(*lists[(t.steps + i) % nShapes], nValue, P_ID_PEN_WIDTH);
        t.execute += NowUs() - start;
        start = NowUs();
        for (int i = 0; i < n; ++i)
            page.Undo();
        t.undo += NowUs() - start;
        start = NowUs();
        for (int i = 0; i < n; ++i)
            page.Redo();
        t.redo += NowUs() - start;
        t.steps += n;
        nValue = nValue == 2 ? 3 : 2;
    }
    for (CFOCompList* pList : lists)
        delete pList;
    return t;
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
    const Times quietSmall = Run<CQuietRect>(100);
    const Times quietLarge = Run<CQuietRect>(10000);
    const Times small = Run<CFORectShape>(100);
    const Times large = Run<CFORectShape>(10000);
    Print("without cursor refresh", 100, quietSmall);
    Print("without cursor refresh", 10000, quietLarge);
    Print("rectangles", 100, small);
    Print("rectangles", 10000, large);
    std::printf("slowest per step on 10,000 shapes: %.2f us without the cursor refresh, %.2f us with it "
                "(target under 10 us)\n",
                Slowest(quietLarge), Slowest(large));
    return 0;
}
