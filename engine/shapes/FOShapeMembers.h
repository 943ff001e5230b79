// What a group and a composite do alike with the shapes they hold: pass
// geometry, drawing and input on to them, span them with one rectangle,
// store and read them, and reconnect the links among them by the keys of
// their ports. The two classes have their own bases, so the shared work
// lives here over the member list.
#pragma once

#include "engine/base/FOCompList.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOLinkEnds.h"

#include <vector>

class CFODataModel;
class CFOPortShape;
class CFOStaticShape;

using CFOMemberList = CFOTypedShapeObList<CFODrawShape*>;

namespace FOMembers
{
// Members count as hit this close to their area.
const int kHitTolerance = 8;

// Every member's hit area appended to pArea; the rectangle spanning them.
CRect CollectAreas(const CFOMemberList& members, CFOArea* pArea);
CRect SpanRects(const CFOMemberList& members);
CRect SpanTrackRects(const CFOMemberList& members);

void UpdateComp(const CFOMemberList& members);
// Topmost first, as the members are reached on screen.
void SetOwnerWnd(const CFOMemberList& members, CWnd* pWnd);
void SetModel(const CFOMemberList& members, CFOShapePage* pPage);
void Scale(const CFOMemberList& members, double sx, double sy, double cx, double cy);
void TrackScale(const CFOMemberList& members, double sx, double sy, double cx, double cy);
void Offset(const CFOMemberList& members, POINT ptOffset);
void TrackOffset(const CFOMemberList& members, POINT ptOffset);
// Members that are not rotatable stay as they are.
void Rotate(const CFOMemberList& members, int nAngle, double cx, double cy);
void TrackRotate(const CFOMemberList& members, int nAngle, double cx, double cy);
void MovePoint(const CFOMemberList& members, int nIndex, int dx, int dy);
void TrackMovePoint(const CFOMemberList& members, int nIndex, int dx, int dy);
void ResetTrackPoints(const CFOMemberList& members);
void OnChar(const CFOMemberList& members, UINT nChar, UINT nRepCnt, UINT nFlags);
void DrawTrackPolygon(const CFOMemberList& members, CDC* pDC);
// Members draw without their ports; the container shows its own.
void Draw(const CFOMemberList& members, CDC* pDC);
void DrawOutline(const std::vector<POINT>& points, CDC* pDC);

// f for every member whose area holds the point, topmost first; FALSE when
// none does.
template<class F> BOOL ForMembersAt(const CFOMemberList& members, CPoint point, F&& f)
{
    BOOL bTaken = FALSE;
    for (POSITION pos = members.GetTailPosition(); pos;)
    {
        CFODrawShape* pMember = members.GetPrev(pos);
        if (pMember->PtInShape(point.x, point.y, kHitTolerance))
        {
            f(pMember);
            bTaken = TRUE;
        }
    }
    return bTaken;
}

// The topmost text member whose area holds the point; null when none.
CFOStaticShape* HitLabel(const CFOMemberList& members, CPoint point);

// Sets the property on the shape and, for a group, composite or grid, on
// everything it holds, however deep.
BOOL SetPropDeep(CFODrawShape* pShape, int nPropId, const FO_VALUE& value, BOOL bAll);
void SetPropOnMembers(const CFOMemberList& members, int nPropId, const FO_VALUE& value, BOOL bAll);

// The member count, then every member as an archived object.
void Store(CArchive& ar, const CFOMemberList& members);
// Appends the members read. pOwner is the container being read: a damaged
// file may name it, or any container around it, among its own members,
// which would then draw and release itself without end.
void Read(CArchive& ar, CFOMemberList& members, const CFODrawShape* pOwner);

// --- links among the members ---

// Every link of the list records the keys of its current ports.
void StorePortKeys(const CFOCompList& shapes);
void CollectPorts(const CFOCompList& shapes, CFOCompList& ports);
// The ports of the list's shapes, each with its links dropped.
void CollectAndClearPorts(const CFOCompList& shapes, CFOCompList& ports);
// The first port whose key matches, ignoring case.
CFOPortShape* FindPortByKey(const CFOCompList& ports, const CString& strKey);
// Each end of a link that has a key gets the port found for it; with
// bRebind an unmatched key disconnects that end, keys are rewritten and the
// links clipped and rebuilt. The owner's own (virtual) port collection and
// key search are used.
template<class Owner> void RelinkByKeys(Owner& owner, const CFOCompList& shapes, BOOL bRebind);
void ConnectEnd(CFODrawShape* pShape, CFOPortShape* pPort, BOOL bFrom, BOOL bRebind);
}

template<class Owner> void FOMembers::RelinkByKeys(Owner& owner, const CFOCompList& shapes, BOOL bRebind)
{
    if (shapes.IsEmpty())
        return;
    CFOCompList ports;
    owner.CollectAndClearPorts(shapes, ports);
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(shapes.GetNext(pos));
        IFOLinkEnds* pLink = FOAsLink(pShape);
        if (!pLink)
            continue;
        const CString strFrom = pLink->GetFromPortKey();
        if (!strFrom.IsEmpty())
            ConnectEnd(pShape, owner.FindPortByKey(ports, strFrom), TRUE, bRebind);
        const CString strTo = pLink->GetToPortKey();
        if (!strTo.IsEmpty())
            ConnectEnd(pShape, owner.FindPortByKey(ports, strTo), FALSE, bRebind);
        if (bRebind)
        {
            pLink->ClipToShapes();
            pShape->UpdateComp();
        }
    }
}
