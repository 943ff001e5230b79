/*
 * Paints gradients, textures and bitmap copies with plain GDI calls. FODrawGradient and
 * FODrawTextureFill go through InDevicePixels, which on screen turns the rectangle into device
 * pixels and sets the clip; the painters then work in whatever units they are handed. A gradient
 * is a run of solid bands whose colour Channels carries from one to the next. Textures come from
 * the diagram globals and are copied from a memory DC, or through a temporary DIB when printing.
 */
#include "engine/shapes/FOFill.h"

#include "engine/shapes/FOClippedFigures.h"

#include "engine/base/DiagramGlobals.h"

#include <algorithm>
#include <cmath>

namespace {
int g_nScreenBitsForTest = 0;

const double kPi = 3.14159265358979323846;
// Below five degrees off an axis the diagonal gradients paint a straight one.
const double kNearAxis = 0.08726646259971647;

// The three channels of a gradient as doubles, advanced band by band and
// truncated to bytes for each band's brush.
struct Channels
{
    double v[3];
    double step[3];

    Channels(COLORREF c1, COLORREF c2, double length)
    {
        const double from[3] = {double(GetRValue(c1)), double(GetGValue(c1)), double(GetBValue(c1))};
        const double to[3] = {double(GetRValue(c2)), double(GetGValue(c2)), double(GetBValue(c2))};
        for (int i = 0; i < 3; ++i)
        {
            v[i] = from[i];
            step[i] = (to[i] - from[i]) / length;
        }
    }
    double LargestStep() const
    {
        return std::max({std::fabs(step[0]), std::fabs(step[1]), std::fabs(step[2])});
    }
    void Advance(double by)
    {
        for (int i = 0; i < 3; ++i)
            v[i] += step[i] * by;
    }
    // The last band of a diagonal gradient can lie past the end colour; without the clamp the cast
    // to BYTE would wrap 256 to 0.
    static BYTE Byte(double d)
    {
        const int n = static_cast<int>(d);
        return static_cast<BYTE>(n < 0 ? 0 : n > 255 ? 255 : n);
    }
    COLORREF Color() const { return RGB(Byte(v[0]), Byte(v[1]), Byte(v[2])); }
};

// The band thickness of the straight and shaped gradients over length L: the
// bands are as thick as one colour unit allows, at least 3 pixels (1 for
// short rectangles).
int BandThickness(const Channels& ch, int length)
{
    // Channels start from whole numbers, so a largest step under 1 / length means equal colours,
    // and that branch keeps 1 / m from dividing by zero. Otherwise f is the pixels per colour
    // unit: a change of 100 over 650 pixels gives 6 and a band of 18, while 255 over 100 gives 1
    // and a band of 3.
    const double m = ch.LargestStep();
    int f;
    if (m < 1.0 / length)
        f = length;
    else
        f = std::max(1, static_cast<int>(std::floor(1.0 / m)));
    int b = 3 * f;
    if (b < 4)
        b = 3;
    if (length < 70)
        b = 1;
    return b;
}

void FillColor(CDC* pDC, int l, int t, int r, int b, COLORREF color)
{
    RECT rc = {l, t, r, b};
    FOFillSolidRect(pDC, &rc, &color);
}

// Lays slanted bands as staircases of small blocks, beginning with c1 at the top corner of the
// chosen side. Nearly straight angles and rectangles too thin to slant across go to
// FOGradientFillRect.
void AngleGradient(CDC* pDC, RECT r, COLORREF c1, COLORREF c2, int nDegrees, bool bFromRight)
{
    if (FOIsLowColorScreen())
    {
        FOFillSolidRect(pDC, &r, &c1);
        return;
    }
    // Folds the angle into a quarter turn, so 135 degrees slants like 45.
    const double theta = std::fabs(std::fmod(nDegrees * kPi / 180.0, kPi / 2));
    if (theta < kNearAxis)
    {
        FOGradientFillRect(pDC, r, c1, c2, TRUE);
        return;
    }
    if (kPi / 2 - theta < kNearAxis)
    {
        FOGradientFillRect(pDC, r, c1, c2, FALSE);
        return;
    }
    const double w = r.right - r.left, h = r.bottom - r.top;
    // This check and the next also catch empty and inverted rectangles, so below them both sides
    // are positive and d can be divided by.
    if (w * std::cos(theta) < 1.1)
    {
        FOGradientFillRect(pDC, r, c1, c2, FALSE);
        return;
    }
    if (h * std::sin(theta) < 1.1)
    {
        FOGradientFillRect(pDC, r, c1, c2, TRUE);
        return;
    }
    const double d = std::sqrt(w * w + h * h);
    const double phi = std::asin(h / d);
    const double length = 1.2 * d * std::cos(theta - phi);
    Channels ch(c1, c2, length);
    const double m = ch.LargestStep();
    // A change of less than two colour units in all is painted solid. Equal colours give m = 0 and
    // must leave here, before 1 / m.
    if (m < 2.0 / length)
    {
        FOFillSolidRect(pDC, &r, &c1);
        return;
    }
    // s is the band's thickness across the slant; bh and bw are the block sides that give it.
    // Black to white on 100 x 100 at 45 degrees has a length of about 169.7 and m about 1.5, so s
    // is 2 and both sides are 3.
    const double s = 2.0 * std::max(1.0 / m, 1.0);
    const int bh = std::max(1, static_cast<int>(s / std::sin(theta) + 0.5));
    const int bw = std::max(1, static_cast<int>(s / std::cos(theta) + 0.5));
    // In the same example k runs from 0 to 85. Bands that start below the rectangle are needed
    // too, because their staircases climb into its far corner.
    for (int k = 0; k == 0 || (k - 1) * s < length; ++k)
    {
        const COLORREF color = ch.Color();
        int x = bFromRight ? r.right - bw : r.left;
        int y = r.top + k * bh;
        // Each band is a staircase climbing away from its starting edge.
        while (y + bh >= r.top)
        {
            const bool beside = bFromRight ? (x + bw <= r.left) : (x >= r.right);
            if (!(beside && y < r.bottom))
                FillColor(pDC, x, y, x + bw, y + bh, color);
            if (beside)
                break; // every later block lies further beside
            x += bFromRight ? -bw : bw;
            y -= bh;
        }
        ch.Advance(s);
    }
}

// Paints in device pixels: the DC's mapping is set aside while f runs.
template<class F> void InDevicePixels(CDC* pDC, RECT& r, HRGN hClip, F&& f)
{
    // r is changed in place and the callers' lambdas capture that same r by reference, so f sees
    // the converted rectangle. When printing, r and the mapping stay in logical units.
    int nSaved = 0;
    if (!pDC->IsPrinting())
    {
        // Must run while the caller's mapping is still set. A mapping whose y axis points up swaps
        // top and bottom, and without normalizing the painters would get a negative height.
        pDC->LPtoDP(&r);
        CRect n(r);
        n.NormalizeRect();
        r = n;
        nSaved = pDC->SaveDC();
        pDC->SetMapMode(MM_TEXT);
        pDC->SetWindowOrg(0, 0);
        pDC->SetViewportOrg(0, 0);
    }
    if (hClip)
        ::SelectClipRgn(pDC->m_hDC, hClip);
    f();
    if (hClip)
        ::SelectClipRgn(pDC->m_hDC, nullptr);
    if (nSaved)
        pDC->RestoreDC(nSaved);
}
}

// Asks about the screen, not the DC being painted, so gradients for printers and memory contexts
// follow the screen's depth too. Without a screen DC the answer is FALSE. A depth set for tests is
// judged by its bits alone, with no palette check.
BOOL FOIsLowColorScreen()
{
    if (g_nScreenBitsForTest > 0)
        return g_nScreenBitsForTest < 8;
    HDC hdc = ::GetDC(nullptr);
    if (!hdc)
        return FALSE;
    const BOOL bPalette = (::GetDeviceCaps(hdc, RASTERCAPS) & RC_PALETTE) != 0;
    const int nBits = ::GetDeviceCaps(hdc, PLANES) * ::GetDeviceCaps(hdc, BITSPIXEL);
    ::ReleaseDC(nullptr, hdc);
    return !bPalette && nBits < 8;
}

void FOSetScreenBitsForTest(int nBits)
{
    g_nScreenBitsForTest = nBits;
}

void FOFillSolidRect(CDC* pDC, const RECT* pRect, const COLORREF* pColor)
{
    HBRUSH hBrush = ::CreateSolidBrush(*pColor);
    ::FillRect(pDC->m_hDC, pRect, hBrush);
    ::DeleteObject(hBrush);
}

void FOGradientFillRect(CDC* pDC, RECT r, COLORREF c1, COLORREF c2, BOOL bVertical)
{
    if (FOIsLowColorScreen())
    {
        FOFillSolidRect(pDC, &r, &c1);
        return;
    }
    const int length = bVertical ? r.bottom - r.top : r.right - r.left;
    if (length <= 0)
        return; // nothing to paint, and no step to divide by
    Channels ch(c1, c2, length);
    const int b = BandThickness(ch, length);
    if (bVertical)
    {
        // Colour and position advance by the same b, and each band takes the colour of its top
        // edge: 0 to 255 over 100 pixels in bands of 3 starts 0, 7, 15.
        for (int y = r.top; y <= r.bottom; y += b)
        {
            FillColor(pDC, r.left, y, r.right, y + b, ch.Color());
            ch.Advance(b);
        }
    }
    else
    {
        for (int x = r.left; x <= r.right; x += b)
        {
            FillColor(pDC, x, r.top, x + b, r.bottom, ch.Color());
            ch.Advance(b);
        }
    }
}

void FOMirrorGradientFillRect(CDC* pDC, RECT r, COLORREF c1, COLORREF c2, BOOL bVertical)
{
    if (FOIsLowColorScreen())
    {
        FOFillSolidRect(pDC, &r, &c1);
        return;
    }
    // An odd size gives the spare pixel to the second half: 101 splits into 50 and 51. The first
    // half's last band may run past the middle, so the second half has to be painted after it.
    RECT first = r, second = r;
    if (bVertical)
        first.bottom = second.top = r.top + (r.bottom - r.top) / 2;
    else
        first.right = second.left = r.left + (r.right - r.left) / 2;
    FOGradientFillRect(pDC, first, c1, c2, bVertical);
    FOGradientFillRect(pDC, second, c2, c1, bVertical);
}

void FOShapedGradientFill(CDC* pDC, RECT r, COLORREF c1, COLORREF c2, int nShape)
{
    if (FOIsLowColorScreen())
    {
        FOFillSolidRect(pDC, &r, &c1);
        return;
    }
    // Shapes 1 to 4 paint nothing at step 0, where their strips have no width, and the ellipses
    // leave the corners free; this coat of c1 shows there.
    FOFillSolidRect(pDC, &r, &c1);
    const int w = r.right - r.left, h = r.bottom - r.top;
    const int length = std::max(w, h);
    if (length <= 0)
        return;
    HGDIOBJ hOldPen = nullptr;
    if (nShape == 6)
        hOldPen = ::SelectObject(pDC->m_hDC, ::GetStockObject(NULL_PEN));
    Channels ch(c1, c2, length);
    const int b = BandThickness(ch, length);
    // Equal colours over 70 pixels or more give a band three times the length. Then n is 0, the
    // loop that divides by n does not run, and the coat of c1 is the result.
    const int n = length / b;
    for (int i = 0; i < n; ++i)
    {
        const int dw = i * w / n, dh = i * h / n;
        const COLORREF color = ch.Color();
        switch (nShape)
        {
        case 1:
            // Two strips form an L moving in from the right and bottom edges, each overlapping
            // most of the one before. With w = 300 and n = 100, step 10 covers 60 to 30 pixels
            // from the right edge and step 11 covers 66 to 33, so 3 pixels of step 10 stay
            // visible.
            FillColor(pDC, r.right - 2 * dw, r.top, r.right - dw, r.bottom - dh, color);
            FillColor(pDC, r.left, r.bottom - 2 * dh, r.right - dw, r.bottom - dh, color);
            break;
        case 2:
            FillColor(pDC, r.left + dw, r.top, r.left + 2 * dw, r.bottom - dh, color);
            FillColor(pDC, r.left + dw, r.bottom - 2 * dh, r.right, r.bottom - dh, color);
            break;
        case 3:
            FillColor(pDC, r.left + dw, r.top + dh, r.left + 2 * dw, r.bottom, color);
            FillColor(pDC, r.left + dw, r.top + dh, r.right, r.top + 2 * dh, color);
            break;
        case 4:
            FillColor(pDC, r.left, r.top + dh, r.right - dw, r.top + 2 * dh, color);
            FillColor(pDC, r.right - 2 * dw, r.top + dh, r.right - dw, r.bottom, color);
            break;
        case 5:
        case 6:
        {
            // Halved insets shrink the figure about its centre. Steps must run from the border
            // inwards, as each paints over the middle of the last.
            const int dw2 = i * w / (2 * n), dh2 = i * h / (2 * n);
            if (nShape == 5)
                FillColor(pDC, r.left + dw2, r.top + dh2, r.right - dw2, r.bottom - dh2, color);
            else
                FODrawEllipse(pDC, r.left + dw2, r.top + dh2, w - 2 * dw2, h - 2 * dh2, color);
            break;
        }
        default:
            break;
        }
        ch.Advance(b);
    }
    if (hOldPen)
        ::SelectObject(pDC->m_hDC, hOldPen);
}

void FOAngleGradientFromRight(CDC* pDC, RECT r, COLORREF c1, COLORREF c2, int nDegrees)
{
    AngleGradient(pDC, r, c1, c2, nDegrees, true);
}

void FOAngleGradientFromLeft(CDC* pDC, RECT r, COLORREF c1, COLORREF c2, int nDegrees)
{
    AngleGradient(pDC, r, c1, c2, nDegrees, false);
}

void FODrawGradient(CDC* pDC, RECT r, COLORREF c1, COLORREF c2, int nKind, HRGN hClip)
{
    if (!pDC || nKind < 0 || nKind >= FO_GRADIENT_KIND_COUNT)
        return;
    InDevicePixels(pDC, r, hClip, [&] {
        // Swapping the colours reverses a gradient: kinds 0 to 7 and 12 to 15 form such
        // neighbouring pairs, while 16 reverses 18 and 19 reverses 17.
        switch (nKind)
        {
        case 0: FOGradientFillRect(pDC, r, c1, c2, TRUE); break;
        case 1: FOGradientFillRect(pDC, r, c2, c1, TRUE); break;
        case 2: FOGradientFillRect(pDC, r, c1, c2, FALSE); break;
        case 3: FOGradientFillRect(pDC, r, c2, c1, FALSE); break;
        case 4: FOMirrorGradientFillRect(pDC, r, c1, c2, TRUE); break;
        case 5: FOMirrorGradientFillRect(pDC, r, c2, c1, TRUE); break;
        case 6: FOMirrorGradientFillRect(pDC, r, c1, c2, FALSE); break;
        case 7: FOMirrorGradientFillRect(pDC, r, c2, c1, FALSE); break;
        case 8: FOShapedGradientFill(pDC, r, c1, c2, 1); break;
        case 9: FOShapedGradientFill(pDC, r, c1, c2, 2); break;
        case 10: FOShapedGradientFill(pDC, r, c1, c2, 3); break;
        case 11: FOShapedGradientFill(pDC, r, c1, c2, 4); break;
        case 12: FOShapedGradientFill(pDC, r, c1, c2, 5); break;
        case 13: FOShapedGradientFill(pDC, r, c2, c1, 5); break;
        case 14: FOShapedGradientFill(pDC, r, c1, c2, 6); break;
        case 15: FOShapedGradientFill(pDC, r, c2, c1, 6); break;
        case 16: FOAngleGradientFromLeft(pDC, r, c2, c1, 45); break;
        case 17: FOAngleGradientFromRight(pDC, r, c1, c2, 45); break;
        case 18: FOAngleGradientFromLeft(pDC, r, c1, c2, 45); break;
        case 19: FOAngleGradientFromRight(pDC, r, c2, c1, 45); break;
        }
    });
}

void FODrawTextureFill(CDC* pDC, RECT r, BOOL bTile, int nTexture, HRGN hClip)
{
    if (!pDC)
        return;
    FOGetGlobals().Initialize();
    InDevicePixels(pDC, r, hClip, [&] { FODrawTexture(pDC, r.left, r.top, r.right, r.bottom, bTile, nTexture); });
}

BOOL FODrawTexture(CDC* pDC, int left, int top, int right, int bottom, BOOL bTile, int nTexture)
{
    CBitmap* pTexture = FOGetGlobals().GetTextureBitmap(nTexture);
    if (!pDC || !pTexture || !pTexture->GetSafeHandle())
        return FALSE;
    BITMAP bm = {};
    pTexture->GetBitmap(&bm);
    const int bw = bm.bmWidth, bh = bm.bmHeight;
    if (bw <= 0 || bh <= 0)
        return FALSE;
    const int width = right - left, height = bottom - top;
    const BOOL bPrinting = pDC->IsPrinting();
    CDC mem;
    if (!bPrinting && !mem.CreateCompatibleDC(pDC))
        return FALSE;
    // GDI allows a bitmap in only one DC at a time, and GetDIBits needs it in none, so the
    // printing path, which makes a DIB, leaves it unselected.
    CBitmap* pOld = bPrinting ? nullptr : mem.SelectObject(pTexture);
    int nOldMode = 0;
    if (bPrinting)
        nOldMode = pDC->SetStretchBltMode(HALFTONE);
    // A printer gets a 24-bit device-independent copy; a screen or memory
    // context takes the bitmap as it is.
    auto copy = [&](int x, int y, int w, int h) {
        if (bPrinting)
            FODrawBitmapAsDIB(pDC, static_cast<HBITMAP>(pTexture->GetSafeHandle()), 24, x, y, w, h);
        else if (w == bw && h == bh)
            pDC->BitBlt(x, y, w, h, &mem, 0, 0, SRCCOPY);
        else
            pDC->StretchBlt(x, y, w, h, &mem, 0, 0, bw, bh, SRCCOPY);
    };
    if (bTile)
    {
        // Only the tiles the clip box meets: a huge area must cost what its
        // visible part costs.
        int x0 = 0, y0 = 0, x1 = width, y1 = height;
        RECT rcClip;
        if (::GetClipBox(pDC->m_hDC, &rcClip) != ERROR)
        {
            // Rounding down to whole tiles keeps the pattern in place on a partial repaint: with
            // tiles 64 wide and a clip starting 200 right of the area's edge, x0 is 192. A clip
            // starting before the area is held at 0. The 64-bit differences cannot overflow.
            const long long cl = static_cast<long long>(rcClip.left) - left;
            const long long ct = static_cast<long long>(rcClip.top) - top;
            x0 = static_cast<int>(std::max(0LL, cl / bw * bw));
            y0 = static_cast<int>(std::max(0LL, ct / bh * bh));
            x1 = static_cast<int>(std::min<long long>(width, static_cast<long long>(rcClip.right) - left));
            y1 = static_cast<int>(std::min<long long>(height, static_cast<long long>(rcClip.bottom) - top));
        }
        for (int y = y0; y < y1; y += bh)
            for (int x = x0; x < x1; x += bw)
                copy(left + x, top + y, bw, bh);
    }
    else
    {
        copy(left, top, width, height);
    }
    // The texture belongs to the globals and must leave mem before mem is destroyed, so that a
    // later call can select it.
    if (bPrinting)
        pDC->SetStretchBltMode(nOldMode);
    else
        mem.SelectObject(pOld);
    return TRUE;
}

HGLOBAL FOBitmapToDIB(HBITMAP hBitmap, int nBitsPerPixel)
{
    BITMAP bm = {};
    if (!hBitmap || !::GetObject(hBitmap, sizeof(bm), &bm))
        return nullptr;
    // Only depths up to 8 bits carry a colour table, 256 entries at 8. Rows are padded to 32-bit
    // units: 10 pixels at 24 bits are 240 bits, which take 8 units or 32 bytes.
    const DWORD nColors = nBitsPerPixel <= 8 ? (1u << nBitsPerPixel) : 0;
    const DWORD nImage = static_cast<DWORD>(bm.bmHeight) * ((bm.bmWidth * nBitsPerPixel + 31) / 32) * 4;
    const SIZE_T nTotal = sizeof(BITMAPINFOHEADER) + nColors * sizeof(RGBQUAD) + nImage;
    HGLOBAL hMem = ::GlobalAlloc(GHND, nTotal);
    if (!hMem)
        return nullptr;
    auto* pHeader = static_cast<BITMAPINFOHEADER*>(::GlobalLock(hMem));
    if (!pHeader)
    {
        ::GlobalFree(hMem);
        return nullptr;
    }
    pHeader->biSize = sizeof(BITMAPINFOHEADER);
    pHeader->biWidth = bm.bmWidth;
    pHeader->biHeight = bm.bmHeight;
    pHeader->biPlanes = 1;
    pHeader->biBitCount = static_cast<WORD>(nBitsPerPixel);
    pHeader->biCompression = BI_RGB;
    pHeader->biSizeImage = nImage;
    pHeader->biClrUsed = nColors;
    BYTE* pBits = reinterpret_cast<BYTE*>(pHeader) + sizeof(BITMAPINFOHEADER) + nColors * sizeof(RGBQUAD);
    HDC hdc = ::GetDC(nullptr);
    HDC hMemDC = ::CreateCompatibleDC(hdc);
    ::GetDIBits(hMemDC, hBitmap, 0, bm.bmHeight, pBits, reinterpret_cast<BITMAPINFO*>(pHeader), DIB_RGB_COLORS);
    ::DeleteDC(hMemDC);
    ::ReleaseDC(nullptr, hdc);
    // GetDIBits may rewrite the header; keep the sizes it was asked for.
    pHeader->biSizeImage = nImage;
    pHeader->biClrUsed = nColors;
    ::GlobalUnlock(hMem);
    return hMem;
}

void FODrawBitmapAsDIB(CDC* pDC, HBITMAP hBitmap, int nBitsPerPixel, int x, int y, int w, int h)
{
    HGLOBAL hDib = FOBitmapToDIB(hBitmap, nBitsPerPixel);
    if (!hDib)
        return;
    auto* pInfo = static_cast<BITMAPINFO*>(::GlobalLock(hDib));
    if (pInfo)
    {
        const BITMAPINFOHEADER& hdr = pInfo->bmiHeader;
        // Relies on the layout FOBitmapToDIB writes, with biClrUsed colours between header and
        // rows; the two must change together.
        const BYTE* pBits = reinterpret_cast<const BYTE*>(pInfo) + hdr.biSize + hdr.biClrUsed * sizeof(RGBQUAD);
        ::StretchDIBits(pDC->m_hDC, x, y, w, h, 0, 0, hdr.biWidth, hdr.biHeight, pBits, pInfo, DIB_RGB_COLORS,
                        SRCCOPY);
        ::GlobalUnlock(hDib);
    }
    ::GlobalFree(hDib);
}

void FODrawEllipse(CDC* pDC, int left, int top, int width, int height, COLORREF color)
{
    HBRUSH hBrush = ::CreateSolidBrush(color);
    // The old brush goes back before the delete, since GDI does not delete a brush that is still
    // selected.
    HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, hBrush);
    FOEllipseClipped(pDC->m_hDC, left, top, left + width, top + height);
    ::SelectObject(pDC->m_hDC, hOld);
    ::DeleteObject(hBrush);
}

void FODrawRadioGlyph(CDC* pDC, RECT r, BOOL bChecked, BOOL bClassic)
{
    // In a row lower than 12 pixels the offset turns negative, 8 giving -2, and the circle stands
    // out evenly above and below.
    const int x = r.left + 3, y = r.top + (r.bottom - r.top - 12) / 2;
    RECT rc = {x, y, x + 12, y + 12};
    if (bClassic)
    {
        ::DrawFrameControl(pDC->m_hDC, &rc, DFC_BUTTON, DFCS_BUTTONRADIO | (bChecked ? DFCS_CHECKED : 0));
        return;
    }
    HDC hdc = pDC->m_hDC;
    HGDIOBJ hOldPen = ::SelectObject(hdc, ::GetStockObject(BLACK_PEN));
    HGDIOBJ hOldBrush = ::SelectObject(hdc, ::GetStockObject(WHITE_BRUSH));
    ::Ellipse(hdc, rc.left, rc.top, rc.right, rc.bottom);
    if (bChecked)
    {
        ::SelectObject(hdc, ::GetStockObject(BLACK_BRUSH));
        ::Ellipse(hdc, rc.left + 2, rc.top + 2, rc.right - 2, rc.bottom - 2);
    }
    ::SelectObject(hdc, hOldBrush);
    ::SelectObject(hdc, hOldPen);
}
