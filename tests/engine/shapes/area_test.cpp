#include "engine/shapes/FOArea.h"

#include "engine/base/FOGeometry.h"
#include "engine/shapes/FOMatrix.h"

#include "tests/engine/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {
const POINT kSquare[] = { { 0, 0 }, { 100, 0 }, { 100, 100 }, { 0, 100 } };

CFOArea SquareArea()
{
    CFOArea area;
    area.SetPoints(kSquare, 4);
    return area;
}
}

TEST(CFOSmallArea, SegmentIsHitWithinTheToleranceBand)
{
    const POINT seg[] = { { 0, 0 }, { 100, 0 } };
    const CFOSmallArea piece(seg, 2);
    const struct { int x, y, tolerance; BOOL hit; } cases[] = {
        { 50, 7, 8, TRUE }, { 50, -8, 8, TRUE }, { 50, 9, 8, FALSE }, { 50, -9, 8, FALSE },
        { 50, 0, 8, TRUE }, { 1, 0, 8, TRUE }, { 99, 5, 8, TRUE }, { 150, 0, 8, FALSE },
        { -7, 0, 8, FALSE }, // the band does not reach past the ends
        { 50, 0, 0, FALSE }, // no tolerance: the flat bounds hold nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.hit, piece.PtInArea(c.x, c.y, c.tolerance)) << c.x << "," << c.y << " tol " << c.tolerance;
}

namespace {
// The tolerance band of a segment the long way: turned onto the x axis,
// widened there, turned back, and the crossing rule applied to its corners.
bool TurnedBandHolds(POINT a, POINT b, int x, int y, int tolerance)
{
    CRect band(a, b);
    band.NormalizeRect();
    band.InflateRect(tolerance, tolerance);
    if (!(x >= band.left && x < band.right && y >= band.top && y < band.bottom))
        return false;
    CFOMatrix turn;
    turn.Rotate(-FOAngle(a.x, a.y, b.x, b.y));
    turn.TransformPoint(a);
    turn.TransformPoint(b);
    POINT corners[4] = {{a.x, a.y - tolerance}, {b.x, b.y - tolerance}, {b.x, b.y + tolerance}, {a.x, a.y + tolerance}};
    for (POINT& corner : corners)
        turn.InverseTransformPoint(corner);
    const int rayEnd = band.right + 50;
    int crossings = 0;
    for (int i = 0; i < 4; ++i)
    {
        const POINT& p = corners[i];
        const POINT& q = corners[(i + 1) % 4];
        if (p.x == x && p.y == y)
            return true;
        crossings += FOSegmentsIntersect(p.x, p.y, q.x, q.y, x, y, rayEnd, y) ? 1 : 0;
    }
    return crossings % 2 != 0;
}
}

// The hit test settles the points clearly inside or outside a segment's band
// without turning it; every point around segments of every length and
// direction must get the answer the turned band gives.
TEST(CFOSmallArea, SegmentBandAnswersAsTheTurnedBand)
{
    const POINT ends[][2] = {
        {{0, 0}, {5, 3}},       {{0, 0}, {-4, 7}},     {{10, 10}, {10, 10}},  {{0, 0}, {0, 9}},
        {{0, 0}, {40, 1}},      {{3, -2}, {-60, 45}},  {{0, 0}, {200, 117}},  {{500, 400}, {1700, -300}},
        {{-20, 15}, {-21, 40}}, {{7, 7}, {16, -9}},    {{0, 0}, {33, 33}},    {{100, 0}, {0, 100}},
    };
    const int tolerances[] = {1, 3, 4, 8, 12};
    int compared = 0;
    for (const auto& e : ends)
    {
        const CFOSmallArea piece(e, 2);
        CRect around(e[0], e[1]);
        around.NormalizeRect();
        around.InflateRect(14, 14);
        // Long segments: every point near the ends, a sample along the rest.
        const int step = around.Width() > 300 ? 7 : 1;
        for (int tolerance : tolerances)
            for (int y = around.top; y < around.bottom; ++y)
                for (int x = around.left; x < around.right; x += (std::abs(x - e[0].x) < 20 || std::abs(x - e[1].x) < 20) ? 1 : step)
                {
                    ++compared;
                    ASSERT_EQ(TurnedBandHolds(e[0], e[1], x, y, tolerance), piece.PtInArea(x, y, tolerance) != FALSE)
                        << "segment " << e[0].x << "," << e[0].y << " - " << e[1].x << "," << e[1].y << " point " << x
                        << "," << y << " tolerance " << tolerance;
                }
    }
    EXPECT_GT(compared, 100000);
}

TEST(CFOSmallArea, SlantedSegmentBandFollowsTheSegment)
{
    const POINT seg[] = { { 0, 0 }, { 100, 100 } };
    const CFOSmallArea piece(seg, 2);
    EXPECT_TRUE(piece.PtInArea(55, 45, 8));  // about 7 away
    EXPECT_FALSE(piece.PtInArea(57, 43, 8)); // about 10 away
    EXPECT_TRUE(piece.PtInArea(50, 50, 8));
}

TEST(CFOSmallArea, PolygonUsesTheCrossingRule)
{
    const CFOSmallArea piece(kSquare, 4);
    EXPECT_TRUE(piece.PtInArea(5, 5, 8));
    EXPECT_TRUE(piece.PtInArea(0, 0, 8));     // a vertex
    EXPECT_FALSE(piece.PtInArea(100, 50, 8)); // right edge of the bounds is outside
    EXPECT_FALSE(piece.PtInArea(50, 100, 8)); // so is the bottom
    EXPECT_FALSE(piece.PtInArea(-1, 50, 8));

    const POINT ell[] = { { 0, 0 }, { 100, 0 }, { 100, 50 }, { 50, 50 }, { 50, 100 }, { 0, 100 } };
    const CFOSmallArea lShape(ell, 6);
    EXPECT_TRUE(lShape.PtInArea(25, 75, 8));
    EXPECT_FALSE(lShape.PtInArea(75, 75, 8)); // the notch
}

TEST(CFOSmallArea, PointsAndBounds)
{
    const POINT pts[] = { { 5, 9 }, { -2, 4 }, { 7, 1 } };
    CFOSmallArea piece(pts, 3);
    EXPECT_EQ(3, piece.GetCount());
    EXPECT_EQ(CRect(-2, 1, 7, 9), piece.GetBoundRect());
    EXPECT_EQ(CPoint(-2, 4), piece.GetPoint(1));
    EXPECT_EQ(CPoint(0, 0), piece.GetPoint(3));
    EXPECT_EQ(CPoint(0, 0), piece.GetPoint(-1));
    CFOSmallArea copy;
    copy = piece;
    EXPECT_EQ(piece.GetBoundRect(), copy.GetBoundRect());
    EXPECT_EQ(3, copy.GetCount());

    const CFOSmallArea empty;
    EXPECT_EQ(0, empty.GetCount());
    EXPECT_FALSE(empty.PtInArea(0, 0, 8));
}

TEST(CFOArea, BuildMakesPiecesByKind)
{
    const POINT line[] = { { 0, 0 }, { 10, 0 }, { 20, 0 }, { 30, 0 } };
    const struct { int n, kind, pieces; } cases[] = {
        { 1, CFOArea::OpenPolyline, 0 },
        { 3, CFOArea::OpenPolyline, 2 },
        { 2, CFOArea::FilledPolygon, 2 }, // the segment and the two-point polygon
        { 4, CFOArea::FilledPolygon, 1 },
        { 3, CFOArea::OpenBezier, 2 },
        { 4, CFOArea::OpenBezier, 2 },    // flattened to start, middle and end
        { 4, CFOArea::ClosedBezier, 1 },
        { 2, CFOArea::ClosedBezier, 2 },
        { 3, CFOArea::ClosedBezier, 1 },
        { 4, 7, 0 },                      // unknown kind: empty
    };
    for (const auto& c : cases)
    {
        CFOArea area = SquareArea();
        area.Build(line, c.n, c.kind);
        EXPECT_EQ(c.pieces, area.GetCount()) << "kind " << c.kind << " n " << c.n;
    }
    CFOArea area = SquareArea();
    area.Build(line, 4, 7);
    EXPECT_TRUE(area.GetBoundRect().IsRectNull());
}

TEST(CFOArea, HitsAnyPiece)
{
    CFOArea area;
    const POINT open[] = { { 0, 0 }, { 100, 0 }, { 100, 100 } };
    area.Build(open, 3, CFOArea::OpenPolyline);
    EXPECT_TRUE(area.PtInArea(50, 5, 8));
    EXPECT_TRUE(area.PtInArea(95, 50, 8));
    EXPECT_FALSE(area.PtInArea(50, 50, 8)); // inside the corner, but an open line
    CFOArea filled;
    filled.SetPoints(open, 3);
    EXPECT_TRUE(filled.PtInArea(80, 40, 8));
}

TEST(CFOArea, BoundsUniteThePieces)
{
    CFOArea area = SquareArea();
    CFOArea other;
    const POINT distant[] = { { 200, 300 }, { 250, 310 }, { 260, 290 } };
    other.SetPoints(distant, 3);
    area.Append(other);
    EXPECT_EQ(2, area.GetCount());
    EXPECT_EQ(CRect(0, 0, 260, 310), area.GetBoundRect());
    EXPECT_EQ(CRect(200, 290, 260, 310), area.GetPieceBoundRect(1));

    CFOArea copy(area);
    EXPECT_EQ(2, copy.GetCount());
    EXPECT_EQ(area.GetBoundRect(), copy.GetBoundRect());

    CFOArea zeros;
    const POINT origin[] = { { 0, 0 }, { 0, 0 }, { 0, 0 } };
    zeros.SetPoints(origin, 3);
    zeros.Append(zeros);
    EXPECT_TRUE(zeros.GetBoundRect().IsRectNull());

    area.RemoveAll();
    EXPECT_EQ(0, area.GetCount());
    EXPECT_TRUE(area.GetBoundRect().IsRectNull());
}

// The bounds of a polyline's area, built or not, are the pieces' bounds
// joined by FOUnionRect: pieces without extent and null rectangles take no
// part, whatever their order.
TEST(CFOArea, PolylineBoundsJoinThePiecesAsFOUnionRectDoes)
{
    auto unionOfPieces = [](const std::vector<POINT>& pts) {
        CRect rc(0, 0, 0, 0);
        for (size_t i = 0; i + 1 < pts.size(); ++i)
        {
            CRect piece(0, 0, 0, 0);
            FOBoundRectOfPoints(piece, &pts[i], 2);
            if (i == 0)
            {
                rc = piece;
                continue;
            }
            POINT corners[2];
            FOUnionRect(corners, rc.left, rc.top, rc.right, rc.bottom, piece.left, piece.top, piece.right,
                        piece.bottom);
            rc.SetRect(corners[0], corners[1]);
        }
        return rc;
    };
    std::vector<std::vector<POINT>> cases = {
        {},
        {{5, 5}},
        {{5, 5}, {5, 5}},
        {{0, 0}, {0, 0}, {30, 40}},                 // null first piece
        {{30, 40}, {30, 40}, {0, 0}, {0, 0}},       // a piece without extent, then a null one
        {{-10, 5}, {-10, 5}, {-10, 5}, {20, -7}},
        {{0, 0}, {0, 50}, {0, 0}, {-20, 0}},        // lines through the origin
        {{7, 7}, {7, 9}, {7, 9}, {7, 9}, {3, 9}},
    };
    srand(7);
    for (int n = 0; n < 200; ++n)
    {
        std::vector<POINT> pts;
        const int count = 2 + rand() % 12;
        for (int i = 0; i < count; ++i)
            pts.push_back(POINT{rand() % 7 - 3, rand() % 7 - 3}); // many repeats and zeros
        cases.push_back(pts);
    }
    for (const std::vector<POINT>& pts : cases)
    {
        const POINT* data = pts.empty() ? nullptr : pts.data();
        const int n = static_cast<int>(pts.size());
        CFOArea area;
        area.Build(data, n, CFOArea::OpenPolyline);
        const CRect expected = unionOfPieces(pts);
        EXPECT_EQ(expected, area.GetBoundRect());
        EXPECT_EQ(expected, CFOArea::PolylineBounds(data, n));
    }
}

// The area is hit exactly where one of its pieces is (its runs and bounds
// only skip pieces that cannot be hit), for strokes and polygons of every
// shape and size, pieces without extent, points far outside and every
// tolerance.
TEST(CFOArea, HitWhereAnyPieceIsHit)
{
    srand(11);
    for (int n = 0; n < 300; ++n)
    {
        const int scale = n % 3 == 0 ? 3 : n % 3 == 1 ? 60 : 20000;
        std::vector<POINT> pts;
        const int count = 1 + rand() % 20;
        for (int i = 0; i < count; ++i)
            pts.push_back(POINT{rand() % (2 * scale + 1) - scale, rand() % (2 * scale + 1) - scale});
        if (n % 5 == 0)
            pts.push_back(pts.back()); // a segment without extent
        CFOArea area;
        area.Build(pts.data(), static_cast<int>(pts.size()), n % 4 == 3 ? CFOArea::FilledPolygon
                                                                        : CFOArea::OpenPolyline);
        const int tolerance = n % 4 == 1 ? 0 : n % 4 == 2 ? 3 : 8;
        for (int probe = 0; probe < 200; ++probe)
        {
            const int span = scale + 20;
            const int x = rand() % (2 * span + 1) - span, y = rand() % (2 * span + 1) - span;
            // Half the probes on or next to a point, where the pieces lie.
            const POINT p = probe % 2 ? POINT{x, y}
                                      : POINT{pts[probe % pts.size()].x + x % 12, pts[probe % pts.size()].y + y % 12};
            BOOL any = FALSE;
            for (int i = 0; i < area.GetCount() && !any; ++i)
                any = area.GetAt(i).PtInArea(p.x, p.y, tolerance);
            ASSERT_EQ(any, area.PtInArea(p.x, p.y, tolerance)) << n << ": " << p.x << "," << p.y;
        }
    }
}

TEST(CFOArea, CopiesStayApartWhenEitherChanges)
{
    // Copies share their pieces until one changes: each change must leave
    // the other copy as it was.
    const POINT distant[] = { { 200, 300 }, { 250, 310 }, { 260, 290 } };
    CFOArea other;
    other.SetPoints(distant, 3);
    struct Case
    {
        const char* change;
        void (*apply)(CFOArea&, const CFOArea&);
        int count;
    };
    const Case cases[] = {
        { "append", [](CFOArea& a, const CFOArea& o) { a.Append(o); }, 2 },
        { "append itself", [](CFOArea& a, const CFOArea&) { a.Append(a); }, 2 },
        { "rebuild", [](CFOArea& a, const CFOArea&) { a.Build(kSquare, 4, CFOArea::OpenPolyline); }, 3 },
        { "remove all", [](CFOArea& a, const CFOArea&) { a.RemoveAll(); }, 0 },
    };
    for (const Case& c : cases)
    {
        CFOArea original = SquareArea();
        CFOArea copy(original);
        CFOArea assigned;
        assigned = original;
        c.apply(copy, other);
        EXPECT_EQ(c.count, copy.GetCount()) << c.change;
        EXPECT_EQ(1, original.GetCount()) << c.change;
        EXPECT_EQ(CRect(0, 0, 100, 100), original.GetBoundRect()) << c.change;
        EXPECT_EQ(4, original.GetAt(0).GetCount()) << c.change;
        c.apply(original, other);
        EXPECT_EQ(1, assigned.GetCount()) << c.change;
        EXPECT_TRUE(assigned.PtInArea(50, 50, 0)) << c.change;
    }
}

TEST(CFOArea, PiecesOutsideTheRangeThrow)
{
    const CFOArea area = SquareArea();
    EXPECT_EQ(4, area.GetAt(0).GetCount());
    for (int index : { -1, 1 })
    {
        bool thrown = false;
        try
        {
            area.GetAt(index);
        }
        catch (CInvalidArgException* e)
        {
            thrown = true;
            e->Delete();
        }
        EXPECT_TRUE(thrown) << index;
    }
}

TEST(CFOArea, IntersectSegmentEndsOnTheOutline)
{
    const CFOArea area = SquareArea();
    const struct { POINT from, to; int extend; POINT out; } cases[] = {
        { { 50, 50 }, { 150, 50 }, 0, { 100, 50 } },
        { { 50, 50 }, { -50, 50 }, 0, { 0, 50 } },
        { { 50, 50 }, { 50, 150 }, 0, { 50, 100 } },
        { { 50, 50 }, { 50, -50 }, 0, { 50, 0 } },
        { { 50, 50 }, { -50, -30 }, 0, { 0, 10 } },
        { { 150, 50 }, { 50, 50 }, 0, { 100, 50 } },    // from outside in
        { { 50, 50 }, { 150, 50 }, 5, { 105, 50 } },
        { { 50, 50 }, { 150, 50 }, 500, { 150, 50 } },  // never past 'to'
        { { 50, 50 }, { 50, -50 }, 10, { 50, -10 } },
        { { 50, 50 }, { -50, -30 }, 10, { -8, 4 } },    // 10 along the slant: 8 and 6
        { { 50, 50 }, { 50, 50 }, 10, { 50, 50 } },
        { { 50, 50 }, { 60, 60 }, 0, { 50, 50 } },      // no crossing: the start
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPoint(c.out), area.IntersectSegment(c.from, c.to, c.extend))
            << c.to.x << "," << c.to.y << " extend " << c.extend;
}

TEST(CFOArea, NothingIsStored)
{
    CFOArea area = SquareArea();
    EXPECT_TRUE(StoreBytes([&](CArchive& ar) { area.Serialize(ar); }).empty());
    CFOSmallArea piece(kSquare, 4);
    EXPECT_TRUE(StoreBytes([&](CArchive& ar) { piece.Serialize(ar); }).empty());
}
