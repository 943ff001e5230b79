// The gradient picker of the fill dialogs' Gradient pages: the 20 gradient
// kinds (fill types 42-61 less 42) painted in the current fill and pattern
// colours, 4 rows by 5 columns, in a child window of the page. Its host
// relays 1304 (chosen; lParam 10000 for a double click) and 1305 to the page.
#pragma once

#include "engine/ui/FOPickerControl.h"
#include "engine/ui/FOPickerWnd.h"

class CFOGradientTypeCellObj : public CFOPickerCell
{
    DECLARE_DYNAMIC(CFOGradientTypeCellObj)
public:
    CFOGradientTypeCellObj();

    // The gradient in a sunken well; the focus frame marks the current one.
    void Draw(CDC* pDC, BOOL bSelected) override;
    void Draw(CDC* pDC) { Draw(pDC, FALSE); }
    void DrawFocus(CDC* pDC) override;

    // Each drops the brush first.
    void SetValue(int nValue);
    void SetPatternColor(const COLORREF& cr);
    void SetFillColor(const COLORREF& cr);
    void ClearBrush() { DropBrush(); }

    COLORREF m_crPattern; // the gradient's second colour
    COLORREF m_crFill;    // its first colour

protected:
    // The stock null brush: the gradient paints itself.
    void MakeBrush(CBrush& brush) override;
};

class CFOGradientTypeControl : public CFOGridPickerControlT<CFOGradientTypeCellObj, 20>
{
    DECLARE_DYNAMIC(CFOGradientTypeControl)
public:
    CFOGradientTypeControl();

    // Every cell takes the colour; the host repaints.
    void SetPatternColor(const COLORREF& cr);
    void SetFillColor(const COLORREF& cr);
};

class CFOGradientTypeWnd : public CFOPickerWndT<CFOGradientTypeControl>
{
    DECLARE_DYNAMIC(CFOGradientTypeWnd)
public:
    CFOGradientTypeWnd();

    void SetPatternColor(const COLORREF& cr);
    void SetFillColor(const COLORREF& cr);
};

// The sunken well of the brush, gradient and texture samples on s.
void FODrawSampleWell(CDC* pDC, const CRect& s);
