// The line-width picker: eight widths (0 for none, 1-4, 6, 8, 10) as rows
// of sample bars, and a "Custom..." button below them. The control has no
// window of its own: its host window hands it the paint DC, the mouse and
// the keys, and gets its notifications (1254 chosen, 1255 cancelled, 1256
// custom) posted.
#pragma once

#include "engine/ui/FOPickerControl.h"

class CFOLineWidthCellObj : public CFOPickerCell
{
    DECLARE_DYNAMIC(CFOLineWidthCellObj)
public:
    CFOLineWidthCellObj();

    // "None" in a grey frame for width 0, else the label and a bar as many
    // pixels high as the width.
    void Draw(CDC* pDC, BOOL bSelected) override;

    CString m_strNone;
};

class CFOLineWidthControl : public CFOPickerControlT<CFOLineWidthCellObj, 8>
{
    DECLARE_DYNAMIC(CFOLineWidthControl)
public:
    CFOLineWidthControl();

    // Rows of equal height, the remainder left below the last.
    void LayoutCells(int left, int top, int right, int bottom) override;
    // 0 (none), 1-4, 6, 8 and 10 pixels.
    void InitCellValues() override;
};
