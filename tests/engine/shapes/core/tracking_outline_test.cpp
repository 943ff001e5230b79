// Rounded-rectangle outlines and the inverting outlines of shapes being
// dragged.
#include "Canvas.h"
#include "HeldShape.h"

#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FORoundOutline.h"
#include "engine/shapes/FOShapeActor.h"
#include "tests/engine/ArchiveBytes.h"

#include <gtest/gtest.h>

// The numbers before rounding match the girth of an ellipse with the corner radii: 2 x pi x 10 is
// 62.8, cut to 62, and 2 x pi x 40 is 251.3, cut to 251. Closing the outline repeats the first
// point, which adds one to the rounded count.
TEST(FORoundOutline, PointCountsFollowTheCornerSize)
{
    struct Case
    {
        CRect rc;
        int rx, ry;
        int count;
    };
    const Case cases[] = {
        {CRect(0, 0, 100, 60), 10, 10, 65},    // 62 rounded up to 64, closed
        {CRect(0, 0, 400, 400), 40, 40, 129},  // 251 halved to 125, up to 128
        {CRect(0, 0, 100, 60), 0, 0, 5},       // the plain rectangle
        {CRect(0, 0, 0, 60), 10, 10, 0},       // no width
        {CRect(0, 0, 100, 0), 10, 10, 0},      // no height
    };
    for (const Case& c : cases)
    {
        FORoundOutline outline(c.rc, c.rx, c.ry);
        // Stops the test on a wrong count, since the check below uses the count as an index; an
        // outline without points has no first or last point to compare.
        ASSERT_EQ(c.count, outline.GetCount()) << c.rx << "," << c.ry;
        if (c.count > 0)
            EXPECT_EQ(CPoint(outline.GetPoints()[0]), CPoint(outline.GetPoints()[c.count - 1]));
    }
}

TEST(FORoundOutline, CornersStayInsideAndRadiiAreCutToHalfTheSize)
{
    // The radius of 200 is cut to 50, half the width, while 5 is under half the height and stays.
    FORoundOutline outline(CRect(0, 0, 100, 60), 200, 5);
    // More than five points shows that the oversized radius did not fall back to the plain
    // rectangle.
    ASSERT_GT(outline.GetCount(), 5);
    int minX = 1000, maxX = -1000, minY = 1000, maxY = -1000;
    for (int i = 0; i < outline.GetCount(); ++i)
    {
        const POINT& p = outline.GetPoints()[i];
        // The coordinates are LONG and the limits int, so the type is named for both arguments to
        // agree.
        minX = std::min<int>(minX, p.x);
        maxX = std::max<int>(maxX, p.x);
        minY = std::min<int>(minY, p.y);
        maxY = std::max<int>(maxY, p.y);
    }
    // The outline reaches all four sides exactly, including 100 and 60, not one pixel short of
    // them.
    EXPECT_EQ(0, minX);
    EXPECT_EQ(100, maxX);
    EXPECT_EQ(0, minY);
    EXPECT_EQ(60, maxY);
    // The first point is the right end of the top-right corner, at the
    // radius (cut to 50 across, 5 down) below the top.
    EXPECT_EQ(CPoint(100, 5), CPoint(outline.GetPoints()[0]));
}

TEST(FORoundOutline, ExactlyOneZeroRadiusGivesThePlainRectangle)
{
    // A corner needs both radii; either one being zero drops the rounding altogether.
    for (const CSize radii : {CSize(0, 10), CSize(10, 0)})
    {
        FORoundOutline outline(CRect(10, 20, 110, 80), radii.cx, radii.cy);
        ASSERT_EQ(5, outline.GetCount());
        EXPECT_EQ(CPoint(10, 20), CPoint(outline.GetPoints()[0]));
        EXPECT_EQ(CPoint(110, 80), CPoint(outline.GetPoints()[2]));
    }
}

TEST(FORoundOutline, CopiesShareThePointsAndOutliveTheOriginal)
{
    FORoundOutline* pOriginal = new FORoundOutline(CRect(0, 0, 100, 60), 10, 10);
    FORoundOutline copy(*pOriginal);
    // Equal pointers mean the copy took no points of its own. They must stay alive until the last
    // outline using them is gone, which the delete below puts to the test.
    EXPECT_EQ(pOriginal->GetPoints(), copy.GetPoints());
    delete pOriginal;
    EXPECT_EQ(65, copy.GetCount());
    EXPECT_EQ(CPoint(copy.GetPoints()[0]), CPoint(copy.GetPoints()[64]));
    FORoundOutline empty;
    copy = empty;
    EXPECT_EQ(0, copy.GetCount());

    FORoundOutline ellipse;
    // Unlike the rounded rectangle, the ellipse is not closed by a repeated point: 8 are asked for
    // and 8 come back. The indices checked below fit two points per quarter, its start and its
    // end, so the top is at 1, the left at 3 and the bottom at 5.
    ellipse.BuildEllipse(POINT{50, 50}, 20, 10, 8);
    ASSERT_EQ(8, ellipse.GetCount());
    EXPECT_EQ(CPoint(70, 50), CPoint(ellipse.GetPoints()[0]));  // rightmost
    EXPECT_EQ(CPoint(50, 40), CPoint(ellipse.GetPoints()[1]));  // top
    EXPECT_EQ(CPoint(30, 50), CPoint(ellipse.GetPoints()[3]));  // leftmost
    EXPECT_EQ(CPoint(50, 60), CPoint(ellipse.GetPoints()[5]));  // bottom
}

TEST(CFOShapeActor, TheOutlineIsDrawnOnlyForFrameCodesAndTwiceRestoresTheScreen)
{
    Held shape(NewRect(20, 20, 80, 60));
    shape.shape->ResetTrackPoints();
    CFOShapeActor actor(shape.shape);
    // One reference is Held's and one the actor's.
    EXPECT_EQ(2, shape.shape->GetRefCount());

    // A rectangle (code 30) draws no outline.
    Canvas canvas(100, 100);
    actor.DrawOutline(canvas.dc());
    EXPECT_TRUE(canvas.All(RGB(255, 255, 255)));

    shape.shape->GetDefaultProperty()->SetType(0);
    actor.DrawOutline(canvas.dc());
    EXPECT_EQ(RGB(0, 0, 0), canvas.at(20, 40));
    EXPECT_EQ(RGB(0, 0, 0), canvas.at(50, 20));
    EXPECT_EQ(RGB(255, 255, 255), canvas.at(50, 40));
    // Drawing inverts pixels, so a second pass over the same lines erases them without any saved
    // background. This works only while the shape's outline stays the same between the two calls.
    actor.DrawOutline(canvas.dc());
    EXPECT_TRUE(canvas.All(RGB(255, 255, 255)));

    // The framed form: a second frame 14 inside.
    shape.shape->GetDefaultProperty()->SetType(101);
    actor.DrawOutline(canvas.dc());
    // The left edge at 20 plus 14 gives 34.
    EXPECT_EQ(RGB(0, 0, 0), canvas.at(34, 40));

    actor.SetShape(nullptr);
    EXPECT_EQ(1, shape.shape->GetRefCount());
    // With no shape set, both drawing calls have to return without doing anything.
    actor.DrawOutline(canvas.dc());
    actor.DrawTrack(canvas.dc());
}

TEST(CFOShapeActor, StoresItsShapeAndReadsItBack)
{
    Held shape(NewRect(20, 20, 80, 60));
    CFOShapeActor actor(shape.shape);
    std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { actor.Serialize(ar); });
    CFOShapeActor loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_NE(nullptr, loaded.GetShape());
    EXPECT_EQ(CRect(20, 20, 80, 60), loaded.GetShape()->GetRect());
    // The loaded shape belongs to the actor alone, so it goes when the actor lets go of it.
    EXPECT_EQ(1, loaded.GetShape()->GetRefCount());

    CFOShapeActor none;
    std::vector<BYTE> nullBytes = StoreBytes([&](CArchive& ar) { none.Serialize(ar); });
    // Starts out with a shape, so a null afterwards can come only from the stored bytes: loading
    // replaces the old shape even when there is none to put in its place.
    CFOShapeActor loadedNone(shape.shape);
    LoadBytes(nullBytes, [&](CArchive& ar) { loadedNone.Serialize(ar); });
    EXPECT_EQ(nullptr, loadedNone.GetShape());
}
