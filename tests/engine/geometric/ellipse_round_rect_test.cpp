// The ellipse and the rounded rectangle: outlines over given rectangles,
// small ones laid out larger and scaled, the corner anchor with its limits
// and undo, and drawing.
#include "Canvas.h"
#include "GeometricTestSupport.h"

#include "engine/geometric/FOEllipseShape.h"
#include "engine/geometric/FORoundRectShape.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOSpotActions.h"
#include "engine/shapes/FOMatrix.h"

#include <gtest/gtest.h>

namespace {
// The cast is unchecked, so it holds only for shapes made as CFORoundRectShape, whether by class
// name or through type code 40.
CFORoundRectShape* AsRoundRect(CFODrawShape* p)
{
    return static_cast<CFORoundRectShape*>(p);
}
}

TEST(Ellipse, ThirteenPointsTruncatedTowardZero)
{
    // The centre is (100, 50) and the half axes are 100 and 50, so the curve points lie at 45
    // degrees: 100 * 0.7071 = 70.71 and 50 * 0.7071 = 35.36. Thirteen points are four Bezier
    // pieces of three points each plus the closing one.
    Owned ellipse(MadeOver("CFOEllipseShape", CRect(0, 0, 200, 100)));
    ASSERT_EQ(13, ellipse.shape->GetPointCount());
    // 100 + 70.71 and 50 + 35.36; 50 - 35.36 = 14.64.
    EXPECT_EQ(CPoint(170, 85), ellipse.shape->GetPoint(0));
    EXPECT_EQ(CPoint(170, 14), ellipse.shape->GetPoint(3));
    EXPECT_EQ(CPoint(29, 14), ellipse.shape->GetPoint(6));
    EXPECT_EQ(CPoint(29, 85), ellipse.shape->GetPoint(9));
    EXPECT_EQ(ellipse.shape->GetPoint(0), ellipse.shape->GetPoint(12));
    // Control points: 100 + 109.76, 50 + 15.83; 100 + 31.66, 50 - 54.88.
    EXPECT_EQ(CPoint(209, 65), ellipse.shape->GetPoint(1));
    // 50 - 54.88 is -4.88, which truncates to -4 where rounding down would give -5. Control points
    // may lie outside the rectangle although the curve does not.
    EXPECT_EQ(CPoint(131, -4), ellipse.shape->GetPoint(4));
    EXPECT_EQ(1, static_cast<CFODrawPortsShape*>(ellipse.shape)->GetPortCount());
    EXPECT_EQ(23, ellipse.shape->GetDefaultProperty()->GetType());
    EXPECT_FALSE(ellipse.shape->GetDefaultProperty()->GetFillFlag());
}

TEST(Ellipse, ASmallOneIsLaidOutAtAHundredAndScaled)
{
    // The box is 20 wide and 40 high, so the 100 x 100 layout is scaled by 20 / 100 = 0.2 and 40 /
    // 100 = 0.4 about its top left corner (10, 10).
    Owned small(MadeOver("CFOEllipseShape", CRect(10, 10, 30, 50)));
    CFOEllipseShape reference;
    // This reference is never given back, so a paired AddRef and Release inside the calls below
    // cannot take the count of a stack object to zero.
    reference.AddRef();
    reference.Create(CRect(10, 10, 110, 110), CString());
    reference.Scale(0.2, 0.4, 10, 10);
    EXPECT_EQ(PointsOf(reference), PointsOf(*small.shape));
    ASSERT_NE(nullptr, small.shape->GetMatrix());
    EXPECT_DOUBLE_EQ(0.2, small.shape->GetMatrix()->GetA());
    EXPECT_DOUBLE_EQ(0.4, small.shape->GetMatrix()->GetD());
    // Its stored base points are the 100 x 100 outline.
    EXPECT_EQ(CPoint(95, 95), CPoint(small.shape->GetBasePointData()[0]));
}

TEST(Ellipse, HitInsideTheCurveAndDrawnAsOne)
{
    Owned ellipse(MadeOver("CFOEllipseShape", CRect(10, 10, 210, 110)));
    // (110, 60) is the centre. (14, 14) lies inside the bounding box but outside the curve, so a
    // plain rectangle test would fail here.
    EXPECT_TRUE(ellipse.shape->GetArea()->PtInArea(110, 60, 0));
    EXPECT_FALSE(ellipse.shape->GetArea()->PtInArea(14, 14, 0));
    // The saved area is the curve alone.
    EXPECT_FALSE(ellipse.shape->GetArea(TRUE)->PtInArea(110, 60, 0));
    // (110, 10) is the top of the curve, 60 - 50 = 10.
    EXPECT_TRUE(ellipse.shape->GetArea(TRUE)->PtInArea(110, 10, 2));

    PlainStyle(*ellipse.shape, 1, RGB(0, 0, 255));
    Canvas canvas(230, 130);
    ellipse.shape->OnDraw(canvas.dc());
    EXPECT_EQ(RGB(0, 0, 255), canvas.at(110, 60));
    EXPECT_EQ(RGB(255, 255, 255), canvas.at(14, 14));
    EXPECT_EQ(RGB(0, 0, 0), canvas.at(110, 10));
}

TEST(RoundRect, RadiiAreAQuarterAndTheAnchorSitsAtThem)
{
    Owned rr(MadeOver("CFORoundRectShape", CRect(0, 0, 800, 400)));
    CFORoundRectShape* p = AsRoundRect(rr.shape);
    // 800 / 4 = 200 and 400 / 4 = 100. The rectangle starts at (0, 0), so the anchor has the same
    // numbers as the radii.
    EXPECT_EQ(CSize(200, 100), p->GetRadii());
    EXPECT_EQ(CPoint(200, 100), p->GetAnchor());
    EXPECT_EQ(CRect(0, 0, 800, 400), p->GetOutlineRect());
    CArray<CPoint> marks;
    p->GetAnchorPoints(marks);
    ASSERT_EQ(1, marks.GetSize());
    EXPECT_EQ(CPoint(200, 100), marks[0]);
    // The outline runs round the rectangle and closes on its first point.
    const Pts pts = PointsOf(*p);
    EXPECT_EQ(pts.front(), pts.back());
    EXPECT_EQ(CRect(0, 0, 800, 400), p->GetRect());
    EXPECT_EQ(40, p->GetDefaultProperty()->GetType());
}

TEST(RoundRect, TheAnchorStopsAtTheCentreAndAtTheCorner)
{
    Owned rr(MadeOver("CFORoundRectShape", CRect(0, 0, 800, 400)));
    CFORoundRectShape* p = AsRoundRect(rr.shape);
    // The preview moves only the track copy.
    EXPECT_TRUE(p->TrackAnchor(500, 500));
    // The arguments are a distance, not a target: (200, 100) plus (500, 500) would be (700, 600),
    // and the centre (400, 200) stops it.
    EXPECT_EQ(CPoint(400, 200), p->GetAnchorTrackPoint(CFODrawShape::AnchorMain));
    EXPECT_EQ(CPoint(200, 100), p->GetAnchor());
    // The preview is dropped first, so the result below comes from the real move alone.
    p->ResetTrackPoints();

    EXPECT_TRUE(p->MoveAnchor(500, 500));
    EXPECT_EQ(CPoint(400, 200), p->GetAnchor());
    EXPECT_EQ(CSize(400, 200), p->GetRadii());
    // Radii of half the size: an ellipse-like outline, still closed.
    EXPECT_EQ(CPoint(800, 200), p->GetPoint(0));

    // From (400, 200) this would reach (-600, -800), and the corner stops it at (0, 0). With both
    // radii 0 the outline is the four bare corners, without the repeated closing point that the
    // rounded form has.
    EXPECT_TRUE(p->MoveAnchor(-1000, -1000));
    EXPECT_EQ(CPoint(0, 0), p->GetAnchor());
    EXPECT_EQ((Pts{{0, 0}, {800, 0}, {800, 400}, {0, 400}}), PointsOf(*p));
    EXPECT_TRUE(p->GetArea()->PtInArea(5, 5, 0));

    // One radius 0 counts as 1: rounded again.
    EXPECT_TRUE(p->MoveAnchor(100, 0));
    // The anchor is now at (100, 0). More than four points show that the rounded form is back,
    // although one radius is still 0.
    EXPECT_GT(p->GetPointCount(), 4);
}

TEST(RoundRect, ASmallOneKeepsItsOutlineAtFourHundredAndAQuarterScale)
{
    // 100 / 400 gives the scale of 0.25. The radii are a quarter of the 400 outline, so 100 in
    // base units and 25 on the page.
    Owned rr(MadeOver("CFORoundRectShape", CRect(0, 0, 100, 100)));
    CFORoundRectShape* p = AsRoundRect(rr.shape);
    EXPECT_EQ(CRect(0, 0, 400, 400), p->GetOutlineRect());
    ASSERT_NE(nullptr, p->GetMatrix());
    EXPECT_DOUBLE_EQ(0.25, p->GetMatrix()->GetA());
    EXPECT_DOUBLE_EQ(0.25, p->GetMatrix()->GetD());
    EXPECT_EQ(CRect(0, 0, 100, 100), p->GetRect());
    // The stored tail: anchor (100, 100) in base units, then the outline.
    const std::vector<BYTE> bytes = StoreObject(*p);
    // The size is unsigned, so without this check the subtraction below would wrap round on a
    // short record.
    ASSERT_GE(bytes.size(), 24u);
    // Six integers of four bytes each: two for the anchor and four for the outline rectangle.
    const size_t tail = bytes.size() - 24;
    std::vector<int> fields;
    for (size_t i = 0; i < 6; ++i)
        fields.push_back(Int32At(bytes, tail + 4 * i));
    EXPECT_EQ((std::vector<int>{100, 100, 0, 0, 400, 400}), fields);
    // On the page the anchor shows at a quarter.
    EXPECT_EQ(CPoint(25, 25), p->GetAnchor());
    // A drag of 10 on the page is 40 in the outline.
    EXPECT_TRUE(p->MoveAnchor(10, 0));
    // 10 / 0.25 = 40 is added to the horizontal radius of 100, and the vertical one stays. The
    // shape's own rectangle must not change with it.
    EXPECT_EQ(CSize(140, 100), p->GetRadii());
    EXPECT_EQ(CRect(0, 0, 100, 100), p->GetRect());
}

TEST(RoundRect, AnAnchorMoveIsUndoneExactlyEvenWhenItWasStopped)
{
    CFODataModel page;
    page.SetCanvasRect(CRect(0, 0, 2000, 2000));
    // 40 is the type code the rounded rectangle's record reports. The page holds the shape, so the
    // test keeps a bare pointer and releases nothing.
    page.CreateShape(40, CRect(0, 0, 800, 400), CString());
    ASSERT_EQ(1, page.GetShapeCount());
    CFORoundRectShape* p = AsRoundRect(page.GetShapes().GetHead());
    const Pts before = PointsOf(*p);

    // The centre cuts the move of (500, 500) down to (200, 100). Undoing by moving back (-500,
    // -500) would run into the corner and end at (0, 0), so undo has to bring back the earlier
    // position itself.
    page.Do(std::make_unique<CFOMoveAnchorAction>(&page, p, 500, 500));
    EXPECT_EQ(CPoint(400, 200), p->GetAnchor());
    page.Undo();
    EXPECT_EQ(CPoint(200, 100), p->GetAnchor());
    EXPECT_EQ(before, PointsOf(*p));
    page.Redo();
    EXPECT_EQ(CPoint(400, 200), p->GetAnchor());
}

TEST(RoundRect, RadiiSurviveSavingAndLoadingExactly)
{
    Owned rr(MadeOver("CFORoundRectShape", CRect(0, 0, 100, 100)));
    CFORoundRectShape* p = AsRoundRect(rr.shape);
    // At a scale of 0.25 this adds 12 and 28 to the base radii. They are no longer the quarter a
    // new shape gets, so a load that laid the outline out afresh would be noticed.
    p->MoveAnchor(3, 7);
    const std::vector<BYTE> bytes = StoreObject(*p);

    CFORoundRectShape loaded;
    loaded.AddRef();
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(p->GetRadii(), loaded.GetRadii());
    EXPECT_EQ(p->GetOutlineRect(), loaded.GetOutlineRect());
    EXPECT_EQ(p->GetAnchor(), loaded.GetAnchor());
    EXPECT_EQ(PointsOf(*p), PointsOf(loaded));
    // Storing the loaded shape again also compares fields that the getters above do not show.
    EXPECT_EQ(bytes, StoreObject(loaded));

    // A record cut anywhere in its tail is an end-of-file error.
    for (size_t cut : {1u, 8u, 23u})
    {
        // Each cut gets a fresh shape, so nothing read by an earlier failed load can affect the
        // next.
        CFORoundRectShape damaged;
        damaged.AddRef();
        // All three cuts are shorter than the 24-byte tail: 1 breaks the last integer, 8 removes
        // the last two whole, and 23 leaves a single byte of the tail.
        std::vector<BYTE> shorter(bytes.begin(), bytes.end() - cut);
        EXPECT_TRUE(LoadFails(shorter, damaged, [](CArchive& ar, CFORoundRectShape& s) { s.Serialize(ar); }))
            << cut;
    }
}
