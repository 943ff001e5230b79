// Damaged pictures are refused with a reason and one log line, never read
// past their end and never decoded into an empty picture.
#include "ImageSeeds.h"
#include "ImageTestSupport.h"
#include "ScratchFolder.h"

#include "imaging/Image.h"

#include <gtest/gtest.h>

namespace {

void Put32(std::vector<BYTE>& v, size_t at, uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v[at + i] = BYTE(x >> (8 * i));
}

void Put16(std::vector<BYTE>& v, size_t at, uint16_t x)
{
    v[at] = BYTE(x);
    v[at + 1] = BYTE(x >> 8);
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
    EXPECT_EQ(ok, image.IsValid());
    return ok;
}

} // namespace

TEST(ImageDamaged, BmpHeadersAreCheckedAgainstTheFile)
{
    struct Case { const char* what; std::vector<BYTE> bytes; };
    std::vector<Case> cases;
    std::vector<BYTE> good = MakeBmp8(3, 12, 0);
    ASSERT_TRUE(Decodes(good, CXIMAGE_FORMAT_BMP));
    auto with = [&](const char* what, auto change) {
        std::vector<BYTE> v = good;
        change(v);
        cases.push_back({what, v});
    };
    with("bits offset below the headers", [](std::vector<BYTE>& v) { Put32(v, 10, 14 + 40); });
    with("bits offset below the file header", [](std::vector<BYTE>& v) { Put32(v, 10, 2); });
    with("bits offset past the end", [](std::vector<BYTE>& v) { Put32(v, 10, 0x7FFFFFF0); });
    with("huge width", [](std::vector<BYTE>& v) { Put32(v, 18, 0x7FFFFFFF); });
    with("negative width", [](std::vector<BYTE>& v) { Put32(v, 18, uint32_t(-4)); });
    with("huge height", [](std::vector<BYTE>& v) { Put32(v, 22, 0x7FFFFFFF); });
    with("most negative height", [](std::vector<BYTE>& v) { Put32(v, 22, 0x80000000); });
    with("zero height", [](std::vector<BYTE>& v) { Put32(v, 22, 0); });
    with("rows beyond the file", [](std::vector<BYTE>& v) { Put32(v, 22, 300); });
    with("colour count above 256", [](std::vector<BYTE>& v) { Put32(v, 46, 257); });
    with("colour table beyond the file", [](std::vector<BYTE>& v) { Put32(v, 46, 256); v.resize(14 + 40 + 100); });
    with("unknown header size", [](std::vector<BYTE>& v) { Put32(v, 14, 41); });
    with("header size past the end", [](std::vector<BYTE>& v) { Put32(v, 14, 124); v.resize(14 + 60); });
    with("bit count 7", [](std::vector<BYTE>& v) { Put16(v, 28, 7); });
    with("RLE8 with a 4-bit count", [](std::vector<BYTE>& v) { Put32(v, 30, BI_RLE8); Put16(v, 28, 4); });
    with("PNG inside a BMP", [](std::vector<BYTE>& v) { Put32(v, 30, BI_PNG); });
    with("cut in the header", [](std::vector<BYTE>& v) { v.resize(20); });
    with("cut in the bits", [](std::vector<BYTE>& v) { v.resize(v.size() - 1); });
    with("no BM", [](std::vector<BYTE>& v) { v[0] = 'X'; });
    CapturedImagingLog log;
    for (const Case& c : cases) {
        std::wstring why;
        EXPECT_FALSE(Decodes(c.bytes, CXIMAGE_FORMAT_BMP, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
    EXPECT_EQ(cases.size(), log.Lines().size());
}

TEST(ImageDamaged, IconDirectoriesAreCheckedAgainstTheFile)
{
    const std::vector<BYTE> good = MakeIco32();
    ASSERT_TRUE(Decodes(good, CXIMAGE_FORMAT_ICO));
    struct Case { const char* what; size_t at; uint32_t value; bool wide; };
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
            std::vector<BYTE> cut(seed.bytes.begin(), seed.bytes.begin() + std::min(keep, seed.bytes.size() - 1));
            EXPECT_FALSE(Decodes(cut, seed.format)) << "kept " << keep << " bytes";
        }
    }
}

TEST(ImageDamaged, PicturesOfNoPixelsAreFailures)
{
    struct Case { const char* what; DWORD kind; std::vector<BYTE> bytes; };
    std::vector<BYTE> tga = MakeTga(false, false);
    Put16(tga, 12, 0);
    std::vector<BYTE> ras = MakeRas(false);
    ras[4] = ras[5] = ras[6] = ras[7] = 0;
    std::vector<BYTE> wbmp = {0, 0, 0, 3};
    std::vector<BYTE> pnm = {'P', '6', ' ', '0', ' ', '3', ' ', '2', '5', '5', '\n'};
    std::vector<BYTE> pcx = MakePcx8();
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
    Put16(tga, 12, 0xFFFF);
    Put16(tga, 14, 0xFFFF);
    EXPECT_FALSE(Decodes(tga, CXIMAGE_FORMAT_TGA));
    std::string ppm = "P6 60000 60000 255\n";
    EXPECT_FALSE(Decodes(std::vector<BYTE>(ppm.begin(), ppm.end()), CXIMAGE_FORMAT_PNM));
    // A WBMP claiming 2^28 pixels a side: the variable-length integers stop.
    EXPECT_FALSE(Decodes({0, 0, 0x81, 0x80, 0x80, 0x80, 0x00, 3, 0}, CXIMAGE_FORMAT_WBMP));
}

TEST(ImageDamaged, LoadingAMissingOrDamagedFileFailsWithOneLogLine)
{
    ScratchFolder folder;
    CString bad = folder.Path(L"bad.png");
    WriteWholeFile(bad, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13});
    CapturedImagingLog log;
    CxImage missing(folder.Path(L"missing.png"), CXIMAGE_FORMAT_PNG);
    CxImage damaged(bad, CXIMAGE_FORMAT_PNG);
    EXPECT_FALSE(missing.IsValid());
    EXPECT_FALSE(damaged.IsValid());
    ASSERT_EQ(2u, log.Lines().size());
    EXPECT_NE(std::wstring::npos, log.Lines()[0].find(L"missing.png"));
    EXPECT_NE(std::wstring::npos, log.Lines()[1].find(L"bad.png"));
}
