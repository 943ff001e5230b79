/*
 * Gives a shape a list of ports and keeps them in step with it: moving, scaling, rotating and
 * dragging points are done by the base class first and then repeated on the ports. The ports are
 * also the way to the rest of the drawing. A query goes from a port to its links, from a link to
 * the port at its far end, and from there through GetParent to the neighbouring shape. The list
 * and the parent pointers of its ports therefore have to change together. The collecting methods
 * append to the caller's list without clearing it.
 */
#include "engine/shapes/FODrawPortsShape.h"

#include "engine/shapes/FOCompProperties.h"
#include "engine/base/FOGeometry.h"
#include "engine/shapes/FOLinkEnds.h"
#include "engine/shapes/FOPortShape.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/Exceptions.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CFODrawPortsShape, CFODrawShape, VERSIONABLE_SCHEMA | 3)

namespace {
// Ports inside this far from an edge are hit only by their own box.
const int kPortEdgeMargin = 20;

// A link's end on pShape and its other end; both null when neither end lies
// on pShape (the source end first, when both do).
struct LinkEndsSeen
{
    CFOPortShape* pOwn;
    CFOPortShape* pOther;
};

// The ends are told apart by the parent of their ports, so a port whose parent is not set is not
// recognised. pOther can be null beside a valid pOwn, when the far end is not connected. For a
// link from the shape to itself, pOwn is the source port and pOther the target port.
LinkEndsSeen EndsSeenFrom(const CFODrawPortsShape* pShape, CFODrawShape* pLink)
{
    IFOLinkEnds* pEnds = FOAsLink(pLink);
    if (!pEnds)
        return {nullptr, nullptr};
    CFOPortShape* pFrom = pEnds->GetFromPort();
    CFOPortShape* pTo = pEnds->GetToPort();
    if (pFrom && pFrom->GetParent() == pShape)
        return {pFrom, pTo};
    if (pTo && pTo->GetParent() == pShape)
        return {pTo, pFrom};
    return {nullptr, nullptr};
}
}

CFODrawPortsShape::CFODrawPortsShape() : m_ports(10)
{
    if (CFOCompProperties* pRecord = GetDefaultProperty())
    {
        pRecord->SetPenWidth(1);
        pRecord->SetPenColor(RGB(0, 0, 0));
    }
    ResetTrackPen();
}

// The base is built empty on purpose: CopyFrom, which also serves existing objects, copies the
// base part along with the ports.
CFODrawPortsShape::CFODrawPortsShape(const CFODrawPortsShape& source) : CFODrawShape(), m_ports(10)
{
    CopyFrom(source);
}

// A link can hold a port beyond the life of this shape, so the ports must lose their parent
// pointer here.
CFODrawPortsShape::~CFODrawPortsShape()
{
    RemoveAllPorts();
}

void CFODrawPortsShape::CopyFrom(const CFODrawPortsShape& source)
{
    // Without this test a shape copied onto itself would drop its ports below and then find none
    // to copy.
    if (&source == this)
        return;
    CFODrawShape::CopyFrom(source);
    m_rcPosition = source.GetRect();
    RemoveAllPorts();
    for (POSITION pos = source.m_ports.GetHeadPosition(); pos;)
    {
        CFOPortShape* pCopy = static_cast<CFOPortShape*>(source.m_ports.GetNext(pos)->Copy());
        // The copy gets this shape as its parent, so that queries through the port lead here and
        // not to the source.
        pCopy->SetParent(this);
        m_ports.AddTail(pCopy);
    }
}

CFODrawShape* CFODrawPortsShape::Copy() const
{
    return new CFODrawPortsShape(*this);
}

// The order is the base record, the port count, then the ports, and both directions must keep to
// it. Loading replaces the ports the shape had. A count of zero or less leaves it with none.
void CFODrawPortsShape::Serialize(CArchive& ar)
{
    CFODrawShape::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << m_ports.GetCount();
        for (POSITION pos = m_ports.GetHeadPosition(); pos;)
            ar << static_cast<const CObject*>(m_ports.GetNext(pos));
        return;
    }
    RemoveAllPorts();
    int nCount = 0;
    ar >> nCount;
    // Each port costs bytes of the stream: a damaged count ends at the end of
    // the data, with nothing allocated ahead.
    for (int i = 0; i < nCount; ++i)
    {
        // A port has one parent shape: one read before is refused. Links
        // find their ports by key and hold them by count.
        CFOPortShape* pPort = static_cast<CFOPortShape*>(ar.ReadOwnedObject(RUNTIME_CLASS(CFOPortShape)));
        if (!pPort)
            AfxThrowArchiveException(CArchiveException::badIndex);
        // Holds the port while it is listed and given its parent; the Release below gives this
        // hold back.
        pPort->AddRef();
        AddPort(pPort);
        pPort->SetParent(this);
        pPort->Release();
    }
}

// Changes the ports and the stored rectangle only; the shape's own points are not recomputed here.
void CFODrawPortsShape::SetRect(const RECT& rc, double dX, double dY)
{
    for (POSITION pos = m_ports.GetHeadPosition(); pos;)
        m_ports.GetNext(pos)->SetRect(rc, dX, dY);
    m_rcPosition = rc;
}

void CFODrawPortsShape::RenewKeys()
{
    for (POSITION pos = m_ports.GetHeadPosition(); pos;)
        m_ports.GetNext(pos)->RenewKeys();
}

// The ports get the same factors about the same centre as the outline, so they keep their place on
// it. TrackScale does this for the track points alone, and the two rotations follow the same
// pattern.
void CFODrawPortsShape::Scale(double sx, double sy, double cx, double cy)
{
    CFODrawShape::Scale(sx, sy, cx, cy);
    for (POSITION pos = m_ports.GetHeadPosition(); pos;)
        m_ports.GetNext(pos)->Scale(sx, sy, cx, cy);
}

void CFODrawPortsShape::TrackScale(double sx, double sy, double cx, double cy)
{
    CFODrawShape::TrackScale(sx, sy, cx, cy);
    for (POSITION pos = m_ports.GetHeadPosition(); pos;)
        m_ports.GetNext(pos)->TrackScale(sx, sy, cx, cy);
}

void CFODrawPortsShape::Rotate(int nAngle, double cx, double cy)
{
    CFODrawShape::Rotate(nAngle, cx, cy);
    for (POSITION pos = m_ports.GetHeadPosition(); pos;)
        m_ports.GetNext(pos)->Rotate(nAngle, cx, cy);
}

void CFODrawPortsShape::TrackRotate(int nAngle, double cx, double cy)
{
    CFODrawShape::TrackRotate(nAngle, cx, cy);
    for (POSITION pos = m_ports.GetHeadPosition(); pos;)
        m_ports.GetNext(pos)->TrackRotate(nAngle, cx, cy);
}

// Refuses an empty or inverted target and then changes nothing. Offset and Scale are virtual, so a
// derived shape carries along whatever it adds to them.
BOOL CFODrawPortsShape::MoveAndScaleTo(const RECT& rcTarget)
{
    const int tw = rcTarget.right - rcTarget.left, th = rcTarget.bottom - rcTarget.top;
    if (tw <= 0 || th <= 0)
        return FALSE;
    const CRect r = GetRect();
    const double sx = static_cast<double>(tw) / r.Width();
    const double sy = static_cast<double>(th) / r.Height();
    // The move comes first, so that the target's top left corner is also the shape's and stays
    // fixed while scaling. From (10,10)-(110,60) to (0,0)-(200,200), the shape moves by (-10,-10)
    // and is then scaled by 2 and 4 about (0,0).
    Offset(rcTarget.left - r.left, rcTarget.top - r.top);
    Scale(sx, sy, rcTarget.left, rcTarget.top);
    return TRUE;
}

void CFODrawPortsShape::FitToRect(const RECT& rcTarget)
{
    if (!MoveAndScaleTo(rcTarget))
        return;
    // The track points still describe the old place, so they are brought back to the current
    // points before the shape is updated.
    ResetTrackPoints();
    UpdateComp();
}

BOOL CFODrawPortsShape::MovePoint(int nIndex, int dx, int dy)
{
    CFODrawShape::MovePoint(nIndex, dx, dy);
    for (POSITION pos = m_ports.GetHeadPosition(); pos;)
        m_ports.GetNext(pos)->MovePoint(nIndex, dx, dy);
    return TRUE;
}

void CFODrawPortsShape::Offset(POINT ptOffset)
{
    CFODrawShape::Offset(ptOffset);
    for (POSITION pos = m_ports.GetHeadPosition(); pos;)
        m_ports.GetNext(pos)->Offset(ptOffset.x, ptOffset.y);
}

// Places the ports from the whole rectangle instead of shifting them by a distance, so the
// rectangle has to be up to date before this is called.
void CFODrawPortsShape::OnMoved()
{
    const CRect rc = GetRect();
    for (POSITION pos = m_ports.GetHeadPosition(); pos;)
        m_ports.GetNext(pos)->MoveToRect(rc);
}

void CFODrawPortsShape::DrawTrackPolygon(CDC* pDC)
{
    CFODrawShape::DrawTrackPolygon(pDC);
    DrawTrackHook(pDC);
}

void CFODrawPortsShape::DrawShadow(CDC* pDC)
{
    if (!m_points.empty())
        DrawPolygonShadow(pDC, m_points.data(), GetPointCount());
}

void CFODrawPortsShape::OnDraw(CDC* pDC)
{
    CFODrawShape::OnDraw(pDC);
    // Drawn after the shape itself, so that the ports lie on top of it.
    DrawPorts(pDC, TRUE);
}

// Ports are left out of printed output. A shape without a property record counts as visible.
void CFODrawPortsShape::DrawPorts(CDC* pDC, BOOL bShow)
{
    if (!bShow || !m_bShowPorts || !pDC || pDC->IsPrinting())
        return;
    CFOCompProperties* pRecord = GetDefaultProperty();
    if (pRecord && !pRecord->IsVisible())
        return;
    for (POSITION pos = m_ports.GetHeadPosition(); pos;)
        m_ports.GetNext(pos)->OnDraw(pDC);
}

void CFODrawPortsShape::UpdateRectFromPoints()
{
    CFODrawShape::UpdateRectFromPoints();
}

BOOL CFODrawPortsShape::TrackMovePoint(int nIndex, int dx, int dy)
{
    // When the base refuses the point, the ports' track points stay as they were, so shape and
    // ports do not drift apart.
    if (!CFODrawShape::TrackMovePoint(nIndex, dx, dy))
        return FALSE;
    for (POSITION pos = m_ports.GetHeadPosition(); pos;)
        m_ports.GetNext(pos)->TrackMovePoint(nIndex, dx, dy);
    return TRUE;
}

void CFODrawPortsShape::TrackOffset(POINT ptOffset)
{
    CFODrawShape::TrackOffset(ptOffset);
    for (POSITION pos = m_ports.GetHeadPosition(); pos;)
        m_ports.GetNext(pos)->TrackOffset(ptOffset);
}

void CFODrawPortsShape::ResetTrackPoints()
{
    // Only the points (back to the current ones, without a copy): the
    // anchors' track copies stay as they are.
    DropTrackPoints();
    for (POSITION pos = m_ports.GetHeadPosition(); pos;)
        m_ports.GetNext(pos)->ResetTrackPoints();
}

// --- the port list ---

void CFODrawPortsShape::ReconnectPortLinks()
{
    for (POSITION pos = m_ports.GetHeadPosition(); pos;)
        m_ports.GetNext(pos)->ReconnectLinks();
}

// The list is not searched first: a port added twice would be listed twice, and then moved twice
// by each Offset. The caller has to see to it that the port is not listed yet.
void CFODrawPortsShape::AddPort(CFOPortShape* pPort)
{
    if (!pPort)
        return;
    m_ports.AddTail(pPort);
    pPort->SetParent(this);
}

void CFODrawPortsShape::AddPorts(const CFOCompList& ports)
{
    for (POSITION pos = ports.GetHeadPosition(); pos;)
    {
        CFOPortShape* pPort = dynamic_cast<CFOPortShape*>(ports.GetNext(pos));
        // Entries that are not ports are passed over.
        if (!pPort)
            continue;
        pPort->SetParent(this);
        m_ports.AddTail(pPort);
    }
}

void CFODrawPortsShape::RemovePort(CFOPortShape* pPort)
{
    POSITION pos = m_ports.Find(pPort);
    // A port that is not in this list keeps its parent, which may be another shape.
    if (!pos)
        return;
    // Cleared before the port leaves the list, since RemoveAt may give up the last hold on it.
    pPort->SetParent(nullptr);
    m_ports.RemoveAt(pos);
}

void CFODrawPortsShape::RemovePorts(const CFOCompList& ports)
{
    for (POSITION pos = ports.GetHeadPosition(); pos;)
        if (CFOPortShape* pPort = dynamic_cast<CFOPortShape*>(ports.GetNext(pos)))
            RemovePort(pPort);
}

// Takes the ports off the shape but leaves their links connected; DisconnectAllPorts does the
// reverse, cutting the links and keeping the ports.
void CFODrawPortsShape::RemoveAllPorts()
{
    for (POSITION pos = m_ports.GetHeadPosition(); pos;)
        m_ports.GetNext(pos)->SetParent(nullptr);
    m_ports.RemoveAll();
}

void CFODrawPortsShape::DisconnectAllPorts()
{
    for (POSITION pos = m_ports.GetHeadPosition(); pos;)
        m_ports.GetNext(pos)->RemoveAllLinks();
}

// Runs one collecting method of the port class on each port and adds up the answers, so the result
// covers this call only, whatever the list held before.
int CFODrawPortsShape::CollectFromPorts(int (CFOPortShape::*collect)(CFOCompList&), CFOCompList& list)
{
    int n = 0;
    for (POSITION pos = m_ports.GetHeadPosition(); pos;)
        n += (m_ports.GetNext(pos)->*collect)(list);
    return n;
}

int CFODrawPortsShape::CollectConnectedShapes(CFOCompList& shapes)
{
    return CollectFromPorts(&CFOPortShape::CollectConnectedShapes, shapes);
}

int CFODrawPortsShape::CollectSourceShapes(CFOCompList& shapes)
{
    return CollectFromPorts(&CFOPortShape::CollectSourceShapes, shapes);
}

int CFODrawPortsShape::CollectTargetShapes(CFOCompList& shapes)
{
    return CollectFromPorts(&CFOPortShape::CollectTargetShapes, shapes);
}

// Nothing is filtered out: a link listed at two ports of this shape is appended twice and counted
// twice.
int CFODrawPortsShape::CollectLinks(CFOCompList& links)
{
    int n = 0;
    for (POSITION pos = m_ports.GetHeadPosition(); pos;)
    {
        CFOPortShape* pPort = m_ports.GetNext(pos);
        links.AddTailList(&pPort->GetLinks());
        n += pPort->GetLinkCount();
    }
    return n;
}

int CFODrawPortsShape::CollectOutgoingLinks(CFOCompList& links)
{
    return CollectFromPorts(&CFOPortShape::CollectOutgoingLinks, links);
}

int CFODrawPortsShape::CollectIncomingLinks(CFOCompList& links)
{
    return CollectFromPorts(&CFOPortShape::CollectIncomingLinks, links);
}

// Gathers the outgoing links afresh on each call, so a caller testing many links does better to
// collect them once.
BOOL CFODrawPortsShape::IsOutgoingLink(CFODrawShape* pLink)
{
    CFOCompList links;
    CollectOutgoingLinks(links);
    return links.Find(pLink) != nullptr;
}

// A link between two different shapes runs one way and is found by one of the two calls. With
// pOther equal to this shape, a link from the shape to itself can be found by both.
void CFODrawPortsShape::CollectLinksWith(CFODrawPortsShape* pOther, CFOCompList& links)
{
    CollectLinksTo(pOther, links);
    CollectLinksFrom(pOther, links);
}

// Only for OutgoingLinks and IncomingLinks: the far end is the target port for the first and the
// source port for any other kind. Links with an open far end are passed over.
void CFODrawPortsShape::CollectLinksEndingOn(LinkKind kind, CFODrawPortsShape* pOther, CFOCompList& links)
{
    CFOCompList candidates;
    CollectLinksOfKind(kind, candidates);
    for (POSITION pos = candidates.GetHeadPosition(); pos;)
    {
        FOIUnknown* pShape = candidates.GetNext(pos);
        IFOLinkEnds* pLink = FOAsLink(pShape);
        if (!pLink)
            continue;
        CFOPortShape* pEnd = kind == OutgoingLinks ? pLink->GetToPort() : pLink->GetFromPort();
        if (pEnd && pEnd->GetParent() == pOther)
            links.AddTail(pShape);
    }
}

void CFODrawPortsShape::CollectLinksTo(CFODrawPortsShape* pOther, CFOCompList& links)
{
    CollectLinksEndingOn(OutgoingLinks, pOther, links);
}

void CFODrawPortsShape::CollectLinksFrom(CFODrawPortsShape* pOther, CFOCompList& links)
{
    CollectLinksEndingOn(IncomingLinks, pOther, links);
}

// Null has two meanings here: the link does not touch this shape, or its far end is not connected.
// GetOwnPort tells them apart, being null only in the first case.
CFOPortShape* CFODrawPortsShape::GetOtherPort(CFODrawShape* pLink)
{
    return EndsSeenFrom(this, pLink).pOther;
}

CFOPortShape* CFODrawPortsShape::GetOwnPort(CFODrawShape* pLink)
{
    return EndsSeenFrom(this, pLink).pOwn;
}

void CFODrawPortsShape::CollectLinksAtPort(CFOPortShape* pPort, CFOCompList& links)
{
    CFOCompList all;
    CollectLinks(all);
    for (POSITION pos = all.GetHeadPosition(); pos;)
    {
        FOIUnknown* pShape = all.GetNext(pos);
        IFOLinkEnds* pLink = FOAsLink(pShape);
        // Without the test of pPort, a null port would match every link that has an open end.
        if (pLink && pPort && (pLink->GetFromPort() == pPort || pLink->GetToPort() == pPort))
            links.AddTail(pShape);
    }
}

CFODrawPortsShape* CFODrawPortsShape::GetOtherShape(CFODrawShape* pLink)
{
    CFOPortShape* pPort = GetOtherPort(pLink);
    // A port that has been taken off its shape has no parent and gives null as well.
    return pPort ? pPort->GetParent() : nullptr;
}

int CFODrawPortsShape::CollectLinksOfKind(LinkKind kind, CFOCompList& links)
{
    switch (kind)
    {
    case OutgoingLinks: return CollectOutgoingLinks(links);
    case IncomingLinks: return CollectIncomingLinks(links);
    default: return CollectLinks(links);
    }
}

// Goes depth first, with the caller's list serving as the record of shapes already seen; a shape
// in it on entry is neither appended nor walked through. The result counts only the shapes
// appended at this level. For A to B to C, a walk from A appends B and C but returns 1, so the
// total has to be taken from the list.
int CFODrawPortsShape::WalkLinks(LinkKind kind, CFOCompList& shapes)
{
    CFOCompList links;
    CollectLinksOfKind(kind, links);
    int nAppended = 0;
    for (POSITION pos = links.GetHeadPosition(); pos;)
    {
        CFODrawPortsShape* pOther = GetOtherShape(static_cast<CFODrawShape*>(links.GetNext(pos)));
        if (!pOther || shapes.Find(pOther))
            continue;
        ++nAppended;
        // Appended before going deeper, which is what ends the walk on a cycle. The starting shape
        // is not entered in advance: with A to B and B back to A, a walk from A gives B, then A.
        shapes.AddTail(pOther);
        pOther->WalkLinks(kind, shapes);
    }
    return nAppended;
}

int CFODrawPortsShape::CollectAllConnectedShapes(CFOCompList& shapes)
{
    return WalkLinks(AllLinks, shapes);
}

int CFODrawPortsShape::CollectDownstreamShapes(CFOCompList& shapes)
{
    return WalkLinks(OutgoingLinks, shapes);
}

int CFODrawPortsShape::CollectUpstreamShapes(CFOCompList& shapes)
{
    return WalkLinks(IncomingLinks, shapes);
}

// Works in two steps. A port whose own box is hit wins, the last one listed if several are, which
// is also the one drawn on top. Failing that, a point well inside the shape takes the nearest
// port.
CFOPortShape* CFODrawPortsShape::HitTestPort(POINT pt)
{
    CFOPortShape* pHit = nullptr;
    for (POSITION pos = m_ports.GetHeadPosition(); pos;)
    {
        CFOPortShape* pPort = m_ports.GetNext(pos);
        if (pPort->HitTest(pt))
            pHit = pPort;
    }
    if (pHit)
        return pHit;

    CRect rc = GetRect();
    // The margin is at most half the side, so the rectangle never turns inside out. A shape of 100
    // by 60 at the origin keeps (20,20)-(80,40). Up to 40 units of width or height nothing
    // remains, and only direct hits count.
    const int cx = std::min(rc.Width() / 2, kPortEdgeMargin);
    const int cy = std::min(rc.Height() / 2, kPortEdgeMargin);
    rc.DeflateRect(cx, cy);
    if (!(pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom))
        return nullptr;
    CFOPortShape* pNearest = nullptr;
    int nBest = 0;
    for (POSITION pos = m_ports.GetHeadPosition(); pos;)
    {
        CFOPortShape* pPort = m_ports.GetNext(pos);
        const CPoint p = pPort->GetPosition();
        // Cut to whole units, so distances of 7.2 and 7.9 are equal, and the port listed first is
        // kept.
        const int d = static_cast<int>(FODistance(p.x, p.y, pt.x, pt.y));
        if (!pNearest || d < nBest)
        {
            pNearest = pPort;
            nBest = d;
        }
    }
    return pNearest;
}

// Compares the fractions exactly, so it finds only ports given the very same values; of several,
// the last listed is returned. GetCenterPort, by contrast, allows a tolerance and returns the
// first.
CFOPortShape* CFODrawPortsShape::FindPort(double fx, double fy)
{
    CFOPortShape* pFound = nullptr;
    for (POSITION pos = m_ports.GetHeadPosition(); pos;)
    {
        CFOPortShape* pPort = m_ports.GetNext(pos);
        if (pPort->GetXFraction() == fx && pPort->GetYFraction() == fy)
            pFound = pPort;
    }
    return pFound;
}

CFOPortShape* CFODrawPortsShape::CreatePort(double fx, double fy)
{
    return CreatePortFrom(nullptr, fx, fy);
}

// Uses the given port, or a new one when pPort is null. Fractions run from the top left corner:
// with left 10 and width 100, an fx of 0.25 puts the port at x 35. They are not limited to 0 to 1,
// so a port can lie outside. The caller gets the pointer without a count of its own.
CFOPortShape* CFODrawPortsShape::CreatePortFrom(CFOPortShape* pPort, double fx, double fy)
{
    const CRect rc = GetRect();
    const int x = FORound(rc.left + rc.Width() * fx);
    const int y = FORound(rc.top + rc.Height() * fy);
    if (!pPort)
        pPort = new CFOPortShape;
    pPort->Attach(x, y, this);
    pPort->SetFractions(fx, fy);
    pPort->AddRef();
    AddPort(pPort);
    pPort->Release();
    pPort->SetParent(this);
    return pPort;
}

CFOPortShape* CFODrawPortsShape::CreatePortAt(POINT pt)
{
    return CreatePortFromAt(nullptr, pt);
}

// The reverse of the calculation in CreatePortFrom: in a rectangle from x 10 to 110, a point at 35
// gives 0.25, which leads back to 35.
CFOPortShape* CFODrawPortsShape::CreatePortFromAt(CFOPortShape* pPort, POINT pt)
{
    const CRect rc = GetRect();
    return CreatePortFrom(pPort, static_cast<double>(pt.x - rc.left) / rc.Width(),
                          static_cast<double>(pt.y - rc.top) / rc.Height());
}

// 0 is the centre; 1 to 8 run clockwise from the top left corner, so 3 is the top right corner and
// 8 the middle of the left side. Any other number is taken as 1.
CFOPortShape* CFODrawPortsShape::CreatePortByPosition(int nPosition)
{
    static const double kFractions[9][2] = {
        {0.5, 0.5}, {0, 0}, {0.5, 0}, {1, 0}, {1, 0.5}, {1, 1}, {0.5, 1}, {0, 1}, {0, 0.5},
    };
    if (nPosition < 0 || nPosition > 8)
        nPosition = 1;
    return CreatePort(kFractions[nPosition][0], kFractions[nPosition][1]);
}

CFOPortShape* CFODrawPortsShape::GetCenterPort() const
{
    for (POSITION pos = m_ports.GetHeadPosition(); pos;)
    {
        CFOPortShape* pPort = m_ports.GetNext(pos);
        const double fx = pPort->GetXFraction(), fy = pPort->GetYFraction();
        // The tolerance admits ports placed by a point, which seldom hit the centre exactly: at 50
        // units into a width of 101 the fraction is about 0.495.
        if (fx >= 0.49 && fx <= 0.51 && fy >= 0.49 && fy <= 0.51)
            return pPort;
    }
    return nullptr;
}
