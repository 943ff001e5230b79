// Mapping modes, extents and origins; conversions between logical, device
// and HIMETRIC units; world transforms.
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One mapping to try: setUp changes a fresh DC, after which `logical` must map to `device` and
// `logicalSize` to `deviceSize`, and both must convert back exactly.
struct Mapping
{
    const char* name;
    std::function<void(CDC&)> setUp;
    POINT logical, device;
    SIZE logicalSize, deviceSize;
};

} // namespace

TEST(MappingTest, LogicalAndDeviceCoordinates)
{
    // In the text rows one unit is one pixel, so just the origins matter: 15 - 10 = 5 for a window
    // origin, 1 + 3 = 4 for a viewport origin. Sizes stay 7 by 8.
    const Mapping cases[] = {
        {"text, window origin", [](CDC& dc) { dc.SetWindowOrg(10, 20); }, {15, 25}, {5, 5}, {7, 8}, {7, 8}},
        {"text, viewport origin", [](CDC& dc) { dc.SetViewportOrg(CPoint(3, 4)); }, {1, 1}, {4, 5}, {7, 8}, {7, 8}},
        {"anisotropic, y flipped", [](CDC& dc) {
             dc.SetMapMode(MM_ANISOTROPIC);
             dc.SetWindowExt(100, 100);
             dc.SetViewportExt(CSize(200, -50));
             // x: 50 * 200 / 100 + 10 = 110; y: 40 * -50 / 100 + 100 = 80. The size drops origin
             // and sign, so 40 becomes 20.
             dc.SetViewportOrg(10, 100);
         }, {50, 40}, {110, 80}, {50, 40}, {100, 20}},
        {"isotropic keeps the aspect", [](CDC& dc) {
             dc.SetMapMode(MM_ISOTROPIC);
             // In isotropic mode the window extent has to be set before the viewport extent,
             // because the viewport is fitted to it.
             dc.SetWindowExt(CSize(100, 100));
             dc.SetViewportExt(300, -200); // shrinks to 200, -200
         }, {10, 10}, {20, -20}, {10, 10}, {20, 20}},
        {"offset and scaled", [](CDC& dc) {
             dc.SetMapMode(MM_ANISOTROPIC);
             dc.SetWindowExt(10, 10);
             dc.SetViewportExt(10, 10);
             dc.OffsetWindowOrg(5, 5);
             // The viewport extent grows to 20, 30 against a window of 10, 10, so x doubles and y
             // triples: (15 - 5) * 2 = 20 and (15 - 5) * 3 = 30.
             dc.ScaleViewportExt(2, 1, 3, 1);
         }, {15, 15}, {20, 30}, {1, 1}, {2, 3}},
        {"scaled window, offset viewport", [](CDC& dc) {
             dc.SetMapMode(MM_ANISOTROPIC);
             dc.SetWindowExt(10, 10);
             dc.SetViewportExt(10, 10);
             dc.ScaleWindowExt(2, 1, 1, 2); // 20, 5
             // x: 20 * 10 / 20 + 1 = 11; y: 10 * 10 / 5 + 1 = 21.
             dc.OffsetViewportOrg(1, 1);
         }, {20, 10}, {11, 21}, {20, 10}, {10, 20}},
    };
    for (const Mapping& c : cases) {
        SCOPED_TRACE(c.name);
        // A new DC for each case, so no mapping carries over from the one before.
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        c.setUp(dc);

        CPoint pt = c.logical;
        dc.LPtoDP(&pt);
        EXPECT_EQ(pt, CPoint(c.device));
        dc.DPtoLP(&pt);
        EXPECT_EQ(pt, CPoint(c.logical));

        // The raw API maps the two corners as the reference for the CRect overload. With y flipped
        // the corners become (110, 80) and (130, 75), so the rectangle must come back with top
        // below bottom, not normalized.
        POINT pair[2] = {c.logical, {c.logical.x + 10, c.logical.y + 10}};
        POINT devicePair[2] = {pair[0], pair[1]};
        ::LPtoDP(dc.m_hDC, devicePair, 2);
        CRect rect(pair[0], pair[1]);
        dc.LPtoDP(&rect);
        EXPECT_EQ(rect, CRect(devicePair[0], devicePair[1]));
        dc.DPtoLP(&rect);
        EXPECT_EQ(rect, CRect(pair[0], pair[1]));

        CSize size = c.logicalSize;
        dc.LPtoDP(&size);
        EXPECT_EQ(size, CSize(c.deviceSize)); // sizes ignore origins and signs
        dc.DPtoLP(&size);
        EXPECT_EQ(size, CSize(c.logicalSize));
    }
}

TEST(MappingTest, SettersReturnWhatWasThere)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    // Must come first: extents cannot be changed in MM_TEXT, and the extent checks below would
    // fail.
    EXPECT_EQ(dc.SetMapMode(MM_ANISOTROPIC), MM_TEXT);
    EXPECT_EQ(dc.SetWindowOrg(1, 2), CPoint(0, 0));
    EXPECT_EQ(dc.SetWindowOrg(CPoint(3, 4)), CPoint(1, 2));
    // Offset and Scale also return the value from before the call; the new one, (3 + 1, 4 + 1),
    // shows in the getter.
    EXPECT_EQ(dc.OffsetWindowOrg(1, 1), CPoint(3, 4));
    EXPECT_EQ(dc.GetWindowOrg(), CPoint(4, 5));
    EXPECT_EQ(dc.SetViewportOrg(6, 7), CPoint(0, 0));
    EXPECT_EQ(dc.OffsetViewportOrg(-1, -1), CPoint(6, 7));
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(5, 6));
    EXPECT_EQ(dc.SetWindowExt(10, 20), CSize(1, 1));
    // Arguments are multiplier and divisor for x, then for y: 10 * 3 / 1 = 30 and 20 * 1 / 2 = 10.
    EXPECT_EQ(dc.ScaleWindowExt(3, 1, 1, 2), CSize(10, 20));
    EXPECT_EQ(dc.GetWindowExt(), CSize(30, 10));
    EXPECT_EQ(dc.SetViewportExt(40, 50), CSize(1, 1));
    EXPECT_EQ(dc.ScaleViewportExt(1, 2, 2, 1), CSize(40, 50));
    EXPECT_EQ(dc.GetViewportExt(), CSize(20, 100));
}

TEST(MappingTest, MetricModesMeasureTheDevice)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    dc.SetMapMode(MM_LOMETRIC); // 0.1 mm, y up
    // 10 mm across on a device HORZSIZE mm wide with HORZRES pixels.
    int expected = ::MulDiv(100, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(HORZSIZE) * 10);
    // y points up in this mode, so a negative logical y lands at a positive device y.
    CPoint pt(100, -100);
    dc.LPtoDP(&pt);
    EXPECT_NEAR(pt.x, expected, 1);
    EXPECT_GT(pt.y, 0);
    CSize size(100, 100);
    dc.LPtoDP(&size);
    EXPECT_NEAR(size.cx, expected, 1);
    EXPECT_GT(size.cy, 0);
}

TEST(MappingTest, HimetricConversions)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    const int dpiX = dc.GetDeviceCaps(LOGPIXELSX), dpiY = dc.GetDeviceCaps(LOGPIXELSY);
    // 1000 HIMETRIC units are 10 mm, and HORZSIZE * 100 is the device width in the same units.
    const int pixelsPer10mm = ::MulDiv(1000, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(HORZSIZE) * 100);

    // Text mode: the logical inch (2540 HIMETRIC).
    CSize size(2540, 1270);
    dc.HIMETRICtoDP(&size);
    // 2540 units are one inch, hence dpiX pixels; 1270 are half an inch.
    EXPECT_EQ(size, CSize(dpiX, dpiY / 2));
    dc.DPtoHIMETRIC(&size);
    EXPECT_EQ(size, CSize(2540, 1270));

    // Metric modes: real millimetres.
    dc.SetMapMode(MM_LOMETRIC);
    // Here the width follows HORZRES over HORZSIZE, which need not agree with LOGPIXELSX.
    size = CSize(1000, 1000);
    dc.HIMETRICtoDP(&size);
    EXPECT_EQ(size.cx, pixelsPer10mm);
    size = CSize(100, 100); // 10 mm in 0.1 mm units
    dc.LPtoHIMETRIC(&size);
    // At 96 dpi one pixel is about 26 units, so rounding to whole pixels can cost nearly that
    // much.
    EXPECT_NEAR(size.cx, 1000, 30); // through whole pixels
    dc.HIMETRICtoLP(&size);
    EXPECT_NEAR(size.cx, 100, 3);

    dc.SetMapMode(MM_HIMETRIC);
    size = CSize(500, 500);
    dc.LPtoHIMETRIC(&size);
    EXPECT_NEAR(size.cx, 500, 30);

    // Scaled modes: the logical inch again, then the extents.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(2, 2);
    size = CSize(2540, 2540);
    dc.HIMETRICtoLP(&size);
    // One logical unit is two pixels, so an inch is half as many units as pixels: 48 at 96 dpi.
    EXPECT_EQ(size, CSize(dpiX / 2, dpiY / 2));
    dc.LPtoHIMETRIC(&size);
    EXPECT_EQ(size, CSize(2540, 2540));
}

TEST(MappingTest, WorldTransform)
{
    Canvas canvas(30, 30);
    CDC& dc = canvas.dc;
    // Field order is eM11, eM12, eM21, eM22, eDx, eDy, so x becomes 2x + 5 and 10 maps to 25.
    XFORM scale = {2, 0, 0, 2, 5, 5};
    EXPECT_FALSE(dc.SetWorldTransform(&scale)); // needs the advanced mode
    EXPECT_EQ(dc.SetGraphicsMode(GM_ADVANCED), GM_COMPATIBLE);
    EXPECT_TRUE(dc.SetWorldTransform(&scale));
    XFORM read = {};
    EXPECT_TRUE(dc.GetWorldTransform(&read));
    EXPECT_EQ(read.eM11, 2.0f);
    EXPECT_EQ(read.eDy, 5.0f);
    CPoint pt(10, 10);
    dc.LPtoDP(&pt);
    EXPECT_EQ(pt, CPoint(25, 25));

    // Drawing goes through it too.
    dc.FillSolidRect(0, 0, 2, 2, kRed); // device 5..8

    XFORM shift = {1, 0, 0, 1, 1, 0};
    // Right multiplication applies the shift after the scale: 2 * 10 + 5 + 1 = 26. Shifting first
    // would give 2 * 11 + 5 = 27.
    EXPECT_TRUE(dc.ModifyWorldTransform(&shift, MWT_RIGHTMULTIPLY));
    pt = CPoint(10, 10);
    dc.LPtoDP(&pt);
    EXPECT_EQ(pt, CPoint(26, 25));
    // MWT_IDENTITY ignores the matrix argument, so null will do.
    EXPECT_TRUE(dc.ModifyWorldTransform(nullptr, MWT_IDENTITY));
    pt = CPoint(10, 10);
    dc.LPtoDP(&pt);
    EXPECT_EQ(pt, CPoint(10, 10));
    // Pixels are read in logical units too: only now are they device pixels.
    EXPECT_EQ(canvas.Row(6, kRed).substr(3, 8), "..####..");
}
