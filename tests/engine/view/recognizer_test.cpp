// The freehand recogniser on strokes drawn by the test: points sampled along
// a path every few units, thinned by the view's 4-unit proximity rule, then
// classified without a window.
#include "engine/view/FORecognizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {
// What the view gathers when the pointer runs along the path: a point every
// nStep units, dropped when within 4 units of a point already kept.
void DrawStrokeInto(const std::vector<CPoint>& path, CArray<CPoint>& out, double dStep = 10)
{
    out.RemoveAll();
    auto keep = [&](const CPoint& p) {
        for (INT_PTR i = 0; i < out.GetSize(); ++i)
            if (p.x >= out[i].x - 4 && p.x < out[i].x + 4 && p.y >= out[i].y - 4 && p.y < out[i].y + 4)
                return;
        out.Add(p);
    };
    out.Add(path[0]);
    for (size_t s = 1; s < path.size(); ++s)
    {
        const double dx = path[s].x - path[s - 1].x, dy = path[s].y - path[s - 1].y;
        const int n = std::max(1, static_cast<int>(std::sqrt(dx * dx + dy * dy) / dStep));
        for (int i = 1; i <= n; ++i)
            keep(CPoint(static_cast<int>(std::lround(path[s - 1].x + dx * i / n)),
                        static_cast<int>(std::lround(path[s - 1].y + dy * i / n))));
    }
}

INT_PTR StrokeSize(const std::vector<CPoint>& path)
{
    CArray<CPoint> pts;
    DrawStrokeInto(path, pts);
    return pts.GetSize();
}

std::vector<CPoint> Circle(int cx, int cy, int r, int nSteps)
{
    std::vector<CPoint> v;
    for (int i = 0; i <= nSteps; ++i)
    {
        const double a = 2 * 3.14159265 * i / nSteps;
        v.push_back(CPoint(cx + static_cast<int>(std::lround(r * std::cos(a))),
                           cy + static_cast<int>(std::lround(r * std::sin(a)))));
    }
    return v;
}

// The corner a recogniser reports is the first point past the turn, so it
// lies a step or so from the drawn vertex.
::testing::AssertionResult Near(const CPoint& expected, const CPoint& actual, int nTolerance = 12)
{
    if (std::abs(expected.x - actual.x) <= nTolerance && std::abs(expected.y - actual.y) <= nTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not near (" << expected.x
                                         << ", " << expected.y << ")";
}

FORecognitionSettings PageViewSettings()
{
    FORecognitionSettings s;
    s.dCornerFactor = 0.7;
    s.dToleranceFactor = 0.4;
    s.nAngleTolerance = 30;
    s.nTurnThreshold = 30;
    return s;
}

FORecognition Recognize(const std::vector<CPoint>& path, const FORecognitionSettings& s = FORecognitionSettings())
{
    CFOStrokeRecognizer rec;
    rec.m_settings = s;
    FORecognition r;
    CArray<CPoint> pts;
    DrawStrokeInto(path, pts);
    rec.Recognize(pts, r);
    return r;
}
}

TEST(Recognizer, GeometryUsesPiAsThreePointOneFourAndHandlesDegenerateInput)
{
    EXPECT_NEAR(180.09, FOAngleOf3Points(CPoint(0, 0), CPoint(10, 0), CPoint(20, 0)), 0.01);
    EXPECT_NEAR(90.05, FOAngleOf3Points(CPoint(0, 0), CPoint(10, 0), CPoint(10, 10)), 0.01);
    EXPECT_EQ(180.0, FOAngleOf3Points(CPoint(5, 5), CPoint(5, 5), CPoint(9, 9)));
    EXPECT_EQ(90.0, FOSegmentAngle(CPoint(3, 0), CPoint(3, 50)));
    double dSlope = 0;
    EXPECT_FALSE(FOSlope(CPoint(3, 0), CPoint(3, 50), dSlope));
    // Far-apart points do not overflow.
    EXPECT_NEAR(2828427.12, FOPointDistance(CPoint(-1000000, -1000000), CPoint(1000000, 1000000)), 0.01);
    // The chord's midpoint halves as integers, rounding down.
    EXPECT_DOUBLE_EQ(std::sqrt(50.0), FODistanceToChordMid(CPoint(5, 5), CPoint(0, 0), CPoint(1, 0)));
    EXPECT_DOUBLE_EQ(5.0, FODistanceToChordMid(CPoint(5, 5), CPoint(5, 0), CPoint(5, 0)));
    const CPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const CPoint dart[] = {{0, 0}, {10, 5}, {0, 10}, {3, 5}};
    EXPECT_TRUE(FOIsConvexPolygon(square, 4));
    EXPECT_FALSE(FOIsConvexPolygon(dart, 4));
    const CPoint collinear[] = {{0, 0}, {10, 0}, {5, 0}};
    EXPECT_FALSE(FOAllOnOneSide(collinear, 0, 1, 3));
}

TEST(Recognizer, NearlyAxisAlignedStrokesSnapAndOthersStaySlanted)
{
    struct Case
    {
        double dDegrees;
        bool bSnapped;
    } cases[] = {{8, true}, {-8, true}, {15, false}, {45, false}, {83, true}, {70, false}};
    for (const Case& c : cases)
    {
        const double a = c.dDegrees * 3.14159265 / 180;
        const CPoint from(100, 400), to(100 + static_cast<int>(std::lround(250 * std::cos(a))),
                                       400 - static_cast<int>(std::lround(250 * std::sin(a))));
        const FORecognition r = Recognize({from, to});
        ASSERT_EQ(FO_RECOGNIZED_LINE, r.nKind) << c.dDegrees;
        ASSERT_EQ(2, r.points.GetSize());
        EXPECT_EQ(24, r.nType);
        EXPECT_EQ(from, r.points[0]) << c.dDegrees;
        const bool bAxis = r.points[1].x == from.x || r.points[1].y == from.y;
        EXPECT_EQ(c.bSnapped, bAxis) << c.dDegrees;
        if (c.bSnapped)
            EXPECT_TRUE(r.points[1] == (std::fabs(c.dDegrees) < 45 ? CPoint(to.x, from.y) : CPoint(from.x, to.y)));
        else
            EXPECT_EQ(to, r.points[1]);
    }
}

// The snap's edge: a fixed 10 degrees from either axis, whatever the
// angle tolerance, on a line long enough that its end's rounding moves its
// angle by less than 0.06 degrees.
TEST(Recognizer, TheAxisSnapEndsAtTenDegreesFromEitherAxis)
{
    struct Case
    {
        double dDegrees;
        bool bSnapped;
    } cases[] = {{9.8, true}, {-9.8, true}, {10.2, false}, {-10.2, false}, {80.2, true}, {79.8, false}};
    for (const FORecognitionSettings& s : {FORecognitionSettings(), PageViewSettings()})
        for (const Case& c : cases)
        {
            const double a = c.dDegrees * 3.14159265358979 / 180;
            const CPoint from(100, 1100), to(100 + static_cast<int>(std::lround(1000 * std::cos(a))),
                                             1100 - static_cast<int>(std::lround(1000 * std::sin(a))));
            const FORecognition r = Recognize({from, to}, s);
            ASSERT_EQ(FO_RECOGNIZED_LINE, r.nKind) << c.dDegrees;
            ASSERT_EQ(2, r.points.GetSize());
            const bool bAxis = r.points[1].x == from.x || r.points[1].y == from.y;
            EXPECT_EQ(c.bSnapped, bAxis) << c.dDegrees << " with angle tolerance " << s.nAngleTolerance;
        }
}

// A gentle bend becomes a corner only when it lies at least 15 units from
// the middle of its chord (the floor of the corner distance on a flat box).
// The hand-made points make the bend a significant point: the sharp turn at
// the point before it marks it, and that point itself is not kept.
TEST(Recognizer, AGentleBendIsACornerFromFifteenUnitsOn)
{
    const struct
    {
        int nBend;
        INT_PTR nCorners;
    } cases[] = {{14, 2}, {15, 3}, {16, 3}};
    for (const auto& c : cases)
    {
        CArray<CPoint> gathered;
        for (const CPoint& p : {CPoint(0, 0), CPoint(190, 0), CPoint(200, c.nBend), CPoint(400, 0)})
            gathered.Add(p);
        CFOStrokeRecognizer recognizer;
        FORecognition r;
        recognizer.Recognize(gathered, r);
        ASSERT_EQ(3, recognizer.GetSignificantPoints().GetSize()) << c.nBend;
        EXPECT_EQ(c.nCorners, recognizer.GetCorners().GetSize()) << "bend of " << c.nBend;
    }
}

TEST(Recognizer, CornerStrokesClassifyByTheirSidesAndAngles)
{
    // An L with an axis-aligned first side: a rounded rectangle in its box.
    FORecognition r = Recognize({{100, 100}, {100, 300}, {300, 300}});
    EXPECT_EQ(FO_RECOGNIZED_ROUND_RECT, r.nKind);
    EXPECT_EQ(40, r.nType);
    EXPECT_EQ(CRect(100, 100, 300, 300), r.rcBox);

    // An inverted V with mirrored sides: a diamond in its box.
    r = Recognize({{100, 300}, {200, 100}, {300, 300}});
    EXPECT_EQ(FO_RECOGNIZED_DIAMOND, r.nKind);
    EXPECT_EQ(51, r.nType);
    EXPECT_TRUE(Near(CPoint(100, 100), r.rcBox.TopLeft()));
    EXPECT_TRUE(Near(CPoint(300, 300), r.rcBox.BottomRight()));

    // A sharp V with one long side: an open polyline through the corners.
    r = Recognize({{100, 100}, {300, 400}, {250, 250}});
    EXPECT_EQ(FO_RECOGNIZED_POLYLINE, r.nKind);
    ASSERT_EQ(3, r.points.GetSize());
    EXPECT_TRUE(Near(CPoint(300, 400), r.points[1], 25));

    // A closed three-corner stroke ending near its start: a triangle.
    r = Recognize({{100, 300}, {200, 100}, {300, 300}, {104, 299}});
    EXPECT_EQ(FO_RECOGNIZED_TRIANGLE, r.nKind);
    EXPECT_EQ(27, r.nType);
    ASSERT_EQ(3, r.points.GetSize());
    EXPECT_TRUE(Near(CPoint(100, 300), r.points[0]));
    EXPECT_TRUE(Near(CPoint(200, 100), r.points[1]));
    EXPECT_TRUE(Near(CPoint(300, 300), r.points[2]));

    // A wide open angle with unequal sides: a curve through every point.
    const std::vector<CPoint> hook = {{100, 300}, {300, 200}, {320, 100}};
    r = Recognize(hook);
    EXPECT_EQ(FO_RECOGNIZED_BEZIER, r.nKind);
    EXPECT_EQ(StrokeSize(hook), r.points.GetSize());
}

TEST(Recognizer, ARoundClosedStrokeBecomesAnEllipseFillingItsBox)
{
    const FORecognition r = Recognize(Circle(300, 250, 120, 90));
    EXPECT_EQ(FO_RECOGNIZED_ELLIPSE, r.nKind);
    EXPECT_EQ(23, r.nType);
    EXPECT_NEAR(180, r.rcBox.left, 2);
    EXPECT_NEAR(130, r.rcBox.top, 2);
    EXPECT_NEAR(420, r.rcBox.right, 2);
    EXPECT_NEAR(370, r.rcBox.bottom, 2);
}

TEST(Recognizer, FiveCornersNeverMakeAnEllipseAndOnePointMakesACurve)
{
    CFOStrokeRecognizer rec;
    // A zigzag of five corners that is neither closed nor convex.
    FORecognition r;
    CArray<CPoint> zigzag;
    DrawStrokeInto({{100, 100}, {200, 300}, {300, 100}, {400, 300}, {500, 100}}, zigzag);
    rec.Recognize(zigzag, r);
    EXPECT_EQ(5, rec.GetCorners().GetSize());
    EXPECT_NE(FO_RECOGNIZED_ELLIPSE, r.nKind);

    CArray<CPoint> single;
    single.Add(CPoint(10, 10));
    rec.Recognize(single, r);
    EXPECT_EQ(FO_RECOGNIZED_BEZIER, r.nKind);
    EXPECT_EQ(1, r.points.GetSize());
}

// Rectangles drawn by hand: from each corner, both ways round, with the
// sides a few degrees off the axes one way or the other, and closed near the
// start. Vertical sides that lean either way of the vertical are still
// parallel and still axis-aligned.
TEST(Recognizer, HandDrawnRectanglesFromAnyCornerEitherWayAreRectangles)
{
    const CPoint base[4] = {{100, 100}, {400, 100}, {400, 300}, {100, 300}};
    for (int nLean : {-5, 5})
        for (int nStart = 0; nStart < 4; ++nStart)
            for (int nDir : {1, -1})
                for (int bPage = 0; bPage < 2; ++bPage)
                {
                    // Lean the vertical sides: top corners shift by nLean, so
                    // one side leans left and the other right of vertical.
                    CPoint c[4] = {base[0], base[1], base[2], base[3]};
                    c[0].x += nLean;
                    c[1].x -= nLean;
                    c[2].y += nLean / 2;
                    std::vector<CPoint> path;
                    for (int i = 0; i <= 4; ++i)
                        path.push_back(c[((nStart + nDir * i) % 4 + 4) % 4]);
                    path.back().x += 2; // the stroke closes near, not on, its start
                    const FORecognitionSettings s = bPage ? PageViewSettings() : FORecognitionSettings();
                    CFOStrokeRecognizer rec;
                    rec.m_settings = s;
                    FORecognition r;
                    CArray<CPoint> pts;
                    DrawStrokeInto(path, pts);
                    rec.Recognize(pts, r);
                    SCOPED_TRACE(testing::Message() << "lean " << nLean << " start " << nStart << " dir " << nDir
                                                    << " page " << bPage);
                    EXPECT_EQ(FO_RECOGNIZED_ROUND_RECT, r.nKind);
                    EXPECT_EQ(4, rec.GetCorners().GetSize());
                    EXPECT_NEAR(100, r.rcBox.top, 4);
                    EXPECT_NEAR(300, r.rcBox.bottom, 4);
                    EXPECT_NEAR(100, r.rcBox.left, 8);
                    EXPECT_NEAR(400, r.rcBox.right, 8);
                }
}

TEST(Recognizer, SlantedParallelogramIsNotARectangleUnderEitherConstants)
{
    const std::vector<CPoint> path = {{100, 100}, {300, 100}, {500, 300}, {300, 300}, {102, 100}};
    for (int bPage = 0; bPage < 2; ++bPage)
    {
        const FORecognition r = Recognize(path, bPage ? PageViewSettings() : FORecognitionSettings());
        EXPECT_NE(FO_RECOGNIZED_ROUND_RECT, r.nKind) << bPage;
    }
}

TEST(Recognizer, CornerClassesOfHandMadeCornerLists)
{
    CFOStrokeRecognizer rec;
    const CRect box(0, 0, 200, 200);
    auto classify = [&](std::initializer_list<CPoint> pts) {
        CArray<CPoint> c;
        for (const CPoint& p : pts)
            c.Add(p);
        return rec.ClassifyCorners(c, box);
    };
    EXPECT_EQ(FO_CORNERS_NONE, classify({{0, 0}, {100, 0}}));
    // Vertical sides at +88 and -88 degrees: parallel across the vertical.
    EXPECT_EQ(FO_CORNERS_RECTANGLE, classify({{0, 0}, {200, 0}, {207, 200}, {7, 200}}));
    EXPECT_EQ(FO_CORNERS_RECTANGLE, classify({{0, 0}, {200, 0}, {193, 200}, {7, 200}}));
    // Second side just under the vertical on the negative side.
    EXPECT_EQ(FO_CORNERS_RECTANGLE, classify({{0, 0}, {200, 0}, {195, 200}, {-5, 200}}));
    // A rhombus on its point: equal sides, not axis-aligned.
    EXPECT_EQ(FO_CORNERS_EQUAL_SIDED, classify({{100, 0}, {200, 100}, {100, 200}, {0, 100}}));
    // Sides that are not parallel.
    EXPECT_EQ(FO_CORNERS_NONE, classify({{0, 0}, {200, 0}, {150, 200}, {50, 150}}));
}
