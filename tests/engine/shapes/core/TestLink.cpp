#include "TestLink.h"

#include "engine/shapes/FOPortShape.h"
#include "framework/Archive.h"

IMPLEMENT_SERIAL(TestLink, CFODrawShape, VERSIONABLE_SCHEMA | 3)

TestLink::TestLink() : m_pFrom(nullptr), m_pTo(nullptr)
{
    SetPointCount(2);
}

TestLink::TestLink(const TestLink& source)
    : CFODrawShape(source), m_pFrom(nullptr), m_pTo(nullptr), m_strFromKey(source.m_strFromKey),
      m_strToKey(source.m_strToKey)
{
}

void TestLink::Serialize(CArchive& ar)
{
    CFODrawShape::Serialize(ar);
    if (ar.IsStoring())
        ar << m_strFromKey << m_strToKey;
    else
        ar >> m_strFromKey >> m_strToKey;
}

BOOL TestLink::SetEndPointAtPort(CFOPortShape* pPort, int x, int y)
{
    if (pPort == m_pFrom)
        SetPoint(0, CPoint(x, y));
    else if (pPort == m_pTo)
        SetPoint(GetPointCount() - 1, CPoint(x, y));
    RecalcPoints();
    UpdateComp();
    return TRUE;
}

BOOL TestLink::SetTrackEndAtPort(CFOPortShape* pPort, int x, int y)
{
    if (GetTrackPointCount() < 2)
        return TRUE;
    if (pPort == m_pFrom)
        GetTrackPointData()[0] = CPoint(x, y);
    else if (pPort == m_pTo)
        GetTrackPointData()[GetTrackPointCount() - 1] = CPoint(x, y);
    return TRUE;
}

void TestLink::Connect(CFOPortShape* pFrom, CFOPortShape* pTo)
{
    m_pFrom = pFrom;
    m_pTo = pTo;
    pFrom->AddLink(this);
    pTo->AddLink(this);
    m_strFromKey = pFrom->GetKey();
    m_strToKey = pTo->GetKey();
    SetEndPointAtPort(pFrom, pFrom->GetPosition().x, pFrom->GetPosition().y);
    SetEndPointAtPort(pTo, pTo->GetPosition().x, pTo->GetPosition().y);
}
