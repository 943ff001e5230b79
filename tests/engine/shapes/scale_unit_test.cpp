/*
 * Checks conversions from one length unit to another and between units and screen pixels. Several
 * expected values are single-precision factors widened to double, such as 25.399999618530273 for
 * 25.4, so exact comparisons fail if a factor is replaced by a more precise one. Pixel results are
 * computed from the resolution of the machine that runs the tests, not from a fixed number.
 */
#include "engine/shapes/FOScaleUint.h"

#include "engine/base/FOGeometry.h"

#include <gtest/gtest.h>

namespace {
// Reads the resolution through a memory DC made compatible with the screen; index selects the
// horizontal or the vertical value.
int ScreenDpi(int index)
{
    HDC dc = ::CreateCompatibleDC(nullptr);
    const int dpi = ::GetDeviceCaps(dc, index);
    ::DeleteDC(dc);
    return dpi;
}
}

TEST(CFOScaleUint, UnitToUnitKeepsTheStoredFactors)
{
    EXPECT_EQ(25.399999618530273, CFOScaleUint::FromInches(FO_UNIT_MM, 1));
    EXPECT_NEAR(0.9999999963, CFOScaleUint::FromMillimetres(FO_UNIT_INCH, 25.4), 1e-10);
    // The millimetre factor is slightly below 1 / 25.4, so 25.4 mm must not come out as exactly
    // one inch.
    EXPECT_NE(1.0, CFOScaleUint::FromMillimetres(FO_UNIT_INCH, 25.4));
    EXPECT_EQ(1440.0 * 2, CFOScaleUint::FromInches(FO_UNIT_TWIP, 2));
    EXPECT_EQ(5280.0, CFOScaleUint::FromMiles(FO_UNIT_FOOT, 1));
    EXPECT_EQ(304.79998779296875, CFOScaleUint::FromFeet(FO_UNIT_MM, 1));
    EXPECT_EQ(10.0, CFOScaleUint::FromCentimetres(FO_UNIT_MM, 1));
    EXPECT_EQ(1000.0, CFOScaleUint::FromMetres(FO_UNIT_MM, 1));
    EXPECT_EQ(1000.0, CFOScaleUint::FromKilometres(FO_UNIT_METER, 1));
    EXPECT_EQ(36.0, CFOScaleUint::FromYards(FO_UNIT_INCH, 1));
    // No unit, or an unknown one, gives nothing.
    EXPECT_EQ(0.0, CFOScaleUint::FromInches(FO_UNIT_NONE, 5));
    EXPECT_EQ(0.0, CFOScaleUint::FromInches(10, 5));
    EXPECT_EQ(0.0, CFOScaleUint::FromMiles(-2, 5));
}

TEST(CFOScaleUint, PointUnitIsOnePixel)
{
    EXPECT_EQ(37.0, CFOScaleUint::PixelsToUnits(FO_UNIT_POINT, 37, FALSE));
    // Halves round away from zero: 36.5 gives 37 and -36.5 gives -37.
    EXPECT_EQ(37, CFOScaleUint::UnitsToPixels(FO_UNIT_POINT, 36.5, FALSE));
    EXPECT_EQ(-37, CFOScaleUint::UnitsToPixels(FO_UNIT_POINT, -36.5, TRUE));
}

TEST(CFOScaleUint, PixelsFollowTheScreensOwnResolution)
{
    const int dpiX = ScreenDpi(LOGPIXELSX);
    const int dpiY = ScreenDpi(LOGPIXELSY);
    ASSERT_GT(dpiX, 0);
    // The last argument chooses the axis: FALSE uses the horizontal resolution, TRUE the vertical
    // one.
    EXPECT_EQ(dpiX, CFOScaleUint::UnitsToPixels(FO_UNIT_INCH, 1, FALSE));
    EXPECT_EQ(dpiY, CFOScaleUint::UnitsToPixels(FO_UNIT_INCH, 1, TRUE));
    EXPECT_EQ(dpiX, CFOScaleUint::UnitsToPixels(FO_UNIT_TWIP, 1440, FALSE));
    EXPECT_DOUBLE_EQ(1440.0, CFOScaleUint::PixelsToUnits(FO_UNIT_TWIP, dpiX, FALSE));
    EXPECT_DOUBLE_EQ(1.0, CFOScaleUint::PixelsToUnits(FO_UNIT_INCH, dpiY, TRUE));
    // A foot is 12 inches of pixels; an inch of pixels is 25.4 mm.
    EXPECT_EQ(12 * dpiX, CFOScaleUint::UnitsToPixels(FO_UNIT_FOOT, 1, FALSE));
    EXPECT_DOUBLE_EQ(25.399999618530273, CFOScaleUint::PixelsToUnits(FO_UNIT_MM, dpiX, FALSE));
    // The product falls just short of a whole inch: at 96 dpi it is about 95.9999996, which rounds
    // to 96 but would be cut to 95.
    EXPECT_EQ(FORound(25.4 * 0.03937007859349251 * dpiX), CFOScaleUint::UnitsToPixels(FO_UNIT_MM, 25.4, FALSE));
}

TEST(CFOScaleUint, NoUnitConvertsToNothing)
{
    EXPECT_EQ(0.0, CFOScaleUint::PixelsToUnits(FO_UNIT_NONE, 100, FALSE));
    EXPECT_EQ(0, CFOScaleUint::UnitsToPixels(FO_UNIT_NONE, 100, FALSE));
    EXPECT_EQ(0, CFOScaleUint::UnitsToPixels(42, 100, FALSE));
}
