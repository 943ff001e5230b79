/*
 * Passes a container's calls on to the shapes in its member list, and reconnects links by port
 * key. The walks go from the bottom member up or from the topmost down. Read keeps a stack of the
 * containers now being loaded, so that one named among its own descendants is caught.
 * StorePortKeys has to run while the links still hold their ports; RelinkByKeys later gathers the
 * ports with their links dropped, looks each stored key up among them and leaves the joining to
 * ConnectEnd.
 */
#include "engine/shapes/FOShapeMembers.h"

#include "engine/base/FOKindCast.h"
#include "engine/base/FOShapeKinds.h"
#include "engine/shapes/FOContainerShape.h"
#include "engine/shapes/FODrawPortsShape.h"
#include "engine/base/FOGeometry.h"
#include "engine/shapes/FOPortShape.h"
#include "engine/shapes/FOStaticShape.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/Exceptions.h"

#include <algorithm>

namespace {
// The containers whose members are being read, of either kind: a group
// inside a composite inside that group is as endless as a group inside
// itself.
std::vector<const CFODrawShape*>& ContainersBeingLoaded()
{
    // One stack shared by the whole process, innermost container last. It has no lock, so loading
    // has to stay on one thread.
    static std::vector<const CFODrawShape*> containers;
    return containers;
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

// GetNext moves pos on before f runs, so the walk already stands on the following member while f
// works. The head is the bottom member, which makes this the order for painting.
template<class F> void EachHeadFirst(const CFOMemberList& members, F&& f)
{
    for (POSITION pos = members.GetHeadPosition(); pos;)
        f(members.GetNext(pos));
}

template<class F> void EachTailFirst(const CFOMemberList& members, F&& f)
{
    for (POSITION pos = members.GetTailPosition(); pos;)
        f(members.GetPrev(pos));
}
}

namespace FOMembers
{
CRect CollectAreas(const CFOMemberList& members, CFOArea* pArea)
{
    // Emptied even when there are no members; the result is then the zero rectangle.
    pArea->RemoveAll();
    CRect rc(0, 0, 0, 0);
    EachHeadFirst(members, [&](CFODrawShape* pMember) {
        // Each member fills a fresh area, so whatever its UpdateArea does to the one it is given
        // cannot disturb what earlier members added.
        CFOArea scratch;
        pMember->UpdateArea(&scratch);
        pArea->Append(scratch);
        rc = Union(rc, pMember->GetRect());
    });
    return rc;
}

CRect SpanRects(const CFOMemberList& members)
{
    CRect rc(0, 0, 0, 0);
    EachHeadFirst(members, [&](CFODrawShape* p) { rc = Union(rc, p->GetRect()); });
    return rc;
}

CRect SpanTrackRects(const CFOMemberList& members)
{
    CRect rc(0, 0, 0, 0);
    EachHeadFirst(members, [&](CFODrawShape* p) { rc = Union(rc, p->GetTrackBoundRect()); });
    // Normalized last, so callers get left <= right and top <= bottom whatever the members
    // reported.
    rc.NormalizeRect();
    return rc;
}

void UpdateComp(const CFOMemberList& members)
{
    EachHeadFirst(members, [](CFODrawShape* p) { p->UpdateComp(); });
}

void SetOwnerWnd(const CFOMemberList& members, CWnd* pWnd)
{
    EachTailFirst(members, [=](CFODrawShape* p) { p->SetOwnerWnd(pWnd); });
}

void SetModel(const CFOMemberList& members, CFOShapePage* pPage)
{
    EachTailFirst(members, [=](CFODrawShape* p) { p->SetModel(pPage); });
}

void Scale(const CFOMemberList& members, double sx, double sy, double cx, double cy)
{
    EachHeadFirst(members, [=](CFODrawShape* p) { p->Scale(sx, sy, cx, cy); });
}

void TrackScale(const CFOMemberList& members, double sx, double sy, double cx, double cy)
{
    EachHeadFirst(members, [=](CFODrawShape* p) { p->TrackScale(sx, sy, cx, cy); });
}

void Offset(const CFOMemberList& members, POINT ptOffset)
{
    EachHeadFirst(members, [=](CFODrawShape* p) { p->Offset(ptOffset); });
}

void TrackOffset(const CFOMemberList& members, POINT ptOffset)
{
    EachHeadFirst(members, [=](CFODrawShape* p) { p->TrackOffset(ptOffset); });
}

void Rotate(const CFOMemberList& members, int nAngle, double cx, double cy)
{
    EachHeadFirst(members, [=](CFODrawShape* p) {
        // A member that cannot turn is not carried around (cx, cy) either; it keeps its place
        // while the others move.
        if (p->IsRotatable())
            p->Rotate(nAngle, cx, cy);
    });
}

void TrackRotate(const CFOMemberList& members, int nAngle, double cx, double cy)
{
    EachHeadFirst(members, [=](CFODrawShape* p) {
        if (p->IsRotatable())
            p->TrackRotate(nAngle, cx, cy);
    });
}

void MovePoint(const CFOMemberList& members, int nIndex, int dx, int dy)
{
    EachHeadFirst(members, [=](CFODrawShape* p) { p->MovePoint(nIndex, dx, dy); });
}

void TrackMovePoint(const CFOMemberList& members, int nIndex, int dx, int dy)
{
    EachHeadFirst(members, [=](CFODrawShape* p) { p->TrackMovePoint(nIndex, dx, dy); });
}

void ResetTrackPoints(const CFOMemberList& members)
{
    EachHeadFirst(members, [](CFODrawShape* p) { p->ResetTrackPoints(); });
}

void OnChar(const CFOMemberList& members, UINT nChar, UINT nRepCnt, UINT nFlags)
{
    EachTailFirst(members, [=](CFODrawShape* p) { p->OnChar(nChar, nRepCnt, nFlags); });
}

void DrawTrackPolygon(const CFOMemberList& members, CDC* pDC)
{
    EachHeadFirst(members, [=](CFODrawShape* p) { p->DrawTrackPolygon(pDC); });
}

void Draw(const CFOMemberList& members, CDC* pDC)
{
    EachHeadFirst(members, [=](CFODrawShape* p) {
        // The flag is set on the member itself and stays off after the draw, as nothing here turns
        // it on again.
        if (p->IsKindOf(RUNTIME_CLASS(CFODrawPortsShape)))
            p->SetShowPorts(FALSE);
        p->OnDraw(pDC);
    });
}

void DrawOutline(const std::vector<POINT>& points, CDC* pDC)
{
    if (points.empty())
        return;
    // With a hollow brush only the DC's current pen shows, and Polygon joins the last point to the
    // first. The old brush goes back afterwards because the DC belongs to the caller.
    HGDIOBJ hOld = ::SelectObject(pDC->m_hDC, ::GetStockObject(HOLLOW_BRUSH));
    ::Polygon(pDC->m_hDC, points.data(), static_cast<int>(points.size()));
    ::SelectObject(pDC->m_hDC, hOld);
}

CFOStaticShape* HitLabel(const CFOMemberList& members, CPoint point)
{
    for (POSITION pos = members.GetTailPosition(); pos;)
    {
        CFODrawShape* pMember = members.GetPrev(pos);
        // The class test comes first: it is what makes the static_cast below valid.
        if (pMember->IsKindOf(RUNTIME_CLASS(CFOStaticShape)) &&
            pMember->PtInShape(point.x, point.y, kHitTolerance))
            return static_cast<CFOStaticShape*>(pMember);
    }
    return nullptr;
}

BOOL SetPropDeep(CFODrawShape* pShape, int nPropId, const FO_VALUE& value, BOOL bAll)
{
    // A container spreads the value itself through SetGroupPropValue, so nothing below runs for
    // it.
    if (CFOContainerShape* pContainer = dynamic_cast<CFOContainerShape*>(pShape))
        return pContainer->SetGroupPropValue(nPropId, value, bAll);
    // A cell may be null, or may itself be a container or a grid, hence the recursion. The cells'
    // results are dropped; only that of the grid's own SetPropValue is returned.
    if (IFOGridCells* pGrid = FOAsGrid(pShape))
        for (int i = 0; i < pGrid->GetCellCount(); ++i)
            if (CFODrawShape* pCell = pGrid->GetCell(i))
                SetPropDeep(pCell, nPropId, value, bAll);
    return pShape->SetPropValue(nPropId, value);
}

void SetPropOnMembers(const CFOMemberList& members, int nPropId, const FO_VALUE& value, BOOL bAll)
{
    EachHeadFirst(members, [&](CFODrawShape* p) { SetPropDeep(p, nPropId, value, bAll); });
}

void Store(CArchive& ar, const CFOMemberList& members)
{
    // Read expects the count as an int ahead of the members, so the two functions must change
    // together.
    ar << static_cast<int>(members.GetCount());
    EachHeadFirst(members, [&](CFODrawShape* p) { ar << static_cast<const CObject*>(p); });
}

void Read(CArchive& ar, CFOMemberList& members, const CFODrawShape* pOwner)
{
    // A count of zero or less reads nothing. If a read throws, the members appended so far stay in
    // the list.
    int nCount = 0;
    ar >> nCount;
    auto& loading = ContainersBeingLoaded();
    // Pushed before the first member is read, because a member that is a container can lead back
    // into this function. While group B inside group A is read the stack is A, B, so a member of B
    // that resolves to A or to B is refused below.
    loading.push_back(pOwner);
    try
    {
        for (int i = 0; i < nCount; ++i)
        {
            CFODrawShape* pMember = static_cast<CFODrawShape*>(ar.ReadOwnedObject(RUNTIME_CLASS(CFODrawShape)));
            if (!pMember || std::find(loading.begin(), loading.end(), pMember) != loading.end())
                AfxThrowArchiveException(CArchiveException::badIndex);
            pMember->UpdateComp();
            members.AddTail(pMember);
        }
    }
    catch (...)
    {
        // Without this pop a failed load would leave its owner listed, and a later load could
        // refuse a new shape that happens to get the same address.
        loading.pop_back();
        throw;
    }
    loading.pop_back();
}

void StorePortKeys(const CFOCompList& shapes)
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        IFOLinkEnds* pLink = FOAsLink(shapes.GetNext(pos));
        if (!pLink)
            continue;
        // An end without a port records an empty key, which RelinkByKeys passes over.
        pLink->SetFromPortKey(pLink->GetFromPort() ? pLink->GetFromPort()->GetKey() : CString());
        pLink->SetToPortKey(pLink->GetToPort() ? pLink->GetToPort()->GetKey() : CString());
    }
}

void CollectPorts(const CFOCompList& shapes, CFOCompList& ports)
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
        if (CFODrawPortsShape* pShape = dynamic_cast<CFODrawPortsShape*>(shapes.GetNext(pos)))
            ports.AddTailList(&pShape->GetPorts());
}

void CollectAndClearPorts(const CFOCompList& shapes, CFOCompList& ports)
{
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        CFODrawPortsShape* pShape = FOCastToKind<CFODrawPortsShape>(shapes.GetNext(pos));
        if (!pShape)
            continue;
        for (POSITION p = pShape->GetPorts().GetHeadPosition(); p;)
        {
            CFOPortShape* pPort = pShape->GetPorts().GetNext(p);
            // The links go now so that the AddLink calls in ConnectEnd do not add to entries left
            // from before.
            pPort->RemoveAllLinks();
            ports.AddTail(pPort);
        }
    }
}

CFOPortShape* FindPortByKey(const CFOCompList& ports, const CString& strKey)
{
    // Lowered once for the whole search. If ports P1 and p1 are both listed, the earlier one wins.
    const CString key = Lowered(strKey);
    for (POSITION pos = ports.GetHeadPosition(); pos;)
    {
        CFOPortShape* pPort = dynamic_cast<CFOPortShape*>(ports.GetNext(pos));
        if (pPort && Lowered(pPort->GetKey()) == key)
        {
            // More than a lookup: the port found loses its track points and is recomputed before
            // it is handed out.
            pPort->ResetTrackPoints();
            pPort->UpdateComp();
            return pPort;
        }
    }
    return nullptr;
}

// pShape must be a link, which RelinkByKeys checks before calling. With bRebind the link takes
// over the port's own spelling, so a stored key p1 that matched port P1 becomes P1; without it the
// stored key is left alone.
void ConnectEnd(CFODrawShape* pShape, CFOPortShape* pPort, BOOL bFrom, BOOL bRebind)
{
    // An unmatched key changes nothing unless bRebind is set; then the end gets a null port and an
    // empty key.
    if (!pPort && !bRebind)
        return;
    IFOLinkEnds* pLink = FOAsLink(pShape);
    if (pPort)
        pPort->AddLink(pShape);
    const CString strKey = pPort ? pPort->GetKey() : CString();
    if (bFrom)
    {
        pLink->SetFromPort(pPort);
        if (bRebind)
            pLink->SetFromPortKey(strKey);
    }
    else
    {
        pLink->SetToPort(pPort);
        if (bRebind)
            pLink->SetToPortKey(strKey);
    }
}
}
