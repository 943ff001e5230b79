// A loaded page of strokes builds their hit areas on first use, not while
// loading: whatever a caller asks of a loaded shape (its position, the cheap
// rectangle test, the area and its saved copy, a hit) must be what the shape
// it was saved from answers.
#include "PagesTestSupport.h"
#include "ScratchFolder.h"

#include "engine/lines/FOFreeLineShape.h"
#include "engine/lines/FOLineShape.h"
#include "engine/lines/FOPaintLineShape.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// Saves a page of strokes, loads it, and puts the same questions to each saved shape and its
// loaded counterpart. One table supplies the shapes, and its index also picks the saved shape, the
// loaded shape and the trace text, so the page must keep insertion order. The order of the
// questions matters: those that need no area come first, because a call to GetArea would end the
// state in which nothing has been built yet. The last test moves a loaded stroke in that state and
// expects the area at the new place.
struct StrokeCase
{
    const char* what;
    // Each call makes a new shape carrying one reference, which the caller releases once the page
    // holds the shape.
    std::function<CFODrawShape*()> make;
};

CFOFreeLineShape* Stroke(std::vector<POINT> pts)
{
    CFOFreeLineShape* p = new CFOFreeLineShape;
    p->AddRef();
    p->SetPointArray(pts.data(), static_cast<int>(pts.size()));
    return p;
}

// Points step 4 to the right and swing between y - 6 and y + 6. Wave(10, 40, 50) starts (10, 34),
// (14, 41), (18, 35).
std::vector<POINT> Wave(int x, int y, int n)
{
    std::vector<POINT> pts;
    for (int i = 0; i < n; ++i)
        pts.push_back(POINT{x + i * 4, y + ((i * 7) % 13) - 6});
    return pts;
}

const std::vector<StrokeCase>& Cases()
{
    static const std::vector<StrokeCase> cases = {
        {"wavy stroke", [] { return Stroke(Wave(10, 40, 50)); }},
        {"one point", [] { return Stroke({{300, 300}}); }},
        {"two equal points", [] { return Stroke({{70, 80}, {70, 80}}); }},
        {"repeated and backtracking points",
         [] { return Stroke({{50, 50}, {50, 50}, {10, 90}, {120, 20}, {10, 90}, {-40, 200}}); }},
        {"axis-aligned stroke", [] { return Stroke({{0, 10}, {40, 10}, {40, 60}, {90, 60}}); }},
        {"stroke with line ends",
         [] {
             CFOFreeLineShape* p = Stroke({{0, 100}, {200, 100}, {200, 140}});
             CFOCompProperties* record = p->GetDefaultProperty();
             record->SetStartArrowWidth(30);
             record->SetStartArrowLength(30);
             record->SetStartArrow(5);
             record->SetEndArrow(3);
             // The arrow values went straight into the record, so the updates come after the last
             // of them.
             p->UpdateCursor();
             p->UpdateComp();
             return p;
         }},
        {"straight line",
         [] {
             CFOLineShape* p = new CFOLineShape;
             p->AddRef();
             p->Create(CRect(20, 30, 220, 130), CString());
             return p;
         }},
        {"brush stroke",
         [] {
             CFOPaintLineShape* p = new CFOPaintLineShape;
             p->AddRef();
             const std::vector<POINT> pts = Wave(400, 40, 20);
             p->SetPointArray(pts.data(), static_cast<int>(pts.size()));
             return p;
         }},
    };
    return cases;
}

class LoadedStrokes : public ::testing::Test
{
protected:
    CTestPrinterSource m_printers;
    CPrinterScope m_scope{&m_printers};
    ScratchFolder m_folder;
};
}

TEST_F(LoadedStrokes, AnswerAsTheSavedShapesDid)
{
    CFODataModel source;
    for (const StrokeCase& c : Cases())
    {
        CFODrawShape* p = c.make();
        source.InsertShape(p);
        p->Release();
    }
    const CString path = m_folder.Path(L"strokes.page");
    ASSERT_TRUE(source.SaveToFile(path));
    CFODataModel page;
    ASSERT_TRUE(page.LoadFromFile(path));

    const std::vector<CFODrawShape*> saved = ShapesOf(source);
    const std::vector<CFODrawShape*> loaded = ShapesOf(page);
    // Guards the shared index: a lost or extra shape would pair the wrong neighbours below.
    ASSERT_EQ(Cases().size(), loaded.size());
    for (size_t i = 0; i < loaded.size(); ++i)
    {
        SCOPED_TRACE(Cases()[i].what);
        CFODrawShape* a = saved[i];
        CFODrawShape* b = loaded[i];
        // The position and the rectangle test first, before anything has
        // asked for an area.
        EXPECT_EQ(a->GetPositionRect(), b->GetPositionRect());
        EXPECT_EQ(a->GetRect(), b->GetRect());
        const CRect rc = a->GetRect();
        // The grid reaches 12 beyond the rectangle while the tolerance is 8, so it covers points
        // on both sides of the limit. A rectangle shrunk to one point still gets 9 by 9 probes.
        for (int y = rc.top - 12; y <= rc.bottom + 12; y += 3)
            for (int x = rc.left - 12; x <= rc.right + 12; x += 3)
                ASSERT_EQ(a->IsFarFrom(POINT{x, y}, 8), b->IsFarFrom(POINT{x, y}, 8)) << x << "," << y;

        // The saved copy read first through a const shape, then the area.
        const CFODrawShape* constB = b;
        // The saved copy is asked for before the plain area, so the plain call cannot have
        // prepared it.
        EXPECT_EQ(a->GetArea(TRUE)->GetCount(), constB->GetArea(TRUE)->GetCount());
        EXPECT_EQ(a->GetArea()->GetCount(), b->GetArea()->GetCount());
        EXPECT_EQ(a->GetArea()->GetBoundRect(), b->GetArea()->GetBoundRect());
        // Asked a second time, because building the area must not shift the position reported
        // before.
        EXPECT_EQ(a->GetPositionRect(), b->GetPositionRect());
        for (int y = rc.top - 12; y <= rc.bottom + 12; y += 3)
            for (int x = rc.left - 12; x <= rc.right + 12; x += 3)
                ASSERT_EQ(a->GetArea()->PtInArea(x, y, 8), b->GetArea()->PtInArea(x, y, 8)) << x << "," << y;
    }
}

TEST_F(LoadedStrokes, AChangeBeforeTheFirstHitBuildsTheAreaOfTheNewPlace)
{
    CFODataModel source;
    CFODrawShape* p = Stroke(Wave(0, 0, 30));
    source.InsertShape(p);
    p->Release();
    const CString path = m_folder.Path(L"moved.page");
    ASSERT_TRUE(source.SaveToFile(path));
    CFODataModel page;
    ASSERT_TRUE(page.LoadFromFile(path));
    CFODrawShape* b = ShapesOf(page)[0];
    // Taken from the position and not from the area, so no area has been requested when the shape
    // moves.
    const CRect before = b->GetPositionRect();

    b->Offset(500, 300);
    CRect expected = before;
    expected.OffsetRect(500, 300);
    EXPECT_EQ(expected, b->GetPositionRect());
    EXPECT_EQ(expected, b->GetArea()->GetBoundRect());
    // Thirty points make 29 segments, and the saved copy must have them all after the move.
    EXPECT_EQ(29, b->GetArea(TRUE)->GetCount());
    // The first point (0, -6) is now at (500, 294), 6 away from the probe and within the tolerance
    // of 8. The old place must no longer answer.
    EXPECT_TRUE(b->GetArea()->PtInArea(500, 300, 8));
    EXPECT_FALSE(b->GetArea()->PtInArea(0, 0, 8));
}
