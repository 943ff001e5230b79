// Dragging: band selection, the zoom box, moving the selection, resizing by
// a handle, moving an anchor, a point or a link's end, rotating, resizing
// the page and panning. While the button is down only outlines move (drawn
// by the actor manager with an inverting pen); the release turns the whole
// drag into one undoable edit or one change of the view.
#include "engine/view/FODrawView.h"

#include "engine/lines/FOLinkShape.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOFormProperties.h"
#include "engine/model/FOSizePortAction.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOCompositeShape.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/base/FOGeometry.h"
#include "engine/shapes/FOPortShape.h"
#include "engine/shapes/FOStaticShape.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {
const UINT kCursorMove = 28230;
const UINT kCursorSize = 28251;
const UINT kCursorRotate = 28303;
const UINT kCursorPanArmed = 28356;
const UINT kCursorPanning = 28357;
const UINT kCursorZoom = 28371;

enum
{
    kZoomPressed = 4,
    kZoomDragging = 5,
    kResizeDragging = 9,
    kPageResizeDragging = 14,
    kPanPressed = 51,
    kPanDragging = 52,
    kLineEndDragging = 57,
    kMoveDragging = 59,
    kEditPointDragging = 61,
    kAnchorLast = 71,
    kRotateDragging = 74,
};

// The fixed point of a scaling by each handle: the opposite handle.
int OppositeHandle(int nHandle)
{
    return nHandle >= 0 && nHandle <= 7 ? (nHandle + 4) % 8 : 8;
}

const CFOCompProperties* Record(CFODrawShape* p)
{
    return p ? p->ReadDefaultProperty() : nullptr;
}

BOOL Flag(CFODrawShape* p, BOOL (CFOCompProperties::*fn)() const)
{
    const CFOCompProperties* r = Record(p);
    return r && (r->*fn)();
}

// Only the larger of the two offsets survives; on a tie dx goes.
void KeepLargerAxis(int& dx, int& dy)
{
    if (std::abs(dx) > std::abs(dy))
        dy = 0;
    else
        dx = 0;
}

CPoint HandleOf(const CRect& rc, int nHandle)
{
    const int cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2;
    const CPoint pts[8] = { { rc.left, rc.top },    { cx, rc.top },         { rc.right, rc.top },
                            { rc.right, cy },       { rc.right, rc.bottom }, { cx, rc.bottom },
                            { rc.left, rc.bottom }, { rc.left, cy } };
    return nHandle >= 0 && nHandle <= 7 ? pts[nHandle] : CPoint(cx, cy);
}

// A client DC in page units, prepared for inverting outlines.
class TrackDC
{
public:
    explicit TrackDC(CFODrawView* pView) : m_pView(pView), m_dc(pView)
    {
        pView->OnPrepareDC(&m_dc);
        pView->PrepareTrackDC(&m_dc, TRUE);
    }
    ~TrackDC() { m_pView->RestoreTrackDC(&m_dc); }
    CDC* operator->() { return &m_dc; }
    CDC* Get() { return &m_dc; }

private:
    CFODrawView* m_pView;
    CClientDC m_dc;
};
}

// --- the lists and the outlines ---

void CFODrawView::ResetTracking()
{
    m_actors.Clear();
    m_trackList.RemoveAll();
    m_trackList2.RemoveAll();
    m_rcTrack.SetRectEmpty();
}

// A dragged point follows the same rule as a drawn one: the grid catches
// it only while the grid is shown and snapping is on.
CPoint CFODrawView::SnapToShownGrid(int x, int y) const
{
    CFOFormProperties* pForm = m_pModel ? m_pModel->GetFormProperties() : nullptr;
    if (!pForm || !pForm->IsGridVisible())
        return CPoint(x, y);
    return SnapToGrid(x, y);
}

void CFODrawView::ClearCachedShapes()
{
    m_trackList2.RemoveAll();
}

void CFODrawView::BeginTracking(const CFOCompList& shapes)
{
    ResetTracking();
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
        if (FOIUnknown* p = shapes.GetNext(pos))
        {
            m_trackList.AddTail(p);
            m_trackList2.AddTail(p);
        }
    m_actors.SetShapes(m_trackList2);
}

void CFODrawView::InvalidateTrackRect(CDC* pDC)
{
    CRect rc(m_rcTrack);
    LogicalToDeviceRect(rc);
    OnTrackRectChanged(rc);
    m_actors.DrawAndForget(pDC);
}

// --- clamps (page units) ---

int CFODrawView::ClampPointsToPage(const CPoint& ref, CPoint* pts, int nCount)
{
    (void)ref;
    if (!m_pModel || !m_pModel->GetKeepInside())
        return 1;
    int w = 400000, h = 400000;
    if (!m_pModel->GetFormMode())
    {
        const CRect rc = GetFormRect();
        w = rc.Width();
        h = rc.Height();
    }
    for (int i = 0; i < nCount; ++i)
    {
        pts[i].x = std::min<LONG>(std::max<LONG>(pts[i].x, 0), w);
        pts[i].y = std::min<LONG>(std::max<LONG>(pts[i].y, 0), h);
    }
    return 1;
}

int CFODrawView::ClampPointsToPage2(const CPoint& ref, CPoint* pts, int nCount)
{
    (void)ref;
    if (!m_pModel || !m_pModel->GetKeepInside() || m_pModel->GetFormMode())
        return 1;
    const CRect rc = GetFormRect();
    for (int i = 0; i < nCount; ++i)
    {
        pts[i].x = std::min<LONG>(std::max<LONG>(pts[i].x, 0), rc.Width());
        pts[i].y = std::min<LONG>(std::max<LONG>(pts[i].y, 0), rc.Height());
    }
    return 1;
}

int CFODrawView::ClampPointsToMargins(const CPoint& ref, CPoint* pts, int nCount)
{
    (void)ref;
    for (int i = 0; i < nCount; ++i)
    {
        pts[i].x = std::min<LONG>(std::max<LONG>(pts[i].x, 0), 400000);
        pts[i].y = std::min<LONG>(std::max<LONG>(pts[i].y, 0), 400000);
    }
    return 1;
}

// The page-unit point of a drag step with the grid and the spots applied;
// the cursor tells whether a spot caught it.
CPoint CFODrawView::TrackPoint(UINT nFlags, CPoint point, UINT nCursor)
{
    (void)nFlags;
    CPoint pt(point);
    DeviceToLogicalPoint(pt);
    pt = SnapToShownGrid(pt.x, pt.y);
    UINT nShown = nCursor;
    if (m_bSnapToSpots && m_pModel)
    {
        POINT spot = pt;
        if (m_pModel->HitTestSpot(m_selection, spot, pt, FALSE))
        {
            pt = spot;
            nShown = FO_CURSOR_SPOT;
        }
    }
    SetCursorById(nShown);
    return pt;
}

CFOPortShape* CFODrawView::LinkPortAt(CFODrawShape* pShape, int nIndex) const
{
    CFOLinkShape* pLink = dynamic_cast<CFOLinkShape*>(pShape);
    if (!pLink)
        return nullptr;
    return nIndex == 0 ? pLink->GetFromPort() : pLink->GetToPort();
}

// --- mouse ---

BOOL CFODrawView::TrackButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    switch (m_nMouseState)
    {
    case FO_STATE_ZOOM_ARMED:
        SetCursorById(kCursorZoom);
        m_nMouseState = kZoomPressed;
        m_ptDownClient = point;
        return TRUE;
    case FO_STATE_PAN_ARMED:
        SetCursorById(kCursorPanning);
        m_nMouseState = kPanPressed;
        m_ptPanStart = point;
        BeginCapture();
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CFODrawView::TrackMouseMove(UINT nFlags, CPoint point)
{
    const int nState = m_nMouseState;
    const BOOL bDragStart = point != m_ptDownClient;
    switch (nState)
    {
    case FO_STATE_BAND_PRESSED:
        if (m_bNoSelect)
            return TRUE;
        BeginCapture();
        // The press emptied the selection: its repaint goes first, or it
        // would later paint over the inverted band.
        UpdateWindow();
        DrawSelectBand(m_ptDownClient.x, m_ptDownClient.y);
        m_nMouseState = FO_STATE_BAND_DRAGGING;
        return TRUE;
    case FO_STATE_BAND_DRAGGING:
    case kZoomDragging:
    {
        DrawSelectBand(m_ptLastBand.x, m_ptLastBand.y);
        const CPoint pt = (nFlags & MK_SHIFT) ? ConstrainToAxis(point) : point;
        DrawSelectBand(pt.x, pt.y);
        if (nState == kZoomDragging)
            StartAutoScrollNear(point);
        return TRUE;
    }
    case kZoomPressed:
        BeginCapture();
        UpdateWindow();
        DrawSelectBand(m_ptDownClient.x, m_ptDownClient.y);
        SetCursorById(kCursorZoom);
        m_nMouseState = kZoomDragging;
        return TRUE;
    case kPanPressed:
    case kPanDragging:
    {
        CPoint from(m_ptPanStart), to(point);
        DeviceToLogicalPoint(from);
        DeviceToLogicalPoint(to);
        CPoint pos(GetScrollPosition().x + static_cast<int>((from.x - to.x) * GetZoomScale()),
                   GetScrollPosition().y + static_cast<int>((from.y - to.y) * GetZoomScale()));
        ClampScrollPosition(pos);
        ScrollToDevicePoint(pos.x, pos.y, TRUE);
        m_ptPanStart = point;
        m_nMouseState = kPanDragging;
        return TRUE;
    }
    case FO_STATE_LINE_END_PRESSED:
        // The port the pressed end has until the drag starts.
        m_pLinkPort = LinkPortAt(m_pTrackShape, m_nHitIndex);
        if (bDragStart)
            BeginDrag(nFlags, point);
        return TRUE;
    case FO_STATE_MOVE_PRESSED:
    case FO_STATE_RESIZE_PRESSED:
    case FO_STATE_PAGE_RESIZE_PRESSED:
    case FO_STATE_EDIT_POINT_PRESSED:
    case FO_STATE_ROTATE_PRESSED:
        if (bDragStart)
            BeginDrag(nFlags, point);
        return TRUE;
    case kMoveDragging:
        TrackMove(nFlags, point);
        break;
    case kResizeDragging:
        TrackResize(point, nFlags);
        break;
    case kPageResizeDragging:
        TrackPageResize(point);
        break;
    case kLineEndDragging:
        TrackLineEnd(nFlags, point);
        break;
    case kEditPointDragging:
        TrackEditPoint(nFlags, point);
        break;
    case kRotateDragging:
        TrackRotate(nFlags, point);
        return TRUE;
    default:
        if (nState >= FO_STATE_ANCHOR1_PRESSED && nState <= kAnchorLast)
        {
            if (nState % 2 == 0)
            {
                if (bDragStart)
                    BeginDrag(nFlags, point);
                return TRUE;
            }
            TrackAnchorK((nState - 61) / 2, nFlags, point);
            break;
        }
        return FALSE;
    }
    StartAutoScrollNear(point);
    return TRUE;
}

// The first move away from the press: what is tracked, the down point in
// page units, the first outline and the dragging state.
void CFODrawView::BeginDrag(UINT nFlags, CPoint point)
{
    // Outlines are inverted into the window: a repaint still pending from
    // the press (the selection marks) would paint over them later and
    // leave their erasure drawing ghosts, so the window is brought up to
    // date first.
    if (m_hWnd)
        UpdateWindow();
    TrackDC dc(this);
    const int nState = m_nMouseState;
    if (nState == FO_STATE_MOVE_PRESSED)
    {
        CFOCompList list;
        for (POSITION pos = m_selection.GetHeadPosition(); pos;)
        {
            CFODrawShape* pShape = static_cast<CFODrawShape*>(m_selection.GetNext(pos));
            CFOStaticShape* pText = dynamic_cast<CFOStaticShape*>(pShape);
            CFODrawShape* pOwner = pText ? pText->GetOwnerShape() : nullptr;
            if (pOwner && (nFlags & MK_CONTROL))
            {
                // Ctrl drags a composite's label on its own.
                for (POSITION p2 = list.GetHeadPosition(); p2;)
                {
                    POSITION cur = p2;
                    if (list.GetNext(p2) == pOwner)
                        list.RemoveAt(cur);
                }
            }
            else if (pOwner)
                pShape = pOwner;
            if (Flag(pShape, &CFOCompProperties::IsLocked) || Flag(pShape, &CFOCompProperties::IsNoMove))
                continue;
            BOOL bListed = FALSE;
            for (POSITION p2 = list.GetHeadPosition(); p2 && !bListed;)
                bListed = list.GetNext(p2) == pShape;
            if (!bListed)
                list.AddTail(pShape);
        }
        if (list.IsEmpty())
            return;
        BeginCapture();
        OnBeginMove(list);
        BeginTracking(list);
        m_sizeLastMove = CSize(0, 0);
        m_actors.DrawAllUnchanged(dc.Get());
        m_rcTrack = m_actors.GetTrackBounds();
        SetCursorById(kCursorMove);
        m_nMouseState = kMoveDragging;
        TrackMove(nFlags, point);
        return;
    }
    if (nState == FO_STATE_RESIZE_PRESSED)
    {
        CFODrawShape* pPressed = m_pTrackShape;
        if (!pPressed)
            return;
        CRect rc = pPressed->GetRect();
        rc.NormalizeRect();
        m_ptTrackDown = HandleOf(rc, m_nHitIndex);
        ClampPointsToPage2(m_ptTrackDown, &m_ptTrackDown, 1);
        CFOCompList list;
        for (POSITION pos = m_selection.GetHeadPosition(); pos;)
        {
            CFODrawShape* pShape = static_cast<CFODrawShape*>(m_selection.GetNext(pos));
            if (!Flag(pShape, &CFOCompProperties::IsLocked) && !Flag(pShape, &CFOCompProperties::IsNoResize))
                list.AddTail(pShape);
        }
        if (list.IsEmpty())
        {
            SetSystemCursor(IDC_ARROW);
            return;
        }
        BeginCapture();
        OnBeginResize(list);
        BeginTracking(list);
        m_sizeTracked = CSize(rc.Width(), rc.Height());
        m_dTrackScaleX = m_dTrackScaleY = 1.0;
        m_nTrackAnchor = 8;
        m_actors.DrawAllUnchanged(dc.Get());
        m_rcTrack = m_actors.GetTrackBounds();
        SetCursorById(kCursorSize);
        m_nMouseState = kResizeDragging;
        TrackResize(point, nFlags);
        return;
    }
    if (nState == FO_STATE_ROTATE_PRESSED)
    {
        CFODrawShape* pPressed = m_pModel ? m_pModel->HitTestShape(m_ptDownLogical) : nullptr;
        if (!pPressed || !IsSelected(pPressed))
            pPressed = GetPrimarySelection() ? GetPrimarySelection() : GetFirstSelectedShape();
        CFOCompList list;
        for (POSITION pos = m_selection.GetHeadPosition(); pos;)
        {
            CFODrawShape* pShape = static_cast<CFODrawShape*>(m_selection.GetNext(pos));
            if (!Flag(pShape, &CFOCompProperties::IsLocked) && !Flag(pShape, &CFOCompProperties::IsNoRotate) &&
                pShape->IsRotatable() && !dynamic_cast<CFOLinkShape*>(pShape))
                list.AddTail(pShape);
        }
        if (list.IsEmpty() || !pPressed)
        {
            SetSystemCursor(IDC_ARROW);
            return;
        }
        BeginCapture();
        OnBeginRotate(list);
        BeginTracking(list);
        CRect rc = pPressed->GetRect();
        rc.NormalizeRect();
        m_ptRotateCentre = rc.CenterPoint();
        CPoint pt(point);
        DeviceToLogicalPoint(pt);
        m_nStartAngle = static_cast<int>(FOAngle(m_ptRotateCentre.x, m_ptRotateCentre.y, pt.x, pt.y));
        m_nLastAngle = 0;
        m_actors.DrawAllUnchanged(dc.Get());
        m_rcTrack = m_actors.GetTrackBounds();
        SetCursorById(kCursorRotate);
        m_nMouseState = kRotateDragging;
        TrackRotate(nFlags, point);
        return;
    }
    if (nState == FO_STATE_PAGE_RESIZE_PRESSED)
    {
        CFOCompList list;
        if (m_pModel && m_pModel->GetOutlineShape())
            list.AddTail(m_pModel->GetOutlineShape());
        BeginCapture();
        OnBeginPageResize(list);
        BeginTracking(list);
        m_nTrackAnchor = OppositeHandle(m_nHitIndex);
        m_nMouseState = kPageResizeDragging;
        TrackPageResize(point);
        return;
    }
    // One shape alone: a point, a link's end or an anchor.
    CFODrawShape* pShape = m_pTrackShape;
    if (!pShape)
        return;
    CFOCompList list;
    list.AddTail(pShape);
    BeginCapture();
    BeginTracking(list);
    m_sizeLastMove = CSize(0, 0);
    if (nState == FO_STATE_EDIT_POINT_PRESSED)
    {
        CArray<CPoint> spots;
        pShape->GetSpotPoints(spots);
        m_ptTrackDown = m_nHitIndex >= 0 && m_nHitIndex < spots.GetSize() ? spots[m_nHitIndex]
                                                                           : pShape->GetPoint(m_nHitIndex);
        SetCursorById(kCursorSize);
        m_nMouseState = kEditPointDragging;
        TrackEditPoint(nFlags, point);
    }
    else if (nState == FO_STATE_LINE_END_PRESSED)
    {
        m_ptTrackDown = pShape->GetPoint(m_nHitIndex);
        m_actors.DrawAllUnchanged(dc.Get());
        m_rcTrack = m_actors.GetTrackBounds();
        SetCursorById(kCursorSize);
        m_nMouseState = kLineEndDragging;
        TrackLineEnd(nFlags, point);
    }
    else
    {
        const int k = (nState - FO_STATE_ANCHOR1_PRESSED) / 2 + 1;
        m_ptTrackDown = FOAnchorOf(pShape, k - 1);
        SetCursorById(FO_CURSOR_ANCHOR);
        m_nMouseState = nState + 1;
        TrackAnchorK(k, nFlags, point);
    }
}

// --- the steps ---

void CFODrawView::TrackMove(UINT nFlags, CPoint point)
{
    CPoint pt(point);
    DeviceToLogicalPoint(pt);
    int dx = pt.x - m_ptDownLogical.x, dy = pt.y - m_ptDownLogical.y;
    if (m_pModel && !m_pModel->ClampMoveToCanvas(m_trackList, dx, dy))
        return;
    if ((nFlags & MK_SHIFT) || m_bConstrainAlways)
        KeepLargerAxis(dx, dy);
    CFOFormProperties* pForm = m_pModel ? m_pModel->GetFormProperties() : nullptr;
    if (pForm && pForm->IsGridVisible())
    {
        CPoint ref;
        m_actors.GetReferencePoint(ref);
        const CPoint snapped = SnapToShownGrid(ref.x + dx, ref.y + dy);
        dx = snapped.x - ref.x;
        dy = snapped.y - ref.y;
    }
    UINT nCursor = kCursorMove;
    if (m_bSnapToSpots && m_pModel)
    {
        CRect rc = m_actors.GetBounds();
        rc.OffsetRect(dx, dy);
        CPoint ref;
        m_actors.GetReferencePoint(ref);
        const CPoint corners[4] = { rc.TopLeft(), CPoint(rc.right, rc.top), rc.BottomRight(),
                                    CPoint(rc.left, rc.bottom) };
        const int n = m_actors.AllActorsArePorts() ? 1 : 4;
        for (int i = 0; i < n; ++i)
        {
            const CPoint probe = n == 1 ? CPoint(ref.x + dx, ref.y + dy) : corners[i];
            POINT spot = probe;
            if (m_pModel->HitTestSpot(m_selection, spot, probe, FALSE))
            {
                dx += spot.x - probe.x;
                dy += spot.y - probe.y;
                nCursor = FO_CURSOR_SPOT;
                break;
            }
        }
    }
    SetCursorById(nCursor);
    if (CSize(dx, dy) == m_sizeLastMove)
        return;
    TrackDC dc(this);
    InvalidateTrackRect(dc.Get());
    if (dx == 0 && dy == 0)
        m_actors.DrawAllUnchanged(dc.Get());
    else
        m_actors.Offset(dc.Get(), dx, dy, 0, 0);
    m_rcTrack = m_actors.GetTrackBounds();
    CRect rcDevice(m_rcTrack);
    LogicalToDeviceRect(rcDevice);
    OnTrackRectChanged(rcDevice);
    m_sizeLastMove = CSize(dx, dy);
}

void CFODrawView::TrackMoveLineEnd(CPoint point)
{
    // The same steps without the axis constraint (drag and drop moves the
    // dragged outline with it).
    const BOOL bConstrain = m_bConstrainAlways;
    m_bConstrainAlways = FALSE;
    TrackMove(0, point);
    m_bConstrainAlways = bConstrain;
}

void CFODrawView::TrackResize(CPoint point, UINT nFlags)
{
    CPoint p = TrackPoint(nFlags, point, kCursorSize);
    ClampPointsToPage2(m_ptTrackDown, &p, 1);
    const CPoint d = m_ptTrackDown;
    double w = m_sizeTracked.cx, h = m_sizeTracked.cy;
    int nAnchor = OppositeHandle(m_nHitIndex);
    if (nFlags & MK_CONTROL)
    {
        w /= 2;
        h /= 2;
        nAnchor = 8;
    }
    if (w == 0)
        w = 1;
    if (h == 0)
        h = 1;
    double sx = 1.0, sy = 1.0;
    const double left = (d.x - p.x) / w + 1, right = (p.x - d.x) / w + 1;
    const double top = (d.y - p.y) / h + 1, bottom = (p.y - d.y) / h + 1;
    switch (m_nHitIndex)
    {
    case 0: sx = left; sy = top; break;
    case 1: sy = top; break;
    case 2: sx = right; sy = top; break;
    case 3: sx = right; break;
    case 4: sx = right; sy = bottom; break;
    case 5: sy = bottom; break;
    case 6: sx = left; sy = bottom; break;
    case 7: sx = left; break;
    default: break;
    }
    ClampScaleFactors(sx, sy);
    const BOOL bCorner = m_nHitIndex == 0 || m_nHitIndex == 2 || m_nHitIndex == 4 || m_nHitIndex == 6;
    if (bCorner && (Flag(m_pTrackShape, &CFOCompProperties::IsKeepAspect) || (nFlags & MK_SHIFT)))
    {
        if (std::fabs(sy) < std::fabs(sx))
            sy = sy >= 0 ? std::fabs(sx) : -std::fabs(sx);
        else
            sx = sx >= 0 ? std::fabs(sy) : -std::fabs(sy);
    }
    TrackDC dc(this);
    InvalidateTrackRect(dc.Get());
    if (sx == 1.0 && sy == 1.0)
        m_actors.DrawAllUnchanged(dc.Get());
    else
        m_actors.Scale(dc.Get(), 0, 0, sx, sy, nAnchor);
    m_rcTrack = m_actors.GetTrackBounds();
    m_dTrackScaleX = sx;
    m_dTrackScaleY = sy;
    m_ptLastTrack = p;
    m_nTrackAnchor = nAnchor;
}

void CFODrawView::TrackAnchorK(int k, UINT nFlags, CPoint point)
{
    const CPoint p = TrackPoint(nFlags, point, kCursorSize);
    int dx = p.x - m_ptTrackDown.x, dy = p.y - m_ptTrackDown.y;
    if (nFlags & MK_SHIFT)
        KeepLargerAxis(dx, dy);
    TrackDC dc(this);
    InvalidateTrackRect(dc.Get());
    switch (k)
    {
    case 1: m_actors.MoveAnchor(dc.Get(), 0, 0, dx, dy, 0, 0); break;
    case 2: m_actors.MoveExtAnchor(dc.Get(), 0, 0, dx, dy, 0, 0); break;
    case 3: m_actors.MoveThirdAnchor(dc.Get(), 0, 0, dx, dy, 0, 0); break;
    case 4: m_actors.MoveFourAnchor(dc.Get(), 0, 0, dx, dy, 0, 0); break;
    default: m_actors.MoveFiveAnchor(dc.Get(), 0, 0, dx, dy, 0, 0); break;
    }
    m_rcTrack = m_actors.GetTrackBounds();
    m_sizeLastMove = CSize(dx, dy);
}

void CFODrawView::TrackAnchor1(UINT nFlags, CPoint point) { TrackAnchorK(1, nFlags, point); }
void CFODrawView::TrackAnchor2(UINT nFlags, CPoint point) { TrackAnchorK(2, nFlags, point); }
void CFODrawView::TrackAnchor3(UINT nFlags, CPoint point) { TrackAnchorK(3, nFlags, point); }
void CFODrawView::TrackAnchor4(UINT nFlags, CPoint point) { TrackAnchorK(4, nFlags, point); }
void CFODrawView::TrackAnchor5(UINT nFlags, CPoint point) { TrackAnchorK(5, nFlags, point); }

void CFODrawView::TrackEditPoint(UINT nFlags, CPoint point)
{
    const CPoint p = TrackPoint(nFlags, point, kCursorSize);
    int dx = p.x - m_ptTrackDown.x, dy = p.y - m_ptTrackDown.y;
    if (nFlags & MK_SHIFT)
        KeepLargerAxis(dx, dy);
    TrackDC dc(this);
    InvalidateTrackRect(dc.Get());
    if (dynamic_cast<CFOLinkShape*>(m_pTrackShape))
        m_actors.MoveLinkPoint(dc.Get(), 0, 0, m_nHitIndex, dx, dy, 0, 0);
    else
        m_actors.MovePoint(dc.Get(), 0, 0, m_nHitIndex, dx, dy, 0, 0);
    m_rcTrack = m_actors.GetTrackBounds();
    m_sizeLastMove = CSize(dx, dy);
}

void CFODrawView::TrackLineEnd(UINT nFlags, CPoint point)
{
    CPoint p(point);
    DeviceToLogicalPoint(p);
    UINT nCursor = kCursorSize;
    if (CFOPortShape* pPort = m_pModel ? m_pModel->FindPortAtPoint(p) : nullptr)
    {
        p = pPort->GetPosition();
        nCursor = FO_CURSOR_SPOT;
    }
    SetCursorById(nCursor);
    int dx = p.x - m_ptTrackDown.x, dy = p.y - m_ptTrackDown.y;
    if (nFlags & MK_SHIFT)
        KeepLargerAxis(dx, dy);
    TrackDC dc(this);
    InvalidateTrackRect(dc.Get());
    m_actors.MoveLinkPoint(dc.Get(), 0, 0, m_nHitIndex, dx, dy, 0, 0);
    m_rcTrack = m_actors.GetTrackBounds();
    m_sizeLastMove = CSize(dx, dy);
}

void CFODrawView::TrackRotate(UINT nFlags, CPoint point)
{
    CPoint pt(point);
    DeviceToLogicalPoint(pt);
    int a = static_cast<int>(FOAngle(m_ptRotateCentre.x, m_ptRotateCentre.y, pt.x, pt.y)) - m_nStartAngle;
    if ((nFlags & MK_SHIFT) || m_bAlwaysStep)
        a = m_nRotateStep > 0 ? m_nRotateStep * (a / m_nRotateStep) : a;
    if (a == m_nLastAngle)
        return;
    TrackDC dc(this);
    InvalidateTrackRect(dc.Get());
    if (a == 0)
        m_actors.DrawAllUnchanged(dc.Get());
    else
        m_actors.Rotate(dc.Get(), a, 0, 0);
    m_rcTrack = m_actors.GetTrackBounds();
    m_nLastAngle = a;
}

// The page's frame follows the pointer; the page itself changes at the
// release.
void CFODrawView::TrackPageResize(CPoint point)
{
    CPoint p(point);
    DeviceToLogicalPoint(p);
    p = SnapToShownGrid(p.x, p.y);
    CPoint client(p);
    LogicalToDevicePoint(client);
    m_ptLastTrack = client;
    m_nTrackAnchor = OppositeHandle(m_nHitIndex);
    CRect rc = GetFormRect();
    if (m_nHitIndex == 3 || m_nHitIndex == 4)
        rc.right = p.x;
    if (m_nHitIndex == 5 || m_nHitIndex == 4)
        rc.bottom = p.y;
    // The frame is drawn as a band in client pixels.
    CPoint a = rc.TopLeft(), b = rc.BottomRight();
    LogicalToDevicePoint(a);
    LogicalToDevicePoint(b);
    if (!m_rcLastBand.IsRectNull())
    {
        CClientDC dc(this);
        PrepareTrackDC(&dc, TRUE);
        dc.Rectangle(&m_rcLastBand);
        RestoreTrackDC(&dc);
    }
    m_rcLastBand = CRect(a, b);
    CClientDC dc(this);
    PrepareTrackDC(&dc, TRUE);
    dc.Rectangle(&m_rcLastBand);
    RestoreTrackDC(&dc);
}

// --- the release ---

BOOL CFODrawView::TrackButtonUp(UINT nFlags, CPoint point)
{
    const int nState = m_nMouseState;
    switch (nState)
    {
    case FO_STATE_BAND_DRAGGING:
        EndBandSelect(nFlags, point);
        return TRUE;
    case kZoomPressed:
        // A click without a drag leaves the band following the pointer.
        return TRUE;
    case kZoomDragging:
    {
        EndCapture();
        const CPoint pt = (nFlags & MK_SHIFT) ? ConstrainToAxis(point) : point;
        CPoint a(m_ptDownClient), b(pt);
        DeviceToLogicalPoint(a);
        DeviceToLogicalPoint(b);
        DrawSelectBand(m_ptLastBand.x, m_ptLastBand.y);
        ZoomToRect(a.x, a.y, b.x, b.y);
        // The zoom tool stays armed.
        m_nMouseState = FO_STATE_ZOOM_ARMED;
        return TRUE;
    }
    case kPanPressed:
    case kPanDragging:
        EndCapture();
        SetCursorById(kCursorPanArmed);
        m_nMouseState = FO_STATE_PAN_ARMED;
        return TRUE;
    case FO_STATE_LINE_END_PRESSED:
        // Not dragged: the end keeps the port it had at the press.
        if (m_pLinkPort)
            if (CFOLinkShape* pLink = dynamic_cast<CFOLinkShape*>(m_pTrackShape))
            {
                if (m_nHitIndex == 0)
                    pLink->SetFromPort(m_pLinkPort);
                else
                    pLink->SetToPort(m_pLinkPort);
            }
        m_pLinkPort = nullptr;
        FinishClick();
        return TRUE;
    case kMoveDragging:
    case kResizeDragging:
    case kPageResizeDragging:
    case kLineEndDragging:
    case kEditPointDragging:
    case kRotateDragging:
        EndDrag(nFlags, point);
        return TRUE;
    default:
        if (nState > FO_STATE_ANCHOR1_PRESSED && nState <= kAnchorLast && nState % 2 == 1)
        {
            EndDrag(nFlags, point);
            return TRUE;
        }
        return FALSE;
    }
}

void CFODrawView::EndBandSelect(UINT nFlags, CPoint point)
{
    EndCapture();
    const CPoint pt = (nFlags & MK_SHIFT) ? ConstrainToAxis(point) : point;
    CPoint a(m_ptDownClient), b(pt);
    DeviceToLogicalPoint(a);
    DeviceToLogicalPoint(b);
    DrawSelectBand(m_ptLastBand.x, m_ptLastBand.y);
    CFOCompList found;
    // Without Ctrl a shape must lie wholly inside; with it, touching counts.
    CollectShapesInRect(found, a.x, a.y, b.x, b.y, (nFlags & MK_CONTROL) ? 0 : 1);
    if (!found.IsEmpty())
    {
        CFOCompList old;
        old.AddTailList(&m_selection);
        m_selection.RemoveAll();
        InvalidateShapes(old);
        CFOCompList added;
        for (POSITION pos = found.GetHeadPosition(); pos;)
        {
            CFODrawShape* pShape = static_cast<CFODrawShape*>(found.GetNext(pos));
            const CFOCompProperties* r = Record(pShape);
            if ((!r || r->IsVisible()) && AddToSelection(pShape))
                added.AddTail(pShape);
        }
        SettlePrimary(m_selection);
        InvalidateShapes(added);
        if (IsFormSizeHandleShown())
        {
            CRect rc = GetFormRect();
            rc.InflateRect(4, 4);
            InvalidateLogicalRect(rc);
        }
    }
    m_nMouseState = FO_STATE_IDLE;
    SetSystemCursor(IDC_ARROW);
}

// Every drag of shapes ends here: the outlines go, and the drag becomes one
// undoable edit.
void CFODrawView::EndDrag(UINT nFlags, CPoint point)
{
    (void)nFlags;
    const int nState = m_nMouseState;
    EndCapture();
    {
        TrackDC dc(this);
        InvalidateTrackRect(dc.Get());
    }
    CFOCompList list;
    list.AddTailList(&m_trackList);
    ResetTracking();
    m_nMouseState = FO_STATE_IDLE;
    const CSize d = m_sizeLastMove;
    switch (nState)
    {
    case kMoveDragging:
        OnEndMove(list);
        // A move of a unit or less is a shaky click, not an edit.
        if (std::abs(d.cx) > 1 || std::abs(d.cy) > 1)
            DoMoveShapes(list, d.cx, d.cy);
        ShowSelectionMarks();
        break;
    case kResizeDragging:
        OnEndResize(list);
        DoScaleTrackedShape(m_dTrackScaleX, m_dTrackScaleY, m_nTrackAnchor);
        ShowSelectionMarks();
        OnAutoScrollEnd();
        break;
    case kRotateDragging:
        OnEndRotate(list);
        DoRotateShapes(list, m_nLastAngle);
        ShowSelectionMarks();
        m_nMouseState = FO_STATE_ROTATE_IDLE;
        break;
    case kPageResizeDragging:
        if (!m_rcLastBand.IsRectNull())
        {
            CClientDC dc(this);
            PrepareTrackDC(&dc, TRUE);
            dc.Rectangle(&m_rcLastBand);
            RestoreTrackDC(&dc);
            m_rcLastBand.SetRectEmpty();
        }
        OnEndPageResize(list);
        DoFormSize(m_ptLastTrack.x, m_ptLastTrack.y, m_nTrackAnchor);
        break;
    case kEditPointDragging:
        DoSizeSpot(m_nHitIndex, d.cx, d.cy);
        ShowSelectionMarks();
        break;
    case kLineEndDragging:
    {
        CPoint p(point);
        DeviceToLogicalPoint(p);
        CFOPortShape* pNew = m_pModel ? m_pModel->FindPortAtPoint(p) : nullptr;
        if (m_pModel && m_pTrackShape)
        {
            std::unique_ptr<CFOSizePortAction> pAction(
                new CFOSizePortAction(m_pModel, m_pTrackShape, m_nHitIndex, d.cx, d.cy));
            pAction->SetOldPort(LinkPortAt(m_pTrackShape, m_nHitIndex));
            pAction->SetNewPort(pNew);
            if (m_pModel->Do(std::move(pAction)))
                m_pModel->SetModifiedFlag();
        }
        ShowSelectionMarks();
        m_pLinkPort = nullptr;
        break;
    }
    default:
        switch ((nState - 61) / 2)
        {
        case 1: DoMoveAnchor(d.cx, d.cy); break;
        case 2: DoMoveExtAnchor(d.cx, d.cy); break;
        case 3: DoMoveThirdAnchor(d.cx, d.cy); break;
        case 4: DoMoveFourAnchor(d.cx, d.cy); break;
        default: DoMoveFiveAnchor(d.cx, d.cy); break;
        }
        ShowSelectionMarks();
        break;
    }
    SetSystemCursor(IDC_ARROW);
}

// --- auto-scroll during a drag ---

void CFODrawView::RedrawTrackOutlines()
{
    if (!m_hWnd || m_actors.GetPendingCount() == 0)
        return;
    TrackDC dc(this);
    m_actors.DrawPending(dc.Get());
}

void CFODrawView::TrackAfterAutoScroll()
{
    const UINT nFlags = MK_LBUTTON | (::GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0) |
                        (::GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0);
    const CPoint point = m_ptLastMouse;
    switch (m_nMouseState)
    {
    case kMoveDragging: TrackMove(nFlags, point); break;
    case kResizeDragging: TrackResize(point, nFlags); break;
    case kLineEndDragging: TrackLineEnd(nFlags, point); break;
    case kEditPointDragging: TrackEditPoint(nFlags, point); break;
    default:
        if (m_nMouseState > FO_STATE_ANCHOR1_PRESSED && m_nMouseState <= kAnchorLast && m_nMouseState % 2 == 1)
            TrackAnchorK((m_nMouseState - 61) / 2, nFlags, point);
        break;
    }
}
