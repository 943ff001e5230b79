// Dragging one end of a connector from one port to another (or to no
// port). The action detaches the end from its old port, attaches it to the
// new one and moves the end point; undo moves it back and swaps the ports.
#pragma once

#include "engine/model/FOShapeAction.h"

class CFOPortShape;

class CFOSizePortAction : public CFOShapeAction
{
    DECLARE_DYNAMIC(CFOSizePortAction)
public:
    // nIndex 0 moves the link's start (its from-port side), any other index
    // its end (its to-port side).
    CFOSizePortAction(CFODataModel* pModel, CFODrawShape* pLink, int nIndex, int dx, int dy);
    ~CFOSizePortAction() override;

    int GetType() const override { return FO_ACTION_SIZE_PORT; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;

    // Neither port is referenced: the ports belong to shapes on the page.
    virtual void SetOldPort(CFOPortShape* pPort) { m_pOldPort = pPort; }
    virtual CFOPortShape* GetOldPort() const { return m_pOldPort; }
    virtual void SetNewPort(CFOPortShape* pPort) { m_pNewPort = pPort; }
    virtual CFOPortShape* GetNewPort() const { return m_pNewPort; }

protected:
    CFOPortShape* m_pOldPort;
    CFOPortShape* m_pNewPort;
    int m_nExecutedIndex;
    int m_nIndex;
    int m_nDx;
    int m_nDy;
};
