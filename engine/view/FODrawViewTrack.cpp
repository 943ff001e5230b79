// Dragging: the view's tracking hooks route to its drag tracker
// (CFODragTracker).
#include "engine/view/FODrawView.h"

// Resetting and beginning a drag go to the input part, not to the tracker, which handles the moves
// in between. A change to how a drag starts or ends therefore belongs in m_input.
void CFODrawView::ResetTracking() { m_input.ResetTracking(); }
CPoint CFODrawView::SnapToShownGrid(int x, int y) const { return m_tracker.SnapToShownGrid(x, y); }
void CFODrawView::ClearCachedShapes() { m_input.m_trackList2.RemoveAll(); }
void CFODrawView::BeginTracking(const CFOCompList& shapes) { m_input.BeginTracking(shapes); }
void CFODrawView::InvalidateTrackRect(CDC* pDC) { m_tracker.InvalidateTrackRect(pDC); }
// The reference point is dropped here: the clamp gets just the points and their count, and it may
// change them in place because the pointer is not const.
int CFODrawView::ClampPointsToPage(const CPoint& ref, CPoint* pts, int nCount) { (void)ref; return m_tracker.ClampToPage(pts, nCount); }
int CFODrawView::ClampPointsToPage2(const CPoint& ref, CPoint* pts, int nCount) { (void)ref; return m_tracker.ClampToPage2(pts, nCount); }
// Called on the class rather than on m_tracker, so unlike the two clamps above it cannot depend on
// the state of the current drag.
int CFODrawView::ClampPointsToMargins(const CPoint& ref, CPoint* pts, int nCount) { (void)ref; return CFODragTracker::ClampToMargins(pts, nCount); }
void CFODrawView::TrackMove(UINT nFlags, CPoint point) { m_tracker.Move(nFlags, point); }
void CFODrawView::TrackMoveLineEnd(CPoint point) { m_tracker.MoveLineEnd(point); }
// Resize takes the point first and the flags second, the reverse of the other tracker calls that
// take both.
void CFODrawView::TrackResize(CPoint point, UINT nFlags) { m_tracker.Resize(point, nFlags); }
// The five anchor hooks differ in nothing but the number passed on, which must match the digit in
// the hook's name.
void CFODrawView::TrackAnchor1(UINT nFlags, CPoint point) { m_tracker.Anchor(1, nFlags, point); }
void CFODrawView::TrackAnchor2(UINT nFlags, CPoint point) { m_tracker.Anchor(2, nFlags, point); }
void CFODrawView::TrackAnchor3(UINT nFlags, CPoint point) { m_tracker.Anchor(3, nFlags, point); }
void CFODrawView::TrackAnchor4(UINT nFlags, CPoint point) { m_tracker.Anchor(4, nFlags, point); }
void CFODrawView::TrackAnchor5(UINT nFlags, CPoint point) { m_tracker.Anchor(5, nFlags, point); }
void CFODrawView::TrackEditPoint(UINT nFlags, CPoint point) { m_tracker.EditPoint(nFlags, point); }
void CFODrawView::TrackLineEnd(UINT nFlags, CPoint point) { m_tracker.LineEnd(nFlags, point); }
void CFODrawView::TrackRotate(UINT nFlags, CPoint point) { m_tracker.Rotate(nFlags, point); }
void CFODrawView::TrackPageResize(CPoint point) { m_tracker.PageResize(point); }
