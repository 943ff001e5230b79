// The edges of the TGA and PCX readers' own rules, one row each: a colour
// index just past the colour map, a run that reaches past the last pixel or
// past the data, a PCX line one byte shorter than its width.
#include "imaging/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

void U16(std::vector<BYTE>& v, unsigned x)
{
    v.push_back(BYTE(x));
    v.push_back(BYTE(x >> 8));
}

// A TGA header: kind 1 or 9 carries a colour map of mapLength 24-bit entries
// (blue, green, red), kind 2 or 10 none; 8 bits a pixel for maps, else 24;
// top row first.
std::vector<BYTE> TgaHeader(BYTE kind, unsigned width, unsigned height, unsigned mapLength = 0)
{
    const bool mapped = (kind & 7) == 1;
    std::vector<BYTE> v = {0, BYTE(mapped ? 1 : 0), kind};
    U16(v, 0);
    U16(v, mapped ? mapLength : 0);
    v.push_back(mapped ? 24 : 0);
    U16(v, 0);
    U16(v, 0);
    U16(v, width);
    U16(v, height);
    v.push_back(mapped ? 8 : 24);
    v.push_back(0x20);
    return v;
}

struct Decoded
{
    bool ok = false;
    std::vector<COLORREF> pixels;
};

// The bytes in a block of their own size, so a read past the end shows.
Decoded Decode(const std::vector<BYTE>& bytes, DWORD kind)
{
    std::vector<BYTE> exact(bytes);
    exact.shrink_to_fit();
    CxImage image;
    Decoded d;
    d.ok = image.Decode(exact.data(), exact.size(), kind);
    for (DWORD y = 0; d.ok && y < image.GetHeight(); ++y)
        for (DWORD x = 0; x < image.GetWidth(); ++x) {
            const RGBQUAD q = image.GetPixelColor(long(x), long(y));
            d.pixels.push_back(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
        }
    return d;
}

} // namespace

TEST(TgaEdges, ColourIndicesAtTheEndOfTheMap)
{
    // A map of two entries, red and green: index 1 is the last, index 2 is
    // one past it and reads as black, never past the map.
    struct Row
    {
        const char* what;
        BYTE index;
        COLORREF expected;
    } rows[] = {
        {"the first entry", 0, RGB(255, 0, 0)},
        {"the last entry", 1, RGB(0, 255, 0)},
        {"one past the map", 2, RGB(0, 0, 0)},
        {"far past the map", 255, RGB(0, 0, 0)},
    };
    for (const Row& row : rows) {
        std::vector<BYTE> v = TgaHeader(1, 1, 1, 2);
        v.insert(v.end(), {0, 0, 255, 0, 255, 0});
        v.push_back(row.index);
        const Decoded d = Decode(v, CXIMAGE_FORMAT_TGA);
        ASSERT_TRUE(d.ok) << row.what;
        EXPECT_EQ(row.expected, d.pixels.at(0)) << row.what;
    }
}

TEST(TgaEdges, RunsAtTheEndOfThePictureAndOfTheData)
{
    struct Row
    {
        const char* what;
        std::vector<BYTE> packets;
        bool ok;
        std::vector<COLORREF> expected;
    } rows[] = {
        {"a run of exactly the three pixels", {0x82, 255, 0, 0}, true, {RGB(0, 0, 255), RGB(0, 0, 255), RGB(0, 0, 255)}},
        {"a run of four across the end of the picture", {0x80, 0, 0, 255, 0x83, 255, 0, 0}, true,
         {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 0, 255)}},
        {"a raw packet of three whose last pixel is cut", {0x02, 255, 0, 0, 255, 0, 0, 255, 0}, false, {}},
        {"a run whose colour is cut", {0x82, 255, 0}, false, {}},
        {"one pixel short", {0x81, 255, 0, 0}, false, {}},
    };
    for (const Row& row : rows) {
        std::vector<BYTE> v = TgaHeader(10, 3, 1);
        v.insert(v.end(), row.packets.begin(), row.packets.end());
        const Decoded d = Decode(v, CXIMAGE_FORMAT_TGA);
        EXPECT_EQ(row.ok, d.ok) << row.what;
        if (row.ok) {
            EXPECT_EQ(row.expected, d.pixels) << row.what;
        }
    }
}

TEST(PcxEdges, TheLineLengthAgainstTheWidth)
{
    // 8 x 1 pixels of 1 bit in one plane need a line of one byte; 9 pixels
    // need two, and a line of one byte is then one byte too short.
    struct Row
    {
        const char* what;
        unsigned width;
        unsigned lineBytes;
        bool ok;
    } rows[] = {
        {"the line as long as the width", 8, 1, true},
        {"a line longer than the width", 8, 2, true},
        {"a line one byte shorter than the width", 9, 1, false},
        {"no line at all", 1, 0, false},
    };
    for (const Row& row : rows) {
        std::vector<BYTE> v(128, 0);
        v[0] = 0x0A;
        v[1] = 5;
        v[2] = 0; // not compressed: the plain bytes follow
        v[3] = 1;
        v[8] = BYTE(row.width - 1);
        v[65] = 1;
        v[66] = BYTE(row.lineBytes);
        v.insert(v.end(), std::max(row.lineBytes, 2u), 0xA5);
        const Decoded d = Decode(v, CXIMAGE_FORMAT_PCX);
        EXPECT_EQ(row.ok, d.ok) << row.what;
        if (row.ok) {
            ASSERT_EQ(row.width, d.pixels.size()) << row.what;
            EXPECT_EQ(RGB(255, 255, 255), d.pixels[0]) << row.what; // 0xA5: 1, 0, 1, ...
            EXPECT_EQ(RGB(0, 0, 0), d.pixels[1]) << row.what;
        }
    }
}
