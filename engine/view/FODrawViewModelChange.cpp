// The view's side of every page change: each executed, undone or redone
// action arrives here, and the view picks the shapes it touched as the new
// selection and repaints the area that changed. Because undo and redo come
// the same way, the selection after an undo is what the undo touched.
#include "engine/view/FODrawView.h"

#include "engine/model/FOActionChange.h"
#include "engine/model/FOBaseAction.h"
#include "engine/model/FOCompActions.h"
#include "engine/model/FODataModel.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/view/FOModelChange.h"

#include <typeinfo>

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

void AddOnce(CFOCompList& list, CFODrawShape* pShape)
{
    if (!pShape)
        return;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        if (list.GetNext(pos) == pShape)
            return;
    list.AddTail(pShape);
}

void AddAll(CFOCompList& list, const CFOCompList& from)
{
    for (POSITION pos = from.GetHeadPosition(); pos;)
        AddOnce(list, static_cast<CFODrawShape*>(from.GetNext(pos)));
}

CRect UnionOf(const CRect& a, const CRect& b)
{
    return FOUnion(a, b);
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

void CFODrawView::OnUpdate(CObject* pSender, int nHint, CObject* pParam)
{
    OnModelNotify(pSender, nHint, pParam);
}

int CFODrawView::OnModelNotify(CObject* pSender, int nHint, CObject* pParam)
{
    (void)pSender;
    switch (nHint)
    {
    case FO_HINT_PAGE_DESTROYED:
        // Only the page shown is observed, so it is the one going away.
        m_buffer.saveUnder.Forget();
        if (m_pModel)
            m_pModel->RemoveObserver(this);
        m_pModel = nullptr;
        m_selection.RemoveAll();
        return 1;
    case FO_HINT_RESET_CONTENT:
        m_buffer.saveUnder.Forget();
        if (m_hWnd && m_pModel)
            RedrawBackBuffer();
        break;
    case kHintRepaintAll:
        if (m_hWnd && m_pModel)
        {
            CFOCompList all;
            for (POSITION pos = m_pModel->GetShapes().GetHeadPosition(); pos;)
            {
                CFODrawShape* pShape = m_pModel->GetShapes().GetNext(pos);
                if (IsVisibleShape(pShape))
                    all.AddTail(pShape);
            }
            InvalidateShapes(all);
        }
        break;
    case kHintRepaintSelection:
        if (m_hWnd)
            InvalidateShapes(m_selection);
        break;
    default:
        break;
    }
    UpdateFromAction(nHint == FO_HINT_ACTION ? pParam : nullptr);
    return 1;
}

CFODrawShape* CFODrawView::GetPrimarySelection() const
{
    for (POSITION pos = m_selection.GetHeadPosition(); pos;)
    {
        CFODrawShape* p = static_cast<CFODrawShape*>(m_selection.GetNext(pos));
        const CFOCompProperties* r = p ? p->ReadDefaultProperty() : nullptr;
        if (r && r->IsPrimarySelection())
            return p;
    }
    return nullptr;
}

CFODrawShape* CFODrawView::EnsurePrimarySelection()
{
    if (m_selection.IsEmpty())
        return nullptr;
    CFODrawShape* pPrimary = GetPrimarySelection();
    const BOOL bChosen = pPrimary == nullptr;
    if (!pPrimary)
        pPrimary = GetFirstSelectedShape();
    SetPrimary(pPrimary);
    return bChosen ? pPrimary : nullptr;
}

CRect CFODrawView::GetShapesBounds(const CFOCompList& shapes) const
{
    return CFOAction::GetShapesBoundRect(shapes);
}

// Steps 1-4 of every reselection: the old selection joins the shapes to
// repaint, and the action's visible shapes become the selection.
void CFODrawView::Reselect(const CFOCompList& shapes, CFOCompList& touched, BOOL bPrimary)
{
    AddAll(touched, m_selection);
    m_selection.RemoveAll();
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(shapes.GetNext(pos));
        if (!pShape)
            continue;
        if (IsVisibleShape(pShape))
            AddToSelection(pShape);
        AddOnce(touched, pShape);
    }
    if (bPrimary)
        EnsurePrimarySelection();
}

void CFODrawView::InvalidateByArea(const CFOCompList& touched, const CRect& rcRecorded, BOOL bLinks)
{
    CRect rc = UnionOf(GetShapesBounds(touched), rcRecorded);
    if (bLinks && m_pModel)
        rc = UnionOf(rc, m_pModel->GetLinksBounds());
    if (rc.IsRectNull())
        return;
    rc.NormalizeRect();
    // Room for the selection marks around the shapes.
    rc.InflateRect(m_selection.m_sizeHandle.cx / 2 + 2, m_selection.m_sizeHandle.cy / 2 + 2);
    InvalidateLogicalRect(rc);
}

// The form's size handle shows only while nothing is selected.
void CFODrawView::InvalidateFormTail(BOOL bWasEmpty)
{
    if (bWasEmpty && IsFormSizeHandleShown())
    {
        CRect rc = GetFormRect();
        rc.InflateRect(4, 4);
        InvalidateLogicalRect(rc);
    }
}

// The action says what it changed; CFOModelChange turns that into the new
// selection and the one area to repaint.
void CFODrawView::UpdateFromAction(CObject* pParam)
{
    const CFOBaseAction* pAction = dynamic_cast<CFOBaseAction*>(pParam);
    if (m_pModel)
        FollowControls(pAction);
    if (!m_hWnd || !m_pModel || !pAction)
    {
        OnViewChanged();
        return;
    }
    CFOActionChange change;
    pAction->DescribeChange(change);
    const CFOModelChange follow(change, m_selection, change.m_bLinks ? m_pModel->GetLinksBounds() : CRect(0, 0, 0, 0),
                                m_selection.m_sizeHandle);
    if (follow.Reselects())
    {
        m_selection.RemoveAll();
        for (POSITION pos = follow.Selection().GetHeadPosition(); pos;)
            AddToSelection(static_cast<CFODrawShape*>(follow.Selection().GetNext(pos)));
        if (follow.ChoosesPrimary())
            EnsurePrimarySelection();
    }
    // The render of this change may use the page kept under that shape.
    m_buffer.pTopChange = InsertedOrRemovedShape(*pAction);
    switch (follow.GetRepaint())
    {
    case CFOModelChange::kNothing:
        break;
    case CFOModelChange::kShapes:
        InvalidateShapes(follow.Shapes());
        break;
    case CFOModelChange::kLogicalRect:
        InvalidateLogicalRect(follow.LogicalRect());
        break;
    case CFOModelChange::kWholeView:
        RedrawBackBuffer();
        break;
    case CFOModelChange::kLayout:
        UpdateScrollLayout();
        break;
    }
    m_buffer.pTopChange = nullptr;
    if (follow.GetRepaint() != CFOModelChange::kNothing)
        ++m_nChangesShown;
    InvalidateFormTail(follow.RepaintsFormHandle());
    OnViewChanged();
}
