#include "engine/shapes/FOCompositeShape.h"

#include "engine/model/FOObjectFile.h"
#include "engine/model/FOShapeKinds.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOGeometry.h"
#include "engine/shapes/FOGroupShape.h"
#include "engine/shapes/FOLinkEnds.h"
#include "engine/shapes/FOPortShape.h"
#include "engine/shapes/FOStaticShape.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/Exceptions.h"
#include "framework/File.h"
#include "framework/MemFile.h"
#include "framework/ResourceHandle.h"
#include "framework/WinApp.h"

#include <algorithm>
#include <vector>

IMPLEMENT_SERIAL(CFOCompositeShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kCompositeTypeCode = 34;
const int kHitTolerance = 8;
const int kLabelFontSize = 16;

// The composites whose members are being read: a damaged file may name a
// composite among its own members, which would then draw itself for ever.
std::vector<const CFOCompositeShape*>& CompositesBeingLoaded()
{
    static std::vector<const CFOCompositeShape*> composites;
    return composites;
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

BOOL IsLabel(const CFODrawShape* pShape)
{
    return pShape && pShape->IsKindOf(RUNTIME_CLASS(CFOStaticShape));
}
}

CFOCompositeShape::CFOCompositeShape() : m_children(10)
{
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        pRecord->SetType(kCompositeTypeCode);
    m_bFill = FALSE;
    m_bLine = FALSE;
    m_bShadow = FALSE;
    m_bRotatable = TRUE;
}

CFOCompositeShape::CFOCompositeShape(const CFOCompositeShape& source) : CFODrawPortsShape(), m_children(10)
{
    const_cast<CFOCompositeShape&>(source).StorePortKeys(source.m_children);
    CFODrawPortsShape::CopyFrom(source);
    for (POSITION pos = source.m_children.GetHeadPosition(); pos;)
    {
        CFODrawShape* pCopy = source.m_children.GetNext(pos)->Copy();
        AddChild(pCopy);
    }
    RelinkByKeys(m_children);
    m_bRotatable = TRUE;
}

CFOCompositeShape::~CFOCompositeShape()
{
    m_children.RemoveAll();
}

CFODrawShape* CFOCompositeShape::Copy() const
{
    return new CFOCompositeShape(*this);
}

// --- stored record ---

void CFOCompositeShape::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        StorePortKeys(m_children);
        CFODrawPortsShape::Serialize(ar);
        ar << static_cast<int>(m_children.GetCount());
        for (POSITION pos = m_children.GetHeadPosition(); pos;)
            ar << static_cast<const CObject*>(m_children.GetNext(pos));
        return;
    }
    CFODrawPortsShape::Serialize(ar);
    m_children.RemoveAll();
    ReadMembers(ar);
    RelinkByKeys(m_children);
}

void CFOCompositeShape::ReadMembers(CArchive& ar)
{
    int nCount = 0;
    ar >> nCount;
    auto& loading = CompositesBeingLoaded();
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
}

void CFOCompositeShape::SerializeChildren(CArchive& ar)
{
    if (ar.IsStoring())
    {
        StorePortKeys(m_children);
        ar << static_cast<int>(m_children.GetCount());
        for (POSITION pos = m_children.GetHeadPosition(); pos;)
            ar << static_cast<const CObject*>(m_children.GetNext(pos));
        return;
    }
    ReadMembers(ar);
    UpdateComp();
    RelinkByKeys(m_children);
}

// --- geometry, as a group's ---

void CFOCompositeShape::Create(const RECT& rcPos, CString strCaption)
{
    SetPointCount(4);
    m_points[0] = POINT{rcPos.left, rcPos.top};
    m_points[1] = POINT{rcPos.right, rcPos.top};
    m_points[2] = POINT{rcPos.right, rcPos.bottom};
    m_points[3] = POINT{rcPos.left, rcPos.bottom};
    CFODrawPortsShape::Create(rcPos, strCaption);
}

void CFOCompositeShape::UpdateArea(CFOArea* pArea)
{
    if (!pArea || m_points.empty())
        return;
    // An empty composite keeps its own rectangle; with members it spans them.
    if (m_children.IsEmpty())
    {
        CFODrawPortsShape::UpdateArea(pArea);
        return;
    }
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

void CFOCompositeShape::UpdateComp()
{
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        m_children.GetNext(pos)->UpdateComp();
    UpdateArea(&m_area);
}

void CFOCompositeShape::SetOwnerWnd(CWnd* pWnd)
{
    CFODrawPortsShape::SetOwnerWnd(pWnd);
    for (POSITION pos = m_children.GetTailPosition(); pos;)
        m_children.GetPrev(pos)->SetOwnerWnd(pWnd);
}

void CFOCompositeShape::SetModel(CFODataModel* pModel)
{
    CFODrawPortsShape::SetModel(pModel);
    for (POSITION pos = m_children.GetTailPosition(); pos;)
        m_children.GetPrev(pos)->SetModel(pModel);
}

void CFOCompositeShape::Scale(double sx, double sy, double cx, double cy)
{
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        m_children.GetNext(pos)->Scale(sx, sy, cx, cy);
    CFODrawPortsShape::Scale(sx, sy, cx, cy);
}

void CFOCompositeShape::TrackScale(double sx, double sy, double cx, double cy)
{
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        m_children.GetNext(pos)->TrackScale(sx, sy, cx, cy);
    CFODrawPortsShape::TrackScale(sx, sy, cx, cy);
}

void CFOCompositeShape::TrackOffset(POINT ptOffset)
{
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        m_children.GetNext(pos)->TrackOffset(ptOffset);
    CFODrawPortsShape::TrackOffset(ptOffset);
}

void CFOCompositeShape::Offset(POINT ptOffset)
{
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        m_children.GetNext(pos)->Offset(ptOffset);
    CFODrawPortsShape::Offset(ptOffset);
}

void CFOCompositeShape::Rotate(int nAngle, double cx, double cy)
{
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
    {
        CFODrawShape* pMember = m_children.GetNext(pos);
        if (pMember->IsRotatable())
            pMember->Rotate(nAngle, cx, cy);
    }
    CFODrawPortsShape::Rotate(nAngle, cx, cy);
}

void CFOCompositeShape::TrackRotate(int nAngle, double cx, double cy)
{
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
    {
        CFODrawShape* pMember = m_children.GetNext(pos);
        if (pMember->IsRotatable())
            pMember->TrackRotate(nAngle, cx, cy);
    }
    CFODrawPortsShape::TrackRotate(nAngle, cx, cy);
}

BOOL CFOCompositeShape::MovePoint(int nIndex, int dx, int dy)
{
    CFODrawPortsShape::MovePoint(nIndex, dx, dy);
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        m_children.GetNext(pos)->MovePoint(nIndex, dx, dy);
    return TRUE;
}

BOOL CFOCompositeShape::TrackMovePoint(int nIndex, int dx, int dy)
{
    if (!CFODrawShape::TrackMovePoint(nIndex, dx, dy))
        return FALSE;
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        m_children.GetNext(pos)->TrackMovePoint(nIndex, dx, dy);
    return TRUE;
}

void CFOCompositeShape::ResetTrackPoints()
{
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        m_children.GetNext(pos)->ResetTrackPoints();
    CFODrawPortsShape::ResetTrackPoints();
}

CRect CFOCompositeShape::GetTrackBoundRect() const
{
    CRect rc(0, 0, 0, 0);
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        rc = Union(rc, m_children.GetNext(pos)->GetTrackBoundRect());
    rc.NormalizeRect();
    return rc;
}

CRect CFOCompositeShape::GetPointsBoundRect() const
{
    if (m_children.IsEmpty())
        return CFODrawPortsShape::GetPointsBoundRect();
    return GetChildrenBoundRect();
}

void CFOCompositeShape::UpdateRectFromPoints()
{
    const CRect rc = GetPointsBoundRect();
    m_rcPosition = rc;
    m_points.resize(4);
    m_points[0] = POINT{rc.left, rc.top};
    m_points[1] = POINT{rc.right, rc.top};
    m_points[2] = POINT{rc.right, rc.bottom};
    m_points[3] = POINT{rc.left, rc.bottom};
}

// --- input and drawing ---

void CFOCompositeShape::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    for (POSITION pos = m_children.GetTailPosition(); pos;)
        m_children.GetPrev(pos)->OnChar(nChar, nRepCnt, nFlags);
    ApplyCursor();
}

template<class F> BOOL CFOCompositeShape::ForMembersAt(CPoint point, F&& f)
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

void CFOCompositeShape::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!ForMembersAt(point, [&](CFODrawShape* p) { p->OnLButtonDown(nFlags, point); }))
        CFODrawPortsShape::OnLButtonDown(nFlags, point);
}

void CFOCompositeShape::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (!ForMembersAt(point, [&](CFODrawShape* p) { p->OnLButtonDblClk(nFlags, point); }))
        CFODrawPortsShape::OnLButtonDblClk(nFlags, point);
}

void CFOCompositeShape::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!ForMembersAt(point, [&](CFODrawShape* p) { p->OnLButtonUp(nFlags, point); }))
        CFODrawPortsShape::OnLButtonUp(nFlags, point);
}

void CFOCompositeShape::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (!ForMembersAt(point, [&](CFODrawShape* p) { p->OnRButtonDown(nFlags, point); }))
        CFODrawPortsShape::OnRButtonDown(nFlags, point);
}

void CFOCompositeShape::OnRButtonDblClk(UINT nFlags, CPoint point)
{
    if (!ForMembersAt(point, [&](CFODrawShape* p) { p->OnRButtonDblClk(nFlags, point); }))
        CFODrawPortsShape::OnRButtonDblClk(nFlags, point);
}

void CFOCompositeShape::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (!ForMembersAt(point, [&](CFODrawShape* p) { p->OnRButtonUp(nFlags, point); }))
        CFODrawPortsShape::OnRButtonUp(nFlags, point);
}

void CFOCompositeShape::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!ForMembersAt(point, [&](CFODrawShape* p) { p->OnMouseMove(nFlags, point); }))
        CFODrawPortsShape::OnMouseMove(nFlags, point);
}

void CFOCompositeShape::DrawTrackPolygon(CDC* pDC)
{
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        m_children.GetNext(pos)->DrawTrackPolygon(pDC);
}

void CFOCompositeShape::OnDraw(CDC* pDC)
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

void CFOCompositeShape::DrawFocusOutline(CDC* pDC)
{
    if (m_points.empty())
        return;
    HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, ::GetStockObject(HOLLOW_BRUSH));
    ::Polygon(pDC->m_hDC, m_points.data(), GetPointCount());
    ::SelectObject(pDC->m_hDC, hOld);
}

// --- labels ---

CFOStaticShape* CFOCompositeShape::AddLabel(const CString& strName, const CString& strCaption, const RECT& rc)
{
    CFOStaticShape* pLabel = new CFOStaticShape;
    pLabel->AddRef();
    const CRect rcComposite = GetRect();
    CRect rcGiven(rc);
    rcGiven.NormalizeRect();
    const CRect rcLabel(rcComposite.left + rcGiven.left, rcComposite.top + rcGiven.top,
                        rcComposite.left + rcGiven.right, rcComposite.top + rcGiven.bottom);
    pLabel->Create(rcLabel, CString());
    pLabel->SetAutoSize(FALSE);
    if (CFOCompProperties* pRecord = pLabel->GetDefaultProperty())
    {
        pRecord->SetCaption(strCaption);
        pRecord->SetName(strName);
        pRecord->SetFontSize(kLabelFontSize);
        pRecord->SetLocked(TRUE);
    }
    pLabel->SetOwnerShape(this);
    pLabel->UpdateComp();
    AddChild(pLabel);
    pLabel->Release();
    return pLabel;
}

CFOStaticShape* CFOCompositeShape::HitTextChild(CPoint point)
{
    for (POSITION pos = m_children.GetTailPosition(); pos;)
    {
        CFODrawShape* pMember = m_children.GetPrev(pos);
        if (IsLabel(pMember) && pMember->GetArea(FALSE)->PtInArea(point.x, point.y, kHitTolerance))
        {
            CFOStaticShape* pLabel = static_cast<CFOStaticShape*>(pMember);
            pLabel->SetOwnerShape(this);
            return pLabel;
        }
    }
    return nullptr;
}

CFOStaticShape* CFOCompositeShape::GetLabel()
{
    if (!HasSingleLabel())
        return nullptr;
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
    {
        CFODrawShape* pMember = m_children.GetNext(pos);
        if (IsLabel(pMember))
            return static_cast<CFOStaticShape*>(pMember);
    }
    return nullptr;
}

BOOL CFOCompositeShape::HasSingleLabel() const
{
    int nLabels = 0;
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        if (IsLabel(m_children.GetNext(pos)))
            ++nLabels;
    return nLabels == 1;
}

BOOL CFOCompositeShape::HasLabel() const
{
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        if (IsLabel(m_children.GetNext(pos)))
            return TRUE;
    return FALSE;
}

BOOL CFOCompositeShape::IsAllLabels() const
{
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        if (!IsLabel(m_children.GetNext(pos)))
            return FALSE;
    return TRUE;
}

void CFOCompositeShape::SeparatePorts()
{
    CFOCompList scratch(m_children.GetCount() > 0 ? m_children.GetCount() : 1);
    scratch.AddTailList(&m_children);
    m_children.RemoveAll();
    for (POSITION pos = scratch.GetHeadPosition(); pos;)
    {
        CFODrawShape* pMember = static_cast<CFODrawShape*>(scratch.GetNext(pos));
        if (CFOPortShape* pPort = dynamic_cast<CFOPortShape*>(pMember))
            AddPort(pPort);
        else
            m_children.AddTail(pMember);
    }
}

// --- properties ---

BOOL CFOCompositeShape::SetGroupPropValue(const int& nPropId, const FO_VALUE& value, BOOL bAll)
{
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
    {
        CFODrawShape* pMember = m_children.GetNext(pos);
        if (CFOGroupShape* pGroup = dynamic_cast<CFOGroupShape*>(pMember))
            pGroup->SetGroupPropValue(nPropId, value, bAll);
        else if (CFOCompositeShape* pComposite = dynamic_cast<CFOCompositeShape*>(pMember))
            pComposite->SetGroupPropValue(nPropId, value, bAll);
        else if (IFOGridCells* pGrid = FOAsGrid(pMember))
        {
            for (int i = 0; i < pGrid->GetCellCount(); ++i)
                if (CFODrawShape* pCell = pGrid->GetCell(i))
                    pCell->SetPropValue(nPropId, value);
            pMember->SetPropValue(nPropId, value);
        }
        else
            pMember->SetPropValue(nPropId, value);
    }
    return SetPropValue(nPropId, value);
}

BOOL CFOCompositeShape::GetGroupPropValue(FO_VALUE& value, const int& nPropId, BOOL bAll)
{
    (void)bAll;
    return GetPropValue(value, nPropId);
}

// --- links among the members ---

void CFOCompositeShape::CollectChildPorts(const CFOCompList& shapes, CFOCompList& ports)
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
        if (CFODrawPortsShape* pShape = dynamic_cast<CFODrawPortsShape*>(shapes.GetNext(pos)))
            ports.AddTailList(&pShape->GetPorts());
}

void CFOCompositeShape::CollectAndClearPorts(const CFOCompList& shapes, CFOCompList& ports)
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

CFOPortShape* CFOCompositeShape::FindPortByKey(const CFOCompList& ports, const CString& strKey)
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

void CFOCompositeShape::RelinkByKeys(const CFOCompList& shapes)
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
}

void CFOCompositeShape::RebindLinks(const CFOCompList& shapes)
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
}

void CFOCompositeShape::StorePortKeys(const CFOCompList& shapes)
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

CRect CFOCompositeShape::GetChildrenBoundRect() const
{
    CRect rc(0, 0, 0, 0);
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        rc = Union(rc, m_children.GetNext(pos)->GetRect());
    return rc;
}

void CFOCompositeShape::AddChild(CFODrawShape* pShape)
{
    if (!pShape || pShape == this)
        return;
    pShape->UpdateComp();
    m_children.AddTail(pShape);
    UpdateComp();
}

void CFOCompositeShape::AddChildren(const CFOCompList& shapes)
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = dynamic_cast<CFODrawShape*>(shapes.GetNext(pos));
        if (!pShape || pShape == this)
            continue;
        pShape->UpdateComp();
        m_children.AddTail(pShape);
    }
    UpdateComp();
}

void CFOCompositeShape::AddChildAtHead(CFODrawShape* pShape)
{
    if (!pShape || pShape == this)
        return;
    pShape->UpdateComp();
    m_children.AddHead(pShape);
    UpdateComp();
}

void CFOCompositeShape::AddChildrenAtHead(const CFOCompList& shapes)
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = dynamic_cast<CFODrawShape*>(shapes.GetNext(pos));
        if (!pShape || pShape == this)
            continue;
        pShape->UpdateComp();
        m_children.AddHead(pShape);
    }
    UpdateComp();
}

void CFOCompositeShape::RemoveChild(CFODrawShape* pShape)
{
    POSITION pos = m_children.Find(pShape);
    if (!pos)
        return;
    m_children.RemoveAt(pos);
    UpdateComp();
}

void CFOCompositeShape::RemoveChildren(const CFOCompList& shapes)
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
        if (POSITION at = m_children.Find(shapes.GetNext(pos)))
            m_children.RemoveAt(at);
    UpdateComp();
}

void CFOCompositeShape::RemoveAllChildren()
{
    m_children.RemoveAll();
    UpdateComp();
}

// --- members from resources and files ---

BOOL CFOCompositeShape::ImportChildrenFromResource(UINT nId, LPCTSTR lpszType, BOOL bAppend)
{
    if (!bAppend)
        m_children.RemoveAll();
    HMODULE hModule = AfxGetResourceHandle();
    HRSRC hResource = ::FindResourceW(hModule, MAKEINTRESOURCEW(nId), lpszType);
    if (!hResource)
    {
        hModule = AfxGetInstanceHandle();
        hResource = ::FindResourceW(hModule, MAKEINTRESOURCEW(nId), lpszType);
    }
    if (!hResource)
        return FALSE;
    HGLOBAL hData = ::LoadResource(hModule, hResource);
    const void* pBytes = hData ? ::LockResource(hData) : nullptr;
    const DWORD nSize = ::SizeofResource(hModule, hResource);
    if (!pBytes)
        return FALSE;
    CMemFile file(1024);
    file.Write(pBytes, static_cast<UINT>(nSize));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, 4096);
    SerializeChildren(ar);
    ar.Close();
    SeparatePorts();
    return TRUE;
}

BOOL CFOCompositeShape::ReadFromFile(LPCTSTR lpszPathName, BOOL bAppend, BOOL bSeparate)
{
    if (!bAppend)
        m_children.RemoveAll();
    CFileException error;
    CFile* pFile = FOGetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &error);
    if (!pFile)
        return FALSE;
    CWaitCursor wait;
    try
    {
        if (pFile->GetLength() > 0)
        {
            CArchive ar(pFile, CArchive::load, 4096);
            SerializeChildren(ar);
            ar.Close();
        }
        FOReleaseFile(pFile, FALSE);
    }
    catch (CException* e)
    {
        e->Delete();
        FOReleaseFile(pFile, TRUE);
        return FALSE;
    }
    if (bSeparate)
        SeparatePorts();
    return TRUE;
}

BOOL CFOCompositeShape::ImportChildrenFromFile(LPCTSTR lpszPathName, BOOL bAppend)
{
    return ReadFromFile(lpszPathName, bAppend, TRUE);
}

BOOL CFOCompositeShape::ReadChildrenFromFile(LPCTSTR lpszPathName, BOOL bAppend)
{
    return ReadFromFile(lpszPathName, bAppend, FALSE);
}
