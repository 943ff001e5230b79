// The I key arms the picture tool with the gallery's picture, and the
// pointer shows the picture a click will place: see-through where a PNG is
// black (its transparent pixels), or where any other picture is white.
#include "PageViewFixture.h"
#include "ScratchFolder.h"

#include "imaging/Image.h"
#include "whiteboard/app/PictureFiles.h"

#include <vector>

using namespace pageviewtest;

namespace {

const int kSide = 4;

// A kSide x kSide picture: the left half in the see-through colour (alpha 0
// where the file keeps alpha), the right half opaque red.
bool WritePicture(const CString& path, DWORD type, COLORREF clear, bool alpha)
{
    std::vector<BYTE> bgra;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const bool left = x < kSide / 2;
            const COLORREF c = left ? clear : RGB(255, 0, 0);
            bgra.insert(bgra.end(), {GetBValue(c), GetGValue(c), GetRValue(c), BYTE(left && alpha ? 0 : 255)});
        }
    return CxImage::SaveBGRA(bgra.data(), kSide, kSide, alpha, path, type);
}

// The cursor's mask (true: the screen shows through) and colour at (x, y).
struct CursorPixel
{
    bool clear = false;
    COLORREF colour = CLR_INVALID;
};

CursorPixel ReadCursor(HCURSOR hCursor, int x, int y)
{
    CursorPixel px;
    ICONINFO ii = {};
    if (!::GetIconInfo(hCursor, &ii))
        return px;
    HDC hdc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(hdc, ii.hbmMask);
    px.clear = ::GetPixel(hdc, x, y) == RGB(255, 255, 255);
    ::SelectObject(hdc, ii.hbmColor);
    px.colour = ::GetPixel(hdc, x, y);
    ::SelectObject(hdc, old);
    ::DeleteDC(hdc);
    ::DeleteObject(ii.hbmColor);
    ::DeleteObject(ii.hbmMask);
    return px;
}

} // namespace

TEST_F(PageView, TheGalleryPictureBecomesThePointerOfThePictureTool)
{
    struct Case
    {
        const char* name;
        const wchar_t* file;
        DWORD type;
        COLORREF clear;
        bool alpha;
    };
    const Case cases[] = {
        {"PNG, black is see-through", L"G\\mark.png", CXIMAGE_FORMAT_PNG, RGB(0, 0, 0), true},
        {"BMP, white is see-through", L"G\\mark.bmp", CXIMAGE_FORMAT_BMP, RGB(255, 255, 255), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartDrawing();
        ScratchFolder gallery;
        ::CreateDirectoryW(gallery.Path(L"G"), nullptr);
        ASSERT_TRUE(WritePicture(gallery.Path(c.file), c.type, c.clear, c.alpha));
        CString root = gallery.Path(L"G");
        Options().m_strGallery = root.Left(root.GetLength() - 2);
        Options().m_strPictureFile = c.file;

        {
            CxImage picture;
            ASSERT_TRUE(LoadImageFile(gallery.Path(c.file), picture)) << "the picture does not read";
            HBITMAP hBitmap = picture.MakeBitmap();
            EXPECT_NE(nullptr, hBitmap);
            ::DeleteObject(hBitmap);
        }
        Key('I');
        EXPECT_STREQ(c.file, Options().m_strPictureFile);
        ASSERT_TRUE(View().HasCustomCursor()) << "the pointer does not show the picture";
        const CursorPixel left = ReadCursor(View().GetCustomCursor(), 0, 1);
        const CursorPixel right = ReadCursor(View().GetCustomCursor(), kSide - 1, 1);
        EXPECT_TRUE(left.clear) << "the see-through half hides the page ";
        EXPECT_FALSE(right.clear) << "the picture's own colour shows through";
        EXPECT_EQ(RGB(255, 0, 0), right.colour);
        // Escape with nothing drawn also ends drawing on the screen page.
        Key(VK_ESCAPE);
    }
}
