#include "engine/shapes/FOGroupShape.h"

#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOGeometry.h"
#include "engine/shapes/FOLinkEnds.h"
#include "engine/shapes/FOPortShape.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/Exceptions.h"

#include <algorithm>
#include <vector>

IMPLEMENT_SERIAL(CFOGroupShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kGroupTypeCode = 89;
const int kHitTolerance = 8;

// The groups whose members are being read. A damaged file can name a group
// among its own members (directly or further down); such a group would
// draw and release itself without end.
std::vector<const CFOGroupShape*>& GroupsBeingLoaded()
{
    static std::vector<const CFOGroupShape*> groups;
    return groups;
}

CRect Union(const CRect& a, const CRect& b)
{
    POINT out[2];
    FOUnionRect(out, a.left, a.top, a.right, a.bottom, b.left, b.top, b.right, b.bottom);
    return CRect(out[0], out[1]);
}

CString Lowered(CString s)
{
    s.MakeLower();
    return s;
}
}

CFOGroupShape::CFOGroupShape() : m_children(10)
{
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        pRecord->SetType(kGroupTypeCode);
    m_bFill = FALSE;
    m_bLine = FALSE;
    m_bShadow = FALSE;
    m_bRotatable = TRUE;
}

CFOGroupShape::CFOGroupShape(const CFOGroupShape& source) : CFODrawPortsShape(), m_children(10)
{
    // Links remember their ports' keys so the copies can find their copied
    // ports again.
    const_cast<CFOGroupShape&>(source).StorePortKeys(source.m_children);
    CFODrawPortsShape::CopyFrom(source);
    for (POSITION pos = source.m_children.GetHeadPosition(); pos;)
        AddChild(source.m_children.GetNext(pos)->Copy());
    RelinkByKeys(m_children);
    m_bRotatable = TRUE;
}

CFOGroupShape::~CFOGroupShape()
{
    m_children.RemoveAll();
}

CFODrawShape* CFOGroupShape::Copy() const
{
    return new CFOGroupShape(*this);
}

void CFOGroupShape::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        StorePortKeys(m_children);
        CFODrawPortsShape::Serialize(ar);
        ar << m_children.GetCount();
        for (POSITION pos = m_children.GetHeadPosition(); pos;)
            ar << static_cast<const CObject*>(m_children.GetNext(pos));
        return;
    }

    CFODrawPortsShape::Serialize(ar);
    int nCount = 0;
    ar >> nCount;
    auto& loading = GroupsBeingLoaded();
    loading.push_back(this);
    try
    {
        for (int i = 0; i < nCount; ++i)
        {
            CFODrawShape* pMember = static_cast<CFODrawShape*>(ar.ReadObject(RUNTIME_CLASS(CFODrawShape)));
            if (!pMember || std::find(loading.begin(), loading.end(), pMember) != loading.end())
                AfxThrowArchiveException(CArchiveException::badIndex);
            pMember->UpdateComp();
            m_children.AddTail(pMember);
        }
    }
    catch (...)
    {
        loading.pop_back();
        throw;
    }
    loading.pop_back();
    RelinkByKeys(m_children);
}

void CFOGroupShape::Create(const RECT& rcPos, CString strCaption)
{
    SetPointCount(4);
    m_points[0] = POINT{rcPos.left, rcPos.top};
    m_points[1] = POINT{rcPos.right, rcPos.top};
    m_points[2] = POINT{rcPos.right, rcPos.bottom};
    m_points[3] = POINT{rcPos.left, rcPos.bottom};
    CFODrawPortsShape::Create(rcPos, strCaption);
}

void CFOGroupShape::UpdateArea(CFOArea* pArea)
{
    if (!pArea || m_points.empty())
        return;
    pArea->RemoveAll();
    CRect rc(0, 0, 0, 0);
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
    {
        CFODrawShape* pMember = m_children.GetNext(pos);
        CFOArea scratch;
        pMember->UpdateArea(&scratch);
        pArea->Append(scratch);
        rc = Union(rc, pMember->GetRect());
    }
    m_rcPosition = rc;
    m_points.resize(4);
    m_points[0] = POINT{rc.left, rc.top};
    m_points[1] = POINT{rc.right, rc.top};
    m_points[2] = POINT{rc.right, rc.bottom};
    m_points[3] = POINT{rc.left, rc.bottom};
}

void CFOGroupShape::UpdateComp()
{
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        m_children.GetNext(pos)->UpdateComp();
    UpdateArea(&m_area);
}

void CFOGroupShape::SetOwnerWnd(CWnd* pWnd)
{
    CFODrawPortsShape::SetOwnerWnd(pWnd);
    for (POSITION pos = m_children.GetTailPosition(); pos;)
        m_children.GetPrev(pos)->SetOwnerWnd(pWnd);
}

void CFOGroupShape::SetModel(CFODataModel* pModel)
{
    CFODrawPortsShape::SetModel(pModel);
    for (POSITION pos = m_children.GetTailPosition(); pos;)
        m_children.GetPrev(pos)->SetModel(pModel);
}

void CFOGroupShape::Scale(double sx, double sy, double cx, double cy)
{
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        m_children.GetNext(pos)->Scale(sx, sy, cx, cy);
    CFODrawPortsShape::Scale(sx, sy, cx, cy);
}

void CFOGroupShape::TrackScale(double sx, double sy, double cx, double cy)
{
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        m_children.GetNext(pos)->TrackScale(sx, sy, cx, cy);
    CFODrawPortsShape::TrackScale(sx, sy, cx, cy);
}

void CFOGroupShape::TrackOffset(POINT ptOffset)
{
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        m_children.GetNext(pos)->TrackOffset(ptOffset);
    CFODrawPortsShape::TrackOffset(ptOffset);
}

void CFOGroupShape::Offset(POINT ptOffset)
{
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        m_children.GetNext(pos)->Offset(ptOffset);
    CFODrawPortsShape::Offset(ptOffset);
}

void CFOGroupShape::Rotate(int nAngle, double cx, double cy)
{
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
    {
        CFODrawShape* pMember = m_children.GetNext(pos);
        if (pMember->IsRotatable())
            pMember->Rotate(nAngle, cx, cy);
    }
    CFODrawPortsShape::Rotate(nAngle, cx, cy);
}

void CFOGroupShape::TrackRotate(int nAngle, double cx, double cy)
{
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
    {
        CFODrawShape* pMember = m_children.GetNext(pos);
        if (pMember->IsRotatable())
            pMember->TrackRotate(nAngle, cx, cy);
    }
    CFODrawPortsShape::TrackRotate(nAngle, cx, cy);
}

void CFOGroupShape::FitToRect(const RECT& rcTarget)
{
    const int tw = rcTarget.right - rcTarget.left, th = rcTarget.bottom - rcTarget.top;
    if (tw <= 0 || th <= 0)
        return;
    const CRect r = GetRect();
    const double sx = static_cast<double>(tw) / r.Width();
    const double sy = static_cast<double>(th) / r.Height();
    Offset(rcTarget.left - r.left, rcTarget.top - r.top);
    Scale(sx, sy, rcTarget.left, rcTarget.top);
    UpdateComp();
    ResetTrackPoints();
    UpdateComp();
}

BOOL CFOGroupShape::MovePoint(int nIndex, int dx, int dy)
{
    CFODrawPortsShape::MovePoint(nIndex, dx, dy);
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        m_children.GetNext(pos)->MovePoint(nIndex, dx, dy);
    return TRUE;
}

void CFOGroupShape::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    for (POSITION pos = m_children.GetTailPosition(); pos;)
        m_children.GetPrev(pos)->OnChar(nChar, nRepCnt, nFlags);
    ApplyCursor();
}

template<class F> BOOL CFOGroupShape::ForMembersAt(CPoint point, F&& f)
{
    BOOL bTaken = FALSE;
    for (POSITION pos = m_children.GetTailPosition(); pos;)
    {
        CFODrawShape* pMember = m_children.GetPrev(pos);
        if (pMember->GetArea(FALSE)->PtInArea(point.x, point.y, kHitTolerance))
        {
            f(pMember);
            bTaken = TRUE;
        }
    }
    return bTaken;
}

void CFOGroupShape::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!ForMembersAt(point, [&](CFODrawShape* p) { p->OnLButtonDown(nFlags, point); }))
        CFODrawPortsShape::OnLButtonDown(nFlags, point);
}

void CFOGroupShape::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (!ForMembersAt(point, [&](CFODrawShape* p) { p->OnLButtonDblClk(nFlags, point); }))
        CFODrawPortsShape::OnLButtonDblClk(nFlags, point);
}

void CFOGroupShape::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!ForMembersAt(point, [&](CFODrawShape* p) { p->OnLButtonUp(nFlags, point); }))
        CFODrawPortsShape::OnLButtonUp(nFlags, point);
}

void CFOGroupShape::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (!ForMembersAt(point, [&](CFODrawShape* p) { p->OnRButtonDown(nFlags, point); }))
        CFODrawPortsShape::OnRButtonDown(nFlags, point);
}

void CFOGroupShape::OnRButtonDblClk(UINT nFlags, CPoint point)
{
    if (!ForMembersAt(point, [&](CFODrawShape* p) { p->OnRButtonDblClk(nFlags, point); }))
        CFODrawPortsShape::OnRButtonDblClk(nFlags, point);
}

void CFOGroupShape::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (!ForMembersAt(point, [&](CFODrawShape* p) { p->OnRButtonUp(nFlags, point); }))
        CFODrawPortsShape::OnRButtonUp(nFlags, point);
}

void CFOGroupShape::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!ForMembersAt(point, [&](CFODrawShape* p) { p->OnMouseMove(nFlags, point); }))
        CFODrawPortsShape::OnMouseMove(nFlags, point);
}

void CFOGroupShape::DrawTrackPolygon(CDC* pDC)
{
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        m_children.GetNext(pos)->DrawTrackPolygon(pDC);
}

void CFOGroupShape::OnDraw(CDC* pDC)
{
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
    {
        CFODrawShape* pMember = m_children.GetNext(pos);
        if (pMember->IsKindOf(RUNTIME_CLASS(CFODrawPortsShape)))
            pMember->SetShowPorts(FALSE);
        pMember->OnDraw(pDC);
    }
    DrawPorts(pDC, TRUE);
}

void CFOGroupShape::DrawFocusOutline(CDC* pDC)
{
    if (m_points.empty())
        return;
    HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, ::GetStockObject(HOLLOW_BRUSH));
    ::Polygon(pDC->m_hDC, m_points.data(), GetPointCount());
    ::SelectObject(pDC->m_hDC, hOld);
}

void CFOGroupShape::UpdateRectFromPoints()
{
    const CRect rc = GetPointsBoundRect();
    m_rcPosition = rc;
    m_points.resize(4);
    m_points[0] = POINT{rc.left, rc.top};
    m_points[1] = POINT{rc.right, rc.top};
    m_points[2] = POINT{rc.right, rc.bottom};
    m_points[3] = POINT{rc.left, rc.bottom};
}

BOOL CFOGroupShape::TrackMovePoint(int nIndex, int dx, int dy)
{
    if (!CFODrawShape::TrackMovePoint(nIndex, dx, dy))
        return FALSE;
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        m_children.GetNext(pos)->TrackMovePoint(nIndex, dx, dy);
    return TRUE;
}

void CFOGroupShape::ResetTrackPoints()
{
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        m_children.GetNext(pos)->ResetTrackPoints();
    CFODrawPortsShape::ResetTrackPoints();
}

CRect CFOGroupShape::GetTrackBoundRect() const
{
    CRect rc(0, 0, 0, 0);
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        rc = Union(rc, m_children.GetNext(pos)->GetTrackBoundRect());
    rc.NormalizeRect();
    return rc;
}

CRect CFOGroupShape::GetPointsBoundRect() const
{
    CRect rc(0, 0, 0, 0);
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        rc = Union(rc, m_children.GetNext(pos)->GetRect());
    return rc;
}

// --- properties ---

BOOL CFOGroupShape::SetGroupPropValue(const int& nPropId, const FO_VALUE& value, BOOL bAll)
{
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
    {
        CFODrawShape* pMember = m_children.GetNext(pos);
        if (pMember->IsKindOf(RUNTIME_CLASS(CFOGroupShape)))
            static_cast<CFOGroupShape*>(pMember)->SetGroupPropValue(nPropId, value, bAll);
        else
            pMember->SetPropValue(nPropId, value);
    }
    return SetPropValue(nPropId, value);
}

BOOL CFOGroupShape::GetGroupPropValue(FO_VALUE& value, const int& nPropId, BOOL bAll)
{
    (void)bAll;
    return GetPropValue(value, nPropId);
}

// --- links among the members ---

void CFOGroupShape::CollectChildPorts(const CFOCompList& shapes, CFOCompList& ports)
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
        if (CFODrawPortsShape* pShape = dynamic_cast<CFODrawPortsShape*>(shapes.GetNext(pos)))
            ports.AddTailList(&pShape->GetPorts());
}

void CFOGroupShape::CollectAndClearPorts(const CFOCompList& shapes, CFOCompList& ports)
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        CFODrawPortsShape* pShape = dynamic_cast<CFODrawPortsShape*>(shapes.GetNext(pos));
        if (!pShape)
            continue;
        for (POSITION p = pShape->GetPorts().GetHeadPosition(); p;)
        {
            CFOPortShape* pPort = pShape->GetPorts().GetNext(p);
            pPort->RemoveAllLinks();
            ports.AddTail(pPort);
        }
    }
}

CFOPortShape* CFOGroupShape::FindPortByKey(const CFOCompList& ports, const CString& strKey)
{
    const CString key = Lowered(strKey);
    for (POSITION pos = ports.GetHeadPosition(); pos;)
    {
        CFOPortShape* pPort = dynamic_cast<CFOPortShape*>(ports.GetNext(pos));
        if (pPort && Lowered(pPort->GetKey()) == key)
        {
            pPort->ResetTrackPoints();
            pPort->UpdateComp();
            return pPort;
        }
    }
    return nullptr;
}

void CFOGroupShape::RelinkByKeys(const CFOCompList& shapes)
{
    if (shapes.IsEmpty())
        return;
    CFOCompList ports;
    CollectAndClearPorts(shapes, ports);
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(shapes.GetNext(pos));
        IFOLinkEnds* pLink = FOAsLink(pShape);
        if (!pLink)
            continue;
        const CString strFrom = pLink->GetFromPortKey();
        if (!strFrom.IsEmpty())
            if (CFOPortShape* pPort = FindPortByKey(ports, strFrom))
            {
                pPort->AddLink(pShape);
                pLink->SetFromPort(pPort);
            }
        const CString strTo = pLink->GetToPortKey();
        if (!strTo.IsEmpty())
            if (CFOPortShape* pPort = FindPortByKey(ports, strTo))
            {
                pPort->AddLink(pShape);
                pLink->SetToPort(pPort);
            }
    }
    ports.RemoveAll();
}

void CFOGroupShape::RebindLinks(const CFOCompList& shapes)
{
    if (shapes.IsEmpty())
        return;
    CFOCompList ports;
    CollectAndClearPorts(shapes, ports);
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(shapes.GetNext(pos));
        IFOLinkEnds* pLink = FOAsLink(pShape);
        if (!pLink)
            continue;
        const CString strFrom = pLink->GetFromPortKey();
        if (!strFrom.IsEmpty())
        {
            CFOPortShape* pPort = FindPortByKey(ports, strFrom);
            if (pPort)
                pPort->AddLink(pShape);
            pLink->SetFromPort(pPort);
            pLink->SetFromPortKey(pPort ? pPort->GetKey() : CString());
        }
        const CString strTo = pLink->GetToPortKey();
        if (!strTo.IsEmpty())
        {
            CFOPortShape* pPort = FindPortByKey(ports, strTo);
            if (pPort)
                pPort->AddLink(pShape);
            pLink->SetToPort(pPort);
            pLink->SetToPortKey(pPort ? pPort->GetKey() : CString());
        }
        pLink->ClipToShapes();
        pShape->UpdateComp();
    }
    ports.RemoveAll();
}

void CFOGroupShape::StorePortKeys(const CFOCompList& shapes)
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        IFOLinkEnds* pLink = FOAsLink(shapes.GetNext(pos));
        if (!pLink)
            continue;
        pLink->SetFromPortKey(pLink->GetFromPort() ? pLink->GetFromPort()->GetKey() : CString());
        pLink->SetToPortKey(pLink->GetToPort() ? pLink->GetToPort()->GetKey() : CString());
    }
}

// --- members ---

void CFOGroupShape::AddChild(CFODrawShape* pShape)
{
    if (!pShape || pShape == this)
        return;
    m_children.AddTail(pShape);
    UpdateComp();
}

void CFOGroupShape::AddChildren(const CFOCompList& shapes)
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        FOIUnknown* pShape = shapes.GetNext(pos);
        if (pShape != this && dynamic_cast<CFODrawShape*>(pShape))
            m_children.AddTail(pShape);
    }
    UpdateComp();
}

void CFOGroupShape::RemoveChild(CFODrawShape* pShape)
{
    POSITION pos = m_children.Find(pShape);
    if (!pos)
        return;
    m_children.RemoveAt(pos);
    UpdateComp();
}

void CFOGroupShape::RemoveChildren(const CFOCompList& shapes)
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
        if (POSITION at = m_children.Find(shapes.GetNext(pos)))
            m_children.RemoveAt(at);
    UpdateComp();
}

void CFOGroupShape::RemoveAllChildren()
{
    m_children.RemoveAll();
    UpdateComp();
}
