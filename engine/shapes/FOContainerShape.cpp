/*
 * Makes a list of member shapes behave as one shape. Changes of position, size, rotation, window
 * and page go both to the members, through FOMembers, and to the container's own ports-shape base.
 * UpdateComp works the other way, from the members up to the container's area. Mouse input goes to
 * the members under the pointer, and to the base only when none is there. Links among members
 * survive copying and storing through port keys, which must be stored before and matched after.
 */
#include "engine/shapes/FOContainerShape.h"

#include "engine/shapes/FOShapeMembers.h"
#include "engine/shapes/FOStaticShape.h"
#include "framework/Archive.h"

CFOContainerShape::CFOContainerShape() : m_children(10)
{
    // The container paints nothing of its own: OnDraw shows only members and ports.
    m_bFill = FALSE;
    m_bLine = FALSE;
    m_bShadow = FALSE;
    m_bRotatable = TRUE;
}

void CFOContainerShape::CopyContainer(const CFOContainerShape& source)
{
    // Links remember their ports' keys so the copies can find their copied
    // ports again.
    const_cast<CFOContainerShape&>(source).StorePortKeys(source.m_children);
    // The base state comes first, then the members one by one; links are matched only when every
    // copy is in the list, since a link may come before its port.
    CFODrawPortsShape::CopyFrom(source);
    for (POSITION pos = source.m_children.GetHeadPosition(); pos;)
        AddChild(source.m_children.GetNext(pos)->Copy());
    RelinkByKeys(m_children);
    // Set again after CopyFrom, so a copy can be rotated whatever the source's flag was.
    m_bRotatable = TRUE;
}

CFOContainerShape::~CFOContainerShape()
{
    m_children.RemoveAll();
}

void CFOContainerShape::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        // Comes before anything is written, so the links go out with current keys.
        StorePortKeys(m_children);
        CFODrawPortsShape::Serialize(ar);
        FOMembers::Store(ar, m_children);
        return;
    }
    CFODrawPortsShape::Serialize(ar);
    // Members are added to the list as it stands; nothing is cleared here. CFOCompositeShape,
    // whose loading replaces the members, has a load path of its own for that reason.
    FOMembers::Read(ar, m_children, this);
    RelinkByKeys(m_children);
}

void CFOContainerShape::Create(const RECT& rcPos, CString strCaption)
{
    // The four points must exist before the corners can be written into them.
    SetPointCount(4);
    SetCornerPoints(rcPos);
    CFODrawPortsShape::Create(rcPos, strCaption);
}

void CFOContainerShape::UpdateComp()
{
    // Members first: the container's area is gathered from theirs, so a nested container has to be
    // up to date before the outer one looks at it.
    FOMembers::UpdateComp(m_children);
    UpdateArea(&Area());
}

void CFOContainerShape::SetOwnerWnd(CWnd* pWnd)
{
    CFODrawPortsShape::SetOwnerWnd(pWnd);
    FOMembers::SetOwnerWnd(m_children, pWnd);
}

void CFOContainerShape::SetModel(CFOShapePage* pPage)
{
    CFODrawPortsShape::SetModel(pPage);
    // Reaches the members in the list at the time of the call; CFOCompositeShape::AddChild hands
    // no page or window to a later one.
    FOMembers::SetModel(m_children, pPage);
}

// --- geometry: the members first, then the container's own points ---

void CFOContainerShape::Scale(double sx, double sy, double cx, double cy)
{
    // Members and container get the same factors and the same centre, which keeps the members in
    // place relative to each other and to the outline. The other transformations follow the same
    // rule.
    FOMembers::Scale(m_children, sx, sy, cx, cy);
    CFODrawPortsShape::Scale(sx, sy, cx, cy);
}

void CFOContainerShape::TrackScale(double sx, double sy, double cx, double cy)
{
    FOMembers::TrackScale(m_children, sx, sy, cx, cy);
    CFODrawPortsShape::TrackScale(sx, sy, cx, cy);
}

void CFOContainerShape::TrackOffset(POINT ptOffset)
{
    FOMembers::TrackOffset(m_children, ptOffset);
    CFODrawPortsShape::TrackOffset(ptOffset);
}

void CFOContainerShape::Offset(POINT ptOffset)
{
    FOMembers::Offset(m_children, ptOffset);
    CFODrawPortsShape::Offset(ptOffset);
}

void CFOContainerShape::Rotate(int nAngle, double cx, double cy)
{
    FOMembers::Rotate(m_children, nAngle, cx, cy);
    CFODrawPortsShape::Rotate(nAngle, cx, cy);
}

void CFOContainerShape::TrackRotate(int nAngle, double cx, double cy)
{
    FOMembers::TrackRotate(m_children, nAngle, cx, cy);
    CFODrawPortsShape::TrackRotate(nAngle, cx, cy);
}

BOOL CFOContainerShape::MovePoint(int nIndex, int dx, int dy)
{
    // The base's result is not looked at: the members are moved and TRUE is returned in any case.
    CFODrawPortsShape::MovePoint(nIndex, dx, dy);
    FOMembers::MovePoint(m_children, nIndex, dx, dy);
    return TRUE;
}

BOOL CFOContainerShape::TrackMovePoint(int nIndex, int dx, int dy)
{
    // Here the container's own point decides: on FALSE no member is touched. The call goes to
    // CFODrawShape directly, past the ports-shape version.
    if (!CFODrawShape::TrackMovePoint(nIndex, dx, dy))
        return FALSE;
    FOMembers::TrackMovePoint(m_children, nIndex, dx, dy);
    return TRUE;
}

void CFOContainerShape::ResetTrackPoints()
{
    FOMembers::ResetTrackPoints(m_children);
    CFODrawPortsShape::ResetTrackPoints();
}

CRect CFOContainerShape::GetTrackBoundRect() const
{
    // Taken from the members' tracked rectangles alone; the container's own track points have no
    // part in it.
    return FOMembers::SpanTrackRects(m_children);
}

void CFOContainerShape::UpdateRectFromPoints()
{
    // GetPointsBoundRect is virtual, so a composite with members gets their span as its new box.
    SetBoxOutline(GetPointsBoundRect());
}

// --- input and drawing ---

void CFOContainerShape::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Characters go to the members only; the ports-shape base does not see them.
    FOMembers::OnChar(m_children, nChar, nRepCnt, nFlags);
    ApplyCursor();
}

void CFOContainerShape::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The base handler is the fallback for a point where no member took the call. A member that is
    // itself a container applies the same rule to its own members. All the mouse handlers below
    // work this way.
    if (!FOMembers::ForMembersAt(m_children, point, [&](CFODrawShape* p) { p->OnLButtonDown(nFlags, point); }))
        CFODrawPortsShape::OnLButtonDown(nFlags, point);
}

void CFOContainerShape::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (!FOMembers::ForMembersAt(m_children, point, [&](CFODrawShape* p) { p->OnLButtonDblClk(nFlags, point); }))
        CFODrawPortsShape::OnLButtonDblClk(nFlags, point);
}

void CFOContainerShape::OnLButtonUp(UINT nFlags, CPoint point)
{
    // The target is looked up afresh by position and not remembered from the button press, so a
    // release over another member goes to that one.
    if (!FOMembers::ForMembersAt(m_children, point, [&](CFODrawShape* p) { p->OnLButtonUp(nFlags, point); }))
        CFODrawPortsShape::OnLButtonUp(nFlags, point);
}

void CFOContainerShape::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (!FOMembers::ForMembersAt(m_children, point, [&](CFODrawShape* p) { p->OnRButtonDown(nFlags, point); }))
        CFODrawPortsShape::OnRButtonDown(nFlags, point);
}

void CFOContainerShape::OnRButtonDblClk(UINT nFlags, CPoint point)
{
    if (!FOMembers::ForMembersAt(m_children, point, [&](CFODrawShape* p) { p->OnRButtonDblClk(nFlags, point); }))
        CFODrawPortsShape::OnRButtonDblClk(nFlags, point);
}

void CFOContainerShape::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (!FOMembers::ForMembersAt(m_children, point, [&](CFODrawShape* p) { p->OnRButtonUp(nFlags, point); }))
        CFODrawPortsShape::OnRButtonUp(nFlags, point);
}

void CFOContainerShape::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!FOMembers::ForMembersAt(m_children, point, [&](CFODrawShape* p) { p->OnMouseMove(nFlags, point); }))
        CFODrawPortsShape::OnMouseMove(nFlags, point);
}

void CFOContainerShape::DrawTrackPolygon(CDC* pDC)
{
    FOMembers::DrawTrackPolygon(m_children, pDC);
}

void CFOContainerShape::OnDraw(CDC* pDC)
{
    // Members first, so that the ports are painted over them and stay visible.
    FOMembers::Draw(m_children, pDC);
    DrawPorts(pDC, TRUE);
}

void CFOContainerShape::DrawFocusOutline(CDC* pDC)
{
    // Uses the container's own points, not the members, so the outline is only as current as the
    // last UpdateComp or transformation.
    FOMembers::DrawOutline(m_points, pDC);
}

CFOStaticShape* CFOContainerShape::HitTextChild(CPoint point)
{
    CFOStaticShape* pLabel = FOMembers::HitLabel(m_children, point);
    // AddLabel sets the owner only on labels it makes; setting it at each hit covers labels that
    // joined the members in another way.
    if (pLabel)
        pLabel->SetOwnerShape(this);
    return pLabel;
}

// --- properties ---

BOOL CFOContainerShape::SetGroupPropValue(const int& nPropId, const FO_VALUE& value, BOOL bAll)
{
    // The members are set first, but the result returned is the container's own; whether a member
    // took the value is not reported.
    FOMembers::SetPropOnMembers(m_children, nPropId, value, bAll);
    return SetPropValue(nPropId, value);
}

BOOL CFOContainerShape::GetGroupPropValue(FO_VALUE& value, const int& nPropId, BOOL bAll)
{
    (void)bAll;
    // Answers from the container's own record. A member set separately may hold a different value,
    // and bAll changes nothing.
    return GetPropValue(value, nPropId);
}

// --- links among the members ---

void CFOContainerShape::CollectChildPorts(const CFOCompList& shapes, CFOCompList& ports)
{
    FOMembers::CollectPorts(shapes, ports);
}

void CFOContainerShape::CollectAndClearPorts(const CFOCompList& shapes, CFOCompList& ports)
{
    FOMembers::CollectAndClearPorts(shapes, ports);
}

CFOPortShape* CFOContainerShape::FindPortByKey(const CFOCompList& ports, const CString& strKey)
{
    return FOMembers::FindPortByKey(ports, strKey);
}

void CFOContainerShape::RelinkByKeys(const CFOCompList& shapes)
{
    // Differs from RebindLinks only in the last flag passed to FOMembers::RelinkByKeys; loading
    // and copying use this form.
    FOMembers::RelinkByKeys(*this, shapes, FALSE);
}

void CFOContainerShape::RebindLinks(const CFOCompList& shapes)
{
    FOMembers::RelinkByKeys(*this, shapes, TRUE);
}

void CFOContainerShape::StorePortKeys(const CFOCompList& shapes)
{
    FOMembers::StorePortKeys(shapes);
}

// --- members ---

void CFOContainerShape::RemoveChild(CFODrawShape* pShape)
{
    POSITION pos = m_children.Find(pShape);
    if (!pos)
        return;
    // The list gives up its hold on the shape here, so a caller that goes on using pShape needs a
    // reference of its own.
    m_children.RemoveAt(pos);
    UpdateComp();
}

void CFOContainerShape::RemoveChildren(const CFOCompList& shapes)
{
    // Shapes that are not members are passed over, and the area is recomputed once, after the last
    // removal.
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
        if (POSITION at = m_children.Find(shapes.GetNext(pos)))
            m_children.RemoveAt(at);
    UpdateComp();
}

void CFOContainerShape::RemoveAllChildren()
{
    m_children.RemoveAll();
    // With the list empty, a composite's UpdateArea falls back on its own rectangle.
    UpdateComp();
}
