/*
 * Builds small picture files in memory, together with the size, pixels and alpha a reader must
 * give back for them. Most show the twelve colours of kSeedColors, four to a row from the top.
 * Some are put together byte by byte to fix an exact layout; others come from libtiff, OpenJPEG,
 * libpng, libjpeg or GDI, or from CxImage's own Encode. Makers that need a temporary file write
 * it, close it, read it back and delete it, and return an empty vector on failure. MakeImageSeeds
 * gathers the results in one list, in which SeedNamed looks one up.
 */
#include "ImageSeeds.h"

#include "imaging/Image.h"

#include <cstdio>
#include <jpeglib.h>
#include <openjpeg.h>
#include <png.h>
#include <tiffio.h>
#include <zlib.h>

#include <cstring>
#include <stdexcept>

// Top row first, left to right. The palettes below use the same order, so pixel i has palette
// index i. All twelve colours differ, so a swapped channel, row or neighbour shows up as a wrong
// pixel. The tests rely on single values too, such as the red of 10 in entry 5.
const COLORREF kSeedColors[kSeedWidth * kSeedHeight] = {
    RGB(255, 0, 0),  RGB(0, 255, 0),    RGB(0, 0, 255),       RGB(255, 255, 255),
    RGB(0, 0, 0),    RGB(10, 20, 30),   RGB(200, 100, 50),    RGB(255, 255, 0),
    RGB(0, 255, 255), RGB(255, 0, 255), RGB(128, 128, 128),   RGB(1, 2, 3),
};

namespace {

void U16(std::vector<BYTE>& v, unsigned x) { v.push_back(BYTE(x)); v.push_back(BYTE(x >> 8)); }
// Low word first, and U16 puts the low byte first, so 0x12345678 is stored as 78 56 34 12.
void U32(std::vector<BYTE>& v, uint32_t x) { U16(v, x & 0xFFFF); U16(v, x >> 16); }
// High byte first, as PNG-style chunks and Sun raster headers need it. The counter is signed
// because the loop ends when it drops below zero.
void U32BE(std::vector<BYTE>& v, uint32_t x)
{
    for (int s = 24; s >= 0; s -= 8)
        v.push_back(BYTE(x >> s));
}

// The 12 stands for kSeedWidth * kSeedHeight. Loops below also write 4, 3 and 12 out, so the seed
// size cannot be changed in one place.
std::vector<COLORREF> SeedColors() { return std::vector<COLORREF>(kSeedColors, kSeedColors + 12); }

// Gives the whole file or nothing: a failed open, a failed read and a short read all end in an
// empty vector, which the tests report as a seed that could not be made.
std::vector<BYTE> ReadFileBytes(const std::wstring& path)
{
    std::vector<BYTE> bytes;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return bytes;
    DWORD size = GetFileSize(h, nullptr), done = 0;
    bytes.resize(size);
    if (!ReadFile(h, bytes.data(), size, &done, nullptr) || done != size)
        bytes.clear();
    CloseHandle(h);
    return bytes;
}

// GetTempFileNameW creates an empty file to claim the name. It is deleted at once because the path
// returned here has the extension added and is another file, which the caller has to delete after
// use.
std::wstring TempName(const wchar_t* ext)
{
    wchar_t folder[MAX_PATH], name[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    GetTempFileNameW(folder, L"qvs", 0, name);
    DeleteFileW(name);
    return std::wstring(name) + ext;
}

// Sends the seed picture through CxImage's own writer, so these seeds test reader and writer
// together. With alpha set, pixel i gets i * 20, the same values as AlphaRamp, which the callers
// pass as the expected alpha.
std::vector<BYTE> Encoded(DWORD format, bool alpha, int quality = 90)
{
    std::vector<BYTE> bgra = SeedBgra();
    if (alpha)
        for (size_t i = 0; i < 12; ++i)
            bgra[i * 4 + 3] = BYTE(i * 20);
    CxImage image;
    image.CreateFromBGRA(bgra.data(), kSeedWidth, kSeedHeight, alpha);
    image.SetJpegQuality(BYTE(quality));
    std::vector<BYTE> out;
    image.Encode(out, format);
    return out;
}

// Gives 0, 20, 40 and so on up to 220: a different alpha for each pixel, the first fully
// transparent and none fully opaque.
std::vector<BYTE> AlphaRamp()
{
    std::vector<BYTE> a;
    for (size_t i = 0; i < 12; ++i)
        a.push_back(BYTE(i * 20));
    return a;
}

// PNG chunk with its CRC (for the hand-made MNG).
void Chunk(std::vector<BYTE>& out, const char* type, const std::vector<BYTE>& data)
{
    U32BE(out, uint32_t(data.size()));
    // Taken after the length is written, because the checksum covers the type and the data but not
    // the length.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    U32BE(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

} // namespace

// Blue, green, red, alpha for each pixel, top row first and opaque: the layout handed to
// CreateFromBGRA. A COLORREF keeps red in its lowest byte, so the channels are picked out one by
// one rather than copied.
std::vector<BYTE> SeedBgra()
{
    std::vector<BYTE> v;
    for (COLORREF c : kSeedColors) {
        v.push_back(GetBValue(c));
        v.push_back(GetGValue(c));
        v.push_back(GetRValue(c));
        v.push_back(255);
    }
    return v;
}

// 8-bit BMP, palette = the twelve colours, bottom-up unless height < 0.
std::vector<BYTE> MakeBmp8(LONG height, DWORD clrUsed, DWORD bitsOffsetDelta)
{
    std::vector<BYTE> v;
    // A count of 0 in the header means a full palette for 8-bit pixels. The header below still
    // stores the 0, so the reader has to apply that rule itself.
    const DWORD colors = clrUsed ? clrUsed : 256;
    // With clrUsed 12 the pixels start at 14 + 40 + 48 = 102, with 0 at 14 + 40 + 1024 = 1078. A
    // non-zero delta moves the stated offset away from the end of the palette.
    const DWORD offset = 14 + 40 + 4 * colors + bitsOffsetDelta;
    U16(v, 0x4D42);
    U32(v, 0);
    U32(v, 0);
    U32(v, offset);
    U32(v, 40);
    U32(v, kSeedWidth);
    // A negative height keeps its two's complement bits: -3 is stored as 0xFFFFFFFD, which marks
    // rows stored from the top.
    U32(v, uint32_t(height));
    U16(v, 1);
    U16(v, 8);
    U32(v, BI_RGB);
    U32(v, 0);
    U32(v, 0);
    U32(v, 0);
    U32(v, clrUsed);
    U32(v, 0);
    for (DWORD i = 0; i < colors && i < 4096; ++i) {
        // Entries past the twelve colours are black, so an index read wrongly does not match by
        // chance except where black is expected.
        COLORREF c = i < 12 ? kSeedColors[i] : 0;
        v.push_back(GetBValue(c));
        v.push_back(GetGValue(c));
        v.push_back(GetRValue(c));
        v.push_back(0);
    }
    // Fills a gap before the pixels with zeros when the offset lies further on, and never cuts off
    // palette bytes when it lies earlier.
    v.resize(offset > v.size() ? offset : v.size(), 0);
    const LONG rows = height < 0 ? -height : height;
    // Writes at most three rows, whatever the header claims. For height 3 the first row stored is
    // y = 2, for -3 it is y = 0. Four one-byte indices already make a row of four bytes, so no
    // padding is needed.
    for (LONG r = 0; r < rows && r < 3; ++r) {
        LONG y = height < 0 ? r : rows - 1 - r;
        for (DWORD x = 0; x < 4; ++x)
            v.push_back(BYTE(y * 4 + x));
    }
    return v;
}

// 4-bit RLE BMP with palette = the twelve colours.
static std::vector<BYTE> MakeBmpRle4()
{
    std::vector<BYTE> v;
    U16(v, 0x4D42);
    U32(v, 0);
    U32(v, 0);
    // The palette has 16 entries of four bytes, which makes the 64.
    U32(v, 14 + 40 + 64);
    U32(v, 40);
    U32(v, kSeedWidth);
    U32(v, kSeedHeight);
    U16(v, 1);
    U16(v, 4);
    U32(v, BI_RLE4);
    U32(v, 0);
    U32(v, 0);
    U32(v, 0);
    U32(v, 16);
    U32(v, 0);
    for (int i = 0; i < 16; ++i) {
        COLORREF c = i < 12 ? kSeedColors[i] : 0;
        v.push_back(GetBValue(c));
        v.push_back(GetGValue(c));
        v.push_back(GetRValue(c));
        v.push_back(0);
    }
    // Bottom row first: an absolute run of four pixels, end of line.
    for (int y = 2; y >= 0; --y) {
        // Each byte holds two indices, the left pixel in the high half. Row 1 has a = 4 and b = 6
        // and becomes 0x45 0x67.
        const BYTE a = BYTE(y * 4), b = BYTE(y * 4 + 2);
        // 0, 4 announces four literal pixels. Their two bytes already end on a 16-bit boundary, so
        // no padding follows, and the closing 0, 0 ends the line.
        const BYTE run[] = {0, 4, BYTE(a << 4 | (a + 1)), BYTE(b << 4 | (b + 1)), 0, 0};
        v.insert(v.end(), run, run + sizeof(run));
    }
    // 0 followed by 1 marks the end of the whole bitmap.
    v.push_back(0);
    v.push_back(1);
    return v;
}

// 16-bit 565 BMP with bit-field masks behind a 40-byte header, top-down.
static std::vector<BYTE> MakeBmp565(std::vector<COLORREF>& expected)
{
    std::vector<BYTE> v;
    U16(v, 0x4D42);
    U32(v, 0);
    U32(v, 0);
    // The extra 12 bytes are the three colour masks between header and pixels; left out of the
    // offset, they would be read as the first six pixels.
    U32(v, 14 + 40 + 12);
    U32(v, 40);
    U32(v, kSeedWidth);
    // Negative, so the rows run from the top and the colours can be written in their own order. A
    // row is 4 * 2 = 8 bytes and needs no padding.
    U32(v, uint32_t(-LONG(kSeedHeight)));
    U16(v, 1);
    U16(v, 16);
    U32(v, BI_BITFIELDS);
    U32(v, 0);
    U32(v, 0);
    U32(v, 0);
    U32(v, 0);
    U32(v, 0);
    U32(v, 0xF800);
    U32(v, 0x07E0);
    U32(v, 0x001F);
    for (COLORREF c : kSeedColors) {
        // Drops the low bits to fit 5, 6 and 5: (200, 100, 50) becomes 25, 25, 6.
        unsigned r = GetRValue(c) >> 3, g = GetGValue(c) >> 2, b = GetBValue(c) >> 3;
        U16(v, r << 11 | g << 5 | b);
        // Fills the low bits with a copy of the high ones, so 0 stays 0 and 31 becomes 255. The 25
        // from above comes back as 200 | 6 = 206.
        auto widen5 = [](unsigned x) { return BYTE(x << 3 | x >> 2); };
        // The expected colours are those the file can hold, not the seed's own: (200, 100, 50) is
        // expected back as (206, 101, 49). Readers that widen by shifting alone would return 200,
        // 100, 48 and fail.
        expected.push_back(RGB(widen5(r), BYTE(g << 2 | g >> 4), widen5(b)));
    }
    return v;
}

std::vector<BYTE> MakeIco32()
{
    std::vector<BYTE> v;
    U16(v, 0);
    U16(v, 1);
    U16(v, 1);
    v.push_back(BYTE(kSeedWidth));
    v.push_back(BYTE(kSeedHeight));
    v.push_back(0);
    v.push_back(0);
    U16(v, 1);
    U16(v, 32);
    // The header, twelve pixels of four bytes, and three mask rows of one bit a pixel, each padded
    // to four bytes: 100 in all. It must equal what is appended below.
    const uint32_t bytes = 40 + 12 * 4 + 3 * 4;
    U32(v, bytes);
    // The picture starts after the 6-byte directory header and its single 16-byte entry.
    U32(v, 22);
    U32(v, 40);
    U32(v, kSeedWidth);
    // The bitmap header in an icon counts the colour rows and the mask rows together, so 3 rows
    // are stated as 6.
    U32(v, kSeedHeight * 2);
    U16(v, 1);
    U16(v, 32);
    for (int i = 0; i < 6; ++i)
        U32(v, 0);
    const std::vector<BYTE> alpha = AlphaRamp();
    // Rows are stored from the bottom, which the index y * 4 + x applies to colours and alphas
    // alike.
    for (int y = 2; y >= 0; --y)
        for (int x = 0; x < 4; ++x) {
            COLORREF c = kSeedColors[y * 4 + x];
            v.push_back(GetBValue(c));
            v.push_back(GetGValue(c));
            v.push_back(GetRValue(c));
            v.push_back(alpha[size_t(y * 4 + x)]);
        }
    v.insert(v.end(), 12, 0); // AND mask, unused with alpha
    return v;
}

// 4-bit icon with its mask: the last pixel of each row shows through.
static std::vector<BYTE> MakeIco4(std::vector<BYTE>& alpha)
{
    std::vector<BYTE> v;
    U16(v, 0);
    U16(v, 1);
    U16(v, 1);
    v.push_back(BYTE(kSeedWidth));
    v.push_back(BYTE(kSeedHeight));
    v.push_back(16);
    v.push_back(0);
    U16(v, 1);
    U16(v, 4);
    // The header 40, sixteen palette entries 64, then colour rows and mask rows at 12 bytes each:
    // 128. Both kinds of row hold less than four bytes of pixels and are padded to four.
    const uint32_t bytes = 40 + 64 + 3 * 4 + 3 * 4;
    U32(v, bytes);
    U32(v, 22);
    U32(v, 40);
    U32(v, kSeedWidth);
    U32(v, kSeedHeight * 2);
    U16(v, 1);
    U16(v, 4);
    for (int i = 0; i < 6; ++i)
        U32(v, 0);
    for (int i = 0; i < 16; ++i) {
        COLORREF c = i < 12 ? kSeedColors[i] : 0;
        v.push_back(GetBValue(c));
        v.push_back(GetGValue(c));
        v.push_back(GetRValue(c));
        v.push_back(0);
    }
    for (int y = 2; y >= 0; --y) {
        const BYTE a = BYTE(y * 4), b = BYTE(y * 4 + 2);
        // Two bytes hold the four indices, two more pad the row to four bytes.
        const BYTE row[] = {BYTE(a << 4 | (a + 1)), BYTE(b << 4 | (b + 1)), 0, 0};
        v.insert(v.end(), row, row + 4);
    }
    for (int y = 0; y < 3; ++y) {
        // The highest bit is the leftmost pixel, so 0x10 sets the bit of x = 3, and a set bit
        // means transparent. All three rows are equal, so their order does not matter here.
        const BYTE row[] = {0x10, 0, 0, 0};
        v.insert(v.end(), row, row + 4);
    }
    alpha.assign(12, 255);
    // The mask as expected alpha: the pixels at x = 3 of rows 0, 1 and 2.
    alpha[3] = alpha[7] = alpha[11] = 0;
    return v;
}

std::vector<BYTE> MakeTga(bool rle, bool topDown)
{
    // The third byte is the picture type: 10 for run-length packets, 2 for plain true colour.
    // There is no identification text and no colour map, so pixels follow the 18-byte header
    // directly.
    std::vector<BYTE> v = {0, 0, BYTE(rle ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    U16(v, kSeedWidth);
    U16(v, kSeedHeight);
    v.push_back(24);
    // Bit 0x20 says that the first row stored is the top one; without it the rows start at the
    // bottom, which the choice of y below follows.
    v.push_back(topDown ? 0x20 : 0);
    for (int r = 0; r < 3; ++r) {
        int y = topDown ? r : 2 - r;
        // A packet's first byte has the high bit set for a run and holds the pixel count less one:
        // 0x02 is three literal pixels, 0x80 a run of one. Each row thus goes through both kinds
        // of packet.
        if (rle) {
            // A raw packet of three pixels, then a run packet of one.
            v.push_back(0x02); // raw, three pixels
            for (int x = 0; x < 3; ++x) {
                COLORREF c = kSeedColors[y * 4 + x];
                v.push_back(GetBValue(c));
                v.push_back(GetGValue(c));
                v.push_back(GetRValue(c));
            }
            v.push_back(0x80); // run of one
            COLORREF c = kSeedColors[y * 4 + 3];
            v.push_back(GetBValue(c));
            v.push_back(GetGValue(c));
            v.push_back(GetRValue(c));
            continue;
        }
        for (int x = 0; x < 4; ++x) {
            COLORREF c = kSeedColors[y * 4 + x];
            v.push_back(GetBValue(c));
            v.push_back(GetGValue(c));
            v.push_back(GetRValue(c));
        }
    }
    return v;
}

std::vector<BYTE> MakePcx8()
{
    std::vector<BYTE> v(128, 0);
    v[0] = 0x0A, v[1] = 5, v[2] = 1, v[3] = 8;
    // The header states the last column and row, not the size, so width 4 is stored as 3; the
    // first column and row stay 0.
    v[8] = kSeedWidth - 1;
    v[10] = kSeedHeight - 1;
    v[65] = 1;
    // Bytes in one line of the single plane; at 8 bits a pixel this equals the width of 4.
    v[66] = 4;
    v[68] = 1;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            BYTE index = BYTE(y * 4 + x);
            // A byte with its two top bits set would be read as a run count, so such a value needs
            // a count of one before it. The indices here end at 11 and do not reach this.
            if (index >= 0xC0)
                v.push_back(0xC1);
            v.push_back(index);
        }
    // A run: 0xC1 means one byte of the next value (used once for coverage).
    v[128] = 0xC1;
    // Byte 128 held index 0 of the first pixel and now holds the count, so the index is put back
    // behind it. 0xC1 0x00 decodes to the same single 0, and the picture does not change.
    v.insert(v.begin() + 129, BYTE(0));
    // Marks the 256-colour palette, which takes the last 768 bytes of the file. Nothing may be
    // appended after it, because readers find it by counting back from the end.
    v.push_back(0x0C);
    for (int i = 0; i < 256; ++i) {
        COLORREF c = i < 12 ? kSeedColors[i] : 0;
        // Red comes first in this palette, the reverse of the BMP palettes above.
        v.push_back(GetRValue(c));
        v.push_back(GetGValue(c));
        v.push_back(GetBValue(c));
    }
    return v;
}

// 4 x 3 checker: 1 white.
std::vector<BYTE> MakeWbmp() { return {0, 0, 4, 3, 0xA0, 0x50, 0xA0}; }

// Interlaced GIF: rows stored in the order 0, 2, 1 (the four passes of a
// three-row picture), with the descriptor's interlace flag set.
std::vector<BYTE> MakeInterlacedGif()
{
    std::vector<BYTE> bgra = SeedBgra(), reordered;
    // A row is 16 bytes, four pixels of four. The encoder is given the rows already in the order
    // an interlaced file stores them.
    for (int y : {0, 2, 1})
        reordered.insert(reordered.end(), bgra.begin() + y * 16, bgra.begin() + y * 16 + 16);
    CxImage image;
    image.CreateFromBGRA(reordered.data(), kSeedWidth, kSeedHeight, false);
    std::vector<BYTE> gif;
    image.Encode(gif, CXIMAGE_FORMAT_GIF);
    // The low three bits of byte 10 hold the table size as a power of two less one: a value of 3
    // means 16 entries of three bytes, 48 in all.
    const size_t table = size_t(3) << ((gif[10] & 7) + 1);
    // 13 is the 6-byte signature plus the 7-byte screen descriptor that come before the colour
    // table.
    const size_t descriptor = 13 + table; // no extension before it: the picture is opaque
    // 0x2C opens an image descriptor and its flags are nine bytes on. If something else stands
    // here the flag stays clear, and the reordered rows then fail the pixel comparison.
    if (gif.size() > descriptor + 9 && gif[descriptor] == 0x2C)
        gif[descriptor + 9] |= 0x40;
    return gif;
}

// Netpbm in its other forms: text and binary grey maps (8 and 16 bits)
// and bitmaps, of a black-and-white checker.
std::vector<BYTE> MakePnm(int kind)
{
    // Kinds 1 and 4 are bitmaps as text and binary, 2 and 5 grey maps as text and binary.
    // MakeImageSeeds asks for these four only.
    std::string text = "P" + std::to_string(kind) + "\n4 3\n";
    // Only grey maps state a largest value. 65535 is above 255 and so makes each binary sample two
    // bytes long.
    if (kind == 2 || kind == 5)
        text += kind == 5 ? "65535\n" : "255\n";
    std::vector<BYTE> v(text.begin(), text.end());
    for (int y = 0; y < 3; ++y) {
        if (kind == 4) {
            // 0xA0 is 1010 0000: black at x = 0 and 2, as the rule (x + y) % 2 == 0 gives for even
            // rows. The low four bits only fill up the byte.
            v.push_back(y % 2 ? 0x50 : 0xA0); // 1 is black
            continue;
        }
        for (int x = 0; x < 4; ++x) {
            const bool black = (x + y) % 2 == 0;
            if (kind == 1) {
                v.push_back(black ? '1' : '0'); // no separators: allowed for bitmaps
            } else if (kind == 2) {
                std::string t = black ? "0 " : "255 ";
                v.insert(v.end(), t.begin(), t.end());
            } else {
                // Both bytes of the 16-bit sample are equal, 0x0000 or 0xFFFF, so this seed does
                // not depend on the byte order.
                v.push_back(black ? 0 : 0xFF);
                v.push_back(black ? 0 : 0xFF);
            }
        }
        if (kind == 1 || kind == 2)
            v.push_back('\n');
    }
    return v;
}

std::vector<BYTE> MakePpm(bool binary)
{
    // The # line makes the reader skip a comment inside the header. In the binary form exactly one
    // white-space character follows 255, and the next byte is already a sample.
    std::string header = binary ? "P6\n# seed\n4 3\n255\n" : "P3\n# seed\n4 3\n255\n";
    std::vector<BYTE> v(header.begin(), header.end());
    for (COLORREF c : kSeedColors) {
        if (binary) {
            v.push_back(GetRValue(c));
            v.push_back(GetGValue(c));
            v.push_back(GetBValue(c));
        } else {
            std::string t = std::to_string(GetRValue(c)) + " " + std::to_string(GetGValue(c)) + " " +
                            std::to_string(GetBValue(c)) + "\n";
            v.insert(v.end(), t.begin(), t.end());
        }
    }
    return v;
}

std::vector<BYTE> MakeRas(bool rle)
{
    std::vector<BYTE> v;
    U32BE(v, 0x59A66A95);
    U32BE(v, kSeedWidth);
    U32BE(v, kSeedHeight);
    U32BE(v, 24);
    U32BE(v, 0);
    // Type 2 is the run-length form, type 1 the plain one.
    U32BE(v, rle ? 2 : 1);
    U32BE(v, 0);
    U32BE(v, 0);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            COLORREF c = kSeedColors[y * 4 + x];
            // Blue comes first in a 24-bit picture of these types. A row has 12 bytes, an even
            // number, so it needs no padding to 16 bits.
            const BYTE px[] = {GetBValue(c), GetGValue(c), GetRValue(c)};
            for (BYTE b : px) {
                v.push_back(b);
                // 0x80 introduces a run, and 0x80 0x00 stands for a single 0x80. The grey (128,
                // 128, 128) is the colour that needs this and becomes 80 00 80 00 80 00.
                if (rle && b == 0x80)
                    v.push_back(0);
            }
        }
    }
    return v;
}

// MNG with one 4 x 3 RGB image (IHDR, IDAT) between MHDR and MEND.
std::vector<BYTE> MakeMng()
{
    std::vector<BYTE> v = {0x8A, 'M', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<BYTE> mhdr;
    U32BE(mhdr, kSeedWidth);
    U32BE(mhdr, kSeedHeight);
    U32BE(mhdr, 1);
    U32BE(mhdr, 0);
    U32BE(mhdr, 1);
    U32BE(mhdr, 1);
    U32BE(mhdr, 0x41); // simplicity profile: valid, no transparency
    // The seven values above make 28 bytes and the chunk adds 12. MakeLoopingMng and the tests
    // that cut this file at byte 48 rely on that size, so a change here has to be carried over to
    // them.
    Chunk(v, "MHDR", mhdr);
    std::vector<BYTE> ihdr;
    U32BE(ihdr, kSeedWidth);
    U32BE(ihdr, kSeedHeight);
    // Eight bits a sample and colour type 2, plain RGB; the zeros choose the standard compression
    // and filtering, without interlacing.
    const BYTE rest[] = {8, 2, 0, 0, 0};
    ihdr.insert(ihdr.end(), rest, rest + 5);
    Chunk(v, "IHDR", ihdr);
    std::vector<BYTE> raw;
    for (int y = 0; y < 3; ++y) {
        // Each PNG row starts with a filter byte, and 0 means that the samples follow unchanged.
        raw.push_back(0);
        for (int x = 0; x < 4; ++x) {
            COLORREF c = kSeedColors[y * 4 + x];
            raw.push_back(GetRValue(c));
            raw.push_back(GetGValue(c));
            raw.push_back(GetBValue(c));
        }
    }
    // compressBound gives the largest size the result can have. compress then sets packedSize to
    // the real one, and the buffer is cut to it so that no stray bytes enter the chunk.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<BYTE> packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), uLong(raw.size()));
    packed.resize(packedSize);
    Chunk(v, "IDAT", packed);
    Chunk(v, "IEND", {});
    // An empty chunk takes 12 bytes (length, type, checksum). MakeLoopingMng drops exactly these
    // to put its own ending in place.
    Chunk(v, "MEND", {});
    return v;
}

// MNG whose picture sits inside a loop of many iterations (LOOP ... ENDL):
// the reader must stop at the first frame, not run the loop.
std::vector<BYTE> MakeLoopingMng(uint32_t iterations)
{
    std::vector<BYTE> single = MakeMng();
    // Signature 8 + MHDR chunk (12 + 28) = 48: the loop starts there.
    std::vector<BYTE> v(single.begin(), single.begin() + 48);
    // The nesting level 0, then the iteration count in four bytes. ENDL below names the same level
    // to close this loop.
    std::vector<BYTE> loop = {0};
    U32BE(loop, iterations);
    Chunk(v, "LOOP", loop);
    Chunk(v, "FRAM", {1});
    std::vector<BYTE> body(single.begin() + 48, single.end() - 12); // IHDR, IDAT, IEND
    v.insert(v.end(), body.begin(), body.end());
    Chunk(v, "ENDL", {0});
    Chunk(v, "MEND", {});
    return v;
}

// JNG: a JPEG stream in JDAT chunks behind a JHDR.
std::vector<BYTE> MakeJng(const std::vector<BYTE>& jpeg, DWORD width, DWORD height)
{
    std::vector<BYTE> v = {0x8B, 'J', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<BYTE> jhdr;
    U32BE(jhdr, width);
    U32BE(jhdr, height);
    // Colour type 10 is colour, then come 8 bits a sample and 8 for Huffman-coded JPEG,
    // sequential; the last four zeros say that there is no alpha channel.
    const BYTE rest[] = {10, 8, 8, 0, 0, 0, 0, 0};
    jhdr.insert(jhdr.end(), rest, rest + 8);
    Chunk(v, "JHDR", jhdr);
    // The whole JPEG stream goes into one chunk. The width and height in JHDR come from the caller
    // and must agree with the stream's own, here 8 x 8.
    Chunk(v, "JDAT", jpeg);
    Chunk(v, "IEND", {});
    return v;
}

std::vector<BYTE> MakeTiff(bool alpha)
{
    std::wstring path = TempName(L".tif");
    TIFF* tif = TIFFOpenW(path.c_str(), "w");
    if (tif == nullptr)
        return {};
    const int samples = alpha ? 4 : 3;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, kSeedWidth);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, kSeedHeight);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, kSeedHeight);
    if (alpha) {
        // libtiff takes this tag as a count and a pointer to 16-bit values. It declares the fourth
        // sample as alpha that has not been multiplied into the colours.
        uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    for (uint32_t y = 0; y < kSeedHeight; ++y) {
        // Big enough for four pixels of four samples; with three samples only the first 12 bytes
        // are used.
        BYTE row[16];
        for (int x = 0; x < 4; ++x) {
            COLORREF c = kSeedColors[y * 4 + x];
            row[x * samples] = GetRValue(c);
            row[x * samples + 1] = GetGValue(c);
            row[x * samples + 2] = GetBValue(c);
            if (alpha)
                row[x * samples + 3] = 255; // opaque, so the colours come back exact
        }
        TIFFWriteScanline(tif, row, y, 0);
    }
    // The directory is written on closing, so the file can be read back only after this, and it
    // has to be closed before it is deleted.
    TIFFClose(tif);
    std::vector<BYTE> bytes = ReadFileBytes(path);
    DeleteFileW(path.c_str());
    return bytes;
}

// The seed picture in a TIFF layout that libtiff's RGBA reader does not
// take: floating-point samples in 0..1 (one plane or one plane per
// channel, floating-point predictor), or CMYK with an alpha ramp.
std::vector<BYTE> MakeUncommonTiff(UncommonTiff kind)
{
    std::wstring path = TempName(L".tif");
    TIFF* tif = TIFFOpenW(path.c_str(), "w");
    if (tif == nullptr)
        return {};
    const bool cmyk = kind == UncommonTiff::cmykAlpha || kind == UncommonTiff::cmyk16Alpha;
    // Five samples are cyan, magenta, yellow, black and alpha.
    const int samples = cmyk ? 5 : 3;
    const int bits = kind == UncommonTiff::float64 ? 64 : kind == UncommonTiff::cmyk16Alpha ? 16 : cmyk ? 8 : 32;
    const bool planes = kind == UncommonTiff::float32Planes;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, kSeedWidth);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, kSeedHeight);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, cmyk ? PHOTOMETRIC_SEPARATED : PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, planes ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    // Three rows at two to a strip give two strips, the second one short, so the reader has to
    // cross a strip boundary.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 2);
    if (cmyk) {
        TIFFSetField(tif, TIFFTAG_INKSET, INKSET_CMYK);
        uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
    } else {
        TIFFSetField(tif, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_IEEEFP);
        // Set after the compression, which makes the tag known to libtiff, and usable only because
        // the samples are declared as floating point.
        TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_FLOATINGPOINT);
    }
    const std::vector<BYTE> alpha = AlphaRamp();
    // With separate planes the file holds all red rows, then green, then blue, so the picture is
    // walked three times; otherwise once with plane 0.
    for (uint16_t plane = 0; plane < (planes ? 3 : 1); ++plane) {
        for (uint32_t y = 0; y < kSeedHeight; ++y) {
            // Room for the widest mix, five samples of eight bytes for four pixels: 160. The
            // largest row in use is float64 with 4 * 3 * 8 = 96 bytes.
            BYTE row[kSeedWidth * 5 * 8] = {};
            for (uint32_t x = 0; x < kSeedWidth; ++x) {
                const COLORREF c = kSeedColors[y * kSeedWidth + x];
                const BYTE rgb[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
                if (cmyk) {
                    // With no black ink, each ink is simply 255 less the channel: (200, 100, 50)
                    // becomes 55, 155, 205, and a reader gets the colours back by subtracting
                    // again.
                    const BYTE v[5] = {BYTE(255 - rgb[0]), BYTE(255 - rgb[1]), BYTE(255 - rgb[2]), 0,
                                       alpha[y * kSeedWidth + x]};
                    for (int s = 0; s < 5; ++s) {
                        if (bits == 16) {
                            // 257 stretches 8 bits to 16 exactly: 255 becomes 65535 and 0 stays 0.
                            const uint16_t w = uint16_t(v[s] * 257);
                            std::memcpy(row + (x * 5 + s) * 2, &w, 2);
                        } else {
                            row[x * 5 + s] = v[s];
                        }
                    }
                } else {
                    for (int s = 0; s < 3; ++s) {
                        if (planes && s != plane)
                            continue;
                        // Position in samples, not bytes: with planes a row holds one channel, so
                        // pixel x is sample x; otherwise the three channels lie side by side, and
                        // green of pixel 2 is sample 7.
                        const size_t at = planes ? x : x * 3 + s;
                        if (bits == 64) {
                            const double d = rgb[s] / 255.0;
                            std::memcpy(row + at * 8, &d, 8);
                        } else {
                            // A float keeps the fraction precisely enough for value * 255,
                            // rounded, to give the same byte again, so the seed needs no
                            // tolerance.
                            const float f = float(rgb[s] / 255.0);
                            std::memcpy(row + at * 4, &f, 4);
                        }
                    }
                }
            }
            TIFFWriteScanline(tif, row, y, plane);
        }
    }
    TIFFClose(tif);
    std::vector<BYTE> bytes = ReadFileBytes(path);
    DeleteFileW(path.c_str());
    return bytes;
}

std::vector<BYTE> MakeJ2k(bool jp2)
{
    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    parameters.irreversible = 0; // lossless
    // One halving is enough for a 4 x 3 picture; OpenJPEG's default number of resolutions is too
    // high for a picture this small.
    parameters.numresolution = 2;
    opj_image_cmptparm_t comps[3] = {};
    for (auto& c : comps) {
        c.dx = c.dy = 1;
        c.w = kSeedWidth;
        c.h = kSeedHeight;
        c.prec = 8;
        c.sgnd = 0;
    }
    opj_image_t* image = opj_image_create(3, comps, OPJ_CLRSPC_SRGB);
    if (image == nullptr)
        return {};
    // The encoder takes the picture's area from these corners, which opj_image_create leaves at
    // zero; the component sizes alone are not enough.
    image->x1 = kSeedWidth;
    image->y1 = kSeedHeight;
    for (int i = 0; i < 12; ++i) {
        image->comps[0].data[i] = GetRValue(kSeedColors[i]);
        image->comps[1].data[i] = GetGValue(kSeedColors[i]);
        image->comps[2].data[i] = GetBValue(kSeedColors[i]);
    }
    opj_codec_t* codec = opj_create_compress(jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
    std::wstring path = TempName(jp2 ? L".jp2" : L".j2k");
    char narrow[MAX_PATH];
    // The OpenJPEG call below takes a narrow path, so the wide temporary name is converted to the
    // system code page.
    WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, narrow, MAX_PATH, nullptr, nullptr);
    opj_stream_t* stream = opj_stream_create_default_file_stream(narrow, OPJ_FALSE);
    // The steps must run in this order, and the chain stops at the first one that fails, so a null
    // codec or stream is not passed on.
    bool ok = codec != nullptr && stream != nullptr && opj_setup_encoder(codec, &parameters, image) &&
              opj_start_compress(codec, image, stream) && opj_encode(codec, stream) &&
              opj_end_compress(codec, stream);
    // Destroying the stream writes out and closes the file, so it has to come before
    // ReadFileBytes.
    if (stream != nullptr)
        opj_stream_destroy(stream);
    if (codec != nullptr)
        opj_destroy_codec(codec);
    opj_image_destroy(image);
    std::vector<BYTE> bytes = ok ? ReadFileBytes(path) : std::vector<BYTE>();
    DeleteFileW(path.c_str());
    return bytes;
}

// An 8 x 8 CMYK JPEG of one colour, its ink values inverted as Adobe's
// programs write them (and as the Adobe marker libjpeg adds announces).
std::vector<BYTE> MakeCmykJpeg(COLORREF color)
{
    jpeg_compress_struct cinfo = {};
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the buffer and passes it to the caller. Pointer and size are final only
    // after jpeg_finish_compress.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = 8;
    cinfo.image_height = 8;
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // With K at full (inverted 255), the inverted C, M, Y are R, G, B.
    BYTE row[32];
    for (int x = 0; x < 8; ++x) {
        row[x * 4] = GetRValue(color);
        row[x * 4 + 1] = GetGValue(color);
        row[x * 4 + 2] = GetBValue(color);
        row[x * 4 + 3] = 255;
    }
    // libjpeg counts next_scanline up with each line written. The same row is given eight times,
    // so the picture has one colour throughout.
    while (cinfo.next_scanline < 8) {
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The buffer belongs to the caller and outlives the compressor; it is copied first and then
    // freed by hand.
    std::vector<BYTE> out(buffer, buffer + size);
    free(buffer);
    return out;
}

// libpng calls this for each piece of the file it produces. The vector is the pointer that was
// given to png_set_write_fn.
static void AppendPng(png_structp png, png_bytep data, png_size_t n)
{
    auto* out = static_cast<std::vector<BYTE>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// Memory needs no flushing, but the function must exist: given a null one, libpng would use its
// default, which takes the vector for a FILE.
static void NoFlush(png_structp) {}

// A palette PNG of the twelve colours with a transparency chunk: entry 5
// transparent (all others opaque), or alphas for every entry.
std::vector<BYTE> MakePalettePng(const std::vector<BYTE>& entryAlphas)
{
    std::vector<BYTE> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to here. What was written so far is dropped and the
    // caller gets an empty vector.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendPng, NoFlush);
    // Four bits a pixel can address 16 entries, enough for the twelve colours, and make the reader
    // unpack two pixels from each byte.
    png_set_IHDR(png, info, kSeedWidth, kSeedHeight, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[12];
    for (int i = 0; i < 12; ++i)
        palette[i] = png_color{GetRValue(kSeedColors[i]), GetGValue(kSeedColors[i]), GetBValue(kSeedColors[i])};
    png_set_PLTE(png, info, palette, 12);
    // Alphas are given by palette entry, from entry 0 on; PNG treats entries beyond the list as
    // opaque.
    png_set_tRNS(png, info, const_cast<png_bytep>(entryAlphas.data()), int(entryAlphas.size()), nullptr);
    png_write_info(png, info);
    for (int y = 0; y < 3; ++y) {
        // The left pixel is in the high half of the byte: row 2 holds the indices 8 to 11 and
        // becomes 0x89 0xAB.
        BYTE row[2] = {BYTE((y * 4) << 4 | (y * 4 + 1)), BYTE((y * 4 + 2) << 4 | (y * 4 + 3))};
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// An enhanced metafile of 2 x 1 cm holding one filled rectangle.
std::vector<BYTE> MakeEmf()
{
    // The frame is measured in hundredths of a millimetre, so its size in pixels depends on the
    // device; MakeImageSeeds therefore states no size for it.
    RECT frame = {0, 0, 2000, 1000};
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    RECT r = {5, 5, 40, 20};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    HENHMETAFILE emf = CloseEnhMetaFile(dc);
    // The first call, without a buffer, returns the size needed, and the second fills the vector.
    std::vector<BYTE> bytes(GetEnhMetaFileBits(emf, 0, nullptr));
    GetEnhMetaFileBits(emf, UINT(bytes.size()), bytes.data());
    DeleteEnhMetaFile(emf);
    return bytes;
}

// Drawing calls of many record kinds, for the metafile seeds that exercise
// the record checks.
static void DrawManyRecords(HDC dc, bool enhanced)
{
    // The calls up to the if are recorded in both kinds of metafile. The enhanced part adds
    // others, among them paths and Bezier curves, for which a Windows metafile has no record.
    HPEN pen = CreatePen(PS_DASH, 1, RGB(10, 20, 30));
    HBRUSH brush = CreateSolidBrush(RGB(200, 100, 50));
    HFONT font = CreateFontW(12, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, L"Arial");
    HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush), oldFont = SelectObject(dc, font);
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkMode(dc, TRANSPARENT);
    const POINT tri[3] = {{5, 5}, {40, 8}, {20, 30}};
    Polygon(dc, tri, 3);
    Polyline(dc, tri, 3);
    const POINT two[6] = {{1, 1}, {9, 1}, {5, 9}, {20, 20}, {30, 20}, {25, 30}};
    // The six points are split into two triangles of three.
    const INT counts[2] = {3, 3};
    PolyPolygon(dc, two, counts, 2);
    Ellipse(dc, 2, 2, 30, 20);
    RoundRect(dc, 3, 3, 33, 23, 5, 5);
    Arc(dc, 0, 0, 20, 20, 0, 10, 10, 0);
    Pie(dc, 0, 0, 20, 20, 0, 10, 10, 0);
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 39, 19);
    TextOutW(dc, 2, 2, L"Ab", 2);
    RECT r = {1, 1, 30, 15};
    ExtTextOutW(dc, 3, 3, ETO_CLIPPED | ETO_OPAQUE, &r, L"xyz", 3, nullptr);
    SaveDC(dc);
    IntersectClipRect(dc, 0, 0, 25, 25);
    // Takes back the clip set since SaveDC, so the later calls are not limited to the 25 x 25 box.
    RestoreDC(dc, -1);
    SetPixel(dc, 4, 4, RGB(255, 0, 0));
    const std::vector<BYTE> bgra = SeedBgra();
    BITMAPINFO info = {};
    // Wine's recorder writes as many bits as biSizeImage says.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), LONG(kSeedWidth), LONG(kSeedHeight), 1, 32, BI_RGB,
                      kSeedWidth * kSeedHeight * 4};
    StretchDIBits(dc, 10, 10, 8, 6, 0, 0, kSeedWidth, kSeedHeight, bgra.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    if (enhanced) {
        // Up to EndPath the lines are collected instead of drawn. StrokeAndFillPath then draws the
        // figure and uses the path up, so nothing is left over for the calls below.
        BeginPath(dc);
        MoveToEx(dc, 1, 1, nullptr);
        LineTo(dc, 15, 15);
        LineTo(dc, 1, 15);
        CloseFigure(dc);
        EndPath(dc);
        StrokeAndFillPath(dc);
        HRGN rgn = CreateRectRgn(0, 0, 35, 18);
        ExtSelectClipRgn(dc, rgn, RGN_AND);
        FillRgn(dc, rgn, brush);
        DeleteObject(rgn);
        TRIVERTEX v[2] = {{0, 0, 0xff00, 0, 0, 0xff00}, {20, 10, 0, 0, 0xff00, 0xff00}};
        GRADIENT_RECT g = {0, 1};
        GradientFill(dc, v, 2, &g, 1, GRADIENT_FILL_RECT_H);
        LOGBRUSH lb = {BS_SOLID, RGB(0, 128, 0), 0};
        HPEN geo = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND, 3, &lb, 0, nullptr);
        HGDIOBJ old = SelectObject(dc, geo);
        const POINT bez[4] = {{0, 0}, {10, 20}, {20, 0}, {30, 20}};
        PolyBezier(dc, bez, 4);
        // A pen must not be deleted while it is selected, so the earlier one goes back first.
        SelectObject(dc, old);
        DeleteObject(geo);
        SetTextJustification(dc, 2, 1);
        POLYTEXTW texts[2] = {{1, 1, 2, L"ab", 0, {0, 0, 0, 0}, nullptr}, {5, 9, 1, L"c", 0, {0, 0, 0, 0}, nullptr}};
        PolyTextOutW(dc, texts, 2);
        COLORADJUSTMENT adjust = {sizeof(COLORADJUSTMENT), 0, ILLUMINANT_DEVICE_DEFAULT, 10000, 10000, 10000, 0, 10000,
                                  0, 0, 0, 0};
        SetColorAdjustment(dc, &adjust);
        HDC source = CreateCompatibleDC(nullptr);
        // Created without contents, so its pixels are undefined. That does not matter, because the
        // seed states no expected pixels.
        HBITMAP sourceBitmap = CreateBitmap(8, 8, 1, 32, nullptr);
        HBITMAP mask = CreateBitmap(8, 8, 1, 1, nullptr);
        HGDIOBJ oldSource = SelectObject(source, sourceBitmap);
        MaskBlt(dc, 2, 2, 8, 8, source, 0, 0, mask, 0, 0, MAKEROP4(SRCCOPY, SRCAND));
        const POINT parallelogram[3] = {{0, 0}, {8, 2}, {2, 8}};
        PlgBlt(dc, parallelogram, source, 0, 0, 8, 8, mask, 0, 0);
        BitBlt(dc, 12, 2, 8, 8, source, 0, 0, SRCCOPY);
        // The bitmap has to leave the source context before it can be deleted.
        SelectObject(source, oldSource);
        DeleteObject(sourceBitmap);
        DeleteObject(mask);
        DeleteDC(source);
    }
    // Puts the context's first objects back before the pen, brush and font are deleted, since a
    // selected object must not be deleted.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldFont);
    DeleteObject(pen);
    DeleteObject(brush);
    DeleteObject(font);
}

std::vector<BYTE> MakeRichEmf()
{
    RECT frame = {0, 0, 1200, 600};
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    DrawManyRecords(dc, true);
    HENHMETAFILE emf = CloseEnhMetaFile(dc);
    std::vector<BYTE> bytes(GetEnhMetaFileBits(emf, 0, nullptr));
    GetEnhMetaFileBits(emf, UINT(bytes.size()), bytes.data());
    DeleteEnhMetaFile(emf);
    return bytes;
}

std::vector<BYTE> MakeRichWmf()
{
    HDC dc = CreateMetaFileW(nullptr);
    // Width and height may scale separately in this mode, and the window extents below set the
    // drawing area to 40 x 30 units.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetWindowExtEx(dc, 40, 30, nullptr);
    DrawManyRecords(dc, false);
    HMETAFILE wmf = CloseMetaFile(dc);
    std::vector<BYTE> bytes(GetMetaFileBitsEx(wmf, 0, nullptr));
    GetMetaFileBitsEx(wmf, UINT(bytes.size()), bytes.data());
    DeleteMetaFile(wmf);
    return bytes;
}

// A Windows metafile behind a placeable header: 1440 units an inch, a box
// of 1440 x 720 units (96 x 48 pixels at 96 dpi).
std::vector<BYTE> MakePlaceableWmf()
{
    HDC dc = CreateMetaFileW(nullptr);
    SetWindowExtEx(dc, 1440, 720, nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dc, brush);
    Rectangle(dc, 0, 0, 720, 720);
    SelectObject(dc, old);
    DeleteObject(brush);
    HMETAFILE wmf = CloseMetaFile(dc);
    std::vector<BYTE> body(GetMetaFileBitsEx(wmf, 0, nullptr));
    GetMetaFileBitsEx(wmf, UINT(body.size()), body.data());
    DeleteMetaFile(wmf);
    std::vector<BYTE> v;
    // From here to the reserved zero the header takes 4 + 2 + 8 + 2 + 4 = 20 bytes: key, handle,
    // box, units an inch, reserved. The checksum makes it 22, and the metafile itself follows.
    U32(v, 0x9AC6CDD7);
    U16(v, 0);
    U16(v, 0);
    U16(v, 0);
    U16(v, 1440);
    U16(v, 720);
    U16(v, 1440);
    U32(v, 0);
    uint16_t sum = 0;
    // The checksum is the exclusive or of the ten 16-bit words before it, so it must be worked out
    // after all of them are in place.
    for (size_t i = 0; i < 20; i += 2)
        sum ^= uint16_t(v[i] | v[i + 1] << 8);
    U16(v, sum);
    v.insert(v.end(), body.begin(), body.end());
    return v;
}

std::vector<ImageSeed> MakeImageSeeds()
{
    std::vector<ImageSeed> seeds;
    // The defaults describe the usual seed: 4 x 3, exact colours and no alpha listed. Width and
    // height 0 mean that the size is not known beforehand, and the reader test then checks only
    // that there is one.
    auto add = [&](DWORD format, const char* name, std::vector<BYTE> bytes, std::vector<COLORREF> pixels,
                   std::vector<BYTE> alpha = {}, int tolerance = 0, DWORD w = kSeedWidth, DWORD h = kSeedHeight) {
        ImageSeed s;
        s.format = format;
        s.name = name;
        s.bytes = std::move(bytes);
        s.width = w;
        s.height = h;
        s.pixels = std::move(pixels);
        s.alpha = std::move(alpha);
        s.tolerance = tolerance;
        seeds.push_back(std::move(s));
    };
    add(CXIMAGE_FORMAT_BMP, "bmp-8bit-bottom-up", MakeBmp8(3, 12, 0), SeedColors());
    add(CXIMAGE_FORMAT_BMP, "bmp-8bit-top-down", MakeBmp8(-3, 0, 0), SeedColors());
    add(CXIMAGE_FORMAT_BMP, "bmp-rle4", MakeBmpRle4(), SeedColors());
    std::vector<COLORREF> c565;
    std::vector<BYTE> b565 = MakeBmp565(c565);
    add(CXIMAGE_FORMAT_BMP, "bmp-565-bitfields", b565, c565);
    add(CXIMAGE_FORMAT_BMP, "bmp-24bit", Encoded(CXIMAGE_FORMAT_BMP, false), SeedColors());
    add(CXIMAGE_FORMAT_BMP, "bmp-32bit-alpha", Encoded(CXIMAGE_FORMAT_BMP, true), SeedColors(), AlphaRamp());
    add(CXIMAGE_FORMAT_PNG, "png-rgb", Encoded(CXIMAGE_FORMAT_PNG, false), SeedColors());
    add(CXIMAGE_FORMAT_PNG, "png-rgba", Encoded(CXIMAGE_FORMAT_PNG, true), SeedColors(), AlphaRamp());
    // JPEG blurs colour across pixels: its seed is one colour, 8 x 8.
    CxImage flat;
    std::vector<BYTE> flatPixels;
    // The order is blue, green, red, alpha, so this is RGB(200, 100, 50), the colour expected of
    // the jpeg and jng seeds.
    for (int i = 0; i < 64; ++i)
        flatPixels.insert(flatPixels.end(), {50, 100, 200, 255});
    flat.CreateFromBGRA(flatPixels.data(), 8, 8, false);
    std::vector<BYTE> jpeg;
    flat.Encode(jpeg, CXIMAGE_FORMAT_JPG);
    std::vector<BYTE> keyed(12, 255);
    keyed[5] = 0;
    // Pixel i uses palette entry i, so one list serves both as the alphas of the entries and as
    // the alphas expected of the pixels.
    add(CXIMAGE_FORMAT_PNG, "png-palette-transparent-entry", MakePalettePng(keyed), SeedColors(), keyed);
    add(CXIMAGE_FORMAT_PNG, "png-palette-alphas", MakePalettePng(AlphaRamp()), SeedColors(), AlphaRamp());
    // JPEG loses a little even on a flat colour, so each channel may differ by up to 3.
    add(CXIMAGE_FORMAT_JPG, "jpeg", jpeg, std::vector<COLORREF>(64, RGB(200, 100, 50)), {}, 3, 8, 8);
    add(CXIMAGE_FORMAT_GIF, "gif", Encoded(CXIMAGE_FORMAT_GIF, false), SeedColors());
    std::vector<BYTE> gifAlpha(12, 255);
    for (size_t i = 0; i < 12; ++i)
        gifAlpha[i] = i * 20 < 128 ? 0 : 255;
    std::vector<COLORREF> gifColors = SeedColors();
    // A GIF pixel is either opaque or transparent. With 128 as the limit, pixels 0 to 6 (alpha 0
    // to 120) are expected transparent and 7 to 11 (140 to 220) opaque. No colours are listed for
    // this seed.
    add(CXIMAGE_FORMAT_GIF, "gif-transparent", Encoded(CXIMAGE_FORMAT_GIF, true), {}, gifAlpha);
    add(CXIMAGE_FORMAT_ICO, "ico-32bit", MakeIco32(), SeedColors(), AlphaRamp());
    std::vector<BYTE> icoAlpha;
    std::vector<BYTE> ico4 = MakeIco4(icoAlpha);
    add(CXIMAGE_FORMAT_ICO, "ico-4bit-mask", ico4, SeedColors(), icoAlpha);
    add(CXIMAGE_FORMAT_TIF, "tiff-deflate", MakeTiff(false), SeedColors());
    add(CXIMAGE_FORMAT_TIF, "tiff-alpha", MakeTiff(true), SeedColors());
    add(CXIMAGE_FORMAT_TIF, "tiff-float64-predictor", MakeUncommonTiff(UncommonTiff::float64), SeedColors());
    add(CXIMAGE_FORMAT_TIF, "tiff-float32-planes", MakeUncommonTiff(UncommonTiff::float32Planes), SeedColors());
    add(CXIMAGE_FORMAT_TIF, "tiff-cmyk-alpha", MakeUncommonTiff(UncommonTiff::cmykAlpha), SeedColors(), AlphaRamp(), 1);
    add(CXIMAGE_FORMAT_TIF, "tiff-cmyk16-alpha", MakeUncommonTiff(UncommonTiff::cmyk16Alpha), SeedColors(), AlphaRamp(),
        1);
    add(CXIMAGE_FORMAT_TGA, "tga-bottom-up", MakeTga(false, false), SeedColors());
    add(CXIMAGE_FORMAT_TGA, "tga-rle-top-down", MakeTga(true, true), SeedColors());
    add(CXIMAGE_FORMAT_PCX, "pcx-8bit", MakePcx8(), SeedColors());
    const COLORREF W = RGB(255, 255, 255), K = RGB(0, 0, 0);
    // Follows the bits of MakeWbmp: 0xA0 is 1010, so white, black, white, black, and 0x50 is the
    // reverse.
    add(CXIMAGE_FORMAT_WBMP, "wbmp", MakeWbmp(), {W, K, W, K, K, W, K, W, W, K, W, K});
    add(CXIMAGE_FORMAT_PNM, "ppm-binary", MakePpm(true), SeedColors());
    add(CXIMAGE_FORMAT_PNM, "ppm-text", MakePpm(false), SeedColors());
    const std::vector<COLORREF> checker = {K, W, K, W, W, K, W, K, K, W, K, W};
    add(CXIMAGE_FORMAT_PNM, "pbm-text", MakePnm(1), checker);
    add(CXIMAGE_FORMAT_PNM, "pgm-text", MakePnm(2), checker);
    add(CXIMAGE_FORMAT_PNM, "pbm-binary", MakePnm(4), checker);
    add(CXIMAGE_FORMAT_PNM, "pgm-16bit", MakePnm(5), checker);
    add(CXIMAGE_FORMAT_GIF, "gif-interlaced", MakeInterlacedGif(), SeedColors());
    add(CXIMAGE_FORMAT_RAS, "ras", MakeRas(false), SeedColors());
    add(CXIMAGE_FORMAT_RAS, "ras-rle", MakeRas(true), SeedColors());
    add(CXIMAGE_FORMAT_JPG, "jpeg-cmyk", MakeCmykJpeg(RGB(200, 100, 50)), std::vector<COLORREF>(64, RGB(200, 100, 50)),
        {}, 3, 8, 8);
    add(CXIMAGE_FORMAT_MNG, "mng", MakeMng(), SeedColors());
    add(CXIMAGE_FORMAT_MNG, "mng-endless-loop", MakeLoopingMng(0x7FFFFFFF), SeedColors());
    add(CXIMAGE_FORMAT_MNG, "jng", MakeJng(jpeg, 8, 8), std::vector<COLORREF>(64, RGB(200, 100, 50)), {}, 3, 8, 8);
    add(CXIMAGE_FORMAT_JPC, "j2k", MakeJ2k(false), SeedColors());
    add(CXIMAGE_FORMAT_JP2, "jp2", MakeJ2k(true), SeedColors());
    // Files of this layer's own writers.
    add(CXIMAGE_FORMAT_TGA, "tga-written-alpha", Encoded(CXIMAGE_FORMAT_TGA, true), SeedColors(), AlphaRamp());
    add(CXIMAGE_FORMAT_ICO, "ico-written-alpha", Encoded(CXIMAGE_FORMAT_ICO, true), SeedColors(), AlphaRamp());
    add(CXIMAGE_FORMAT_TIF, "tiff-written-alpha", Encoded(CXIMAGE_FORMAT_TIF, true), SeedColors(), AlphaRamp());
    add(CXIMAGE_FORMAT_PCX, "pcx-24bit", Encoded(CXIMAGE_FORMAT_PCX, false), SeedColors());
    add(CXIMAGE_FORMAT_RAS, "ras-written", Encoded(CXIMAGE_FORMAT_RAS, false), SeedColors());
    add(CXIMAGE_FORMAT_JP2, "jp2-written-alpha", Encoded(CXIMAGE_FORMAT_JP2, true), SeedColors(), AlphaRamp());
    add(CXIMAGE_FORMAT_MNG, "mng-written", Encoded(CXIMAGE_FORMAT_MNG, false), SeedColors());
    add(CXIMAGE_FORMAT_WMF, "emf", MakeEmf(), {}, {}, 0, 0, 0);
    // 1440 units at 1440 an inch are one inch, 96 pixels at 96 dpi; 720 units give 48.
    add(CXIMAGE_FORMAT_WMF, "wmf-placeable", MakePlaceableWmf(), {}, {}, 0, 96, 48);
    add(CXIMAGE_FORMAT_WMF, "emf-many-records", MakeRichEmf(), {}, {}, 0, 0, 0);
    // This metafile has no placeable header to state its size, so the size expected is that of the
    // screen, read when the seeds are made.
    add(CXIMAGE_FORMAT_WMF, "wmf-many-records", MakeRichWmf(), {}, {}, 0, GetSystemMetrics(SM_CXSCREEN),
        GetSystemMetrics(SM_CYSCREEN));
    return seeds;
}

// The reference points into the caller's vector and must not outlive it; with a temporary vector,
// copy what is needed within the same expression. An unknown name throws, so a misspelt one fails
// the test at once.
const ImageSeed& SeedNamed(const std::vector<ImageSeed>& seeds, const std::string& name)
{
    for (const ImageSeed& s : seeds)
        if (s.name == name)
            return s;
    throw std::out_of_range(name);
}
