// The colour field of the property dialogs: a drop-down button showing its
// colour as a swatch; it drops the 48-colour palette, whose "More Colors..."
// leads to the colour dialog. Sends 1244 (chosen), 1245 (cancelled) and
// 1247 (changed) to its notify window with its control id.
#pragma once

#include "engine/ui/FODropPickerButton.h"

class CFODropColorButton : public CFODropPickerButton
{
    DECLARE_DYNAMIC(CFODropColorButton)
public:
    CFODropColorButton();

    virtual COLORREF GetColor() const { return static_cast<COLORREF>(GetValue()); }
    // Stores the colour without repainting.
    virtual void SetColor(COLORREF cr) { SetValue(static_cast<int>(cr)); }

protected:
    CFOPickerWnd* MakePopup() override;
    void DrawSample(CDC* pDC, const CRect& rcArea, BOOL bHot, BOOL bDisabled) override;
    // "More Colors...": the colour dialog on the reported colour; its colour
    // on OK, else the reported one, is chosen (1244, and 1247 on a change).
    void OnCustomPicked(int nValue) override;
    // The colour dialog on cr; TRUE with the colour it ends with on OK.
    // Tests replace it.
    virtual BOOL AskColor(COLORREF cr, COLORREF& crChosen);
};
