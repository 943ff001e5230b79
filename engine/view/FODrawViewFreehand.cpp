// The freehand tools and the recognition pen, routed to the freehand part
// (FOFreehandInput.cpp).
#include "engine/view/FODrawView.h"

CPoint CFODrawView::ConstrainToAxis(const CPoint& pt) const { return CFOStrokeGatherer::ConstrainToAxis(m_input.m_ptDownClient, pt); }
void CFODrawView::FreehandDown(UINT nFlags, CPoint point) { m_freehand.Down(nFlags, point); }
void CFODrawView::FreehandMove(UINT nFlags, CPoint point) { m_freehand.Move(nFlags, point); }
void CFODrawView::FreehandUp(UINT nFlags, CPoint point) { m_freehand.Up(nFlags, point); }
void CFODrawView::EraserMove(UINT nFlags, CPoint point) { m_freehand.EraserMove(nFlags, point); }
void CFODrawView::EraserUp(UINT, CPoint point) { m_freehand.EraserUp(point); }
void CFODrawView::RecognizeStroke() { m_freehand.Recognize(); }
BOOL CFODrawView::CreateRecognizedResult(const FORecognition& result) { return m_freehand.CreateRecognized(result); }
