/*
 * Turns one shape about a stored centre, or a list of shapes each about its own. AddShapes makes a
 * child action per shape and fixes its centre at that moment; Execute notes the repaint area and
 * then runs the children. Undo and redo are new actions, and the macro rebuilds its own from its
 * children and its shape list.
 */
#include "engine/model/FORotateActions.h"

#include "engine/model/FOActionChange.h"
#include "engine/model/FOActionText.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOPairedSteps.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOLinkEnds.h"

IMPLEMENT_DYNAMIC(CFORotateExtendAction, CFOShapeAction)
IMPLEMENT_DYNAMIC(CFORotateAction, CFOActionMacro)

namespace {
// Whole-number division drops the half: edges 10 and 15 give 12.
CPoint RectCentre(const CRect& rc)
{
    return CPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
}
}

CFORotateExtendAction::CFORotateExtendAction(CFODataModel* pModel, CFODrawShape* pShape, int nAngle)
    : CFOShapeAction(pModel, pShape), m_nAngle(nAngle), m_dCentreX(0.0), m_dCentreY(0.0)
{
}

CFORotateExtendAction::~CFORotateExtendAction()
{
}

void CFORotateExtendAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_ROTATE);
}

BOOL CFORotateExtendAction::Execute()
{
    if (!m_pModel || !m_pShape)
        return FALSE;
    // Needs a shape, hence the check above, and must come before the turn so that the area covers
    // the shape's old position.
    SetUpdateFromShape();
    return m_pModel->RotateShape(m_pShape, m_dCentreX, m_dCentreY, m_nAngle);
}

CFOBaseAction* CFORotateExtendAction::GetUndoAction() const
{
    // The inverse must use the same centre, or the shape would end up displaced: 300 about (50,
    // 40) is undone by -300 about (50, 40).
    CFORotateExtendAction* p = new CFORotateExtendAction(m_pModel, m_pShape, -m_nAngle);
    p->SetCentre(m_dCentreX, m_dCentreY);
    return p;
}

CFOBaseAction* CFORotateExtendAction::GetRedoAction() const
{
    CFORotateExtendAction* p = new CFORotateExtendAction(m_pModel, m_pShape, m_nAngle);
    if (m_pShape)
    {
        // The centre is read from the shape's rectangle at the time of this call; the stored one
        // is not copied.
        const CPoint c = RectCentre(m_pShape->GetRect());
        p->SetCentre(c.x, c.y);
    }
    return p;
}

// --- the macro ---

CFORotateAction::CFORotateAction(CFODataModel* pModel) : CFOActionMacro(pModel), m_shapes(10)
{
}

CFORotateAction::~CFORotateAction()
{
}

CFOBaseActionMacro* CFORotateAction::CreateEmptyMacro() const
{
    return new CFORotateAction(m_pModel);
}

void CFORotateAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_ROTATE);
}

BOOL CFORotateAction::Execute()
{
    // Taken before the children run, over all listed shapes, links included.
    SetUpdateRect(CFOAction::GetShapesBoundRect(m_shapes));
    if (!m_shapes.IsEmpty())
        for (POSITION pos = m_actions.GetHeadPosition(); pos;)
            m_actions.GetNext(pos)->Execute();
    return TRUE;
}

void CFORotateAction::AddShapes(const CFOCompList& shapes, int nAngle)
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(shapes.GetNext(pos));
        if (!pShape || FOAsLink(pShape))
            continue;
        CFORotateExtendAction* pChild = new CFORotateExtendAction(m_pModel, pShape, nAngle);
        const CPoint c = RectCentre(pShape->GetRect());
        pChild->SetCentre(c.x, c.y);
        m_actions.AddTail(pChild);
    }
    // The list takes in links too, though they get no child, so DescribeChange selects them along
    // with the turned shapes.
    m_shapes.AddTailList(&shapes);
}

// Undo and redo differ only in the flag passed to the shared helper, which fills the new macro's
// steps and shapes.
CFOBaseAction* CFORotateAction::Rebuild(BOOL bUndo) const
{
    CFORotateAction* pMacro = new CFORotateAction(m_pModel);
    FOAppendPairedSteps(m_actions, m_shapes, bUndo, pMacro->m_actions, pMacro->m_shapes);
    return pMacro;
}

CFOBaseAction* CFORotateAction::GetUndoAction() const
{
    return Rebuild(TRUE);
}

CFOBaseAction* CFORotateAction::GetRedoAction() const
{
    return Rebuild(FALSE);
}

// --- what the views follow ---

void CFORotateExtendAction::DescribeChange(CFOActionChange& change) const
{
    change.SelectShape(m_pShape);
    change.SetRepaint(CFOActionChange::kRepaintArea, m_rcUpdate);
}

void CFORotateAction::DescribeChange(CFOActionChange& change) const
{
    change.SelectShapes(m_shapes);
    change.SetRepaint(CFOActionChange::kRepaintArea, m_rcUpdate, TRUE);
}
