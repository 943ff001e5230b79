/*
 * Carries a page size change as an undoable step: Execute records the outline's current rectangle,
 * then has the model apply the new one. The undo and redo actions are fresh objects built from
 * those two rectangles.
 */
#include "engine/model/FOFormSizeAction.h"

#include "engine/model/FOActionChange.h"
#include "engine/model/FOActionText.h"
#include "engine/model/FODataModel.h"
#include "engine/shapes/FODrawShape.h"

IMPLEMENT_DYNAMIC(CFOFormSizeAction, CFOShapeAction)

CFOFormSizeAction::CFOFormSizeAction(CFODataModel* pModel, CFODrawShape* pOutline, int left, int top, int right,
                                     int bottom)
    : CFOShapeAction(pModel, pOutline), m_rcNew(left, top, right, bottom), m_rcOld(0, 0, 0, 0)
{
}

CFOFormSizeAction::~CFOFormSizeAction()
{
}

void CFOFormSizeAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_FORM_SIZE);
}

BOOL CFOFormSizeAction::Execute()
{
    if (!m_pModel)
        return FALSE;
    if (m_pShape)
    {
        // Read before SetFormSize changes the outline; without an outline m_rcOld stays 0, 0, 0,
        // 0.
        m_rcOld = m_pShape->GetPositionRect();
        SetUpdateRect(FOInflated(m_rcOld, m_pShape->GetExtraMargin()));
    }
    return m_pModel->SetFormSize(m_pShape, m_rcNew.left, m_rcNew.top, m_rcNew.right, m_rcNew.bottom);
}

CFOBaseAction* CFOFormSizeAction::GetUndoAction() const
{
    // Needs a prior Execute: after a run from 0, 0, 800, 600 to 0, 0, 1000, 600, the undo's new
    // rectangle is 0, 0, 800, 600.
    return new CFOFormSizeAction(m_pModel, m_pShape, m_rcOld.left, m_rcOld.top, m_rcOld.right, m_rcOld.bottom);
}

CFOBaseAction* CFOFormSizeAction::GetRedoAction() const
{
    return new CFOFormSizeAction(m_pModel, m_pShape, m_rcNew.left, m_rcNew.top, m_rcNew.right, m_rcNew.bottom);
}

// --- what the views follow ---

void CFOFormSizeAction::DescribeChange(CFOActionChange& change) const
{
    change.SetRepaint(CFOActionChange::kRepaintLayout);
}
