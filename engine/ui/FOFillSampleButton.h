// The "Sample" box of the fill dialogs: an owner-drawn button showing what
// a fill of a fill type (0-91) and two colours looks like. The dialogs push
// every change of type or colour into it.
#pragma once

#include "framework/GdiObjects.h"
#include "framework/StdControls.h"
#include "framework/String.h"

class CFOFillSampleButton : public CButton
{
    DECLARE_DYNAMIC(CFOFillSampleButton)
public:
    CFOFillSampleButton();
    ~CFOFillSampleButton() override;

    // Each stores the value, drops the brush and repaints the whole button.
    void SetFillType(int nType);
    void SetFillColor(COLORREF cr);
    void SetPatternColor(COLORREF cr);
    int GetFillType() const { return m_nFillType; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // A hook for derived samples; kind 2 after the sample, -1 on the
    // pressed pass.
    virtual void DrawFrame(CDC* pDC, const RECT& rc, int nKind);
    virtual BOOL HitTest(int x, int y) const;
    // Saves the DC, makes the background transparent and selects the brush.
    virtual void PrepareDC(CDC* pDC);
    virtual void DrawSample(CDC* pDC);
    // White and active-caption rings around the sample, for derived samples.
    virtual void DrawSelectionFrame(CDC* pDC);
    virtual void RestoreDC(CDC* pDC);

    CRect m_rcSample;
    COLORREF m_crPattern;
    COLORREF m_crFill;
    int m_nMargin;
    CString m_strNone;

protected:
    void Changed();

    int m_nFillType;
    CBrush* m_pBrush; // owned, made on first use for types 0-41
};
