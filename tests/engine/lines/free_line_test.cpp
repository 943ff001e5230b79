/*
 * Exercises the free line shape from its point array through to its stored bytes. Setting points
 * decides the right-angle flag, or routes the points if the flag is already on, so the order of
 * those two calls matters throughout. Line ends exist twice, as an index in the attribute record
 * and as an object built from it, and UpdateCursor brings the object in step with the record.
 * Moving, tracking and hit testing work on the points. The archive tests compare whole byte images
 * and then damage them to see loading refused.
 */
#include "engine/lines/FOFreeLineShape.h"

#include "HeldShape.h"
#include "LineTestSupport.h"
#include "ScratchFolder.h"
#include "engine/lines/FOLineEndKinds.h"
#include "engine/shapes/FOCompProperties.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
// Returns a raw pointer that the tests hand to a Held. The points go into a fresh shape, so they
// are kept as given, and an axis-aligned set turns the right-angle flag on.
CFOFreeLineShape* NewStroke(const Pts& pts)
{
    CFOFreeLineShape* p = new CFOFreeLineShape;
    const std::vector<POINT> v = ToPoints(pts);
    p->SetPointArray(v.data(), static_cast<int>(v.size()));
    return p;
}
}

TEST(CFOFreeLineShape, KeepsEveryPointInOrder)
{
    std::vector<POINT> pts;
    for (int i = 0; i < 1000; ++i)
        pts.push_back(POINT{(i / 3) * 2, (i * 7) % 50}); // repeats included
    // Neighbours generated above may share x but differ in y, so this makes the one exact
    // duplicate: point 500 becomes (332, 43) like point 499. Dropping it would leave 999 points.
    pts[500] = pts[499];
    Held held(new CFOFreeLineShape);
    auto* line = static_cast<CFOFreeLineShape*>(held.shape);
    EXPECT_TRUE(line->SetPointArray(pts.data(), 1000));
    ASSERT_EQ(1000, line->GetPointCount());
    EXPECT_EQ(ToPts(pts.data(), 1000), PointsOf(*line));
    EXPECT_FALSE(line->GetRightAngle());
    EXPECT_EQ(37, line->GetDefaultProperty()->GetType());
    EXPECT_TRUE(line->IsPointEditing());
}

TEST(CFOFreeLineShape, AxisAlignedStrokeGetsTheRightAngleFlagUnrouted)
{
    Held held(NewStroke({{0, 10}, {40, 10}, {40, 10}, {90, 10}}));
    auto* line = static_cast<CFOFreeLineShape*>(held.shape);
    // A zero-length segment, here the repeated (40, 10), does not stop the stroke from counting as
    // axis-aligned.
    EXPECT_TRUE(line->GetRightAngle());
    EXPECT_EQ((Pts{{0, 10}, {40, 10}, {40, 10}, {90, 10}}), PointsOf(*line));

    // With the flag already set, setting points routes them.
    line->SetPointArray(ToPoints({{0, 0}, {10, 90}, {100, 50}}).data(), 3);
    // Only the first and last points count for the route: (0, 0) to (100, 50) turns at x = 50, and
    // the middle point (10, 90) is gone.
    EXPECT_EQ((Pts{{0, 0}, {50, 0}, {50, 50}, {100, 50}}), PointsOf(*line));
}

TEST(CFOFreeLineShape, LineEndsFollowTheirIndexesAndThePen)
{
    Held held(NewStroke({{0, 0}, {50, 30}, {100, 0}}));
    auto* line = static_cast<CFOFreeLineShape*>(held.shape);
    CFOCompProperties* record = line->GetDefaultProperty();

    // Line end kinds run from 1 to 39. Index 40 is still kept in the record but yields no object,
    // and a later update does not change that.
    line->SetStartArrowType(40);
    EXPECT_EQ(nullptr, line->GetStartArrow());
    EXPECT_EQ(40, record->GetStartArrow());
    line->UpdateCursor();
    EXPECT_EQ(nullptr, line->GetStartArrow());

    // These setters touch only the record; the end objects appear, sized and coloured from the
    // pen, once UpdateCursor runs.
    record->SetStartArrow(1);
    record->SetEndArrow(3);
    record->SetPenWidth(3);
    record->SetPenColor(RGB(10, 20, 30));
    record->SetFillColor(RGB(1, 1, 1));
    line->UpdateCursor();
    ASSERT_NE(nullptr, line->GetStartArrow());
    ASSERT_NE(nullptr, line->GetEndArrow());
    EXPECT_EQ(RUNTIME_CLASS(CFONormalArrowObject), line->GetStartArrow()->GetRuntimeClass());
    EXPECT_EQ(RUNTIME_CLASS(CFOSolidArrowObject), line->GetEndArrow()->GetRuntimeClass());
    for (CFOBaseEndObject* end : {line->GetStartArrow(), line->GetEndArrow()})
    {
        EXPECT_EQ(8, end->m_nWidth);
        EXPECT_EQ(12, end->m_nLength);
        EXPECT_EQ(3, end->GetPenWidth());
        EXPECT_EQ(RGB(10, 20, 30), end->GetPenColor());
        EXPECT_EQ(RGB(1, 1, 1), end->m_crBack);
    }

    line->SetEndArrow(nullptr);
    EXPECT_EQ(nullptr, line->GetEndArrow());
    // Removing the object must clear the index as well, or the next UpdateCursor would build the
    // end again from the record.
    EXPECT_EQ(0, record->GetEndArrow());
    line->DeleteStartArrow();
    EXPECT_EQ(0, record->GetStartArrow());

    // A copy builds its own ends from the source's indexes.
    line->SetStartArrowType(12);
    Held copy(line->Copy());
    auto* copied = static_cast<CFOFreeLineShape*>(copy.shape);
    ASSERT_NE(nullptr, copied->GetStartArrow());
    // The copy must have an end object of its own rather than the source's pointer.
    EXPECT_NE(line->GetStartArrow(), copied->GetStartArrow());
    EXPECT_EQ(RUNTIME_CLASS(CFOEmptyFlagArrowObject), copied->GetStartArrow()->GetRuntimeClass());
    EXPECT_EQ(nullptr, copied->GetEndArrow());
    EXPECT_EQ(PointsOf(*line), PointsOf(*copied));
}

TEST(CFOFreeLineShape, MovingPointsWithAndWithoutTheRightAngleFlag)
{
    // With the flag on, a move keeps the segments next to a fixed end straight. In the first row
    // point 1 hangs on a vertical segment from the fixed start, so dx is dropped, while dy = 10
    // moves points 1 and 2 from y = 50 to 60. In the second row the point sits between both fixed
    // ends: one segment blocks dx, the other dy, and nothing moves. With the flag off, only the
    // named point moves.
    const struct {
        Pts start;
        BOOL rightAngle;
        int index, dx, dy;
        Pts moved;
    } cases[] = {
        {{{0, 0}, {0, 50}, {100, 50}, {100, 100}}, TRUE, 1, 10, 10, {{0, 0}, {0, 60}, {100, 60}, {100, 100}}},
        {{{0, 0}, {0, 50}, {100, 50}}, TRUE, 1, 10, 10, {{0, 0}, {0, 50}, {100, 50}}},
        {{{0, 0}, {0, 50}, {100, 50}, {100, 100}}, FALSE, 1, 10, 10, {{0, 0}, {10, 60}, {100, 50}, {100, 100}}},
        // A middle point away from the ends drags both neighbours fully.
        {{{0, 0}, {0, 50}, {50, 50}, {50, 80}, {120, 80}, {120, 120}},
         TRUE, 2, 5, 7, {{0, 0}, {0, 57}, {55, 57}, {55, 87}, {120, 80}, {120, 120}}},
        // The last point: its neighbour follows across the segment only.
        {{{0, 0}, {0, 50}, {100, 50}, {100, 100}}, TRUE, 3, 10, 10, {{0, 0}, {0, 50}, {110, 50}, {110, 110}}},
    };
    for (const auto& c : cases)
    {
        Held held(new CFOFreeLineShape);
        auto* line = static_cast<CFOFreeLineShape*>(held.shape);
        line->SetPointArray(ToPoints(c.start).data(), static_cast<int>(c.start.size()));
        // Set after the points, because an array set with the flag on would be routed. The call is
        // also needed for FALSE, since the axis-aligned points have just turned the flag on.
        line->SetRightAngle(c.rightAngle);
        // The result is TRUE for a valid index even when the constraints leave every point in
        // place, as in the second row.
        EXPECT_TRUE(line->MovePoint(c.index, c.dx, c.dy));
        EXPECT_EQ(c.moved, PointsOf(*line)) << c.index << " " << c.rightAngle;

        // Tracking computes the same into the track points only.
        Held fresh(new CFOFreeLineShape);
        line = static_cast<CFOFreeLineShape*>(fresh.shape);
        line->SetPointArray(ToPoints(c.start).data(), static_cast<int>(c.start.size()));
        line->SetRightAngle(c.rightAngle);
        EXPECT_TRUE(line->TrackMovePoint(c.index, c.dx, c.dy));
        CArray<CPoint> track;
        line->GetTrackPoints(track);
        EXPECT_EQ(c.moved, ToPts(track.GetData(), static_cast<int>(track.GetSize())));
        // The shape's own points stay put while tracking, so a drag can be previewed without
        // changing the stroke.
        EXPECT_EQ(c.start, PointsOf(*line));
    }
    Held held(NewStroke({{0, 0}, {5, 9}}));
    // With two points the valid indexes are 0 and 1; both calls just outside that range are
    // refused and change nothing.
    EXPECT_FALSE(held.shape->MovePoint(-1, 1, 1));
    EXPECT_FALSE(held.shape->MovePoint(2, 1, 1));
    EXPECT_EQ((Pts{{0, 0}, {5, 9}}), PointsOf(*held.shape));
}

TEST(CFOFreeLineShape, HitTestsOnSegmentsAndLineEnds)
{
    Held held(NewStroke({{0, 100}, {200, 100}, {200, 101}}));
    auto* line = static_cast<CFOFreeLineShape*>(held.shape);
    CFOArea* area = line->GetArea();
    // 5 units above the line is within the tolerance of 8; the next point, 12 above, is not.
    EXPECT_TRUE(area->PtInArea(100, 95, 8));
    EXPECT_FALSE(area->PtInArea(100, 88, 8));
    // Only 5 units away, yet a miss: the tolerance widens a segment sideways and does not lengthen
    // it past its end.
    EXPECT_FALSE(area->PtInArea(-5, 100, 8)); // beyond the first point, no line end

    // A big arrowhead at the start: a point inside it hits.
    line->GetDefaultProperty()->SetStartArrowWidth(30);
    line->GetDefaultProperty()->SetStartArrowLength(30);
    line->GetDefaultProperty()->SetStartArrow(5);
    // UpdateCursor builds the end from the record first, then UpdateComp refreshes the hit area
    // with it. The area pointer fetched earlier stays in use.
    line->UpdateCursor();
    line->UpdateComp();
    // The point lies 15 below the line, beyond the tolerance, so only the arrowhead can make it
    // hit. The same stroke without an end confirms this.
    EXPECT_TRUE(area->PtInArea(20, 115, 8));
    EXPECT_FALSE(Held(NewStroke({{0, 100}, {200, 100}, {200, 101}})).shape->GetArea()->PtInArea(20, 115, 8));
}

TEST(CFOFreeLineShape, CreateFromARectangle)
{
    Held held(new CFOFreeLineShape);
    held.shape->Create(CRect(10, 20, 110, 70), L"stroke");
    // The corners run clockwise from the top left, and the first is not repeated at the end.
    EXPECT_EQ((Pts{{10, 20}, {110, 20}, {110, 70}, {10, 70}}), PointsOf(*held.shape));
    EXPECT_EQ(CString(L"stroke"), held.shape->GetDefaultProperty()->GetCaption());
    CArray<CPoint> handles;
    held.shape->GetResizeHandles(handles);
    EXPECT_EQ(8, handles.GetSize()); // the bounding box's
}

TEST(CFOFreeLineShape, SavesAndLoadsItsOwnFileByteForByte)
{
    // Ends pointing along +x at both ends, so that their outlines are exact.
    Held held(NewStroke({{100, 0}, {50, 0}, {60, 40}, {90, 40}}));
    auto* line = static_cast<CFOFreeLineShape*>(held.shape);
    line->SetStartArrowType(1);
    line->SetEndArrowType(3);
    // The stored position comes from the hit area, so it has to be refreshed after the ends are
    // added.
    line->UpdateComp();

    std::vector<BYTE> fixture;
    PutInt(fixture, 1); // rotatable
    // The points span x from 50 to 100 and y from 0 to 40; the arrowheads reach 4 units to either
    // side, giving -4 and 44.
    for (int v : {50, -4, 100, 44})
        PutInt(fixture, v); // position: the hit area's bounds, ends included
    for (int v : {0, 1, 0, 1})
        PutInt(fixture, v); // fill, line, text, shadow
    PutInt(fixture, 1);
    PutNewClass(fixture, "CFOCompProperties");
    const std::vector<BYTE> record = StoreObject(*line->GetDefaultProperty());
    fixture.insert(fixture.end(), record.begin(), record.end());
    PutWord(fixture, 0); // no attached object
    for (int v : {4, 1, 1, 100, 0, 50, 0, 60, 40, 90, 40})
        PutInt(fixture, v); // count, point editing, constant, points
    for (double d : {1.0, 0.0, 0.0, 1.0, 0.0, 0.0})
        PutDouble(fixture, d);
    PutInt(fixture, 0); // tail value
    PutInt(fixture, 0); // right-angle flag
    // Each end is an object of a class new to the archive, so its class name is written out before
    // its fields. The fields start with length, width, tip and tail and finish with the outline's
    // point count and points.
    PutNewClass(fixture, "CFONormalArrowObject");
    for (int v : {8, 4, 100, 0, 50, 0, 0, 0, 1, 0, 0, 0, 0, 3, 0xFFFFFF, 3, 100, 0, 92, 4, 92, -4})
        PutInt(fixture, v);
    PutNewClass(fixture, "CFOSolidArrowObject");
    for (int v : {8, 4, 90, 40, 60, 40, 0, 0, 1, 0, 0, 0, 0, 3, 0xFFFFFF, 4, 90, 40, 74, 44, 82, 40, 74, 36})
        PutInt(fixture, v);

    ScratchFolder folder;
    const CString path = folder.Path(L"stroke.bin");
    ASSERT_TRUE(line->SaveToFile(path));
    // Compares the whole file, so any change in field order, width or default shows up here. Such
    // a change would also stop strokes saved earlier from loading.
    EXPECT_EQ(fixture, ReadWholeFile(path)) << FirstDifference(fixture, ReadWholeFile(path));

    Held loadedHeld(new CFOFreeLineShape);
    auto* loaded = static_cast<CFOFreeLineShape*>(loadedHeld.shape);
    ASSERT_TRUE(loaded->LoadFromFile(path));
    EXPECT_EQ(PointsOf(*line), PointsOf(*loaded));
    ASSERT_NE(nullptr, loaded->GetStartArrow());
    ASSERT_NE(nullptr, loaded->GetEndArrow());
    EXPECT_EQ(RUNTIME_CLASS(CFONormalArrowObject), loaded->GetStartArrow()->GetRuntimeClass());
    EXPECT_EQ(RUNTIME_CLASS(CFOSolidArrowObject), loaded->GetEndArrow()->GetRuntimeClass());
    // Storing the loaded shape again must give the same bytes, which also covers fields without a
    // check of their own.
    EXPECT_EQ(fixture, StoreObject(*loaded));

    // An empty file loads as nothing and succeeds; the shape stays as it was.
    const CString empty = folder.Path(L"empty.bin");
    WriteWholeFile(empty, {});
    ASSERT_TRUE(loaded->LoadFromFile(empty));
    EXPECT_EQ(PointsOf(*line), PointsOf(*loaded));
    // A damaged file fails and leaves the file alone.
    const CString cut = folder.Path(L"cut.bin");
    // Six bytes are the final integer and half of the one before, so reading runs out inside the
    // last arrowhead's outline.
    WriteWholeFile(cut, std::vector<BYTE>(fixture.begin(), fixture.end() - 6));
    Held other(new CFOFreeLineShape);
    EXPECT_FALSE(other.shape->LoadFromFile(cut));
    EXPECT_FALSE(other.shape->LoadFromFile(folder.Path(L"missing.bin")));
}

TEST(CFOFreeLineShape, StoredLineEndsMustBeLineEndClasses)
{
    Held held(NewStroke({{100, 0}, {50, 0}, {60, 40}}));
    auto* line = static_cast<CFOFreeLineShape*>(held.shape);
    line->SetStartArrowType(1);
    std::vector<BYTE> bytes = StoreObject(*line);
    // The stored end's class renamed to another stored class, the matrix.
    const std::string from = "CFONormalArrowObject";
    auto it = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    ASSERT_NE(bytes.end(), it);
    const std::string other = "CFOMatrix";
    // Rewrite the length word and the name.
    const size_t at = static_cast<size_t>(it - bytes.begin());
    // The archive keeps the name's length in the two bytes before it. Both are replaced together,
    // 20 by 9, so the reader still finds a complete class name and the bytes after it line up.
    std::vector<BYTE> damaged(bytes.begin(), bytes.begin() + at - 2);
    PutWord(damaged, static_cast<WORD>(other.size()));
    damaged.insert(damaged.end(), other.begin(), other.end());
    damaged.insert(damaged.end(), bytes.begin() + at + from.size(), bytes.end());
    Held target(new CFOFreeLineShape);
    // Loading has to refuse an object that is not a line end, even though the archive could name
    // its class.
    EXPECT_TRUE(LoadFails(damaged, *target.shape, [](CArchive& ar, CFODrawShape& s) { s.Serialize(ar); }));
}

TEST(CFOFreeLineShape, OneStoredLineEndCannotServeBothSides)
{
    Held held(NewStroke({{100, 0}, {50, 0}, {60, 40}}));
    auto* line = static_cast<CFOFreeLineShape*>(held.shape);
    line->SetStartArrowType(1);
    std::vector<BYTE> bytes = StoreObject(*line);
    // The record ends with a null reference for the end side; make it refer
    // back to the start's object (index 4: the attribute record's class and
    // object, then the line end's class and object).
    ASSERT_EQ(0, bytes[bytes.size() - 2]);
    ASSERT_EQ(0, bytes[bytes.size() - 1]);
    // The word is little-endian, so setting the low byte to 4 turns the null into a back reference
    // to object 4.
    bytes[bytes.size() - 2] = 4;
    Held target(new CFOFreeLineShape);
    EXPECT_TRUE(LoadFails(bytes, *target.shape, [](CArchive& ar, CFODrawShape& s) { s.Serialize(ar); }));
    auto* loaded = static_cast<CFOFreeLineShape*>(target.shape);
    // Sharing one object between the sides is ruled out even after the failed load. Two null
    // pointers would also fail this check, so exactly one side may be empty.
    EXPECT_NE(loaded->GetStartArrow(), loaded->GetEndArrow());
}

TEST(CFOFreeLineShape, AStoredStrokeKeepsItsRightAngleFlagAndItsPointsAsStored)
{
    // The second row is the telling one: its flag contradicts its points, a state reached only by
    // setting the flag afterwards. Working the flag out again from the points would lose it, and
    // routing on load would turn the points into (0, 0), (50, 0), (50, 50), (100, 50).
    struct Row
    {
        const char* what;
        Pts points;
        BOOL bFlag;
    } rows[] = {
        {"axis-aligned, flag set by the points", {{0, 10}, {40, 10}, {40, 60}}, TRUE},
        {"slanted, flag set afterwards", {{0, 0}, {10, 90}, {100, 50}}, TRUE},
        {"slanted, no flag", {{0, 0}, {10, 90}, {100, 50}}, FALSE},
    };
    for (const Row& row : rows)
    {
        Held held(NewStroke(row.points));
        auto* line = static_cast<CFOFreeLineShape*>(held.shape);
        // Called after the points are in place, so it changes the flag without routing them.
        line->SetRightAngle(row.bFlag);
        const std::vector<BYTE> stored = StoreObject(*line);

        Held loadedHeld(new CFOFreeLineShape);
        auto* loaded = static_cast<CFOFreeLineShape*>(loadedHeld.shape);
        LoadBytes(stored, [&](CArchive& ar) { loaded->Serialize(ar); });
        EXPECT_EQ(row.bFlag, loaded->GetRightAngle()) << row.what;
        // Loading neither routes the points nor drops the flag.
        EXPECT_EQ(row.points, PointsOf(*loaded)) << row.what;
        EXPECT_EQ(stored, StoreObject(*loaded)) << row.what;
    }
}
