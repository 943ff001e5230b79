// The view's side of every page change: each executed, undone or redone
// action arrives here, and the view picks the shapes it touched as the new
// selection and repaints the area that changed. Because undo and redo come
// the same way, the selection after an undo is what the undo touched.
#include "engine/view/FODrawView.h"

#include "engine/lines/FOLinkShape.h"
#include "engine/model/FOActionMacro.h"
#include "engine/model/FOAlignActions.h"
#include "engine/model/FOBaseAction.h"
#include "engine/model/FOCompActions.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOGroupActions.h"
#include "engine/model/FOLinkActions.h"
#include "engine/model/FOMoveActions.h"
#include "engine/model/FOMultiPropActions.h"
#include "engine/model/FOOrderActions.h"
#include "engine/model/FORotateActions.h"
#include "engine/model/FOScaleActions.h"
#include "engine/model/FOShapeAction.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOCompositeShape.h"
#include "engine/shapes/FODrawPortsShape.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOGroupShape.h"
#include "engine/shapes/FOPortShape.h"

namespace {
enum
{
    kHintRepaintAll = 1001,
    kHintRepaintSelection = 1002,
};

BOOL IsVisibleShape(CFODrawShape* pShape)
{
    const CFOCompProperties* r = pShape ? pShape->GetDefaultProperty() : nullptr;
    return pShape && (!r || r->IsVisible());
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
        if (m_pModel)
            m_pModel->RemoveObserver(this);
        m_pModel = nullptr;
        m_selection.RemoveAll();
        return 1;
    case FO_HINT_RESET_CONTENT:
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
        const CFOCompProperties* r = p ? p->GetDefaultProperty() : nullptr;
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
    rc.InflateRect(m_sizeHandle.cx / 2 + 2, m_sizeHandle.cy / 2 + 2);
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

void CFODrawView::UpdateFromAction(CObject* pParam)
{
    CFOCompList touched;
    if (!m_hWnd || !m_pModel || !pParam)
    {
        OnViewChanged();
        return;
    }
    const BOOL bWasEmpty = m_selection.IsEmpty();
    if (CFOActionMacro* pMacro = dynamic_cast<CFOActionMacro*>(pParam))
    {
        const CRect rcRecorded = pMacro->m_rcUpdate;
        switch (pMacro->GetType())
        {
        case FO_ACTION_SCALE:
        case FO_ACTION_ROTATE:
        {
            const CFOCompList* pShapes = nullptr;
            if (CFOScaleAction* p = dynamic_cast<CFOScaleAction*>(pMacro))
                pShapes = &p->GetShapeList();
            else if (CFORotateAction* p = dynamic_cast<CFORotateAction*>(pMacro))
                pShapes = &p->GetShapeList();
            if (pShapes)
            {
                Reselect(*pShapes, touched);
                InvalidateByArea(touched, rcRecorded, TRUE);
            }
            break;
        }
        case FO_ACTION_ALIGN:
        case FO_ACTION_SIZE:
        case FO_ACTION_SPACING:
            if (CFOLayoutMacro* p = dynamic_cast<CFOLayoutMacro*>(pMacro))
            {
                Reselect(p->GetShapeList(), touched);
                InvalidateByArea(touched, rcRecorded, FALSE);
            }
            break;
        case FO_ACTION_ORDER:
            if (CFOOrderAction* p = dynamic_cast<CFOOrderAction*>(pMacro))
            {
                Reselect(p->GetShapeList(), touched);
                InvalidateByArea(touched, CRect(0, 0, 0, 0), TRUE);
            }
            break;
        case FO_ACTION_MULTI_SHAPE_PROP:
            if (CFOMultiShapePropAction* p = dynamic_cast<CFOMultiShapePropAction*>(pMacro))
            {
                const CFOCompList& shapes = p->GetShapeList();
                BOOL bContainers = FALSE;
                for (POSITION pos = shapes.GetHeadPosition(); pos;)
                {
                    FOIUnknown* pItem = shapes.GetNext(pos);
                    if (dynamic_cast<CFOCompositeShape*>(pItem) || dynamic_cast<CFOGroupShape*>(pItem))
                        bContainers = TRUE;
                }
                CFOCompList chosen;
                for (POSITION pos = shapes.GetHeadPosition(); pos;)
                {
                    CFODrawShape* pShape = static_cast<CFODrawShape*>(shapes.GetNext(pos));
                    // With containers among them, members changed inside a
                    // container are repainted but not selected.
                    if (!bContainers || m_pModel->GetShapeIndex(pShape) >= 0)
                        chosen.AddTail(pShape);
                    else
                        AddOnce(touched, pShape);
                }
                Reselect(chosen, touched);
                InvalidateByArea(touched, rcRecorded, FALSE);
            }
            break;
        case FO_ACTION_MULTI_UNGROUP:
        case FO_ACTION_MULTI_GROUP:
        {
            CFOCompList result;
            if (CFOMultiUnGroupAction* p = dynamic_cast<CFOMultiUnGroupAction*>(pMacro))
                p->GetUngroupedShapes(result);
            else if (CFOMultiGroupAction* p = dynamic_cast<CFOMultiGroupAction*>(pMacro))
                p->GetGroupShapes(result);
            Reselect(result, touched);
            InvalidateShapes(touched);
            break;
        }
        case FO_ACTION_DIRECT_MACRO:
            if (CFODirectActionMacro* p = dynamic_cast<CFODirectActionMacro*>(pMacro))
            {
                AddAll(touched, m_selection);
                m_selection.RemoveAll();
                // Nothing is selected now, so the form's size handle shows
                // again (a deletion arrives as such a macro).
                InvalidateFormTail(TRUE);
                if (p->HasLayoutAction())
                    RedrawBackBuffer();
                else
                {
                    CRect rc;
                    p->GetUpdateRect(rc);
                    rc = UnionOf(rc, GetShapesBounds(touched));
                    InvalidateLogicalRect(rc);
                }
            }
            break;
        case FO_ACTION_MULTI_MODEL_PROP:
            RedrawBackBuffer();
            break;
        default:
            break;
        }
        OnViewChanged();
        return;
    }
    CFOAction* pAction = dynamic_cast<CFOAction*>(pParam);
    if (!pAction)
    {
        OnViewChanged();
        return;
    }
    const CRect rcRecorded = pAction->GetUpdateRect();
    CFOShapeAction* pShapeAction = dynamic_cast<CFOShapeAction*>(pAction);
    CFODrawShape* pShape = pShapeAction ? pShapeAction->GetShape() : nullptr;
    CFOCompList one;
    if (pShape)
        one.AddTail(pShape);
    CFOCompsAction* pComps = dynamic_cast<CFOCompsAction*>(pAction);
    switch (pAction->GetType())
    {
    case FO_ACTION_ADD_COMP:
        Reselect(one, touched);
        InvalidateShapes(touched);
        InvalidateFormTail(bWasEmpty);
        break;
    case FO_ACTION_ADD_LINK:
    {
        Reselect(one, touched);
        // The shapes at both ends get their port marks repainted too.
        if (CFOLinkShape* pLink = dynamic_cast<CFOLinkShape*>(pShape))
            for (CFOPortShape* pPort : { pLink->GetFromPort(), pLink->GetToPort() })
                if (pPort && pPort->GetParent())
                    AddOnce(touched, pPort->GetParent());
        InvalidateShapes(touched);
        InvalidateFormTail(bWasEmpty);
        break;
    }
    case FO_ACTION_ADD_COMPS:
        if (pComps)
        {
            Reselect(*pComps->GetShapeList(), touched);
            InvalidateShapes(touched);
            InvalidateFormTail(bWasEmpty);
        }
        break;
    case FO_ACTION_GROUP:
        if (CFOGroupAction* p = dynamic_cast<CFOGroupAction*>(pAction))
        {
            CFOCompList group;
            if (p->GetGroupShape())
                group.AddTail(p->GetGroupShape());
            Reselect(group, touched);
            InvalidateShapes(touched);
            InvalidateFormTail(bWasEmpty);
        }
        break;
    case FO_ACTION_UNGROUP:
        if (CFOUnGroupAction* p = dynamic_cast<CFOUnGroupAction*>(pAction))
        {
            AddOnce(touched, p->GetGroupShape());
            Reselect(p->GetUngroupedShapes(), touched, FALSE);
            InvalidateShapes(touched);
            InvalidateFormTail(bWasEmpty);
        }
        break;
    case FO_ACTION_REMOVE_COMP:
    case FO_ACTION_REMOVE_LINK:
        AddAll(touched, m_selection);
        m_selection.RemoveAll();
        AddOnce(touched, pShape);
        InvalidateShapes(touched);
        InvalidateFormTail(TRUE);
        break;
    case FO_ACTION_REMOVE_COMPS:
        AddAll(touched, m_selection);
        m_selection.RemoveAll();
        if (pComps)
            AddAll(touched, *pComps->GetShapeList());
        InvalidateShapes(touched);
        InvalidateFormTail(TRUE);
        break;
    case FO_ACTION_MOVE_COMP:
    case FO_ACTION_SCALE_EXTEND:
        Reselect(one, touched);
        InvalidateByArea(touched, rcRecorded, TRUE);
        InvalidateFormTail(bWasEmpty);
        break;
    case FO_ACTION_MOVE_COMPS:
        if (pComps)
        {
            Reselect(*pComps->GetShapeList(), touched);
            InvalidateByArea(touched, rcRecorded, TRUE);
        }
        break;
    case FO_ACTION_ROTATE_EXTEND:
    case FO_ACTION_SIZE_SPOT:
    case FO_ACTION_SIZE_PORT:
    case FO_ACTION_ADD_SPOT:
    case FO_ACTION_REMOVE_SPOT:
    case FO_ACTION_BREAK_LINK:
        Reselect(one, touched);
        InvalidateByArea(touched, rcRecorded, FALSE);
        break;
    case FO_ACTION_ORDER_SINGLE:
    case FO_ACTION_COLOR_CHANGE:
        if (IsVisibleShape(pShape))
            Reselect(one, touched);
        InvalidateShapes(touched);
        break;
    case FO_ACTION_MOVE_ANCHOR:
    case FO_ACTION_MOVE_EXT_ANCHOR:
    case FO_ACTION_MOVE_THIRD_ANCHOR:
    case FO_ACTION_MOVE_FOUR_ANCHOR:
    case FO_ACTION_MOVE_FIVE_ANCHOR:
        Reselect(one, touched);
        RedrawBackBuffer();
        break;
    case FO_ACTION_FORM_SIZE:
        UpdateScrollLayout();
        break;
    case FO_ACTION_FORM_COLOR_CHANGE:
        RedrawBackBuffer();
        break;
    default:
        break;
    }
    OnViewChanged();
}
