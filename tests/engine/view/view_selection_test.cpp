// The selection's rules without a window, as tables: which shapes may join,
// which one is primary after a change, the handles' squares and reach at a
// zoom, the tab-order numbering, and the flags the whole selection shares.
#include "engine/view/FOViewSelection.h"

#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FORectShape.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Rectangles held for the test's length.
class Shapes
{
public:
    // Makes n squares of 8 units with a gap of 2 between them. The reference taken here keeps each
    // shape alive while a test adds it to a selection and removes it again.
    explicit Shapes(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            CFORectShape* p = new CFORectShape;
            p->AddRef();
            p->Create(CRect(10 * i, 0, 10 * i + 8, 8), CString());
            m_shapes.push_back(p);
        }
    }
    // Gives back only the fixture's own references. The tests declare their Shapes before the
    // selection, so the selection is destroyed first and its pointers are still good when it lets
    // go.
    ~Shapes()
    {
        for (CFORectShape* p : m_shapes)
            p->Release();
    }
    // The pointer is borrowed: callers don't release it, and i must be below the count given to
    // the constructor.
    CFORectShape* operator[](size_t i) const { return m_shapes[i]; }

private:
    std::vector<CFORectShape*> m_shapes;
};

BOOL IsPrimary(const CFODrawShape* p)
{
    return p->GetDefaultProperty()->IsPrimarySelection();
}
} // namespace

// Add reports whether the shape joined. A refusal, even of a null pointer, leaves the selection as
// it was.
TEST(CFOViewSelection, OnlyVisibleSelectableShapesJoinAndEachOnlyOnce)
{
    Shapes shapes(4);
    shapes[1]->GetDefaultProperty()->SetVisible(FALSE);
    shapes[2]->GetDefaultProperty()->SetNoSelect(TRUE);
    CFOViewSelection selection;
    struct Row
    {
        const char* what;
        CFODrawShape* pShape;
        BOOL bJoins;
    } rows[] = {
        {"a shape", shapes[0], TRUE},   {"the same shape again", shapes[0], FALSE},
        {"a hidden shape", shapes[1], FALSE}, {"a shape that may not be selected", shapes[2], FALSE},
        {"no shape", nullptr, FALSE},   {"another shape", shapes[3], TRUE},
    };
    // One selection serves the whole table, so the order of the rows matters: the repeated shape
    // is refused only because the row before it joined.
    for (const Row& r : rows)
        EXPECT_EQ(r.bJoins, selection.Add(r.pShape)) << r.what;
    EXPECT_EQ(2, selection.GetCount());
    EXPECT_EQ(shapes[0], selection.First());
    EXPECT_TRUE(selection.Contains(shapes[3]));
    EXPECT_FALSE(selection.Contains(shapes[1]));

    // Removing a shape a second time reports FALSE, and the next one selected moves up to be the
    // first.
    EXPECT_TRUE(selection.Remove(shapes[0]));
    EXPECT_FALSE(selection.Remove(shapes[0]));
    EXPECT_EQ(shapes[3], selection.First());
    selection.RemoveAll();
    EXPECT_EQ(nullptr, selection.First());
}

// SettlePrimary keeps the first flag it meets in selection order and clears the others, so {FALSE,
// TRUE, TRUE} leaves only shape 1 flagged. With no flag at all shape 0 gets it.
TEST(CFOViewSelection, ExactlyOneShapeStaysPrimaryTheFirstFlaggedOrElseTheFirstSelected)
{
    struct Row
    {
        const char* what;
        std::vector<BOOL> flagged; // of the three selected shapes, before
        int nPrimary;              // after
    } rows[] = {
        {"none flagged", {FALSE, FALSE, FALSE}, 0},
        {"the second flagged", {FALSE, TRUE, FALSE}, 1},
        {"two flagged", {FALSE, TRUE, TRUE}, 1},
        {"all flagged", {TRUE, TRUE, TRUE}, 0},
    };
    for (const Row& r : rows)
    {
        Shapes shapes(3);
        CFOViewSelection selection;
        for (size_t i = 0; i < 3; ++i)
        {
            selection.Add(shapes[i]);
            // The flag is set after Add, so the row decides the state that SettlePrimary starts
            // from, whatever joining did to it.
            shapes[i]->SetPrimarySelection(r.flagged[i]);
        }
        selection.SettlePrimary();
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(static_cast<int>(i) == r.nPrimary, IsPrimary(shapes[i])) << r.what << " " << i;
    }

    Shapes shapes(2);
    CFOViewSelection selection;
    selection.Add(shapes[0]);
    selection.Add(shapes[1]);
    // SetPrimary moves the mark by itself, with no SettlePrimary call needed to clear the other
    // shape.
    selection.SetPrimary(shapes[1]);
    EXPECT_FALSE(IsPrimary(shapes[0]));
    EXPECT_TRUE(IsPrimary(shapes[1]));
    // An empty selection settles on nothing and does not fail.
    CFOViewSelection empty;
    empty.SettlePrimary();
    EXPECT_EQ(nullptr, empty.First());
}

// Reach is the handle size, doubled first if asked, divided by the zoom and rounded up. At zoom 3
// a size of 4 gives 1.33 and so 2, and at zoom 15 a size of 3 still gives 1, so a handle can be
// hit however far the page is zoomed in. HandleRect takes no zoom: its square extends the plain or
// doubled size to either side of the point.
TEST(CFOViewSelection, HandlesReachTheirSizeInPixelsAtEveryZoom)
{
    struct Row
    {
        CSize sizeHandle;
        double dZoom;
        BOOL bDoubled;
        CSize reach;
        CRect square; // round (100, 50)
    } rows[] = {
        {{3, 3}, 1.0, FALSE, {3, 3}, {97, 47, 103, 53}},
        {{3, 3}, 1.0, TRUE, {6, 6}, {94, 44, 106, 56}},
        {{3, 3}, 2.0, FALSE, {2, 2}, {97, 47, 103, 53}},
        {{3, 3}, 0.5, TRUE, {12, 12}, {94, 44, 106, 56}},
        {{4, 2}, 3.0, FALSE, {2, 1}, {96, 48, 104, 52}},
        {{3, 3}, 15.0, FALSE, {1, 1}, {97, 47, 103, 53}},
    };
    for (const Row& r : rows)
    {
        CFOViewSelection selection;
        selection.m_sizeHandle = r.sizeHandle;
        EXPECT_EQ(r.reach, selection.HandleReach(r.dZoom, r.bDoubled)) << r.dZoom << " " << r.bDoubled;
        EXPECT_EQ(r.square, selection.HandleRect(100, 50, r.bDoubled)) << r.dZoom << " " << r.bDoubled;
    }
}

// The argument is the page's highest number. Once the count gets there it stays, so further calls
// with 3 go on returning 3, and switching the mode off and on starts again from 1.
TEST(CFOViewSelection, TabNumbersCountFromOneUpToThePagesHighestAndANewModeStartsAgain)
{
    CFOViewSelection selection;
    selection.SetTabOrderMode(TRUE);
    EXPECT_TRUE(selection.m_bTabOrderMode);
    const int want[] = {1, 2, 3, 3, 3};
    for (int n : want)
        EXPECT_EQ(n, selection.NextTabNumber(3));
    selection.SetTabOrderMode(FALSE);
    EXPECT_FALSE(selection.m_bTabOrderMode);
    selection.SetTabOrderMode(TRUE);
    EXPECT_EQ(1, selection.NextTabNumber(3));
}

// Segment n runs from point n to the next one, and a closed shape has one more from the last point
// back to the first, which is segment 3 here. The reach of 8 includes a distance of exactly 8. The
// point (105, -5) is about 7.07 from the end at (100, 0) and so still counts. Where two segments
// meet, the lower number wins.
TEST(CFOViewSelection, ACtrlClickFindsTheFirstSegmentWithinReachAndTheNearestPointOnIt)
{
    CArray<CPoint> points;
    for (const CPoint& p : {CPoint(0, 0), CPoint(100, 0), CPoint(100, 100), CPoint(0, 100)})
        points.Add(p);
    struct Row
    {
        const char* what;
        BOOL bClosed;
        CPoint pt;
        int nSegment;
    } rows[] = {
        {"on the first segment", FALSE, {50, 3}, 0},
        {"just within reach", FALSE, {50, 8}, 0},
        {"just out of reach", FALSE, {50, 9}, -1},
        {"past a segment's end, within reach of its end", FALSE, {105, -5}, 0},
        {"a corner goes to the first segment", FALSE, {100, 0}, 0},
        {"the third segment", FALSE, {50, 97}, 2},
        {"the closing segment of an open line", FALSE, {2, 50}, -1},
        {"the closing segment of a closed shape", TRUE, {2, 50}, 3},
        {"the middle", TRUE, {50, 50}, -1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.nSegment, CFOViewSelection::FindSegmentNear(points, r.bClosed, r.pt, 8)) << r.what;
    CArray<CPoint> one;
    one.Add(CPoint(5, 5));
    // A single point makes no segment when open. When closed it makes one of no length, from the
    // point to itself, which can still be hit.
    EXPECT_EQ(-1, CFOViewSelection::FindSegmentNear(one, FALSE, CPoint(5, 5), 8));
    EXPECT_EQ(0, CFOViewSelection::FindSegmentNear(one, TRUE, CPoint(5, 5), 8));

    struct Projection
    {
        // The foot of the perpendicular, rounded to whole units: (3, 4) on the diagonal falls at
        // 3.5 and gives (4, 4). It is not held between a and b, unlike the search above, and when
        // a equals b the answer is that point.
        CPoint a, b, pt, want;
    } projections[] = {
        {{0, 0}, {100, 0}, {40, 7}, {40, 0}},
        {{0, 0}, {0, 100}, {-3, 61}, {0, 61}},
        {{0, 0}, {10, 10}, {3, 4}, {4, 4}},
        {{0, 0}, {100, 0}, {150, 5}, {150, 0}}, // the line goes on past b
        {{7, 7}, {7, 7}, {50, 50}, {7, 7}},
    };
    for (const Projection& p : projections)
        EXPECT_EQ(p.want, CFOViewSelection::PointOnLine(p.a, p.b, p.pt)) << p.pt.x << "," << p.pt.y;
}

TEST(CFOViewSelection, AFlagHoldsForTheSelectionOnlyWhenEveryShapeHasIt)
{
    // The selection holds a reference on each of its shapes.
    CFORectShape& a = *new CFORectShape;
    CFORectShape& b = *new CFORectShape;
    a.Create(CRect(0, 0, 10, 10), CString());
    b.Create(CRect(20, 0, 30, 10), CString());
    CFOViewSelection selection;
    // With no shape to lack the flag the answer is TRUE, so a caller that needs a selection has to
    // check for one itself.
    EXPECT_TRUE(selection.AllHave(P_ID_FLAT)) << "nothing selected";
    selection.AddTail(&a);
    selection.AddTail(&b);
    struct Row
    {
        int nPropId;
        // Pairs a property id with its setter, so a row shows that AllHave reads the very flag the
        // setter writes.
        void (CFOCompProperties::*set)(BOOL);
    } rows[] = {
        {P_ID_VISIBLE, &CFOCompProperties::SetVisible},
        {P_ID_USER_FLAG_A, &CFOCompProperties::SetUserFlagA},
        {P_ID_FLAT, &CFOCompProperties::SetFlat},
        {1013, &CFOCompProperties::SetUserFlagC},
    };
    for (const Row& r : rows)
    {
        (a.GetDefaultProperty()->*r.set)(TRUE);
        (b.GetDefaultProperty()->*r.set)(FALSE);
        // One shape without the flag is enough to make it FALSE. Flags of earlier rows stay set on
        // both shapes, so an id that read one of those would be caught here.
        EXPECT_FALSE(selection.AllHave(r.nPropId)) << r.nPropId;
        (b.GetDefaultProperty()->*r.set)(TRUE);
        EXPECT_TRUE(selection.AllHave(r.nPropId)) << r.nPropId;
    }
}
