// Gallery folders of damaged pictures: the bar shows at once and answers
// while the pictures are read on the gallery's own thread, and no picture
// file under 1 MB costs a second or claims the memory its header asks for.
#include "ScratchFolder.h"

#include "engine/base/DiagramGlobals.h"
#include "framework/MessageBox.h"
#include "imaging/Image.h"
#include "whiteboard/app/GalleryThumbnails.h"
#include "whiteboard/app/ImageBoxItem.h"
#include "whiteboard/deskbar/ToolBoxViewBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

typedef std::vector<BYTE> Bytes;

void Put32(Bytes& b, uint32_t v, bool bigEndian)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(BYTE(v >> (bigEndian ? 24 - 8 * i : 8 * i)));
}

uint32_t Crc32(const BYTE* p, size_t n)
{
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

void PngChunk(Bytes& png, const char* type, const Bytes& data)
{
    Put32(png, uint32_t(data.size()), true);
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    Put32(png, Crc32(body.data(), body.size()), true);
}

// Bits of a deflate stream, first bit lowest.
struct BitWriter
{
    Bytes bytes;
    int used = 8;
    void Bit(int b)
    {
        if (used == 8) {
            bytes.push_back(0);
            used = 0;
        }
        bytes.back() |= BYTE(b << used++);
    }
    // A Huffman code goes in from its highest bit.
    void Code(uint32_t code, int n)
    {
        for (int i = n - 1; i >= 0; --i)
            Bit((code >> i) & 1);
    }
};

// A grey PNG of side x side zero pixels in one fixed-Huffman block: one
// literal, then copies of 258 bytes at distance 1, 13 bits each. About
// 1/1300 of the pixels in bytes: a decompression bomb.
Bytes PngBomb(uint32_t side)
{
    const uint64_t raw = uint64_t(side) * (side + 1);
    BitWriter z;
    z.Bit(1);
    z.Bit(1);
    z.Bit(0);                // final block, fixed codes
    z.Code(0x30, 8);         // literal 0
    uint64_t left = raw - 1;
    while (left >= 258) {
        z.Code(0xC5, 8);     // length 258
        z.Code(0, 5);        // distance 1
        left -= 258;
    }
    for (; left > 0; --left)
        z.Code(0x30, 8);
    z.Code(0, 7);            // end of block
    Bytes idat = {0x78, 0x01};
    idat.insert(idat.end(), z.bytes.begin(), z.bytes.end());
    Put32(idat, uint32_t(raw % 65521) << 16 | 1u, true); // Adler-32 of zeros
    Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes ihdr;
    Put32(ihdr, side, true);
    Put32(ihdr, side, true);
    ihdr.insert(ihdr.end(), {8, 0, 0, 0, 0});
    PngChunk(png, "IHDR", ihdr);
    PngChunk(png, "IDAT", idat);
    PngChunk(png, "IEND", {});
    return png;
}

// An 8-bit run-length BMP of side x side: each row 255-pixel runs, about
// 1/4000 of the pixels in bytes.
Bytes RunLengthBmp(uint32_t side)
{
    Bytes rows;
    for (uint32_t y = 0; y < side; ++y) {
        for (uint32_t x = 0; x < side; x += 255)
            rows.insert(rows.end(), {BYTE(std::min<uint32_t>(255, side - x)), BYTE(y % 7)});
        rows.insert(rows.end(), {0, 0});
    }
    rows.insert(rows.end(), {0, 1});
    Bytes bmp = {'B', 'M'};
    const uint32_t offset = 14 + 40 + 256 * 4;
    Put32(bmp, offset + uint32_t(rows.size()), false);
    Put32(bmp, 0, false);
    Put32(bmp, offset, false);
    Put32(bmp, 40, false);
    Put32(bmp, side, false);
    Put32(bmp, side, false);
    bmp.insert(bmp.end(), {1, 0, 8, 0});
    Put32(bmp, 1, false); // BI_RLE8
    Put32(bmp, uint32_t(rows.size()), false);
    for (int i = 0; i < 4; ++i)
        Put32(bmp, i < 2 ? 0 : 256, false);
    for (int i = 0; i < 256; ++i)
        Put32(bmp, uint32_t(i * 0x010101), false);
    bmp.insert(bmp.end(), rows.begin(), rows.end());
    return bmp;
}

// A photo-like JPEG of cx x cy.
Bytes Jpeg(DWORD cx, DWORD cy)
{
    std::vector<BYTE> bgra(size_t(cx) * cy * 4);
    for (size_t i = 0; i < bgra.size(); ++i)
        bgra[i] = BYTE((i * 7919) >> 5);
    CxImage image;
    image.CreateFromBGRA(bgra.data(), cx, cy, false);
    Bytes jpeg;
    image.Encode(jpeg, CXIMAGE_FORMAT_JPG);
    return jpeg;
}

// The same JPEG claiming side x side in its frame header.
Bytes JpegClaiming(Bytes jpeg, uint16_t side)
{
    for (size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 5] = jpeg[i + 7] = BYTE(side >> 8);
            jpeg[i + 6] = jpeg[i + 8] = BYTE(side);
            break;
        }
    return jpeg;
}

struct Damaged
{
    const wchar_t* name;
    Bytes bytes;
    bool shown; // a thumbnail is made of it
};

std::vector<Damaged> DamagedPictures()
{
    const Bytes jpeg = Jpeg(300, 200);
    std::vector<Damaged> pictures;
    pictures.push_back({L"bomb.png", PngBomb(8000), false});
    pictures.push_back({L"runs.bmp", RunLengthBmp(8000), false});
    pictures.push_back({L"cut.jpg", Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() / 2), false});
    const Bytes cut(jpeg.begin(), jpeg.begin() + jpeg.size() / 3);
    pictures.push_back({L"claims.jpg", JpegClaiming(cut, 60000), false});
    pictures.push_back({L"empty.gif", Bytes(), false});
    pictures.push_back({L"whole.jpg", jpeg, true});
    return pictures;
}

class GalleryPictures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FOInit();
        AfxSetMessageBoxHook([](LPCTSTR, LPCTSTR, UINT) { return IDOK; });
    }
    void TearDown() override { AfxSetMessageBoxHook(AFX_MESSAGEBOX_HOOK()); }

    ScratchFolder m_folder;
};

} // namespace

// Each picture on its own: under 1 MB, read or refused within a second, and
// the bombs refused before their pixels are taken (what the gallery keeps
// is a thumbnail).
TEST_F(GalleryPictures, EachDamagedPictureUnderAMegabyteCostsUnderASecond)
{
    for (const Damaged& d : DamagedPictures()) {
        ASSERT_LT(d.bytes.size(), 1u << 20) << d.name;
        const CString path = m_folder.Path(d.name);
        WriteWholeFile(path, d.bytes);
        CxImage thumbnail;
        const ULONGLONG start = ::GetTickCount64();
        EXPECT_EQ(d.shown, CGalleryThumbnail::Make(path, thumbnail)) << d.name;
        EXPECT_LT(::GetTickCount64() - start, 1000u) << d.name;
        if (d.shown) {
            EXPECT_EQ(DWORD(kGalleryThumbnailSide), thumbnail.GetWidth()) << d.name;
            EXPECT_EQ(DWORD(kGalleryThumbnailSide), thumbnail.GetHeight()) << d.name;
        }
    }
    // What a picture may take grows with its file: a photo of some megabytes
    // is read whole, a small file's claim of a huge picture is not.
    EXPECT_LE(CGalleryThumbnail::MaxPixelsFor(1u << 20) * 4 + CGalleryThumbnail::MaxBytesFor(1u << 20), 64u << 20);
    EXPECT_GE(CGalleryThumbnail::MaxPixelsFor(3u << 20), 4032u * 3024u);
}

// A folder of 200 damaged pictures: the bar lists them at once, no message
// of its window takes long while the pictures are read, and every picture
// the page shows ends read or refused.
TEST_F(GalleryPictures, AFolderOfDamagedPicturesShowsAtOnceAndStaysResponsive)
{
    const CString gallery = m_folder.Path(L"gallery");
    ::CreateDirectoryW(gallery, nullptr);
    ::CreateDirectoryW(gallery + L"\\Damaged", nullptr);
    const std::vector<Damaged> pictures = DamagedPictures();
    for (int i = 0; i < 200; ++i) {
        CString name;
        name.Format(L"\\Damaged\\%03d-%s", i, pictures[i % pictures.size()].name);
        WriteWholeFile(gallery + name, pictures[i % pictures.size()].bytes);
    }
    OToolBoxViewBar bar;
    ASSERT_TRUE(bar.Create(nullptr));
    const ULONGLONG start = ::GetTickCount64();
    bar.LoadFolders(CString(), gallery);
    bar.ShowWindow(SW_SHOWNA);
    bar.UpdateWindow();
    bar.GetToolBox().UpdateWindow();
    CFOToolBoxPageWnd* page = bar.GetToolBox().GetPageWnd();
    ASSERT_NE(nullptr, page);
    page->UpdateWindow();
    EXPECT_LT(::GetTickCount64() - start, 1000u);
    ASSERT_EQ(200, page->GetPage()->m_items.GetCount());

    // Drawn items asked for their pictures; the window answers every
    // message quickly until all of them are read or refused.
    auto Pending = [&] {
        int waiting = 0, asked = 0;
        for (POSITION pos = page->GetPage()->m_items.GetHeadPosition(); pos;) {
            const CImageBoxItem* item = dynamic_cast<const CImageBoxItem*>(page->GetPage()->m_items.GetNext(pos));
            if (item && item->GetThumbnail()) {
                ++asked;
                waiting += item->GetThumbnail()->GetState() == CGalleryThumbnail::Waiting;
            }
        }
        return std::make_pair(asked, waiting);
    };
    EXPECT_GT(Pending().first, 0);
    ULONGLONG slowest = 0;
    const ULONGLONG limit = ::GetTickCount64() + 60000;
    while (Pending().second > 0 && ::GetTickCount64() < limit) {
        MSG msg;
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            continue;
        }
        const ULONGLONG before = ::GetTickCount64();
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
        slowest = std::max(slowest, ::GetTickCount64() - before);
    }
    EXPECT_EQ(0, Pending().second);
    // A paint of the page (its visible items) on a busy machine stays well
    // under this; reading a single bomb on this thread took seconds.
    EXPECT_LT(slowest, 500u);
    // The whole pictures show; the damaged ones are refused.
    for (POSITION pos = page->GetPage()->m_items.GetHeadPosition(); pos;) {
        const CImageBoxItem* item = dynamic_cast<const CImageBoxItem*>(page->GetPage()->m_items.GetNext(pos));
        if (!item || !item->GetThumbnail())
            continue;
        const bool whole = item->m_strImageFile.Find(L"whole.jpg") >= 0;
        EXPECT_EQ(whole ? CGalleryThumbnail::Ready : CGalleryThumbnail::Failed, item->GetThumbnail()->GetState())
            << (LPCWSTR)item->m_strImageFile;
    }
}
