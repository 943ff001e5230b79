// The shape tools, routed to the tool part (FOToolInput.cpp).
#include "engine/view/FODrawView.h"

void CFODrawView::OnArmToolCommand(UINT nId) { m_toolInput.ArmCommand(nId); }
// The input part's current state is handed over on each query, so the answer follows that state as
// well as the command id.
BOOL CFODrawView::IsToolCommandChecked(UINT nId) const { return m_tools.IsToolChecked(nId, m_input.m_nState); }
void CFODrawView::CreatePolyToolShape(int nType, const CArray<CPoint>& pts) { m_toolInput.CreatePolyShape(nType, pts); }
// The three arguments are ignored; the tool part finishes the link without them.
void CFODrawView::FinishLink(UINT, int, int) { m_toolInput.FinishLink(); }
void CFODrawView::CancelLink() { m_toolInput.CancelLink(); }
