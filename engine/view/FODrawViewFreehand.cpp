// The freehand tools and the recognition pen, routed to the freehand part
// (FOFreehandInput.cpp).
#include "engine/view/FODrawView.h"

CPoint CFODrawView::ConstrainToAxis(const CPoint& pt) const { return CFOStrokeGatherer::ConstrainToAxis(m_input.m_ptDownClient, pt); }
void CFODrawView::RecognizeStroke() { m_freehand.Recognize(); }
BOOL CFODrawView::CreateRecognizedResult(const FORecognition& result) { return m_freehand.CreateRecognized(result); }
