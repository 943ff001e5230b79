// Drawing into device contexts, and bitmap handles in and out.
#include "ImageSeeds.h"
#include "ImageTestSupport.h"

#include "imaging/Image.h"

#include <gtest/gtest.h>

namespace {

// A memory DC over a 32-bit top-down DIB filled with one colour.
class Surface
{
public:
    Surface(int width, int height, COLORREF fill) : m_width(width)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        // A negative height stores the top row first, so At can index rows from the top without
        // flipping y.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        dc = CreateCompatibleDC(nullptr);
        // GDI allocates the pixels and puts their address in m_bits; they live exactly as long as
        // m_bitmap and are not freed separately.
        m_bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        m_old = SelectObject(dc, m_bitmap);
        HBRUSH brush = CreateSolidBrush(fill);
        RECT all = {0, 0, width, height};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }
    ~Surface()
    {
        // The original bitmap goes back first, because GDI does not delete a bitmap that is still
        // selected into a DC.
        SelectObject(dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(dc);
    }
    // Reads the DIB memory directly, in device pixels whatever the DC's mapping mode; x and y must
    // lie inside the surface.
    COLORREF At(int x, int y) const
    {
        // GDI may batch drawing calls, so they are flushed before the memory is read.
        GdiFlush();
        // Rows of 32-bit pixels need no padding: At(2, 3) on a surface 20 wide reads at byte (3 *
        // 20 + 2) * 4 = 248, where blue comes first.
        const BYTE* p = m_bits + (size_t(y) * m_width + x) * 4;
        return RGB(p[2], p[1], p[0]);
    }
    // The surface keeps ownership, and the bitmap stays selected into dc.
    HBITMAP Bitmap() const { return m_bitmap; }

    HDC dc = nullptr;

private:
    int m_width;
    BYTE* m_bits = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};

CxImage Seed()
{
    const std::vector<BYTE> bgra = SeedBgra();
    CxImage image;
    image.CreateFromBGRA(bgra.data(), kSeedWidth, kSeedHeight, false);
    return image;
}

} // namespace

TEST(ImageDraw, StretchesThePictureOverTheRectangle)
{
    const CxImage image = Seed();
    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth);
        Surface s(20, 20, RGB(9, 9, 9));
        // The right and bottom edges are exclusive: 8 x 6 pixels for the 4 x 3 seed, so (9, 8) is
        // the last one painted and (10, 8) and (2, 9) keep the fill.
        ASSERT_TRUE(image.Draw(s.dc, RECT{2, 3, 10, 9}, nullptr, smooth));
        // Each picture pixel covers 2 x 2 pixels; the centres of the blocks
        // keep their colours exactly even when smoothed only at the corners.
        EXPECT_EQ(RGB(255, 0, 0), s.At(2, 3));
        EXPECT_EQ(RGB(1, 2, 3), s.At(9, 8));
        EXPECT_EQ(RGB(9, 9, 9), s.At(1, 3));
        EXPECT_EQ(RGB(9, 9, 9), s.At(10, 8));
        EXPECT_EQ(RGB(9, 9, 9), s.At(2, 9));
    }
}

TEST(ImageDraw, SmoothingBlendsNeighboursWhenShrinking)
{
    // Black and white columns drawn at half width become grey.
    std::vector<BYTE> px;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            BYTE v = (x % 2) ? 255 : 0;
            px.insert(px.end(), {v, v, v, 255});
        }
    CxImage stripes;
    ASSERT_TRUE(stripes.CreateFromBGRA(px.data(), 8, 4, false));
    Surface sharp(4, 2, RGB(0, 0, 0)), smooth(4, 2, RGB(0, 0, 0));
    ASSERT_TRUE(stripes.Draw(sharp.dc, RECT{0, 0, 4, 2}, nullptr, false));
    ASSERT_TRUE(stripes.Draw(smooth.dc, RECT{0, 0, 4, 2}, nullptr, true));
    const COLORREF g = smooth.At(1, 1);
    // Each target pixel covers one black and one white column, whose mean is 127.5; the tolerance
    // leaves room for the filter's weighting.
    EXPECT_NEAR(128, GetRValue(g), 20);
    const COLORREF n = sharp.At(1, 1);
    // Without smoothing a single source column is picked, and either one is accepted.
    EXPECT_TRUE(n == RGB(0, 0, 0) || n == RGB(255, 255, 255));
}

TEST(ImageDraw, TransparentPixelsLeaveTheKeyColour)
{
    // The picture shape fills with RGB(255, 255, 254) and draws over it.
    const COLORREF key = RGB(255, 255, 254);
    std::vector<BYTE> px = SeedBgra();
    px[3] = 0;       // first pixel fully transparent
    px[7] = 128;     // second half transparent over green
    CxImage image;
    ASSERT_TRUE(image.CreateFromBGRA(px.data(), kSeedWidth, kSeedHeight, true));
    ASSERT_TRUE(image.HasTransparency());
    Surface s(4, 3, key);
    ASSERT_TRUE(image.Draw(s.dc, RECT{0, 0, 4, 3}, nullptr, true));
    EXPECT_EQ(key, s.At(0, 0));
    const COLORREF half = s.At(1, 0);
    // Alpha 128 leaves 127/255 of the key's red, 255, which gives 127; green is 255 in both
    // colours and so stays full.
    EXPECT_NEAR(127, GetRValue(half), 2);
    EXPECT_NEAR(255, GetGValue(half), 1);
    EXPECT_EQ(RGB(0, 0, 255), s.At(2, 0));
}

TEST(ImageDraw, ClipRectangleAndMappingModeAreHonoured)
{
    const CxImage image = Seed();
    Surface s(40, 40, RGB(9, 9, 9));
    RECT clip = {0, 0, 20, 40};
    ASSERT_TRUE(image.Draw(s.dc, RECT{0, 0, 40, 30}, &clip, true));
    // Each seed pixel covers 10 x 10 here, so (4, 4) lies near the centre of the first one, away
    // from blended edges.
    EXPECT_EQ(RGB(255, 0, 0), s.At(4, 4));
    EXPECT_EQ(RGB(9, 9, 9), s.At(35, 4)); // right of the clip rectangle

    // A zoomed view: logical units twice the pixels.
    Surface z(40, 40, RGB(9, 9, 9));
    // The mode has to be set first, since the extents are ignored under the default MM_TEXT.
    SetMapMode(z.dc, MM_ANISOTROPIC);
    SetWindowExtEx(z.dc, 1, 1, nullptr);
    SetViewportExtEx(z.dc, 2, 2, nullptr);
    ASSERT_TRUE(image.Draw(z.dc, 0, 0));
    // 4 x 3 logical units become 8 x 6 device pixels, so (7, 5) is the last one painted and (8, 6)
    // lies just outside.
    EXPECT_EQ(RGB(1, 2, 3), z.At(7, 5));
    EXPECT_EQ(RGB(9, 9, 9), z.At(8, 6));
}

TEST(ImageDraw, EmptyPictureDrawsNothing)
{
    Surface s(4, 4, RGB(9, 9, 9));
    EXPECT_FALSE(CxImage().Draw(s.dc, RECT{0, 0, 4, 4}));
    EXPECT_EQ(RGB(9, 9, 9), s.At(1, 1));
    EXPECT_EQ(nullptr, CxImage().MakeBitmap());
}

TEST(ImageBitmaps, MakeBitmapAndCreateFromBitmapRoundTrip)
{
    const CxImage image = Seed();
    HDC screen = GetDC(nullptr);
    for (HDC dc : {HDC(nullptr), screen}) {
        HBITMAP bitmap = image.MakeBitmap(dc);
        ASSERT_NE(nullptr, bitmap);
        CxImage back;
        ASSERT_TRUE(back.CreateFromHBITMAP(bitmap));
        // Deleted before the comparison, so the image must hold its own copy of the pixels.
        DeleteObject(bitmap);
        EXPECT_TRUE(PixelsMatch(back, std::vector<COLORREF>(kSeedColors, kSeedColors + 12), {}, 0));
        EXPECT_FALSE(back.AlphaIsValid());
    }
    ReleaseDC(nullptr, screen);
    // A bitmap still selected into its DC (the view's back buffer) reads too.
    Surface s(3, 2, RGB(10, 200, 30));
    CxImage selected;
    ASSERT_TRUE(selected.CreateFromHBITMAP(s.Bitmap()));
    EXPECT_EQ(3u, selected.GetWidth());
    EXPECT_TRUE(PixelsMatch(selected, std::vector<COLORREF>(6, RGB(10, 200, 30)), {}, 0));
    // Constructing the log clears the kept lines, so the count below covers only the null handle's
    // failure.
    CapturedImagingLog log;
    EXPECT_FALSE(CxImage().CreateFromHBITMAP(nullptr));
    EXPECT_EQ(1u, log.Lines().size());
}
