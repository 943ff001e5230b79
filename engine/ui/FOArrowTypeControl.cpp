/*
 * Draws line-end pictures in a grid of cells, each cell using its value as the index into the
 * shared image list. The control itself mostly holds back inherited reactions: its empty overrides
 * do nothing on a double click, an arrow-key move or a tracked cell.
 */
#include "engine/ui/FOArrowTypeControl.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/res/EngineRes.h"
#include "engine/ui/FOPickerDrawing.h"
#include "framework/DC.h"
#include "framework/ImageList.h"

IMPLEMENT_DYNAMIC(CFOArrowTypeCellObj, CFOPickerCell)
IMPLEMENT_DYNAMIC(CFOArrowTypeControl, CFOGridPickerControl)

CFOArrowTypeCellObj::CFOArrowTypeCellObj()
{
    m_nInset = 2;
    m_bSelectsBrush = FALSE;
}

void CFOArrowTypeCellObj::Draw(CDC* pDC, BOOL bSelected)
{
    Draw(pDC, &FOGetGlobals().ilLineEnds, bSelected);
}

void CFOArrowTypeCellObj::Draw(CDC* pDC, CImageList* pImages, BOOL bSelected)
{
    PrepareDC(pDC);
    DiagramGlobals& g = FOGetGlobals();
    pDC->FillSolidRect(&m_rect, bSelected ? g.clrDarkFace : g.clrInfoTint);
    // The insets cancel out, so this is the cell's middle less 10: a cell from 0 to 30 puts the
    // picture at 5.
    const CPoint pt((m_rect.left + m_nInset + m_rect.right - m_nInset) / 2 - 10,
                    (m_rect.top + m_nInset + m_rect.bottom - m_nInset) / 2 - 10);
    // A value without a picture leaves just the background.
    if (pImages && pImages->GetSafeHandle() && m_nValue >= 0 && m_nValue < pImages->GetImageCount())
        pImages->Draw(pDC, m_nValue, pt, ILD_TRANSPARENT);
    EndDraw(pDC);
}

CFOArrowTypeControl::CFOArrowTypeControl()
    : CFOCellArrayT(FO_MSG_ARROW_TYPE_BASE, 5, 8, 8, FALSE, IDS_FO_CUSTOM)
{
    m_bMenuFont = FALSE;
    InitCellValues();
}

void CFOArrowTypeControl::OnLButtonDblClk(UINT nFlags, int x, int y)
{
    (void)nFlags;
    (void)x;
    (void)y;
}

void CFOArrowTypeControl::OnArrowMoved(int nValue)
{
    (void)nValue;
}

void CFOArrowTypeControl::OnCellTracked(CFOPickerCell* pCell)
{
    (void)pCell;
}

void CFOArrowTypeControl::DrawBackground(CDC* pDC)
{
    // Names CFOPickerControl directly, passing over any version in the classes between.
    CFOPickerControl::DrawBackground(pDC);
}
