// The line-width and line-type drop-down buttons of the property dialogs.
// The width button shows its width as a bar ("None" for 0) and offers the
// custom width dialog through the picker's "Custom..." button; the type
// button shows its pen style as a line.
#pragma once

#include "engine/ui/FODropPickerButton.h"
#include "framework/String.h"

class CFODropLineWidthButton : public CFODropPickerButton
{
    DECLARE_DYNAMIC(CFODropLineWidthButton)
public:
    CFODropLineWidthButton();

    COLORREF m_crSample; // the colour of the width bar
    CString m_strNone;

protected:
    CFOPickerWnd* MakePopup() override;
    void DrawSample(CDC* pDC, const CRect& rcArea, BOOL bHot, BOOL bDisabled) override;
    // Asks for a width in the custom width dialog; sends only a change.
    void OnCustomPicked(int nValue) override;
    // The custom width dialog on nValue: the width it ends with, or nValue
    // when it is cancelled. Tests replace it.
    virtual int AskCustomWidth(int nValue);
};

class CFODropLineTypeButton : public CFODropPickerButton
{
    DECLARE_DYNAMIC(CFODropLineTypeButton)
public:
    CFODropLineTypeButton();

protected:
    CFOPickerWnd* MakePopup() override;
    void DrawSample(CDC* pDC, const CRect& rcArea, BOOL bHot, BOOL bDisabled) override;
};
