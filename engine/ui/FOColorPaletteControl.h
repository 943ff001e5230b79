// The 48-colour palette: 6 rows by 8 columns and a "More Colors..." button.
// Its host posts 1244 (colour chosen, wParam the COLORREF), 1245 (cancelled)
// and 1246 ("More Colors...", wParam the current colour). An arrow key also
// previews the colour it moves to: 1244 with lParam 100, the pop-up stays
// open.
#pragma once

#include "engine/ui/FOColorCellObj.h"
#include "engine/ui/FOPickerControl.h"

class CFODropColorPaletteControl : public CFOPickerControlT<CFOColorCellObj, 48>
{
    DECLARE_DYNAMIC(CFODropColorPaletteControl)
public:
    CFODropColorPaletteControl();

    // Cell r x 8 + c takes the colour of row r, column c.
    void InitCellValues() override;
    // Cells become rectangles of the even grid.
    void LayoutCells(int left, int top, int right, int bottom) override;
    // Without a cell of the current colour, a swatch of it beside the caption.
    void DrawCustomButton(CDC* pDC, BOOL bCurrent) override;

    COLORREF GetCurrentColor() const { return static_cast<COLORREF>(m_nCurrent); }
    // The palette's colour of row r, column c.
    static COLORREF PaletteColor(int nRow, int nColumn);

protected:
    void OnArrowMoved(int nValue) override;
};
