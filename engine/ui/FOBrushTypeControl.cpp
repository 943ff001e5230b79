#include "engine/ui/FOBrushTypeControl.h"

#include "engine/model/DiagramGlobals.h"
#include "engine/res/EngineRes.h"
#include "engine/ui/FOGradientTypePicker.h"
#include "engine/ui/FOPickerDrawing.h"
#include "foundation/UiLanguage.h"
#include "framework/DC.h"

IMPLEMENT_DYNAMIC(CFOBrushTypeCellObj, CFOPickerCell)
IMPLEMENT_DYNAMIC(CFOBrushTypeControl, CFOGridPickerControl)

void FOMakeFillTypeBrush(CBrush& brush, int nType, COLORREF crFill, COLORREF crPattern)
{
    if (nType == 0)
    {
        LOGBRUSH lb = { BS_HOLLOW, 0, 0 };
        brush.Attach(::CreateBrushIndirect(&lb));
    }
    else if (nType == 1)
        brush.Attach(::CreateSolidBrush(crFill));
    else if (nType == 2)
        brush.Attach(::CreateSolidBrush(crPattern));
    else if (nType >= 3 && nType <= 35)
    {
        CBitmap* pBitmap = FOGetPatternBitmap(nType - 3);
        if (pBitmap && pBitmap->GetSafeHandle())
            brush.Attach(::CreatePatternBrush(static_cast<HBITMAP>(pBitmap->GetSafeHandle())));
    }
    else if (nType >= 36 && nType <= 41)
        brush.Attach(::CreateHatchBrush(nType - 36, crPattern));
    if (brush.GetSafeHandle() == nullptr)
        brush.Attach(::GetStockObject(NULL_BRUSH));
}

void FODrawWellFocus(CDC* pDC, const CRect& rcCell, int nInset)
{
    CRect r = rcCell;
    r.DeflateRect(2, 2);
    pDC->Draw3dRect(&r, RGB(255, 255, 255), RGB(255, 255, 255));
    pDC->DrawFocusRect(&r);
    r.DeflateRect(1, 1);
    const COLORREF crCaption = FOGetGlobals().clrActiveCaption;
    pDC->Draw3dRect(&r, crCaption, crCaption);
    r.DeflateRect(nInset, nInset);
    pDC->Draw3dRect(&r, RGB(255, 255, 255), RGB(255, 255, 255));
    pDC->DrawFocusRect(&r);
}

// --- cells ---

CFOBrushTypeCellObj::CFOBrushTypeCellObj()
    : m_crPattern(RGB(0, 0x80, 0xFF)), m_crFill(RGB(0xFF, 0, 0)), m_strNone(LangLoadString(IDS_FO_BRUSH_NONE))
{
}

void CFOBrushTypeCellObj::MakeBrush(CBrush& brush)
{
    FOMakeFillTypeBrush(brush, m_nValue, m_crFill, m_crPattern);
}

void CFOBrushTypeCellObj::SetValue(int nValue)
{
    DropBrush();
    m_nValue = nValue;
}

void CFOBrushTypeCellObj::SetPatternColor(const COLORREF& cr)
{
    DropBrush();
    m_crPattern = cr;
}

void CFOBrushTypeCellObj::SetFillColor(const COLORREF& cr)
{
    DropBrush();
    m_crFill = cr;
}

void CFOBrushTypeCellObj::Draw(CDC* pDC, BOOL bSelected)
{
    (void)bSelected;
    PrepareDC(pDC);
    pDC->SetBkColor(m_crFill);
    pDC->SetTextColor(m_crPattern);
    pDC->SetBkMode(OPAQUE);
    const CRect s(m_rect.left + m_nInset, m_rect.top + m_nInset, m_rect.right, m_rect.bottom);
    if (m_nValue == 0)
    {
        CRect well(s.left + 1, s.top + 1, m_rect.right - 1, m_rect.bottom - 1);
        pDC->FillSolidRect(&well, RGB(255, 255, 255));
        pDC->SetBkColor(RGB(255, 255, 255));
        pDC->DrawText(m_strNone, &well, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    else
        pDC->Rectangle(&s);
    FODrawSampleWell(pDC, s);
    EndDraw(pDC);
}

void CFOBrushTypeCellObj::DrawFocus(CDC* pDC)
{
    FODrawWellFocus(pDC, m_rect, m_nInset);
}

// --- the control ---

CFOBrushTypeControl::CFOBrushTypeControl()
    : CFOGridPickerControlT(FO_MSG_BRUSH_TYPE_BASE, 6, 7, 4, FALSE, IDS_FO_CUSTOM)
{
    InitCellValues();
}

void CFOBrushTypeControl::SetPatternColor(const COLORREF& cr)
{
    for (CFOBrushTypeCellObj& cell : m_cells)
        cell.SetPatternColor(cr);
    if (m_pHost && m_pHost->GetSafeHwnd())
        m_pHost->Invalidate(FALSE);
}

void CFOBrushTypeControl::SetFillColor(const COLORREF& cr)
{
    for (CFOBrushTypeCellObj& cell : m_cells)
        cell.SetFillColor(cr);
    if (m_pHost && m_pHost->GetSafeHwnd())
        m_pHost->Invalidate(FALSE);
}
