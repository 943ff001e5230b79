// Every reader on small real files: size, pixels, transparency.
#include "ImageSeeds.h"
#include "ImageTestSupport.h"

#include "imaging/Image.h"

#include <gtest/gtest.h>

// Width 0 marks a seed whose size is not fixed in advance, as with the enhanced metafiles. For
// those the test asks only for a non-empty picture, while a seed with a width has both dimensions
// compared.
TEST(ImageReaders, EverySeedDecodesToItsPixels)
{
    const std::vector<ImageSeed> seeds = MakeImageSeeds();
    for (const ImageSeed& seed : seeds) {
        SCOPED_TRACE(seed.name);
        // The seed makers that go through a temporary file return an empty vector when that fails,
        // so this stops a seed that was never made from being blamed on the reader.
        ASSERT_FALSE(seed.bytes.empty()) << "the seed could not be made";
        CxImage image;
        ASSERT_TRUE(image.Decode(seed.bytes.data(), seed.bytes.size(), seed.format)) << image.GetLastError();
        EXPECT_TRUE(image.IsValid());
        EXPECT_EQ(seed.format, image.GetType());
        if (seed.width != 0) {
            EXPECT_EQ(seed.width, image.GetWidth());
            EXPECT_EQ(seed.height, image.GetHeight());
        } else {
            EXPECT_GT(image.GetWidth(), 0u);
            EXPECT_GT(image.GetHeight(), 0u);
        }
        EXPECT_TRUE(PixelsMatch(image, seed.pixels, seed.alpha, seed.tolerance));
    }
}

TEST(ImageReaders, SeedsOfEveryDecodableKindExist)
{
    std::vector<bool> covered(CXIMAGE_MAX_FORMATS, false);
    for (const ImageSeed& seed : MakeImageSeeds())
        covered[seed.format] = true;
    // The comparison works both ways: a kind that CanDecode accepts without a seed fails, and so
    // does a seed of a kind it denies. A new reader therefore needs a seed in MakeImageSeeds.
    for (DWORD f = 1; f < CXIMAGE_MAX_FORMATS; ++f)
        EXPECT_EQ(qvimg::CanDecode(f), covered[f]) << "kind " << f;
}

TEST(ImageReaders, TransparencyIsReportedAsTheFileStatesIt)
{
    struct Case { const char* seed; bool alpha; long transIndex; };
    const Case cases[] = {
        {"png-rgba", true, -1}, {"png-rgb", false, -1},   {"bmp-32bit-alpha", true, -1},
        {"bmp-24bit", false, -1}, {"ico-4bit-mask", true, -1}, {"gif", false, -1},
        {"jpeg", false, -1},      {"tga-bottom-up", false, -1},
    };
    const std::vector<ImageSeed> seeds = MakeImageSeeds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        for (const ImageSeed& seed : seeds) {
            if (seed.name != c.seed)
                continue;
            CxImage image(seed.bytes.data(), seed.bytes.size(), seed.format);
            EXPECT_EQ(c.alpha, image.AlphaIsValid());
            EXPECT_EQ(c.transIndex, image.GetTransIndex());
            // Follows from the two columns: an alpha channel or a transparent index counts as
            // transparency, so "png-rgb" with false and -1 must report none.
            EXPECT_EQ(c.alpha || c.transIndex >= 0, image.HasTransparency());
        }
    }
    // A palette PNG with one transparent entry names it; one with several
    // alpha values has an alpha palette.
    CxImage keyed = CxImage();
    const ImageSeed& k = SeedNamed(seeds, "png-palette-transparent-entry");
    ASSERT_TRUE(keyed.Decode(k.bytes.data(), k.bytes.size(), CXIMAGE_FORMAT_PNG));
    // MakeImageSeeds gives entry 5 alone an alpha of 0. Its colour is RGB(10, 20, 30), hence the
    // red of 10 below.
    EXPECT_EQ(5, keyed.GetTransIndex());
    EXPECT_EQ(10, keyed.GetTransColor().rgbRed);
    EXPECT_FALSE(keyed.AlphaPaletteIsValid());
    EXPECT_EQ(12u, keyed.GetPalette().size());
    const ImageSeed& a = SeedNamed(seeds, "png-palette-alphas");
    CxImage alphas(a.bytes.data(), a.bytes.size(), CXIMAGE_FORMAT_PNG);
    EXPECT_TRUE(alphas.AlphaPaletteIsValid());
    // The alphas run 0, 20, ... 220, which no single transparent index can express, so the index
    // stays -1 while transparency is still reported.
    EXPECT_EQ(-1, alphas.GetTransIndex());
    EXPECT_TRUE(alphas.HasTransparency());

    // A transparent GIF names its palette entry.
    for (const ImageSeed& seed : seeds)
        if (seed.name == "gif-transparent") {
            CxImage image(seed.bytes.data(), seed.bytes.size(), seed.format);
            // The encoder chooses which palette entry becomes the transparent one, so the test
            // accepts every index from 0 up.
            EXPECT_GE(image.GetTransIndex(), 0);
            EXPECT_FALSE(image.AlphaIsValid());
            EXPECT_TRUE(image.HasTransparency());
        }
}

TEST(ImageReaders, UnknownKindIsTakenFromTheContent)
{
    for (const ImageSeed& seed : MakeImageSeeds()) {
        if (seed.format == CXIMAGE_FORMAT_TGA || seed.format == CXIMAGE_FORMAT_WBMP)
            continue; // no signature
        SCOPED_TRACE(seed.name);
        CxImage image;
        EXPECT_TRUE(image.Decode(seed.bytes.data(), seed.bytes.size(), CXIMAGE_FORMAT_UNKNOWN)) << image.GetLastError();
    }
}

TEST(ImageReaders, AFileOfAnotherKindThanNamedIsRefused)
{
    const std::vector<BYTE> png = SeedNamed(MakeImageSeeds(), "png-rgb").bytes;
    // Checks the premise: unless the bytes really start as a PNG, the refusals below would prove
    // nothing.
    ASSERT_EQ(0, std::memcmp(png.data(), "\x89PNG", 4));
    CapturedImagingLog log;
    for (DWORD kind : {CXIMAGE_FORMAT_BMP, CXIMAGE_FORMAT_JPG, CXIMAGE_FORMAT_GIF, CXIMAGE_FORMAT_TGA,
                       CXIMAGE_FORMAT_WBMP, CXIMAGE_FORMAT_TIF}) {
        CxImage image;
        EXPECT_FALSE(image.Decode(png.data(), png.size(), kind)) << kind;
        EXPECT_FALSE(image.IsValid());
        EXPECT_FALSE(image.GetLastError().empty());
    }
    // Six kinds are tried and each refusal must log exactly one line; a silent or a doubled
    // message changes the sum.
    EXPECT_EQ(6u, log.Lines().size());
}

TEST(ImageReaders, RecognisedKindsWithoutReaderAreRefusedCleanly)
{
    CapturedImagingLog log;
    const BYTE bytes[] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (DWORD kind : {CXIMAGE_FORMAT_RAW, CXIMAGE_FORMAT_SKA, CXIMAGE_FORMAT_PGX}) {
        // A kind equal to the unknown one would ask for detection from the content, as the test
        // above does, instead of naming a kind.
        EXPECT_NE(DWORD(CXIMAGE_FORMAT_UNKNOWN), kind);
        CxImage image;
        EXPECT_FALSE(image.Decode(bytes, sizeof(bytes), kind));
        EXPECT_EQ(L"pictures of this kind cannot be read", image.GetLastError());
    }
    EXPECT_EQ(3u, log.Lines().size());
}
