/*
 * Gives the tests a link whose first point follows one port and whose last point follows another.
 * The setters tell the ends apart by comparing the port with m_pFrom and m_pTo, so Connect ties
 * the ports first and moves the points afterwards.
 */
#include "TestLink.h"

#include "engine/shapes/FOPortShape.h"
#include "framework/Archive.h"

IMPLEMENT_SERIAL(TestLink, CFODrawShape, VERSIONABLE_SCHEMA | 3)

TestLink::TestLink()
{
    SetPointCount(2);
}

TestLink::TestLink(const TestLink& source) : CFODrawShape(source)
{
    CopyKeysOf(source);
}

void TestLink::Serialize(CArchive& ar)
{
    // The base data comes first, then the two keys in the same order both ways; the port pointers
    // are not stored.
    CFODrawShape::Serialize(ar);
    if (ar.IsStoring())
        ar << m_strFrom << m_strTo;
    else
        ar >> m_strFrom >> m_strTo;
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
    // With fewer than two track points there are no separate ends to move, and an empty list has
    // no element to write.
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
    ConnectEnds(this, pFrom, pTo);
    SetEndPointAtPort(pFrom, pFrom->GetPosition().x, pFrom->GetPosition().y);
    SetEndPointAtPort(pTo, pTo->GetPosition().x, pTo->GetPosition().y);
}
