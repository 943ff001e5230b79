/*
 * Checks a dimension line: a measured segment with a second line drawn parallel to it at a signed
 * distance, the extension length. The anchor is the handle at the start of that second line, so
 * placing, dragging or moving an end is checked through the anchor's coordinates and the length
 * together. Tests that need exact extension points first zero the global extension setting. One
 * test stores and reloads the shape through an archive.
 */
#include "engine/lines/FODimLineShape.h"

#include "HeldShape.h"
#include "LineTestSupport.h"
#include "engine/base/DiagramGlobals.h"
#include "engine/shapes/FOCompProperties.h"

#include <gtest/gtest.h>

namespace {
// Extension lines ending at the dimension line, for exact points.
struct NoExtension
{
    // The setting is global, so it is put back on destruction. Tests declare this guard before the
    // shape, which keeps the value at 0 until the shape's holder has been destroyed.
    NoExtension() : saved(FOGetGlobals().nDimExtension) { FOGetGlobals().nDimExtension = 0; }
    ~NoExtension() { FOGetGlobals().nDimExtension = saved; }
    int saved;
};
}

TEST(CFODimLineShape, CreatePlacesTheAnchorAcrossTheMeasuredLine)
{
    NoExtension none;
    Held held(new CFODimLineShape);
    auto* dim = static_cast<CFODimLineShape*>(held.shape);
    EXPECT_EQ(41, dim->GetDefaultProperty()->GetType());
    dim->Create(CRect(0, 0, 100, 0), L"");
    EXPECT_EQ(20.0, dim->GetExtLength());
    EXPECT_EQ(CPoint(0, 20), dim->GetAnchor());
    CArray<CPoint> handles;
    dim->GetAnchorHandles(handles);
    ASSERT_EQ(1, handles.GetSize());
    EXPECT_EQ(CPoint(0, 20), handles[0]);

    POINT six[CFODimLineShape::ExtensionPointCount];
    dim->CalcExtensionPoints(six);
    EXPECT_EQ((Pts{{0, 0}, {100, 0}, {0, 20}, {0, 20}, {100, 20}, {100, 20}}), ToPts(six, 6));
    // 2 units off the line at y = 20, within the tolerance of 4; y = 10 is 10 away from both
    // parallel lines.
    EXPECT_TRUE(dim->GetArea()->PtInArea(50, 22, 4)); // on the dimension line
    EXPECT_FALSE(dim->GetArea()->PtInArea(50, 10, 4));
}

TEST(CFODimLineShape, TextIsTheRoundedLength)
{
    Held held(new CFODimLineShape);
    auto* dim = static_cast<CFODimLineShape*>(held.shape);
    dim->SetDimPoints(POINT{0, 0}, POINT{300, 400}, 10);
    // A 300 by 400 offset has a length of 500.
    EXPECT_EQ(CString(L"500 pixel"), dim->GetLengthText());
    EXPECT_EQ(CString(L"7 pixel"), dim->FormatLength(7));
}

TEST(CFODimLineShape, DraggingTheAnchorAcrossTheLineFlipsTheSide)
{
    NoExtension none;
    Held held(new CFODimLineShape);
    auto* dim = static_cast<CFODimLineShape*>(held.shape);
    dim->Create(CRect(0, 0, 100, 0), L"");

    // Along its own side the length follows the distance.
    dim->MoveAnchor(0, 10);
    EXPECT_EQ(30.0, dim->GetExtLength());
    EXPECT_EQ(CPoint(0, 30), dim->GetAnchor());

    dim->MoveAnchor(0, -50);
    // 30 - 50 = -20: the sign carries the side.
    EXPECT_EQ(-20.0, dim->GetExtLength());
    EXPECT_EQ(CPoint(0, -20), dim->GetAnchor());
    POINT six[CFODimLineShape::ExtensionPointCount];
    dim->CalcExtensionPoints(six);
    EXPECT_EQ((Pts{{0, 0}, {100, 0}, {0, -20}, {0, -20}, {100, -20}, {100, -20}}), ToPts(six, 6));

    // And back again.
    dim->MoveAnchor(0, 45);
    EXPECT_EQ(25.0, dim->GetExtLength());
}

TEST(CFODimLineShape, StoresTheLengthAsSinglePrecision)
{
    Held held(new CFODimLineShape);
    auto* dim = static_cast<CFODimLineShape*>(held.shape);
    dim->SetDimPoints(POINT{10, 10}, POINT{70, 90}, 0);
    dim->SetExtLength(1.0 / 3.0);
    dim->SetEndArrowType(3);
    const std::vector<BYTE> bytes = StoreObject(*dim);
    const float stored = static_cast<float>(1.0 / 3.0);
    float last = 0;
    // The length closes the record as a 4-byte float. One third changes when narrowed, so the
    // reloaded value must equal the widened float, not the original double.
    std::memcpy(&last, bytes.data() + bytes.size() - 4, 4);
    EXPECT_EQ(stored, last);

    Held loadedHeld(new CFODimLineShape);
    auto* loaded = static_cast<CFODimLineShape*>(loadedHeld.shape);
    LoadBytes(bytes, [&](CArchive& ar) { loaded->Serialize(ar); });
    EXPECT_EQ(static_cast<double>(stored), loaded->GetExtLength());
    EXPECT_EQ(static_cast<double>(stored), loaded->GetTrackExtLength());
    EXPECT_EQ(PointsOf(*dim), PointsOf(*loaded));
    EXPECT_EQ(dim->GetAnchor(), loaded->GetAnchor());
    ASSERT_NE(nullptr, loaded->GetEndArrow());
}

TEST(CFODimLineShape, MovingAPointKeepsTheAnchorAtTheLength)
{
    NoExtension none;
    Held held(new CFODimLineShape);
    auto* dim = static_cast<CFODimLineShape*>(held.shape);
    dim->Create(CRect(0, 0, 100, 0), L"");
    dim->MovePoint(0, 0, 30);
    EXPECT_EQ((Pts{{0, 30}, {100, 0}}), PointsOf(*dim));
    // 20 units from the moved start, perpendicular to the new line.
    const CPoint anchor = dim->GetAnchor();
    // The line now runs along (100, -30), about 104.4 long. Its normal scaled to 20 is about (5.7,
    // 19.2), which added to (0, 30) rounds to (6, 49).
    EXPECT_EQ(6, anchor.x);
    EXPECT_EQ(49, anchor.y);
}
