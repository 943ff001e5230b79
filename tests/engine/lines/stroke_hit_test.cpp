// A stroke is hit within half its pen plus the tolerance of its segments,
// ends included, and missed beyond; the answer comes from its points, so a
// stroke that was only hit-tested keeps no area.
#include "engine/lines/FOFreeLineShape.h"
#include "engine/lines/FOLineShape.h"
#include "engine/lines/FOPaintLineShape.h"
#include "engine/model/FODataModel.h"
#include "engine/shapes/FOCompProperties.h"

#include "HeldShape.h"
#include "LineTestSupport.h"

#include <gtest/gtest.h>

namespace {
const int kTolerance = 8;

// Reads whether the shape has built its area, which a test cannot ask for
// through GetArea without building it.
class ProbedStroke : public CFOFreeLineShape
{
public:
    int BuiltPieces() const { return AreaPieceCount(); }
};

template<class T> T* NewLine(const Pts& pts, int nPenWidth)
{
    T* p = new T;
    p->GetDefaultProperty()->SetPenWidth(nPenWidth);
    const std::vector<POINT> v = ToPoints(pts);
    p->SetPoints(v.data(), static_cast<int>(v.size()));
    p->UpdateComp();
    return p;
}

bool Hit(const CFODrawShape& shape, int x, int y)
{
    return shape.PtInShape(x, y, kTolerance) != FALSE;
}
}

TEST(StrokeHit, HitWithinHalfThePenPlusToleranceAlongTheWholeStroke)
{
    // Pen 6: the band reaches 3 + 8 = 11 from the points.
    Held held(NewLine<ProbedStroke>({{100, 200}, {150, 200}, {220, 200}, {300, 200}}, 6));
    const CFODrawShape& line = *held.shape;
    for (int x = 100; x <= 300; ++x)
    {
        ASSERT_TRUE(Hit(line, x, 200)) << x;
        ASSERT_TRUE(Hit(line, x, 189)) << x;
        ASSERT_TRUE(Hit(line, x, 211)) << x;
        ASSERT_FALSE(Hit(line, x, 188)) << x;
        ASSERT_FALSE(Hit(line, x, 212)) << x;
    }
    struct Case
    {
        int x, y;
        bool hit;
    } ends[] = {
        {89, 200, true},  {88, 200, false}, {311, 200, true}, {312, 200, false},
        {93, 193, true},  {92, 192, false}, {307, 207, true}, {308, 208, false}, // round ends
    };
    for (const Case& c : ends)
        EXPECT_EQ(c.hit, Hit(line, c.x, c.y)) << c.x << "," << c.y;
    EXPECT_TRUE(line.PtInShape(100, 189, kTolerance, TRUE));
    EXPECT_EQ(0, static_cast<const ProbedStroke&>(line).BuiltPieces());
}

TEST(StrokeHit, SlantedSegmentsAndThePenWidth)
{
    // A segment of length 500 along (3, 4): (-4, 3) steps 5 across it.
    Held held(NewLine<CFOFreeLineShape>({{0, 0}, {300, 400}}, 1));
    for (int k = 0; k <= 100; k += 5)
    {
        EXPECT_TRUE(Hit(*held.shape, 3 * k - 4, 4 * k + 3)) << k;  // 5 away
        EXPECT_FALSE(Hit(*held.shape, 3 * k - 8, 4 * k + 6)) << k; // 10 away, beyond 0.5 + 8
        EXPECT_FALSE(Hit(*held.shape, 3 * k + 8, 4 * k - 6)) << k;
    }
    held.shape->GetDefaultProperty()->SetPenWidth(10); // 5 + 8 reaches 10 across
    for (int k = 0; k <= 100; k += 5)
    {
        EXPECT_TRUE(Hit(*held.shape, 3 * k - 8, 4 * k + 6)) << k;
        EXPECT_FALSE(Hit(*held.shape, 3 * k - 12, 4 * k + 9)) << k; // 15 away
    }
    // A straight line answers the same way.
    Held straight(NewLine<CFOLineShape>({{0, 0}, {300, 400}}, 10));
    EXPECT_TRUE(Hit(*straight.shape, 142, 206));
    EXPECT_FALSE(Hit(*straight.shape, 138, 209));
}

TEST(StrokeHit, TheBrushStrokeReachesItsNib)
{
    Held held(NewLine<CFOPaintLineShape>({{0, 100}, {100, 100}, {200, 100}}, 1));
    auto* brush = static_cast<CFOPaintLineShape*>(held.shape);
    brush->SetNibType(CFOPaintLineShape::NibVertical);
    brush->SetNibSize(10);
    EXPECT_TRUE(Hit(*brush, 50, 118));  // 10 + 8
    EXPECT_FALSE(Hit(*brush, 50, 119));
    EXPECT_TRUE(Hit(*brush, -18, 100));
    EXPECT_FALSE(Hit(*brush, -19, 100));

    // The outline nib fills the polygon through the points.
    Held outline(NewLine<CFOPaintLineShape>({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 1));
    static_cast<CFOPaintLineShape*>(outline.shape)->SetNibType(CFOPaintLineShape::NibOutline);
    EXPECT_TRUE(Hit(*outline.shape, 50, 50));
    EXPECT_FALSE(Hit(*outline.shape, 150, 50));
}

TEST(StrokeHit, ThePageFindsTheStrokeWithoutBuildingItsArea)
{
    CFODataModel page;
    page.SetCanvasRect(CRect(0, 0, 500, 400));
    // Pen 2: the band reaches 1 + 8 = 9, within the page's rectangle test.
    ProbedStroke* stroke = NewLine<ProbedStroke>({{100, 200}, {200, 200}, {300, 250}}, 2);
    page.InsertShape(stroke);
    EXPECT_EQ(stroke, page.HitTestShape(CPoint(150, 191)));
    EXPECT_EQ(stroke, page.HitTestShape(CPoint(91, 200)));
    EXPECT_EQ(stroke, page.HitTestVisibleShape(CPoint(300, 259)));
    EXPECT_EQ(nullptr, page.HitTestShape(CPoint(150, 190)));
    EXPECT_EQ(nullptr, page.HitTestShape(CPoint(90, 200)));
    EXPECT_EQ(0, stroke->BuiltPieces());

    // Whoever asks for the area still gets the one it always had.
    EXPECT_EQ(2, stroke->GetArea()->GetCount());
    EXPECT_EQ(CRect(100, 200, 300, 250), stroke->GetArea()->GetBoundRect());
    stroke->Offset(5, 0);
    stroke->UpdateComp();
    EXPECT_EQ(0, stroke->BuiltPieces()); // the next change drops it again
    EXPECT_EQ(CRect(105, 200, 305, 250), stroke->GetRect());
    stroke->Release();
}

TEST(StrokeHit, ThePageFindsAWideStrokeAtTheEdgeOfItsBand)
{
    // The band reaches half the pen plus 8 all round the points, ends and
    // corners included; the page's rectangle test must not stop short of it.
    const struct Case
    {
        int nPen;
        int nReach; // the farthest whole unit still on the stroke
    } cases[] = {{1, 8}, {4, 10}, {6, 11}, {12, 14}, {30, 23}, {101, 58}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nPen);
        CFODataModel page;
        page.SetCanvasRect(CRect(0, 0, 1000, 800));
        CFODrawShape* stroke = NewLine<CFOFreeLineShape>({{300, 400}, {400, 400}, {500, 420}}, c.nPen);
        page.InsertShape(stroke);
        const struct Probe
        {
            int x, y;
        } onEdge[] = {{350, 400 - c.nReach}, {350, 400 + c.nReach}, {300 - c.nReach, 400}, {500 + c.nReach, 420},
                      {500, 420 + c.nReach}},
          beyond[] = {{350, 400 - c.nReach - 1}, {300 - c.nReach - 1, 400}, {500 + c.nReach + 1, 420},
                      {500, 420 + c.nReach + 1}};
        for (const Probe& p : onEdge)
        {
            EXPECT_EQ(stroke, page.HitTestShape(CPoint(p.x, p.y))) << p.x << "," << p.y;
            EXPECT_EQ(stroke, page.HitTestVisibleShape(CPoint(p.x, p.y))) << p.x << "," << p.y;
        }
        for (const Probe& p : beyond)
            EXPECT_EQ(nullptr, page.HitTestShape(CPoint(p.x, p.y))) << p.x << "," << p.y;
        stroke->Release();
    }
}
