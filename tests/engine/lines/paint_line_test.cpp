/*
 * Checks the brush stroke, which paints its points with a nib of a chosen type and size. The
 * slanted, vertical and outline nibs lay down the fill colour half transparent, so white shows
 * through and overlaps come out darker, while the cross nib draws with the pen. Most checks draw
 * onto a white canvas and read pixels back; the others cover the defaults, the area, the bounds,
 * and the nib values in the stored record.
 */
#include "engine/lines/FOPaintLineShape.h"

#include "Canvas.h"
#include "HeldShape.h"
#include "LineTestSupport.h"
#include "engine/lines/FOTranslucentFill.h"
#include "engine/shapes/FOCompProperties.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// Makes a stroke ready to draw, with the nib, size and colour in place before the points. The
// caller takes it over, here by putting it in a Held.
CFOPaintLineShape* NewBrushStroke(int nib, int size, const Pts& pts, COLORREF fill = RGB(255, 0, 0))
{
    CFOPaintLineShape* p = new CFOPaintLineShape;
    p->SetNibType(nib);
    p->SetNibSize(size);
    p->GetDefaultProperty()->SetFillColor(fill);
    const std::vector<POINT> v = ToPoints(pts);
    p->SetPointArray(v.data(), static_cast<int>(v.size()));
    return p;
}

// Red at alpha 125 over white: red stays full, green and blue keep 130 of 255.
bool IsHalfRed(COLORREF c)
{
    // Red needs no tolerance, as full red over white stays at 255; the other two channels may be
    // one off through rounding in the blend.
    return GetRValue(c) == 255 && std::abs(GetGValue(c) - 130) <= 1 && std::abs(GetBValue(c) - 130) <= 1;
}

const COLORREF kWhite = RGB(255, 255, 255);
}

TEST(CFOPaintLineShape, DefaultsAndPaintColour)
{
    Held held(new CFOPaintLineShape);
    auto* stroke = static_cast<CFOPaintLineShape*>(held.shape);
    EXPECT_EQ(43, stroke->GetDefaultProperty()->GetType());
    EXPECT_EQ(1, stroke->GetDefaultProperty()->GetPenWidth());
    EXPECT_EQ(10, stroke->GetNibSize());
    EXPECT_EQ(0, stroke->GetNibType());
    EXPECT_TRUE(stroke->GetFillFlag());
    EXPECT_EQ(0x7DFF0000u, FOAlphaColor(RGB(255, 0, 0), 125));
    // The result holds alpha, red, green and blue from the high byte down, with 125 as 0x7D. A
    // COLORREF has red in its lowest byte, so the colour bytes must be swapped: 0x00332211 becomes
    // 0x112233.
    EXPECT_EQ(0x7D112233u, FOAlphaColor(RGB(0x11, 0x22, 0x33), 125));
}

TEST(CFOPaintLineShape, NibsPaintSemiTransparentBands)
{
    const struct { int nib; Pts pts; } cases[] = {
        {CFOPaintLineShape::NibVertical, {{0, 50}, {100, 50}}},
        {CFOPaintLineShape::NibRising, {{10, 50}, {100, 50}}},
        {CFOPaintLineShape::NibFalling, {{10, 50}, {100, 50}}},
    };
    for (const auto& c : cases)
    {
        Held held(NewBrushStroke(c.nib, 10, c.pts));
        Canvas canvas(120, 100);
        held.shape->OnDraw(canvas.dc());
        // A nib of size 10 covers nearly 10 rows on either side of y 50. The rows right at the
        // edge, 39, 40, 60 and 61, are left unchecked.
        for (int y = 41; y <= 59; ++y)
            EXPECT_TRUE(IsHalfRed(canvas.at(50, y))) << c.nib << " y " << y << " " << std::hex << canvas.at(50, y);
        EXPECT_EQ(kWhite, canvas.at(50, 38)) << c.nib;
        EXPECT_EQ(kWhite, canvas.at(50, 62)) << c.nib;
    }

    // The outline nib fills the polygon through the points.
    Held outline(NewBrushStroke(CFOPaintLineShape::NibOutline, 10, {{10, 10}, {90, 10}, {90, 90}, {10, 90}}));
    Canvas canvas(100, 100);
    outline.shape->OnDraw(canvas.dc());
    EXPECT_TRUE(IsHalfRed(canvas.at(50, 50)));
    EXPECT_EQ(kWhite, canvas.at(5, 50));

    // Two points have no area to paint.
    Held thin(NewBrushStroke(CFOPaintLineShape::NibOutline, 10, {{10, 50}, {90, 50}}));
    Canvas blank(100, 100);
    thin.shape->OnDraw(blank.dc());
    EXPECT_TRUE(blank.All(kWhite));
}

TEST(CFOPaintLineShape, OverlapsShowDarkerAndNoShadowIsDrawn)
{
    Held held(NewBrushStroke(CFOPaintLineShape::NibRising, 10, {{10, 50}, {50, 50}, {30, 50}}));
    CFOCompProperties* record = held.shape->GetDefaultProperty();
    // The shadow is switched on in the record and on the shape, so white pixels below mean that
    // the stroke leaves it out. Shifted by 30, the paint at (40, 50) would fall at (70, 80).
    record->SetShadow(TRUE);
    record->SetShadowOffsetX(30);
    record->SetShadowOffsetY(30);
    held.shape->SetShadowFlag(TRUE);
    Canvas canvas(120, 120);
    held.shape->OnDraw(canvas.dc());
    // The stroke turns back: where the two segments' quadrilaterals overlap
    // the paint went on twice.
    const COLORREF twice = canvas.at(40, 50);
    EXPECT_EQ(255, GetRValue(twice));
    // One coat leaves 130 of green, a second leaves 130 * 130 / 255, about 66, so 100 tells them
    // apart.
    EXPECT_LT(GetGValue(twice), 100);
    EXPECT_TRUE(IsHalfRed(canvas.at(20, 50)));
    // Nothing where a shadow would fall.
    for (int y = 81; y <= 99; ++y)
        EXPECT_EQ(kWhite, canvas.at(70, y)) << y;
}

TEST(CFOPaintLineShape, CrossNibUsesThePen)
{
    Held held(NewBrushStroke(CFOPaintLineShape::NibCrosses, 5, {{20, 20}}));
    held.shape->GetDefaultProperty()->SetPenColor(RGB(0, 0, 255));
    Canvas canvas(40, 40);
    held.shape->OnDraw(canvas.dc());
    // A single point is enough for this nib. The two pixels lie on different diagonals through
    // (20, 20), and blue rather than the red fill shows that the pen was used.
    EXPECT_EQ(RGB(0, 0, 255), canvas.at(17, 17));
    EXPECT_EQ(RGB(0, 0, 255), canvas.at(22, 18));
    EXPECT_EQ(kWhite, canvas.at(20, 10));
}

TEST(CFOPaintLineShape, AreaBoundsStoreAndCopy)
{
    Held held(NewBrushStroke(CFOPaintLineShape::NibRising, 10, {{10, 20}, {110, 20}, {60, 80}}));
    auto* stroke = static_cast<CFOPaintLineShape*>(held.shape);
    // This point is 20 below the top segment, beyond the reach of the nib, but inside the triangle
    // of the three points: the area takes in the enclosed space too.
    EXPECT_TRUE(stroke->GetArea()->PtInArea(60, 40, 0));
    EXPECT_EQ(CRect(10 - 8, 20 - 8, 110 + 14, 80 + 14), stroke->GetPositionRect());

    const std::vector<BYTE> bytes = StoreObject(*stroke);
    // The nib type and size close the record.
    EXPECT_EQ(CFOPaintLineShape::NibRising, Int32At(bytes, bytes.size() - 8));
    // Type and size take four bytes each, so a value stored after them would shift both offsets.
    EXPECT_EQ(10, Int32At(bytes, bytes.size() - 4));
    Held loadedHeld(new CFOPaintLineShape);
    auto* loaded = static_cast<CFOPaintLineShape*>(loadedHeld.shape);
    LoadBytes(bytes, [&](CArchive& ar) { loaded->Serialize(ar); });
    EXPECT_EQ(CFOPaintLineShape::NibRising, loaded->GetNibType());
    EXPECT_EQ(10, loaded->GetNibSize());

    Held copy(stroke->Copy());
    auto* copied = static_cast<CFOPaintLineShape*>(copy.shape);
    EXPECT_EQ(RUNTIME_CLASS(CFOPaintLineShape), copied->GetRuntimeClass());
    // The copy is judged by its picture, so points, nib and colour must all have come across.
    // Every third pixel both ways is enough, as the bands are far wider than that.
    Canvas a(130, 100), b(130, 100);
    stroke->OnDraw(a.dc());
    copied->OnDraw(b.dc());
    for (int y = 0; y < 100; y += 3)
        for (int x = 0; x < 130; x += 3)
            ASSERT_EQ(a.at(x, y), b.at(x, y)) << x << "," << y;
}
