/*
 * Checks how CDib takes a packed bitmap from memory, from a global block and from a file, by
 * building the bytes by hand and comparing the pixels that come back. The helpers supply raw DIB
 * bytes or a global block holding them, and Pixels turns an attached CDib into a device bitmap and
 * reads its colours. Valid input must give exact sizes, pointers and colours. Damaged input must
 * be refused and leave the object with no bitmap to create.
 */
#include "engine/shapes/FODib.h"

#include "framework/Archive.h"
#include "framework/MemFile.h"
#include "tests/engine/ArchiveBytes.h"
#include "tests/engine/shapes/pictures/PictureBytes.h"

#include <gtest/gtest.h>

namespace {
const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255), kBlack = RGB(0, 0, 0);

// The packed DIB (no file header) of a BMP file made by the helpers.
std::vector<BYTE> Packed(const std::vector<BYTE>& bmpFile)
{
    // A BITMAPFILEHEADER is 14 bytes long, so the result starts at the information header, which
    // is where Attach expects its pointer.
    return std::vector<BYTE>(bmpFile.begin() + 14, bmpFile.end());
}

// A global block holding the bytes, as the clipboard hands it over.
HGLOBAL GlobalCopy(const std::vector<BYTE>& bytes)
{
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    // A moveable block has a handle instead of a fixed address, so it must be locked before it can
    // be filled.
    memcpy(::GlobalLock(h), bytes.data(), bytes.size());
    ::GlobalUnlock(h);
    return h;
}

// The pixels of the DIB's device bitmap, top row first.
std::vector<COLORREF> Pixels(CDib& dib)
{
    std::vector<COLORREF> out;
    // The bitmap belongs to the caller. If none is made, the empty vector makes the colour
    // comparison fail in the calling test.
    HBITMAP hBitmap = dib.CreateDDB(nullptr);
    if (!hBitmap)
        return out;
    HDC hdc = ::CreateCompatibleDC(nullptr);
    // The old object is put back before the deletes, because GDI does not delete a bitmap still
    // selected into a device context.
    HGDIOBJ old = ::SelectObject(hdc, hBitmap);
    for (int y = 0; y < dib.GetHeight(); ++y)
        for (int x = 0; x < dib.GetWidth(); ++x)
            out.push_back(::GetPixel(hdc, x, y));
    ::SelectObject(hdc, old);
    ::DeleteDC(hdc);
    ::DeleteObject(hBitmap);
    return out;
}

// A 16-bit 5-6-5 DIB with a version-5 header and top-down rows: red,
// green / blue, black.
std::vector<BYTE> TopDownV5RGB565()
{
    Bytes b;
    // Eleven fields fill the 40 bytes of a plain information header and the four masks reach byte
    // 56, so 68 zero bytes complete the 124. The masks lie inside the header here, not behind it.
    b.DWord(124).Long(2).Long(-2).Word(1).Word(16).DWord(BI_BITFIELDS).DWord(0).Long(0).Long(0).DWord(0).DWord(0)
        .DWord(0xF800).DWord(0x07E0).DWord(0x001F).DWord(0).Zeros(124 - 56);
    // Two 16-bit pixels make a 4-byte row, so the rows need no padding.
    b.Word(0xF800).Word(0x07E0).Word(0x001F).Word(0x0000);
    return b.b;
}
}

TEST(CDib, AttachWorksOutSizesTableAndBits)
{
    // 24 bits: no table, no palette, the bits right after the header.
    std::vector<BYTE> dib24 = Packed(Bmp24(2, 2, {kRed, kGreen, kBlue, kBlack}));
    CDib dib;
    ASSERT_TRUE(dib.Attach(reinterpret_cast<BITMAPINFOHEADER*>(dib24.data()), 0, nullptr, dib24.size()));
    EXPECT_EQ(0, dib.GetColorCount());
    EXPECT_EQ(nullptr, dib.GetPalette());
    EXPECT_EQ(dib24.data() + 40, dib.GetBits());
    // Two pixels take 6 bytes, padded to 8; two such rows give 16.
    EXPECT_EQ(16, dib.GetImageSize());
    EXPECT_EQ((std::vector<COLORREF>{kRed, kGreen, kBlue, kBlack}), Pixels(dib));

    // 8 bits, 3 x 2, no image size given: rows padded to 4 bytes.
    Bytes dib8 = InfoHeader(3, 2, 8, BI_RGB, 0, 2);
    // 0x00FF0000 lies in memory as blue 0, green 0, red 255, so index 0 is red and index 1 is
    // blue. Rows run bottom-up: 0 1 0 is the lower row and 1 1 1 the upper, each followed by one
    // padding byte.
    dib8.DWord(0x00FF0000).DWord(0x000000FF).Byte(0).Byte(1).Byte(0).Byte(0).Byte(1).Byte(1).Byte(1).Byte(0);
    CDib palette;
    ASSERT_TRUE(palette.Attach(reinterpret_cast<BITMAPINFOHEADER*>(dib8.b.data()), 0, nullptr, dib8.size()));
    EXPECT_EQ(8, palette.GetImageSize());
    EXPECT_EQ(2, palette.GetColorCount());
    ASSERT_NE(nullptr, palette.GetPalette());
    EXPECT_EQ((std::vector<COLORREF>{kBlue, kBlue, kBlue, kRed, kBlue, kRed}), Pixels(palette));
}

TEST(CDib, ClipboardBlocksHonourHeaderSizeMasksAndDirection)
{
    std::vector<BYTE> bytes = TopDownV5RGB565();
    HGLOBAL h = GlobalCopy(bytes);
    CDib dib;
    // No length is passed, but the block's handle is. A header with neither is refused, as the end
    // of the next test shows.
    ASSERT_TRUE(dib.Attach(static_cast<BITMAPINFOHEADER*>(::GlobalLock(h)), 0, h));
    // The header holds -2 to mark top-down rows; the height is reported without the sign.
    EXPECT_EQ(2, dib.GetHeight());
    EXPECT_EQ((std::vector<COLORREF>{kRed, kGreen, kBlue, kBlack}), Pixels(dib));
    // The block is locked once for Attach and once for the comparison below, hence the two unlocks
    // before GlobalFree.
    dib.Free();
    // Not owned: the block is still the caller's, unchanged.
    EXPECT_EQ(0, memcmp(::GlobalLock(h), bytes.data(), bytes.size()));
    ::GlobalUnlock(h);
    ::GlobalUnlock(h);
    ::GlobalFree(h);

    // An owned block is freed with the object.
    HGLOBAL owned = GlobalCopy(bytes);
    {
        CDib holder;
        ASSERT_TRUE(holder.Attach(static_cast<BITMAPINFOHEADER*>(::GlobalLock(owned)), 1, owned));
    }
    // GlobalSize gives 0 for a handle that no longer names a block. Freeing it here as well would
    // be a second free.
    EXPECT_EQ(0u, ::GlobalSize(owned));
}

TEST(CDib, BlocksThatClaimMoreThanTheyHoldAreRefused)
{
    const std::vector<BYTE> good = TopDownV5RGB565();
    struct Case { const char* what; std::vector<BYTE> bytes; };
    auto patched = [&](size_t at, DWORD v) { std::vector<BYTE> b(good); PatchDWord(b, at, v); return b; };
    // The good block is 124 + 8 = 132 bytes. A header of 188 or a table of 200 * 4 = 800 bytes
    // runs past that, while 64 fits and is refused for its value. The huge sizes catch wrapping
    // arithmetic: 0x40000000 rows of 4 bytes come to 2^32, which is 0 in 32 bits.
    const Case cases[] = {
        {"bits cut short", std::vector<BYTE>(good.begin(), good.end() - 2)},
        {"header longer than the block", patched(0, 124 + 64)},
        {"unknown header size", patched(0, 64)},
        {"huge width", patched(4, 0x40000000)},
        {"huge negative height", patched(8, static_cast<DWORD>(-0x40000000))},
        {"colour table past the block", patched(32, 200)},
    };
    for (const Case& c : cases)
    {
        std::vector<BYTE> bytes = c.bytes;
        CDib dib;
        EXPECT_FALSE(dib.Attach(reinterpret_cast<BITMAPINFOHEADER*>(bytes.data()), 0, nullptr, bytes.size()))
            << c.what;
        EXPECT_EQ(nullptr, dib.GetHeader()) << c.what;
        EXPECT_EQ(nullptr, dib.CreateDDB(nullptr)) << c.what;
    }
    // Without a size to check against, nothing is taken.
    std::vector<BYTE> bytes(good);
    CDib dib;
    EXPECT_FALSE(dib.Attach(reinterpret_cast<BITMAPINFOHEADER*>(bytes.data()), 0));
}

TEST(CDib, WritesAndReadsABmpFileImage)
{
    std::vector<BYTE> bytes = Packed(Bmp24(2, 2, {kRed, kGreen, kBlue, kBlack}));
    CDib dib;
    ASSERT_TRUE(dib.Attach(reinterpret_cast<BITMAPINFOHEADER*>(bytes.data()), 0, nullptr, bytes.size()));
    // The marker written behind the image shows on loading whether Serialize consumed exactly its
    // own bytes.
    const std::vector<BYTE> stored = StoreBytes([&](CArchive& ar) {
        dib.Serialize(ar);
        ar << 99;
    });
    Bytes fixture;
    // The file size field is written as 0, and the bits offset 54 is the 14-byte file header plus
    // the 40-byte information header.
    fixture.Word(0x4D42).DWord(0).Word(0).Word(0).DWord(54).Append(bytes).DWord(99);
    EXPECT_EQ(fixture.b, stored);

    // Loading leaves the archive right after the image.
    CDib loaded;
    int marker = 0;
    LoadBytes(stored, [&](CArchive& ar) {
        loaded.Serialize(ar);
        ar >> marker;
    });
    EXPECT_EQ(99, marker);
    EXPECT_EQ((std::vector<COLORREF>{kRed, kGreen, kBlue, kBlack}), Pixels(loaded));

    // A version-5 bit-field DIB is written with a plain header and its masks.
    std::vector<BYTE> v5 = TopDownV5RGB565();
    CDib masks;
    ASSERT_TRUE(masks.Attach(reinterpret_cast<BITMAPINFOHEADER*>(v5.data()), 0, nullptr, v5.size()));
    CDib again;
    LoadBytes(StoreBytes([&](CArchive& ar) { masks.Serialize(ar); }), [&](CArchive& ar) { again.Serialize(ar); });
    EXPECT_EQ(40u, again.GetHeader()->biSize);
    EXPECT_EQ((std::vector<COLORREF>{kRed, kGreen, kBlue, kBlack}), Pixels(again));
}

TEST(CDib, DamagedFilesFailWithoutAnEscapingException)
{
    Bytes good;
    good.Word(0x4D42).DWord(0).Word(0).Word(0).DWord(54).Append(Packed(Bmp24(2, 2, {kRed, kGreen, kBlue, kBlack})));
    struct Case { const char* what; std::vector<BYTE> bytes; };
    auto patched = [&](size_t at, DWORD v) { std::vector<BYTE> b(good.b); PatchDWord(b, at, v); return b; };
    // Offsets count from the file header: 10 is the bits offset and 18 the width, 4 bytes into the
    // information header. An offset of 40 would place the pixels inside the headers, which end at
    // 54.
    const Case cases[] = {
        {"bits offset below an information header", patched(10, 40)},
        {"bits offset far away", patched(10, 0x7FFFFFF0)},
        {"bits cut short", std::vector<BYTE>(good.b.begin(), good.b.end() - 1)},
        {"header cut short", std::vector<BYTE>(good.b.begin(), good.b.begin() + 30)},
        {"file header cut short", std::vector<BYTE>(good.b.begin(), good.b.begin() + 9)},
        {"zero width", patched(18, 0)},
    };
    for (const Case& c : cases)
    {
        CMemFile file;
        file.Write(c.bytes.data(), static_cast<UINT>(c.bytes.size()));
        // Writing leaves the position at the end. Without the rewind each case would fail for lack
        // of data, whatever its damage.
        file.SeekToBegin();
        CDib dib;
        EXPECT_FALSE(dib.ReadFromFile(&file)) << c.what;
        EXPECT_EQ(nullptr, dib.CreateDDB(nullptr)) << c.what;
    }
}
