/*
 * Draws the pointers of the drawing tools in the pen's colour and turns them into cursors.
 * MakeToolCursor paints the base icon and a mark for the tool on a white bitmap, takes the hot
 * spot from PictureTip, and passes the bitmap to CursorFromBitmap, where white becomes
 * see-through. MakeZoomPanCursor does the same with a bitmap from the resources. Nothing is kept
 * between calls: the bitmaps and drawing objects made on the way are released here, and the cursor
 * is handed to the caller. A null result means there is no picture to show.
 */
#include "whiteboard/app/ToolCursors.h"

#include "engine/lines/FOBaseEndObject.h"
#include "foundation/KeyedCursor.h"
#include "framework/DC.h"
#include "framework/ResourceHandle.h"
#include "whiteboard/res/SkelvinViewRes.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The layout of 32-bit pixels read or written rows from the top.
BITMAPINFO TopDown32(int w, int h)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    // A negative height puts the top row first, so that PictureTip can find a pixel at y * w + x.
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}

} // namespace

// A picture's alpha has no place in a cursor, and a 32-bit pixel matches the
// see-through colour only with its alpha byte clear.
void ClearAlpha(HBITMAP hBitmap)
{
    DIBSECTION ds = {};
    // Only a DIB section fills the whole structure and gives access to its bits; any other bitmap,
    // or another colour depth, is left as it is.
    if (::GetObjectW(hBitmap, sizeof ds, &ds) != sizeof ds || ds.dsBm.bmBitsPixel != 32 || !ds.dsBm.bmBits)
        return;
    ::GdiFlush();
    BYTE* bits = static_cast<BYTE*>(ds.dsBm.bmBits);
    const size_t size = static_cast<size_t>(ds.dsBm.bmWidthBytes) * static_cast<size_t>(ds.dsBm.bmHeight);
    // The alpha is the fourth byte of each pixel. Rows of 32-bit pixels have no padding, so steps
    // of four stay in place across row ends.
    for (size_t i = 3; i < size; i += 4)
        bits[i] = 0;
}

// The colour picture carries its own alpha, opaque wherever the picture
// shows: a display that honours alpha in a cursor would otherwise take the
// zero alpha that plain drawing leaves for transparent, and show only what
// was drawn with alpha (the base icon) but not the pen's mark.
HCURSOR CursorFromBitmap(HBITMAP hBitmap, COLORREF transparent, int hotX, int hotY)
{
    return KeyedCursor(hBitmap, transparent, hotX, hotY);
}

// The tip of an arrow leaning to the upper left. The picture's own alpha
// says what shows; a picture without alpha says it with its mask.
POINT PictureTip(HICON hIcon)
{
    POINT tip = {0, 0};
    ICONINFO info = {};
    // GetIconInfo makes new bitmaps that the caller must delete, hence the clean-up at the end.
    // Without an icon the tip is the upper left corner.
    if (!hIcon || !::GetIconInfo(hIcon, &info))
        return tip;
    BITMAP bm = {};
    HBITMAP hPicture = info.hbmColor ? info.hbmColor : info.hbmMask;
    if (::GetObjectW(hPicture, sizeof(bm), &bm) && bm.bmWidth > 0 && bm.bmHeight > 0)
    {
        // An icon without a colour bitmap stacks two pictures in its mask, so a mask 64 rows high
        // describes an icon of 32 and only the upper half is read.
        const int w = bm.bmWidth, h = info.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
        BITMAPINFO bi = TopDown32(w, h);
        std::vector<DWORD> colour(static_cast<size_t>(w) * h, 0), mask(colour.size(), 0);
        HDC hScreen = ::GetDC(nullptr);
        const BOOL hasColour =
            info.hbmColor && ::GetDIBits(hScreen, info.hbmColor, 0, h, colour.data(), &bi, DIB_RGB_COLORS) == h;
        const BOOL hasMask = ::GetDIBits(hScreen, info.hbmMask, 0, h, mask.data(), &bi, DIB_RGB_COLORS) == h;
        ::ReleaseDC(nullptr, hScreen);
        // One pixel with alpha is enough to trust the alpha for the whole picture. If all are zero
        // the picture has none, and the mask decides instead.
        BOOL alpha = FALSE;
        for (DWORD p : colour)
            alpha = alpha || (hasColour && (p >> 24) != 0);
        BOOL found = FALSE;
        // Rows run from the top and each from the left, so the first shown pixel is the leftmost
        // one of the highest row that shows anything.
        for (int y = 0; y < h && !found; ++y)
            for (int x = 0; x < w && !found; ++x)
            {
                const size_t i = static_cast<size_t>(y) * w + x;
                // Black in the mask means the icon covers that pixel; the top byte is no part of
                // the colour and is left out of the test.
                const BOOL shown = alpha ? (colour[i] >> 24) != 0 : hasMask && (mask[i] & 0xFFFFFF) == 0;
                if (shown)
                {
                    tip = POINT{x, y};
                    found = TRUE;
                }
            }
    }
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask)
        ::DeleteObject(info.hbmMask);
    return tip;
}

// Paints a 16-pixel dot for the small look, or a 36-pixel picture with the base icon and the
// tool's mark. A tool without a mark gives null, even if the icon has been painted by then.
HCURSOR MakeToolCursor(const ToolCursorLook& look)
{
    const BOOL bSmall = look.small;
    const int index = look.index;
    const DefaultShapeStyle& style = look.style;
    const int size = bSmall ? 16 : 36;
    CClientDC screenDC(nullptr);
    CDC dc;
    dc.CreateCompatibleDC(&screenDC);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screenDC, size, size);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    // White is the see-through colour passed on at the end, so whatever stays unpainted
    // disappears.
    dc.FillSolidRect(0, 0, size, size, RGB(255, 255, 255));
    const COLORREF colour = style.m_crPenColor;
    BOOL bDrawn = FALSE;
    // The ink starts where the pointer's picture points.
    const POINT tip = bSmall ? POINT{0, 0} : PictureTip(look.baseIcon);
    const int hotX = tip.x, hotY = tip.y;
    if (bSmall)
    {
        if ((index >= 3 && index <= 11) || index == 13 || index == 17)
        {
            // The dot follows the pen within limits: width 3 gives 4, raised to 6, and width 20
            // gives 21, cut to 15.
            const int d = std::max(6, std::min(15, style.m_nPenWidth + 1));
            CBrush brush(colour);
            CPen pen(PS_SOLID, 1, colour);
            CBrush* pOldBrush = dc.SelectObject(&brush);
            CPen* pOldPen = dc.SelectObject(&pen);
            dc.Ellipse(0, 0, d, d);
            dc.SelectObject(pOldBrush);
            dc.SelectObject(pOldPen);
            bDrawn = TRUE;
        }
    }
    else
    {
        if (look.baseIcon)
            ::DrawIconEx(dc.GetSafeHdc(), 0, 0, look.baseIcon, 24, 24, 0, nullptr, DI_NORMAL);
        const int nStyle = CViewTools::GdiPenStyle(style.m_nPenStyle);
        // The mark's line grows more slowly than the pen, so that it stays readable: width 3 draws
        // with 2, and from 27 on it stays at 10.
        CPen pen(nStyle, std::min(10, style.m_nPenWidth / 3 + 1), colour);
        CBrush fill(colour);
        CPen* pOldPen = dc.SelectObject(&pen);
        CBrush* pOldBrush = static_cast<CBrush*>(dc.SelectStockObject(NULL_BRUSH));
        bDrawn = TRUE;
        switch (index)
        {
        case DrawToolLine:
        {
            dc.MoveTo(16, 31);
            dc.LineTo(31, 16);
            int start = 0, end = 0;
            CViewTools::ArrowStyleToLineEnds(look.arrowStyle, start, end);
            // Each end is given the line with its own point first, so the second pass swaps the
            // points. A style without an end at that side yields null and is skipped.
            for (int k = 0; k < 2; ++k)
            {
                std::unique_ptr<CFOBaseEndObject> pEnd(CViewTools::CreateLineEndObject(k == 0 ? start : end));
                if (!pEnd)
                    continue;
                pEnd->m_nLength = 6;
                pEnd->m_nWidth = 5;
                pEnd->SetPenColor(colour);
                pEnd->m_crBack = colour;
                if (k == 0)
                    pEnd->SetEnds(POINT{16, 31}, POINT{31, 16});
                else
                    pEnd->SetEnds(POINT{31, 16}, POINT{16, 31});
                pEnd->Draw(&dc);
            }
            break;
        }
        case DrawToolPolyline:
        {
            const POINT pts[4] = {{16, 31}, {16, 16}, {26, 31}, {31, 16}};
            dc.Polyline(pts, 4);
            break;
        }
        case DrawToolPen:
        {
            dc.SelectObject(&fill);
            CPen outline(PS_SOLID, 1, colour);
            dc.SelectObject(&outline);
            dc.Ellipse(16, 16, style.m_nPenWidth + 17, style.m_nPenWidth + 17);
            // Puts the outer pen back before outline goes out of scope, since GDI does not delete
            // a pen that is still selected. The brush case does this for its thin pen.
            dc.SelectObject(&pen);
            break;
        }
        case DrawToolText:
        {
            CFont font;
            // A negative height asks for the size of the characters without the line's extra
            // leading: 16 points at 96 dots an inch give -21.
            const int height = -::MulDiv(16, dc.GetDeviceCaps(LOGPIXELSY), 72);
            font.CreateFont(height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
            CFont* pOldFont = dc.SelectObject(&font);
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(colour);
            dc.TextOut(16, 16, CString(L"A"));
            dc.SelectObject(pOldFont);
            break;
        }
        case DrawToolRectangle: dc.Rectangle(16, 16, 31, 27); break;
        case DrawToolEllipse: dc.Ellipse(16, 16, 31, 31); break;
        case DrawToolSolidRectangle:
            dc.SelectObject(&fill);
            dc.Rectangle(16, 16, 31, 27);
            break;
        case DrawToolSolidEllipse:
            dc.SelectObject(&fill);
            dc.Ellipse(16, 16, 31, 31);
            break;
        case DrawToolBrush:
        {
            // Both n and c are coordinates in the picture, not sizes. A nib of 25 gives n = 25 and
            // c = 28; smaller nibs than 20 are drawn as 20 so that the mark stays visible.
            const int n = std::max(20, std::min(31, look.nibSize));
            const int c = n / 2 + 16;
            const int kind = look.brushKind;
            CPen thin(PS_SOLID, 1, colour);
            dc.SelectObject(&thin);
            dc.SelectObject(&fill);
            if (kind <= 1)
                dc.Ellipse(16, 16, n, n);
            else if (kind <= 3)
            {
                const POINT pts[4] = {{16, 16}, {c, 16}, {n, n}, {16, c}};
                dc.Polygon(pts, 4);
            }
            else
            {
                dc.MoveTo(16, 16);
                dc.LineTo(c, c);
                dc.MoveTo(c, 16);
                dc.LineTo(16, c);
            }
            dc.SelectObject(&pen);
            break;
        }
        case DrawToolRecognition:
            dc.Rectangle(16, 16, 28, 28);
            dc.Ellipse(19, 19, 31, 31);
            break;
        default: bDrawn = FALSE; break;
        }
        // The old objects go back before pen and fill are destroyed at the end of the block.
        dc.SelectObject(pOldPen);
        dc.SelectObject(pOldBrush);
    }
    // The bitmap must leave the device context before its pixels are read for the cursor.
    dc.SelectObject(pOld);
    if (!bDrawn)
        return nullptr;
    return CursorFromBitmap(static_cast<HBITMAP>(bitmap.GetSafeHandle()), RGB(255, 255, 255), hotX, hotY);
}

// The hot spot lies at (24, 24) in the bitmap. The cursor does not depend on the loaded bitmap,
// which is deleted at once; a bitmap that fails to load gives null.
HCURSOR MakeZoomPanCursor()
{
    HBITMAP hBitmap = static_cast<HBITMAP>(
        ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDB_ZOOM_PAN), IMAGE_BITMAP, 0, 0, 0));
    if (!hBitmap)
        return nullptr;
    // White shows through.
    HCURSOR hCursor = KeyedCursor(hBitmap, RGB(255, 255, 255), 24, 24);
    ::DeleteObject(hBitmap);
    return hCursor;
}
