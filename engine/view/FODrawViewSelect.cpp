// Hit tests, the selection and hover cursors, forwarded to the hit-test part.
#include "engine/view/FODrawView.h"

// Answers what lies under a point and which cursor to show, mostly through m_hitTest. Membership,
// the first shape and adding go straight to m_selection, while clearing and selecting a single
// shape go through the hit-test part. Methods named Hit, Hover and HitTest pass their points on,
// and only the anchor and handle tests convert them first.
BOOL CFODrawView::IsLineShape(CFODrawShape* pShape) const { return CFOViewHitTest::IsLineShape(pShape); }
BOOL CFODrawView::IsSelected(const CFODrawShape* pShape) const { return m_selection.Contains(pShape); }
CFODrawShape* CFODrawView::GetFirstSelectedShape() const { return m_selection.First(); }
BOOL CFODrawView::AddToSelection(CFODrawShape* pShape) { return m_selection.Add(pShape); }
void CFODrawView::DeselectAll() { m_hitTest.DeselectAll(); }
void CFODrawView::SelectOnly(CFODrawShape* pShape) { m_hitTest.SelectOnly(pShape); }
void CFODrawView::SetHandleSize(const CSize& size) { m_hitTest.SetHandleSize(size); }
int CFODrawView::CollectShapesInRect(CFOCompList& list, int left, int top, int right, int bottom, BOOL bFlag) { return m_hitTest.CollectShapesInRect(list, left, top, right, bottom, bFlag); }
// Passes both forms of the point, logical and device. The conversion changes its argument in
// place, so it works on a copy and ptLogical keeps its value for the first argument.
CFODrawShape* CFODrawView::HitTestAnchors(const CPoint& ptLogical, int& nIndex) { CPoint pt(ptLogical); LogicalToDevicePoint(pt); return m_hitTest.HitTestAnchorsAt(ptLogical, pt, nIndex); }
CFODrawShape* CFODrawView::HitTestHandles(const CPoint& ptLogical, int& nIndex) { CPoint pt(ptLogical); LogicalToDevicePoint(pt); return m_hitTest.HitTestHandlesAt(ptLogical, pt, nIndex); }
BOOL CFODrawView::SelectAt(UINT nFlags, int x, int y, int nButton) { return m_hitTest.SelectAt(nFlags, x, y, nButton); }
BOOL CFODrawView::HitHandleAt(UINT nFlags, int x, int y, int nButton) { return m_hitTest.HitHandleAt(nFlags, x, y, nButton); }
BOOL CFODrawView::HitEditPointAt(UINT nFlags, int x, int y) { return m_hitTest.HitEditPointAt(nFlags, x, y); }
BOOL CFODrawView::HitShapeAt(UINT nFlags, int x, int y, int nButton) { return m_hitTest.HitShapeAt(nFlags, x, y, nButton); }
void CFODrawView::AssignTabOrderAt(int x, int y) { m_hitTest.AssignTabOrderAt(x, y); }
// Expects device pixels, whereas HitTestHandles expects logical units and converts them itself;
// mixing the two up would test the wrong place.
int CFODrawView::HitTestPageHandles(const CPoint& ptDevice) { return m_hitTest.HitTestPageHandles(ptDevice); }
BOOL CFODrawView::HitPageHandleAt(int x, int y, int nButton) { return m_hitTest.HitPageHandleAt(x, y, nButton); }
// The key flags are accepted to match the other hover methods but are not used.
BOOL CFODrawView::HoverPageHandle(UINT nFlags, const CPoint& ptDevice) { (void)nFlags; return m_hitTest.HoverPageHandle(ptDevice); }
BOOL CFODrawView::UpdateHoverCursor(UINT nFlags, int x, int y) { return m_hitTest.UpdateHoverCursor(nFlags, x, y); }
BOOL CFODrawView::HoverHandle(UINT nFlags, const CPoint& pt) { return m_hitTest.HoverHandle(nFlags, pt); }
BOOL CFODrawView::HoverShape(UINT nFlags, const CPoint& pt) { return m_hitTest.HoverShape(nFlags, pt); }
BOOL CFODrawView::HoverPort(UINT nFlags, const CPoint& pt) { return m_hitTest.HoverPort(nFlags, pt); }
void CFODrawView::SetCursorById(UINT nId) { m_hitTest.SetCursorById(nId); }
void CFODrawView::SetToolCursor(UINT nId) { m_hitTest.SetToolCursor(nId); }
void CFODrawView::SetSystemCursor(LPCTSTR lpszId) { m_hitTest.SetSystemCursor(lpszId); }
// Only the client area gets the view's own cursor. Borders, scroll bars and the like go to the
// base class, which keeps the standard cursors such as the sizing arrows.
BOOL CFODrawView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) { return nHitTest == HTCLIENT ? m_hitTest.ShowCursor() : CWnd::OnSetCursor(pWnd, nHitTest, message); }
