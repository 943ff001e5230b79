// CImageList: adding, replacing and drawing images, and owning the list.
#include "GdiTestSupport.h"
#include "framework/ImageList.h"
#include "framework/ResourceHandle.h"

#include <gtest/gtest.h>

namespace {

const COLORREF kMagenta = RGB(255, 0, 255);

// count 4x4 images side by side, image i in colours[i] with a magenta
// top-left pixel.
void MakeStrip(CBitmap& bitmap, std::initializer_list<COLORREF> colours)
{
    int count = static_cast<int>(colours.size());
    Canvas canvas(4 * count, 4);
    int i = 0;
    for (COLORREF colour : colours) {
        canvas.dc.FillSolidRect(4 * i, 0, 4, 4, colour);
        // Painted after the fill, which covers the whole 4x4 cell and would otherwise erase this
        // pixel.
        canvas.dc.SetPixel(4 * i, 0, kMagenta);
        ++i;
    }
    // The format comes from the canvas DC, not from `copy`: a new memory DC holds a monochrome
    // bitmap, so a bitmap compatible with it would lose the colours.
    bitmap.CreateCompatibleBitmap(&canvas.dc, 4 * count, 4);
    CDC copy;
    copy.CreateCompatibleDC(&canvas.dc);
    CBitmap* old = copy.SelectObject(&bitmap);
    copy.BitBlt(0, 0, 4 * count, 4, &canvas.dc, 0, 0, SRCCOPY);
    // Frees the bitmap from the DC before it goes to the caller, since an image list cannot take a
    // bitmap that is still selected into a DC.
    copy.SelectObject(old);
}

} // namespace

TEST(ImageListTest, AddDrawReplaceRemove)
{
    CImageList list;
    EXPECT_EQ(list.GetSafeHandle(), nullptr);
    ASSERT_TRUE(list.Create(4, 4, ILC_COLOR24 | ILC_MASK, 0, 4));
    EXPECT_EQ(list.GetImageCount(), 0);

    CBitmap strip;
    MakeStrip(strip, {kRed, kGreen});
    // The strip is 8 pixels wide and the list's images are 4, so one call adds two; magenta pixels
    // become transparent through the mask.
    EXPECT_EQ(list.Add(&strip, kMagenta), 0); // two images, the first at 0
    EXPECT_EQ(list.GetImageCount(), 2);

    // An explicit mask: set bits are transparent.
    CBitmap blue, mask;
    MakeStrip(blue, {kBlue});
    // Bitmap rows are padded to 16 bits, so 4 pixels take 2 bytes and four rows take 8. The high
    // bit is the leftmost pixel, hence 0x80.
    const BYTE maskBits[] = {0x80, 0, 0, 0, 0, 0, 0, 0}; // top-left pixel
    mask.CreateBitmap(4, 4, 1, 1, maskBits);
    EXPECT_EQ(list.Add(&blue, &mask), 2);

    // A shared system icon, so the test does not destroy it, unlike the icon from ExtractIcon
    // below, which belongs to the caller.
    HICON icon = ::LoadIcon(nullptr, IDI_APPLICATION);
    EXPECT_EQ(list.Add(icon), 3);
    EXPECT_EQ(list.GetImageCount(), 4);

    IMAGEINFO info = {};
    ASSERT_TRUE(list.GetImageInfo(1, &info));
    EXPECT_EQ(CRect(info.rcImage).Size(), CSize(4, 4));
    EXPECT_NE(info.hbmMask, nullptr);

    struct Case
    {
        int image;
        COLORREF colour;
    } cases[] = {{0, kRed}, {1, kGreen}, {2, kBlue}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        Canvas canvas(4, 4);
        EXPECT_TRUE(list.Draw(&canvas.dc, c.image, CPoint(0, 0), ILD_TRANSPARENT));
        EXPECT_EQ(canvas.dc.GetPixel(0, 0), kWhite); // masked out
        EXPECT_EQ(canvas.dc.GetPixel(3, 3), c.colour);
    }

    CBitmap black;
    MakeStrip(black, {kBlack});
    EXPECT_TRUE(list.Replace(1, &black, nullptr));
    Canvas replaced(4, 4);
    list.Draw(&replaced.dc, 1, CPoint(0, 0), ILD_NORMAL);
    EXPECT_EQ(replaced.dc.GetPixel(3, 3), kBlack);
    EXPECT_EQ(list.Replace(1, icon), 1);

    HICON extracted = list.ExtractIcon(0);
    ASSERT_NE(extracted, nullptr);
    ::DestroyIcon(extracted);

    // The setter returns the previous colour, so the second call both checks the first and puts
    // CLR_NONE back.
    EXPECT_EQ(list.SetBkColor(kGreen), CLR_NONE);
    EXPECT_EQ(list.SetBkColor(CLR_NONE), kGreen);

    EXPECT_TRUE(list.Remove(0));
    EXPECT_EQ(list.GetImageCount(), 3);
    // Index -1 removes all images, here the three that are left.
    EXPECT_TRUE(list.Remove(-1));
    EXPECT_EQ(list.GetImageCount(), 0);
}

TEST(ImageListTest, OwnsItsList)
{
    CImageList list;
    ASSERT_TRUE(list.Create(8, 8, ILC_COLOR32, 1, 1));
    // From here the test holds the list. The wrapper is empty, so DeleteImageList has nothing to
    // destroy and reports failure until Attach gives the handle back.
    HIMAGELIST h = list.Detach();
    EXPECT_EQ(list.m_hImageList, nullptr);
    EXPECT_FALSE(list.DeleteImageList());
    EXPECT_FALSE(list.Attach(nullptr));
    EXPECT_TRUE(list.Attach(h));
    EXPECT_EQ(static_cast<HIMAGELIST>(list), h);
    EXPECT_TRUE(list.DeleteImageList());
    EXPECT_EQ(list.GetSafeHandle(), nullptr);
    CImageList* none = nullptr;
    EXPECT_EQ(none->GetSafeHandle(), nullptr);
}

TEST(ImageListTest, CreatesFromABitmapResource)
{
    const UINT kCheckMark = 32760; // a bitmap resource of user32
    CImageList missing;
    EXPECT_FALSE(missing.Create(kCheckMark, 4, 0, CLR_NONE)); // the test program has none

    HINSTANCE user32 = ::GetModuleHandle(L"user32.dll");
    BITMAP bm = {};
    // Loaded just to learn its width. Passing that as the image width below makes the whole bitmap
    // exactly one image.
    HBITMAP hCheck = ::LoadBitmap(user32, MAKEINTRESOURCE(kCheckMark));
    ASSERT_NE(hCheck, nullptr);
    ::GetObject(hCheck, sizeof(bm), &bm);
    ::DeleteObject(hCheck);

    AfxSetResourceHandle(user32);
    CImageList list;
    bool created = list.Create(kCheckMark, bm.bmWidth, 1, CLR_NONE);
    // Reset before the assertion, because a failing ASSERT leaves the test at once and later tests
    // would then look up resources in user32.
    AfxSetResourceHandle(nullptr);
    ASSERT_TRUE(created);
    EXPECT_EQ(list.GetImageCount(), 1);
    CImageList byName;
    AfxSetResourceHandle(user32);
    created = byName.Create(MAKEINTRESOURCE(kCheckMark), bm.bmWidth, 1, CLR_NONE);
    AfxSetResourceHandle(nullptr);
    EXPECT_TRUE(created);
}
