/*
 * Re-attaches one end of a link and moves that end's point. The ports are set after construction
 * and before Execute, which detaches the old port, attaches the new one and then has the model
 * move the point. Undo exchanges the ports and negates the offset; redo repeats both unchanged.
 */
#include "engine/model/FOSizePortAction.h"

#include "engine/model/FOActionChange.h"
#include "engine/model/FOActionText.h"
#include "engine/model/FODataModel.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOLinkEnds.h"
#include "engine/shapes/FOPortShape.h"

IMPLEMENT_DYNAMIC(CFOSizePortAction, CFOShapeAction)

CFOSizePortAction::CFOSizePortAction(CFODataModel* pModel, CFODrawShape* pLink, int nIndex, int dx, int dy)
    : CFOShapeAction(pModel, pLink), m_pOldPort(nullptr), m_pNewPort(nullptr), m_nExecutedIndex(nIndex),
      m_nIndex(nIndex), m_nDx(dx), m_nDy(dy)
{
}

CFOSizePortAction::~CFOSizePortAction()
{
}

void CFOSizePortAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_PORT_SIZE);
}

BOOL CFOSizePortAction::Execute()
{
    if (!m_pModel || !m_pShape)
        return FALSE;
    m_nExecutedIndex = m_nIndex;
    IFOLinkEnds* pLink = FOAsLink(m_pShape);
    auto setEnd = [&](CFOPortShape* pPort) {
        if (!pLink)
            return;
        if (m_nIndex != 0)
            pLink->SetToPort(pPort);
        else
            pLink->SetFromPort(pPort);
    };
    // The old port has to go first: its setEnd(nullptr) would otherwise clear the end just given
    // to the new port. With an old port and no new one, the end stays null.
    if (m_pOldPort)
    {
        m_pOldPort->RemoveLink(m_pShape);
        setEnd(nullptr);
    }
    if (m_pNewPort)
    {
        m_pNewPort->AddLink(m_pShape);
        setEnd(m_pNewPort);
    }
    SetUpdateFromShape();
    return m_pModel->MoveShapePoint(m_pShape, m_nIndex, m_nDx, m_nDy);
}

CFOBaseAction* CFOSizePortAction::GetUndoAction() const
{
    // A drag by (30, -10) is undone by (-30, 10) at the index of the last run, and the port it
    // attached becomes the one to detach.
    CFOSizePortAction* p = new CFOSizePortAction(m_pModel, m_pShape, m_nExecutedIndex, -m_nDx, -m_nDy);
    p->SetOldPort(m_pNewPort);
    p->SetNewPort(m_pOldPort);
    return p;
}

CFOBaseAction* CFOSizePortAction::GetRedoAction() const
{
    CFOSizePortAction* p = new CFOSizePortAction(m_pModel, m_pShape, m_nIndex, m_nDx, m_nDy);
    p->SetOldPort(m_pOldPort);
    p->SetNewPort(m_pNewPort);
    return p;
}

// --- what the views follow ---

void CFOSizePortAction::DescribeChange(CFOActionChange& change) const
{
    change.SelectShape(m_pShape);
    change.SetRepaint(CFOActionChange::kRepaintArea, m_rcUpdate);
}
