/*
 * Turns a fill type number into a GDI brush and shows the types as sample cells. A cell supplies
 * its brush through MakeBrush, which hands its value and two colours to FOMakeFillTypeBrush; Draw
 * then paints a rectangle with the sample, or a caption for type 0, whose hollow brush would show
 * nothing.
 */
#include "engine/ui/FOBrushTypeControl.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/res/EngineRes.h"
#include "engine/ui/FOPickerDrawing.h"
#include "foundation/UiLanguage.h"
#include "framework/DC.h"

IMPLEMENT_DYNAMIC(CFOBrushTypeCellObj, CFOFillSampleCell)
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
        // Pattern types start at 3, so type 3 takes bitmap 0 and type 35 bitmap 32. The hatch
        // types below work likewise: 36 becomes style 0 and 41 style 5.
        CBitmap* pBitmap = FOGetPatternBitmap(nType - 3);
        if (pBitmap && pBitmap->GetSafeHandle())
            brush.Attach(::CreatePatternBrush(static_cast<HBITMAP>(pBitmap->GetSafeHandle())));
    }
    else if (nType >= 36 && nType <= 41)
        brush.Attach(::CreateHatchBrush(nType - 36, crPattern));
    // Catches types outside 0 to 41, a missing bitmap and a failed creation, so the caller gets a
    // usable brush in these cases too.
    if (brush.GetSafeHandle() == nullptr)
        brush.Attach(::GetStockObject(NULL_BRUSH));
}

// --- cells ---

CFOBrushTypeCellObj::CFOBrushTypeCellObj() : m_strNone(LangLoadString(IDS_FO_BRUSH_NONE))
{
}

void CFOBrushTypeCellObj::MakeBrush(CBrush& brush)
{
    FOMakeFillTypeBrush(brush, m_nValue, m_crFill, m_crPattern);
}

void CFOBrushTypeCellObj::Draw(CDC* pDC, BOOL bSelected)
{
    (void)bSelected;
    const CRect s = BeginSample(pDC);
    if (m_nValue == 0)
    {
        CRect well(s.left + 1, s.top + 1, m_rect.right - 1, m_rect.bottom - 1);
        pDC->FillSolidRect(&well, RGB(255, 255, 255));
        pDC->SetBkColor(RGB(255, 255, 255));
        pDC->DrawText(m_strNone, &well, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    else
        pDC->Rectangle(&s);
    // The well comes after the sample so that its edges lie on top.
    FODrawSampleWell(pDC, s);
    EndDraw(pDC);
}

// --- the control ---

CFOBrushTypeControl::CFOBrushTypeControl()
    : CFOFillSampleControlT(FO_MSG_BRUSH_TYPE_BASE, 6, 7, 4, FALSE, IDS_FO_CUSTOM)
{
    InitCellValues();
}
