/*
 * Carries out reorderings of shapes in the model and builds the steps that undo and redo them. A
 * single action notes the shape's index and its own kind, moves the shape, then flips its kind;
 * its inverse is a new action holding the noted index, its repeat one holding the executed kind.
 * The macro keeps children and shapes in two lists of the same order, from which
 * FOAppendPairedSteps builds either. Undo and redo steps must be asked for after Execute, which
 * fills in what they copy.
 */
#include "engine/model/FOOrderActions.h"

#include "engine/model/FOActionChange.h"
#include "engine/model/FOActionText.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOPairedSteps.h"
#include "engine/shapes/FODrawShape.h"

IMPLEMENT_DYNAMIC(CFOOrderSingleAction, CFOShapeAction)
IMPLEMENT_DYNAMIC(CFOOrderAction, CFOActionMacro)

// --- CFOOrderSingleAction ---

CFOOrderSingleAction::CFOOrderSingleAction(CFODataModel* pModel, CFODrawShape* pShape)
    : CFOShapeAction(pModel, pShape), m_nKind(FO_ORDER_NONE), m_nExecutedKind(FO_ORDER_NONE), m_nOldIndex(-1),
      m_nRestoreIndex(-1)
{
}

CFOOrderSingleAction::~CFOOrderSingleAction()
{
}

// Applied twice, it gives each of the four moves back; none and unknown numbers become
// FO_ORDER_NONE.
int CFOOrderSingleAction::OppositeKind(int nKind)
{
    switch (nKind)
    {
    case FO_ORDER_BRING_TO_FRONT: return FO_ORDER_SEND_TO_BACK;
    case FO_ORDER_SEND_TO_BACK: return FO_ORDER_BRING_TO_FRONT;
    case FO_ORDER_BRING_FORWARD: return FO_ORDER_SEND_BACKWARD;
    case FO_ORDER_SEND_BACKWARD: return FO_ORDER_BRING_FORWARD;
    default: return FO_ORDER_NONE;
    }
}

void CFOOrderSingleAction::GetDescription(CString& strDesc) const
{
    switch (m_nKind)
    {
    case FO_ORDER_NONE: strDesc = FOActionText(IDS_FO_ACTION_ORDER_NONE); break;
    case FO_ORDER_BRING_TO_FRONT: strDesc = FOActionText(IDS_FO_ACTION_BRING_TO_FRONT); break;
    case FO_ORDER_SEND_TO_BACK: strDesc = FOActionText(IDS_FO_ACTION_SEND_TO_BACK); break;
    case FO_ORDER_BRING_FORWARD: strDesc = FOActionText(IDS_FO_ACTION_BRING_FORWARD); break;
    case FO_ORDER_SEND_BACKWARD: strDesc = FOActionText(IDS_FO_ACTION_SEND_BACKWARD); break;
    default: strDesc = FOActionText(IDS_FO_ACTION_UNKNOWN); break;
    }
}

BOOL CFOOrderSingleAction::Execute()
{
    if (!m_pModel)
        return FALSE;
    // Both are noted before the move: afterwards the index would be the new place, and the kind is
    // overwritten below.
    m_nExecutedKind = m_nKind;
    m_nOldIndex = m_pModel->GetShapeIndex(m_pShape);
    // Index 0 is a valid place, so only a negative value means to go by the kind. When restoring,
    // the kind merely names the step.
    if (m_nRestoreIndex >= 0)
    {
        m_pModel->MoveShapeToIndex(m_pShape, m_nRestoreIndex);
    }
    else
    {
        // A kind without a case moves nothing, yet Execute still answers TRUE.
        switch (m_nKind)
        {
        case FO_ORDER_BRING_TO_FRONT: m_pModel->BringToFront(m_pShape); break;
        case FO_ORDER_SEND_TO_BACK: m_pModel->SendToBack(m_pShape); break;
        case FO_ORDER_BRING_FORWARD: m_pModel->BringForward(m_pShape); break;
        case FO_ORDER_SEND_BACKWARD: m_pModel->SendBackward(m_pShape); break;
        default: break;
        }
    }
    m_nKind = OppositeKind(m_nKind);
    return TRUE;
}

CFOBaseAction* CFOOrderSingleAction::GetUndoAction() const
{
    // The opposite reorder alone would not find the old place (a shape
    // brought to the front from the middle would go to the very back), so
    // the inverse restores the place remembered by Execute.
    CFOOrderSingleAction* p = new CFOOrderSingleAction(m_pModel, m_pShape);
    // With a shape at index 2 brought to the front, Execute leaves m_nOldIndex 2 and m_nKind
    // FO_ORDER_SEND_TO_BACK; the inverse takes both and moves the shape to index 2. Before Execute
    // the index is still -1 and the kind not flipped, so the result would only reorder by the
    // original kind.
    p->m_nKind = m_nKind;
    p->m_nRestoreIndex = m_nOldIndex;
    return p;
}

CFOBaseAction* CFOOrderSingleAction::GetRedoAction() const
{
    CFOOrderSingleAction* p = new CFOOrderSingleAction(m_pModel, m_pShape);
    p->m_nKind = m_nExecutedKind;
    // Repeating a restoring action must go to the same index again; a plain one keeps -1 and
    // reorders by the kind.
    if (m_nRestoreIndex >= 0)
        p->m_nRestoreIndex = m_nRestoreIndex;
    return p;
}

// --- CFOOrderAction ---

CFOOrderAction::CFOOrderAction(CFODataModel* pModel) : CFOActionMacro(pModel), m_shapes(10)
{
}

CFOOrderAction::~CFOOrderAction()
{
}

CFOBaseActionMacro* CFOOrderAction::CreateEmptyMacro() const
{
    return new CFOOrderAction(m_pModel);
}

void CFOOrderAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_ORDER_SHAPES);
}

BOOL CFOOrderAction::Execute()
{
    if (m_actions.IsEmpty())
        return FALSE;
    // Each child notes its index after the earlier children have moved, so undo has to run from
    // the last child to the first. The children's results are not looked at.
    for (POSITION pos = m_actions.GetHeadPosition(); pos;)
        m_actions.GetNext(pos)->Execute();
    return TRUE;
}

void CFOOrderAction::AddShape(CFODrawShape* pShape, int nKind)
{
    if (!pShape || m_shapes.Find(pShape))
        return;
    m_shapes.AddTail(pShape);
    CFOOrderSingleAction* pChild = new CFOOrderSingleAction(m_pModel, pShape);
    pChild->SetKind(nKind);
    m_actions.AddTail(pChild);
}

void CFOOrderAction::AddShapes(const CFOCompList& shapes, int nKind)
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        CFOOrderSingleAction* pChild = new CFOOrderSingleAction(m_pModel, static_cast<CFODrawShape*>(shapes.GetNext(pos)));
        pChild->SetKind(nKind);
        m_actions.AddTail(pChild);
    }
    // Appended in the order of the loop above, so the nth shape still belongs to the nth child.
    m_shapes.AddTailList(&shapes);
}

CFOBaseAction* CFOOrderAction::Rebuild(BOOL bUndo) const
{
    CFOOrderAction* pMacro = new CFOOrderAction(m_pModel);
    FOAppendPairedSteps(m_actions, m_shapes, bUndo, pMacro->m_actions, pMacro->m_shapes);
    return pMacro;
}

CFOBaseAction* CFOOrderAction::GetUndoAction() const
{
    return Rebuild(TRUE);
}

CFOBaseAction* CFOOrderAction::GetRedoAction() const
{
    return Rebuild(FALSE);
}

// --- what the views follow ---

// A hidden shape moved in the order changes nothing on the screen.
void CFOOrderSingleAction::DescribeChange(CFOActionChange& change) const
{
    change.SelectShape(m_pShape);
    change.m_selection = CFOActionChange::kSelectIfVisible;
    change.SetRepaint(CFOActionChange::kRepaintShapes);
}

// Shapes that overlapped others may now cover links, or be covered by them.
void CFOOrderAction::DescribeChange(CFOActionChange& change) const
{
    change.SelectShapes(m_shapes);
    change.SetRepaint(CFOActionChange::kRepaintArea, CRect(0, 0, 0, 0), TRUE);
}
