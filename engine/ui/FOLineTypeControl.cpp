/*
 * Draws pen styles as sample lines, one row to a style. A cell's value goes unchanged into the pen
 * as its style bits, so the cells may hold only valid PS_ styles.
 */
#include "engine/ui/FOLineTypeControl.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/res/EngineRes.h"
#include "engine/ui/FOPickerDrawing.h"
#include "foundation/UiLanguage.h"
#include "framework/DC.h"
#include "framework/Wnd.h"

IMPLEMENT_DYNAMIC(CFOLineTypeCellObj, CFOPickerCell)
IMPLEMENT_DYNAMIC(CFOLineTypeControl, CFOPickerControl)

// --- cells ---

void CFOLineTypeCellObj::Draw(CDC* pDC, BOOL bSelected)
{
    PrepareDC(pDC);
    DiagramGlobals& g = FOGetGlobals();
    pDC->FillSolidRect(&m_rect, bSelected ? g.clrDarkFace : g.clrInfoTint);
    const int mid = (m_rect.top + m_rect.bottom) / 2;
    FODrawLineTypeSample(pDC, m_nValue, m_rect.left + m_nInset, m_rect.right - m_nInset, mid, RGB(0, 0, 0));
    EndDraw(pDC);
}

void FODrawLineTypeSample(CDC* pDC, int nStyle, int left, int right, int y, COLORREF cr)
{
    // A cosmetic pen from ExtCreatePen can only be one pixel wide, so a dashed line three wide has
    // to be geometric, and that kind takes its colour from a LOGBRUSH.
    LOGBRUSH lb = { BS_SOLID, cr, 0 };
    HPEN hPen = ::ExtCreatePen(PS_GEOMETRIC | static_cast<DWORD>(nStyle) | PS_ENDCAP_FLAT | PS_JOIN_MITER, 3, &lb, 0,
                               nullptr);
    // The old pen is kept to be selected back before the deletion, as GDI does not delete a
    // selected pen.
    HGDIOBJ hOld = ::SelectObject(pDC->GetSafeHdc(), hPen);
    pDC->MoveTo(left, y);
    pDC->LineTo(right, y);
    ::SelectObject(pDC->GetSafeHdc(), hOld);
    ::DeleteObject(hPen);
}

// --- the control ---

CFOLineTypeControl::CFOLineTypeControl()
    : CFOCellArrayT(FO_MSG_LINE_TYPE_BASE, kCellCount, 1, 8, FALSE, IDS_FO_CUSTOM)
{
    InitCellValues();
}

void CFOLineTypeControl::LayoutCells(int left, int top, int right, int bottom)
{
    m_rcCellArea.SetRect(left, top, right, bottom);
    // Whole-number division: a height of 103 gives five rows of 20 and leaves 3 pixels; a height
    // under 5 gives empty rows.
    const int step = (bottom - top) / kCellCount;
    for (int i = 0; i < kCellCount; ++i)
        m_cells[i].m_rect.SetRect(left, top + i * step, right, top + (i + 1) * step);
}

void CFOLineTypeControl::DrawCustomButton(CDC* pDC, BOOL bCurrent)
{
    (void)bCurrent;
    pDC->FillSolidRect(&m_rcCustom, FOGetGlobals().clrBtnFace);
    DrawCustomCaption(pDC, m_rcCustom);
}
