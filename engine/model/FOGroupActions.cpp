/*
 * Runs grouping and ungrouping as undoable steps, singly or several at once. Execute has the model
 * do the work and records which shapes it concerned; GetUndoAction and GetRedoAction then build
 * new actions from that record and the same group object, so they belong after Execute. Each
 * single action holds a reference on its group, which keeps the object alive while it is off the
 * page. The macros run their children in order and build their inverse from the children's
 * inverses, and DescribeChange reads the same records to tell the views what to select.
 */
#include "engine/model/FOGroupActions.h"

#include "engine/model/FOActionChange.h"
#include "engine/model/FOActionText.h"
#include "engine/model/FODataModel.h"
#include "engine/shapes/FOGroupShape.h"

// The two macros name CFOActionMacro as their runtime base, since CFOMultiGroupingAction in
// between declares no runtime class of its own.
IMPLEMENT_DYNAMIC(CFOGroupAction, CFOAction)
IMPLEMENT_DYNAMIC(CFOUnGroupAction, CFOAction)
IMPLEMENT_DYNAMIC(CFOMultiGroupAction, CFOActionMacro)
IMPLEMENT_DYNAMIC(CFOMultiUnGroupAction, CFOActionMacro)

namespace {
// Where a new grouping's group starts; GroupShapes fits it to its members.
const RECT kNewGroupRect = {100, 100, 200, 200};

// Takes the new reference before dropping the old one, so setting the shape already held can't
// bring its count to zero in between. A null pShape just lets go, as the destructors do.
void SetHeld(CFODrawShape*& pHeld, CFODrawShape* pShape)
{
    if (pShape)
        pShape->AddRef();
    if (pHeld)
        pHeld->Release();
    pHeld = pShape;
}
}

// --- CFOGroupAction ---

CFOGroupAction::CFOGroupAction(CFODataModel* pModel) : CFOAction(pModel), m_pGroup(nullptr)
{
}

CFOGroupAction::~CFOGroupAction()
{
    SetHeld(m_pGroup, nullptr);
}

void CFOGroupAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_GROUP);
}

void CFOGroupAction::SetGroupShape(CFODrawShape* pGroup)
{
    SetHeld(m_pGroup, pGroup);
}

void CFOGroupAction::AddShape(CFODrawShape* pShape)
{
    if (pShape && !m_shapes.Find(pShape))
        m_shapes.AddTail(pShape);
}

void CFOGroupAction::AddShapes(const CFOCompList& shapes)
{
    m_shapes.AddTailList(&shapes);
}

void CFOGroupAction::RemoveAllShapes()
{
    m_shapes.RemoveAll();
}

BOOL CFOGroupAction::Execute()
{
    if (!m_pModel)
        return FALSE;
    if (!m_pGroup)
    {
        // The local reference covers the group through Create; SetHeld adds the action's own
        // before Release gives the local one up.
        CFOGroupShape* pGroup = new CFOGroupShape;
        pGroup->AddRef();
        pGroup->Create(kNewGroupRect, CString());
        SetHeld(m_pGroup, pGroup);
        pGroup->Release();
    }
    else if (CFOGroupShape* pGroup = dynamic_cast<CFOGroupShape*>(m_pGroup))
    {
        // A group handed over for undo or redo may still list members from before; they are
        // cleared so that m_shapes alone decides what goes in.
        if (pGroup->GetChildCount() > 0)
            pGroup->RemoveAllChildren();
    }
    // Copied before GroupShapes gets m_shapes, and emptied first so that a second run doesn't add
    // to the record of the first.
    m_grouped.RemoveAll();
    m_grouped.AddTailList(&m_shapes);
    m_pModel->GroupShapes(m_shapes, m_pGroup);
    return TRUE;
}

CFOBaseAction* CFOGroupAction::GetUndoAction() const
{
    CFOUnGroupAction* p = new CFOUnGroupAction(m_pModel);
    p->SetGroupShape(m_pGroup);
    p->AddShapes(m_grouped);
    return p;
}

CFOBaseAction* CFOGroupAction::GetRedoAction() const
{
    CFOGroupAction* p = new CFOGroupAction(m_pModel);
    p->SetGroupShape(m_pGroup);
    // Passes on what Execute recorded, not m_shapes, which callers can still change through
    // GetShapeList.
    p->AddShapes(m_grouped);
    return p;
}

// --- CFOUnGroupAction ---

CFOUnGroupAction::CFOUnGroupAction(CFODataModel* pModel) : CFOAction(pModel), m_pGroup(nullptr)
{
}

CFOUnGroupAction::~CFOUnGroupAction()
{
    SetHeld(m_pGroup, nullptr);
}

void CFOUnGroupAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_UNGROUP);
}

void CFOUnGroupAction::SetGroupShape(CFODrawShape* pGroup)
{
    SetHeld(m_pGroup, pGroup);
}

void CFOUnGroupAction::AddShapes(const CFOCompList& shapes)
{
    m_shapes.AddTailList(&shapes);
}

void CFOUnGroupAction::AddShape(CFODrawShape* pShape)
{
    if (pShape)
        m_shapes.AddTail(pShape);
}

BOOL CFOUnGroupAction::Execute()
{
    if (!m_pModel)
        return FALSE;
    m_ungrouped.RemoveAll();
    // The members must be copied while the group still has them, so this comes before
    // UngroupShape. If m_pGroup is null or no CFOGroupShape, the record stays empty.
    if (CFOGroupShape* pGroup = dynamic_cast<CFOGroupShape*>(m_pGroup))
        m_ungrouped.AddTailList(&pGroup->GetChildren());
    m_pModel->UngroupShape(m_pGroup);
    return TRUE;
}

CFOBaseAction* CFOUnGroupAction::GetUndoAction() const
{
    CFOGroupAction* p = new CFOGroupAction(m_pModel);
    p->SetGroupShape(m_pGroup);
    p->AddShapes(m_ungrouped);
    return p;
}

CFOBaseAction* CFOUnGroupAction::GetRedoAction() const
{
    // Hands on the group alone: Execute reads the members from its children when it runs.
    CFOUnGroupAction* p = new CFOUnGroupAction(m_pModel);
    p->SetGroupShape(m_pGroup);
    return p;
}

// --- CFOMultiGroupingAction ---

BOOL CFOMultiGroupingAction::Execute()
{
    for (POSITION pos = m_actions.GetHeadPosition(); pos;)
        m_actions.GetNext(pos)->Execute();
    return TRUE;
}

CFOBaseAction* CFOMultiGroupingAction::GetUndoAction() const
{
    CFOActionMacro* p = CreateOppositeMacro();
    // Backwards, since the last step must be undone first: children G1, G2 give a macro holding
    // the undo of G2, then the undo of G1. Null children are skipped.
    for (POSITION pos = m_actions.GetTailPosition(); pos;)
        if (CFOBaseAction* pChild = m_actions.GetPrev(pos))
            p->GetActionList()->AddTail(pChild->GetUndoAction());
    return p;
}

CFOBaseAction* CFOMultiGroupingAction::GetRedoAction() const
{
    CFOBaseActionMacro* p = CreateEmptyMacro();
    for (POSITION pos = m_actions.GetHeadPosition(); pos;)
        if (CFOBaseAction* pChild = m_actions.GetNext(pos))
            p->GetActionList()->AddTail(pChild->GetRedoAction());
    return p;
}

// --- CFOMultiGroupAction ---

CFOMultiGroupAction::CFOMultiGroupAction(CFODataModel* pModel) : CFOMultiGroupingAction(pModel)
{
}

CFOMultiGroupAction::~CFOMultiGroupAction()
{
}

CFOBaseActionMacro* CFOMultiGroupAction::CreateEmptyMacro() const
{
    return new CFOMultiGroupAction(m_pModel);
}

CFOActionMacro* CFOMultiGroupAction::CreateOppositeMacro() const
{
    return new CFOMultiUnGroupAction(m_pModel);
}

void CFOMultiGroupAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_MULTI_GROUP);
}

void CFOMultiGroupAction::AddAction(CFOGroupAction* pAction)
{
    if (pAction)
        m_actions.AddTail(pAction);
}

void CFOMultiGroupAction::GetGroupShapes(CFOCompList& shapes) const
{
    // The cast passes over null entries and other kinds of action; groups A, B, C come out as C,
    // B, A.
    for (POSITION pos = m_actions.GetTailPosition(); pos;)
        if (const CFOGroupAction* pChild = dynamic_cast<const CFOGroupAction*>(m_actions.GetPrev(pos)))
            if (pChild->GetGroupShape())
                shapes.AddTail(pChild->GetGroupShape());
}

// --- CFOMultiUnGroupAction ---

CFOMultiUnGroupAction::CFOMultiUnGroupAction(CFODataModel* pModel) : CFOMultiGroupingAction(pModel)
{
}

CFOMultiUnGroupAction::~CFOMultiUnGroupAction()
{
}

CFOBaseActionMacro* CFOMultiUnGroupAction::CreateEmptyMacro() const
{
    return new CFOMultiUnGroupAction(m_pModel);
}

CFOActionMacro* CFOMultiUnGroupAction::CreateOppositeMacro() const
{
    return new CFOMultiGroupAction(m_pModel);
}

void CFOMultiUnGroupAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_MULTI_UNGROUP);
}

void CFOMultiUnGroupAction::AddAction(CFOUnGroupAction* pAction)
{
    if (pAction)
        m_actions.AddTail(pAction);
}

void CFOMultiUnGroupAction::GetUngroupedShapes(CFOCompList& shapes) const
{
    // Just the children are taken backwards, not the shapes within each: {a, b} and {c, d} give c,
    // d, a, b.
    for (POSITION pos = m_actions.GetTailPosition(); pos;)
        if (const CFOUnGroupAction* pChild = dynamic_cast<const CFOUnGroupAction*>(m_actions.GetPrev(pos)))
            shapes.AddTailList(&pChild->GetUngroupedShapes());
}

// --- what the views follow ---

void CFOGroupAction::DescribeChange(CFOActionChange& change) const
{
    change.SelectShape(m_pGroup);
    change.SetAddition();
}

// The members come back selected without a primary one; the group's own
// area is repainted.
void CFOUnGroupAction::DescribeChange(CFOActionChange& change) const
{
    change.RepaintShape(m_pGroup);
    change.SelectShapes(m_ungrouped);
    change.m_bPrimary = FALSE;
    change.SetAddition();
}

void CFOMultiGroupAction::DescribeChange(CFOActionChange& change) const
{
    // Gathered from the children at the time of the call, so groups they make during Execute are
    // found only afterwards.
    CFOCompList groups;
    GetGroupShapes(groups);
    change.SelectShapes(groups);
    change.SetRepaint(CFOActionChange::kRepaintShapes);
}

void CFOMultiUnGroupAction::DescribeChange(CFOActionChange& change) const
{
    CFOCompList members;
    GetUngroupedShapes(members);
    change.SelectShapes(members);
    change.SetRepaint(CFOActionChange::kRepaintShapes);
}
