#include "engine/shapes/FOGroupShape.h"

#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOShapeMembers.h"
#include "engine/shapes/FOStaticShape.h"

IMPLEMENT_SERIAL(CFOGroupShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kGroupTypeCode = 89;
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
        FOMembers::Store(ar, m_children);
        return;
    }
    CFODrawPortsShape::Serialize(ar);
    FOMembers::Read(ar, m_children, this);
    RelinkByKeys(m_children);
}

void CFOGroupShape::Create(const RECT& rcPos, CString strCaption)
{
    SetPointCount(4);
    SetCornerPoints(rcPos);
    CFODrawPortsShape::Create(rcPos, strCaption);
}

void CFOGroupShape::UpdateArea(CFOArea* pArea)
{
    if (!pArea || m_points.empty())
        return;
    SetBoxOutline(FOMembers::CollectAreas(m_children, pArea));
}

void CFOGroupShape::UpdateComp()
{
    FOMembers::UpdateComp(m_children);
    UpdateArea(&m_area);
}

void CFOGroupShape::SetOwnerWnd(CWnd* pWnd)
{
    CFODrawPortsShape::SetOwnerWnd(pWnd);
    FOMembers::SetOwnerWnd(m_children, pWnd);
}

void CFOGroupShape::SetModel(CFODataModel* pModel)
{
    CFODrawPortsShape::SetModel(pModel);
    FOMembers::SetModel(m_children, pModel);
}

void CFOGroupShape::Scale(double sx, double sy, double cx, double cy)
{
    FOMembers::Scale(m_children, sx, sy, cx, cy);
    CFODrawPortsShape::Scale(sx, sy, cx, cy);
}

void CFOGroupShape::TrackScale(double sx, double sy, double cx, double cy)
{
    FOMembers::TrackScale(m_children, sx, sy, cx, cy);
    CFODrawPortsShape::TrackScale(sx, sy, cx, cy);
}

void CFOGroupShape::TrackOffset(POINT ptOffset)
{
    FOMembers::TrackOffset(m_children, ptOffset);
    CFODrawPortsShape::TrackOffset(ptOffset);
}

void CFOGroupShape::Offset(POINT ptOffset)
{
    FOMembers::Offset(m_children, ptOffset);
    CFODrawPortsShape::Offset(ptOffset);
}

void CFOGroupShape::Rotate(int nAngle, double cx, double cy)
{
    FOMembers::Rotate(m_children, nAngle, cx, cy);
    CFODrawPortsShape::Rotate(nAngle, cx, cy);
}

void CFOGroupShape::TrackRotate(int nAngle, double cx, double cy)
{
    FOMembers::TrackRotate(m_children, nAngle, cx, cy);
    CFODrawPortsShape::TrackRotate(nAngle, cx, cy);
}

void CFOGroupShape::FitToRect(const RECT& rcTarget)
{
    if (!MoveAndScaleTo(rcTarget))
        return;
    UpdateComp();
    ResetTrackPoints();
    UpdateComp();
}

BOOL CFOGroupShape::MovePoint(int nIndex, int dx, int dy)
{
    CFODrawPortsShape::MovePoint(nIndex, dx, dy);
    FOMembers::MovePoint(m_children, nIndex, dx, dy);
    return TRUE;
}

void CFOGroupShape::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    FOMembers::OnChar(m_children, nChar, nRepCnt, nFlags);
    ApplyCursor();
}

void CFOGroupShape::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!FOMembers::ForMembersAt(m_children, point, [&](CFODrawShape* p) { p->OnLButtonDown(nFlags, point); }))
        CFODrawPortsShape::OnLButtonDown(nFlags, point);
}

void CFOGroupShape::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (!FOMembers::ForMembersAt(m_children, point, [&](CFODrawShape* p) { p->OnLButtonDblClk(nFlags, point); }))
        CFODrawPortsShape::OnLButtonDblClk(nFlags, point);
}

void CFOGroupShape::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!FOMembers::ForMembersAt(m_children, point, [&](CFODrawShape* p) { p->OnLButtonUp(nFlags, point); }))
        CFODrawPortsShape::OnLButtonUp(nFlags, point);
}

void CFOGroupShape::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (!FOMembers::ForMembersAt(m_children, point, [&](CFODrawShape* p) { p->OnRButtonDown(nFlags, point); }))
        CFODrawPortsShape::OnRButtonDown(nFlags, point);
}

void CFOGroupShape::OnRButtonDblClk(UINT nFlags, CPoint point)
{
    if (!FOMembers::ForMembersAt(m_children, point, [&](CFODrawShape* p) { p->OnRButtonDblClk(nFlags, point); }))
        CFODrawPortsShape::OnRButtonDblClk(nFlags, point);
}

void CFOGroupShape::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (!FOMembers::ForMembersAt(m_children, point, [&](CFODrawShape* p) { p->OnRButtonUp(nFlags, point); }))
        CFODrawPortsShape::OnRButtonUp(nFlags, point);
}

void CFOGroupShape::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!FOMembers::ForMembersAt(m_children, point, [&](CFODrawShape* p) { p->OnMouseMove(nFlags, point); }))
        CFODrawPortsShape::OnMouseMove(nFlags, point);
}

void CFOGroupShape::DrawTrackPolygon(CDC* pDC)
{
    FOMembers::DrawTrackPolygon(m_children, pDC);
}

void CFOGroupShape::OnDraw(CDC* pDC)
{
    FOMembers::Draw(m_children, pDC);
    DrawPorts(pDC, TRUE);
}

void CFOGroupShape::DrawFocusOutline(CDC* pDC)
{
    FOMembers::DrawOutline(m_points, pDC);
}

void CFOGroupShape::UpdateRectFromPoints()
{
    SetBoxOutline(GetPointsBoundRect());
}

BOOL CFOGroupShape::TrackMovePoint(int nIndex, int dx, int dy)
{
    if (!CFODrawShape::TrackMovePoint(nIndex, dx, dy))
        return FALSE;
    FOMembers::TrackMovePoint(m_children, nIndex, dx, dy);
    return TRUE;
}

void CFOGroupShape::ResetTrackPoints()
{
    FOMembers::ResetTrackPoints(m_children);
    CFODrawPortsShape::ResetTrackPoints();
}

CRect CFOGroupShape::GetTrackBoundRect() const
{
    return FOMembers::SpanTrackRects(m_children);
}

CRect CFOGroupShape::GetPointsBoundRect() const
{
    return FOMembers::SpanRects(m_children);
}

CFOStaticShape* CFOGroupShape::HitTextChild(CPoint point)
{
    CFOStaticShape* pLabel = FOMembers::HitLabel(m_children, point);
    if (pLabel)
        pLabel->SetOwnerShape(this);
    return pLabel;
}

// --- properties ---

BOOL CFOGroupShape::SetGroupPropValue(const int& nPropId, const FO_VALUE& value, BOOL bAll)
{
    FOMembers::SetPropOnMembers(m_children, nPropId, value, bAll);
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
    FOMembers::CollectPorts(shapes, ports);
}

void CFOGroupShape::CollectAndClearPorts(const CFOCompList& shapes, CFOCompList& ports)
{
    FOMembers::CollectAndClearPorts(shapes, ports);
}

CFOPortShape* CFOGroupShape::FindPortByKey(const CFOCompList& ports, const CString& strKey)
{
    return FOMembers::FindPortByKey(ports, strKey);
}

void CFOGroupShape::RelinkByKeys(const CFOCompList& shapes)
{
    FOMembers::RelinkByKeys(*this, shapes, FALSE);
}

void CFOGroupShape::RebindLinks(const CFOCompList& shapes)
{
    FOMembers::RelinkByKeys(*this, shapes, TRUE);
}

void CFOGroupShape::StorePortKeys(const CFOCompList& shapes)
{
    FOMembers::StorePortKeys(shapes);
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
