// Packed DIBs as the clipboard hands them over: the header's own size,
// bit-field masks and top-down heights, checked against the block.
#include "ImageSeeds.h"
#include "ImageTestSupport.h"

#include "imaging/DibLayout.h"
#include "imaging/Image.h"

#include <gtest/gtest.h>

namespace {

std::vector<BYTE> Dib(DWORD headerSize, LONG width, LONG height, WORD bits, DWORD compression, DWORD clrUsed = 0)
{
    std::vector<BYTE> v(headerSize, 0);
    auto put32 = [&](size_t at, uint32_t x) { std::memcpy(&v[at], &x, 4); };
    put32(0, headerSize);
    put32(4, uint32_t(width));
    put32(8, uint32_t(height));
    v[12] = 1;
    v[14] = BYTE(bits);
    put32(16, compression);
    put32(32, clrUsed);
    return v;
}

void Append32(std::vector<BYTE>& v, uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v.push_back(BYTE(x >> (8 * i)));
}

} // namespace

TEST(DibLayout, SizesOfTheBitsAndTheColourTable)
{
    // A bottom-up 8-bit DIB 3 wide and 2 high: rows padded to 4 bytes.
    std::vector<BYTE> dib = Dib(40, 3, 2, 8, BI_RGB);
    dib.resize(40 + 256 * 4 + 8);
    qvimg::DibLayout l;
    ASSERT_TRUE(qvimg::ReadDibLayout(dib.data(), dib.size(), 0, true, l));
    EXPECT_EQ(8u, l.imageSize);
    EXPECT_EQ(256u, l.colorCount);
    EXPECT_EQ(40u + 1024u, l.bitsOffset);
    EXPECT_FALSE(l.topDown);

    // A 24-bit DIB has no colour table: its bits follow the header.
    std::vector<BYTE> rgb = Dib(40, 3, -2, 24, BI_RGB);
    rgb.resize(40 + 24);
    ASSERT_TRUE(qvimg::ReadDibLayout(rgb.data(), rgb.size(), 0, true, l));
    EXPECT_EQ(0u, l.colorCount);
    EXPECT_EQ(40u, l.bitsOffset);
    EXPECT_EQ(12u, l.stride);
    EXPECT_TRUE(l.topDown);
    EXPECT_EQ(2, l.height);
}

TEST(DibLayout, BlocksTooSmallForTheirHeaderAreRefused)
{
    struct Case { const char* what; std::vector<BYTE> dib; size_t blockSize; };
    std::vector<BYTE> full = Dib(40, 3, 2, 8, BI_RGB);
    full.resize(40 + 1024 + 8);
    const Case cases[] = {
        {"bits cut short", full, full.size() - 1},
        {"colour table cut short", full, 40 + 1000},
        {"header cut short", full, 39},
        {"empty block", full, 0},
    };
    for (const Case& c : cases) {
        qvimg::DibLayout l;
        const wchar_t* why = nullptr;
        EXPECT_FALSE(qvimg::ReadDibLayout(c.dib.data(), c.blockSize, 0, true, l, &why)) << c.what;
        EXPECT_NE(nullptr, why) << c.what;
    }
    // Without the bits required (the file reader reads them afterwards) the
    // header alone suffices.
    qvimg::DibLayout l;
    EXPECT_TRUE(qvimg::ReadDibLayout(full.data(), 40 + 1024, 0, false, l));
}

TEST(DibLayout, ClipboardDibsOfEveryHeaderDecode)
{
    // 2 x 2, top-down, 32 bits with masks: red, green / blue, white.
    const uint32_t px[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF};
    for (DWORD headerSize : {40u, 108u, 124u}) {
        SCOPED_TRACE(headerSize);
        std::vector<BYTE> dib = Dib(headerSize, 2, -2, 32, BI_BITFIELDS);
        if (headerSize == 40) {
            Append32(dib, 0x00FF0000);
            Append32(dib, 0x0000FF00);
            Append32(dib, 0x000000FF);
        } else {
            uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
            std::memcpy(&dib[40], masks, 12);
        }
        for (uint32_t p : px)
            Append32(dib, p);
        CxImage image;
        ASSERT_TRUE(image.CreateFromDIB(dib.data(), dib.size())) << image.GetLastError();
        EXPECT_TRUE(PixelsMatch(image, {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)}, {}, 0));
        EXPECT_FALSE(image.AlphaIsValid());
        EXPECT_FALSE(image.CreateFromDIB(dib.data(), dib.size() - 1));
    }
    // A core header (12 bytes, 3-byte colour entries), 1 bit, bottom-up.
    std::vector<BYTE> core = {12, 0, 0, 0, 2, 0, 2, 0, 1, 0, 1, 0, 0, 0, 0, 255, 255, 255,
                              0x40, 0, 0, 0, 0x80, 0, 0, 0};
    CxImage mono;
    ASSERT_TRUE(mono.CreateFromDIB(core.data(), core.size())) << mono.GetLastError();
    EXPECT_TRUE(PixelsMatch(mono, {RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255)}, {}, 0));
}

TEST(DibLayout, MasksOfOddWidthsScaleToFullRange)
{
    // 16 bits 5-6-5 in a version-5 header: white and a mid grey.
    std::vector<BYTE> dib = Dib(124, 2, 1, 16, BI_BITFIELDS);
    uint32_t masks[3] = {0xF800, 0x07E0, 0x001F};
    std::memcpy(&dib[40], masks, 12);
    dib.insert(dib.end(), {0xFF, 0xFF, 0x10, 0x84});
    CxImage image;
    ASSERT_TRUE(image.CreateFromDIB(dib.data(), dib.size()));
    EXPECT_TRUE(PixelsMatch(image, {RGB(255, 255, 255), RGB(132, 130, 132)}, {}, 0));
}
