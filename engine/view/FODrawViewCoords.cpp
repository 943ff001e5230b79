// The view's mapping, zoom and scrolling, routed to the viewport control.
#include "engine/view/FODrawView.h"

#include "engine/model/FODataModel.h"
#include "engine/model/FOFormProperties.h"

// Connects the view's coordinate, zoom and scroll calls, and the window messages behind them, to
// m_viewportControl. Point conversions meet in the two array functions, while rectangles have
// their own route. Most bodies only forward, but a few fix a flag or a direction, and the size and
// timer handlers also call CWnd.
void CFODrawView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) { m_viewportControl.PrepareDC(pDC, pInfo); }
// A single point is converted as an array of one, so it cannot come out differently from the
// points of a longer list.
void CFODrawView::LogicalToDevicePoint(CPoint& pt) { LogicalToClient(&pt, 1); }
void CFODrawView::DeviceToLogicalPoint(CPoint& pt) { ClientToLogical(&pt, 1); }
void CFODrawView::LogicalToDeviceRect(CRect& rc) { m_viewportControl.LogicalToDeviceRect(rc); }
void CFODrawView::DeviceToLogicalRect(CRect& rc) { m_viewportControl.DeviceToLogicalRect(rc); }
void CFODrawView::ClientToLogical(CPoint* pts, int nCount) { m_viewportControl.ClientToLogical(pts, nCount); }
void CFODrawView::LogicalToClient(CPoint* pts, int nCount) { m_viewportControl.LogicalToClient(pts, nCount); }
CPoint CFODrawView::SnapToGrid(int x, int y) const { return m_viewportControl.SnapToGrid(x, y); }
void CFODrawView::ClampPointsToPage(CPoint& pt1, CPoint& pt2) const { m_viewportControl.ClampPointsToPage(pt1, pt2); }
CRect CFODrawView::GetSelectionBoundsEx() const { return m_viewportControl.GetSelectionBoundsEx(); }
CRect CFODrawView::GetSelectionAreaBounds() const { return m_viewportControl.GetSelectionAreaBounds(); }
BOOL CFODrawView::CanMoveInsidePage(const CPoint& ptTopLeft, CFODrawShape* pShape) const { return m_viewportControl.CanMoveInsidePage(ptTopLeft, pShape); }
BOOL CFODrawView::AreShapesInsidePage(const CFOCompList& shapes, int dx, int dy) const { return m_viewportControl.AreShapesInsidePage(shapes, dx, dy); }
// Asks m_viewport directly instead of the control; both factors are passed by reference and may
// come back changed.
void CFODrawView::ClampScaleFactors(double& sx, double& sy) { m_viewport.KeepUsableScale(sx, sy); }
void CFODrawView::SetCanvasSize(int cx, int cy, const CSize& sizePage, const CSize& sizeLine) { m_viewportControl.SetCanvasSize(cx, cy, sizePage, sizeLine); }
void CFODrawView::RecalcMapping() { m_viewportControl.RecalcMapping(); }
void CFODrawView::UpdateScrollSizes() { m_viewportControl.UpdateScrollSizes(); }
void CFODrawView::UpdateScrollLayout() { m_viewportControl.UpdateScrollLayout(); }
void CFODrawView::SetZoomScale(double dScale) { m_viewportControl.SetZoomScale(dScale); }
// Calls a static function, so the answer does not depend on this view's scroll or zoom.
CPoint CFODrawView::GetPointerScreenPos() const { return CFOViewportControl::CursorPos(); }
// TRUE steps in and FALSE, in ZoomOut, steps out; the size of the step is left to the control.
void CFODrawView::ZoomIn() { m_viewportControl.ZoomStep(TRUE); }
void CFODrawView::ZoomOut() { m_viewportControl.ZoomStep(FALSE); }
void CFODrawView::SetZoomPercent(int nPercent, BOOL bAnchorAtCursor) { m_viewportControl.SetZoomPercent(nPercent, bAnchorAtCursor); }
// The three fit commands share ZoomFit and differ only in the constant they pass.
void CFODrawView::ZoomWholePage() { m_viewportControl.ZoomFit(FO_FIT_WHOLE_PAGE); }
void CFODrawView::ZoomPageWidth() { m_viewportControl.ZoomFit(FO_FIT_PAGE_WIDTH); }
void CFODrawView::ZoomPageHeight() { m_viewportControl.ZoomFit(FO_FIT_PAGE_HEIGHT); }
void CFODrawView::ZoomToRect(int left, int top, int right, int bottom) { m_viewportControl.ZoomToRect(left, top, right, bottom); }
void CFODrawView::ZoomToLogicalRect(int left, int top, int right, int bottom) { m_viewportControl.ZoomToLogicalRect(left, top, right, bottom); }
void CFODrawView::ZoomToSelection() { m_viewportControl.ZoomToSelection(TRUE); }
// Shares ZoomToSelection with the command above; only the flag separates the two.
void CFODrawView::ZoomFitSelection() { m_viewportControl.ZoomToSelection(FALSE); }
void CFODrawView::ClampScrollPosition(CPoint& pt) { m_viewportControl.ClampScrollPosition(pt); }
void CFODrawView::ScrollToDevicePoint(int x, int y, BOOL bUpdate) { m_viewportControl.ScrollToDevicePoint(x, y, bUpdate); }
BOOL CFODrawView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) { return m_viewportControl.OnScrollBy(sizeScroll, bDoScroll); }
// CWnd handles the message before the control reacts to the new client size. The control gets cx
// and cy but not nType, so it is not told whether the window was minimized.
void CFODrawView::OnSize(UINT nType, int cx, int cy) { CWnd::OnSize(nType, cx, cy); m_viewportControl.OnSize(cx, cy); }
// Only the bar and the scroll code go on; the position carried by the message is dropped, so
// OnScroll cannot take a thumb position from its arguments.
void CFODrawView::OnHScroll(UINT nSBCode, UINT, CScrollBar*) { m_viewportControl.OnScroll(SB_HORZ, nSBCode); }
void CFODrawView::OnVScroll(UINT nSBCode, UINT, CScrollBar*) { m_viewportControl.OnScroll(SB_VERT, nSBCode); }
// Returns TRUE whatever the control does with zDelta, which marks the wheel message as handled.
// The key flags and the pointer position are not passed on.
BOOL CFODrawView::OnMouseWheel(UINT, short zDelta, CPoint) { m_viewportControl.OnMouseWheel(zDelta); return TRUE; }
BOOL CFODrawView::StartAutoScrollNear(CPoint point) { return m_viewportControl.StartAutoScrollNear(point); }
void CFODrawView::StopAutoScroll() { m_viewportControl.StopAutoScroll(); }
// Every timer id goes to the control and then to CWnd, so the control has to pick out its own ids.
void CFODrawView::OnTimer(UINT_PTR nIDEvent) { m_viewportControl.OnTimer(nIDEvent); CWnd::OnTimer(nIDEvent); }
// Without a model the result is an empty rectangle at the origin, so callers can ask before a
// model is set but must allow for zero width and height.
CRect CFODrawView::GetFormRect() const { return m_pModel ? m_pModel->GetCanvasRect() : CRect(0, 0, 0, 0); }
