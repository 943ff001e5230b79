// Small damaged pictures cost little: a file that claims more than it holds
// is refused before the memory it claims is taken, loops that show nothing
// end, and pictures whose pixels cannot all be there are refused rather than
// filled in.
#include "ImageSeeds.h"

#include "imaging/Image.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <psapi.h>
#include <tiffio.h>
#include <zlib.h>

#include <string>

namespace {

typedef std::vector<BYTE> Bytes;

void Be32(Bytes& v, uint32_t x)
{
    for (int s = 24; s >= 0; s -= 8)
        v.push_back(BYTE(x >> s));
}

// A PNG-style chunk; length, when given, is what the chunk claims.
void Chunk(Bytes& v, const char* type, const Bytes& data, uint32_t length = 0xFFFFFFFF)
{
    Be32(v, length == 0xFFFFFFFF ? uint32_t(data.size()) : length);
    const size_t start = v.size();
    v.insert(v.end(), type, type + 4);
    v.insert(v.end(), data.begin(), data.end());
    Be32(v, uint32_t(crc32(0, v.data() + start, uInt(v.size() - start))));
}

size_t PeakPrivateBytes()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    return counters.PeakPagefileUsage;
}

struct Cost
{
    bool loaded;
    DWORD ms;
    size_t peakGrowth;
};

Cost Decode(const Bytes& bytes, DWORD kind)
{
    const size_t peak = PeakPrivateBytes();
    const DWORD started = ::GetTickCount();
    CxImage image;
    const bool loaded = image.Decode(bytes.data(), bytes.size(), kind);
    // Wine's peak can read lower than before: no growth, not a wrapped one.
    const size_t after = PeakPrivateBytes();
    return {loaded, ::GetTickCount() - started, after > peak ? after - peak : 0};
}

// An uncompressed 16 x 16 grey TIFF in one strip.
Bytes GreyTiff()
{
    wchar_t dir[MAX_PATH], path[MAX_PATH];
    ::GetTempPathW(MAX_PATH, dir);
    ::GetTempFileNameW(dir, L"qvt", 0, path);
    TIFF* tif = TIFFOpenW(path, "w");
    if (tif == nullptr)
        return {};
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 16);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 16);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 16);
    BYTE row[16];
    for (uint32_t y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            row[x] = BYTE(x * 16);
        TIFFWriteScanline(tif, row, y, 0);
    }
    TIFFClose(tif);
    Bytes bytes;
    if (FILE* f = _wfopen(path, L"rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF)
            bytes.push_back(BYTE(c));
        std::fclose(f);
    }
    ::DeleteFileW(path);
    return bytes;
}

// Sets the value of a one-value SHORT or LONG tag of the first directory.
bool SetTag(Bytes& tiff, uint16_t tag, uint32_t value)
{
    auto u16 = [&](size_t at) { return uint16_t(tiff[at] | tiff[at + 1] << 8); };
    const size_t ifd = tiff[4] | tiff[5] << 8 | tiff[6] << 16 | size_t(tiff[7]) << 24;
    for (size_t i = 0, n = u16(ifd); i < n; ++i) {
        const size_t e = ifd + 2 + i * 12;
        if (u16(e) != tag)
            continue;
        if (u16(e + 2) == TIFF_SHORT) {
            tiff[e + 8] = BYTE(value);
            tiff[e + 9] = BYTE(value >> 8);
        } else {
            for (int b = 0; b < 4; ++b)
                tiff[e + 8 + b] = BYTE(value >> (8 * b));
        }
        return true;
    }
    return false;
}

} // namespace

TEST(ImageLimits, ChunksClaimingGigabytesCostLittle)
{
    // A 1 x 1 grey PNG with an ancillary chunk claiming 1 GiB before its
    // image data, for several kinds of chunk.
    for (const char* type : {"zTXt", "iCCP", "tEXt", "iTXt", "sPLT", "quQu"}) {
        Bytes v = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        Bytes ihdr;
        Be32(ihdr, 1);
        Be32(ihdr, 1);
        ihdr.insert(ihdr.end(), {8, 0, 0, 0, 0});
        Chunk(v, "IHDR", ihdr);
        Chunk(v, type, {'k', 0, 0, 'x', 0x78, 0x9C}, 1u << 30);
        const Cost c = Decode(v, CXIMAGE_FORMAT_PNG);
        EXPECT_FALSE(c.loaded) << type;
        EXPECT_LT(c.ms, 1000u) << type;
        EXPECT_LT(c.peakGrowth, size_t(64) << 20) << type;
    }
}

TEST(ImageLimits, MngLoopsThatShowNothingEnd)
{
    Bytes single = MakeMng();
    ASSERT_GT(single.size(), 60u);
    // An endless loop of nothing, then the picture.
    Bytes v(single.begin(), single.begin() + 48);
    Bytes loop = {0};
    Be32(loop, 0x7FFFFFFF);
    Chunk(v, "LOOP", loop);
    Chunk(v, "ENDL", {0});
    v.insert(v.end(), single.begin() + 48, single.end() - 12);
    Chunk(v, "MEND", {});
    Cost c = Decode(v, CXIMAGE_FORMAT_MNG);
    EXPECT_TRUE(c.loaded);
    EXPECT_LT(c.ms, 2000u);

    // Loops of nothing inside each other, and no picture at all.
    Bytes empty(single.begin(), single.begin() + 48);
    for (int i = 0; i < 3; ++i) {
        Bytes nested = {BYTE(i)};
        Be32(nested, 0x7FFFFFFF);
        Chunk(empty, "LOOP", nested);
    }
    for (int i = 2; i >= 0; --i)
        Chunk(empty, "ENDL", {BYTE(i)});
    Bytes term = {3, 0};
    Be32(term, 0);
    Be32(term, 0x7FFFFFFF);
    Chunk(empty, "TERM", term);
    Chunk(empty, "MEND", {});
    c = Decode(empty, CXIMAGE_FORMAT_MNG);
    EXPECT_FALSE(c.loaded);
    EXPECT_LT(c.ms, 2000u);
}

TEST(ImageLimits, CompressedBitmapsCutShortAreRefusedBeforeTheirPixels)
{
    // An RLE8 bitmap of 60000 x 1000 whose runs end long before its rows.
    Bytes v(14 + 40 + 1024, 0);
    auto put32 = [&](size_t at, uint32_t x) {
        for (int i = 0; i < 4; ++i)
            v[at + i] = BYTE(x >> (8 * i));
    };
    v[0] = 'B', v[1] = 'M';
    put32(10, 14 + 40 + 1024);
    put32(14, 40);
    put32(18, 60000);
    put32(22, 1000);
    v[26] = 1;
    v[28] = 8;
    put32(30, BI_RLE8);
    put32(34, 64);
    for (int i = 0; i < 32; ++i)
        v.insert(v.end(), {4, 1});
    const Cost c = Decode(v, CXIMAGE_FORMAT_BMP);
    EXPECT_FALSE(c.loaded);
    EXPECT_LT(c.peakGrowth, size_t(64) << 20);
}

TEST(ImageLimits, TiffsWhosePixelsCannotAllBeThereAreRefused)
{
    const Bytes grey = GreyTiff();
    ASSERT_FALSE(grey.empty());
    ASSERT_TRUE(Decode(grey, CXIMAGE_FORMAT_TIF).loaded);

    Bytes palette = grey; // a palette picture without its colours
    ASSERT_TRUE(SetTag(palette, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE));
    EXPECT_FALSE(Decode(palette, CXIMAGE_FORMAT_TIF).loaded);

    Bytes moreRows = grey; // 32 rows declared, one strip of 16 stored
    ASSERT_TRUE(SetTag(moreRows, TIFFTAG_IMAGELENGTH, 32));
    EXPECT_FALSE(Decode(moreRows, CXIMAGE_FORMAT_TIF).loaded);

    Bytes beyond = grey; // the strip starts near the end of the file
    ASSERT_TRUE(SetTag(beyond, TIFFTAG_STRIPOFFSETS, uint32_t(grey.size() - 100)));
    EXPECT_FALSE(Decode(beyond, CXIMAGE_FORMAT_TIF).loaded);

    Bytes fewerStrips = grey; // rows of 4 in one strip: three strips missing
    ASSERT_TRUE(SetTag(fewerStrips, TIFFTAG_ROWSPERSTRIP, 4));
    EXPECT_FALSE(Decode(fewerStrips, CXIMAGE_FORMAT_TIF).loaded);
}
