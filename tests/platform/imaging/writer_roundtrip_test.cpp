// The export kinds: files written in the kind of their extension load back
// with the same pixels (JPEG within a tolerance).
#include "ImageSeeds.h"
#include "ImageTestSupport.h"
#include "ScratchFolder.h"

#include "imaging/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// A picture with more structure than the seed: gradients and noise.
CxImage Photo(DWORD width, DWORD height, bool alpha, unsigned seed)
{
    // The standard fixes what mt19937 yields for a given seed, so the noise is the same on every
    // run and a failing comparison can be reproduced.
    std::mt19937 rng(seed);
    std::vector<BYTE> px(size_t(width) * height * 4);
    for (DWORD y = 0; y < height; ++y)
        for (DWORD x = 0; x < width; ++x) {
            // Bytes go in BGRA order: blue rises to the right, green rises downwards, and red
            // follows the diagonal with noise on top.
            BYTE* p = &px[(size_t(y) * width + x) * 4];
            p[0] = BYTE(x * 255 / width);
            p[1] = BYTE(y * 255 / height);
            // The gradient stays below 200 and the noise adds at most 7, so the byte cannot wrap.
            // For 301 x 117 the last pixel gives 416 * 200 / 418 = 199, at most 206 with noise.
            p[2] = BYTE((x + y) * 200 / (width + height) + rng() % 8);
            // With alpha a second number is drawn per pixel, so the same seed gives different red
            // noise in an opaque and a translucent picture.
            p[3] = alpha ? BYTE(rng()) : 255;
        }
    CxImage image;
    image.CreateFromBGRA(px.data(), width, height, alpha);
    return image;
}

// The largest difference of a colour channel (and, with alpha, of the alpha
// values and of the colours of pixels that are not fully transparent).
int MaxDifference(const CxImage& a, const CxImage& b, bool alpha = false)
{
    int worst = 0;
    // The loops run over the size of a alone, so b must be at least as large. A difference in size
    // is not reported here.
    for (DWORD y = 0; y < a.GetHeight(); ++y)
        for (DWORD x = 0; x < a.GetWidth(); ++x) {
            // The BYTE channels are promoted to int before the subtraction, so a negative
            // difference reaches abs intact instead of wrapping.
            RGBQUAD p = a.GetPixelColor(long(x), long(y)), q = b.GetPixelColor(long(x), long(y));
            if (alpha) {
                worst = std::max(worst, std::abs(p.rgbReserved - q.rgbReserved));
                // The alpha difference is already counted at this point. Only the colour of a
                // pixel that is fully transparent in a is skipped, because nobody can see it.
                if (p.rgbReserved == 0)
                    continue;
            }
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
    // GIF can be held to tolerance 0 here because 12 pixels need at most 12 palette entries, well
    // under its limit of 256.
    for (const Case& c : {Case{L"out.png", 0}, Case{L"out.bmp", 0}, Case{L"out.gif", 0}}) {
        SCOPED_TRACE(testing::Message() << c.name);
        CString path = folder.Path(c.name);
        // The kind comes from the extension and then drives both saving and loading, so a wrong
        // mapping shows up in this test as well.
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
        // Detection gets the bytes without the path, so a BMP written under a .png name would be
        // noticed.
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
            // Integer division picks the quadrant: x = 9, y = 3 gives 0 * 2 + 1 = 1, the green
            // block, and x = 2, y = 12 gives 1 * 2 + 0 = 2, the blue one.
            COLORREF c = blocks[(y / 8) * 2 + x / 8];
            // A COLORREF keeps red in its low byte while the picture is built from blue first, so
            // the channels are taken out one by one in reverse order.
            px.insert(px.end(), {GetBValue(c), GetGValue(c), GetRValue(c), 255});
            expected.push_back(c);
        }
    CxImage source;
    ASSERT_TRUE(source.CreateFromBGRA(px.data(), 16, 16, false));
    ScratchFolder folder;
    // The second name checks that the longer spelling and capital letters lead to the same kind.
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
    // Neither side is a multiple of 8, so JPEG has partly filled blocks at the right and bottom
    // edges. A 24-bit row would take 903 bytes, which BMP has to pad to 904.
    const CxImage photo = Photo(301, 117, false, 7);
    for (DWORD kind : {CXIMAGE_FORMAT_PNG, CXIMAGE_FORMAT_BMP, CXIMAGE_FORMAT_JPG}) {
        SCOPED_TRACE(kind);
        std::vector<BYTE> bytes;
        ASSERT_TRUE(photo.Encode(bytes, kind));
        CxImage back(bytes.data(), bytes.size(), kind);
        ASSERT_TRUE(back.IsValid()) << back.GetLastError();
        // The JPEG limit applies to the worst channel of the worst pixel, not to an average. PNG
        // and BMP must match exactly.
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
        // There are 20,000 random picks from 256 values, about 78 of each on average. Random order
        // gives LZW few repeats, so new codes pile up quickly towards the 12-bit limit of 4096.
        unsigned c = unsigned(rng() % 256);
        // Blue alone makes the colour of each c unique, so the palette needs no more than 256
        // entries. The product for red may wrap without harm: c = 100 gives 700, stored as 188.
        px.insert(px.end(), {BYTE(c), BYTE(255 - c), BYTE(c * 7), 255});
    }
    CxImage few;
    ASSERT_TRUE(few.CreateFromBGRA(px.data(), 200, 100, false));
    std::vector<BYTE> bytes;
    ASSERT_TRUE(few.Encode(bytes, CXIMAGE_FORMAT_GIF));
    CxImage back(bytes.data(), bytes.size(), CXIMAGE_FORMAT_GIF);
    ASSERT_TRUE(back.IsValid()) << back.GetLastError();
    EXPECT_EQ(0, MaxDifference(few, back));

    // Blue takes a different value in each of the 120 columns and green in each of the 80 rows, so
    // the picture has 9600 distinct colours and the writer has to reduce them to a palette.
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
        // This compares the stored bytes, 33 * 21 * 4 = 2772 of them, so the colours under alpha 0
        // must survive too. MaxDifference would skip those.
        EXPECT_EQ(0, std::memcmp(photo.GetBits(), back.GetBits(), 33 * 21 * 4)) << kind;
    }
    std::vector<BYTE> gif;
    ASSERT_TRUE(photo.Encode(gif, CXIMAGE_FORMAT_GIF));
    CxImage back(gif.data(), gif.size(), CXIMAGE_FORMAT_GIF);
    // GIF marks transparency with one palette index and has no partial alpha. Without such an
    // index the check of single pixels below would have nothing to rest on.
    ASSERT_GE(back.GetTransIndex(), 0);
    // The cut lies at 128: a source alpha of 127 must come back as 0, and 128 as 255.
    for (DWORD y = 0; y < 21; ++y)
        for (DWORD x = 0; x < 33; ++x)
            EXPECT_EQ(photo.GetPixelColor(long(x), long(y)).rgbReserved < 128 ? 0 : 255,
                      back.GetPixelColor(long(x), long(y)).rgbReserved);
}

TEST(ImageWriters, AFailedSaveLeavesTheExistingFileAsItWas)
{
    ScratchFolder folder;
    CString path = folder.Path(L"keep.nef");
    const std::vector<BYTE> old = {1, 2, 3};
    WriteWholeFile(path, old);
    const std::vector<BYTE> bgra = SeedBgra();
    CxImage image;
    image.CreateFromBGRA(bgra.data(), kSeedWidth, kSeedHeight, false);
    // The capture starts before the first failing save, so the count at the end covers the three
    // attempts below.
    CapturedImagingLog log;
    EXPECT_FALSE(image.Save(path, CXIMAGE_FORMAT_RAW)); // no camera raw writer
    EXPECT_EQ(old, ReadWholeFile(path));
    EXPECT_FALSE(image.Save(folder.Path(L"no such folder\\x.png"), CXIMAGE_FORMAT_PNG));
    // A default-constructed picture has no pixels, so the save must fail and must not leave an
    // empty.png behind.
    EXPECT_FALSE(CxImage().Save(folder.Path(L"empty.png"), CXIMAGE_FORMAT_PNG));
    // The folder listing also shows up any temporary file that a failed save left next to its
    // target.
    EXPECT_EQ((std::vector<CString>{L"keep.nef"}), folder.Files());
    // One line is expected for each refusal: the kind without a writer, the folder that does not
    // exist and the empty picture.
    EXPECT_EQ(3u, log.Lines().size());
}

TEST(ImageWriters, JpegQualityChangesTheSize)
{
    const CxImage photo = Photo(160, 120, false, 2);
    // Two copies of one picture carry the two settings, so quality is the only thing that differs
    // between the encodings.
    CxImage low = photo, high = photo;
    low.SetJpegQuality(20);
    high.SetJpegQuality(95);
    std::vector<BYTE> a, b;
    ASSERT_TRUE(low.Encode(a, CXIMAGE_FORMAT_JPG));
    ASSERT_TRUE(high.Encode(b, CXIMAGE_FORMAT_JPG));
    // The noise in the red channel is fine detail that coarse quantisation throws away, which
    // keeps the gap between the two sizes clear.
    EXPECT_LT(a.size(), b.size());
}

TEST(ImageWriters, EveryWritableKindReadsBackWhatItWrote)
{
    // A picture is kept in its own kind (the program's picture shape stores
    // pictures so): every kind with a writer reads back its pixels, and the
    // kinds with alpha keep it.
    const CxImage opaque = Photo(37, 23, false, 21);
    const CxImage translucent = Photo(37, 23, true, 22);
    std::vector<BYTE> mono;
    for (int i = 0; i < 37 * 23; ++i) {
        // The value is 0 when i is a multiple of 3, so every third pixel is black. As 37 leaves a
        // remainder of 1, the pattern shifts from row to row, and a slip in row order or row
        // length becomes visible.
        BYTE v = (i * 7 % 3) ? 255 : 0;
        mono.insert(mono.end(), {v, v, v, 255});
    }
    CxImage blackWhite;
    ASSERT_TRUE(blackWhite.CreateFromBGRA(mono.data(), 37, 23, false));
    const DWORD keepsAlpha[] = {CXIMAGE_FORMAT_PNG, CXIMAGE_FORMAT_BMP, CXIMAGE_FORMAT_TGA, CXIMAGE_FORMAT_ICO,
                                CXIMAGE_FORMAT_TIF, CXIMAGE_FORMAT_JP2, CXIMAGE_FORMAT_JPC, CXIMAGE_FORMAT_MNG};
    int writable = 0;
    for (DWORD kind = 1; kind < CXIMAGE_MAX_FORMATS; ++kind) {
        if (!qvimg::CanEncode(kind) || kind == CXIMAGE_FORMAT_JPG || kind == CXIMAGE_FORMAT_GIF)
            continue; // lossy: tested above
        SCOPED_TRACE(kind);
        ++writable;
        // WBMP stores one bit per pixel, so only a picture of pure black and white can come back
        // exactly.
        const CxImage& source = kind == CXIMAGE_FORMAT_WBMP ? blackWhite : opaque;
        std::vector<BYTE> bytes;
        ASSERT_TRUE(source.Encode(bytes, kind)) << source.GetLastError();
        CxImage back(bytes.data(), bytes.size(), kind);
        ASSERT_TRUE(back.IsValid()) << back.GetLastError();
        EXPECT_EQ(0, MaxDifference(source, back)) << "kind " << kind;
        // Kinds outside the list are checked for their colours only. A new kind that keeps alpha
        // has to be added to the list to get the second check.
        if (std::find(std::begin(keepsAlpha), std::end(keepsAlpha), kind) != std::end(keepsAlpha)) {
            ASSERT_TRUE(translucent.Encode(bytes, kind));
            CxImage alpha(bytes.data(), bytes.size(), kind);
            ASSERT_TRUE(alpha.AlphaIsValid()) << "kind " << kind;
            // With the alpha flag set, the alpha values must match exactly, while colours under
            // alpha 0 may differ.
            EXPECT_EQ(0, MaxDifference(translucent, alpha, true)) << "kind " << kind;
        }
    }
    // The loop passes silently over a kind that CanEncode denies, so this count is what notices a
    // writer that has dropped out. It leaves out JPEG and GIF and must change when a writer is
    // added.
    EXPECT_EQ(12, writable);
}

TEST(ImageWriters, PixelsWrittenInPlaceMakeTheSameFileAsAPictureOfThem)
{
    // The writer that reads the caller's pixels where they are gives the
    // file a picture made of them gives, whatever the alpha bytes hold
    // (ignored without alpha), in every kind and with or without alpha.
    ScratchFolder folder;
    // The alpha bytes are random as well, so the cases without alpha show that stray values there
    // do not reach the file.
    std::mt19937 rng(7);
    std::vector<BYTE> px(size_t(53) * 31 * 4);
    for (BYTE& b : px)
        b = BYTE(rng());
    const struct
    {
        const wchar_t* name;
        DWORD type;
        bool alpha;
    } cases[] = {{L"a.png", CXIMAGE_FORMAT_PNG, false}, {L"b.png", CXIMAGE_FORMAT_PNG, true},
                 {L"c.jpg", CXIMAGE_FORMAT_JPG, false}, {L"d.bmp", CXIMAGE_FORMAT_BMP, false},
                 {L"e.bmp", CXIMAGE_FORMAT_BMP, true},  {L"f.tga", CXIMAGE_FORMAT_TGA, true}};
    for (const auto& c : cases) {
        const CString direct = folder.Path(c.name);
        const CString viaPicture = folder.Path(CString(L"picture-") + c.name);
        ASSERT_TRUE(CxImage::SaveBGRA(px.data(), 53, 31, c.alpha, direct, c.type)) << c.name;
        CxImage picture;
        ASSERT_TRUE(picture.CreateFromBGRA(px.data(), 53, 31, c.alpha));
        ASSERT_TRUE(picture.Save(viaPicture, c.type)) << c.name;
        const std::vector<BYTE> bytes = ReadWholeFile(direct);
        // Two empty or stub files would also be equal, so a minimum size is required before the
        // comparison means anything.
        EXPECT_GT(bytes.size(), 50u) << c.name;
        // Equality byte for byte also requires the writers to be deterministic: a time stamp in
        // the output would break it.
        EXPECT_TRUE(bytes == ReadWholeFile(viaPicture)) << c.name;
    }
}

TEST(ImageWriters, PixelsWrittenInPlaceRefuseBadInputAndKeepTheFile)
{
    ScratchFolder folder;
    const CString path = folder.Path(L"keep.png");
    const std::vector<BYTE> old = {1, 2, 3};
    WriteWholeFile(path, old);
    // The buffer holds 512 bytes for 16 x 8 pixels. The case 70000 wide would need 280,000, so it
    // has to be refused before any pixel is read.
    const std::vector<BYTE> px(size_t(16) * 8 * 4, 200);
    const struct
    {
        const BYTE* pixels;
        DWORD width;
        DWORD height;
        const wchar_t* file;
    } cases[] = {
        {nullptr, 16, 8, L"keep.png"},                // no pixels
        {px.data(), 0, 8, L"keep.png"},               // no width
        {px.data(), 16, 0, L"keep.png"},              // no height
        {px.data(), 70000, 1, L"keep.png"},           // wider than any picture
        {px.data(), 16, 8, L"no such folder\\x.png"}, // nowhere to write
        {px.data(), 16, 8, L""},                      // no name
    };
    CapturedImagingLog log;
    for (const auto& c : cases) {
        // The empty name is passed on as it is. Joined to the folder, it would name the folder
        // itself and test something else.
        const CString file = *c.file ? folder.Path(c.file) : CString();
        EXPECT_FALSE(CxImage::SaveBGRA(c.pixels, c.width, c.height, false, file, CXIMAGE_FORMAT_PNG)) << c.file;
    }
    EXPECT_EQ(old, ReadWholeFile(path));
    EXPECT_EQ((std::vector<CString>{L"keep.png"}), folder.Files());
    // Each of the six cases must log exactly one line, and no case may fail silently.
    EXPECT_EQ(6u, log.Lines().size());
}

TEST(ImageWriters, PixelsWrittenAsTheirRowsComeMakeTheSameFile)
{
    // Rows handed over while the rest are still being made: the writer asks
    // for each row before reading it, in order, and writes the same bytes;
    // rows that never come stop the write and keep the file there.
    ScratchFolder folder;
    std::mt19937 rng(11);
    std::vector<BYTE> px(size_t(41) * 29 * 4);
    for (BYTE& b : px)
        b = BYTE(rng());
    const struct
    {
        const wchar_t* name;
        DWORD type;
        DWORD rowsThatCome; // all of them: 29
        bool written;
    } cases[] = {
        {L"all.png", CXIMAGE_FORMAT_PNG, 29, true},  {L"all.jpg", CXIMAGE_FORMAT_JPG, 29, true},
        {L"all.bmp", CXIMAGE_FORMAT_BMP, 29, true},  {L"part.png", CXIMAGE_FORMAT_PNG, 12, false},
        {L"none.png", CXIMAGE_FORMAT_PNG, 0, false}, {L"part.bmp", CXIMAGE_FORMAT_BMP, 28, false},
    };
    for (const auto& c : cases) {
        const CString file = folder.Path(c.name);
        const std::vector<BYTE> old = {9, 8, 7};
        // The target already exists in every case, so a finished write has to replace it and a
        // stopped one has to leave it alone.
        WriteWholeFile(file, old);
        std::vector<DWORD> asked;
        // A fresh capture for each case keeps the line count below to that case alone.
        CapturedImagingLog log;
        // The argument is the number of rows needed so far, counted from the top, and false stops
        // the write. With 12 rows ready, a request for 13 is refused. The part.bmp case has 28
        // rows, so its single request for 29 fails at once.
        const bool ok = CxImage::SaveBGRA(px.data(), 41, 29, false, file, c.type, [&](DWORD rows) {
            asked.push_back(rows);
            return rows <= c.rowsThatCome;
        });
        ASSERT_EQ(c.written, ok) << c.name;
        ASSERT_FALSE(asked.empty()) << c.name;
        // The counts may not go backwards, as rows become ready from the top down.
        EXPECT_TRUE(std::is_sorted(asked.begin(), asked.end())) << c.name;
        if (!c.written) {
            EXPECT_EQ(old, ReadWholeFile(file)) << c.name;
            EXPECT_EQ(1u, log.Lines().size()) << c.name;
            continue;
        }
        // A PNG is taken row by row; another kind asks once for all.
        EXPECT_EQ(c.type == CXIMAGE_FORMAT_PNG ? 29u : 1u, asked.size()) << c.name;
        // The last request must cover the whole picture. Otherwise the writer would have read rows
        // it had not asked for.
        EXPECT_EQ(29u, asked.back()) << c.name;
        // The same pixels are saved without a callback as the reference, so waiting for rows must
        // not change a single byte.
        const CString plain = folder.Path(CString(L"plain-") + c.name);
        ASSERT_TRUE(CxImage::SaveBGRA(px.data(), 41, 29, false, plain, c.type)) << c.name;
        EXPECT_TRUE(ReadWholeFile(file) == ReadWholeFile(plain)) << c.name;
    }
}
