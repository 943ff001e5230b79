// The brush drop-down button: shows its fill type as a sample in red and
// blue (gradient kinds 42-61 included) and drops the brush-type picker.
// Sends 1274 (chosen), 1275 (cancelled) and 1277 (changed).
#pragma once

#include "engine/ui/FODropPickerButton.h"
#include "framework/String.h"

class CFODropBrushTypeButton : public CFODropPickerButton
{
    DECLARE_DYNCREATE(CFODropBrushTypeButton)
public:
    CFODropBrushTypeButton();
    ~CFODropBrushTypeButton() override;

    // Also drops the sample's brush.
    void SetValue(int nValue) override;
    virtual void PrepareDC(CDC* pDC) { pDC->SaveDC(); }
    virtual void DrawSample(CDC* pDC, const RECT& rcSample);
    virtual void EndDraw(CDC* pDC) { pDC->RestoreDC(-1); }

    const COLORREF m_crPattern;
    const COLORREF m_crFill;
    CString m_strNone;

protected:
    CFOPickerWnd* MakePopup() override;
    void DrawSample(CDC* pDC, const CRect& rcArea, BOOL bHot, BOOL bDisabled) override;

    CBrush* m_pBrush; // owned, made on first use
};
