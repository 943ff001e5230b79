/*
 * Implements a one-point shape that carries the ends of its links along. The transforms run the
 * base class first and then MoveLinkEnds, or MoveLinkTrackEnds for the tracking points, so the
 * links receive the point already moved. The port's key is the name in its property record. A
 * table shared by the ports mirrors that name in lower case so a new key can be checked, and code
 * that changes the name must call RememberKey afterwards.
 */
#include "engine/shapes/FOPortShape.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawPortsShape.h"
#include "engine/base/FOGeometry.h"
#include "engine/shapes/FOLinkEnds.h"
#include "engine/shapes/FOText.h"
#include "framework/Archive.h"
#include "framework/DC.h"

#include <string>
#include <unordered_map>

IMPLEMENT_SERIAL(CFOPortShape, CFODrawShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kPortTypeCode = 90;

// Every living port by its lower-cased key. The random keys repeat from one
// run of the program to the next, so a new key is checked against the keys
// that loaded documents brought in. Entries whose port has since taken
// another key are skipped when looked up.
std::unordered_multimap<std::wstring, const CFOPortShape*>& KeyTable()
{
    // Never destroyed: ports that outlive the other statics at exit still
    // take themselves out of it.
    static auto* table = new std::unordered_multimap<std::wstring, const CFOPortShape*>;
    return *table;
}

// Keys are compared without regard to case: "Ab1" and "aB1" both become "ab1".
std::wstring Lower(const CString& s)
{
    CString l(s);
    l.MakeLower();
    return std::wstring(l.GetString());
}

// Calls GetKey on the listed pointers, so a port has to leave the table before it is destroyed.
bool KeyInUse(const CString& strKey)
{
    const std::wstring key = Lower(strKey);
    auto range = KeyTable().equal_range(key);
    for (auto it = range.first; it != range.second; ++it)
        if (Lower(it->second->GetKey()) == key)
            return true;
    return false;
}
}

// Fractions of 0.5 stand for the centre of the parent's rectangle. The key comes later, from
// Create, Attach, CopyFrom or loading.
CFOPortShape::CFOPortShape() : m_links(10), m_pParent(nullptr), m_dXFraction(0.5), m_dYFraction(0.5)
{
    SetPointCount(1);
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        pRecord->SetType(kPortTypeCode);
    m_bShadow = FALSE;
    ApplyDefaultStyle();
}

// Starts from a default base and leaves the work to CopyFrom, as assignment does. The parent stays
// null until SetParent or Attach names one.
CFOPortShape::CFOPortShape(const CFOPortShape& source)
    : CFODrawShape(), m_links(10), m_pParent(nullptr), m_dXFraction(0.5), m_dYFraction(0.5)
{
    CopyFrom(source);
}

CFOPortShape::~CFOPortShape()
{
    // Without this the table would keep a pointer to a dead port, and the next key check could
    // read it.
    ForgetKey();
    RemoveAllLinks();
}

void CFOPortShape::CopyFrom(const CFOPortShape& source)
{
    // Copying a port onto itself would empty the link list before reading it.
    if (&source == this)
        return;
    CFODrawShape::CopyFrom(source);
    m_dXFraction = source.m_dXFraction;
    m_dYFraction = source.m_dYFraction;
    RemoveAllLinks();
    for (POSITION pos = source.m_links.GetHeadPosition(); pos;)
        m_links.AddTail(source.m_links.GetNext(pos)->Copy());
    // The copy now has the source's key, which is why the table allows several ports under one
    // key. RenewKeys gives the copy a key of its own.
    RememberKey();
}

CFODrawShape* CFOPortShape::Copy() const
{
    return new CFOPortShape(*this);
}

void CFOPortShape::Serialize(CArchive& ar)
{
    CFODrawShape::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << DWORD(0) << DWORD(0) << m_dXFraction << m_dYFraction;
        return;
    }
    DWORD dwReserved = 0;
    // Both reserved values are read into the same variable and dropped, but they must be consumed
    // so that the fractions are read from the right place.
    ar >> dwReserved >> dwReserved >> m_dXFraction >> m_dYFraction;
    RememberKey();
}

void CFOPortShape::RememberKey()
{
    // The old entry goes first, so a port is listed at most once. m_strTableKey remembers the
    // listed spelling, since by now the record may already hold a new name. An empty key is not
    // listed.
    ForgetKey();
    m_strTableKey = Lower(GetKey()).c_str();
    if (!m_strTableKey.IsEmpty())
        KeyTable().emplace(std::wstring(m_strTableKey.GetString()), this);
}

void CFOPortShape::ForgetKey()
{
    if (m_strTableKey.IsEmpty())
        return;
    auto range = KeyTable().equal_range(std::wstring(m_strTableKey.GetString()));
    for (auto it = range.first; it != range.second; ++it)
    {
        // Other ports may share the key, so only the entry pointing to this port is erased. The
        // loop must stop there, because erasing invalidates the iterator.
        if (it->second == this)
        {
            KeyTable().erase(it);
            break;
        }
    }
    m_strTableKey.Empty();
}

CString CFOPortShape::GetKey() const
{
    const CFOCompProperties* pRecord = ReadDefaultProperty();
    return pRecord ? pRecord->GetName() : CString();
}

void CFOPortShape::SetKey(const CString& strKey)
{
    if (CFOCompProperties* pRecord = GetDefaultProperty())
    {
        // The name is written before RememberKey, which reads it back through GetKey. Without a
        // record neither step happens.
        pRecord->SetName(strKey);
        RememberKey();
    }
}

CString CFOPortShape::MakeUniqueKey()
{
    // Draws again until no listed port has the key. The result is not reserved: it counts as taken
    // only once SetKey has listed it.
    CString strKey;
    do
        FORandomNumberString(strKey);
    while (KeyInUse(strKey));
    return strKey;
}

BOOL CFOPortShape::SetPropValue(const int& nPropId, const FO_VALUE& value)
{
    const BOOL bResult = CFODrawShape::SetPropValue(nPropId, value);
    // The name can also be changed as a property, past SetKey, so the table is brought up to date
    // here too.
    if (bResult && nPropId == P_ID_NAME)
        RememberKey();
    return bResult;
}

void CFOPortShape::Create(const RECT& rcPos, CString strCaption)
{
    SetPointCount(1);
    // The port sits in the middle of the rectangle: left 10, right 30, top 20 and bottom 60 give
    // (20, 40).
    m_points[0] = POINT{(rcPos.left + rcPos.right) / 2, (rcPos.top + rcPos.bottom) / 2};
    m_pParent = nullptr;
    if (CFOCompProperties* pRecord = GetDefaultProperty())
        pRecord->SetCaption(strCaption);
    SetKey(MakeUniqueKey());
    BakeMatrix();
    UpdateComp();
}

void CFOPortShape::Attach(int x, int y, CFODrawPortsShape* pParent)
{
    SetPointCount(1);
    m_points[0] = POINT{x, y};
    m_pParent = pParent;
    SetKey(MakeUniqueKey());
    BakeMatrix();
    UpdateComp();
}

void CFOPortShape::RenewKeys()
{
    SetKey(MakeUniqueKey());
}

CSize CFOPortShape::GetPortSize() const
{
    const CFOCompProperties* pRecord = ReadDefaultProperty();
    return pRecord ? CSize(pRecord->GetPortWidth(), pRecord->GetPortHeight()) : CSize(8, 8);
}

void CFOPortShape::UpdateArea(CFOArea* pArea)
{
    if (!pArea || GetPointCount() != 1)
        return;
    const CSize size = GetPortSize();
    // Halves are whole numbers: size 8 at x 100 spans 96 to 104, and size 9 gives the same span
    // because 9 / 2 is 4.
    const int hw = size.cx / 2, hh = size.cy / 2;
    const POINT c = m_points[0];
    const POINT box[4] = {{c.x - hw, c.y - hh}, {c.x - hw, c.y + hh}, {c.x + hw, c.y + hh}, {c.x + hw, c.y - hh}};
    pArea->SetPoints(box, 4);
    m_rcPosition = pArea->GetBoundRect();
}

// List members for which FOAsLink gives null are passed over. The port passes itself along so the
// link can tell which of its ends to move.
void CFOPortShape::MoveLinkEnds()
{
    if (m_points.empty())
        return;
    const POINT pt = m_points[0];
    for (POSITION pos = m_links.GetHeadPosition(); pos;)
        if (IFOLinkEnds* pLink = FOAsLink(m_links.GetNext(pos)))
            pLink->SetEndPointAtPort(this, pt.x, pt.y);
}

void CFOPortShape::MoveLinkTrackEnds()
{
    // Without tracking points there is no position to hand on, and the links' tracking ends stay
    // as they are.
    if (GetTrackPointCount() == 0)
        return;
    const POINT pt = TrackOrCurrentPoints()[0];
    for (POSITION pos = m_links.GetHeadPosition(); pos;)
        if (IFOLinkEnds* pLink = FOAsLink(m_links.GetNext(pos)))
            pLink->SetTrackEndAtPort(this, pt.x, pt.y);
}

void CFOPortShape::Scale(double sx, double sy, double cx, double cy)
{
    CFODrawShape::Scale(sx, sy, cx, cy);
    MoveLinkEnds();
}

void CFOPortShape::Rotate(int nAngle, double cx, double cy)
{
    CFODrawShape::Rotate(nAngle, cx, cy);
    MoveLinkEnds();
}

BOOL CFOPortShape::MovePoint(int nIndex, int dx, int dy)
{
    CFODrawShape::MovePoint(nIndex, dx, dy);
    MoveLinkEnds();
    return TRUE;
}

void CFOPortShape::Offset(POINT ptOffset)
{
    CFODrawShape::Offset(ptOffset);
    MoveLinkEnds();
}

void CFOPortShape::TrackScale(double sx, double sy, double cx, double cy)
{
    CFODrawShape::TrackScale(sx, sy, cx, cy);
    MoveLinkTrackEnds();
}

void CFOPortShape::TrackRotate(int nAngle, double cx, double cy)
{
    CFODrawShape::TrackRotate(nAngle, cx, cy);
    MoveLinkTrackEnds();
}

void CFOPortShape::TrackOffset(POINT ptOffset)
{
    CFODrawShape::TrackOffset(ptOffset);
    MoveLinkTrackEnds();
}

BOOL CFOPortShape::TrackMovePoint(int nIndex, int dx, int dy)
{
    // When the base class refuses the move, the links are left alone.
    if (!CFODrawShape::TrackMovePoint(nIndex, dx, dy))
        return FALSE;
    MoveLinkTrackEnds();
    return TRUE;
}

void CFOPortShape::DrawFigure(CDC* pDC, POINT pt)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    const CSize size = GetPortSize();
    // The figure reaches a quarter of the size to each side, half the extent of the port's box:
    // size 8 at (100, 50) is drawn from (98, 48) to (102, 52), while the box spans 96 to 104
    // across.
    POINT corners[2] = {{pt.x - size.cx / 4, pt.y - size.cy / 4}, {pt.x + size.cx / 4, pt.y + size.cy / 4}};
    ::LPtoDP(pDC->m_hAttribDC ? pDC->m_hAttribDC : pDC->m_hDC, corners, 2);
    HDC hdc = pDC->m_hDC;
    // The corners are device pixels by now, so the mapping is reset to MM_TEXT with zero origins;
    // otherwise they would be transformed a second time. Restoring the saved state undoes this for
    // the caller.
    const int nSaved = ::SaveDC(hdc);
    ::SetMapMode(hdc, MM_TEXT);
    ::SetViewportOrgEx(hdc, 0, 0, nullptr);
    ::SetWindowOrgEx(hdc, 0, 0, nullptr);
    const int l = corners[0].x, t = corners[0].y, r = corners[1].x, b = corners[1].y;
    const int mx = (l + r) / 2, my = (t + b) / 2;
    // A port without a record is drawn as option 0, the rectangle. Options other than 0, 1 and 2
    // draw nothing.
    switch (pRecord ? pRecord->GetPortOption() : 0)
    {
    case 0:
        ::Rectangle(hdc, l, t, r, b);
        break;
    case 1:
        ::Ellipse(hdc, l, t, r, b);
        break;
    case 2:
    {
        const POINT diamond[5] = {{l, my}, {mx, b}, {r, my}, {mx, t}, {l, my}};
        ::Polygon(hdc, diamond, 5);
        break;
    }
    default:
        break;
    }
    ::RestoreDC(hdc, nSaved);
}

void CFOPortShape::DrawFlat(CDC* pDC)
{
    if (GetPointCount() == 1)
        DrawFigure(pDC, m_points[0]);
}

void CFOPortShape::DrawBody(CDC* pDC)
{
    DrawFlat(pDC);
}

void CFOPortShape::DrawTrackPolygon(CDC* pDC)
{
    CFODrawShape::DrawTrackPolygon(pDC);
    if (GetTrackPointCount() != 0)
        DrawFigure(pDC, TrackOrCurrentPoints()[0]);
    // The links are drawn along with the port, so their outlines follow it while it is dragged.
    for (POSITION pos = m_links.GetHeadPosition(); pos;)
        m_links.GetNext(pos)->DrawTrackPolygon(pDC);
}

void CFOPortShape::GetResizeHandles(CArray<CPoint>& handles)
{
    // An emptied list means that the port offers no resize handles, whatever the caller's array
    // held before.
    handles.RemoveAll();
}

void CFOPortShape::GetSpotPoints(CArray<CPoint>& spots)
{
    spots.RemoveAll();
}

void CFOPortShape::UpdateRectFromPoints()
{
    CFODrawShape::UpdateRectFromPoints();
    const CSize size = GetPortSize();
    // One point has no extent of its own, so the rectangle is widened by half the port size on
    // each side.
    m_rcPosition.InflateRect(size.cx / 2, size.cy / 2);
}

CRect CFOPortShape::GetTrackBoundRect() const
{
    CRect rc = CFODrawShape::GetTrackBoundRect();
    const CSize size = GetPortSize();
    rc.InflateRect(size.cx / 2, size.cy / 2);
    return rc;
}

CPoint CFOPortShape::GetPosition() const
{
    return m_points.empty() ? CPoint(0, 0) : CPoint(m_points[0]);
}

void CFOPortShape::SetPosition(POINT pt)
{
    if (m_points.empty())
        SetPointCount(1);
    CPoint base(pt);
    // The point is taken back through the matrix, so that a base point transformed by that matrix
    // lands on pt again. It is stored only when base points are already kept or a transform
    // exists.
    GetOrCreateMatrix()->InverseTransformPoint(base);
    if (!KeptBasePoints().empty() || HasTransform())
        OwnBasePoints()[0] = base;
    m_points[0] = pt;
    // Tracking points from before the move would no longer match the new position.
    ResetTrackPoints();
    UpdateComp();
    for (POSITION pos = m_links.GetHeadPosition(); pos;)
        if (IFOLinkEnds* pLink = FOAsLink(m_links.GetNext(pos)))
            pLink->SetEndPointAtPort(this, pt.x, pt.y);
}

void CFOPortShape::MoveToRect(const RECT& rc)
{
    // With left 100, right 300 and an x fraction of 0.25 the port goes to x 150. The fractions
    // themselves do not change, so the port keeps its relative place when its parent is resized.
    SetPosition(CPoint(FORound(rc.left + (rc.right - rc.left) * m_dXFraction),
                       FORound(rc.top + (rc.bottom - rc.top) * m_dYFraction)));
}

void CFOPortShape::TrackToRect(const RECT& rc)
{
    SetTrackPosition(CPoint(FORound(rc.left + (rc.right - rc.left) * m_dXFraction),
                            FORound(rc.top + (rc.bottom - rc.top) * m_dYFraction)));
}

CPoint CFOPortShape::GetTrackPosition() const
{
    return GetTrackPointCount() == 0 ? CPoint(0, 0) : CPoint(TrackOrCurrentPoints()[0]);
}

void CFOPortShape::SetTrackPosition(POINT pt)
{
    EnsureTrackPoints();
    std::vector<POINT>& track = TrackStore();
    // Guarantees that element 0 exists before it is written.
    if (track.empty())
        track.resize(1);
    track[0] = pt;
    for (POSITION pos = m_links.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = m_links.GetNext(pos);
        if (IFOLinkEnds* pLink = FOAsLink(pShape))
        {
            // The reset has to come first; done afterwards it would discard the tracking end just
            // set.
            pShape->ResetTrackPoints();
            pLink->SetTrackEndAtPort(this, pt.x, pt.y);
        }
    }
}

BOOL CFOPortShape::HitTest(POINT pt) const
{
    if (m_points.empty())
        return FALSE;
    CRect rc(0, 0, 0, 0);
    FOBoundRectOfPoints(rc, m_points.data(), GetPointCount());
    const CSize size = GetPortSize();
    rc.InflateRect(size.cx / 2, size.cy / 2);
    // Left and top edges count as inside, right and bottom do not: in a box from 96 to 104, x 96
    // hits and x 104 misses.
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

void CFOPortShape::AddLink(CFODrawShape* pLink)
{
    // A link is listed once, so it is moved once per change and counted once by GetLinkCount.
    if (pLink && !m_links.Find(pLink))
        m_links.AddTail(pLink);
}

void CFOPortShape::RemoveLink(CFODrawShape* pLink)
{
    if (POSITION pos = m_links.Find(pLink))
        m_links.RemoveAt(pos);
}

void CFOPortShape::RemoveAllLinks()
{
    // Only the list is emptied; no method of the links is called, so they are not told here that
    // the port let go of them.
    m_links.RemoveAll();
}

int CFOPortShape::CollectShapes(CFODrawPortsShape* (IFOLinkEnds::*pick)(const CFOPortShape*) const,
                                CFOCompList& shapes)
{
    // Shapes are appended to what the caller's list already holds. The count goes by links, so two
    // links leading to the same shape count as 2.
    int n = 0;
    for (POSITION pos = m_links.GetHeadPosition(); pos;)
        if (IFOLinkEnds* pLink = FOAsLink(m_links.GetNext(pos)))
            if (CFODrawPortsShape* pShape = (pLink->*pick)(this))
            {
                shapes.AddTail(pShape);
                ++n;
            }
    return n;
}

int CFOPortShape::CollectLinksWithEnd(BOOL (IFOLinkEnds::*isEnd)(const CFOPortShape*) const, CFOCompList& links)
{
    int n = 0;
    for (POSITION pos = m_links.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = m_links.GetNext(pos);
        IFOLinkEnds* pLink = FOAsLink(pShape);
        // isEnd is one of the link's own tests, which lets outgoing and incoming links share this
        // loop. The list is appended to, not cleared.
        if (pLink && (pLink->*isEnd)(this))
        {
            links.AddTail(pShape);
            ++n;
        }
    }
    return n;
}

int CFOPortShape::CollectConnectedShapes(CFOCompList& shapes)
{
    return CollectShapes(&IFOLinkEnds::GetOppositeShape, shapes);
}

int CFOPortShape::CollectSourceShapes(CFOCompList& shapes)
{
    return CollectShapes(&IFOLinkEnds::GetFromShapeOfToPort, shapes);
}

int CFOPortShape::CollectTargetShapes(CFOCompList& shapes)
{
    return CollectShapes(&IFOLinkEnds::GetToShapeOfFromPort, shapes);
}

int CFOPortShape::CollectOutgoingLinks(CFOCompList& links)
{
    return CollectLinksWithEnd(&IFOLinkEnds::IsFromPort, links);
}

int CFOPortShape::CollectIncomingLinks(CFOCompList& links)
{
    return CollectLinksWithEnd(&IFOLinkEnds::IsToPort, links);
}

void CFOPortShape::SetFractions(double fx, double fy)
{
    m_dXFraction = fx;
    m_dYFraction = fy;
}

BOOL CFOPortShape::IsCenterPort() const
{
    // The exact comparison works because 0.5 has an exact binary form. A port at 0.49 is not a
    // centre port.
    return FOGetGlobals().bCentrePort && m_dXFraction == 0.5 && m_dYFraction == 0.5;
}

void CFOPortShape::ReconnectLinks()
{
    // k keeps the key the port had on entry. SetKey changes the port's key inside the loop, while
    // links further down the list still name the old one.
    CString k = GetKey();
    k.MakeLower();
    for (POSITION pos = m_links.GetHeadPosition(); pos;)
    {
        IFOLinkEnds* pLink = FOAsLink(m_links.GetNext(pos));
        if (!pLink)
            continue;
        CString strFrom = pLink->GetFromPortKey();
        strFrom.MakeLower();
        // An empty stored key never matches, so a link without one is not tied to a port that has
        // no key either.
        if (!strFrom.IsEmpty() && strFrom == k)
        {
            const CString n = MakeUniqueKey();
            pLink->SetFromPortKey(n);
            SetKey(n);
            pLink->SetFromPort(this);
        }
        CString strTo = pLink->GetToPortKey();
        strTo.MakeLower();
        if (!strTo.IsEmpty() && strTo == k)
        {
            const CString n = MakeUniqueKey();
            pLink->SetToPortKey(n);
            SetKey(n);
            pLink->SetToPort(this);
        }
    }
}
