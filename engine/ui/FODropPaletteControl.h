// The honeycomb colour picker of the colour dialog: 127 hexagonal cells,
// white in the middle and six ever darker rings of hues around it, then a
// hidden cell and a row of 16 greys below. Dragging over it picks live,
// a double click is reported with lParam 10000, and the arrow keys walk
// the cells in one line. Its host posts 1244 (chosen), 1245 (cancelled)
// and 1246 (custom button) with the control's lParam.
#pragma once

#include "engine/ui/FOColorCellObj.h"
#include "engine/ui/FOPickerControl.h"

class CFODropPaletteControl : public CFOPickerControlT<CFOColorCellObj, 144>
{
    DECLARE_DYNAMIC(CFODropPaletteControl)
public:
    enum
    {
        kHiddenCell = 127,
        kFirstGrey = 128,
    };

    CFODropPaletteControl();

    // Margin 5 all round, the custom button and its separator at the bottom.
    void UpdateLayout() override;
    // Lays out the honeycomb in the largest square of the control rectangle
    // above the grey row, and gives every cell its colour.
    void InitCellValues() override;
    // Places the grey row only; the hexagons keep their places.
    void LayoutCells(int left, int top, int right, int bottom) override;
    void DrawCustomButton(CDC* pDC, BOOL bCurrent) override;
    void OnLButtonDblClk(UINT nFlags, int x, int y) override;

    void SetCustomShown(const BOOL& bShown) { m_bShowCustom = bShown; }
    COLORREF GetCurrentColor() const { return static_cast<COLORREF>(m_nCurrent); }

    // The angle of (dx, dy) in whole degrees, -179 to 180 (y grows downward).
    static int HueAngle(int dx, int dy);
    // Hue in degrees, lightness and saturation 0-1.
    static COLORREF HSLToRGB(double hue, double lightness, double saturation);

protected:
    int ArrowTarget(UINT nChar, int nIndex) const override;
    // Tab, with or without Shift, leaves for the previous control.
    void OnTabKey() override;
    void OnArrowMoved(int nValue) override;
    void OnCellTracked(CFOPickerCell* pCell) override;
    void DrawBackground(CDC* pDC) override;
};

// One channel of the HSL conversion (single precision, hue in degrees).
BYTE FOHueToChannel(float m1, float m2, float hue);
