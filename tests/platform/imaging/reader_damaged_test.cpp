// Damaged pictures are refused with a reason and one log line, never read
// past their end and never decoded into an empty picture.
#include "ImageSeeds.h"
#include "ImageTestSupport.h"
#include "ScratchFolder.h"

#include "imaging/Image.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Writes the lowest byte first, the order of BMP, icon and EMF fields. A position past the end
// makes at() throw, so a wrong offset in a test shows up instead of damaging memory.
void Put32(std::vector<BYTE>& v, size_t at, uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v.at(at + i) = BYTE(x >> (8 * i));
}

void Put16(std::vector<BYTE>& v, size_t at, uint16_t x)
{
    v.at(at) = BYTE(x);
    v.at(at + 1) = BYTE(x >> 8);
}

// Reads back what Put32 writes; the tests use it to follow record sizes and offsets inside
// metafiles.
size_t PeekSize(const std::vector<BYTE>& v, size_t at)
{
    return size_t(v.at(at)) | size_t(v.at(at + 1)) << 8 | size_t(v.at(at + 2)) << 16 | size_t(v.at(at + 3)) << 24;
}

// The bytes in a block of their own size, so a read past the end touches
// memory the heap checker or the guard page sees.
bool Decodes(const std::vector<BYTE>& bytes, DWORD kind, std::wstring* why = nullptr)
{
    std::vector<BYTE> exact(bytes);
    exact.shrink_to_fit();
    CxImage image;
    bool ok = image.Decode(exact.data(), exact.size(), kind);
    if (why != nullptr)
        *why = image.GetLastError();
    // Every call also checks that the return value and the picture agree, so a refusal that leaves
    // pixels behind fails the test even where the caller looks at the result alone.
    EXPECT_EQ(ok, image.IsValid());
    return ok;
}

} // namespace

TEST(ImageDamaged, BmpHeadersAreCheckedAgainstTheFile)
{
    struct Case { const char* what; std::vector<BYTE> bytes; };
    std::vector<Case> cases;
    std::vector<BYTE> good = MakeBmp8(3, 12, 0);
    // The undamaged file has to load first, or the refusals below would prove nothing about the
    // damage.
    ASSERT_TRUE(Decodes(good, CXIMAGE_FORMAT_BMP));
    // Each case starts from a new copy of the good file, so its damage never mixes with that of
    // another case.
    auto with = [&](const char* what, auto change) {
        std::vector<BYTE> v = good;
        change(v);
        cases.push_back({what, v});
    };
    // The offset 54 is where the file header and the 40-byte info header end, which leaves no room
    // for the colour table of an 8-bit picture.
    with("bits offset below the headers", [](std::vector<BYTE>& v) { Put32(v, 10, 14 + 40); });
    with("bits offset below the file header", [](std::vector<BYTE>& v) { Put32(v, 10, 2); });
    // So close to the largest signed 32-bit number that adding a picture size to it in 32 bits
    // would overflow.
    with("bits offset past the end", [](std::vector<BYTE>& v) { Put32(v, 10, 0x7FFFFFF0); });
    with("huge width", [](std::vector<BYTE>& v) { Put32(v, 18, 0x7FFFFFFF); });
    with("negative width", [](std::vector<BYTE>& v) { Put32(v, 18, uint32_t(-4)); });
    with("huge height", [](std::vector<BYTE>& v) { Put32(v, 22, 0x7FFFFFFF); });
    // This is -2147483648, the one 32-bit value whose sign cannot be turned: code that negates it
    // to get the row count of a top-down picture would overflow.
    with("most negative height", [](std::vector<BYTE>& v) { Put32(v, 22, 0x80000000); });
    with("zero height", [](std::vector<BYTE>& v) { Put32(v, 22, 0); });
    with("rows beyond the file", [](std::vector<BYTE>& v) { Put32(v, 22, 300); });
    with("colour count above 256", [](std::vector<BYTE>& v) { Put32(v, 46, 257); });
    // A table of 256 colours takes 256 x 4 = 1024 bytes, but the cut leaves only 100 after the
    // headers.
    with("colour table beyond the file", [](std::vector<BYTE>& v) { Put32(v, 46, 256); v.resize(14 + 40 + 100); });
    with("unknown header size", [](std::vector<BYTE>& v) { Put32(v, 14, 41); });
    // The header claims 124 bytes while the file holds 60 after the file header, so fields read by
    // the claimed size would lie past the end.
    with("header size past the end", [](std::vector<BYTE>& v) { Put32(v, 14, 124); v.resize(14 + 60); });
    with("bit count 7", [](std::vector<BYTE>& v) { Put16(v, 28, 7); });
    with("RLE8 with a 4-bit count", [](std::vector<BYTE>& v) { Put32(v, 30, BI_RLE8); Put16(v, 28, 4); });
    with("PNG inside a BMP", [](std::vector<BYTE>& v) { Put32(v, 30, BI_PNG); });
    with("cut in the header", [](std::vector<BYTE>& v) { v.resize(20); });
    with("cut in the bits", [](std::vector<BYTE>& v) { v.resize(v.size() - 1); });
    with("no BM", [](std::vector<BYTE>& v) { v[0] = 'X'; });
    // Started after the good file was decoded, so that the count below covers the damaged cases
    // alone.
    CapturedImagingLog log;
    for (const Case& c : cases) {
        std::wstring why;
        EXPECT_FALSE(Decodes(c.bytes, CXIMAGE_FORMAT_BMP, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
    // Equal counts mean one line for each refusal; a reader that logs at two levels would break
    // this.
    EXPECT_EQ(cases.size(), log.Lines().size());
}

TEST(ImageDamaged, IconDirectoriesAreCheckedAgainstTheFile)
{
    const std::vector<BYTE> good = MakeIco32();
    ASSERT_TRUE(Decodes(good, CXIMAGE_FORMAT_ICO));
    // The flag wide tells a 32-bit field from a 16-bit one. Type and count lie side by side at 2
    // and 4, so a 32-bit write to the type would change the count as well.
    struct Case { const char* what; size_t at; uint32_t value; bool wide; };
    // The directory takes 6 bytes and its one entry 16, with the size at 14 and the offset at 18;
    // the bitmap header follows at 22. Forty entries would need 6 + 40 x 16 = 646 bytes. The size
    // 0xFFFFFFF0 added to the offset 22 wraps to 6 in 32 bits, which would pass a check made on
    // the sum.
    const Case cases[] = {
        {"entry count beyond the directory", 4, 40, false},
        {"no entries", 4, 0, false},
        {"image offset past the end", 18, 0x7FFFFFF0, true},
        {"image offset inside the directory", 18, 6, true},
        {"image size past the end", 14, 0x7FFFFFF0, true},
        {"image size wrapping the offset", 14, 0xFFFFFFF0, true},
        {"type 3", 2, 3, false},
        {"bitmap header size", 22, 12345, true},
        {"bitmap twice as high as the data", 30, 60, true},
    };
    CapturedImagingLog log;
    for (const Case& c : cases) {
        std::vector<BYTE> v = good;
        if (c.wide)
            Put32(v, c.at, c.value);
        else
            Put16(v, c.at, uint16_t(c.value));
        EXPECT_FALSE(Decodes(v, CXIMAGE_FORMAT_ICO)) << c.what;
    }
    EXPECT_EQ(std::size(cases), log.Lines().size());
}

TEST(ImageDamaged, EveryReaderRefusesItsSeedCutShortOrEmptied)
{
    for (const ImageSeed& seed : MakeImageSeeds()) {
        SCOPED_TRACE(seed.name);
        // Any cut into the pixel data is refused; a cut inside the header
        // certainly is.
        for (size_t keep : {size_t(0), size_t(1), size_t(6), seed.bytes.size() / 2}) {
            // At least one byte is dropped even from a seed shorter than the wanted length, so a
            // whole seed is never passed off as a cut one.
            std::vector<BYTE> cut(seed.bytes.begin(), seed.bytes.begin() + std::min(keep, seed.bytes.size() - 1));
            EXPECT_FALSE(Decodes(cut, seed.format)) << "kept " << keep << " bytes";
        }
    }
}

// Headers shorter than one directory entry, with the directory anywhere in
// them: refused, never read past their end.
TEST(ImageDamaged, TiffHeadersShorterThanADirectoryEntryAreRefused)
{
    // A directory offset of 0 points back at the header, where the letters II would be taken for
    // an entry count of 0x4949, or 18761. The third case points at its last two bytes, which claim
    // 65535 entries with none behind them.
    const std::vector<std::vector<BYTE>> cases = {
        {'I', 'I', 42, 0, 0, 0, 0, 0, 0x78, 0x9C},
        {'I', 'I', 42, 0, 0, 0, 0, 0},
        {'I', 'I', 42, 0, 8, 0, 0, 0, 0xFF, 0xFF},
        {'M', 'M', 0, 42, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF},
        {'M', 'M', 0, 42, 0, 0, 0, 4, 0x7F, 0xFF},
    };
    for (const std::vector<BYTE>& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        EXPECT_FALSE(Decodes(bytes, CXIMAGE_FORMAT_TIF));
    }
}

TEST(ImageDamaged, PicturesOfNoPixelsAreFailures)
{
    struct Case { const char* what; DWORD kind; std::vector<BYTE> bytes; };
    std::vector<BYTE> tga = MakeTga(false, false);
    Put16(tga, 12, 0);
    std::vector<BYTE> ras = MakeRas(false);
    // All four bytes of the width are cleared, so the byte order does not matter here.
    ras[4] = ras[5] = ras[6] = ras[7] = 0;
    std::vector<BYTE> wbmp = {0, 0, 0, 3};
    std::vector<BYTE> pnm = {'P', '6', ' ', '0', ' ', '3', ' ', '2', '5', '5', '\n'};
    std::vector<BYTE> pcx = MakePcx8();
    // The width is xmax - xmin + 1, here 0 - 5 + 1 = -4, which would turn into a huge number if it
    // were kept unsigned.
    Put16(pcx, 8, 0);
    Put16(pcx, 4, 5); // xmax below xmin
    const Case cases[] = {
        {"tga 0 wide", CXIMAGE_FORMAT_TGA, tga}, {"ras 0 wide", CXIMAGE_FORMAT_RAS, ras},
        {"wbmp 0 wide", CXIMAGE_FORMAT_WBMP, wbmp}, {"ppm 0 wide", CXIMAGE_FORMAT_PNM, pnm},
        {"pcx negative width", CXIMAGE_FORMAT_PCX, pcx},
    };
    for (const Case& c : cases) {
        std::wstring why;
        EXPECT_FALSE(Decodes(c.bytes, c.kind, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

TEST(ImageDamaged, SmallFilesClaimingHugePicturesAreRefusedBeforeAllocating)
{
    // A 100-byte TGA claiming 65535 x 65535, a PNM claiming as much.
    std::vector<BYTE> tga = MakeTga(true, false);
    // 65535 x 65535 is 4294836225, which just fits in 32 unsigned bits; multiplied by the bytes of
    // a pixel it no longer does.
    Put16(tga, 12, 0xFFFF);
    Put16(tga, 14, 0xFFFF);
    EXPECT_FALSE(Decodes(tga, CXIMAGE_FORMAT_TGA));
    // The header ends the file. At three bytes a pixel it asks for 10.8 billion bytes with none
    // present.
    std::string ppm = "P6 60000 60000 255\n";
    EXPECT_FALSE(Decodes(std::vector<BYTE>(ppm.begin(), ppm.end()), CXIMAGE_FORMAT_PNM));
    // A WBMP claiming 2^28 pixels a side: the variable-length integers stop.
    EXPECT_FALSE(Decodes({0, 0, 0x81, 0x80, 0x80, 0x80, 0x00, 3, 0}, CXIMAGE_FORMAT_WBMP));
}

TEST(ImageDamaged, LoadingAMissingOrDamagedFileFailsWithOneLogLine)
{
    ScratchFolder folder;
    CString bad = folder.Path(L"bad.png");
    // The PNG signature and the length of the first chunk, then nothing: the file is recognised as
    // a PNG but ends before the chunk's type.
    WriteWholeFile(bad, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13});
    // Must exist before the two pictures, because their constructors do the loading and the
    // logging.
    CapturedImagingLog log;
    CxImage missing(folder.Path(L"missing.png"), CXIMAGE_FORMAT_PNG);
    CxImage damaged(bad, CXIMAGE_FORMAT_PNG);
    EXPECT_FALSE(missing.IsValid());
    EXPECT_FALSE(damaged.IsValid());
    // An assertion that stops the test, since the next lines index both entries. Their order is
    // that in which the pictures were constructed.
    ASSERT_EQ(2u, log.Lines().size());
    EXPECT_NE(std::wstring::npos, log.Lines()[0].find(L"missing.png"));
    EXPECT_NE(std::wstring::npos, log.Lines()[1].find(L"bad.png"));
}

TEST(ImageDamaged, AnIconWithOneDamagedPictureShowsTheNextBest)
{
    // Two entries: a damaged 32 x 32 one first, then the good 4 x 3 one.
    const std::vector<BYTE> good = MakeIco32();
    // The good file without its directory and single entry, 6 + 16 bytes, leaves the bare picture
    // data.
    const std::vector<BYTE> image(good.begin() + 22, good.end());
    std::vector<BYTE> v = {0, 0, 1, 0, 2, 0};
    // The entry gives 40 bytes at offset 38, directly behind the directory and its two entries: 6
    // + 2 x 16.
    const BYTE big[16] = {32, 32, 0, 0, 1, 0, 32, 0, 40, 0, 0, 0, 38, 0, 0, 0};
    v.insert(v.end(), big, big + 16);
    v.insert(v.end(), good.begin() + 6, good.begin() + 22);
    Put32(v, 6 + 16 + 12, 38 + 40); // the good entry's offset, behind the damaged header
    // Its header size reads as 0xEEEEEEEE instead of 40, so this picture cannot be decoded.
    std::vector<BYTE> damaged(40, 0xEE);
    v.insert(v.end(), damaged.begin(), damaged.end());
    v.insert(v.end(), image.begin(), image.end());
    CxImage icon;
    ASSERT_TRUE(icon.Decode(v.data(), v.size(), CXIMAGE_FORMAT_ICO)) << icon.GetLastError();
    // The width tells which entry was used: 32 would mean the damaged one.
    EXPECT_EQ(kSeedWidth, icon.GetWidth());
    // With the good entry gone too, the first entry's reason is given.
    v.resize(38 + 40 + 10);
    EXPECT_FALSE(icon.Decode(v.data(), v.size(), CXIMAGE_FORMAT_ICO));
}

TEST(ImageDamaged, MetafileRecordsThatWouldMisleadGdiAreRefusedOrSkipped)
{
    // Selecting a palette: the player may take the word after the index as
    // the index; here that word is 0xFFFF, far beyond the two objects.
    const char* wmfHex =
        "d7cdc69a000000000000a005d002a00500000000c155"          // placeable header
        "010009000003320000000200070000000000"                  // two objects
        "050000000c02d002a005"                                  // window extent
        "07000000fc020000ff0000000000"                          // brush
        "040000002d010000"                                      // select 0
        "070000001b04d002d00200000000"                          // rectangle
        "0700000034020000ffffff000000"                          // select palette 0, then 0xFFFF
        "040000002d010100"
        "04000000f0010000"
        "030000000000";
    std::vector<BYTE> wmf;
    for (const char* p = wmfHex; p[0] && p[1]; p += 2)
        wmf.push_back(BYTE(std::stoi(std::string(p, 2), nullptr, 16)));
    std::wstring why;
    EXPECT_FALSE(Decodes(wmf, CXIMAGE_FORMAT_WMF, &why));
    // The exact text is compared so that a refusal for some other reason, such as a bad header,
    // does not pass for the record check.
    EXPECT_EQ(L"the metafile holds a damaged or unsupported record", why);

    // An arc whose box is two billion units high would keep GDI busy for
    // minutes: it is left out and the rest is drawn.
    RECT frame = {0, 0, 1000, 1000};
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    // From INT_MIN to 19 is 2147483667 units, more than a signed 32-bit height can hold. The
    // ellipse below spans 2^31 each way, one more than that limit.
    Arc(dc, 0, INT_MIN, 19, 19, 0, 10, 10, 0);
    Ellipse(dc, -(1 << 30), -(1 << 30), 1 << 30, 1 << 30);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT box = {0, 0, 10, 10};
    // Drawn after the oversized shapes, so its pixels show that playing went on past them.
    FillRect(dc, &box, red);
    DeleteObject(red);
    HENHMETAFILE emf = CloseEnhMetaFile(dc);
    // The first call, without a buffer, returns the size; the second fills the bytes.
    std::vector<BYTE> bytes(GetEnhMetaFileBits(emf, 0, nullptr));
    GetEnhMetaFileBits(emf, UINT(bytes.size()), bytes.data());
    DeleteEnhMetaFile(emf);
    const DWORD started = GetTickCount();
    CxImage image;
    ASSERT_TRUE(image.Decode(bytes.data(), bytes.size(), CXIMAGE_FORMAT_WMF)) << image.GetLastError();
    EXPECT_LT(GetTickCount() - started, 2000u);
    const RGBQUAD corner = image.GetPixelColor(1, 1);
    // White also has red at 255, so the green value is needed to tell the box from white paper.
    EXPECT_EQ(255, corner.rgbRed);
    EXPECT_EQ(0, corner.rgbGreen);
}

TEST(ImageDamaged, MetafileFontsWithUnendedNamesOrWildAnglesAreRefused)
{
    RECT frame = {0, 0, 1000, 1000};
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    HFONT font = CreateFontW(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, L"Arial");
    HGDIOBJ old = SelectObject(dc, font);
    TextOutW(dc, 1, 1, L"A", 1);
    // The old font goes back first, because a font still selected into a device context must not
    // be deleted.
    SelectObject(dc, old);
    DeleteObject(font);
    HENHMETAFILE emf = CloseEnhMetaFile(dc);
    std::vector<BYTE> good(GetEnhMetaFileBits(emf, 0, nullptr));
    GetEnhMetaFileBits(emf, UINT(good.size()), good.data());
    DeleteEnhMetaFile(emf);
    ASSERT_TRUE(Decodes(good, CXIMAGE_FORMAT_WMF));
    size_t fontAt = 0;
    // Each record starts with its type and its size, four bytes each. The header is a record too,
    // so its size at offset 4 leads to the first record after it, and each size leads on to the
    // next. The bound keeps both fields inside the data.
    for (size_t pos = PeekSize(good, 4); pos + 8 <= good.size(); pos += PeekSize(good, pos + 4))
        if (PeekSize(good, pos) == EMR_EXTCREATEFONTINDIRECTW)
            fontAt = pos;
    // Offset 0 belongs to the header record, so 0 can stand for not found.
    ASSERT_NE(0u, fontAt);
    std::vector<BYTE> unended = good;
    // The face name takes 32 characters of two bytes, offsets 40 to 103 of the record. Filling
    // them all leaves no terminator, so code that looks for one would run on into the bytes behind
    // the name.
    for (size_t i = 40; i < 104; i += 2)
        Put16(unended, fontAt + i, 'A');
    EXPECT_FALSE(Decodes(unended, CXIMAGE_FORMAT_WMF));
    std::vector<BYTE> spun = good;
    // Angles are in tenths of a degree, so a full turn is 3600 and this value is over eighteen
    // turns backwards.
    Put32(spun, fontAt + 24, uint32_t(-65536)); // orientation
    EXPECT_FALSE(Decodes(spun, CXIMAGE_FORMAT_WMF));
}

TEST(ImageDamaged, MetafileBlitsReadingOutsideTheirBitmapAreRefused)
{
    const std::vector<BYTE> good = MakeRichEmf();
    ASSERT_TRUE(Decodes(good, CXIMAGE_FORMAT_WMF));
    size_t at = 0;
    for (size_t pos = PeekSize(good, 4); pos + 8 <= good.size(); pos += PeekSize(good, pos + 4))
        if (PeekSize(good, pos) == EMR_STRETCHDIBITS)
            at = pos;
    ASSERT_NE(0u, at);
    struct Case { const char* what; size_t field; uint32_t value; };
    // Within the record, 32 and 36 hold the source's left and top and 40 its width. The first
    // value is a width of 4 with its highest byte damaged; a negative width means a mirrored
    // source, here five pixels wide.
    const Case cases[] = {
        {"source wider than the bitmap", 40, 0x5A000004}, {"source left of the bitmap", 32, uint32_t(-1)},
        {"source below the bitmap", 36, 3}, {"mirrored past the edge", 40, uint32_t(-5)},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> v = good;
        Put32(v, at + c.field, c.value);
        EXPECT_FALSE(Decodes(v, CXIMAGE_FORMAT_WMF)) << c.what;
    }
}

TEST(ImageDamaged, MetafileMasksWithWrongHeaderSizesAreRefused)
{
    const std::vector<BYTE> good = MakeRichEmf();
    size_t at = 0;
    for (size_t pos = PeekSize(good, 4); pos + 8 <= good.size(); pos += PeekSize(good, pos + 4))
        if (PeekSize(good, pos) == EMR_MASKBLT)
            at = pos;
    // Without a masked blit in the recording there is nothing to damage, so the test is skipped
    // instead of failing.
    if (at == 0)
        GTEST_SKIP() << "this system records masked blits otherwise";
    ASSERT_TRUE(Decodes(good, CXIMAGE_FORMAT_WMF));
    std::vector<BYTE> v = good;
    // The field at 112 holds the mask header's offset counted from the start of the record, hence
    // the added position.
    const size_t maskHeader = at + PeekSize(v, at + 112);
    // The lower 16 bits still read 0x28, the usual 40, so a check that looks at those alone would
    // miss the damage.
    Put32(v, maskHeader, 0xFF0028); // the mask's header size
    EXPECT_FALSE(Decodes(v, CXIMAGE_FORMAT_WMF));
}

TEST(ImageDamaged, MetafilesRestoringStatesNeverSavedAreRefused)
{
    // The system's player walks back its list of saved states as far as a
    // restore record asks, without looking: 2^31 states back crashed it.
    RECT frame = {0, 0, 1000, 1000};
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    SaveDC(dc);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT box = {0, 0, 10, 10};
    FillRect(dc, &box, red);
    DeleteObject(red);
    // Pairs with the one SaveDC above, so the good file restores exactly what it saved and must
    // load.
    RestoreDC(dc, -1);
    HENHMETAFILE emf = CloseEnhMetaFile(dc);
    std::vector<BYTE> good(GetEnhMetaFileBits(emf, 0, nullptr));
    GetEnhMetaFileBits(emf, UINT(good.size()), good.data());
    DeleteEnhMetaFile(emf);
    ASSERT_TRUE(Decodes(good, CXIMAGE_FORMAT_WMF));

    size_t restore = 0;
    for (size_t at = PeekSize(good, 4); at + 8 <= good.size(); at += PeekSize(good, at + 4))
        if (PeekSize(good, at) == EMR_RESTOREDC)
            restore = at;
    ASSERT_NE(0u, restore);
    // With one state saved, -2 goes back one too far, and 0 and 2 are no steps back at all. The
    // first value is the lowest 32-bit number.
    for (uint32_t level : {0x80000000u, uint32_t(-2), 0u, 2u})
    {
        std::vector<BYTE> bad(good);
        // The level follows the record's type and size, at offset 8.
        Put32(bad, restore + 8, level);
        EXPECT_FALSE(Decodes(bad, CXIMAGE_FORMAT_WMF)) << int32_t(level);
    }
}
