// The gradient picker of the fill dialogs' Gradient pages: the 20 gradient
// kinds (fill types 42-61 less 42) painted in the current fill and pattern
// colours, 4 rows by 5 columns, in a child window of the page. Its host
// relays 1304 (chosen; lParam 10000 for a double click) and 1305 to the page.
#pragma once

#include "engine/ui/FOFillSampleCell.h"

class CFOGradientTypeCellObj : public CFOFillSampleCell
{
    DECLARE_DYNAMIC(CFOGradientTypeCellObj)
public:
    // The gradient in a sunken well; the focus frame marks the current one.
    void Draw(CDC* pDC, BOOL bSelected) override;
    void Draw(CDC* pDC) { Draw(pDC, FALSE); }

protected:
    // The stock null brush: the gradient paints itself.
    void MakeBrush(CBrush& brush) override;
};

class CFOGradientTypeControl : public CFOFillSampleControlT<CFOGradientTypeCellObj, 20>
{
    DECLARE_DYNAMIC(CFOGradientTypeControl)
public:
    CFOGradientTypeControl();
};

class CFOGradientTypeWnd : public CFOFillSampleWndT<CFOGradientTypeControl>
{
    DECLARE_DYNAMIC(CFOGradientTypeWnd)
public:
    CFOGradientTypeWnd();
};
