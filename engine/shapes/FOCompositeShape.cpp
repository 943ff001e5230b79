#include "engine/shapes/FOCompositeShape.h"

#include "engine/model/FOObjectFile.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOPortShape.h"
#include "engine/shapes/FOShapeMembers.h"
#include "engine/shapes/FOStaticShape.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/Exceptions.h"
#include "framework/File.h"
#include "framework/MemFile.h"
#include "framework/ResourceHandle.h"
#include "framework/WinApp.h"

IMPLEMENT_SERIAL(CFOCompositeShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kCompositeTypeCode = 34;
const int kLabelFontSize = 16;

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
        FOMembers::Store(ar, m_children);
        return;
    }
    CFODrawPortsShape::Serialize(ar);
    m_children.RemoveAll();
    ReadMembers(ar);
    RelinkByKeys(m_children);
}

void CFOCompositeShape::ReadMembers(CArchive& ar)
{
    FOMembers::Read(ar, m_children, this);
}

void CFOCompositeShape::SerializeChildren(CArchive& ar)
{
    if (ar.IsStoring())
    {
        StorePortKeys(m_children);
        FOMembers::Store(ar, m_children);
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
    SetCornerPoints(rcPos);
    CFODrawPortsShape::Create(rcPos, strCaption);
}

void CFOCompositeShape::UpdateArea(CFOArea* pArea)
{
    if (!pArea || m_points.empty())
        return;
    // An empty composite keeps its own rectangle; with members it spans them.
    if (m_children.IsEmpty())
        CFODrawPortsShape::UpdateArea(pArea);
    else
        SetBoxOutline(FOMembers::CollectAreas(m_children, pArea));
}

void CFOCompositeShape::UpdateComp()
{
    FOMembers::UpdateComp(m_children);
    UpdateArea(&m_area);
}

void CFOCompositeShape::SetOwnerWnd(CWnd* pWnd)
{
    CFODrawPortsShape::SetOwnerWnd(pWnd);
    FOMembers::SetOwnerWnd(m_children, pWnd);
}

void CFOCompositeShape::SetModel(CFODataModel* pModel)
{
    CFODrawPortsShape::SetModel(pModel);
    FOMembers::SetModel(m_children, pModel);
}

void CFOCompositeShape::Scale(double sx, double sy, double cx, double cy)
{
    FOMembers::Scale(m_children, sx, sy, cx, cy);
    CFODrawPortsShape::Scale(sx, sy, cx, cy);
}

void CFOCompositeShape::TrackScale(double sx, double sy, double cx, double cy)
{
    FOMembers::TrackScale(m_children, sx, sy, cx, cy);
    CFODrawPortsShape::TrackScale(sx, sy, cx, cy);
}

void CFOCompositeShape::TrackOffset(POINT ptOffset)
{
    FOMembers::TrackOffset(m_children, ptOffset);
    CFODrawPortsShape::TrackOffset(ptOffset);
}

void CFOCompositeShape::Offset(POINT ptOffset)
{
    FOMembers::Offset(m_children, ptOffset);
    CFODrawPortsShape::Offset(ptOffset);
}

void CFOCompositeShape::Rotate(int nAngle, double cx, double cy)
{
    FOMembers::Rotate(m_children, nAngle, cx, cy);
    CFODrawPortsShape::Rotate(nAngle, cx, cy);
}

void CFOCompositeShape::TrackRotate(int nAngle, double cx, double cy)
{
    FOMembers::TrackRotate(m_children, nAngle, cx, cy);
    CFODrawPortsShape::TrackRotate(nAngle, cx, cy);
}

BOOL CFOCompositeShape::MovePoint(int nIndex, int dx, int dy)
{
    CFODrawPortsShape::MovePoint(nIndex, dx, dy);
    FOMembers::MovePoint(m_children, nIndex, dx, dy);
    return TRUE;
}

BOOL CFOCompositeShape::TrackMovePoint(int nIndex, int dx, int dy)
{
    if (!CFODrawShape::TrackMovePoint(nIndex, dx, dy))
        return FALSE;
    FOMembers::TrackMovePoint(m_children, nIndex, dx, dy);
    return TRUE;
}

void CFOCompositeShape::ResetTrackPoints()
{
    FOMembers::ResetTrackPoints(m_children);
    CFODrawPortsShape::ResetTrackPoints();
}

CRect CFOCompositeShape::GetTrackBoundRect() const
{
    return FOMembers::SpanTrackRects(m_children);
}

CRect CFOCompositeShape::GetPointsBoundRect() const
{
    if (m_children.IsEmpty())
        return CFODrawPortsShape::GetPointsBoundRect();
    return GetChildrenBoundRect();
}

void CFOCompositeShape::UpdateRectFromPoints()
{
    SetBoxOutline(GetPointsBoundRect());
}

// --- input and drawing ---

void CFOCompositeShape::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    FOMembers::OnChar(m_children, nChar, nRepCnt, nFlags);
    ApplyCursor();
}

void CFOCompositeShape::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!FOMembers::ForMembersAt(m_children, point, [&](CFODrawShape* p) { p->OnLButtonDown(nFlags, point); }))
        CFODrawPortsShape::OnLButtonDown(nFlags, point);
}

void CFOCompositeShape::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (!FOMembers::ForMembersAt(m_children, point, [&](CFODrawShape* p) { p->OnLButtonDblClk(nFlags, point); }))
        CFODrawPortsShape::OnLButtonDblClk(nFlags, point);
}

void CFOCompositeShape::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!FOMembers::ForMembersAt(m_children, point, [&](CFODrawShape* p) { p->OnLButtonUp(nFlags, point); }))
        CFODrawPortsShape::OnLButtonUp(nFlags, point);
}

void CFOCompositeShape::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (!FOMembers::ForMembersAt(m_children, point, [&](CFODrawShape* p) { p->OnRButtonDown(nFlags, point); }))
        CFODrawPortsShape::OnRButtonDown(nFlags, point);
}

void CFOCompositeShape::OnRButtonDblClk(UINT nFlags, CPoint point)
{
    if (!FOMembers::ForMembersAt(m_children, point, [&](CFODrawShape* p) { p->OnRButtonDblClk(nFlags, point); }))
        CFODrawPortsShape::OnRButtonDblClk(nFlags, point);
}

void CFOCompositeShape::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (!FOMembers::ForMembersAt(m_children, point, [&](CFODrawShape* p) { p->OnRButtonUp(nFlags, point); }))
        CFODrawPortsShape::OnRButtonUp(nFlags, point);
}

void CFOCompositeShape::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!FOMembers::ForMembersAt(m_children, point, [&](CFODrawShape* p) { p->OnMouseMove(nFlags, point); }))
        CFODrawPortsShape::OnMouseMove(nFlags, point);
}

void CFOCompositeShape::DrawTrackPolygon(CDC* pDC)
{
    FOMembers::DrawTrackPolygon(m_children, pDC);
}

void CFOCompositeShape::OnDraw(CDC* pDC)
{
    FOMembers::Draw(m_children, pDC);
    DrawPorts(pDC, TRUE);
}

void CFOCompositeShape::DrawFocusOutline(CDC* pDC)
{
    FOMembers::DrawOutline(m_points, pDC);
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
    CFOStaticShape* pLabel = FOMembers::HitLabel(m_children, point);
    if (pLabel)
        pLabel->SetOwnerShape(this);
    return pLabel;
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
    FOMembers::SetPropOnMembers(m_children, nPropId, value, bAll);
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
    FOMembers::CollectPorts(shapes, ports);
}

void CFOCompositeShape::CollectAndClearPorts(const CFOCompList& shapes, CFOCompList& ports)
{
    FOMembers::CollectAndClearPorts(shapes, ports);
}

CFOPortShape* CFOCompositeShape::FindPortByKey(const CFOCompList& ports, const CString& strKey)
{
    return FOMembers::FindPortByKey(ports, strKey);
}

void CFOCompositeShape::RelinkByKeys(const CFOCompList& shapes)
{
    FOMembers::RelinkByKeys(*this, shapes, FALSE);
}

void CFOCompositeShape::RebindLinks(const CFOCompList& shapes)
{
    FOMembers::RelinkByKeys(*this, shapes, TRUE);
}

void CFOCompositeShape::StorePortKeys(const CFOCompList& shapes)
{
    FOMembers::StorePortKeys(shapes);
}

// --- members ---

CRect CFOCompositeShape::GetChildrenBoundRect() const
{
    return FOMembers::SpanRects(m_children);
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
