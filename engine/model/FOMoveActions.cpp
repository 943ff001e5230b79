/*
 * Carries out moves of one shape or of a list of shapes through the data model, and builds the
 * reverse and the repeat of each move. Execute records the update area first and then moves;
 * DescribeChange later hands that area and the shapes to the views. The group move may shorten its
 * own offset while it runs, so its undo and redo actions are to be taken after Execute.
 */
#include "engine/model/FOMoveActions.h"

#include "engine/model/FOActionChange.h"
#include "engine/model/FOActionText.h"
#include "engine/model/FODataModel.h"
#include "engine/shapes/FODrawShape.h"

IMPLEMENT_DYNAMIC(CFOMoveCompAction, CFOShapeAction)
IMPLEMENT_DYNAMIC(CFOMoveCompsAction, CFOCompsAction)

CFOMoveCompAction::CFOMoveCompAction(CFODataModel* pModel, CFODrawShape* pShape, int dx, int dy)
    : CFOShapeAction(pModel, pShape), m_nDx(dx), m_nDy(dy)
{
}

CFOMoveCompAction::~CFOMoveCompAction()
{
}

void CFOMoveCompAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_MOVE_SHAPE);
}

BOOL CFOMoveCompAction::Execute()
{
    if (!m_pModel || !m_pShape)
        return FALSE;
    SetUpdateFromShape();
    return m_pModel->MoveShape(m_pShape, m_nDx, m_nDy);
}

CFOBaseAction* CFOMoveCompAction::GetUndoAction() const
{
    return new CFOMoveCompAction(m_pModel, m_pShape, -m_nDx, -m_nDy);
}

CFOBaseAction* CFOMoveCompAction::GetRedoAction() const
{
    return new CFOMoveCompAction(m_pModel, m_pShape, m_nDx, m_nDy);
}

CFOMoveCompsAction::CFOMoveCompsAction(CFODataModel* pModel, const CFOCompList& shapes, int dx, int dy)
    : CFOCompsAction(pModel, shapes), m_nDx(dx), m_nDy(dy)
{
}

CFOMoveCompsAction::~CFOMoveCompsAction()
{
}

void CFOMoveCompsAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_MOVE_SHAPES);
}

BOOL CFOMoveCompsAction::Execute()
{
    if (!m_pModel)
        return FALSE;
    // The area is taken while the shapes still stand at their old place; after the move that place
    // could no longer be worked out from them.
    SetUpdateRect(GetShapesBoundRect(m_shapes));
    // The members themselves are cut, not copies: if -50 is asked and only -30 fits, m_nDx becomes
    // -30 and the undo action moves by +30.
    m_pModel->ClampMoveToCanvas(m_shapes, m_nDx, m_nDy);
    // MoveShapes gives a count, so one moved shape is enough for success.
    return m_pModel->MoveShapes(m_shapes, m_nDx, m_nDy) > 0;
}

CFOBaseAction* CFOMoveCompsAction::GetUndoAction() const
{
    return new CFOMoveCompsAction(m_pModel, m_shapes, -m_nDx, -m_nDy);
}

CFOBaseAction* CFOMoveCompsAction::GetRedoAction() const
{
    return new CFOMoveCompsAction(m_pModel, m_shapes, m_nDx, m_nDy);
}

// --- what the views follow ---

// Links attached to a moved shape move with it.
void CFOMoveCompAction::DescribeChange(CFOActionChange& change) const
{
    change.SelectShape(m_pShape);
    change.SetRepaint(CFOActionChange::kRepaintArea, m_rcUpdate, TRUE);
    change.m_formHandle = CFOActionChange::kFormHandleIfWasEmpty;
}

void CFOMoveCompsAction::DescribeChange(CFOActionChange& change) const
{
    change.SelectShapes(m_shapes);
    change.SetRepaint(CFOActionChange::kRepaintArea, m_rcUpdate, TRUE);
}
