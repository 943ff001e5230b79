/*
 * Darkens the screen along the right and bottom of a window. Draw stores the geometry, then copies
 * back kept strips if it has them, and otherwise dithers or grades the shadow. Both of these work
 * on an off-screen copy, write it back and, on request, capture the strips from the finished
 * screen. The strips are not matched against the rectangle or size, so Reset has to come before a
 * Draw for a window that has moved, changed size or lies over a new background.
 */
#include "engine/shapes/FOShadowBuffer.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/base/FODibSection.h"
#include "engine/shapes/FOShadowMemDC.h"

#include <cmath>

namespace {
// Brightness at the inner edge of the shadow and at its outer edge.
const int kFirstPercent = 70;
const int kLastPercent = 100;

// Scales the colour bytes of one 32-bit pixel by nPercent.
inline void ScalePixel(BYTE* p, int nPercent)
{
    p[0] = static_cast<BYTE>(p[0] * nPercent / 100);
    p[1] = static_cast<BYTE>(p[1] * nPercent / 100);
    p[2] = static_cast<BYTE>(p[2] * nPercent / 100);
    p[3] = 0;
}
}

CFOShadowBuffer::CFOShadowBuffer()
    : m_nFirstPercent(kFirstPercent), m_nLastPercent(kLastPercent), m_pPixels(nullptr), m_rect(0, 0, 0, 0),
      m_nSize(0), m_bKeepStrips(FALSE)
{
}

CFOShadowBuffer::~CFOShadowBuffer()
{
    Reset();
}

void CFOShadowBuffer::Reset()
{
    m_rightStrip.DeleteObject();
    m_bottomStrip.DeleteObject();
    m_rect.SetRectEmpty();
    m_bKeepStrips = FALSE;
}

int CFOShadowBuffer::FOGetScreenBitsPerPixel()
{
    HDC hdc = ::GetDC(nullptr);
    if (!hdc)
        return 0;
    // Planes count too: 4 planes of 1 bit make 4. The 0 returned without a screen context sends
    // Draw to the dithered path.
    const int nBits = ::GetDeviceCaps(hdc, BITSPIXEL) * ::GetDeviceCaps(hdc, PLANES);
    ::ReleaseDC(nullptr, hdc);
    return nBits;
}

BOOL CFOShadowBuffer::Draw(CDC* pDC, const RECT& rcWindow, int nSize, BOOL bKeepStrips)
{
    m_rect = rcWindow;
    m_nSize = nSize;
    m_bKeepStrips = bKeepStrips;
    m_nFirstPercent = kFirstPercent;
    m_nLastPercent = kLastPercent;
    // A size of 0 has to stop here, because DrawGraded divides by it.
    if (nSize <= 0 || m_rect.IsRectEmpty() || !pDC)
        return TRUE;
    if (HasStrips() && PaintStrips(pDC))
        return TRUE;
    if (FOGetScreenBitsPerPixel() < 9)
        return DrawDithered(pDC);
    return DrawGraded(pDC);
}

BOOL CFOShadowBuffer::PaintStrips(CDC* pDC)
{
    CDC mem;
    if (!mem.CreateCompatibleDC(pDC))
        return FALSE;
    const int S = m_nSize, W = m_rect.Width(), H = m_rect.Height();
    CBitmap* pOld = mem.SelectObject(&m_rightStrip);
    // Both strips hold the corner square below and right of the window, taken from the same
    // finished picture, so the order of the two copies does not matter.
    pDC->BitBlt(m_rect.right, m_rect.top, S, H + S, &mem, 0, 0, SRCCOPY);
    mem.SelectObject(&m_bottomStrip);
    pDC->BitBlt(m_rect.left, m_rect.bottom, W + S, S, &mem, 0, 0, SRCCOPY);
    mem.SelectObject(pOld);
    return TRUE;
}

BOOL CFOShadowBuffer::CaptureStrips(CDC* pDC)
{
    const int S = m_nSize, W = m_rect.Width(), H = m_rect.Height();
    m_rightStrip.DeleteObject();
    m_bottomStrip.DeleteObject();
    CDC mem;
    if (!mem.CreateCompatibleDC(pDC) || !m_rightStrip.CreateCompatibleBitmap(pDC, S, H + S) ||
        !m_bottomStrip.CreateCompatibleBitmap(pDC, W + S, S))
    {
        m_rightStrip.DeleteObject();
        m_bottomStrip.DeleteObject();
        return FALSE;
    }
    CBitmap* pOld = mem.SelectObject(&m_rightStrip);
    mem.BitBlt(0, 0, S, H + S, pDC, m_rect.right, m_rect.top, SRCCOPY);
    mem.SelectObject(&m_bottomStrip);
    mem.BitBlt(0, 0, W + S, S, pDC, m_rect.left, m_rect.bottom, SRCCOPY);
    mem.SelectObject(pOld);
    return TRUE;
}

BOOL CFOShadowBuffer::DrawGraded(CDC* pDC)
{
    m_rightStrip.DeleteObject();
    m_bottomStrip.DeleteObject();
    const int S = m_nSize, W = m_rect.Width(), H = m_rect.Height();
    const int cx = W + S, cy = H + S;

    CDC mem;
    if (!mem.CreateCompatibleDC(pDC))
        return FALSE;
    void* pBits = nullptr;
    HBITMAP hbm = FOCreateDibSection32(mem.m_hDC, cx, cy, FALSE, &pBits);
    if (!hbm)
        return FALSE;
    HGDIOBJ hOld = ::SelectObject(mem.m_hDC, hbm);
    // GDI may batch this copy, so it is flushed before the pixels are touched directly.
    mem.BitBlt(0, 0, cx, cy, pDC, m_rect.left, m_rect.top, SRCCOPY);
    ::GdiFlush();
    m_pPixels = static_cast<BYTE*>(pBits);

    // (x, y) counts from the top-left of the copy; rows are stored bottom-up.
    // Positions outside the copy (windows narrower than the shadow) are skipped.
    auto scale = [&](int x, int y, int nPercent) {
        if (x < 0 || y < 0 || x >= cx || y >= cy)
            return;
        ScalePixel(m_pPixels + (static_cast<size_t>(cy - 1 - y) * cx + x) * 4, nPercent);
    };
    const int range = m_nLastPercent - m_nFirstPercent;
    for (int i = 0; i < S; ++i)
    {
        // With S = 4 the steps are 70, 77, 85 and 92 percent, lightest farthest out. Scaling works
        // in place, so the edges and corners are laid out not to share pixels; for a window wider
        // than 2 * S none is darkened twice.
        const int p = m_nFirstPercent + (range * i) / S;
        for (int x = 2 * S + 1; x <= W - 1; ++x)
            scale(x, H - 1 + i, p);
        for (int y = S; y <= H - 2; ++y)
            scale(W + i, y, p);
        for (int k = 0; k < S; ++k)
        {
            // Corners fade by distance from their inner point. For S = 4, i = 3 and k = 2 the
            // distance 3.6 is cut to 3 and gives 92 percent, while k = 3 lies outside the circle
            // (18 > 16) and is skipped.
            const int d2 = i * i + k * k;
            if (d2 > S * S)
                continue;
            const int q = m_nFirstPercent + (static_cast<int>(std::sqrt(static_cast<double>(d2))) * range) / S;
            scale(W + i, H - 1 + k, q);
            scale(2 * S - i, H - 1 + k, q);
        }
    }
    pDC->BitBlt(m_rect.left, m_rect.top, cx, cy, &mem, 0, 0, SRCCOPY);
    m_pPixels = nullptr;
    ::SelectObject(mem.m_hDC, hOld);
    ::DeleteObject(hbm);
    if (m_bKeepStrips && !CaptureStrips(pDC))
        return FALSE;
    return TRUE;
}

BOOL CFOShadowBuffer::DrawDithered(CDC* pDC)
{
    // A set bit keeps the pixel, a clear one turns it black.
    static const WORD kRows[8] = {0x55, 0xFF, 0xAA, 0xFF, 0x55, 0xFF, 0xAA, 0xFF};
    CBitmap pattern;
    if (!pattern.CreateBitmap(8, 8, 1, 1, kRows))
        return FALSE;
    CBrush brush;
    if (!brush.CreatePatternBrush(&pattern))
        return FALSE;

    const int S = m_nSize, W = m_rect.Width(), H = m_rect.Height();
    CRect rcClip;
    pDC->GetClipBox(&rcClip);
    CFOShadowMemDC buffer(pDC, &rcClip, CFOShadowMemDC::Buffered);
    if (!buffer.GetSafeHdc())
        return FALSE;
    CPalette* pOldPalette = nullptr;
    if (pDC->GetDeviceCaps(RASTERCAPS) & RC_PALETTE)
    {
        pOldPalette = buffer.SelectPalette(&FOGetGlobals().palette, FALSE);
        buffer.RealizePalette();
    }
    buffer.BitBlt(m_rect.left, m_rect.top, W + S, H + S, pDC, m_rect.left, m_rect.top, SRCCOPY);

    const int h = S < 4 ? S : 4;
    // The pattern's clear and set bits take the context's text and background colours, black and
    // white in a new memory context, which is what lets the AND below blacken or keep pixels.
    CBrush* pOldBrush = buffer.SelectObject(&brush);
    const DWORD kDestAndPattern = 0x00A000C9;
    buffer.PatBlt(m_rect.left + h, m_rect.bottom, m_rect.right - m_rect.left, h, kDestAndPattern);
    buffer.PatBlt(m_rect.right, m_rect.top + h, h, m_rect.bottom - m_rect.top - h, kDestAndPattern);
    buffer.SelectObject(pOldBrush);

    pDC->BitBlt(m_rect.left, m_rect.top, W + S, H + S, &buffer, m_rect.left, m_rect.top, SRCCOPY);
    BOOL bResult = TRUE;
    if (m_bKeepStrips && !CaptureStrips(pDC))
        bResult = FALSE;
    if (pOldPalette)
        buffer.SelectPalette(pOldPalette, FALSE);
    // Only the window and shadow area of the buffer was filled, and it has been copied already.
    // Without this call the destructor would copy the whole clip box back.
    buffer.Flush(FALSE);
    return bResult;
}
