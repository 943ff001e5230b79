// The view's painting, routed to the painter over its back buffer and to the
// selection marks.
#include "engine/view/FODrawView.h"

#include "engine/model/FODataModel.h"

void CFODrawView::CreateBackBuffer() { m_painter.CreateBuffer(); }
void CFODrawView::ReleaseBackBuffer() { m_painter.ReleaseBuffer(); }
void CFODrawView::RenderBackBuffer() { m_painter.Render(); }
void CFODrawView::RedrawBackBuffer(BOOL bErase, BOOL bUpdate) { m_painter.Redraw(bErase, bUpdate); }
void CFODrawView::UpdateBackBufferRect(const CRect& rcDevice, BOOL bErase, BOOL bUpdate) { m_painter.UpdateRect(rcDevice, bErase, bUpdate); }
void CFODrawView::HoldRepaints() { m_painter.Hold(); }
void CFODrawView::ReleaseRepaints() { m_painter.Release(); }
void CFODrawView::InvalidateShape(CFODrawShape* pShape) { m_painter.InvalidateShape(pShape); }
void CFODrawView::InvalidateShapes(const CFOCompList& shapes) { m_painter.InvalidateShapes(shapes); }
void CFODrawView::InvalidateLogicalRect(const CRect& rcLogical) { m_painter.InvalidateLogicalRect(rcLogical); }
void CFODrawView::UnionRects(const CRect& rcA, const CRect& rcB) { m_painter.UnionRects(rcA, rcB); }
void CFODrawView::HideSelectionMarks() { m_painter.HideMarks(); }
void CFODrawView::ShowSelectionMarks() { m_painter.ShowMarks(); }
BOOL CFODrawView::OnEraseBkgnd(CDC*) { return TRUE; }
void CFODrawView::OnPaint() { m_painter.OnPaint(); }
void CFODrawView::PaintView(CDC* pDC) { m_painter.PaintView(pDC); }
void CFODrawView::PaintDirect(CDC* pDC) { m_painter.PaintDirect(pDC); }
void CFODrawView::PaintClippedRect(CDC* pDC, const CRect& rcLogical) { m_painter.PaintClippedRect(pDC, rcLogical); }
void CFODrawView::FillPageBackground(CDC* pDC, const CRect& rc) { m_painter.FillPageBackground(pDC, rc); }
void CFODrawView::DrawPageBackground(CDC* pDC, const CRect& rc) { m_painter.DrawPageBackground(pDC, rc); }
void CFODrawView::DrawPage(CDC* pDC) { m_painter.DrawPage(pDC); }
BOOL CFODrawView::RenderToBitmap(CBitmap& bitmap, CDC* pReferenceDC, const BYTE** ppPixels) { return m_painter.RenderToBitmap(bitmap, pReferenceDC, ppPixels); }
const BYTE* CFODrawView::RenderPagePixels(CSize& size) { return m_painter.RenderPagePixels(size); }
BOOL CFODrawView::RenderPagePixels(const CFOPagePicture::Reader& read) { return m_painter.RenderPagePixels(read); }
LRESULT CFODrawView::OnSysColorChange(WPARAM, LPARAM) { m_painter.OnSysColorChange(); return 0; }
void CFODrawView::DrawSelectionMarks(CDC* pDC, const CRect& rc) { m_marks.Draw(pDC, rc); }
void CFODrawView::GetMarkPoints(CFODrawShape* pShape, CArray<CPoint>& points) { m_marks.GetMarkPoints(pShape, points); }
void CFODrawView::DrawHandleFrame(CDC* pDC, int left, int top, int right, int bottom) { CFOSelectionMarks::DrawHandleFrame(pDC, left, top, right, bottom); }
BOOL CFODrawView::IsLocked(const CFODrawShape* pShape) { return CFOSelectionMarks::IsLocked(pShape); }

// --- printing ---

BOOL CFODrawView::OnPreparePrinting(CPrintInfo* pInfo)
{
    if (!m_pModel || !pInfo)
        return FALSE;
    int nCount = GetPrintPageCount();
    if (m_pModel->GetFormMode() && !m_pModel->GetDesignFrame())
    {
        // Only as far as the last print page that holds a shape.
        int nLast = 1;
        for (int n = 1; n <= nCount; ++n)
        {
            CRect rcPage;
            GetPrintPageRect(rcPage, n);
            if (m_pModel->HasShapeCornerInRect(rcPage))
                nLast = n;
        }
        nCount = nLast;
    }
    m_pModel->SetPageCount(nCount);
    pInfo->SetMaxPage(static_cast<UINT>(nCount));
    ApplyPageUnits();
    if (!m_pModel->ValidatePrinter())
        m_pModel->SetModifiedFlag();
    m_pModel->ApplyPrinterToApp();
    return DoPreparePrinting(pInfo);
}

void CFODrawView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (!m_pModel || !pDC || !pInfo)
        return;
    CRect rc;
    GetPrintPageRect(rc, static_cast<int>(pInfo->m_nCurPage));
    PaintClippedRect(pDC, rc);
    PrintPageContents(pDC, pInfo);
}

void CFODrawView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    (void)pDC;
    (void)pInfo;
    if (m_pModel)
        m_pModel->LoadDefaultPrinter();
}

void CFODrawView::PrepareHeaderFooterDC(CDC* pDC)
{
    m_input.m_nSavedTrackDC = pDC->SaveDC();
    pDC->SetBkMode(TRANSPARENT);
    if (CFont* pFont = m_pModel->GetHeaderFooterFont(pDC))
        pDC->SelectObject(pFont);
    pDC->SetTextColor(m_pModel->GetHeaderFooterColor());
}

void CFODrawView::EndHeaderFooterDC(CDC* pDC)
{
    pDC->RestoreDC(-1);
    m_pModel->ReleaseHeaderFooterFont();
}

void CFODrawView::PrintPageContents(CDC* pDC, CPrintInfo* pInfo)
{
    if (!m_pModel || !pDC || !pInfo)
        return;
    m_pModel->SetPageNumber(static_cast<int>(pInfo->m_nCurPage));
    PrepareHeaderFooterDC(pDC);
    const int nLine = pDC->GetTextExtent(CString(L"S")).cy;
    CPoint sheet[2] = { CPoint(0, 0),
                        CPoint(pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES)) };
    pDC->DPtoLP(sheet, 2);
    const int T = sheet[0].y, B = sheet[1].y;
    const CRect& draw = pInfo->m_rectDraw;

    CRect bands[2];
    CFOPrintLayout::Bands(draw, T, B, nLine, bands[0], bands[1]);
    for (int nBand = 0; nBand < 2; ++nBand)
    {
        const CRect& band = bands[nBand];
        for (int nPart = 0; nPart < 3; ++nPart)
        {
            const CString strTemplate = nBand == 0 ? m_pModel->GetHeaderText(nPart) : m_pModel->GetFooterText(nPart);
            const CString strText = m_pModel->ExpandHeaderFooterText(strTemplate);
            if (strText.IsEmpty())
                continue;
            UINT nFormat = 0;
            CRect rc = CFOPrintLayout::TextBox(band, nPart, pDC->GetTextExtent(strText).cx, nFormat);
            pDC->DrawText(strText, &rc, nFormat);
        }
    }
    EndHeaderFooterDC(pDC);
}
