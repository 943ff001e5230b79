#include "engine/ui/FOLineTypeControl.h"

#include "engine/model/DiagramGlobals.h"
#include "engine/res/EngineRes.h"
#include "engine/ui/FOPickerDrawing.h"
#include "foundation/UiLanguage.h"
#include "framework/DC.h"
#include "framework/Wnd.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CFOLineTypeCellObj, CFOLinePickerCell)
IMPLEMENT_DYNAMIC(CFOLineTypeControl, CObject)

// --- cells ---

void CFOLineTypeCellObj::Draw(CDC* pDC, BOOL bSelected)
{
    PrepareDC(pDC);
    DiagramGlobals& g = FOGetGlobals();
    pDC->FillSolidRect(&m_rect, bSelected ? g.clrDarkFace : g.clrInfoTint);
    // A geometric pen three pixels wide with flat ends shows the dashes clearly.
    LOGBRUSH lb = { BS_SOLID, RGB(0, 0, 0), 0 };
    HPEN hPen = ::ExtCreatePen(PS_GEOMETRIC | static_cast<DWORD>(m_nValue) | PS_ENDCAP_FLAT | PS_JOIN_MITER, 3, &lb,
                               0, nullptr);
    HGDIOBJ hOld = ::SelectObject(pDC->GetSafeHdc(), hPen);
    const int mid = (m_rect.top + m_rect.bottom) / 2;
    pDC->MoveTo(m_rect.left + m_nInset, mid);
    pDC->LineTo(m_rect.right - m_nInset, mid);
    ::SelectObject(pDC->GetSafeHdc(), hOld);
    ::DeleteObject(hPen);
    EndDraw(pDC);
}

// --- the control ---

CFOLineTypeControl::CFOLineTypeControl() : CFOLinePickerControlT(FO_MSG_LINE_TYPE_BASE, FALSE)
{
    InitCellValues();
}

void CFOLineTypeControl::InitCellValues()
{
    for (int i = 0; i < kCellCount; ++i)
        m_cells[i].m_nValue = i;
}

void CFOLineTypeControl::UpdateLayout()
{
    InitCellValues();
    m_rcCustom.SetRectEmpty();
    const int left = m_rcControl.left + m_nMargin, right = m_rcControl.right - m_nMargin;
    int bottom = m_rcControl.bottom - m_nMargin;
    if (m_bShowCustom)
    {
        m_rcCustom.SetRect(left, bottom - 18, right, bottom);
        m_rcCustomHome = m_rcCustom;
        bottom -= 20;
    }
    LayoutCells(left, m_rcControl.top + (m_bPopup ? 14 : 4), right, bottom);
}

void CFOLineTypeControl::LayoutCells(int left, int top, int right, int bottom)
{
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

void CFOLineTypeControl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nRepCnt;
    (void)nFlags;
    if (OnEndKey(nChar))
        return;
    int nIndex = std::max(0, CurrentIndex());
    switch (nChar)
    {
    case VK_LEFT:
    case VK_UP:
        // One column: both move one row up, wrapping to the last.
        nIndex = nIndex > 0 ? nIndex - 1 : kCellCount - 1;
        break;
    case VK_RIGHT:
    case VK_DOWN:
        nIndex = nIndex < kCellCount - 1 ? nIndex + 1 : 0;
        break;
    default:
        return; // Tab and Shift+Tab do nothing here
    }
    MoveSelection(m_cells[nIndex].m_nValue);
}
