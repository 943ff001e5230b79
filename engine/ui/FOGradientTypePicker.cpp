#include "engine/ui/FOGradientTypePicker.h"

#include "engine/model/DiagramGlobals.h"
#include "engine/res/EngineRes.h"
#include "engine/shapes/FOFill.h"
#include "engine/ui/FOBrushTypeControl.h"
#include "engine/ui/FOPickerDrawing.h"
#include "framework/DC.h"

IMPLEMENT_DYNAMIC(CFOGradientTypeCellObj, CFOPickerCell)
IMPLEMENT_DYNAMIC(CFOGradientTypeControl, CFOGridPickerControl)
IMPLEMENT_DYNAMIC(CFOGradientTypeWnd, CFOPickerWnd)

void FODrawSampleWell(CDC* pDC, const CRect& s)
{
    DiagramGlobals& g = FOGetGlobals();
    CRect frame = s;
    pDC->Draw3dRect(&frame, g.clrBtnShadow, RGB(255, 255, 255));
    frame.DeflateRect(1, 1);
    pDC->Draw3dRect(&frame, RGB(0, 0, 0), g.clrBtnFace);
}

// --- cells ---

CFOGradientTypeCellObj::CFOGradientTypeCellObj() : m_crPattern(RGB(0, 0x80, 0xFF)), m_crFill(RGB(0xFF, 0, 0))
{
}

void CFOGradientTypeCellObj::MakeBrush(CBrush& brush)
{
    brush.Attach(::GetStockObject(NULL_BRUSH));
}

void CFOGradientTypeCellObj::SetValue(int nValue)
{
    ClearBrush();
    m_nValue = nValue;
}

void CFOGradientTypeCellObj::SetPatternColor(const COLORREF& cr)
{
    ClearBrush();
    m_crPattern = cr;
}

void CFOGradientTypeCellObj::SetFillColor(const COLORREF& cr)
{
    ClearBrush();
    m_crFill = cr;
}

void CFOGradientTypeCellObj::Draw(CDC* pDC, BOOL bSelected)
{
    (void)bSelected;
    PrepareDC(pDC);
    pDC->SetBkColor(m_crFill);
    pDC->SetTextColor(m_crPattern);
    pDC->SetBkMode(OPAQUE);
    const CRect s(m_rect.left + m_nInset, m_rect.top + m_nInset, m_rect.right, m_rect.bottom);
    pDC->IntersectClipRect(&s);
    FODrawGradient(pDC, s, m_crFill, m_crPattern, m_nValue, nullptr);
    FODrawSampleWell(pDC, s);
    EndDraw(pDC); // also removes the clip region
}

void CFOGradientTypeCellObj::DrawFocus(CDC* pDC)
{
    FODrawWellFocus(pDC, m_rect, m_nInset);
}

// --- the control ---

CFOGradientTypeControl::CFOGradientTypeControl()
    : CFOGridPickerControlT(FO_MSG_GRADIENT_TYPE_BASE, 4, 5, 5, FALSE, IDS_FO_CUSTOM)
{
    m_bFramedFace = TRUE;
    InitCellValues();
}

void CFOGradientTypeControl::SetPatternColor(const COLORREF& cr)
{
    for (CFOGradientTypeCellObj& cell : m_cells)
        cell.SetPatternColor(cr);
    if (m_pHost && m_pHost->GetSafeHwnd())
        m_pHost->Invalidate(FALSE);
}

void CFOGradientTypeControl::SetFillColor(const COLORREF& cr)
{
    for (CFOGradientTypeCellObj& cell : m_cells)
        cell.SetFillColor(cr);
    if (m_pHost && m_pHost->GetSafeHwnd())
        m_pHost->Invalidate(FALSE);
}

// --- the host ---

CFOGradientTypeWnd::CFOGradientTypeWnd()
    : CFOPickerWndT<CFOGradientTypeControl>(FO_MSG_GRADIENT_TYPE_BASE, L"GradientTypeWnd")
{
    m_bRelayCookie = FALSE;
    m_crHostedFrame = CLR_INVALID;
}

void CFOGradientTypeWnd::SetPatternColor(const COLORREF& cr)
{
    if (GetControl())
        GetControl()->SetPatternColor(cr);
}

void CFOGradientTypeWnd::SetFillColor(const COLORREF& cr)
{
    if (GetControl())
        GetControl()->SetFillColor(cr);
}
