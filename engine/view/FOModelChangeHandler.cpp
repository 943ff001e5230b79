// The page view's side of its page: showing a page (observing it, its
// window controls attached, the form's size handle placed), and every page
// change after that. Each executed, undone or redone action arrives here,
// and the view picks the shapes it touched as the new selection and
// repaints the area that changed. Because undo and redo come the same way,
// the selection after an undo is what the undo touched.
#include "engine/view/FOModelChangeHandler.h"

#include "engine/model/FOActionChange.h"
#include "engine/model/FOBaseAction.h"
#include "engine/model/FOCompActions.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOFormProperties.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/view/FODrawView.h"
#include "engine/view/FOModelChange.h"

#include <typeinfo>

CFOModelChangeHandler::CFOModelChangeHandler(CFODrawView& view) : m_view(view) {}

namespace {
enum
{
    kHintRepaintAll = 1001,
    kHintRepaintSelection = 1002,
};

BOOL IsVisibleShape(CFODrawShape* pShape)
{
    return CFOModelChange::IsVisibleShape(pShape);
}

// The one shape an action puts on the page or takes off, alone; null for
// any other action.
CFODrawShape* InsertedOrRemovedShape(const CFOBaseAction& action)
{
    if (typeid(action) != typeid(CFOAddCompAction) && typeid(action) != typeid(CFORemoveCompAction))
        return nullptr;
    return static_cast<const CFOShapeAction&>(action).GetShape();
}
}

int CFOModelChangeHandler::OnModelNotify(CObject* pSender, int nHint, CObject* pParam)
{
    (void)pSender;
    switch (nHint)
    {
    case FO_HINT_PAGE_DESTROYED:
        // Only the page shown is observed, so it is the one going away.
        m_view.m_buffer.saveUnder.Forget();
        if (m_view.m_pModel)
            m_view.m_pModel->RemoveObserver(&m_view);
        m_view.m_pModel = nullptr;
        m_view.m_selection.RemoveAll();
        return 1;
    case FO_HINT_RESET_CONTENT:
        m_view.m_buffer.saveUnder.Forget();
        if (m_view.m_hWnd && m_view.m_pModel)
            m_view.RedrawBackBuffer();
        break;
    case kHintRepaintAll:
        if (m_view.m_hWnd && m_view.m_pModel)
        {
            CFOCompList all;
            for (POSITION pos = m_view.m_pModel->GetShapes().GetHeadPosition(); pos;)
            {
                CFODrawShape* pShape = m_view.m_pModel->GetShapes().GetNext(pos);
                if (IsVisibleShape(pShape))
                    all.AddTail(pShape);
            }
            m_view.InvalidateShapes(all);
        }
        break;
    case kHintRepaintSelection:
        if (m_view.m_hWnd)
            m_view.InvalidateShapes(m_view.m_selection);
        break;
    default:
        break;
    }
    m_view.UpdateFromAction(nHint == FO_HINT_ACTION ? pParam : nullptr);
    return 1;
}

CFODrawShape* CFOModelChangeHandler::GetPrimarySelection() const
{
    for (POSITION pos = m_view.m_selection.GetHeadPosition(); pos;)
    {
        CFODrawShape* p = static_cast<CFODrawShape*>(m_view.m_selection.GetNext(pos));
        const CFOCompProperties* r = p ? p->ReadDefaultProperty() : nullptr;
        if (r && r->IsPrimarySelection())
            return p;
    }
    return nullptr;
}

CFODrawShape* CFOModelChangeHandler::EnsurePrimarySelection()
{
    if (m_view.m_selection.IsEmpty())
        return nullptr;
    CFODrawShape* pPrimary = m_view.GetPrimarySelection();
    const BOOL bChosen = pPrimary == nullptr;
    if (!pPrimary)
        pPrimary = m_view.GetFirstSelectedShape();
    m_view.m_selection.SetPrimary(pPrimary);
    return bChosen ? pPrimary : nullptr;
}

CRect CFOModelChangeHandler::GetShapesBounds(const CFOCompList& shapes) const
{
    return CFOAction::GetShapesBoundRect(shapes);
}

// The form's size handle shows only while nothing is selected.
void CFOModelChangeHandler::InvalidateFormTail(BOOL bWasEmpty)
{
    if (bWasEmpty && m_view.m_hitTest.IsFormSizeHandleShown())
    {
        CRect rc = m_view.GetFormRect();
        rc.InflateRect(4, 4);
        m_view.InvalidateLogicalRect(rc);
    }
}

// The action says what it changed; CFOModelChange turns that into the new
// selection and the one area to repaint.
void CFOModelChangeHandler::UpdateFromAction(CObject* pParam)
{
    const CFOBaseAction* pAction = dynamic_cast<CFOBaseAction*>(pParam);
    if (m_view.m_pModel)
        m_view.m_controls.FollowControls(pAction);
    if (!m_view.m_hWnd || !m_view.m_pModel || !pAction)
    {
        m_view.OnViewChanged();
        return;
    }
    CFOActionChange change;
    pAction->DescribeChange(change);
    const CFOModelChange follow(change, m_view.m_selection, change.m_bLinks ? m_view.m_pModel->GetLinksBounds() : CRect(0, 0, 0, 0),
                                m_view.m_selection.m_sizeHandle);
    if (follow.Reselects())
    {
        m_view.m_selection.RemoveAll();
        for (POSITION pos = follow.Selection().GetHeadPosition(); pos;)
            m_view.AddToSelection(static_cast<CFODrawShape*>(follow.Selection().GetNext(pos)));
        if (follow.ChoosesPrimary())
            m_view.EnsurePrimarySelection();
    }
    // The render of &m_view change may use the page kept under that shape.
    m_view.m_buffer.pTopChange = InsertedOrRemovedShape(*pAction);
    switch (follow.GetRepaint())
    {
    case CFOModelChange::kNothing:
        break;
    case CFOModelChange::kShapes:
        m_view.InvalidateShapes(follow.Shapes());
        break;
    case CFOModelChange::kLogicalRect:
        m_view.InvalidateLogicalRect(follow.LogicalRect());
        break;
    case CFOModelChange::kWholeView:
        m_view.RedrawBackBuffer();
        break;
    case CFOModelChange::kLayout:
        m_view.UpdateScrollLayout();
        break;
    }
    m_view.m_buffer.pTopChange = nullptr;
    if (follow.GetRepaint() != CFOModelChange::kNothing)
        ++m_nChangesShown;
    InvalidateFormTail(follow.RepaintsFormHandle());
    m_view.OnViewChanged();
}

void CFOModelChangeHandler::SetModel(CFODataModel* pModel)
{
    if (!pModel)
        return;
    const CFODrawView::CRepaintBatch batch(m_view);
    m_view.m_buffer.saveUnder.Forget();
    if (m_view.m_pModel && m_view.m_pModel != pModel)
    {
        m_view.m_pModel->RemoveObserver(&m_view);
        m_view.m_controls.AttachControlsOfList(m_view.m_pModel->GetShapes(), FALSE);
    }
    const BOOL bNewPage = m_view.m_pModel != pModel;
    m_view.m_pModel = pModel;
    m_view.m_pModel->AddObserver(&m_view);
    if (bNewPage)
        m_view.m_controls.AttachControlsOfList(m_view.m_pModel->GetShapes(), TRUE);
    // The form-size handle shows (and is hit-tested at) the form's corners.
    if (CFODrawShape* pHandle = m_view.m_pModel->GetOutlineShape())
    {
        const CRect rc = m_view.GetFormRect();
        pHandle->SetPoint(0, CPoint(rc.left, rc.top));
        pHandle->SetPoint(1, CPoint(rc.right, rc.top));
        pHandle->SetPoint(2, CPoint(rc.right, rc.bottom));
        pHandle->SetPoint(3, CPoint(rc.left, rc.bottom));
        pHandle->UpdateComp();
    }
    m_view.OnModelAttached(pModel);
    if (m_view.m_hWnd)
    {
        m_view.UpdateScrollLayout();
        m_view.OnModelResized();
    }
}

void CFOModelChangeHandler::OnInitialUpdate()
{
    m_view.ApplyPageUnits();
    m_view.DeselectAll();
    m_view.m_tools.m_nCreateType = 0;
    m_view.m_input.m_nState = FO_STATE_IDLE;
    m_view.OnModelResized();
    m_view.m_viewport.ptScroll = CPoint(0, 0);
    m_view.UpdateScrollLayout();
}

void CFOModelChangeHandler::OnModelResized()
{
    if (!m_view.m_pModel || !m_view.m_hWnd)
        return;
    CRect rc;
    m_view.GetClientRect(&rc);
    CSize size(rc.Width(), rc.Height());
    if (size.cx < m_view.m_viewport.sizeLastWindow.cx || size.cy < m_view.m_viewport.sizeLastWindow.cy)
        size = m_view.m_viewport.sizeLastWindow;
    if (!m_view.HasBackBuffer() || m_view.m_buffer.size.cx < size.cx || m_view.m_buffer.size.cy < size.cy)
    {
        m_view.m_painter.ReleaseBuffer();
        m_view.m_painter.CreateBuffer();
    }
    if (m_view.m_buffer.IsHeld())
        m_view.m_buffer.HoldWhole();
    else
        m_view.RenderBackBuffer();
}

// Design mode: form property 2022 of the page; a page without form
// properties is always in design mode, none at all never.
BOOL CFOModelChangeHandler::IsDesignPage(CFODataModel* pModel)
{
    if (!pModel)
        return FALSE;
    CFOFormProperties* pForm = pModel->GetFormProperties();
    return pForm ? pForm->IsDesignMode() : TRUE;
}

// The view lets go of its page: no more notifications, and the page's
// window controls leave the view's window.
void CFOModelChangeHandler::Detach()
{
    if (!m_view.m_pModel)
        return;
    m_view.m_pModel->RemoveObserver(&m_view);
    m_view.m_controls.AttachControlsOfList(m_view.m_pModel->GetShapes(), FALSE);
}
