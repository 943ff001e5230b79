/*
 * Checks the straight line shape from creation to drawing: which points it ends up with, how the
 * right angle flag turns two points into an elbow, and what becomes of its ends when it is copied
 * or stored. A copy builds its end objects anew from the index in the attribute record, while an
 * archive brings back the objects themselves, so one line can yield different ends on the two
 * paths. Drawing is checked by reading single pixels of a canvas.
 */
#include "engine/lines/FOLineShape.h"

#include "Canvas.h"
#include "HeldShape.h"
#include "LineTestSupport.h"
#include "engine/lines/FOLineEndKinds.h"
#include "engine/shapes/FOCompProperties.h"

#include <gtest/gtest.h>

TEST(CFOLineShape, CreateSetPointsAndHandles)
{
    Held held(new CFOLineShape);
    auto* line = static_cast<CFOLineShape*>(held.shape);
    EXPECT_EQ(24, line->GetDefaultProperty()->GetType());
    EXPECT_FALSE(line->IsPointEditing());
    EXPECT_EQ(nullptr, line->GetStartArrow());

    line->Create(CRect(10, 20, 110, 70), L"");
    EXPECT_EQ((Pts{{10, 20}, {110, 70}}), PointsOf(*line));

    // Unlike the pen stroke, a straight line never sets its flag by itself.
    line->SetPoints(ToPoints({{0, 5}, {20, 5}, {90, 5}}).data(), 3);
    EXPECT_FALSE(line->GetRightAngle());
    EXPECT_EQ((Pts{{0, 5}, {20, 5}, {90, 5}}), PointsOf(*line));

    CArray<CPoint> pts;
    for (int i = 0; i < 5; ++i)
        pts.Add(CPoint(i * 10, i * i));
    // The y values are squares, so no two points are alike in either coordinate, and the handles
    // must come back one per point in the same order.
    EXPECT_TRUE(line->SetPointArray(pts));
    CArray<CPoint> handles;
    line->GetResizeHandles(handles);
    EXPECT_EQ((Pts{{0, 0}, {10, 1}, {20, 4}, {30, 9}, {40, 16}}),
              ToPts(handles.GetData(), static_cast<int>(handles.GetSize())));

    // With the flag the points are routed as an elbow.
    line->SetRightAngle(TRUE);
    line->SetPoints(ToPoints({{0, 0}, {30, 100}}).data(), 2);
    // The given points stay as the ends, and two corners come between them at y 50, half of the
    // way from 0 to 100.
    EXPECT_EQ((Pts{{0, 0}, {0, 50}, {30, 50}, {30, 100}}), PointsOf(*line));
}

TEST(CFOLineShape, CopyBuildsEndsFromIndexesNotFromLoadedObjects)
{
    Held held(new CFOLineShape);
    auto* line = static_cast<CFOLineShape*>(held.shape);
    line->Create(CRect(0, 0, 100, 0), L"");
    line->SetEndArrowType(3);
    // The stored object is of another kind than the index says.
    line->SetEndArrow(new CFOTArrowObject);
    // This changes the record alone: the line still holds a CFOTArrowObject, while index 9 makes
    // the copy build a CFOSolidRectArrowObject.
    line->GetDefaultProperty()->SetEndArrow(9);
    Held copy(line->Copy());
    auto* copied = static_cast<CFOLineShape*>(copy.shape);
    ASSERT_NE(nullptr, copied->GetEndArrow());
    EXPECT_EQ(RUNTIME_CLASS(CFOSolidRectArrowObject), copied->GetEndArrow()->GetRuntimeClass());
    EXPECT_TRUE(copied->IsRotatable());

    // Through an archive the objects come back as stored.
    const std::vector<BYTE> bytes = StoreObject(*line);
    Held loadedHeld(new CFOLineShape);
    auto* loaded = static_cast<CFOLineShape*>(loadedHeld.shape);
    LoadBytes(bytes, [&](CArchive& ar) { loaded->Serialize(ar); });
    ASSERT_NE(nullptr, loaded->GetEndArrow());
    EXPECT_EQ(RUNTIME_CLASS(CFOTArrowObject), loaded->GetEndArrow()->GetRuntimeClass());
    EXPECT_EQ(bytes, StoreObject(*loaded));
}

TEST(CFOLineShape, DrawsThePolylineAndItsEnds)
{
    Held held(new CFOLineShape);
    auto* line = static_cast<CFOLineShape*>(held.shape);
    CFOCompProperties* record = line->GetDefaultProperty();
    record->SetPenWidth(1);
    record->SetPenColor(RGB(0, 0, 255));
    record->SetShadow(FALSE);
    record->SetEndArrow(3);
    line->UpdateCursor();
    line->SetPoints(ToPoints({{10, 20}, {80, 20}}).data(), 2);
    Canvas canvas(100, 40);
    line->OnDraw(canvas.dc());
    EXPECT_EQ(RGB(0, 0, 255), canvas.at(30, 20)); // the line
    EXPECT_EQ(RGB(0, 0, 255), canvas.at(76, 20)); // the solid arrow at its end
    // Two pixels off the line's axis, where a pen of width 1 does not reach, so blue here can come
    // only from the arrow.
    EXPECT_EQ(RGB(0, 0, 255), canvas.at(75, 22));
    EXPECT_EQ(RGB(255, 255, 255), canvas.at(30, 25));
}
