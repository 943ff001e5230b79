/*
 * Draws line widths as labelled sample bars. The kWidths table gives each cell its value by index,
 * and that value picks the drawing: 0 takes the framed caption, any other a label and a bar sized
 * by BarExtent. A width added to the table therefore needs a larger kCellCount and its own case in
 * BarExtent.
 */
#include "engine/ui/FOLineWidthControl.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/res/EngineRes.h"
#include "engine/ui/FOPickerDrawing.h"
#include "foundation/UiLanguage.h"
#include "framework/DC.h"
#include "framework/Wnd.h"

IMPLEMENT_DYNAMIC(CFOLineWidthCellObj, CFOPickerCell)
IMPLEMENT_DYNAMIC(CFOLineWidthControl, CFOPickerControl)

namespace {
const int kWidths[CFOLineWidthControl::kCellCount] = { 0, 1, 2, 3, 4, 6, 8, 10 };

// Pixels of the bar above and below the middle line, so that the bar is as
// many pixels high as the width.
bool BarExtent(int nWidth, int& nAbove, int& nBelow)
{
    // An odd width puts its extra pixel above the middle: width 3 with the middle at 50 gives a
    // bar from 48 to 51, bottom exclusive, so 3 pixels.
    switch (nWidth)
    {
    case 1: nAbove = 1; nBelow = 0; return true;
    case 2: nAbove = 1; nBelow = 1; return true;
    case 3: nAbove = 2; nBelow = 1; return true;
    case 4: nAbove = 2; nBelow = 2; return true;
    case 6: nAbove = 3; nBelow = 3; return true;
    case 8: nAbove = 4; nBelow = 4; return true;
    case 10: nAbove = 5; nBelow = 5; return true;
    default: return false;
    }
}
} // namespace

// --- cells ---

CFOLineWidthCellObj::CFOLineWidthCellObj() : m_strNone(LangLoadString(IDS_FO_NONE))
{
}

void CFOLineWidthCellObj::Draw(CDC* pDC, BOOL bSelected)
{
    PrepareDC(pDC);
    DiagramGlobals& g = FOGetGlobals();
    pDC->FillSolidRect(&m_rect, bSelected ? g.clrDarkFace : g.clrInfoTint);
    // Measured on the longest label, so that the bars of all rows start at the same x.
    const int w = pDC->GetTextExtent(CString(L" 10 P ")).cx;
    CRect inner = m_rect;
    inner.DeflateRect(m_nInset, m_nInset);
    const int mid = (inner.top + inner.bottom) / 2;
    pDC->SetTextColor(RGB(0, 0, 0));
    if (m_nValue == 0)
    {
        CRect frame = inner;
        frame.DeflateRect(1, 1);
        CBrush shadow(g.clrBtnShadow);
        pDC->FrameRect(&frame, &shadow);
        pDC->DrawText(m_strNone, &frame, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    else
    {
        CString strLabel;
        strLabel.Format(L" %u P", static_cast<unsigned>(m_nValue));
        CRect rcLabel(inner.left, inner.top, inner.left + w, inner.bottom);
        pDC->DrawText(strLabel, &rcLabel, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        int nAbove = 0, nBelow = 0;
        CRect bar(inner.left + w, inner.top, inner.right, inner.bottom);
        // A width without a case leaves the bar at the full inner height.
        if (BarExtent(m_nValue, nAbove, nBelow))
        {
            bar.top = mid - nAbove;
            bar.bottom = mid + nBelow;
        }
        pDC->FillSolidRect(&bar, m_crColor);
    }
    EndDraw(pDC);
}

// --- the control ---

CFOLineWidthControl::CFOLineWidthControl()
    : CFOCellArrayT(FO_MSG_LINE_WIDTH_BASE, kCellCount, 1, 8, TRUE, IDS_FO_CUSTOM)
{
    m_bTabKeys = TRUE;
    m_bSeparator = TRUE;
    // Called from this constructor because a virtual call in a base constructor would not yet
    // reach this class's override.
    InitCellValues();
}

void CFOLineWidthControl::InitCellValues()
{
    for (int i = 0; i < kCellCount; ++i)
        m_cells[i].m_nValue = kWidths[i];
}

void CFOLineWidthControl::LayoutCells(int left, int top, int right, int bottom)
{
    m_rcCellArea.SetRect(left, top, right, bottom);
    // 0.125 is one eighth, so it has to change with kCellCount. A height of 100 gives 12.5, cut to
    // 12, and 4 pixels stay free.
    const int step = static_cast<int>((bottom - top) * 0.125);
    for (int i = 0; i < kCellCount; ++i)
        m_cells[i].m_rect.SetRect(left, top + i * step, right, top + (i + 1) * step);
}
