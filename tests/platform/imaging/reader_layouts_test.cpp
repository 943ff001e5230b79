// Sound pictures in layouts the codecs' usual readers leave out: they are
// read sample by sample where a reader here can, and refused with a reason
// that names the layout (not "damaged") where none can.
#include "ImageSeeds.h"
#include "ImageTestSupport.h"
#include "ScratchFolder.h"

#include "imaging/Image.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Reads blocks of up to 4096 bytes until fread returns 0. A file that cannot be opened gives an
// empty vector, the same result as a picture that could not be written.
std::vector<BYTE> FileBytes(const CString& path)
{
    std::vector<BYTE> bytes;
    if (FILE* f = _wfopen(path, L"rb")) {
        BYTE chunk[4096];
        for (size_t n; (n = std::fread(chunk, 1, sizeof(chunk), f)) > 0;)
            bytes.insert(bytes.end(), chunk, chunk + n);
        std::fclose(f);
    }
    return bytes;
}

// A one-row grey picture of 64-bit float samples; the range tags only when
// low < high is asked for. Tiled (16 x 16) when tiled is set.
std::vector<BYTE> GreyFloatTiff(const std::vector<double>& values, double low, double high, bool tiled = false,
                                int bits = 64)
{
    ScratchFolder folder;
    const CString path = folder.Path(L"grey.tif");
    TIFF* tif = TIFFOpenW(path, "w");
    if (tif == nullptr)
        return {};
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(values.size()));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 1);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tif, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_IEEEFP);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    // Must follow the compression tag: libtiff knows the predictor tag only once a codec that
    // supports it has been chosen.
    TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_FLOATINGPOINT);
    // Equal bounds such as 0 and 0 leave both tags out, which is how the cases ask for the default
    // range of 0 to 1.
    if (low < high) {
        TIFFSetField(tif, TIFFTAG_SMINSAMPLEVALUE, low);
        TIFFSetField(tif, TIFFTAG_SMAXSAMPLEVALUE, high);
    }
    // Eight bytes are reserved for each value even with 16-bit samples, which then fill only the
    // first quarter of the buffer.
    std::vector<BYTE> row(values.size() * 8);
    for (size_t i = 0; i < values.size(); ++i) {
        if (bits == 64) {
            std::memcpy(&row[i * 8], &values[i], 8);
        } else {
            // Sign 0, exponent field 15 (the bias) and mantissa 0 make 1.0. The numbers in values
            // are not used here, only how many there are.
            const uint16_t half = 0x3C00; // 1.0
            std::memcpy(&row[i * 2], &half, 2);
        }
    }
    if (tiled) {
        TIFFSetField(tif, TIFFTAG_TILEWIDTH, 16);
        TIFFSetField(tif, TIFFTAG_TILELENGTH, 16);
        // A tile is stored whole even when the picture is two pixels wide, so the buffer holds 256
        // samples and the ones outside the row stay zero.
        std::vector<BYTE> tile(16 * 16 * 8);
        std::memcpy(tile.data(), row.data(), std::min(row.size(), tile.size()));
        TIFFWriteTile(tif, tile.data(), 0, 0, 0, 0);
    } else {
        TIFFWriteScanline(tif, row.data(), 0, 0);
    }
    // Closing writes the directory and finishes the file, so it must come before the bytes are
    // read back.
    TIFFClose(tif);
    return FileBytes(path);
}

// The 8-bit JPEG seed with its frame header claiming another precision.
std::vector<BYTE> JpegOfPrecision(BYTE bits)
{
    const std::vector<ImageSeed> seeds = MakeImageSeeds();
    std::vector<BYTE> jpeg = SeedNamed(seeds, "jpeg").bytes;
    // Looks for the first frame marker, FF C0, FF C1 or FF C2. Two length bytes follow it and then
    // the precision, hence i + 4; the loop bound keeps that byte inside the data. Only the header
    // changes, the compressed data stay 8-bit.
    for (size_t i = 0; i + 4 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC1 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 4] = bits;
            break;
        }
    return jpeg;
}

} // namespace

TEST(ImageLayouts, FloatSamplesMapFromTheFileRangeWithNanAndInfinityClamped)
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* what;
        double low, high; // no range tags when low >= high: 0 to 1
        std::vector<double> values;
        std::vector<BYTE> levels;
    };
    // A level is (value - low) / (high - low) * 255, rounded and clamped to 0 to 255. In the range
    // -1 to 1, 0.5 lies at 0.75 and gives 191.25, so 191; 0 lies at 0.5 and gives 127.5, so 128.
    // In 1000 to 3000 the value 500 lies below the range and gives 0. NaN is expected as 0.
    const Case cases[] = {
        {"0 to 1 by default", 0, 0, {0, 0.5, 1, 0.2}, {0, 128, 255, 51}},
        {"outside 0 to 1 clamped", 0, 0, {-3, 1.5, 1e300, -1e300}, {0, 255, 255, 0}},
        {"NaN and infinities", 0, 0, {nan, inf, -inf, 0.6}, {0, 255, 0, 153}},
        {"the file's range", -1, 1, {-1, 0, 1, 0.5}, {0, 128, 255, 191}},
        {"a range of large values", 1000, 3000, {1000, 2000, 3000, 500}, {0, 128, 255, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<BYTE> tiff = GreyFloatTiff(c.values, c.low, c.high);
        CxImage image;
        ASSERT_TRUE(image.Decode(tiff.data(), tiff.size(), CXIMAGE_FORMAT_TIF)) << image.GetLastError();
        ASSERT_EQ(c.values.size(), image.GetWidth());
        for (size_t x = 0; x < c.levels.size(); ++x) {
            const RGBQUAD q = image.GetPixelColor(long(x), 0);
            EXPECT_EQ(c.levels[x], q.rgbRed) << "pixel " << x;
            EXPECT_EQ(q.rgbRed, q.rgbGreen);
            EXPECT_EQ(q.rgbRed, q.rgbBlue);
            // The file has one grey sample a pixel and no alpha, so each pixel must come back
            // opaque.
            EXPECT_EQ(255, q.rgbReserved);
        }
    }
}

TEST(ImageLayouts, LayoutsNoReaderHereDecodesAreRefusedByNameWithOneLogLine)
{
    struct Case
    {
        const char* what;
        std::vector<BYTE> bytes;
        DWORD kind;
        // A piece of the message to search for, not the whole text: the JPEG cases must name their
        // bit depth, the TIFF cases must speak of the layout.
        const wchar_t* reason;
    };
    const Case cases[] = {
        {"12-bit JPEG", JpegOfPrecision(12), CXIMAGE_FORMAT_JPG, L"12-bit"},
        {"16-bit JPEG", JpegOfPrecision(16), CXIMAGE_FORMAT_JPG, L"16-bit"},
        {"tiled floating-point TIFF", GreyFloatTiff({0.5, 1}, 0, 0, true), CXIMAGE_FORMAT_TIF, L"layout"},
        {"half-float TIFF", GreyFloatTiff({1, 1}, 0, 0, false, 16), CXIMAGE_FORMAT_TIF, L"layout"},
    };
    CapturedImagingLog log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.bytes.empty());
        CxImage image;
        EXPECT_FALSE(image.Decode(c.bytes.data(), c.bytes.size(), c.kind));
        EXPECT_NE(std::wstring::npos, image.GetLastError().find(c.reason)) << image.GetLastError();
        EXPECT_EQ(std::wstring::npos, image.GetLastError().find(L"damaged")) << image.GetLastError();
    }
    // One line for each refused picture; a reader that falls back to a second one and logs both
    // failures would exceed the count.
    EXPECT_EQ(std::size(cases), log.Lines().size());
}
