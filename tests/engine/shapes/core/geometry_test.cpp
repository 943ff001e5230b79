/*
 * Moves, turns, scales and edits a plain shape through its public calls and checks where its
 * points, position rectangle, anchors and track points end up. Behind these calls the shape keeps
 * base points and a matrix, and the visible points come from applying the one to the other; some
 * tests look at the base points to check this link. Tests build their shape with the same helper
 * and share no state. The last one reads points from a text file in a scratch folder.
 */
#include "engine/shapes/FODrawShape.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Returns a copy, so a list taken before a transform can be compared with the points after it.
std::vector<CPoint> Points(CFODrawShape& shape)
{
    std::vector<CPoint> out;
    for (int i = 0; i < shape.GetPointCount(); ++i)
        out.push_back(shape.GetPointData()[i]);
    return out;
}

void MakeShape(CFODrawShape& shape, std::initializer_list<POINT> pts)
{
    std::vector<POINT> v(pts);
    shape.SetPoints(v.data(), static_cast<int>(v.size()));
    // Comes after SetPoints so that the shape is brought up to date with its new points before a
    // test reads anything derived from them.
    shape.UpdateComp();
}
}

TEST(CFODrawShapeGeometry, QuarterTurnAndBackRestoresEveryPoint)
{
    CFODrawShape shape;
    MakeShape(shape, {{10, 20}, {-37, 5}, {1001, -999}, {3, 3}});
    const std::vector<CPoint> before = Points(shape);
    // Angles are in tenths of a degree. The centre 17.5 is the hard case: (10, 20) turns to (10.5,
    // 5.5), which whole-number points cannot hold, yet turning back must give the exact start.
    for (double cx : {0.0, 17.5, -250.0})
    {
        shape.Rotate(900, cx, 13);
        EXPECT_NE(before, Points(shape));
        shape.Rotate(-900, cx, 13);
        EXPECT_EQ(before, Points(shape)) << cx;
    }
    // A quarter turn about the origin maps (10, 20) to (-20, 10).
    shape.Rotate(900, 0, 0);
    EXPECT_EQ(CPoint(-20, 10), shape.GetPoint(0));
}

TEST(CFODrawShapeGeometry, TransformsMoveThePositionAndArea)
{
    CFODrawShape shape;
    MakeShape(shape, {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    EXPECT_EQ(CRect(0, 0, 100, 50), shape.GetPositionRect());
    shape.Offset(10, 5);
    EXPECT_EQ(CRect(10, 5, 110, 55), shape.GetPositionRect());
    EXPECT_TRUE(shape.GetArea()->PtInArea(50, 30, 8));
    EXPECT_FALSE(shape.GetArea()->PtInArea(200, 30, 8));
    // Doubles the size about (10, 5), which is the top left corner and so stays put: 10 + 2 * 100
    // = 210 and 5 + 2 * 50 = 105.
    shape.Scale(2, 2, 10, 5);
    EXPECT_EQ(CRect(10, 5, 210, 105), shape.GetPositionRect());
    shape.FitToRect(CRect(0, 0, 50, 25));
    EXPECT_EQ(CRect(0, 0, 50, 25), shape.GetPositionRect());
    // A zero size changes nothing.
    shape.ScaleByHandle(CSize(0, 40), 4);
    EXPECT_EQ(CRect(0, 0, 50, 25), shape.GetPositionRect());
    // Base points and matrix fold together.
    shape.BakeMatrix();
    EXPECT_TRUE(shape.GetMatrix()->IsIdentity());
    // The third base point began as (100, 50). Folding the matrix in makes it equal to the visible
    // point (50, 25), so nothing moves on screen.
    EXPECT_EQ(CPoint(50, 25), CPoint(shape.GetBasePointData()[2]));
}

TEST(CFODrawShapeGeometry, FitToRectOnAFlatAreaDoesNothing)
{
    CFODrawShape shape;
    MakeShape(shape, {{0, 10}, {100, 10}});
    const std::vector<CPoint> before = Points(shape);
    // The points span no height, so there is no factor that would bring them to 300. The width is
    // left alone too.
    shape.FitToRect(CRect(0, 0, 300, 300));
    EXPECT_EQ(before, Points(shape));
}

TEST(CFODrawShapeGeometry, TrackResizeByHandleFollowsTheTable)
{
    struct Case
    {
        int handle;
        CRect expected; // left, top, right, bottom of the new track rectangle
    };
    const CRect r(10, 20, 100, 80);
    const POINT p = {200, 150};
    // A handle moves only its own sides to the mouse: 0 takes right and bottom, 3 the left, 5 the
    // top. The mouse is right of and below the rectangle, so handle 2 gives left 200 and right
    // 100, and the result is kept inverted like that. 9 is no handle and moves nothing.
    const Case cases[] = {
        {0, CRect(10, 20, 200, 150)}, {1, CRect(10, 20, 100, 150)}, {2, CRect(200, 20, 100, 150)},
        {3, CRect(200, 20, 100, 80)}, {4, CRect(200, 150, 100, 80)}, {5, CRect(10, 150, 100, 80)},
        {6, CRect(10, 150, 200, 80)}, {7, CRect(10, 20, 200, 80)},   {9, CRect(10, 20, 100, 80)},
    };
    for (const Case& c : cases)
    {
        CFODrawShape shape;
        MakeShape(shape, {{10, 20}, {100, 20}, {100, 80}, {10, 80}});
        shape.ResetTrackPoints();
        shape.TrackResizeByHandle(r, c.handle, p, 0, 0);
        const POINT* t = shape.GetTrackPointData();
        // Track points run top left, bottom left, bottom right, top right, not in the order in
        // which the shape's own points were given.
        EXPECT_EQ(CPoint(c.expected.left, c.expected.top), CPoint(t[0])) << c.handle;
        EXPECT_EQ(CPoint(c.expected.left, c.expected.bottom), CPoint(t[1])) << c.handle;
        EXPECT_EQ(CPoint(c.expected.right, c.expected.bottom), CPoint(t[2])) << c.handle;
        EXPECT_EQ(CPoint(c.expected.right, c.expected.top), CPoint(t[3])) << c.handle;
    }
}

TEST(CFODrawShapeGeometry, PointEditsCheckTheirIndex)
{
    CFODrawShape shape;
    MakeShape(shape, {{0, 0}, {10, 0}});
    EXPECT_TRUE(shape.InsertPoint(2, CPoint(10, 10))); // at the end: appends
    EXPECT_FALSE(shape.InsertPoint(4, CPoint(1, 1)));  // beyond the end
    EXPECT_FALSE(shape.InsertPoint(-1, CPoint(1, 1)));
    EXPECT_EQ(3, shape.GetPointCount());
    EXPECT_EQ(CPoint(10, 10), shape.GetPoint(2));
    EXPECT_FALSE(shape.RemovePoint(3));
    EXPECT_FALSE(shape.MovePoint(3, 1, 1));
    EXPECT_TRUE(shape.MovePoint(0, 5, 5));
    EXPECT_EQ(CPoint(5, 5), shape.GetPoint(0));

    // Inserted points are mapped back through the matrix.
    shape.Offset(100, 0);
    EXPECT_TRUE(shape.InsertPoint(0, CPoint(150, 50)));
    EXPECT_EQ(CPoint(150, 50), shape.GetPoint(0));
    // The matrix adds 100 to x, so the base point must be stored as 150 - 100 = 50 for the visible
    // one to land where it was asked for.
    EXPECT_EQ(CPoint(50, 50), CPoint(shape.GetBasePointData()[0]));

    // A negative count is ignored; the 4 are the two points at the start and the two inserted.
    shape.SetPointCount(-1);
    EXPECT_EQ(4, shape.GetPointCount());
    shape.SetPointCount(0);
    // With no points left, reading gives (0, 0) and editing is refused.
    EXPECT_EQ(CPoint(0, 0), shape.GetPoint(0));
    EXPECT_FALSE(shape.TrackMovePoint(0, 1, 1));
}

TEST(CFODrawShapeGeometry, HitSpotPrefersShapePointsAndUsesAHalfOpenBox)
{
    CFODrawShape shape;
    // The corner (0, 0) is no shape point; the point (2, 0) is as close to
    // the mouse at (1, 0) as that corner.
    MakeShape(shape, {{2, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 50}});
    POINT spot = {};
    EXPECT_TRUE(shape.HitSpot(spot, CPoint(1, 0)));
    EXPECT_EQ(CPoint(2, 0), CPoint(spot));
    // (50, 100) is not among the shape's points; it comes from the bounding rectangle, whose
    // corners and side middles count as spots too.
    EXPECT_TRUE(shape.HitSpot(spot, CPoint(52, 101)));
    EXPECT_EQ(CPoint(50, 100), CPoint(spot)); // bottom middle
    // The right middle (100, 50): hit from 4 to its right, missed from 4 to
    // its left; likewise below and above.
    EXPECT_TRUE(shape.HitSpot(spot, CPoint(104, 50)));
    EXPECT_EQ(CPoint(100, 50), CPoint(spot));
    EXPECT_FALSE(shape.HitSpot(spot, CPoint(96, 50)));
    EXPECT_TRUE(shape.HitSpot(spot, CPoint(100, 54)));
    EXPECT_FALSE(shape.HitSpot(spot, CPoint(100, 46)));
    EXPECT_FALSE(shape.HitSpot(spot, CPoint(30, 40)));
}

TEST(CFODrawShapeGeometry, AnchorsFollowTheMatrix)
{
    CFODrawShape shape;
    MakeShape(shape, {{0, 0}, {10, 0}});
    shape.SetAnchor(CPoint(5, 5));
    shape.Offset(10, 0);
    EXPECT_EQ(CPoint(15, 5), shape.GetAnchor());
    EXPECT_TRUE(shape.MoveExtAnchor(3, 4)); // from (10, 0), where the matrix puts it
    EXPECT_EQ(CPoint(13, 4), shape.GetExtAnchor());
    // Moves only the dragged outline, by one more than where the offset had put it: the anchor's
    // (15, 5) shows as (16, 6), the first point's (10, 0) as (11, 1).
    shape.TrackOffset(CPoint(1, 1));
    EXPECT_EQ(CPoint(16, 6), shape.GetAnchorTrackPoint(CFODrawShape::AnchorMain));
    EXPECT_EQ(CPoint(11, 1), CPoint(shape.GetTrackPointData()[0]));
}

TEST(CFODrawShapeGeometry, RotateAngleOfTheFirstSegment)
{
    CFODrawShape shape;
    MakeShape(shape, {{0, 0}, {10, 10}});
    // Tenths of a degree, growing from the x axis towards positive y.
    EXPECT_EQ(450, shape.GetRotateAngle());
    MakeShape(shape, {{0, 0}, {-10, 0}});
    EXPECT_EQ(1800, shape.GetRotateAngle());
    MakeShape(shape, {{0, 0}, {0, -5}});
    // Upwards on screen is -900 and not 2700, so angles beyond a half turn come out negative.
    EXPECT_EQ(-900, shape.GetRotateAngle());
}

TEST(CFODrawShapeGeometry, PointsFromATextFile)
{
    ScratchFolder scratch;
    const CString path = scratch.Path(L"qv_core_points.txt");
    auto write = [&](const char* text) {
        // Opening for writing empties the file, so the second call replaces the first content. It
        // is closed before loading so that the text has reached the disk.
        FILE* f = _wfopen(path, L"wb");
        fputs(text, f);
        fclose(f);
    };
    CFODrawShape shape;
    // The first line is the count. The blank line and the one without a comma are skipped without
    // being counted, the space after a comma is accepted, and reading ends after three points, so
    // 70,80 is left out.
    write("3\n10,20\n\nno comma here\n30, 40\n50,60\n70,80\n");
    ASSERT_TRUE(shape.LoadPointsFromTextFile(path));
    ASSERT_EQ(3, shape.GetPointCount());
    EXPECT_EQ(CPoint(30, 40), shape.GetPoint(1));
    EXPECT_EQ(CPoint(50, 60), shape.GetPoint(2));

    // A count the file cannot hold is refused before anything is allocated.
    write("999999999\n1,2\n");
    EXPECT_FALSE(shape.LoadPointsFromTextFile(path));
    // A refused file leaves the points loaded earlier in place.
    EXPECT_EQ(3, shape.GetPointCount());
    ::DeleteFileW(path);
    EXPECT_FALSE(shape.LoadPointsFromTextFile(path));
}
