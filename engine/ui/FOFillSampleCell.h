// What the brush and gradient pickers share: cells that paint a sample in
// the current fill and pattern colours, a control whose colours every cell
// follows, and a host that passes the colours on.
#pragma once

#include "engine/ui/FOPickerControl.h"
#include "engine/ui/FOPickerWnd.h"

class CFOFillSampleCell : public CFOPickerCell
{
    DECLARE_DYNAMIC(CFOFillSampleCell)
public:
    CFOFillSampleCell();

    // Each drops the brush, so the next drawing makes a new one.
    void SetValue(int nValue);
    void SetPatternColor(const COLORREF& cr);
    void SetFillColor(const COLORREF& cr);
    void ClearBrush() { DropBrush(); }
    // White rings and dotted rectangles around a ring in the active-caption
    // colour.
    void DrawFocus(CDC* pDC) override;

    // PrepareDC, then the two colours for patterns and hatches (pattern on
    // fill, opaque); returns the sample's rectangle, the cell less the inset
    // at its left and top.
    CRect BeginSample(CDC* pDC);

    COLORREF m_crPattern; // pattern and hatch foreground, a gradient's second colour
    COLORREF m_crFill;    // their background, a gradient's first colour
};

// The sunken well of the brush, gradient and texture samples on s.
void FODrawSampleWell(CDC* pDC, const CRect& s);
// The focus frame of those samples in the cell rectangle.
void FODrawWellFocus(CDC* pDC, const CRect& rcCell, int nInset);

template <class TCell, int kCells>
class CFOFillSampleControlT : public CFOGridPickerControlT<TCell, kCells>
{
public:
    // Every cell takes the colour; the host repaints.
    void SetPatternColor(const COLORREF& cr)
    {
        for (TCell& cell : this->m_cells)
            cell.SetPatternColor(cr);
        Repaint();
    }
    void SetFillColor(const COLORREF& cr)
    {
        for (TCell& cell : this->m_cells)
            cell.SetFillColor(cr);
        Repaint();
    }

protected:
    using CFOGridPickerControlT<TCell, kCells>::CFOGridPickerControlT;

    void Repaint()
    {
        if (this->m_pHost && this->m_pHost->GetSafeHwnd())
            this->m_pHost->Invalidate(FALSE);
    }
};

template <class TControl>
class CFOFillSampleWndT : public CFOPickerWndT<TControl>
{
public:
    void SetPatternColor(const COLORREF& cr)
    {
        if (this->GetControl())
            this->GetControl()->SetPatternColor(cr);
    }
    void SetFillColor(const COLORREF& cr)
    {
        if (this->GetControl())
            this->GetControl()->SetFillColor(cr);
    }

protected:
    // The control's lParam goes on to the owner (0, or 10000 for a double
    // click).
    CFOFillSampleWndT(UINT nNotifyBase, LPCTSTR pszChildName) : CFOPickerWndT<TControl>(nNotifyBase, pszChildName)
    {
        this->m_bRelayCookie = FALSE;
    }
};
