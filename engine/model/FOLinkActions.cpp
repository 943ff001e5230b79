/*
 * Puts a link on the page or takes it off together with its port connections, and moves a single
 * link end between ports. A connection is kept on both sides, the link's end and the port's own
 * links, so each Execute changes the two together. Undo and redo are new actions carrying the same
 * link and ports: adding and removing are each other's inverse, while moving an end is undone by
 * the same kind of action with its ports swapped.
 */
#include "engine/model/FOLinkActions.h"

#include "engine/model/FOActionChange.h"
#include "engine/model/FOActionText.h"
#include "engine/model/FODataModel.h"
#include "engine/shapes/FODrawPortsShape.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOLinkEnds.h"
#include "engine/shapes/FOPortShape.h"

IMPLEMENT_DYNAMIC(CFOLinkAction, CFOShapeAction)
IMPLEMENT_DYNAMIC(CFOAddLinkAction, CFOLinkAction)
IMPLEMENT_DYNAMIC(CFORemoveLinkAction, CFOLinkAction)
IMPLEMENT_DYNAMIC(CFOBreakLinkAction, CFOShapeAction)

namespace {
void SetEnd(IFOLinkEnds* pLink, BOOL bStart, CFOPortShape* pPort)
{
    if (bStart)
        pLink->SetFromPort(pPort);
    else
        pLink->SetToPort(pPort);
}
}

// --- CFOLinkAction ---

CFOLinkAction::CFOLinkAction(CFODataModel* pModel, CFODrawShape* pLink)
    : CFOShapeAction(pModel, pLink), m_pFromPort(nullptr), m_pToPort(nullptr)
{
}

CFOLinkAction::~CFOLinkAction()
{
}

void CFOLinkAction::SetUpdateRectFromLink()
{
    if (m_pShape)
        SetUpdateFromShape();
}

// T picks the direction: from an add, Same<CFORemoveLinkAction> gives the undo and
// Same<CFOAddLinkAction> the redo. The ports come from this action, not from the link, whose ends
// a removal has set to null.
template<class T> T* CFOLinkAction::Same() const
{
    T* p = new T(m_pModel, m_pShape);
    p->SetFromPort(m_pFromPort);
    p->SetToPort(m_pToPort);
    return p;
}

// --- CFOAddLinkAction ---

CFOAddLinkAction::CFOAddLinkAction(CFODataModel* pModel, CFODrawShape* pLink) : CFOLinkAction(pModel, pLink)
{
}

CFOAddLinkAction::~CFOAddLinkAction()
{
}

void CFOAddLinkAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_ADD_LINK);
}

BOOL CFOAddLinkAction::Execute()
{
    if (!m_pModel || !m_pShape)
        return FALSE;
    SetUpdateRectFromLink();
    if (IFOLinkEnds* pLink = FOAsLink(m_pShape))
    {
        // A null port leaves that end as it is, so a link may be added with one or both ends free.
        if (m_pFromPort)
        {
            pLink->SetFromPort(m_pFromPort);
            m_pFromPort->AddLink(m_pShape);
        }
        if (m_pToPort)
        {
            pLink->SetToPort(m_pToPort);
            m_pToPort->AddLink(m_pShape);
        }
        // Has to wait until both ends are set, as clipping depends on the shapes they join.
        pLink->ClipToShapes();
    }
    return m_pModel->InsertShape(m_pShape);
}

CFOBaseAction* CFOAddLinkAction::GetUndoAction() const
{
    return Same<CFORemoveLinkAction>();
}

CFOBaseAction* CFOAddLinkAction::GetRedoAction() const
{
    return Same<CFOAddLinkAction>();
}

// --- CFORemoveLinkAction ---

CFORemoveLinkAction::CFORemoveLinkAction(CFODataModel* pModel, CFODrawShape* pLink) : CFOLinkAction(pModel, pLink)
{
}

CFORemoveLinkAction::~CFORemoveLinkAction()
{
}

void CFORemoveLinkAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_REMOVE_LINK);
}

BOOL CFORemoveLinkAction::Execute()
{
    if (!m_pModel || !m_pShape)
        return FALSE;
    // Taken while the link is still connected and on the page.
    SetUpdateRectFromLink();
    if (IFOLinkEnds* pLink = FOAsLink(m_pShape))
    {
        if (m_pFromPort)
        {
            m_pFromPort->RemoveLink(m_pShape);
            pLink->SetFromPort(nullptr);
        }
        if (m_pToPort)
        {
            m_pToPort->RemoveLink(m_pShape);
            pLink->SetToPort(nullptr);
        }
    }
    return m_pModel->RemoveShape(m_pShape);
}

CFOBaseAction* CFORemoveLinkAction::GetUndoAction() const
{
    return Same<CFOAddLinkAction>();
}

CFOBaseAction* CFORemoveLinkAction::GetRedoAction() const
{
    return Same<CFORemoveLinkAction>();
}

// --- CFOBreakLinkAction ---

CFOBreakLinkAction::CFOBreakLinkAction(CFODataModel* pModel, CFODrawShape* pLink, BOOL bStart)
    : CFOShapeAction(pModel, pLink), m_pOldPort(nullptr), m_pNewPort(nullptr), m_bStart(bStart)
{
}

CFOBreakLinkAction::~CFOBreakLinkAction()
{
}

void CFOBreakLinkAction::GetDescription(CString& strDesc) const
{
    strDesc = FOActionText(IDS_FO_ACTION_PORT_SIZE);
}

BOOL CFOBreakLinkAction::Execute()
{
    IFOLinkEnds* pLink = FOAsLink(m_pShape);
    if (!pLink)
        return FALSE;
    // The old port is left before the new one is joined, so if both are the same port the link
    // still ends up connected to it.
    if (m_pOldPort)
        m_pOldPort->RemoveLink(m_pShape);
    SetEnd(pLink, m_bStart, nullptr);
    if (m_pNewPort)
    {
        m_pNewPort->AddLink(m_pShape);
        SetEnd(pLink, m_bStart, m_pNewPort);
        m_pNewPort->ResetTrackPoints();
        m_pNewPort->UpdateComp();
    }
    m_pShape->ResetTrackPoints();
    // Done after the end has moved, so the area fits the link's new state; DescribeChange passes
    // on m_rcUpdate and so relies on Execute having run.
    SetUpdateFromShape();
    return TRUE;
}

CFOBaseAction* CFOBreakLinkAction::GetUndoAction() const
{
    CFOBreakLinkAction* p = new CFOBreakLinkAction(m_pModel, m_pShape, m_bStart);
    // Swapped: a move from P to Q is undone by a move from Q to P. For an end pulled off P the new
    // port is null, so the undo has no port to leave and just joins P.
    p->m_pOldPort = m_pNewPort;
    p->m_pNewPort = m_pOldPort;
    return p;
}

CFOBaseAction* CFOBreakLinkAction::GetRedoAction() const
{
    CFOBreakLinkAction* p = new CFOBreakLinkAction(m_pModel, m_pShape, m_bStart);
    p->m_pOldPort = m_pOldPort;
    p->m_pNewPort = m_pNewPort;
    return p;
}

// --- what the views follow ---

// The shapes at both ends get their port marks repainted too.
void CFOAddLinkAction::DescribeChange(CFOActionChange& change) const
{
    change.SelectShape(m_pShape);
    if (const IFOLinkEnds* pLink = FOAsLink(m_pShape))
    {
        // The shapes come from the link itself, so they are the ones it joins once Execute has
        // connected it.
        change.RepaintShape(pLink->GetFromShape());
        change.RepaintShape(pLink->GetToShape());
    }
    change.SetAddition();
}

void CFORemoveLinkAction::DescribeChange(CFOActionChange& change) const
{
    change.SetRemoval();
    change.RepaintShape(m_pShape);
}

void CFOBreakLinkAction::DescribeChange(CFOActionChange& change) const
{
    change.SelectShape(m_pShape);
    change.SetRepaint(CFOActionChange::kRepaintArea, m_rcUpdate);
}
