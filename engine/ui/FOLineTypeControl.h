// The line-type picker: the five pen styles (solid, dash, dot, dash-dot,
// dash-dot-dot) as rows of sample lines. It works as the line-width picker
// does, without a custom button; its notifications are 1264 (chosen) and
// 1265 (cancelled).
#pragma once

#include "engine/ui/FOLinePickerControl.h"

class CFOLineTypeCellObj : public CFOLinePickerCell
{
    DECLARE_DYNAMIC(CFOLineTypeCellObj)
public:
    // A sample line of the cell's pen style (PS_SOLID .. PS_DASHDOTDOT, in
    // m_nValue) through the middle of the cell.
    void Draw(CDC* pDC, BOOL bSelected) override;
};

class CFOLineTypeControl : public CFOLinePickerControlT<CFOLineTypeCellObj, 5>
{
    DECLARE_DYNAMIC(CFOLineTypeControl)
public:
    CFOLineTypeControl();

    void UpdateLayout() override;
    virtual void LayoutCells(int left, int top, int right, int bottom);
    virtual void InitCellValues();
    void DrawCustomButton(CDC* pDC, BOOL bCurrent) override;

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
};
