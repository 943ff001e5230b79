/*
 * Applies a drag to a set of shapes through their track points and draws the result. SetShapes
 * wraps each shape in an actor owned here. Each transform then resets the track points, applies
 * its amounts, adds the actors to m_pending and draws that list. The list outlives a draw, so the
 * DrawPending methods can repeat it, until DrawAndForget, DrawFramesAndForget, SetShapes or Clear
 * empties it. The m_second actors are only stored and freed here; no transform touches them.
 */
#include "engine/view/FOShapeActorManager.h"

#include "engine/lines/FOLinkShape.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOPortShape.h"
#include "engine/shapes/FOShapeActor.h"
#include "framework/DC.h"

IMPLEMENT_DYNCREATE(CFOShapeActorManager, CObject)

namespace {
CRect Normalised(CRect rc)
{
    rc.NormalizeRect();
    return rc;
}

// The point of rc named by a handle index; any other index the centre.
CPoint HandlePointOf(const CRect& rc, int nHandle)
{
    const int cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2;
    switch (nHandle)
    {
    // The indices run clockwise from the top-left: for (0,0,100,50), index 3 is (100,25) and index
    // 5 is (50,50), while -1 gives the centre (50,25).
    case 0: return CPoint(rc.left, rc.top);
    case 1: return CPoint(cx, rc.top);
    case 2: return CPoint(rc.right, rc.top);
    case 3: return CPoint(rc.right, cy);
    case 4: return CPoint(rc.right, rc.bottom);
    case 5: return CPoint(cx, rc.bottom);
    case 6: return CPoint(rc.left, rc.bottom);
    case 7: return CPoint(rc.left, cy);
    default: return CPoint(cx, cy);
    }
}

// bFirst keeps the empty starting rectangle out of the result: joining (0,0,0,0) with
// (10,10,20,20) would otherwise stretch to the origin. Plain minimum and maximum are used because
// UnionRect would skip a rectangle of zero width or height, such as that of a straight line.
CRect Unite(const CRect& a, const CRect& b, BOOL bFirst)
{
    if (bFirst)
        return b;
    return CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom));
}
}

CFOShapeActorManager::CFOShapeActorManager()
    : m_nSecondCount(0), m_nActorCount(0), m_rcBounds(0, 0, 0, 0), m_nRefHandle(0)
{
}

CFOShapeActorManager::~CFOShapeActorManager()
{
    Clear();
}

// Deletes the actors, not their shapes. Pointers to them held elsewhere, as in m_pending, dangle
// afterwards.
void CFOShapeActorManager::DeleteActors(CArray<CFOShapeActor*>& actors)
{
    for (INT_PTR i = 0; i < actors.GetSize(); ++i)
        delete actors[i];
    actors.RemoveAll();
}

void CFOShapeActorManager::BuildActors(CArray<CFOShapeActor*>& actors, const CFOCompList& shapes)
{
    DeleteActors(actors);
    // Null entries are skipped, so there can be fewer actors than list entries; the counts are
    // therefore taken from the arrays.
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
        if (CFODrawShape* pShape = static_cast<CFODrawShape*>(shapes.GetNext(pos)))
            actors.Add(new CFOShapeActor(pShape));
}

void CFOShapeActorManager::SetShapes(const CFOCompList& shapes)
{
    m_rcBounds.SetRectEmpty();
    // Pending entries point into m_actors, whose actors BuildActors is about to delete, so the
    // list is emptied first.
    m_pending.RemoveAll();
    BuildActors(m_actors, shapes);
    m_nActorCount = static_cast<int>(m_actors.GetSize());
    // The bounds are a snapshot of the shapes' rectangles at this call and do not follow later
    // changes; GetTrackBounds gives the live extent of the drag.
    for (int i = 0; i < m_nActorCount; ++i)
        m_rcBounds = Unite(m_rcBounds, Normalised(m_actors[i]->GetShape()->GetRect()), i == 0);
}

void CFOShapeActorManager::SetSecondShapes(const CFOCompList& shapes)
{
    // m_pending can stay as it is, since the transforms here add only actors of the first set to
    // it.
    BuildActors(m_second, shapes);
    m_nSecondCount = static_cast<int>(m_second.GetSize());
}

void CFOShapeActorManager::Clear()
{
    m_pending.RemoveAll();
    DeleteActors(m_actors);
    DeleteActors(m_second);
    m_nActorCount = m_nSecondCount = 0;
}

void CFOShapeActorManager::GetReferencePoint(CPoint& pt)
{
    int nHandle = m_nRefHandle;
    // A port on its own is referred to by its centre, whatever handle is set: -1 falls to the
    // default case. With bounds (10,10,50,30) that gives (30,20), where handle 0 would give
    // (10,10).
    if (m_nActorCount == 1 && dynamic_cast<CFOPortShape*>(m_actors[0]->GetShape()))
        nHandle = -1;
    pt = HandlePointOf(m_rcBounds, nHandle);
}

void CFOShapeActorManager::ResetActors()
{
    for (int i = 0; i < m_nActorCount; ++i)
    {
        CFODrawShape* pShape = m_actors[i]->GetShape();
        pShape->UpdateComp();
        pShape->ResetTrackPoints();
    }
}

BOOL CFOShapeActorManager::AllActorsArePorts() const
{
    // An empty set answers FALSE, so TRUE also guarantees at least one actor.
    if (m_nActorCount == 0)
        return FALSE;
    for (int i = 0; i < m_nActorCount; ++i)
        if (!dynamic_cast<CFOPortShape*>(m_actors[i]->GetShape()))
            return FALSE;
    return TRUE;
}

CRect CFOShapeActorManager::GetTrackBounds() const
{
    CRect rc(0, 0, 0, 0);
    for (int i = 0; i < m_nActorCount; ++i)
        rc = Unite(rc, Normalised(m_actors[i]->GetShape()->GetTrackBoundRect()), i == 0);
    return rc;
}

void CFOShapeActorManager::AddPending(CFOShapeActor* pActor)
{
    // Repeated drag steps add the same actors again; without this check DrawPending would draw
    // each of them once per step.
    for (INT_PTR i = 0; i < m_pending.GetSize(); ++i)
        if (m_pending[i] == pActor)
            return;
    m_pending.Add(pActor);
}

void CFOShapeActorManager::DrawAllUnchanged(CDC* pDC)
{
    for (int i = 0; i < m_nActorCount; ++i)
    {
        m_actors[i]->GetShape()->ResetTrackPoints();
        AddPending(m_actors[i]);
    }
    DrawPending(pDC);
}

// --- applying a drag ---

void CFOShapeActorManager::Offset(CDC* pDC, int dx, int dy, int ex, int ey)
{
    // A zero offset returns before any reset or drawing. DrawAllUnchanged is the call that draws
    // the shapes at rest.
    if (dx == 0 && dy == 0)
        return;
    // Only a link dragged alone takes the special path; among several shapes it is offset like the
    // others.
    CFOLinkShape* pLink = m_nActorCount == 1 ? dynamic_cast<CFOLinkShape*>(m_actors[0]->GetShape()) : nullptr;
    if (pLink)
    {
        // A link dragged alone keeps its bound ends on their ports.
        pLink->ResetTrackFromPoints();
        pLink->TrackOffsetEnds(dx, dy, ex, ey);
        AddPending(m_actors[0]);
    }
    else
    {
        for (int i = 0; i < m_nActorCount; ++i)
        {
            CFODrawShape* pShape = m_actors[i]->GetShape();
            pShape->ResetTrackPoints();
            pShape->TrackOffset(dx, dy, ex, ey);
            AddPending(m_actors[i]);
        }
    }
    DrawPending(pDC);
}

void CFOShapeActorManager::Scale(CDC* pDC, int dx, int dy, double sx, double sy, int nHandle)
{
    // Factors of 1 end the call even when dx or dy is set, so a pure move has to go through
    // Offset.
    if (sx == 1.0 && sy == 1.0)
        return;
    for (int i = 0; i < m_nActorCount; ++i)
    {
        CFODrawShape* pShape = m_actors[i]->GetShape();
        pShape->UpdateComp();
        pShape->ResetTrackPoints();
        if (dx || dy)
            pShape->TrackOffset(-dx, -dy, 0, 0);
        // Each shape scales about the named point of its own rectangle.
        const CPoint ref = HandlePointOf(Normalised(pShape->GetRect()), nHandle);
        // The fixed point comes from the shape's untracked rectangle, not from the common bounds
        // GetReferencePoint uses. For (0,0,100,50) and handle 4 it is (100,50), so with sx 2 the
        // left edge goes to -100.
        pShape->TrackScale(sx, sy, ref.x, ref.y);
        AddPending(m_actors[i]);
    }
    DrawPending(pDC);
}

void CFOShapeActorManager::Rotate(CDC* pDC, int nAngle, int dx, int dy)
{
    if (nAngle == 0)
        return;
    for (int i = 0; i < m_nActorCount; ++i)
    {
        CFODrawShape* pShape = m_actors[i]->GetShape();
        pShape->ResetTrackPoints();
        if (dx || dy)
            pShape->TrackOffset(-dx, -dy, 0, 0);
        const CRect rc = Normalised(pShape->GetRect());
        // Dividing by 2.0 keeps the half unit: a shape 5 units wide at 0 turns about 2.5, where
        // HandlePointOf would round to 2.
        pShape->TrackRotate(nAngle, (rc.left + rc.right) / 2.0, (rc.top + rc.bottom) / 2.0);
        AddPending(m_actors[i]);
    }
    DrawPending(pDC);
}

void CFOShapeActorManager::ResizeByHandle(CDC* pDC, int x, int y, int nHandle, int dx, int dy)
{
    for (int i = 0; i < m_nActorCount; ++i)
    {
        CFODrawShape* pShape = m_actors[i]->GetShape();
        pShape->ResetTrackPoints();
        CRect rc = Normalised(pShape->GetRect());
        // The start rectangle is shifted by the negated offset before the resize: (10,10,50,30)
        // with dx and dy of 5 becomes (5,5,45,25). The point (x, y) is passed on unshifted.
        rc.OffsetRect(-dx, -dy);
        pShape->TrackResizeByHandle(rc, nHandle, CPoint(x, y), 0, 0);
        AddPending(m_actors[i]);
    }
    // Resizing shows outlines through DrawOutline instead of the full track drawing.
    DrawPendingFrames(pDC);
}

void CFOShapeActorManager::MovePoint(CDC* pDC, int ox, int oy, int nIndex, int dx, int dy, int f1, int f2)
{
    if (m_nActorCount == 0)
        return;
    // Moving a point concerns one shape, so only the first actor is used and any others are left
    // alone.
    CFODrawShape* pShape = m_actors[0]->GetShape();
    pShape->ResetTrackPoints();
    pShape->TrackMovePoint(nIndex, dx, dy);
    AddPending(m_actors[0]);
    DrawPendingAll(pDC, ox, oy, f1, f2);
}

// The common body of the five anchor moves, which differ only in the track method that fn calls on
// the first shape. Like the other transforms it resets first, so dx and dy apply to the untracked
// position and not to the previous step.
void CFOShapeActorManager::MoveAnchorBy(CDC* pDC, AnchorFn fn, int dx, int dy)
{
    if (m_nActorCount == 0)
        return;
    CFODrawShape* pShape = m_actors[0]->GetShape();
    pShape->ResetTrackPoints();
    fn(pShape, dx, dy);
    AddPending(m_actors[0]);
    DrawPendingAll(pDC, 0, 0, 0, 0);
}

void CFOShapeActorManager::MoveAnchor(CDC* pDC, int ox, int oy, int dx, int dy, int f1, int f2)
{
    (void)ox, (void)oy, (void)f1, (void)f2;
    MoveAnchorBy(pDC, [](CFODrawShape* p, int x, int y) { return p->TrackAnchor(x, y); }, dx, dy);
}

void CFOShapeActorManager::MoveExtAnchor(CDC* pDC, int ox, int oy, int dx, int dy, int f1, int f2)
{
    (void)ox, (void)oy, (void)f1, (void)f2;
    MoveAnchorBy(pDC, [](CFODrawShape* p, int x, int y) { return p->TrackExtAnchor(x, y); }, dx, dy);
}

void CFOShapeActorManager::MoveThirdAnchor(CDC* pDC, int ox, int oy, int dx, int dy, int f1, int f2)
{
    (void)ox, (void)oy, (void)f1, (void)f2;
    MoveAnchorBy(pDC, [](CFODrawShape* p, int x, int y) { return p->TrackThirdAnchor(x, y); }, dx, dy);
}

void CFOShapeActorManager::MoveFourAnchor(CDC* pDC, int ox, int oy, int dx, int dy, int f1, int f2)
{
    (void)ox, (void)oy, (void)f1, (void)f2;
    MoveAnchorBy(pDC, [](CFODrawShape* p, int x, int y) { return p->TrackFourAnchor(x, y); }, dx, dy);
}

void CFOShapeActorManager::MoveFiveAnchor(CDC* pDC, int ox, int oy, int dx, int dy, int f1, int f2)
{
    (void)ox, (void)oy, (void)f1, (void)f2;
    MoveAnchorBy(pDC, [](CFODrawShape* p, int x, int y) { return p->TrackFiveAnchor(x, y); }, dx, dy);
}

void CFOShapeActorManager::MoveLinkPoint(CDC* pDC, int ox, int oy, int nIndex, int dx, int dy, int f1, int f2)
{
    if (m_nActorCount == 0)
        return;
    // Does nothing when the first shape is not a link. A link is reset with ResetTrackFromPoints,
    // as in Offset, before its point is moved.
    CFOLinkShape* pLink = dynamic_cast<CFOLinkShape*>(m_actors[0]->GetShape());
    if (!pLink)
        return;
    pLink->ResetTrackFromPoints();
    pLink->TrackTransformPoint(nIndex, dx, dy);
    AddPending(m_actors[0]);
    DrawPendingLinkOffset(pDC, ox, oy, f1, f2);
}

// --- drawing ---

void CFOShapeActorManager::DrawPending(CDC* pDC)
{
    // With a null DC nothing is drawn, but the callers have already changed the track points, so a
    // transform can be applied without showing it.
    if (!pDC)
        return;
    for (INT_PTR i = 0; i < m_pending.GetSize(); ++i)
        m_pending[i]->DrawTrack(pDC);
}

void CFOShapeActorManager::DrawPendingAll(CDC* pDC, int ox, int oy, int f1, int f2)
{
    (void)ox, (void)oy, (void)f1, (void)f2;
    DrawPending(pDC);
}

void CFOShapeActorManager::DrawPendingOffset(CDC* pDC, int ox, int oy, int f1, int f2)
{
    // There is no reset here: the shift comes on top of the transform already applied, and it
    // happens even when pDC is null.
    for (INT_PTR i = 0; i < m_pending.GetSize(); ++i)
        m_pending[i]->GetShape()->TrackOffset(-ox, -oy, f1, f2);
    DrawPending(pDC);
}

void CFOShapeActorManager::DrawPendingLinkOffset(CDC* pDC, int ox, int oy, int f1, int f2)
{
    (void)f1, (void)f2;
    // Only links are shifted; other pending shapes are drawn where their track points already are.
    if (ox || oy)
        for (INT_PTR i = 0; i < m_pending.GetSize(); ++i)
            if (CFOLinkShape* pLink = dynamic_cast<CFOLinkShape*>(m_pending[i]->GetShape()))
                pLink->TrackOffsetAll(-ox, -oy);
    DrawPending(pDC);
}

void CFOShapeActorManager::DrawPendingFrames(CDC* pDC)
{
    if (!pDC)
        return;
    for (INT_PTR i = 0; i < m_pending.GetSize(); ++i)
        m_pending[i]->DrawOutline(pDC);
}

void CFOShapeActorManager::DrawAndForget(CDC* pDC)
{
    DrawPending(pDC);
    // Only the pointers are dropped; the actors belong to m_actors and stay ready for the next
    // drag. The list is emptied even when a null DC kept it from being drawn.
    m_pending.RemoveAll();
}

void CFOShapeActorManager::DrawFramesAndForget(CDC* pDC)
{
    DrawPendingFrames(pDC);
    m_pending.RemoveAll();
}
