// The shape tools, routed to the tool part (FOToolInput.cpp).
#include "engine/view/FODrawView.h"

void CFODrawView::OnArmToolCommand(UINT nId) { m_toolInput.ArmCommand(nId); }
BOOL CFODrawView::IsToolCommand(UINT nId) const { return CFOViewTools::FindTool(nId) || CFOViewTools::FindLink(nId); }
BOOL CFODrawView::IsToolCommandChecked(UINT nId) const { return m_tools.IsToolChecked(nId, m_input.m_nState); }
BOOL CFODrawView::ToolLButtonDown(UINT nFlags, CPoint point) { return m_toolInput.LButtonDown(nFlags, point); }
BOOL CFODrawView::ToolMouseMove(UINT nFlags, CPoint point) { return m_toolInput.MouseMove(nFlags, point); }
BOOL CFODrawView::ToolLButtonUp(UINT nFlags, CPoint point) { return m_toolInput.LButtonUp(nFlags, point); }
BOOL CFODrawView::ToolLButtonDblClk(UINT nFlags, CPoint point) { return m_toolInput.LButtonDblClk(nFlags, point); }
void CFODrawView::ToolRButtonDown(UINT nFlags, CPoint point) { m_toolInput.RButtonDown(nFlags, point); }
void CFODrawView::ToolRButtonUp(UINT nFlags, CPoint point) { m_toolInput.RButtonUp(nFlags, point); }
void CFODrawView::CreatePolyToolShape(int nType, const CArray<CPoint>& pts) { m_toolInput.CreatePolyShape(nType, pts); }
void CFODrawView::FinishLink(UINT, int, int) { m_toolInput.FinishLink(); }
void CFODrawView::CancelLink() { m_toolInput.CancelLink(); }
