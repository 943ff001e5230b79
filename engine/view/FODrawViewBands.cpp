// Rubber bands: the view's hooks route to its band part (CFORubberBands).
#include "engine/view/FODrawView.h"

// Passes the view's tracking calls on to m_bands, with x and y unchanged, and keeps no band state
// in these bodies. PrepareTrackDC drops bBand, so both of its values prepare the DC in the same
// way, and RestoreTrackDC is its counterpart.
void CFODrawView::PrepareTrackDC(CDC* pDC, BOOL bBand) { (void)bBand; m_bands.PrepareDC(pDC); }
void CFODrawView::RestoreTrackDC(CDC* pDC) { m_bands.RestoreDC(pDC); }
void CFODrawView::DrawSelectBand(int x, int y) { m_bands.DrawSelect(x, y); }
void CFODrawView::DrawRectBand(int x, int y) { m_bands.DrawRect(x, y); }
// Goes through DrawRectBand rather than to m_bands, so a change to the plain rectangle band
// reaches this one too.
void CFODrawView::DrawClampedRectBand(int x, int y) { DrawRectBand(x, y); }
void CFODrawView::DrawEllipseBand(int x, int y) { m_bands.DrawEllipse(x, y); }
void CFODrawView::DrawLineBandStart(int x, int y) { m_bands.DrawLineStart(x, y); }
void CFODrawView::DrawSegmentBand(int x, int y) { m_bands.DrawPolyline(x, y, FALSE); }
// Differs from DrawSegmentBand only in the final TRUE.
void CFODrawView::DrawClosedSegmentBand(int x, int y) { m_bands.DrawPolyline(x, y, TRUE); }
void CFODrawView::TrackBrushStroke(int x, int y) { m_bands.DrawBrush(x, y); }
void CFODrawView::DrawRoundRectBand(int x, int y) { m_bands.DrawRoundRect(x, y); }
void CFODrawView::DrawLineBand(int x, int y) { m_bands.DrawLine(x, y); }
void CFODrawView::DrawDimLineBand(int x, int y) { m_bands.DrawDimLine(x, y); }
void CFODrawView::DrawTwoPointBezierBand(int x, int y) { m_bands.DrawSCurve(x, y); }
void CFODrawView::DrawBezierBand(int x, int y) { m_bands.DrawCurve(x, y, FALSE); }
void CFODrawView::DrawClosedBezierBand(int x, int y) { m_bands.DrawCurve(x, y, TRUE); }
