// What every test connector keeps for its ends: the two ports and their
// keys, stored and nothing more. Moving and clipping the ends succeed
// unless a connector says otherwise.
#pragma once

#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOLinkEnds.h"
#include "engine/shapes/FOPortShape.h"

class CTestLinkEnds : public IFOLinkEnds
{
public:
    CFOPortShape* GetFromPort() const override { return m_pFrom; }
    CFOPortShape* GetToPort() const override { return m_pTo; }
    void SetFromPort(CFOPortShape* p) override { m_pFrom = p; }
    void SetToPort(CFOPortShape* p) override { m_pTo = p; }
    CString GetFromPortKey() const override { return m_strFrom; }
    CString GetToPortKey() const override { return m_strTo; }
    void SetFromPortKey(const CString& s) override { m_strFrom = s; }
    void SetToPortKey(const CString& s) override { m_strTo = s; }
    BOOL SetEndPointAtPort(CFOPortShape*, int, int) override { return TRUE; }
    BOOL SetTrackEndAtPort(CFOPortShape*, int, int) override { return TRUE; }
    BOOL ClipToShapes() override { return TRUE; }

protected:
    // Both ends of the connector pLink (this very object) at the ports:
    // ports, keys and the ports' link lists.
    void ConnectEnds(CFODrawShape* pLink, CFOPortShape* pFrom, CFOPortShape* pTo)
    {
        m_pFrom = pFrom;
        m_pTo = pTo;
        pFrom->AddLink(pLink);
        pTo->AddLink(pLink);
        m_strFrom = pFrom->GetKey();
        m_strTo = pTo->GetKey();
    }
    // A copy keeps the keys; the ports belong to the original's shapes.
    void CopyKeysOf(const CTestLinkEnds& source)
    {
        m_strFrom = source.m_strFrom;
        m_strTo = source.m_strTo;
    }

    CFOPortShape* m_pFrom = nullptr;
    CFOPortShape* m_pTo = nullptr;
    CString m_strFrom;
    CString m_strTo;
};
