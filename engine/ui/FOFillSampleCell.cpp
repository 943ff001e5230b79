/*
 * Holds a sample cell's value and its two colours, and draws the sunken well and focus frame of a
 * sample. A setter drops the old brush before storing its value; BeginSample then sets up the DC
 * in the current colours for the painting that follows.
 */
#include "engine/ui/FOFillSampleCell.h"

#include "engine/base/DiagramGlobals.h"
#include "framework/DC.h"

IMPLEMENT_DYNAMIC(CFOFillSampleCell, CFOPickerCell)

CFOFillSampleCell::CFOFillSampleCell() : m_crPattern(RGB(0, 0x80, 0xFF)), m_crFill(RGB(0xFF, 0, 0))
{
}

void CFOFillSampleCell::SetValue(int nValue)
{
    ClearBrush();
    m_nValue = nValue;
}

void CFOFillSampleCell::SetPatternColor(const COLORREF& cr)
{
    ClearBrush();
    m_crPattern = cr;
}

void CFOFillSampleCell::SetFillColor(const COLORREF& cr)
{
    ClearBrush();
    m_crFill = cr;
}

CRect CFOFillSampleCell::BeginSample(CDC* pDC)
{
    PrepareDC(pDC);
    pDC->SetBkColor(m_crFill);
    pDC->SetTextColor(m_crPattern);
    pDC->SetBkMode(OPAQUE);
    // A cell of 0,0-30,30 with an inset of 3 gives 3,3-30,30.
    return CRect(m_rect.left + m_nInset, m_rect.top + m_nInset, m_rect.right, m_rect.bottom);
}

void CFOFillSampleCell::DrawFocus(CDC* pDC)
{
    FODrawWellFocus(pDC, m_rect, m_nInset);
}

void FODrawSampleWell(CDC* pDC, const CRect& s)
{
    DiagramGlobals& g = FOGetGlobals();
    CRect frame = s;
    pDC->Draw3dRect(&frame, g.clrBtnShadow, RGB(255, 255, 255));
    frame.DeflateRect(1, 1);
    pDC->Draw3dRect(&frame, RGB(0, 0, 0), g.clrBtnFace);
}

void FODrawWellFocus(CDC* pDC, const CRect& rcCell, int nInset)
{
    CRect r = rcCell;
    r.DeflateRect(2, 2);
    pDC->Draw3dRect(&r, RGB(255, 255, 255), RGB(255, 255, 255));
    // DrawFocusRect inverts what lies under it, so the white ring goes first to give the dots a
    // known ground.
    pDC->DrawFocusRect(&r);
    r.DeflateRect(1, 1);
    const COLORREF crCaption = FOGetGlobals().clrActiveCaption;
    pDC->Draw3dRect(&r, crCaption, crCaption);
    // With an inset of 3, this ring lies 2 + 1 + 3 = 6 pixels inside the cell.
    r.DeflateRect(nInset, nInset);
    pDC->Draw3dRect(&r, RGB(255, 255, 255), RGB(255, 255, 255));
    pDC->DrawFocusRect(&r);
}
