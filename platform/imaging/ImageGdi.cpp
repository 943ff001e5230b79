// CxImage and GDI: bitmap handles in and out, drawing into a device context.
#include "imaging/Image.h"

#include "imaging/DibPixels.h"
#include "imaging/Resample.h"

#include <algorithm>
#include <new>

namespace {

// Drawings larger than this many device pixels are stretched by GDI instead
// of resampled here.
constexpr uint64_t kMaxResampledPixels = uint64_t(1) << 24;

// Describes 32-bit rows without a colour table. The negative height tells GDI that the first row
// is the top one, the order the picture's pixels have; a positive height would turn the image
// upside down. At 4 bytes a pixel each row already ends on the 4-byte boundary GDI expects, so no
// padding is needed.
BITMAPINFO TopDown32(LONG width, LONG height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// Orders the edges, since IntersectRect treats a reversed rectangle as empty and Draw casts the
// differences to unsigned. Left 300 and right 100 become 100 and 300, so a reversed destination is
// filled but not mirrored.
RECT Normalized(RECT r)
{
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

// Puts premultiplied BGRA pixels at device position (x, y), 1:1.
bool BlitDevice(HDC hdc, int x, int y, int w, int h, const BYTE* pixels, bool blend)
{
    BITMAPINFO info = TopDown32(w, h);
    if (!blend)
        return StretchDIBits(hdc, x, y, w, h, 0, 0, w, h, pixels, &info, DIB_RGB_COLORS, SRCCOPY) != 0;
    // AlphaBlend reads its source from a device context, not from memory, so the pixels are first
    // copied into a DIB section selected into a memory DC.
    HDC mem = CreateCompatibleDC(hdc);
    if (mem == nullptr)
        return false;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(mem, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = false;
    if (dib != nullptr) {
        std::copy(pixels, pixels + size_t(w) * h * 4, static_cast<BYTE*>(bits));
        HGDIOBJ old = SelectObject(mem, dib);
        // The constant alpha of 255 leaves the pixels' own alpha as the only weight. AC_SRC_ALPHA
        // expects colours already multiplied by that alpha.
        BLENDFUNCTION bf = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ok = AlphaBlend(hdc, x, y, w, h, mem, 0, 0, w, h, bf) != FALSE;
        // The bitmap has to leave the DC before it is deleted, as GDI does not delete a selected
        // bitmap.
        SelectObject(mem, old);
        DeleteObject(dib);
    }
    DeleteDC(mem);
    return ok;
}

} // namespace

// Reads the bitmap through GetDIBits, which converts any source depth to 32-bit BGRA. The old
// picture is dropped first, so a failure leaves the object empty; the kind in m_type is kept.
bool CxImage::CreateFromHBITMAP(HBITMAP hBitmap, HPALETTE hPalette)
{
    Destroy();
    BITMAP bm = {};
    if (hBitmap == nullptr || GetObjectW(hBitmap, sizeof(bm), &bm) == 0)
        return Fail(L"CreateFromHBITMAP", L"", L"no bitmap");
    qvimg::Picture picture;
    std::wstring why;
    try {
        // Negative sizes are clamped to 0 before the cast, which would otherwise turn -1 into a
        // huge unsigned number.
        if (!picture.Allocate(uint64_t(std::max<LONG>(bm.bmWidth, 0)), uint64_t(std::max<LONG>(bm.bmHeight, 0)), why))
            return Fail(L"CreateFromHBITMAP", L"", why);
    } catch (const std::bad_alloc&) {
        return Fail(L"CreateFromHBITMAP", L"", L"out of memory");
    }
    HDC screen = GetDC(nullptr);
    HPALETTE oldPalette = nullptr;
    // A device-dependent palette bitmap stores only indices; GetDIBits finds their colours through
    // the palette selected into the DC, so this must come before the read.
    if (hPalette != nullptr) {
        oldPalette = SelectPalette(screen, hPalette, FALSE);
        RealizePalette(screen);
    }
    BITMAPINFO info = TopDown32(bm.bmWidth, bm.bmHeight);
    int lines = GetDIBits(screen, hBitmap, 0, UINT(bm.bmHeight), picture.pixels.data(), &info, DIB_RGB_COLORS);
    if (oldPalette != nullptr)
        SelectPalette(screen, oldPalette, FALSE);
    ReleaseDC(nullptr, screen);
    // GetDIBits returns the number of rows it copied; fewer than the full height counts as a
    // failure, not as a partial picture.
    if (lines != bm.bmHeight)
        return Fail(L"CreateFromHBITMAP", L"", L"the bitmap's pixels cannot be read");
    // Records the depth of the source bitmap, although the stored pixels are 32-bit.
    picture.bpp = bm.bmBitsPixel;
    picture.MakeOpaque();
    return TakePicture(std::move(picture), m_type);
}

// The layout is checked against blockSize before any pixel is decoded. Unlike CreateFromHBITMAP,
// success sets the kind to BMP.
bool CxImage::CreateFromDIB(const BYTE* packedDib, size_t blockSize)
{
    Destroy();
    qvimg::DibLayout layout;
    const wchar_t* reason = nullptr;
    if (!qvimg::ReadDibLayout(packedDib, blockSize, 0, true, layout, &reason))
        return Fail(L"CreateFromDIB", L"", reason);
    qvimg::Picture picture;
    std::wstring why;
    try {
        if (!qvimg::DecodeDibPixels(packedDib, blockSize, layout, uint32_t(layout.height), picture, why))
            return Fail(L"CreateFromDIB", L"", why);
    } catch (const std::bad_alloc&) {
        return Fail(L"CreateFromDIB", L"", L"out of memory");
    }
    return TakePicture(std::move(picture), CXIMAGE_FORMAT_BMP);
}

HBITMAP CxImage::MakeBitmap(HDC hdc) const
{
    if (!IsValid())
        return nullptr;
    BITMAPINFO info = TopDown32(LONG(m_pic.width), LONG(m_pic.height));
    if (hdc != nullptr)
        return CreateDIBitmap(hdc, &info.bmiHeader, CBM_INIT, m_pic.pixels.data(), &info, DIB_RGB_COLORS);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib != nullptr)
        std::copy(m_pic.pixels.begin(), m_pic.pixels.end(), static_cast<BYTE*>(bits));
    return dib;
}

// Works out the visible part of the destination in logical units, converts it to device pixels,
// then resamples and blits just that part with the DC's mapping reset to 1:1. An empty or fully
// clipped destination returns true, since nothing needed drawing.
bool CxImage::Draw(HDC hdc, const RECT& rect, const RECT* pClipRect, bool smooth) const
{
    if (!IsValid() || hdc == nullptr)
        return false;
    RECT dest = Normalized(rect);
    if (dest.right == dest.left || dest.bottom == dest.top)
        return true;
    // What may be drawn, in logical units: the destination within the DC's
    // clip box and the caller's clip rectangle.
    RECT visible = dest, box = {};
    int clip = GetClipBox(hdc, &box);
    if (clip == ERROR)
        return false;
    if (clip == NULLREGION || !IntersectRect(&visible, &visible, &box))
        return true;
    if (pClipRect != nullptr && !IntersectRect(&visible, &visible, pClipRect))
        return true;

    // Everything in device pixels, so resampling matches the pixels drawn.
    POINT d[2] = {{dest.left, dest.top}, {dest.right, dest.bottom}};
    POINT v[2] = {{visible.left, visible.top}, {visible.right, visible.bottom}};
    if (!LPtoDP(hdc, d, 2) || !LPtoDP(hdc, v, 2))
        return false;
    RECT dd = Normalized(RECT{d[0].x, d[0].y, d[1].x, d[1].y});
    RECT vd = Normalized(RECT{v[0].x, v[0].y, v[1].x, v[1].y});
    // Rounding in LPtoDP can shift edges or leave nothing visible. This intersection keeps vd
    // inside dd, so the offsets passed to Resample below cannot go negative before their unsigned
    // casts.
    if (!IntersectRect(&vd, &vd, &dd))
        return true;
    const uint32_t dw = uint32_t(dd.right - dd.left), dh = uint32_t(dd.bottom - dd.top);
    const uint32_t vw = uint32_t(vd.right - vd.left), vh = uint32_t(vd.bottom - vd.top);
    const bool blend = HasTransparency();

    // Saved only after the LPtoDP calls, which need the caller's mapping. RestoreDC below undoes
    // all the changes in between; the clip region stays in force.
    int saved = SaveDC(hdc);
    if (saved == 0)
        return false;
    // A world transform can be set only in advanced graphics mode, and it would scale or move
    // coordinates that are already device pixels.
    if (GetGraphicsMode(hdc) == GM_ADVANCED)
        ModifyWorldTransform(hdc, nullptr, MWT_IDENTITY);
    SetMapMode(hdc, MM_TEXT);
    SetViewportOrgEx(hdc, 0, 0, nullptr);
    SetWindowOrgEx(hdc, 0, 0, nullptr);

    bool ok = false;
    // The limit applies to the visible part, not the whole destination: 800 x 600 visible of a
    // 40000 x 40000 drawing is 480,000 pixels and is resampled. The product is taken in 64 bits so
    // it cannot wrap.
    if (uint64_t(vw) * vh <= kMaxResampledPixels) {
        std::vector<BYTE> pixels;
        try {
            // Scales to the full dw x dh but produces only the visible window. With dd.left 100
            // and vd.left 150, the window starts at column 50 of the scaled picture.
            qvimg::Resample(m_pic, dw, dh, uint32_t(vd.left - dd.left), uint32_t(vd.top - dd.top), vw, vh, smooth,
                            pixels);
            ok = BlitDevice(hdc, vd.left, vd.top, int(vw), int(vh), pixels.data(), blend);
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    } else {
        // A huge destination: GDI stretches the whole picture.
        BITMAPINFO info = TopDown32(LONG(m_pic.width), LONG(m_pic.height));
        SetStretchBltMode(hdc, smooth ? HALFTONE : COLORONCOLOR);
        ok = StretchDIBits(hdc, dd.left, dd.top, int(dw), int(dh), 0, 0, int(m_pic.width), int(m_pic.height),
                           m_pic.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY) != 0;
    }
    RestoreDC(hdc, saved);
    return ok;
}

bool CxImage::Draw(HDC hdc, long x, long y, long cx, long cy, const RECT* pClipRect, bool smooth) const
{
    // Only negative sizes select the picture's own: x = 10 and cx = -1 with a picture 200 wide
    // give right = 210. A cx of 0 makes an empty rectangle, which draws nothing.
    RECT r = {x, y, x + (cx < 0 ? long(GetWidth()) : cx), y + (cy < 0 ? long(GetHeight()) : cy)};
    return Draw(hdc, r, pClipRect, smooth);
}
