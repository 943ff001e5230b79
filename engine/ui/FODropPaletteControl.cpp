/*
 * Builds the colours and places of a honeycomb picker and turns mouse and key input into colour
 * values. UpdateLayout drives the setup: InitCellValues colours the cells and places the hexagons,
 * then LayoutCells places the greys above the custom button. Both fill the shared m_cells, whose
 * index order is fixed: 0 is the centre, 1 to 126 the rings, 127 the hidden cell and 128 to 143
 * the greys. The input methods hand on a cell's m_nValue, which is its colour as an int.
 */
#include "engine/ui/FODropPaletteControl.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/ui/FOPickerDrawing.h"
#include "framework/DC.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CFODropPaletteControl, CFOPickerControl)

namespace {
// The six directions a ring walks, starting right of the centre.
const double kSideX[6] = { -0.5, -1, -0.5, 0.5, 1, 0.5 };
const double kSideY[6] = { 0.8660254, 0, -0.8660254, -0.8660254, 0, 0.8660254 };
} // namespace

BYTE FOHueToChannel(float m1, float m2, float hue)
{
    // One wrap either way is enough: for the angles HueAngle returns, HSLToRGB passes hues from
    // -299 to 300.
    if (hue > 360.0f)
        hue -= 360.0f;
    if (hue < 0.0f)
        hue += 360.0f;
    float v = m1;
    if (hue < 60.0f)
        v = m1 + (m2 - m1) * hue / 60.0f;
    else if (hue < 180.0f)
        v = m2;
    else if (hue < 240.0f)
        v = m1 + (m2 - m1) * (240.0f - hue) / 60.0f;
    // The fraction is cut off, not rounded: m1 0, m2 1 and hue 30 give 0.5, hence 127.
    return static_cast<BYTE>(static_cast<int>(v * 255.0f) & 0xFF);
}

COLORREF CFODropPaletteControl::HSLToRGB(double hue, double lightness, double saturation)
{
    if (saturation == 0.0)
    {
        const BYTE v = static_cast<BYTE>(static_cast<int>(lightness * 255.0));
        return RGB(v, v, v);
    }
    // Lightness 0.5 with saturation 1 gives m2 = 1 and m1 = 0; hue 0 then reads the channels at
    // 120, 0 and -120 degrees, which is pure red.
    const double m2 = lightness <= 0.5 ? lightness * (1.0 + saturation) : lightness + saturation - lightness * saturation;
    const double m1 = 2.0 * lightness - m2;
    const float f1 = static_cast<float>(m1), f2 = static_cast<float>(m2), h = static_cast<float>(hue);
    return RGB(FOHueToChannel(f1, f2, h + 120.0f), FOHueToChannel(f1, f2, h), FOHueToChannel(f1, f2, h - 120.0f));
}

int CFODropPaletteControl::HueAngle(int dx, int dy)
{
    return static_cast<int>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180.0 / 3.14159265358979);
}

CFODropPaletteControl::CFODropPaletteControl() : CFOCellArrayT(FO_MSG_COLOR_BASE, 9, 16, 5, TRUE, 0)
{
    m_strCustom = L"Custom...";
    m_bTabKeys = TRUE;
    m_bSeparator = TRUE;
}

void CFODropPaletteControl::InitCellValues()
{
    CRect q = m_rcControl;
    q.bottom -= 30;
    if (q.Width() > q.Height())
        q.DeflateRect((q.Width() - q.Height()) / 2, 0);
    else
        q.DeflateRect(0, (q.Height() - q.Width()) / 2);
    // Thirteen cells span the square, six on each side of the centre; a height of 180 gives 180 /
    // 13 + 1 = 14.
    const int size = q.Height() / 13 + 1;
    const int cx = (q.left + q.right) / 2, cy = (q.top + q.bottom) / 2;
    m_cells[0].SetColor(RGB(255, 255, 255));
    m_cells[0].SetHexagon(cx, cy, size);
    int nCell = 1;
    for (int k = 1; k <= 6; ++k)
    {
        // Runs from about 0.96 in ring 1 to about 0.24 in ring 6.
        const double lightness = static_cast<double>(7 - k) / 7.0 + 0.1;
        int x = cx + k * size, y = cy;
        for (int d = 0; d < 6; ++d)
        {
            // Opposite sides truncate to exactly opposite steps, so each ring closes on its
            // starting cell.
            const int stepX = static_cast<int>(size * kSideX[d]), stepY = static_cast<int>(size * kSideY[d]);
            for (int i = 0; i < k; ++i)
            {
                // Ring k takes 6k cells, so six rings use 126 and nCell ends at 127, just short of
                // the greys.
                CFOColorCellObj& cell = m_cells[nCell++];
                cell.SetColor(HSLToRGB(HueAngle(x - cx, y - cy), lightness, 1.0));
                cell.SetHexagon(x, y, size);
                x += stepX;
                y += stepY;
            }
        }
    }
    // The hidden cell keeps the empty hexagon it was made with.
    m_cells[kHiddenCell].SetColor(FOGetGlobals().clrBtnFace);
    for (int i = 0; i < 15; ++i)
    {
        // Runs from 240 down to 30; black follows as the sixteenth cell of the row.
        const BYTE v = static_cast<BYTE>(240 - 15 * i);
        m_cells[kFirstGrey + i].SetColor(RGB(v, v, v));
    }
    m_cells[kCellCount - 1].SetColor(RGB(0, 0, 0));
    for (CFOColorCellObj& cell : m_cells)
        cell.m_nValue = static_cast<int>(cell.GetColor());
}

void CFODropPaletteControl::UpdateLayout()
{
    InitCellValues();
    m_rcCustom.SetRectEmpty();
    const int left = m_rcControl.left + m_nMargin, right = m_rcControl.right - m_nMargin;
    int bottom = m_rcControl.bottom - m_nMargin;
    if (m_bShowCustom)
    {
        m_rcCustom.SetRect(left, bottom - 18, right, bottom);
        m_rcCustomHome = m_rcCustom;
        m_rcSeparator.SetRect(left, bottom - 22, right, bottom - 18);
        bottom -= 24;
    }
    LayoutCells(left, m_rcControl.top + m_nMargin, right, bottom);
}

void CFODropPaletteControl::LayoutCells(int left, int top, int right, int bottom)
{
    m_rcCellArea.SetRect(left, top, right, bottom);
    const double w = right - left, h = bottom - top;
    const int y8 = top + static_cast<int>(h * (1.0 / 9.0) * 8), y9 = top + static_cast<int>(h * (1.0 / 9.0) * 9);
    for (int k = kFirstGrey; k < kCellCount; ++k)
    {
        // The first grey, 128, is a multiple of 16, so the remainder is the column: 128 gives 0
        // and 143 gives 15.
        const int c = k % 16;
        CFOColorCellObj& cell = m_cells[k];
        // Both edges come from the full width, so neighbours share an edge and rounding does not
        // add up: at width 200 the first columns are 0-12 and 12-25.
        cell.m_rect.SetRect(left + static_cast<int>(w * 0.0625 * c), y8, left + static_cast<int>(w * 0.0625 * (c + 1)), y9);
        cell.m_bHexagon = FALSE;
    }
}

void CFODropPaletteControl::DrawBackground(CDC* pDC)
{
    pDC->FillSolidRect(&m_rcControl, FOGetGlobals().clrBtnFace);
    CRect rc = m_rcControl;
    Draw3dFrame(pDC, &rc, m_nFrameKind);
}

void CFODropPaletteControl::DrawCustomButton(CDC* pDC, BOOL bCurrent)
{
    FODrawColorCustomButton(pDC, m_rcCustomHome, m_rcCustom, m_strCustom, FOGetGlobals().clrBtnFace, bCurrent,
                            GetCurrentColor());
}

void CFODropPaletteControl::OnCellTracked(CFOPickerCell* pCell)
{
    if (!m_bPopup)
        OnSelect(pCell->m_nValue, 0);
}

void CFODropPaletteControl::OnLButtonDblClk(UINT nFlags, int x, int y)
{
    (void)nFlags;
    CFOPickerCell* pHit = SelectAt(x, y);
    if (pHit)
    {
        if (!m_bPopup)
            OnSelect(pHit->m_nValue, FO_PICKER_DOUBLE_CLICK);
    }
    else if (m_bShowCustom && m_rcCustom.PtInRect(CPoint(x, y)))
    {
        m_bCustomPressed = TRUE;
        InvalidateCell(m_rcCustomHome);
    }
}

int CFODropPaletteControl::ArrowTarget(UINT nChar, int nIndex) const
{
    switch (nChar)
    {
    case VK_LEFT:
    case VK_UP:
        // Both directions wrap. An index of -1 also works: back gives the last cell and forward
        // gives cell 0.
        return nIndex > 0 ? nIndex - 1 : kCellCount - 1;
    case VK_RIGHT:
    case VK_DOWN:
        return nIndex < kCellCount - 1 ? nIndex + 1 : 0;
    default:
        return -1;
    }
}

void CFODropPaletteControl::OnTabKey()
{
    FocusPreviousControl();
}

void CFODropPaletteControl::OnArrowMoved(int nValue)
{
    // The cast through UINT keeps a negative int from being sign-extended into a 64-bit WPARAM.
    if (m_pHost)
        m_pHost->PostMessage(m_nNotifyBase, static_cast<WPARAM>(static_cast<UINT>(nValue)), 0);
}
