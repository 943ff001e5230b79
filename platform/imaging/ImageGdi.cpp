// CxImage and GDI: bitmap handles in and out, drawing into a device context.
#include "imaging/Image.h"

#include "imaging/DibPixels.h"
#include "imaging/DrawCache.h"
#include "imaging/Resample.h"

#include <algorithm>
#include <new>

namespace {

// Drawings of up to this many visible device pixels are resampled whole and
// kept for the next drawing; larger ones are drawn in bands.
constexpr uint64_t kMaxResampledPixels = uint64_t(1) << 24;
// Rows a band of a larger drawing holds: about 4 million pixels.
constexpr uint64_t kBandPixels = uint64_t(1) << 22;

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

RECT Normalized(RECT r)
{
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

// Puts the cached pixels at device position (x, y), 1:1, blended or copied.
bool BlitCache(HDC hdc, int x, int y, const qvimg::DrawCache& cache, bool blend)
{
    const int w = int(cache.w), h = int(cache.h);
    if (!blend) {
        BITMAPINFO info = TopDown32(w, h);
        return StretchDIBits(hdc, x, y, w, h, 0, 0, w, h, cache.bits, &info, DIB_RGB_COLORS, SRCCOPY) != 0;
    }
    HDC mem = CreateCompatibleDC(hdc);
    if (mem == nullptr)
        return false;
    HGDIOBJ old = SelectObject(mem, cache.dib);
    BLENDFUNCTION bf = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    bool ok = AlphaBlend(hdc, x, y, w, h, mem, 0, 0, w, h, bf) != FALSE;
    SelectObject(mem, old);
    DeleteDC(mem);
    return ok;
}

} // namespace

bool CxImage::CreateFromHBITMAP(HBITMAP hBitmap, HPALETTE hPalette)
{
    Destroy();
    BITMAP bm = {};
    if (hBitmap == nullptr || GetObjectW(hBitmap, sizeof(bm), &bm) == 0)
        return Fail(L"CreateFromHBITMAP", L"", L"no bitmap");
    qvimg::Picture picture;
    std::wstring why;
    try {
        if (!picture.Allocate(uint64_t(std::max<LONG>(bm.bmWidth, 0)), uint64_t(std::max<LONG>(bm.bmHeight, 0)), why))
            return Fail(L"CreateFromHBITMAP", L"", why);
    } catch (const std::bad_alloc&) {
        return Fail(L"CreateFromHBITMAP", L"", L"out of memory");
    }
    HDC screen = GetDC(nullptr);
    HPALETTE oldPalette = nullptr;
    if (hPalette != nullptr) {
        oldPalette = SelectPalette(screen, hPalette, FALSE);
        RealizePalette(screen);
    }
    BITMAPINFO info = TopDown32(bm.bmWidth, bm.bmHeight);
    int lines = GetDIBits(screen, hBitmap, 0, UINT(bm.bmHeight), picture.pixels.data(), &info, DIB_RGB_COLORS);
    if (oldPalette != nullptr)
        SelectPalette(screen, oldPalette, FALSE);
    ReleaseDC(nullptr, screen);
    if (lines != bm.bmHeight)
        return Fail(L"CreateFromHBITMAP", L"", L"the bitmap's pixels cannot be read");
    picture.bpp = bm.bmBitsPixel;
    picture.MakeOpaque();
    return TakePicture(std::move(picture), m_type);
}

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
    if (!IntersectRect(&vd, &vd, &dd))
        return true;
    const uint32_t dw = uint32_t(dd.right - dd.left), dh = uint32_t(dd.bottom - dd.top);
    const uint32_t vw = uint32_t(vd.right - vd.left), vh = uint32_t(vd.bottom - vd.top);
    const bool blend = HasTransparency();

    int saved = SaveDC(hdc);
    if (saved == 0)
        return false;
    if (GetGraphicsMode(hdc) == GM_ADVANCED)
        ModifyWorldTransform(hdc, nullptr, MWT_IDENTITY);
    SetMapMode(hdc, MM_TEXT);
    SetViewportOrgEx(hdc, 0, 0, nullptr);
    SetWindowOrgEx(hdc, 0, 0, nullptr);

    bool ok = false;
    if (uint64_t(vw) * vh <= kMaxResampledPixels) {
        const uint32_t x0 = uint32_t(vd.left - dd.left), y0 = uint32_t(vd.top - dd.top);
        try {
            if (!m_drawCache || !m_drawCache->Matches(dw, dh, x0, y0, vw, vh, smooth)) {
                auto cache = std::make_shared<qvimg::DrawCache>();
                BITMAPINFO info = TopDown32(LONG(vw), LONG(vh));
                void* bits = nullptr;
                cache->dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
                if (cache->dib != nullptr) {
                    cache->bits = static_cast<BYTE*>(bits);
                    cache->dstW = dw, cache->dstH = dh, cache->x0 = x0, cache->y0 = y0;
                    cache->w = vw, cache->h = vh, cache->smooth = smooth;
                    qvimg::Resample(m_pic, dw, dh, x0, y0, vw, vh, smooth, cache->bits);
                    m_drawCache = cache;
                }
            }
            ok = m_drawCache && m_drawCache->Matches(dw, dh, x0, y0, vw, vh, smooth) &&
                 BlitCache(hdc, vd.left, vd.top, *m_drawCache, blend);
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    } else {
        // A huge visible part (a printer page): resampled and drawn in bands
        // of rows, without keeping them.
        const uint32_t x0 = uint32_t(vd.left - dd.left), y0 = uint32_t(vd.top - dd.top);
        const uint32_t band = std::max<uint32_t>(1, uint32_t(kBandPixels / vw));
        ok = true;
        for (uint32_t top = 0; top < vh && ok; top += band) {
            qvimg::DrawCache part;
            part.w = vw;
            part.h = std::min(band, vh - top);
            BITMAPINFO info = TopDown32(LONG(part.w), LONG(part.h));
            void* bits = nullptr;
            part.dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
            part.bits = static_cast<BYTE*>(bits);
            try {
                ok = part.dib != nullptr;
                if (ok)
                    qvimg::Resample(m_pic, dw, dh, x0, y0 + top, part.w, part.h, smooth, part.bits);
            } catch (const std::bad_alloc&) {
                ok = false;
            }
            ok = ok && BlitCache(hdc, vd.left, vd.top + int(top), part, blend);
        }
    }
    RestoreDC(hdc, saved);
    return ok;
}

bool CxImage::Draw(HDC hdc, long x, long y, long cx, long cy, const RECT* pClipRect, bool smooth) const
{
    RECT r = {x, y, x + (cx < 0 ? long(GetWidth()) : cx), y + (cy < 0 ? long(GetHeight()) : cy)};
    return Draw(hdc, r, pClipRect, smooth);
}
