// The line dialog's start and end arrow buttons: each shows its line end as
// a picture and drops the arrow-head picker. Sends 1284 (chosen), 1285
// (cancelled) and 1287 (changed).
#pragma once

#include "engine/ui/FODropPickerButton.h"

class CFODropArrowTypeButton : public CFODropPickerButton
{
    DECLARE_DYNCREATE(CFODropArrowTypeButton)
public:
    CFODropArrowTypeButton();

    virtual void PrepareDC(CDC* pDC) { pDC->SaveDC(); }
    virtual void EndDraw(CDC* pDC) { pDC->RestoreDC(-1); }

protected:
    CFOPickerWnd* MakePopup() override;
    void DrawSample(CDC* pDC, const CRect& rcArea, BOOL bHot, BOOL bDisabled) override;
};
