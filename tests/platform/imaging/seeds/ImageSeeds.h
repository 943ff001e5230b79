// Small real picture files of every kind the imaging layer reads, made here
// with the codec libraries, with GDI or by hand, each with the pixels it
// must decode to. The reader tests check them; the fuzz program mutates them.
#pragma once

#include "imaging/ImageFormats.h"

#include <string>
#include <vector>

struct ImageSeed
{
    DWORD format;
    std::string name;
    std::vector<BYTE> bytes;
    DWORD width;
    DWORD height;
    // Expected colours, rows top first (COLORREF, alpha in the high byte: 0
    // opaque, else 255 - alpha as stored... see Alpha below). Empty: only the
    // size is checked (metafiles, drawn by GDI).
    std::vector<COLORREF> pixels;
    std::vector<BYTE> alpha;  // expected alpha per pixel; empty: all 255
    int tolerance = 0;        // per channel
};

// The 4 x 3 picture most seeds hold.
constexpr DWORD kSeedWidth = 4, kSeedHeight = 3;
extern const COLORREF kSeedColors[kSeedWidth * kSeedHeight];

// The 4 x 3 picture as BGRA bytes (opaque).
std::vector<BYTE> SeedBgra();

std::vector<ImageSeed> MakeImageSeeds();

// Hand-made builders the damaged-file tests reuse.
std::vector<BYTE> MakeBmp8(LONG height, DWORD clrUsed, DWORD bitsOffsetDelta);
std::vector<BYTE> MakeIco32();
std::vector<BYTE> MakeTga(bool rle, bool topDown);
std::vector<BYTE> MakePcx8();
std::vector<BYTE> MakeWbmp();
std::vector<BYTE> MakePpm(bool binary);
std::vector<BYTE> MakePnm(int kind);
std::vector<BYTE> MakeInterlacedGif();
std::vector<BYTE> MakeRas(bool rle);
std::vector<BYTE> MakeMng();
std::vector<BYTE> MakeLoopingMng(uint32_t iterations);
std::vector<BYTE> MakeJng(const std::vector<BYTE>& jpeg, DWORD width, DWORD height);
std::vector<BYTE> MakeTiff(bool alpha);
enum class UncommonTiff { float64, float32Planes, cmykAlpha, cmyk16Alpha };
std::vector<BYTE> MakeUncommonTiff(UncommonTiff kind);
std::vector<BYTE> MakeJ2k(bool jp2);
std::vector<BYTE> MakeEmf();
std::vector<BYTE> MakeRichEmf();
std::vector<BYTE> MakeRichWmf();
std::vector<BYTE> MakeCmykJpeg(COLORREF color);
std::vector<BYTE> MakePalettePng(const std::vector<BYTE>& entryAlphas);
std::vector<BYTE> MakePlaceableWmf();

// The seed of that name; throws std::out_of_range when there is none.
const ImageSeed& SeedNamed(const std::vector<ImageSeed>& seeds, const std::string& name);
