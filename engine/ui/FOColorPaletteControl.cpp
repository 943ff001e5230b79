/*
 * Fills the 48 cells from a fixed table and uses each colour as its cell's value, so the picker's
 * current value is also a COLORREF. The constructor sets the grid and its options before it fills
 * the cells. Arrow moves are posted to the host as previews, apart from a final choice.
 */
#include "engine/ui/FOColorPaletteControl.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/res/EngineRes.h"
#include "engine/ui/FOPickerDrawing.h"
#include "framework/DC.h"

IMPLEMENT_DYNAMIC(CFODropColorPaletteControl, CFOPickerControl)

namespace {
// Column by column, light to dark: greys, reds, oranges, yellows, greens,
// cyans, blues, magentas.
const COLORREF kPalette[48] = {
    0xFFFFFF, 0xE0E0E0, 0xC0C0C0, 0x808080, 0x404040, 0x000000, //
    0xC0C0FF, 0x8080FF, 0x0000FF, 0x0000C0, 0x000080, 0x000040, //
    0xC0E0FF, 0x80E0FF, 0x00C0FF, 0x0080FF, 0x004080, 0x404080, //
    0xC0FFFF, 0x80FFFF, 0x00FFFF, 0x00C0C0, 0x008080, 0x004040, //
    0xC0FFC0, 0x80FF80, 0x00FF00, 0x00C000, 0x008000, 0x004000, //
    0xFFFFC0, 0xFFFF80, 0xFFFF00, 0xC0C000, 0x808000, 0x404000, //
    0xFFC0C0, 0xFF8080, 0xFF0000, 0xC00000, 0x800000, 0x400000, //
    0xFFC0FF, 0xFF80FF, 0xFF00FF, 0xC000C0, 0x800080, 0x400040,
};
} // namespace

CFODropColorPaletteControl::CFODropColorPaletteControl()
    : CFOCellArrayT(FO_MSG_COLOR_BASE, 6, 8, 8, TRUE, IDS_FO_MORE_COLORS)
{
    m_bTabKeys = TRUE;
    m_bSeparator = TRUE;
    InitCellValues();
}

COLORREF CFODropColorPaletteControl::PaletteColor(int nRow, int nColumn)
{
    // The table runs down the columns while the cells run along the rows. Cell 10 is row 1, column
    // 2, so it takes entry 2 * 6 + 1 = 13, 0x80E0FF, a light orange in COLORREF order. Neither
    // index is checked: rows are 0 to 5, columns 0 to 7.
    return kPalette[nColumn * 6 + nRow];
}

void CFODropColorPaletteControl::InitCellValues()
{
    for (int k = 0; k < kCellCount; ++k)
    {
        m_cells[k].SetColor(PaletteColor(k / 8, k % 8));
        m_cells[k].m_nValue = static_cast<int>(m_cells[k].GetColor());
    }
}

void CFODropColorPaletteControl::LayoutCells(int left, int top, int right, int bottom)
{
    CFOPickerControl::LayoutCells(left, top, right, bottom);
    for (CFOColorCellObj& cell : m_cells)
        cell.m_bHexagon = FALSE;
}

void CFODropColorPaletteControl::DrawCustomButton(CDC* pDC, BOOL bCurrent)
{
    DiagramGlobals& g = FOGetGlobals();
    FODrawColorCustomButton(pDC, m_rcCustomHome, m_rcCustom, m_strCustom, m_bCustomPressed ? g.clrDarkFace : g.clrInfoTint,
                            bCurrent, GetCurrentColor());
}

void CFODropColorPaletteControl::OnArrowMoved(int nValue)
{
    if (m_pHost)
        m_pHost->PostMessage(m_nNotifyBase, static_cast<WPARAM>(static_cast<UINT>(nValue)), FO_PICKER_PREVIEW);
}
