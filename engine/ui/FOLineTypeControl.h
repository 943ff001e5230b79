// The line-type picker: the five pen styles (solid, dash, dot, dash-dot,
// dash-dot-dot) as rows of sample lines. It works as the line-width picker
// does, without a custom button; its notifications are 1264 (chosen) and
// 1265 (cancelled).
#pragma once

#include "engine/ui/FOPickerControl.h"

class CFOLineTypeCellObj : public CFOPickerCell
{
    DECLARE_DYNAMIC(CFOLineTypeCellObj)
public:
    // A sample line of the cell's pen style (PS_SOLID .. PS_DASHDOTDOT, in
    // m_nValue) through the middle of the cell.
    void Draw(CDC* pDC, BOOL bSelected) override;
};

class CFOLineTypeControl : public CFOPickerControlT<CFOLineTypeCellObj, 5>
{
    DECLARE_DYNAMIC(CFOLineTypeControl)
public:
    CFOLineTypeControl();

    // Rows of equal height, the remainder left below the last.
    void LayoutCells(int left, int top, int right, int bottom) override;
    // The custom button (never shown by the engine) is plain face.
    void DrawCustomButton(CDC* pDC, BOOL bCurrent) override;
};

// The line of a pen style as the line-type cells and button draw it: a
// geometric pen three pixels wide with flat ends shows the dashes clearly.
void FODrawLineTypeSample(CDC* pDC, int nStyle, int left, int right, int y, COLORREF cr);
