// Mutated inputs for the engine's own picture readers: bit flips, bytes set,
// truncations and size fields set to extremes, built from small sound seeds.
// Every input must be refused or loaded, never crash or throw anything but
// the archive's own exceptions; what loads is drawn. QV_MUTATIONS sets the
// inputs per reader (a short pass by default; 100000 by hand).
#include "engine/base/FOBitmap.h"
#include "engine/base/FOImageIcon.h"
#include "engine/shapes/FODib.h"
#include "engine/shapes/FOEMFShape.h"
#include "engine/shapes/FOImageMetaFile.h"
#include "engine/shapes/FOImageShape.h"
#include "engine/shapes/FOWMFShape.h"
#include "ScratchFolder.h"

#include "framework/MemFile.h"
#include "tests/engine/ArchiveBytes.h"
#include "tests/engine/shapes/core/Canvas.h"
#include "tests/engine/shapes/core/HeldShape.h"
#include "tests/engine/shapes/pictures/PictureBytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>

namespace {
int MutationsPerReader()
{
    const char* text = std::getenv("QV_MUTATIONS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 400;
}

// Edits the bytes from `keep` on: the bytes before it belong to a record
// whose reader is tried elsewhere.
std::vector<BYTE> Mutate(const std::vector<BYTE>& seed, std::mt19937& rng, size_t keep = 0)
{
    std::vector<BYTE> b(seed);
    const int edits = 1 + static_cast<int>(rng() % 3);
    for (int e = 0; e < edits && b.size() > keep; ++e)
    {
        const size_t free = b.size() - keep;
        switch (rng() % 5)
        {
        case 0: // a bit flipped
            b[keep + rng() % free] ^= static_cast<BYTE>(1u << (rng() % 8));
            break;
        case 1: // a byte set
            b[keep + rng() % free] = static_cast<BYTE>(rng());
            break;
        case 2: // cut short
            b.resize(keep + rng() % free);
            break;
        default: // a size field near the start at an extreme
        {
            static const DWORD kExtremes[] = {0, 1, 0x7FFF, 0x8000, 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000,
                                              0xFFFFFFFF, 0xFFFFFFF0};
            const size_t span = std::min<size_t>(free, 160);
            if (span < 4)
                break;
            const size_t at = keep + ((rng() % (span - 3)) & ~size_t(1));
            const DWORD v = kExtremes[rng() % (sizeof(kExtremes) / sizeof(kExtremes[0]))];
            if (rng() % 2)
                PatchWord(b, at, static_cast<WORD>(v));
            else
                PatchDWord(b, at, v);
        }
        }
    }
    return b;
}

// Runs read on each seed as it is, which must load (a reader that refuses
// everything would pass the rest), then on n mutations of the seeds; read
// answers whether the input loaded. Prints the counts.
void Feed(const char* reader, const std::vector<std::vector<BYTE>>& seeds,
          const std::function<bool(const std::vector<BYTE>&)>& read, size_t keep = 0)
{
    for (size_t s = 0; s < seeds.size(); ++s)
    {
        bool loaded = false;
        try
        {
            loaded = read(seeds[s]);
        }
        catch (CArchiveException* e)
        {
            e->Delete();
        }
        EXPECT_TRUE(loaded) << reader << ": seed " << s << " as it is";
    }
    std::mt19937 rng(20261216);
    const int n = MutationsPerReader();
    int loaded = 0, refused = 0, failures = 0;
    for (int i = 0; i < n; ++i)
    {
        const std::vector<BYTE> input = Mutate(seeds[i % seeds.size()], rng, keep);
        if (const char* trace = std::getenv("QV_MUTATION_TRACE"))
        {
            if (FILE* f = std::fopen(trace, "wb"))
            {
                std::fwrite(input.data(), 1, input.size(), f);
                std::fclose(f);
            }
        }
        try
        {
            (read(input) ? loaded : refused)++;
        }
        catch (CArchiveException* e)
        {
            e->Delete();
            refused++;
        }
        catch (...)
        {
            failures++;
        }
    }
    std::printf("%s: %d inputs tried, %d loaded, %d refused, %d failures\n", reader, n, loaded, refused, failures);
    EXPECT_EQ(0, failures) << reader;
}

std::vector<BYTE> Bmp8()
{
    Bytes area = InfoHeader(3, 3, 8, BI_RGB, 0, 4);
    area.DWord(0xFF0000).DWord(0x00FF00).DWord(0x0000FF).DWord(0xFFFFFF);
    return BmpFile(area, {0, 1, 2, 0, 3, 2, 1, 0, 1, 1, 3, 0});
}

std::vector<BYTE> Bmp32Top()
{
    std::vector<BYTE> b = BmpFile(InfoHeader(2, -2, 32), std::vector<BYTE>(16, 0x80));
    return b;
}

void DrawImage(CFOBitmap& image)
{
    Canvas canvas(16, 16);
    image.Draw(canvas.dc(), 0, 0, 16, 16, 0, 0, image.GetWidth(), image.GetHeight(), SRCCOPY);
}

std::vector<BYTE> IconSeed()
{
    Bytes image = InfoHeader(2, 4, 32);
    image.Zeros(16).Zeros(8);
    Bytes file;
    file.Word(0).Word(1).Word(1).Byte(2).Byte(2).Byte(0).Byte(0).Word(1).Word(32)
        .DWord(static_cast<DWORD>(image.size())).DWord(22);
    return file.Append(image.b).b;
}

template<class Shape> std::vector<BYTE> StoredShape(Shape& shape)
{
    return StoreBytes([&](CArchive& ar) { shape.Serialize(ar); });
}
}

TEST(PictureMutations, BmpFilesAndTheBmpRecord)
{
    const std::vector<std::vector<BYTE>> seeds = {Bmp24(3, 2, {0, 1, 2, 3, 4, 5}), Bmp8(), Bmp32Top()};
    Feed("CFOBitmap::ReadBmp", seeds, [](const std::vector<BYTE>& input) {
        CMemFile file;
        file.Write(input.data(), static_cast<UINT>(input.size()));
        file.SeekToBegin();
        CFOBitmap image;
        if (!image.ReadBmp(&file) || !image.Prepare())
            return false;
        DrawImage(image);
        return true;
    });
    Feed("CFOBitmap::Serialize", seeds, [](const std::vector<BYTE>& input) {
        CFOBitmap image;
        LoadBytes(input, [&](CArchive& ar) { image.Serialize(ar); });
        DrawImage(image);
        return image.HasBits() != FALSE;
    });
}

TEST(PictureMutations, IconFiles)
{
    ScratchFolder scratch;
    const CString path = scratch.Path(L"m.ico");
    const int n = MutationsPerReader(); // each goes through a file
    {
        WriteWholeFile(path, IconSeed());
        CFOImageIcon icon;
        ASSERT_TRUE(icon.LoadIconFile(path, RGB(1, 2, 3))) << "the seed as it is";
    }
    std::mt19937 rng(7);
    int loaded = 0;
    for (int i = 0; i < n; ++i)
    {
        WriteWholeFile(path, Mutate(IconSeed(), rng));
        CFOImageIcon icon;
        if (icon.LoadIconFile(path, RGB(1, 2, 3)))
        {
            DrawImage(icon);
            ++loaded;
        }
    }
    std::printf("CFOImageIcon::LoadIconFile: %d inputs tried, %d loaded\n", n, loaded);
    // Damage to the pixels or the mask alone leaves a loadable icon.
    EXPECT_GT(loaded, 0);
    EXPECT_LT(loaded, n);
}

TEST(PictureMutations, PackedDibsAndDibFiles)
{
    const std::vector<BYTE> bmp = Bmp24(3, 2, {0, 1, 2, 3, 4, 5});
    const std::vector<BYTE> bmp8 = Bmp8();
    const std::vector<std::vector<BYTE>> packed = {std::vector<BYTE>(bmp.begin() + 14, bmp.end()),
                                                   std::vector<BYTE>(bmp8.begin() + 14, bmp8.end())};
    Feed("CDib::Attach", packed, [](const std::vector<BYTE>& input) {
        std::vector<BYTE> block(input);
        if (block.empty())
            return false;
        CDib dib;
        if (!dib.Attach(reinterpret_cast<BITMAPINFOHEADER*>(block.data()), 0, nullptr, block.size()))
            return false;
        if (HBITMAP h = dib.CreateDDB(nullptr))
            ::DeleteObject(h);
        return true;
    });
    Feed("CDib::ReadFromFile", {bmp, bmp8}, [](const std::vector<BYTE>& input) {
        CMemFile file;
        file.Write(input.data(), static_cast<UINT>(input.size()));
        file.SeekToBegin();
        CDib dib;
        if (!dib.ReadFromFile(&file))
            return false;
        if (HBITMAP h = dib.CreateDDB(nullptr))
            ::DeleteObject(h);
        return true;
    });
}

TEST(PictureMutations, MetafilesAndPictureShapeRecords)
{
    const std::vector<BYTE> wmf = WinMetaFileBits(100, 50, RGB(255, 0, 0));
    const std::vector<BYTE> placeable = PlaceableHeader(0, 0, 100, 50, 1440).Append(wmf).b;
    Feed("CFOImageMetaFile::ReadFile", {wmf, placeable}, [](const std::vector<BYTE>& input) {
        CMemFile file;
        file.Write(input.data(), static_cast<UINT>(input.size()));
        file.SeekToBegin();
        CFOImageMetaFile holder;
        if (!holder.ReadFile(&file))
            return false;
        Canvas canvas(32, 32);
        holder.Draw(canvas.dc(), CRect(0, 0, 32, 32));
        return true;
    });

    // Stored shapes: a picture shape with a picture, a Windows-metafile
    // shape and an enhanced-metafile shape.
    Held image(new CFOImageShape);
    CBitmap bitmap;
    HDC hScreen = ::GetDC(nullptr);
    bitmap.Attach(::CreateCompatibleBitmap(hScreen, 3, 2));
    ::ReleaseDC(nullptr, hScreen);
    static_cast<CFOImageShape&>(*image.shape).SetPicture(&bitmap, 0);
    Held wmfShape(new CFOWMFShape);
    ScratchFolder scratch;
    const CString path = scratch.Path(L"m.wmf");
    WriteWholeFile(path, placeable);
    static_cast<CFOWMFShape&>(*wmfShape.shape).LoadFile(path);
    Held emfShape(new CFOEMFShape);
    static_cast<CFOEMFShape&>(*emfShape.shape).SetMetaFile(MakeEnhMetaFile(500, 500, RGB(0, 0, 255)));
    const std::vector<std::vector<BYTE>> seeds = {StoredShape(static_cast<CFOImageShape&>(*image.shape)),
                                                  StoredShape(static_cast<CFOWMFShape&>(*wmfShape.shape)),
                                                  StoredShape(static_cast<CFOEMFShape&>(*emfShape.shape))};
    // Only the pictures' own part is mutated (the ports-shape record before
    // it has readers of its own): the picture record of 3 x 2 24-bit pixels
    // and the two flags; the metafile holder's block, count and bits; the
    // count and bits of the enhanced metafile.
    const size_t pictureTail = 4 + 4 + 14 + 40 + 2 * 12 + 8;
    const size_t wmfTail = 24 + 4 + ::GetEnhMetaFileBits(
        static_cast<CFOWMFShape&>(*wmfShape.shape).GetHolder()->GetEnhMetaFile(), 0, nullptr);
    const size_t emfTail = 4 + ::GetEnhMetaFileBits(static_cast<CFOEMFShape&>(*emfShape.shape).GetMetaFile(), 0, nullptr);
    auto read = [](const std::vector<BYTE>& input, CFODrawShape* pShape) {
        Held held(pShape);
        LoadBytes(input, [&](CArchive& ar) { pShape->Serialize(ar); });
        Canvas canvas(64, 64);
        pShape->OnDraw(canvas.dc());
        return true;
    };
    Feed("CFOImageShape::Serialize", {seeds[0]}, [&](const std::vector<BYTE>& in) { return read(in, new CFOImageShape); },
         seeds[0].size() - pictureTail);
    Feed("CFOWMFShape::Serialize", {seeds[1]}, [&](const std::vector<BYTE>& in) { return read(in, new CFOWMFShape); },
         seeds[1].size() - wmfTail);
    Feed("CFOEMFShape::Serialize", {seeds[2]}, [&](const std::vector<BYTE>& in) { return read(in, new CFOEMFShape); },
         seeds[2].size() - emfTail);
}
