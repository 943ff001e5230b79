// Cursors made from bitmaps with one see-through colour, drawn over a
// background as the screen draws them.
#include "foundation/KeyedCursor.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kRed = RGB(200, 0, 0);
const COLORREF kBackground = RGB(0, 0, 255);

// A 32-bit picture of the given pixels (one row), each with the alpha byte
// given; the caller deletes it.
HBITMAP Picture(const std::vector<COLORREF>& row, BYTE alpha)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = static_cast<LONG>(row.size());
    bi.bmiHeader.biHeight = -1;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    DWORD* pixel = static_cast<DWORD*>(bits);
    for (COLORREF c : row)
        *pixel++ = static_cast<DWORD>(alpha) << 24 | GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c);
    return bitmap;
}

// The cursor drawn at its natural size over the background: the colours of
// its first row.
std::vector<COLORREF> Drawn(HCURSOR cursor, int width)
{
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP canvas = ::CreateCompatibleBitmap(screen, width, 1);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(memory, canvas);
    const RECT all = {0, 0, width, 1};
    HBRUSH brush = ::CreateSolidBrush(kBackground);
    ::FillRect(memory, &all, brush);
    ::DeleteObject(brush);
    ::DrawIconEx(memory, 0, 0, cursor, width, 1, 0, nullptr, DI_NORMAL);
    std::vector<COLORREF> row;
    for (int x = 0; x < width; ++x)
        row.push_back(::GetPixel(memory, x, 0));
    ::SelectObject(memory, old);
    ::DeleteObject(canvas);
    ::DeleteDC(memory);
    return row;
}

} // namespace

TEST(KeyedCursor, TheSeeThroughColourShowsTheBackgroundAndEveryOtherColourStays)
{
    const std::vector<COLORREF> picture = {kWhite, kBlack, kRed, kWhite, kBlack, kRed, kRed, kWhite};
    const struct
    {
        COLORREF seeThrough;
        BYTE alpha; // pictures come with their alpha cleared, or opaque
    } cases[] = {
        {kWhite, 0},
        {kBlack, 0},
        {kWhite, 0xFF},
        {kBlack, 0xFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "see-through " << std::hex << c.seeThrough << ", alpha " << int(c.alpha));
        HBITMAP bitmap = Picture(picture, c.alpha);
        ASSERT_NE(nullptr, bitmap);
        HCURSOR cursor = KeyedCursor(bitmap, c.seeThrough, 5, 0);
        ASSERT_NE(nullptr, cursor);
        std::vector<COLORREF> expected;
        for (COLORREF p : picture)
            expected.push_back(p == c.seeThrough ? kBackground : p);
        EXPECT_EQ(expected, Drawn(cursor, static_cast<int>(picture.size())));
        ICONINFO info = {};
        ASSERT_TRUE(::GetIconInfo(cursor, &info));
        EXPECT_FALSE(info.fIcon);
        EXPECT_EQ(5u, info.xHotspot);
        EXPECT_EQ(0u, info.yHotspot);
        ::DeleteObject(info.hbmMask);
        ::DeleteObject(info.hbmColor);
        ::DestroyCursor(cursor);
        // The bitmap is still the caller's, unchanged.
        BITMAP bm = {};
        EXPECT_EQ(static_cast<int>(sizeof bm), ::GetObjectW(bitmap, sizeof bm, &bm));
        EXPECT_EQ(static_cast<LONG>(picture.size()), bm.bmWidth);
        ::DeleteObject(bitmap);
    }
}

TEST(KeyedCursor, NoCursorWithoutAPictureToRead)
{
    EXPECT_EQ(nullptr, KeyedCursor(nullptr, kWhite, 0, 0));
    HBITMAP deleted = Picture({kRed}, 0);
    ::DeleteObject(deleted);
    EXPECT_EQ(nullptr, KeyedCursor(deleted, kWhite, 0, 0));
}
