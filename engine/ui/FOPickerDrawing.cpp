/*
 * Draws the parts the pickers have in common with plain GDI calls: background, stripes, focus
 * rings and frames. Colours come from the shared globals at each call, so a repaint after a system
 * colour change shows the new ones. The last two functions serve palette displays and work as a
 * pair: the handle that one creates is realized by the other, and both treat null as "no palette
 * needed".
 */
#include "engine/ui/FOPickerDrawing.h"

#include "engine/base/DiagramGlobals.h"

void FOFillFaceRect(CDC* pDC, int left, int top, int right, int bottom)
{
    DiagramGlobals& g = FOGetGlobals();
    // The brush is made on first use and kept in the globals. If it still has no handle
    // afterwards, the rectangle gets the plain face colour instead.
    if (g.brushHorzStripe.GetSafeHandle() == nullptr)
        g.CreateLineBrushes();
    // The stripe brush is a monochrome pattern: its two colours are the
    // DC's text and background colours.
    const COLORREF crOldText = pDC->SetTextColor(g.clrBtnFace);
    const COLORREF crOldBack = pDC->SetBkColor(g.clrBtnShadow);
    CRect rc(left, top, right, bottom);
    if (g.brushHorzStripe.GetSafeHandle() != nullptr)
        pDC->FillRect(&rc, &g.brushHorzStripe);
    else
        pDC->FillSolidRect(&rc, g.clrBtnFace);
    pDC->SetTextColor(crOldText);
    pDC->SetBkColor(crOldBack);
}

void FODrawPickerFocus(CDC* pDC, const CRect& rc, int nInset)
{
    CBrush black(RGB(0, 0, 0)), white(RGB(255, 255, 255));
    CRect r = rc;
    pDC->FrameRect(&r, &black);
    // Each ring is drawn one step further inside the copy, so the caller's rectangle stays as it
    // was.
    r.DeflateRect(1, 1);
    pDC->FrameRect(&r, &white);
    r.DeflateRect(nInset, nInset);
    pDC->FrameRect(&r, &white);
    pDC->DrawFocusRect(&r);
}

void FODrawPickerBackground(CDC* pDC, const CRect& rcControl, int nMargin, BOOL bPopup)
{
    DiagramGlobals& g = FOGetGlobals();
    CRect rc = rcControl;
    rc.DeflateRect(1, 1);
    pDC->FillSolidRect(&rc, g.clrBtnFace);
    rc.DeflateRect(1, 1);
    pDC->FillSolidRect(&rc, g.clrInfoTint);
    if (bPopup)
    {
        // The band is 7 pixels high. For a control from x = 0 to 200 with margin 5 it spans 5 to
        // 195, and the stripes cover 45 to 155, leaving 40 plain pixels at each end.
        CRect band(rcControl.left + nMargin, rcControl.top + 4, rcControl.right - nMargin, rcControl.top + 11);
        pDC->FillSolidRect(&band, g.clrBtnFace);
        FOFillFaceRect(pDC, band.left + 40, band.top, band.right - 40, band.bottom);
    }
}

void FODrawRectFrame(CDC* pDC, int left, int top, int right, int bottom)
{
    pDC->MoveTo(left, top);
    // LineTo leaves out its end pixel, but the next line starts there and fills it. For 0, 0, 10,
    // 5 the far corner drawn is (9, 4).
    pDC->LineTo(right - 1, top);
    pDC->LineTo(right - 1, bottom - 1);
    pDC->LineTo(left, bottom - 1);
    pDC->LineTo(left, top);
}

void FODraw3dFrame(CDC* pDC, const RECT& rc, int nKind)
{
    DiagramGlobals& g = FOGetGlobals();
    CRect r = rc;
    switch (nKind)
    {
    case FO_FRAME_RAISED:
        pDC->Draw3dRect(&r, RGB(255, 255, 255), RGB(0, 0, 0));
        r.DeflateRect(1, 1);
        pDC->Draw3dRect(&r, g.clrBtnFace, g.clrBtnShadow);
        break;
    case FO_FRAME_ETCHED:
        pDC->Draw3dRect(&r, g.clrBtnShadow, RGB(255, 255, 255));
        r.DeflateRect(1, 1);
        pDC->Draw3dRect(&r, RGB(255, 255, 255), g.clrBtnShadow);
        break;
    default:
        break;
    }
}

HPALETTE FOCreatePickerPalette()
{
    HDC hScreen = ::GetDC(nullptr);
    // RC_PALETTE is set only for devices that use a palette; on others the function returns null.
    const bool bPalette = hScreen && (::GetDeviceCaps(hScreen, RASTERCAPS) & RC_PALETTE) != 0;
    if (hScreen)
        ::ReleaseDC(nullptr, hScreen);
    if (!bPalette)
        return nullptr;
    struct
    {
        LOGPALETTE header;
        // LOGPALETTE already holds one entry, so 255 more make the 256 that CreatePalette reads in
        // one run.
        PALETTEENTRY more[255];
    } pal = {};
    pal.header.palVersion = 0x300;
    pal.header.palNumEntries = 256;
    PALETTEENTRY* p = pal.header.palPalEntry;
    for (int i = 0; i < 256; ++i)
    {
        // Bits 0-2 of the index give red, 3-5 green and 6-7 blue, each scaled to 0-255. Index 77
        // has red 5, green 1 and blue 1, which gives (182, 36, 85).
        p[i].peRed = static_cast<BYTE>((i & 7) * 255 / 7);
        p[i].peGreen = static_cast<BYTE>(((i >> 3) & 7) * 255 / 7);
        p[i].peBlue = static_cast<BYTE>(((i >> 6) & 3) * 85);
        p[i].peFlags = 0;
    }
    return ::CreatePalette(&pal.header);
}

void FORealizePickerPalette(HWND hWnd, HPALETTE hPalette)
{
    if (hPalette == nullptr || hWnd == nullptr)
        return;
    HDC hdc = ::GetDC(hWnd);
    HPALETTE hOld = ::SelectPalette(hdc, hPalette, FALSE);
    ::RealizePalette(hdc);
    ::SelectPalette(hdc, hOld, FALSE);
    ::ReleaseDC(hWnd, hdc);
}
