// A shape keeps one copy of its points while its matrix moves nothing, and
// its track points have no copy of their own until a tracking step moves
// them. These tests catch a base point left behind by an edit, a current
// point left unmapped, or track points that do not start from the shape.
#include "HeldShape.h"

#include "engine/shapes/FODrawShape.h"

#include "engine/shapes/FOMatrix.h"
#include "tests/engine/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {
std::vector<CPoint> Current(CFODrawShape& shape)
{
    std::vector<CPoint> out;
    for (int i = 0; i < shape.GetPointCount(); ++i)
        out.push_back(shape.GetPointData()[i]);
    return out;
}

std::vector<CPoint> Base(const CFODrawShape& shape)
{
    std::vector<CPoint> out;
    for (int i = 0; i < shape.GetPointCount(); ++i)
        out.push_back(shape.GetBasePointData()[i]);
    return out;
}

std::vector<CPoint> Tracked(const CFODrawShape& shape)
{
    std::vector<CPoint> out;
    for (int i = 0; i < shape.GetTrackPointCount(); ++i)
        out.push_back(shape.GetTrackPoint(i));
    return out;
}

void MakeShape(CFODrawShape& shape, std::vector<POINT> pts)
{
    shape.SetPoints(pts.data(), static_cast<int>(pts.size()));
    shape.UpdateComp();
}

// Exposes the box outline that groups give themselves.
class CBoxedShape : public CFODrawShape
{
public:
    using CFODrawShape::SetBoxOutline;
};
}

TEST(CFODrawShapePoints, EditsWithoutAMatrixAreTheBaseOfLaterTransforms)
{
    struct Case
    {
        const char* edit;
        std::function<void(CFODrawShape&)> apply;
        std::vector<CPoint> expected;
    };
    const Case cases[] = {
        {"set", [](CFODrawShape& s) { s.SetPoint(1, CPoint(7, 8)); }, {{0, 0}, {7, 8}, {20, 10}}},
        {"move", [](CFODrawShape& s) { s.MovePoint(2, -5, 5); }, {{0, 0}, {10, 0}, {15, 15}}},
        {"insert", [](CFODrawShape& s) { s.InsertPoint(1, CPoint(5, 5)); }, {{0, 0}, {5, 5}, {10, 0}, {20, 10}}},
        {"remove", [](CFODrawShape& s) { s.RemovePoint(0); }, {{10, 0}, {20, 10}}},
    };
    for (const Case& c : cases)
    {
        CFODrawShape shape;
        MakeShape(shape, {{0, 0}, {10, 0}, {20, 10}});
        c.apply(shape);
        EXPECT_EQ(c.expected, Current(shape)) << c.edit;
        EXPECT_EQ(c.expected, Base(shape)) << c.edit;

        // A quarter turn about the origin maps (x, y) to (-y, x).
        shape.Rotate(900, 0, 0);
        std::vector<CPoint> turned;
        for (const CPoint& p : c.expected)
            turned.push_back(CPoint(-p.y, p.x));
        EXPECT_EQ(turned, Current(shape)) << c.edit;
        EXPECT_EQ(c.expected, Base(shape)) << c.edit;
    }
}

TEST(CFODrawShapePoints, EditsUnderAMatrixKeepBaseAndCurrentApartUntilBaked)
{
    CFODrawShape shape;
    MakeShape(shape, {{0, 0}, {10, 0}});
    shape.Offset(100, 0);
    ASSERT_TRUE(shape.InsertPoint(2, CPoint(150, 50)));
    shape.SetPoint(0, CPoint(90, 5));
    EXPECT_EQ((std::vector<CPoint>{{90, 5}, {110, 0}, {150, 50}}), Current(shape));
    EXPECT_EQ((std::vector<CPoint>{{-10, 5}, {10, 0}, {50, 50}}), Base(shape));

    // Back to no movement: one copy again, equal to what was drawn.
    shape.Offset(-100, 0);
    EXPECT_EQ(Base(shape), Current(shape));
    shape.Offset(30, 0);
    shape.BakeMatrix();
    EXPECT_TRUE(shape.GetMatrix()->IsIdentity());
    EXPECT_EQ((std::vector<CPoint>{{20, 5}, {40, 0}, {80, 50}}), Base(shape));
    EXPECT_EQ(Base(shape), Current(shape));
}

TEST(CFODrawShapePoints, AMatrixChangedFromOutsideMapsTheBasePointsItFound)
{
    CFODrawShape shape;
    MakeShape(shape, {{0, 0}, {10, 0}});
    // Someone moves the matrix and edits a point before the points follow.
    shape.GetOrCreateMatrix()->Translate(10, 0);
    shape.SetPoint(0, CPoint(20, 0));
    EXPECT_EQ((std::vector<CPoint>{{10, 0}, {10, 0}}), Base(shape));
    shape.RecalcPoints();
    EXPECT_EQ((std::vector<CPoint>{{20, 0}, {20, 0}}), Current(shape));
}

TEST(CFODrawShapePoints, ABoxOutlineLeavesTheBasePointsAsTheyWere)
{
    CBoxedShape shape;
    MakeShape(shape, {{0, 0}, {10, 0}, {20, 10}, {5, 30}, {0, 20}});
    const std::vector<CPoint> outline = Current(shape);
    shape.SetBoxOutline(CRect(1, 2, 3, 4));
    EXPECT_EQ((std::vector<CPoint>{{1, 2}, {3, 2}, {3, 4}, {1, 4}}), Current(shape));
    EXPECT_EQ(CPoint(20, 10), CPoint(shape.GetBasePointData()[2]));
    shape.RecalcPoints();
    EXPECT_EQ(outline, Current(shape));
}

TEST(CFODrawShapePoints, StoredPointsAreTheBasePointsWithOrWithoutAMatrix)
{
    for (int nAngle : {0, 900})
    {
        CFODrawShape shape;
        MakeShape(shape, {{1, 2}, {30, -4}, {-7, 99}});
        if (nAngle)
            shape.Rotate(nAngle, 0, 0);
        const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { shape.Serialize(ar); });
        // The points follow the count, the point-editing flag and the constant.
        const std::vector<BYTE> points = StoreBytes([](CArchive& ar) {
            ar << 3 << FALSE << 1 << 1 << 2 << 30 << -4 << -7 << 99;
        });
        EXPECT_NE(std::search(bytes.begin(), bytes.end(), points.begin(), points.end()), bytes.end()) << nAngle;

        CFODrawShape loaded;
        LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
        EXPECT_EQ(Current(shape), Current(loaded)) << nAngle;
        EXPECT_EQ(Base(shape), Base(loaded)) << nAngle;
    }
}

TEST(CFODrawShapePoints, ManyPointsLoadWhole)
{
    // More points than the loader reads in one piece.
    std::vector<POINT> pts;
    for (int i = 0; i < 10000; ++i)
        pts.push_back(POINT{i, -i});
    CFODrawShape shape;
    MakeShape(shape, pts);
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { shape.Serialize(ar); });
    CFODrawShape loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(Current(shape), Current(loaded));
    EXPECT_EQ(bytes, StoreBytes([&](CArchive& ar) { loaded.Serialize(ar); }));
}

TEST(CFODrawShapeTracking, TrackPointsStartFromTheShapeAndGoBackToIt)
{
    CFODrawShape shape;
    MakeShape(shape, {{0, 0}, {10, 0}, {20, 10}});
    shape.SetAnchor(CPoint(5, 5));
    shape.Offset(100, 0);
    // Before any tracking step: the current points and anchors.
    EXPECT_EQ(3, shape.GetTrackPointCount());
    EXPECT_EQ(Current(shape), Tracked(shape));
    EXPECT_EQ(CPoint(105, 5), shape.GetAnchorTrackPoint(CFODrawShape::AnchorMain));
    EXPECT_EQ(shape.GetPointsBoundRect(), shape.GetTrackBoundRect());

    shape.TrackOffset(CPoint(1, 2));
    EXPECT_EQ((std::vector<CPoint>{{101, 2}, {111, 2}, {121, 12}}),
              std::vector<CPoint>(shape.GetTrackPointData(), shape.GetTrackPointData() + 3));
    EXPECT_EQ(CPoint(106, 7), shape.GetAnchorTrackPoint(CFODrawShape::AnchorMain));
    EXPECT_EQ(Current(shape), (std::vector<CPoint>{{100, 0}, {110, 0}, {120, 10}})); // the shape stays

    // One point dragged: the others stay where the shape has them.
    shape.ResetTrackPoints();
    shape.TrackOffset(CPoint(0, 0));
    ASSERT_TRUE(shape.TrackMovePoint(1, 0, 9));
    EXPECT_EQ((std::vector<CPoint>{{100, 0}, {110, 9}, {120, 10}}),
              std::vector<CPoint>(shape.GetTrackPointData(), shape.GetTrackPointData() + 3));

    shape.ResetTrackPoints();
    EXPECT_EQ(3, shape.GetTrackPointCount());
    EXPECT_EQ(Current(shape), std::vector<CPoint>(shape.GetTrackPointData(), shape.GetTrackPointData() + 3));
    EXPECT_EQ(CPoint(105, 5), shape.GetAnchorTrackPoint(CFODrawShape::AnchorMain));
}

// Own base points, track points and anchors are kept aside only while a
// shape uses them: giving up one of them (a tracking step taken back, the
// matrix baked, a new set of points) must leave the others as they were,
// and a copy takes them all.
TEST(CFODrawShapePoints, GivingUpOneKeptCopyLeavesTheOthers)
{
    const std::vector<CPoint> drawn = {{0, 0}, {10, 0}, {20, 10}};
    const std::vector<CPoint> turned = {{0, 0}, {0, 10}, {-10, 20}};
    const std::vector<POINT> shown = {{1, 1}, {2, 2}, {3, 3}};
    struct Case
    {
        const char* name;
        std::function<void(CFODrawShape&)> use;
        std::function<void(CFODrawShape&)> giveUp;
        CPoint anchor;
        std::vector<CPoint> base;
        std::vector<CPoint> current;
    };
    const Case cases[] = {
        {"track points taken back after an anchor",
         [&](CFODrawShape& s) { s.SetAnchor(CPoint(5, 6)); s.SetTrackPoints(shown.data(), 3); },
         [](CFODrawShape& s) { s.ResetTrackPoints(); }, CPoint(5, 6), drawn, drawn},
        {"track point count cleared after an anchor",
         [](CFODrawShape& s) { s.SetAnchor(CPoint(-5, 6)); s.SetTrackPointCount(2); },
         [](CFODrawShape& s) { s.SetTrackPointCount(0); }, CPoint(-5, 6), drawn, drawn},
        {"track points taken back from a turned shape",
         [&](CFODrawShape& s) { s.Rotate(900, 0, 0); s.SetTrackPoints(shown.data(), 3); },
         [](CFODrawShape& s) { s.ResetTrackPoints(); }, CPoint(0, 0), drawn, turned},
        {"matrix baked after an anchor",
         [](CFODrawShape& s) { s.SetAnchor(CPoint(7, 0)); s.Offset(0, 0); },
         [](CFODrawShape& s) { s.BakeMatrix(); }, CPoint(7, 0), drawn, drawn},
        {"new points after an anchor and a track copy",
         [&](CFODrawShape& s) { s.SetAnchor(CPoint(3, 4)); s.SetTrackPoints(shown.data(), 3); },
         [&](CFODrawShape& s) { s.SetPoints(drawn.data(), 3); }, CPoint(3, 4), drawn, drawn},
        {"anchor moved back to the origin",
         [&](CFODrawShape& s) { s.SetAnchor(CPoint(2, 2)); s.SetTrackPoints(shown.data(), 3); },
         [](CFODrawShape& s) { s.MoveAnchor(-2, -2); s.ResetTrackPoints(); }, CPoint(0, 0), drawn, drawn},
    };
    for (const Case& c : cases)
    {
        CFODrawShape shape;
        MakeShape(shape, std::vector<POINT>(drawn.begin(), drawn.end()));
        c.use(shape);
        c.giveUp(shape);
        EXPECT_EQ(c.anchor, shape.GetAnchor()) << c.name;
        EXPECT_EQ(c.base, Base(shape)) << c.name;
        EXPECT_EQ(c.current, Current(shape)) << c.name;
        EXPECT_EQ(c.current, Tracked(shape)) << c.name;

        CFODrawShape* copy = shape.Copy();
        Held held(copy);
        EXPECT_EQ(c.anchor, copy->GetAnchor()) << c.name;
        EXPECT_EQ(c.base, Base(*copy)) << c.name;
        EXPECT_EQ(c.current, Current(*copy)) << c.name;
        // Each keeps its own: the copy's anchor moves alone.
        copy->SetAnchor(CPoint(50, 50));
        EXPECT_EQ(c.anchor, shape.GetAnchor()) << c.name;
    }
}

TEST(CFOBaseShapeArea, SavedCopyIsEmptyUntilAnAreaIsSaved)
{
    CFODrawShape shape;
    const CFODrawShape& constShape = shape;
    EXPECT_EQ(0, constShape.GetArea(TRUE)->GetCount());
    EXPECT_EQ(0, shape.GetArea(TRUE)->GetCount());

    MakeShape(shape, {{0, 0}, {10, 0}, {10, 10}});
    ASSERT_EQ(1, shape.GetArea()->GetCount());
    EXPECT_EQ(1, constShape.GetArea(TRUE)->GetCount());
    EXPECT_EQ(shape.GetArea()->GetBoundRect(), shape.GetArea(TRUE)->GetBoundRect());

    shape.SetPointCount(0);
    shape.UpdateComp();
    EXPECT_EQ(0, constShape.GetArea(TRUE)->GetCount());
}

// New points replace whatever earlier edits, transforms and tracking steps
// left: the shape holds exactly the new points, untransformed, and stores
// what a shape given only those points stores. (A tracking step's offset is
// the tracking's own, kept until the tracking is reset.)
TEST(CFODrawShapePoints, NewPointsReplaceEverythingEarlierEditsLeft)
{
    const struct Case
    {
        const char* before;
        std::function<void(CFODrawShape&)> apply;
    } cases[] = {
        {"nothing", [](CFODrawShape&) {}},
        {"a quarter turn", [](CFODrawShape& s) { s.Rotate(900, 0, 0); }},
        {"an offset and a point moved under it",
         [](CFODrawShape& s) {
             s.Offset(100, 0);
             s.MovePoint(1, 3, 4);
         }},
        {"a tracking step", [](CFODrawShape& s) { s.TrackOffset(CPoint(5, 6)); }},
        {"a turn and a dragged track point",
         [](CFODrawShape& s) {
             s.Rotate(450, 10, 10);
             s.TrackMovePoint(0, 7, 7);
         }},
    };
    const std::vector<POINT> fresh = {{3, 4}, {40, -2}, {61, 30}, {8, 90}};
    const std::vector<CPoint> expected(fresh.begin(), fresh.end());
    CFODrawShape plain;
    MakeShape(plain, fresh);
    const std::vector<BYTE> want = StoreBytes([&](CArchive& ar) { plain.Serialize(ar); });
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.before);
        CFODrawShape shape;
        MakeShape(shape, {{0, 0}, {10, 0}, {20, 10}});
        c.apply(shape);
        MakeShape(shape, fresh);
        EXPECT_EQ(expected, Current(shape));
        EXPECT_EQ(expected, Base(shape));
        EXPECT_TRUE(!shape.GetMatrix() || shape.GetMatrix()->IsIdentity());
        EXPECT_EQ(plain.GetRect(), shape.GetRect());
        const std::vector<BYTE> got = StoreBytes([&](CArchive& ar) { shape.Serialize(ar); });
        EXPECT_EQ(want, got);
    }

    // No points, or a count without points: zeros of that count, as before.
    CFODrawShape shape;
    MakeShape(shape, fresh);
    shape.SetPoints(nullptr, 2);
    EXPECT_EQ((std::vector<CPoint>{{0, 0}, {0, 0}}), Current(shape));
    shape.SetPoints(fresh.data(), 0);
    EXPECT_EQ(0, shape.GetPointCount());
}
