// Adding and removing a connector link together with its connections, and
// moving one end of a link from one port to another (or off its port). The
// link is referenced; ports are not, since a port lives as long as its shape
// and whatever removed that shape holds it.
#pragma once

#include "engine/model/FOShapeAction.h"

class CFOPortShape;

class CFOLinkAction : public CFOShapeAction
{
    DECLARE_DYNAMIC(CFOLinkAction)
public:
    CFOLinkAction(CFODataModel* pModel, CFODrawShape* pLink);
    ~CFOLinkAction() override;

    virtual void SetFromPort(CFOPortShape* pPort) { m_pFromPort = pPort; }
    virtual CFOPortShape* GetFromPort() const { return m_pFromPort; }
    virtual void SetToPort(CFOPortShape* pPort) { m_pToPort = pPort; }
    virtual CFOPortShape* GetToPort() const { return m_pToPort; }

protected:
    // The link's point bounds grown by its extra margin.
    void SetUpdateRectFromLink();
    // The same kind of action with the same link and ports.
    template<class T> T* Same() const;

    CFOPortShape* m_pFromPort;
    CFOPortShape* m_pToPort;
};

class CFOAddLinkAction : public CFOLinkAction
{
    DECLARE_DYNAMIC(CFOAddLinkAction)
public:
    CFOAddLinkAction(CFODataModel* pModel, CFODrawShape* pLink);
    ~CFOAddLinkAction() override;

    int GetType() const override { return FO_ACTION_ADD_LINK; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;
    // Connects the link to its ports, clips it, puts it on the page.
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;
};

class CFORemoveLinkAction : public CFOLinkAction
{
    DECLARE_DYNAMIC(CFORemoveLinkAction)
public:
    CFORemoveLinkAction(CFODataModel* pModel, CFODrawShape* pLink);
    ~CFORemoveLinkAction() override;

    int GetType() const override { return FO_ACTION_REMOVE_LINK; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;
    // Disconnects the link from its ports and takes it off the page.
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;
};

class CFOBreakLinkAction : public CFOShapeAction
{
    DECLARE_DYNAMIC(CFOBreakLinkAction)
public:
    // bStart: the link's start end, else its end.
    CFOBreakLinkAction(CFODataModel* pModel, CFODrawShape* pLink, BOOL bStart);
    ~CFOBreakLinkAction() override;

    int GetType() const override { return FO_ACTION_BREAK_LINK; }
    void GetDescription(CString& strDesc) const override;
    void DescribeChange(CFOActionChange& change) const override;
    // The end leaves its old port and, when there is one, joins the new.
    BOOL Execute() override;
    CFOBaseAction* GetUndoAction() const override;
    CFOBaseAction* GetRedoAction() const override;

    virtual void SetOldPort(CFOPortShape* pPort) { m_pOldPort = pPort; }
    virtual CFOPortShape* GetOldPort() const { return m_pOldPort; }
    virtual void SetNewPort(CFOPortShape* pPort) { m_pNewPort = pPort; }
    virtual CFOPortShape* GetNewPort() const { return m_pNewPort; }
    BOOL IsStartEnd() const { return m_bStart; }

protected:
    CFOPortShape* m_pOldPort;
    CFOPortShape* m_pNewPort;
    BOOL m_bStart;
};
