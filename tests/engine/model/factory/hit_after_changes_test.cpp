// A page keeps its shapes' hit bounds packed apart from the shapes. After
// any change of a stroke's points, pen, record or place in the list, the
// page must find the stroke where it now is, and not where it was.
#include "engine/lines/FOFreeLineShape.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOMultiPropActions.h"
#include "engine/shapes/FOCompProperties.h"
#include "framework/Archive.h"
#include "tests/engine/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

namespace {
CFOFreeLineShape* NewStroke(std::vector<POINT> pts, int nPenWidth)
{
    CFOFreeLineShape* p = new CFOFreeLineShape;
    p->AddRef();
    p->GetDefaultProperty()->SetPenWidth(nPenWidth);
    p->SetPointArray(pts.data(), static_cast<int>(pts.size()));
    return p;
}

// Two strokes of a 1-pixel pen: "back" along y = 100 from x = 100 to 300,
// "front" across it along x = 200 from y = 0 to 400, added later and so on
// top where they cross. "spare" is made but not on the page.
struct TwoStrokes
{
    TwoStrokes()
        : back(NewStroke({{100, 100}, {300, 100}}, 1)), front(NewStroke({{200, 0}, {200, 400}}, 1)),
          spare(NewStroke({{0, 100}, {400, 100}}, 1))
    {
        page.InsertShape(back);
        page.InsertShape(front);
    }
    ~TwoStrokes()
    {
        back->Release();
        front->Release();
        spare->Release();
    }
    CFODrawShape* Named(char c) const
    {
        return c == 'b' ? back : c == 'f' ? front : c == 's' ? spare : nullptr;
    }

    CFODataModel page;
    CFOFreeLineShape* back;
    CFOFreeLineShape* front;
    CFOFreeLineShape* spare;
};

// Changes the back stroke's pen through the page's undoable change.
BOOL WidenPen(TwoStrokes& s, int nWidth)
{
    CFOCompList list;
    list.AddTail(s.back);
    return s.page.ChangeShapesIntProperty(list, nWidth, P_ID_PEN_WIDTH) != nullptr;
}
}

TEST(PageHitAfterChanges, TheShapeIsFoundWhereItNowIs)
{
    // Each change is made after the page was hit at both points, so that
    // what it packed is out of date; 'b', 'f', 's' name the shape expected
    // (back, front, spare), '-' none.
    struct Case
    {
        const char* what;
        std::function<void(TwoStrokes&)> change;
        CPoint at;
        char before, after;
        CPoint was;
        char wasBefore, wasAfter;
    } cases[] = {
        {"new points", [](TwoStrokes& s) {
             const POINT pts[] = {{100, 500}, {300, 500}};
             s.back->SetPointArray(pts, 2);
         }, {150, 500}, '-', 'b', {150, 100}, 'b', '-'},
        {"moved by the page", [](TwoStrokes& s) { s.page.MoveShape(s.back, 0, 50); },
         {150, 150}, '-', 'b', {150, 100}, 'b', '-'},
        {"pen widened on its record", [](TwoStrokes& s) { s.back->GetDefaultProperty()->SetPenWidth(40); },
         {150, 125}, '-', 'b', {150, 100}, 'b', 'b'},
        {"pen widened by property id", [](TwoStrokes& s) { s.back->SetPropValue(P_ID_PEN_WIDTH, FOMakeIntValue(40)); },
         {150, 125}, '-', 'b', {150, 100}, 'b', 'b'},
        {"pen widened by an undoable change",
         [](TwoStrokes& s) { WidenPen(s, 40); },
         {150, 125}, '-', 'b', {150, 100}, 'b', 'b'},
        {"record replaced by one of a wide pen", [](TwoStrokes& s) {
             CFOCompProperties wide;
             wide.SetPenWidth(40);
             s.back->ReplaceProperty(&wide);
         }, {150, 125}, '-', 'b', {150, 100}, 'b', 'b'},
        {"brought to the front", [](TwoStrokes& s) { s.page.BringToFront(s.back); },
         {200, 100}, 'f', 'b', {200, 300}, 'f', 'f'},
        {"the other sent to the back", [](TwoStrokes& s) { s.page.SendToBack(s.front); },
         {200, 100}, 'f', 'b', {200, 300}, 'f', 'f'},
        {"moved up the list by index", [](TwoStrokes& s) { s.page.MoveShapeToIndex(s.back, 1); },
         {200, 100}, 'f', 'b', {150, 100}, 'b', 'b'},
        {"the one on top removed", [](TwoStrokes& s) { s.page.RemoveShape(s.front); },
         {200, 100}, 'f', 'b', {200, 300}, 'f', '-'},
        {"a new one added on top", [](TwoStrokes& s) { s.page.InsertShape(s.spare); },
         {200, 100}, 'f', 's', {350, 100}, '-', 's'},
        {"every shape removed", [](TwoStrokes& s) { s.page.DeleteAllShapes(); },
         {200, 100}, 'f', '-', {150, 100}, 'b', '-'},
    };
    for (const Case& c : cases)
    {
        TwoStrokes s;
        EXPECT_EQ(s.Named(c.before), s.page.HitTestShape(c.at)) << c.what;
        EXPECT_EQ(s.Named(c.wasBefore), s.page.HitTestShape(c.was)) << c.what;
        c.change(s);
        EXPECT_EQ(s.Named(c.after), s.page.HitTestShape(c.at)) << c.what;
        EXPECT_EQ(s.Named(c.after), s.page.HitTestVisibleShape(c.at)) << c.what;
        EXPECT_EQ(s.Named(c.wasAfter), s.page.HitTestShape(c.was)) << c.what;
    }
}

TEST(PageHitAfterChanges, UndoAndRedoOfAPenChangeMoveTheEdgeOfTheHit)
{
    TwoStrokes s;
    const CPoint beside(150, 125);
    ASSERT_EQ(nullptr, s.page.HitTestShape(beside));
    ASSERT_TRUE(WidenPen(s, 40));
    EXPECT_EQ(s.back, s.page.HitTestShape(beside));
    s.page.Undo();
    EXPECT_EQ(nullptr, s.page.HitTestShape(beside));
    s.page.Redo();
    EXPECT_EQ(s.back, s.page.HitTestShape(beside));
}

TEST(PageHitAfterChanges, EveryShapeNearThePointIsOfferedFrontMostFirst)
{
    // More strokes on one spot than the walk gathers at a time.
    CFODataModel page;
    std::vector<CFOFreeLineShape*> strokes;
    for (int i = 0; i < 70; ++i)
    {
        strokes.push_back(NewStroke({{100, 100}, {300, 100 + i % 3}}, 1));
        page.InsertShape(strokes.back());
    }
    std::vector<CFODrawShape*> offered;
    EXPECT_EQ(nullptr, page.FindNearShape(CPoint(200, 101), [&](CFODrawShape* p) {
        offered.push_back(p);
        return false;
    }));
    ASSERT_EQ(strokes.size(), offered.size());
    for (size_t i = 0; i < strokes.size(); ++i)
        EXPECT_EQ(strokes[strokes.size() - 1 - i], offered[i]) << i;

    // The 40 front-most cannot be selected: the hit goes past them, across
    // the walk's steps, to the 30th.
    for (size_t i = 30; i < strokes.size(); ++i)
        strokes[i]->GetDefaultProperty()->SetNoSelect(TRUE);
    EXPECT_EQ(strokes[29], page.HitTestShape(CPoint(200, 101)));
    EXPECT_EQ(strokes.back(), page.HitTestVisibleShape(CPoint(200, 101)));
    // Far from them all, nothing is offered.
    offered.clear();
    page.FindNearShape(CPoint(200, 300), [&](CFODrawShape* p) {
        offered.push_back(p);
        return false;
    });
    EXPECT_TRUE(offered.empty());
    for (CFOFreeLineShape* p : strokes)
        p->Release();
}

TEST(PageHitAfterChanges, StrokesAtTheEndsOfTheCoordinateRangeAreStillFound)
{
    // A damaged or hostile file can place strokes anywhere an int reaches; a
    // wide pen there grows the hit bounds past the range.
    struct Case
    {
        const char* name;
        std::vector<POINT> pts;
        CPoint at;
    };
    const Case cases[] = {
        {"far left", std::vector<POINT>{{INT_MIN + 2, 100}, {INT_MIN + 10, 100}}, CPoint(INT_MIN + 5, 100)},
        {"far up", std::vector<POINT>{{100, INT_MIN + 2}, {100, INT_MIN + 10}}, CPoint(100, INT_MIN + 5)},
        {"far right", std::vector<POINT>{{INT_MAX - 10, 100}, {INT_MAX - 3, 100}}, CPoint(INT_MAX - 5, 100)},
        {"far down", std::vector<POINT>{{100, INT_MAX - 10}, {100, INT_MAX - 3}}, CPoint(100, INT_MAX - 5)},
        {"at the corner", std::vector<POINT>{{INT_MIN + 2, INT_MIN + 2}, {INT_MIN + 10, INT_MIN + 2}}, CPoint(INT_MIN, INT_MIN)},
    };
    for (const Case& c : cases)
    {
        CFODataModel page;
        CFOFreeLineShape* p = NewStroke(c.pts, 12);
        page.InsertShape(p);
        std::vector<CFODrawShape*> offered;
        page.FindNearShape(c.at, [&](CFODrawShape* s) {
            offered.push_back(s);
            return false;
        });
        EXPECT_EQ(std::vector<CFODrawShape*>{p}, offered) << c.name;
        p->Release();
    }
}

// Strokes read into a page that was hit before are found where they lie.
TEST(PageHitAfterChanges, StrokesReadIntoAHitPageAreFound)
{
    TwoStrokes s;
    CFODataModel other;
    other.InsertShape(s.spare);
    const std::vector<BYTE> stored = StoreBytes([&](CArchive& ar) { other.Serialize(ar); });
    const CPoint onSpareOnly(50, 100);
    ASSERT_EQ(nullptr, s.page.HitTestShape(onSpareOnly));
    LoadBytes(stored, [&](CArchive& ar) { s.page.Serialize(ar); });
    ASSERT_EQ(3, s.page.GetShapeCount());
    CFODrawShape* pLoaded = s.page.GetShapes().GetTail();
    EXPECT_EQ(pLoaded, s.page.HitTestShape(onSpareOnly));
    EXPECT_EQ(pLoaded, s.page.HitTestShape(CPoint(250, 100))); // on top of the back stroke
}

// Strokes read as a list (as pasted or restored) and then put on a page that
// was hit before are found where they lie; so is a stroke already on the
// page that reads stored bytes again, over its old place.
TEST(PageHitAfterChanges, StrokesReadAsAListOrReadAgainAreFoundWhereTheyNowAre)
{
    CFOFreeLineShape* pLow = NewStroke({{100, 500}, {300, 500}}, 1);
    CFOCompList low;
    low.AddTail(pLow);
    pLow->Release();
    const std::vector<BYTE> storedList = StoreBytes([&](CArchive& ar) { low.Serialize(ar); });
    const std::vector<BYTE> storedStroke = StoreBytes([&](CArchive& ar) { pLow->Serialize(ar); });

    {
        TwoStrokes s;
        ASSERT_EQ(nullptr, s.page.HitTestShape(CPoint(150, 500)));
        CFOCompList read;
        LoadBytes(storedList, [&](CArchive& ar) { read.Serialize(ar); });
        ASSERT_EQ(1, read.GetCount());
        EXPECT_EQ(1, s.page.InsertShapes(read));
        EXPECT_EQ(read.GetHead(), s.page.HitTestShape(CPoint(150, 500)));
    }
    {
        TwoStrokes s;
        ASSERT_EQ(s.back, s.page.HitTestShape(CPoint(150, 100)));
        LoadBytes(storedStroke, [&](CArchive& ar) { s.back->Serialize(ar); });
        EXPECT_EQ(nullptr, s.page.HitTestShape(CPoint(150, 100)));
        EXPECT_EQ(s.back, s.page.HitTestShape(CPoint(150, 500)));
    }
}
