// The view's painting, routed to the painter over its back buffer and to the
// selection marks.
#include "engine/view/FODrawView.h"

#include "engine/model/FODataModel.h"

// Sends painting and repaint requests to m_painter, while the selection marks are drawn by
// m_marks. Some requests take device pixels and others logical units, so the caller must pick the
// method that fits its rectangle.
void CFODrawView::RenderBackBuffer() { m_painter.Render(); }
void CFODrawView::RedrawBackBuffer(BOOL bErase, BOOL bUpdate) { m_painter.Redraw(bErase, bUpdate); }
void CFODrawView::UpdateBackBufferRect(const CRect& rcDevice, BOOL bErase, BOOL bUpdate) { m_painter.UpdateRect(rcDevice, bErase, bUpdate); }
void CFODrawView::HoldRepaints() { m_painter.Hold(); }
void CFODrawView::ReleaseRepaints() { m_painter.Release(); }
void CFODrawView::InvalidateShape(CFODrawShape* pShape) { m_painter.InvalidateShape(pShape); }
void CFODrawView::InvalidateShapes(const CFOCompList& shapes) { m_painter.InvalidateShapes(shapes); }
// Takes logical units, unlike UpdateBackBufferRect, which takes device pixels. RecognizeStroke
// passes the logical band of its stroke here.
void CFODrawView::InvalidateLogicalRect(const CRect& rcLogical) { m_painter.InvalidateLogicalRect(rcLogical); }
void CFODrawView::UnionRects(const CRect& rcA, const CRect& rcB) { m_painter.UnionRects(rcA, rcB); }
void CFODrawView::HideSelectionMarks() { m_painter.HideMarks(); }
void CFODrawView::ShowSelectionMarks() { m_painter.ShowMarks(); }
// TRUE tells Windows the background is dealt with, so it is not erased before OnPaint, which would
// show as flicker.
BOOL CFODrawView::OnEraseBkgnd(CDC*) { return TRUE; }
void CFODrawView::OnPaint() { m_painter.OnPaint(); }
void CFODrawView::PaintView(CDC* pDC) { m_painter.PaintView(pDC); }
void CFODrawView::PaintDirect(CDC* pDC) { m_painter.PaintDirect(pDC); }
void CFODrawView::PaintClippedRect(CDC* pDC, const CRect& rcLogical) { m_painter.PaintClippedRect(pDC, rcLogical); }
void CFODrawView::FillPageBackground(CDC* pDC, const CRect& rc) { m_painter.FillPageBackground(pDC, rc); }
// PaintOverSavedPage calls this before drawing shapes into its kept bitmap. The whole of rc must
// be filled, or old pixels would stay in the kept copy.
void CFODrawView::DrawPageBackground(CDC* pDC, const CRect& rc) { m_painter.DrawPageBackground(pDC, rc); }
void CFODrawView::DrawPage(CDC* pDC) { m_painter.DrawPage(pDC); }
BOOL CFODrawView::RenderToBitmap(CBitmap& bitmap, CDC* pReferenceDC, const BYTE** ppPixels) { return m_painter.RenderToBitmap(bitmap, pReferenceDC, ppPixels); }
const BYTE* CFODrawView::RenderPagePixels(CSize& size) { return m_painter.RenderPagePixels(size); }
BOOL CFODrawView::RenderPagePixels(const CFOPagePicture::Reader& read) { return m_painter.RenderPagePixels(read); }
LRESULT CFODrawView::OnSysColorChange(WPARAM, LPARAM) { m_painter.OnSysColorChange(); return 0; }
// PaintOverSavedPage calls this last, so the marks lie over the shapes and stay out of the kept
// pixels.
void CFODrawView::DrawSelectionMarks(CDC* pDC, const CRect& rc) { m_marks.Draw(pDC, rc); }
void CFODrawView::DrawHandleFrame(CDC* pDC, int left, int top, int right, int bottom) { CFOSelectionMarks::DrawHandleFrame(pDC, left, top, right, bottom); }
