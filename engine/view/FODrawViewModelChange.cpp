// The view's page, its changes, its window controls and tool-box placement,
// routed to CFOModelChangeHandler, CFOViewControls and CFOToolBoxPlacer.
#include "engine/view/FODrawView.h"

// Connects the view to its page model, its window controls and the tool-box placer. Page changes
// go to m_modelChanges, control shapes to m_controls, and placement to static functions that are
// handed the view's tool state.
void CFODrawView::SetModel(CFODataModel* pModel) { m_modelChanges.SetModel(pModel); }
void CFODrawView::OnInitialUpdate() { m_modelChanges.OnInitialUpdate(); }
void CFODrawView::OnModelResized() { m_modelChanges.OnModelResized(); }
BOOL CFODrawView::IsDesignMode() const { return CFOModelChangeHandler::IsDesignPage(m_pModel); }
// The framework's update call and direct notifications share one route through OnModelNotify; its
// int result is dropped here because OnUpdate returns nothing.
void CFODrawView::OnUpdate(CObject* pSender, int nHint, CObject* pParam) { OnModelNotify(pSender, nHint, pParam); }
int CFODrawView::OnModelNotify(CObject* pSender, int nHint, CObject* pParam) { return m_modelChanges.OnModelNotify(pSender, nHint, pParam); }
void CFODrawView::UpdateFromAction(CObject* pParam) { m_modelChanges.UpdateFromAction(pParam); }
CFODrawShape* CFODrawView::GetPrimarySelection() const { return m_modelChanges.GetPrimarySelection(); }
CFODrawShape* CFODrawView::EnsurePrimarySelection() { return m_modelChanges.EnsurePrimarySelection(); }
CRect CFODrawView::GetShapesBounds(const CFOCompList& shapes) const { return m_modelChanges.GetShapesBounds(shapes); }

void CFODrawView::AttachControlShape(CFODrawShape* pShape) { m_controls.AttachControlShape(pShape); }
void CFODrawView::DetachControlShape(CFODrawShape* pShape) { m_controls.DetachControlShape(pShape); }
void CFODrawView::AttachControlsIn(CFODrawShape* pShape) { m_controls.AttachControlsIn(pShape); }
void CFODrawView::DetachControlsIn(CFODrawShape* pShape) { m_controls.DetachControlsIn(pShape); }

// Hands over the recorded port places themselves, held in m_tools, so the placer needs no view.
void CFODrawView::SetTrackScale(double sx, double sy) { CFOToolBoxPlacer::ScalePorts(m_tools.m_portRecords, sx, sy); }
// The item's name comes from the tool state, not from pData, so m_strPlaceItemName must be set
// before the call.
CFODrawShape* CFODrawView::PlaceToolBoxItem(IDataObject* pData) { return CFOToolBoxPlacer::Place(m_pModel, pData, m_tools.m_strPlaceItemName); }
