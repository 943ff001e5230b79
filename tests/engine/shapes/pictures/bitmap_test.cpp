/*
 * Covers the device-independent bitmap class along its ways in and out: BMP files, archive
 * records, device bitmaps and drawing. Input is mostly built byte by byte, loaded through a
 * scratch file by LoadFile, and then judged by the stored bytes or by pixels drawn on a canvas. A
 * 2 x 2 picture of red, green, blue and black recurs, since a flipped row order or swapped colour
 * channels would change its drawn pixels. Damage tests load a picture beforehand where they need
 * to show that a failed load leaves the old one in place.
 */
#include "engine/base/FOBitmap.h"
#include "ScratchFolder.h"

#include "tests/engine/ArchiveBytes.h"
#include "tests/engine/shapes/core/Canvas.h"
#include "tests/engine/shapes/pictures/PictureBytes.h"

#include <gtest/gtest.h>

namespace {
const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
const COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);

// 4 bits a pixel, 65 pixels wide, 2 rows: rows of 33 packed bytes padded to
// 36; colour i of the table is (i, 2i, 3i).
Bytes FourBitHeaderArea()
{
    // The header's colour count stays 0, which in a BMP means the full 16 for 4 bits. Table
    // entries are stored blue, green, red, reserved, hence 3i first. The area is 40 + 16 * 4 = 104
    // bytes.
    Bytes area = InfoHeader(65, 2, 4);
    for (int i = 0; i < 16; ++i)
        area.Byte(static_cast<BYTE>(3 * i)).Byte(static_cast<BYTE>(2 * i)).Byte(static_cast<BYTE>(i)).Byte(0);
    return area;
}

std::vector<BYTE> FourBitRows()
{
    // The three padding bytes that end each row stay 0, so the rows can be compared byte for byte
    // after storing.
    std::vector<BYTE> rows(72, 0);
    for (int i = 0; i < 33; ++i)
    {
        rows[i] = static_cast<BYTE>(i * 7);
        rows[36 + i] = static_cast<BYTE>(255 - i);
    }
    return rows;
}

// Serialize also loads, so the image cannot be const even though storing is all that happens here.
std::vector<BYTE> Store(CFOBitmap& image)
{
    return StoreBytes([&](CArchive& ar) { image.Serialize(ar); });
}

// Loads the bytes as a BMP file through a scratch file.
BOOL LoadFile(CFOBitmap& image, const std::vector<BYTE>& bytes)
{
    ScratchFolder scratch;
    const CString path = scratch.Path(L"picture.bmp");
    WriteWholeFile(path, bytes);
    return image.LoadBmpFile(path);
}

// The picture drawn 1:1 at the top left of a white canvas.
void DrawOn(CFOBitmap& image, Canvas& canvas)
{
    image.Draw(canvas.dc(), 0, 0, image.GetWidth(), image.GetHeight(), 0, 0, image.GetWidth(), image.GetHeight(),
               SRCCOPY);
}

void ExpectRedGreenBlueTopRow(CFOBitmap& image)
{
    // A flipped picture would show blue at the top left, and a swap of red and blue would exchange
    // (0, 0) with (0, 1).
    Canvas canvas(8, 8);
    DrawOn(image, canvas);
    EXPECT_EQ(kRed, canvas.at(0, 0));
    EXPECT_EQ(kGreen, canvas.at(1, 0));
    EXPECT_EQ(kBlue, canvas.at(0, 1));
    EXPECT_EQ(kBlack, canvas.at(1, 1));
}
}

TEST(CFOBitmapRecord, StoresTheHandWrittenBmpForm)
{
    CFOBitmap image;
    ASSERT_TRUE(LoadFile(image, BmpFile(FourBitHeaderArea(), FourBitRows())));
    EXPECT_EQ(65, image.GetWidth());
    EXPECT_EQ(4, image.GetBitsPerPixel());
    EXPECT_EQ(16, image.GetColorCount());

    // 14 + 40 + 64 bytes before the rows; two rows of 36 bytes.
    Bytes fixture;
    // The rows start at 14 + 40 + 64 = 118 and the file ends at 118 + 72 = 190.
    fixture.Word(0x4D42).DWord(190).Word(0).Word(0).DWord(118);
    // The loaded file gave 0 as its image size, while the record must carry the real 72. The rest
    // of the header is unchanged, including the colour count of 0.
    Bytes header = InfoHeader(65, 2, 4, BI_RGB, 72);
    Bytes table = FourBitHeaderArea();
    // Skips the 40-byte header at the front of the area and takes the 64 bytes of colour table
    // behind it.
    fixture.Append(header.b).Raw(table.b.data() + 40, 64).Append(FourBitRows());
    const std::vector<BYTE> stored = Store(image);
    EXPECT_EQ(fixture.b, stored);

    CFOBitmap loaded;
    LoadBytes(stored, [&](CArchive& ar) { loaded.Serialize(ar); });
    // Storing the loaded image again must reproduce the record, which checks header, colours and
    // rows at once.
    EXPECT_EQ(stored, Store(loaded));
    ASSERT_NE(nullptr, loaded.GetPalette());
    EXPECT_EQ(16, loaded.GetPalette()->GetEntryCount());
}

TEST(CFOBitmapRecord, EmptyImagesAndForeignRecords)
{
    // An empty image stores 14 zero bytes, which load as no picture.
    CFOBitmap empty;
    const std::vector<BYTE> stored = Store(empty);
    EXPECT_EQ(std::vector<BYTE>(14, 0), stored);

    // A record not starting with "BM": 14 bytes are read, the picture stays.
    CFOBitmap image;
    ASSERT_TRUE(LoadFile(image, Bmp24(2, 2, {kRed, kGreen, kBlue, kBlack})));
    Bytes foreign;
    // The two-byte type and 12 zeros make up the 14 bytes of a file header. The 77 behind them is
    // read correctly only if Serialize consumed exactly those 14.
    foreign.Word(0x1234).Zeros(12).DWord(77);
    int marker = 0;
    LoadBytes(foreign.b, [&](CArchive& ar) {
        image.Serialize(ar);
        ar >> marker;
    });
    EXPECT_EQ(77, marker);
    EXPECT_EQ(2, image.GetWidth());
    ExpectRedGreenBlueTopRow(image);
}

TEST(CFOBitmapRecord, DamagedRecordsThrowAndKeepThePicture)
{
    CFOBitmap source;
    ASSERT_TRUE(LoadFile(source, Bmp24(2, 2, {kRed, kGreen, kBlue, kBlack})));
    const std::vector<BYTE> good = Store(source);
    struct Damage { const char* what; size_t at; DWORD value; };
    // Offsets count from the start of the record: 10 is the offset of the rows in the file header,
    // and the information header begins at 14, with width at 18, height at 22, depth at 28 and
    // compression at 30. 0xFFFFFFFE is -2 as a signed width.
    const Damage cases[] = {
        {"bits offset inside the file header", 10, 20},
        {"bits offset far beyond any header", 10, 0x7FFFFFFF},
        {"huge width", 18, 0x7FFFFFFF},
        {"negative width", 18, 0xFFFFFFFE},
        {"zero height", 22, 0},
        {"unknown depth", 28, 7},
        {"run-length compression", 30, BI_RLE8},
    };
    for (const Damage& c : cases)
    {
        std::vector<BYTE> bytes(good);
        // The depth is a 16-bit field; a four-byte write would run on into the compression at 30.
        if (c.at == 28)
            PatchWord(bytes, c.at, static_cast<WORD>(c.value));
        else
            PatchDWord(bytes, c.at, c.value);
        CFOBitmap image;
        // The earlier picture is 1 wide and the damaged record comes from one 2 wide, so a width
        // of 1 afterwards shows that nothing was taken over.
        ASSERT_TRUE(LoadFile(image, Bmp24(1, 1, {kWhite})));
        bool thrown = false;
        try
        {
            LoadBytes(bytes, [&](CArchive& ar) { image.Serialize(ar); });
        }
        catch (CException* e)
        {
            // MFC exceptions caught by pointer are released through Delete, not by the delete
            // operator.
            e->Delete();
            thrown = true;
        }
        EXPECT_TRUE(thrown) << c.what;
        EXPECT_EQ(1, image.GetWidth()) << c.what;
    }
    // Every cut of the record fails the same way.
    for (size_t cut = 14; cut < good.size(); cut += 7)
    {
        CFOBitmap image;
        bool thrown = false;
        try
        {
            LoadBytes(std::vector<BYTE>(good.begin(), good.begin() + cut), [&](CArchive& ar) { image.Serialize(ar); });
        }
        catch (CException* e)
        {
            e->Delete();
            thrown = true;
        }
        EXPECT_TRUE(thrown) << cut;
        EXPECT_FALSE(image.HasBits()) << cut;
    }
}

TEST(CFOBitmapFile, DamagedFilesAreRefusedAndThePreviousPictureKept)
{
    const std::vector<BYTE> good = Bmp24(2, 2, {kRed, kGreen, kBlue, kBlack});
    struct Case { const char* what; std::vector<BYTE> bytes; };
    std::vector<Case> cases;
    // Patches a fresh copy, so every damaged file made this way differs from the good one in a
    // single four-byte place.
    auto patched = [&](size_t at, DWORD v) { std::vector<BYTE> b(good); PatchDWord(b, at, v); return b; };
    cases.push_back({"not a BMP file", patched(0, 0x00004949)});
    cases.push_back({"five bytes", std::vector<BYTE>(good.begin(), good.begin() + 5)});
    // The headers take 14 + 40 = 54 bytes, so an offset of 30 points into the information header.
    cases.push_back({"bits offset below the headers", patched(10, 30)});
    cases.push_back({"bits offset past the end", patched(10, 5000)});
    cases.push_back({"negative width", patched(18, static_cast<DWORD>(-2))});
    cases.push_back({"height beyond the limit", patched(22, 100000)});
    // 12 is the size of the older BITMAPCOREHEADER, whose fields are laid out differently.
    cases.push_back({"core header", patched(14, 12)});
    cases.push_back({"rows cut short", std::vector<BYTE>(good.begin(), good.end() - 3)});
    // An 8-bit picture whose colour table would run past the file.
    cases.push_back({"colour table beyond the file", BmpFile(InfoHeader(2, 2, 8), std::vector<BYTE>(8, 0))});
    // One bit a pixel allows two colours and the header claims three. The 12 zero bytes supply all
    // three table entries, so the count is at fault and not the file length.
    cases.push_back({"more colours than the depth has", BmpFile(InfoHeader(2, 2, 1, BI_RGB, 0, 3).Zeros(12),
                                                                 std::vector<BYTE>(8, 0))});
    for (const Case& c : cases)
    {
        CFOBitmap image;
        // The good picture goes in first; the checks after the refused load must still find it.
        ASSERT_TRUE(LoadFile(image, good));
        EXPECT_FALSE(LoadFile(image, c.bytes)) << c.what;
        EXPECT_EQ(2, image.GetWidth()) << c.what;
        ExpectRedGreenBlueTopRow(image);
    }
    // A missing file is a plain failure too.
    CFOBitmap image;
    EXPECT_FALSE(image.LoadBmpFile(L"C:\\no\\such\\folder\\picture.bmp"));
}

TEST(CFOBitmapFile, OtherHeaderFormsLoadAsThePlainForm)
{
    // Top-down rows.
    std::vector<BYTE> topDown = Bmp24(2, 2, {kBlue, kBlack, kRed, kGreen});
    // The builder writes the last given row first, so red and green come first in the file. A
    // negative height marks the first stored row as the top one, which puts them at the top of the
    // picture.
    PatchLong(topDown, 22, -2);
    // A version-5 header with the plain 32-bit masks.
    Bytes v5;
    // The masks lie inside the 124-byte header, not behind it, so the rows start at 14 + 124 =
    // 138. The fields up to the alpha mask fill 56 bytes and zeros fill the rest.
    v5.DWord(124).Long(2).Long(2).Word(1).Word(32).DWord(BI_BITFIELDS).DWord(16).Long(0).Long(0).DWord(0).DWord(0)
        .DWord(0xFF0000).DWord(0x00FF00).DWord(0x0000FF).DWord(0xFF000000).Zeros(124 - 56);
    // Pixels are blue, green, red, alpha, with the bottom row first: blue and black, then red and
    // green.
    std::vector<BYTE> rows32 = {255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 0, 255, 0, 255};
    struct Case { const char* what; std::vector<BYTE> bytes; int bpp; };
    const Case cases[] = {
        {"top-down rows", topDown, 24},
        {"version-5 header", BmpFile(v5, rows32), 32},
    };
    for (const Case& c : cases)
    {
        CFOBitmap image;
        ASSERT_TRUE(LoadFile(image, c.bytes)) << c.what;
        EXPECT_EQ(c.bpp, image.GetBitsPerPixel()) << c.what;
        // Whatever header the file had, the image keeps the plain 40-byte one with a positive
        // height, so other code sees one form.
        EXPECT_EQ(40u, image.GetHeader()->biSize) << c.what;
        EXPECT_EQ(2, image.GetHeader()->biHeight) << c.what;
        ExpectRedGreenBlueTopRow(image);
    }
}

TEST(CFOBitmapFile, SavesThroughASafeFileAndLoadsBack)
{
    ScratchFolder scratch;
    const CString path = scratch.Path(L"saved.bmp");
    CFOBitmap empty;
    EXPECT_FALSE(empty.SaveToBmpFile(path));
    // A refused save must not leave even an empty file behind.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(path));

    CFOBitmap image;
    ASSERT_TRUE(LoadFile(image, Bmp24(2, 2, {kRed, kGreen, kBlue, kBlack})));
    ASSERT_TRUE(image.SaveToBmpFile(path));
    // The file and the archive record are the same bytes, so a change to one form has to be made
    // in the other.
    EXPECT_EQ(Store(image), ReadWholeFile(path));
    CFOBitmap loaded;
    ASSERT_TRUE(loaded.LoadBmpFile(path));
    ExpectRedGreenBlueTopRow(loaded);
    EXPECT_FALSE(image.SaveToBmpFile(scratch.Path(L"missing\\saved.bmp")));
}

TEST(CFOBitmapConversion, DeviceBitmapsInAndOut)
{
    // A screen-compatible (32-bit) bitmap becomes a 24-bit image.
    CDC memDC;
    memDC.CreateCompatibleDC(nullptr);
    CBitmap colour;
    HDC hScreen = ::GetDC(nullptr);
    // Made compatible with the screen DC, because a new memory DC holds a 1 x 1 monochrome bitmap
    // and one compatible with it would be monochrome too.
    colour.Attach(::CreateCompatibleBitmap(hScreen, 2, 2));
    ::ReleaseDC(nullptr, hScreen);
    CBitmap* pOld = memDC.SelectObject(&colour);
    memDC.SetPixel(0, 0, kRed);
    memDC.SetPixel(1, 0, kGreen);
    memDC.SetPixel(0, 1, kBlue);
    memDC.SetPixel(1, 1, kBlack);
    // GetDIBits requires that the bitmap is not selected into a DC, so it is taken out before the
    // conversion.
    memDC.SelectObject(pOld);
    CFOBitmap image;
    ASSERT_TRUE(image.CreateFromBitmap(nullptr, &colour));
    EXPECT_EQ(24, image.GetBitsPerPixel());
    EXPECT_EQ(0, image.GetColorCount());
    EXPECT_EQ(nullptr, image.GetPalette());
    // A 24-bit image has no colour table and so no palette, yet the call reports success: having
    // nothing to build is not a failure.
    EXPECT_TRUE(image.CreatePalette());
    ExpectRedGreenBlueTopRow(image);

    // The image as a device bitmap again, 1:1.
    CBitmap* pDDB = image.CreateDDB(nullptr);
    ASSERT_NE(nullptr, pDDB);
    BITMAP bm = {};
    pDDB->GetBitmap(&bm);
    EXPECT_EQ(2, bm.bmWidth);
    EXPECT_EQ(2, bm.bmHeight);
    pOld = memDC.SelectObject(pDDB);
    EXPECT_EQ(kGreen, memDC.GetPixel(1, 0));
    EXPECT_EQ(kBlue, memDC.GetPixel(0, 1));
    memDC.SelectObject(pOld);
    delete pDDB;

    // A monochrome bitmap stays at 1 bit with a 2-colour palette.
    const WORD rows[2] = {0x0080, 0x0040}; // first byte of each row: bit 7 is the left pixel
    CBitmap mono;
    mono.CreateBitmap(2, 2, 1, 1, rows);
    CFOBitmap bits;
    ASSERT_TRUE(bits.CreateFromBitmap(nullptr, &mono));
    EXPECT_EQ(1, bits.GetBitsPerPixel());
    ASSERT_NE(nullptr, bits.GetPalette());
    EXPECT_EQ(2, bits.GetPalette()->GetEntryCount());
    // A red background differs from both colours of the picture, so pixels that were not drawn
    // would be noticed.
    Canvas canvas(4, 4, kRed);
    DrawOn(bits, canvas);
    EXPECT_EQ(kWhite, canvas.at(0, 0));
    EXPECT_EQ(kBlack, canvas.at(1, 0));
    EXPECT_EQ(kBlack, canvas.at(0, 1));
    EXPECT_EQ(kWhite, canvas.at(1, 1));

    // Nothing to take: the image stays as it was.
    CBitmap none;
    // The CBitmap has no GDI bitmap attached, and the failed call must leave the earlier 2 x 2
    // image in place.
    EXPECT_FALSE(image.CreateFromBitmap(nullptr, &none));
    EXPECT_EQ(2, image.GetWidth());
}

TEST(CFOBitmapDraw, StretchesTheWholePicture)
{
    CFOBitmap image;
    ASSERT_TRUE(LoadFile(image, Bmp24(2, 2, {kRed, kGreen, kBlue, kBlack})));
    Canvas canvas(20, 20);
    // The result is the 2 source rows, not the 20 rows covered. Each source pixel fills a 10 x 10
    // block, and the samples at 4 and 15 lie well inside the blocks, away from the border at 10.
    EXPECT_EQ(2, image.Draw(canvas.dc(), 0, 0, 20, 20, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(kRed, canvas.at(4, 4));
    EXPECT_EQ(kGreen, canvas.at(15, 4));
    EXPECT_EQ(kBlue, canvas.at(4, 15));
    EXPECT_EQ(kBlack, canvas.at(15, 15));
    CFOBitmap empty;
    // With no picture loaded, Draw reports 0 rows.
    EXPECT_EQ(0, empty.Draw(canvas.dc(), 0, 0, 20, 20, 0, 0, 2, 2, SRCCOPY));
}
