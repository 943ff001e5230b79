// The brush-type picker: the 42 plain fill types (0 hollow, 1 the fill
// colour, 2 the pattern colour, 3-35 the pattern bitmaps, 36-41 the hatch
// styles) as samples in the current fill and pattern colours, 6 rows by 7
// columns. Its host posts 1274 (chosen), 1275 (cancelled); a hosted picker
// reports every captured mouse move over a cell and double clicks.
#pragma once

#include "engine/ui/FOFillSampleCell.h"
#include "framework/String.h"

// The brush a fill type 0-41 paints with (hollow for 0, the stock null
// brush above 41); the pattern bitmaps take their colours from the DC.
void FOMakeFillTypeBrush(CBrush& brush, int nType, COLORREF crFill, COLORREF crPattern);

class CFOBrushTypeCellObj : public CFOFillSampleCell
{
    DECLARE_DYNAMIC(CFOBrushTypeCellObj)
public:
    CFOBrushTypeCellObj();

    // The sample in a sunken well; the current value is marked by the
    // focus frame only.
    void Draw(CDC* pDC, BOOL bSelected) override;
    void Draw(CDC* pDC) { Draw(pDC, FALSE); }

    CString m_strNone;

protected:
    void MakeBrush(CBrush& brush) override;
};

class CFOBrushTypeControl : public CFOFillSampleControlT<CFOBrushTypeCellObj, 42>
{
    DECLARE_DYNAMIC(CFOBrushTypeControl)
public:
    CFOBrushTypeControl();
};
