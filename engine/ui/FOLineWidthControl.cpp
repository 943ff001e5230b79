#include "engine/ui/FOLineWidthControl.h"

#include "engine/model/DiagramGlobals.h"
#include "engine/res/EngineRes.h"
#include "engine/ui/FOPickerDrawing.h"
#include "foundation/UiLanguage.h"
#include "framework/DC.h"
#include "framework/Wnd.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CFOLineWidthCellObj, CFOLinePickerCell)
IMPLEMENT_DYNAMIC(CFOLineWidthControl, CObject)

namespace {
const int kWidths[CFOLineWidthControl::kCellCount] = { 0, 1, 2, 3, 4, 6, 8, 10 };

// Pixels of the bar above and below the middle line, so that the bar is as
// many pixels high as the width.
bool BarExtent(int nWidth, int& nAbove, int& nBelow)
{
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
    : CFOLinePickerControlT(FO_MSG_LINE_WIDTH_BASE, TRUE), m_rcSeparator(0, 0, 0, 0)
{
    InitCellValues();
}

void CFOLineWidthControl::InitCellValues()
{
    for (int i = 0; i < kCellCount; ++i)
        m_cells[i].m_nValue = kWidths[i];
}

void CFOLineWidthControl::UpdateLayout()
{
    InitCellValues();
    m_rcCustom.SetRectEmpty();
    const int left = m_rcControl.left + m_nMargin, right = m_rcControl.right - m_nMargin;
    int bottom = m_rcControl.bottom - m_nMargin;
    if (m_bShowCustom)
    {
        m_rcSeparator.SetRect(left, bottom - 22, right, bottom - 18);
        m_rcCustom.SetRect(left, bottom - 18, right, bottom);
        m_rcCustomHome = m_rcCustom;
        bottom -= 24;
    }
    const int top = m_rcControl.top + (m_bPopup ? 14 : 4);
    LayoutCells(left, top, right, bottom);
}

void CFOLineWidthControl::LayoutCells(int left, int top, int right, int bottom)
{
    const int step = static_cast<int>((bottom - top) * 0.125);
    for (int i = 0; i < kCellCount; ++i)
        m_cells[i].m_rect.SetRect(left, top + i * step, right, top + (i + 1) * step);
}

void CFOLineWidthControl::DrawSeparator(CDC* pDC)
{
    CRect rcEtch = m_rcSeparator;
    rcEtch.bottom -= 2;
    pDC->Draw3dRect(&rcEtch, FOGetGlobals().clrBtnShadow, RGB(255, 255, 255));
}

void CFOLineWidthControl::DrawCustomButton(CDC* pDC, BOOL bCurrent)
{
    (void)bCurrent; // drawn the same either way
    DiagramGlobals& g = FOGetGlobals();
    pDC->FillSolidRect(&m_rcCustom, m_bCustomPressed ? g.clrDarkFace : g.clrInfoTint);
    m_rcCustom = m_rcCustomHome;
    if (m_strCustom.IsEmpty())
        return;
    CRect rc = m_rcCustom;
    rc.DeflateRect(2, 2);
    DrawCustomCaption(pDC, rc);
}

void CFOLineWidthControl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    (void)nRepCnt;
    (void)nFlags;
    if (OnEndKey(nChar))
        return;
    const int nIndex = std::max(0, CurrentIndex());
    int nRow = nIndex / m_nColumns, nColumn = nIndex % m_nColumns;
    switch (nChar)
    {
    case VK_TAB:
        if (::GetKeyState(VK_SHIFT) < 0)
        {
            CWnd* pParent = m_pHost ? m_pHost->GetParent() : nullptr;
            if (pParent)
            {
                if (CWnd* pPrev = pParent->GetNextDlgTabItem(m_pHost, TRUE))
                    pPrev->SetFocus();
            }
        }
        else if (m_bShowCustom)
            PostCustom();
        return;
    case VK_LEFT:
        if (nColumn > 0)
            --nColumn;
        else if (nRow > 0)
        {
            --nRow;
            nColumn = m_nColumns - 1;
        }
        else
        {
            nRow = m_nRows - 1;
            nColumn = m_nColumns - 1;
        }
        break;
    case VK_RIGHT:
        if (nColumn < m_nColumns - 1)
            ++nColumn;
        else
        {
            nColumn = 0;
            nRow = nRow < m_nRows - 1 ? nRow + 1 : 0;
        }
        break;
    case VK_UP:
        nRow = nRow > 0 ? nRow - 1 : m_nRows - 1;
        break;
    case VK_DOWN:
        nRow = nRow < m_nRows - 1 ? nRow + 1 : 0;
        break;
    default:
        return;
    }
    const int nTarget = nRow * m_nColumns + nColumn;
    if (nTarget >= 0 && nTarget < kCellCount)
        MoveSelection(m_cells[nTarget].m_nValue);
}
