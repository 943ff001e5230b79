// A two-point connector for the tests: what the link shapes do for ports
// and groups (ports, keys, moving the ends), and nothing more.
#pragma once

#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOLinkEnds.h"

class TestLink : public CFODrawShape, public IFOLinkEnds
{
    DECLARE_SERIAL(TestLink)
public:
    TestLink();
    TestLink(const TestLink& source);

    void Serialize(CArchive& ar) override;
    CFODrawShape* Copy() const override { return new TestLink(*this); }

    CFOPortShape* GetFromPort() const override { return m_pFrom; }
    CFOPortShape* GetToPort() const override { return m_pTo; }
    void SetFromPort(CFOPortShape* pPort) override { m_pFrom = pPort; }
    void SetToPort(CFOPortShape* pPort) override { m_pTo = pPort; }
    CString GetFromPortKey() const override { return m_strFromKey; }
    CString GetToPortKey() const override { return m_strToKey; }
    void SetFromPortKey(const CString& s) override { m_strFromKey = s; }
    void SetToPortKey(const CString& s) override { m_strToKey = s; }
    BOOL SetEndPointAtPort(CFOPortShape* pPort, int x, int y) override;
    BOOL SetTrackEndAtPort(CFOPortShape* pPort, int x, int y) override;
    BOOL ClipToShapes() override { return GetPointCount() >= 2; }

    // Connects both ends (ports, keys and the ports' link lists).
    void Connect(CFOPortShape* pFrom, CFOPortShape* pTo);

private:
    CFOPortShape* m_pFrom;
    CFOPortShape* m_pTo;
    CString m_strFromKey;
    CString m_strToKey;
};
