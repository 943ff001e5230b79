// The export kinds: files written in the kind of their extension load back
// with the same pixels (JPEG within a tolerance).
#include "ImageSeeds.h"
#include "ImageTestSupport.h"
#include "ScratchFolder.h"

#include "imaging/Image.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A picture with more structure than the seed: gradients and noise.
CxImage Photo(DWORD width, DWORD height, bool alpha, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<BYTE> px(size_t(width) * height * 4);
    for (DWORD y = 0; y < height; ++y)
        for (DWORD x = 0; x < width; ++x) {
            BYTE* p = &px[(size_t(y) * width + x) * 4];
            p[0] = BYTE(x * 255 / width);
            p[1] = BYTE(y * 255 / height);
            p[2] = BYTE((x + y) * 200 / (width + height) + rng() % 8);
            p[3] = alpha ? BYTE(rng()) : 255;
        }
    CxImage image;
    image.CreateFromBGRA(px.data(), width, height, alpha);
    return image;
}

int MaxDifference(const CxImage& a, const CxImage& b)
{
    int worst = 0;
    for (DWORD y = 0; y < a.GetHeight(); ++y)
        for (DWORD x = 0; x < a.GetWidth(); ++x) {
            RGBQUAD p = a.GetPixelColor(long(x), long(y)), q = b.GetPixelColor(long(x), long(y));
            worst = std::max({worst, std::abs(p.rgbRed - q.rgbRed), std::abs(p.rgbGreen - q.rgbGreen),
                              std::abs(p.rgbBlue - q.rgbBlue)});
        }
    return worst;
}

} // namespace

TEST(ImageWriters, ExportKindsLoadBackWithTheSamePixels)
{
    ScratchFolder folder;
    std::vector<COLORREF> colors(kSeedColors, kSeedColors + 12);
    const std::vector<BYTE> bgra = SeedBgra();
    CxImage source;
    ASSERT_TRUE(source.CreateFromBGRA(bgra.data(), kSeedWidth, kSeedHeight, false));
    struct Case { const wchar_t* name; int tolerance; };
    for (const Case& c : {Case{L"out.png", 0}, Case{L"out.bmp", 0}, Case{L"out.gif", 0}}) {
        SCOPED_TRACE(testing::Message() << c.name);
        CString path = folder.Path(c.name);
        DWORD kind = qvimg::FormatFromPath(path);
        ASSERT_TRUE(source.Save(path, kind)) << source.GetLastError();
        CxImage back(path, kind);
        ASSERT_TRUE(back.IsValid()) << back.GetLastError();
        EXPECT_EQ(kind, back.GetType());
        EXPECT_EQ(kSeedWidth, back.GetWidth());
        EXPECT_EQ(kSeedHeight, back.GetHeight());
        EXPECT_TRUE(PixelsMatch(back, colors, {}, c.tolerance));
        // The file is of the kind its extension names.
        std::vector<BYTE> bytes = ReadWholeFile(path);
        EXPECT_EQ(kind, qvimg::FormatFromContent(bytes.data(), bytes.size()));
    }
}

TEST(ImageWriters, JpegExportLoadsBackWithinTolerance)
{
    // Four 8 x 8 blocks of one colour each: JPEG keeps flat blocks close.
    const COLORREF blocks[4] = {RGB(200, 30, 30), RGB(30, 160, 40), RGB(40, 60, 220), RGB(240, 240, 240)};
    std::vector<BYTE> px;
    std::vector<COLORREF> expected;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            COLORREF c = blocks[(y / 8) * 2 + x / 8];
            px.insert(px.end(), {GetBValue(c), GetGValue(c), GetRValue(c), 255});
            expected.push_back(c);
        }
    CxImage source;
    ASSERT_TRUE(source.CreateFromBGRA(px.data(), 16, 16, false));
    ScratchFolder folder;
    for (const wchar_t* name : {L"out.jpg", L"out.JPEG"}) {
        CString path = folder.Path(name);
        ASSERT_EQ(DWORD(CXIMAGE_FORMAT_JPG), qvimg::FormatFromPath(path));
        ASSERT_TRUE(source.Save(path, CXIMAGE_FORMAT_JPG));
        CxImage back(path, CXIMAGE_FORMAT_JPG);
        ASSERT_TRUE(back.IsValid()) << back.GetLastError();
        EXPECT_TRUE(PixelsMatch(back, expected, {}, 24));
    }
}

TEST(ImageWriters, LargerPicturesRoundTrip)
{
    const CxImage photo = Photo(301, 117, false, 7);
    for (DWORD kind : {CXIMAGE_FORMAT_PNG, CXIMAGE_FORMAT_BMP, CXIMAGE_FORMAT_JPG}) {
        SCOPED_TRACE(kind);
        std::vector<BYTE> bytes;
        ASSERT_TRUE(photo.Encode(bytes, kind));
        CxImage back(bytes.data(), bytes.size(), kind);
        ASSERT_TRUE(back.IsValid()) << back.GetLastError();
        EXPECT_LE(MaxDifference(photo, back), kind == CXIMAGE_FORMAT_JPG ? 24 : 0);
    }
}

TEST(ImageWriters, GifKeepsUpTo256ColoursExactlyAndQuantisesMore)
{
    // 256 distinct colours, each twice in a long run: exercises the code
    // table's growth and its reset when full.
    std::vector<BYTE> px;
    std::mt19937 rng(3);
    for (int i = 0; i < 200 * 100; ++i) {
        unsigned c = unsigned(rng() % 256);
        px.insert(px.end(), {BYTE(c), BYTE(255 - c), BYTE(c * 7), 255});
    }
    CxImage few;
    ASSERT_TRUE(few.CreateFromBGRA(px.data(), 200, 100, false));
    std::vector<BYTE> bytes;
    ASSERT_TRUE(few.Encode(bytes, CXIMAGE_FORMAT_GIF));
    CxImage back(bytes.data(), bytes.size(), CXIMAGE_FORMAT_GIF);
    ASSERT_TRUE(back.IsValid()) << back.GetLastError();
    EXPECT_EQ(0, MaxDifference(few, back));

    const CxImage many = Photo(120, 80, false, 5);
    ASSERT_TRUE(many.Encode(bytes, CXIMAGE_FORMAT_GIF));
    CxImage approx(bytes.data(), bytes.size(), CXIMAGE_FORMAT_GIF);
    ASSERT_TRUE(approx.IsValid()) << approx.GetLastError();
    EXPECT_LE(MaxDifference(many, approx), 40);
}

TEST(ImageWriters, AlphaSurvivesPngAndBmpAndBecomesTransparencyInGif)
{
    const CxImage photo = Photo(33, 21, true, 11);
    for (DWORD kind : {CXIMAGE_FORMAT_PNG, CXIMAGE_FORMAT_BMP}) {
        std::vector<BYTE> bytes;
        ASSERT_TRUE(photo.Encode(bytes, kind));
        CxImage back(bytes.data(), bytes.size(), kind);
        ASSERT_TRUE(back.AlphaIsValid()) << kind;
        EXPECT_EQ(0, std::memcmp(photo.GetBits(), back.GetBits(), 33 * 21 * 4)) << kind;
    }
    std::vector<BYTE> gif;
    ASSERT_TRUE(photo.Encode(gif, CXIMAGE_FORMAT_GIF));
    CxImage back(gif.data(), gif.size(), CXIMAGE_FORMAT_GIF);
    ASSERT_GE(back.GetTransIndex(), 0);
    for (DWORD y = 0; y < 21; ++y)
        for (DWORD x = 0; x < 33; ++x)
            EXPECT_EQ(photo.GetPixelColor(long(x), long(y)).rgbReserved < 128 ? 0 : 255,
                      back.GetPixelColor(long(x), long(y)).rgbReserved);
}

TEST(ImageWriters, AFailedSaveLeavesTheExistingFileAsItWas)
{
    ScratchFolder folder;
    CString path = folder.Path(L"keep.tga");
    const std::vector<BYTE> old = {1, 2, 3};
    WriteWholeFile(path, old);
    const std::vector<BYTE> bgra = SeedBgra();
    CxImage image;
    image.CreateFromBGRA(bgra.data(), kSeedWidth, kSeedHeight, false);
    CapturedImagingLog log;
    EXPECT_FALSE(image.Save(path, CXIMAGE_FORMAT_TGA)); // no TGA writer
    EXPECT_EQ(old, ReadWholeFile(path));
    EXPECT_FALSE(image.Save(folder.Path(L"no such folder\\x.png"), CXIMAGE_FORMAT_PNG));
    EXPECT_FALSE(CxImage().Save(folder.Path(L"empty.png"), CXIMAGE_FORMAT_PNG));
    EXPECT_EQ((std::vector<CString>{L"keep.tga"}), folder.Files());
    EXPECT_EQ(3u, log.Lines().size());
}

TEST(ImageWriters, JpegQualityChangesTheSize)
{
    const CxImage photo = Photo(160, 120, false, 2);
    CxImage low = photo, high = photo;
    low.SetJpegQuality(20);
    high.SetJpegQuality(95);
    std::vector<BYTE> a, b;
    ASSERT_TRUE(low.Encode(a, CXIMAGE_FORMAT_JPG));
    ASSERT_TRUE(high.Encode(b, CXIMAGE_FORMAT_JPG));
    EXPECT_LT(a.size(), b.size());
}
