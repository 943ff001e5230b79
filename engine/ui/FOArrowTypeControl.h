// The arrow-head picker: the 40 line ends (0 none, 1-39) as pictures of the
// engine's line-end image list, 5 rows by 8 columns. Its host posts 1284
// (chosen) and 1285 (cancelled) with the cookie. Unlike the other grid
// pickers, the mouse and the arrow keys only move the highlight and double
// clicks are ignored: a choice is made by a click or Enter.
#pragma once

#include "engine/ui/FOPickerControl.h"

class CImageList;

class CFOArrowTypeCellObj : public CFOPickerCell
{
    DECLARE_DYNAMIC(CFOArrowTypeCellObj)
public:
    CFOArrowTypeCellObj();

    // The picture centred in the cell, on the selection colour when selected.
    void Draw(CDC* pDC, BOOL bSelected) override;
    virtual void Draw(CDC* pDC, CImageList* pImages, BOOL bSelected);
};

class CFOArrowTypeControl : public CFOGridPickerControlT<CFOArrowTypeCellObj, 40>
{
    DECLARE_DYNAMIC(CFOArrowTypeControl)
public:
    CFOArrowTypeControl();

    void OnLButtonDblClk(UINT nFlags, int x, int y) override;

protected:
    void OnArrowMoved(int nValue) override;
    void OnCellTracked(CFOPickerCell* pCell) override;
    void DrawBackground(CDC* pDC) override;
};
