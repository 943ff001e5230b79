// The line-width picker: eight widths (0 for none, 1-4, 6, 8, 10) as rows
// of sample bars, and a "Custom..." button below them. The control has no
// window of its own: its host window hands it the paint DC, the mouse and
// the keys, and gets its notifications (1254 chosen, 1255 cancelled, 1256
// custom) posted.
#pragma once

#include "engine/ui/FOLinePickerControl.h"

class CFOLineWidthCellObj : public CFOLinePickerCell
{
    DECLARE_DYNAMIC(CFOLineWidthCellObj)
public:
    CFOLineWidthCellObj();

    // "None" in a grey frame for width 0, else the label and a bar as many
    // pixels high as the width.
    void Draw(CDC* pDC, BOOL bSelected) override;

    CString m_strNone;
};

class CFOLineWidthControl : public CFOLinePickerControlT<CFOLineWidthCellObj, 8>
{
    DECLARE_DYNAMIC(CFOLineWidthControl)
public:
    CFOLineWidthControl();

    void UpdateLayout() override;
    virtual void LayoutCells(int left, int top, int right, int bottom);
    virtual void InitCellValues();
    void DrawCustomButton(CDC* pDC, BOOL bCurrent) override;

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

    CRect GetCustomButtonRect() const { return m_rcCustom; }
    BOOL IsCustomPressed() const { return m_bCustomPressed; }

protected:
    // The etched line above the custom button.
    void DrawSeparator(CDC* pDC) override;

    CRect m_rcSeparator;
};
