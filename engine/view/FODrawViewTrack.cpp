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

const CFOCompProperties* Record(CFODrawShape* p)
{
    return p ? p->ReadDefaultProperty() : nullptr;
}

BOOL Flag(CFODrawShape* p, BOOL (CFOCompProperties::*fn)() const)
{
    const CFOCompProperties* r = Record(p);
    return r && (r->*fn)();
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
    m_input.ResetTracking();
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
    m_input.m_trackList2.RemoveAll();
}

void CFODrawView::BeginTracking(const CFOCompList& shapes)
{
    m_input.BeginTracking(shapes);
}

void CFODrawView::InvalidateTrackRect(CDC* pDC)
{
    CRect rc(m_input.m_rcTrack);
    LogicalToDeviceRect(rc);
    OnTrackRectChanged(rc);
    m_input.m_actors.DrawAndForget(pDC);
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
    // The dragged shapes never catch their own spots.
    const BOOL bSpot = (m_tools.SnapPoint(m_pModel, m_selection, pt, TRUE, FALSE) & FO_SNAP_SPOT) != 0;
    SetCursorById(bSpot ? FO_CURSOR_SPOT : nCursor);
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
    switch (m_input.m_nState)
    {
    case FO_STATE_ZOOM_ARMED:
        SetCursorById(kCursorZoom);
        m_input.m_nState = FO_STATE_ZOOM_PRESSED;
        m_input.m_ptDownClient = point;
        return TRUE;
    case FO_STATE_PAN_ARMED:
        SetCursorById(kCursorPanning);
        m_input.m_nState = FO_STATE_PAN_PRESSED;
        m_input.m_ptPanStart = point;
        BeginCapture();
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CFODrawView::TrackMouseMove(UINT nFlags, CPoint point)
{
    const int nState = m_input.m_nState;
    const BOOL bDragStart = point != m_input.m_ptDownClient;
    switch (nState)
    {
    case FO_STATE_BAND_PRESSED:
        if (m_selection.m_bNoSelect)
            return TRUE;
        BeginCapture();
        // The press emptied the selection: its repaint goes first, or it
        // would later paint over the inverted band.
        UpdateWindow();
        DrawSelectBand(m_input.m_ptDownClient.x, m_input.m_ptDownClient.y);
        m_input.m_nState = FO_STATE_BAND_DRAGGING;
        return TRUE;
    case FO_STATE_BAND_DRAGGING:
    case FO_STATE_ZOOM_DRAGGING:
    {
        DrawSelectBand(m_input.m_ptLastBand.x, m_input.m_ptLastBand.y);
        const CPoint pt = (nFlags & MK_SHIFT) ? ConstrainToAxis(point) : point;
        DrawSelectBand(pt.x, pt.y);
        if (nState == FO_STATE_ZOOM_DRAGGING)
            StartAutoScrollNear(point);
        return TRUE;
    }
    case FO_STATE_ZOOM_PRESSED:
        BeginCapture();
        UpdateWindow();
        DrawSelectBand(m_input.m_ptDownClient.x, m_input.m_ptDownClient.y);
        SetCursorById(kCursorZoom);
        m_input.m_nState = FO_STATE_ZOOM_DRAGGING;
        return TRUE;
    case FO_STATE_PAN_PRESSED:
    case FO_STATE_PANNING:
    {
        CPoint from(m_input.m_ptPanStart), to(point);
        DeviceToLogicalPoint(from);
        DeviceToLogicalPoint(to);
        CPoint pos(GetScrollPosition().x + static_cast<int>((from.x - to.x) * GetZoomScale()),
                   GetScrollPosition().y + static_cast<int>((from.y - to.y) * GetZoomScale()));
        ClampScrollPosition(pos);
        ScrollToDevicePoint(pos.x, pos.y, TRUE);
        m_input.m_ptPanStart = point;
        m_input.m_nState = FO_STATE_PANNING;
        return TRUE;
    }
    case FO_STATE_LINE_END_PRESSED:
        // The port the pressed end has until the drag starts.
        m_input.m_pLinkPort = LinkPortAt(m_input.m_pTrackShape, m_input.m_nHitIndex);
        if (bDragStart)
            BeginDrag(nFlags, point);
        return TRUE;
    default:
        if (CFOViewInput::DragStateOf(nState) >= 0)
        {
            // The first move away from a press of shapes starts its drag.
            if (bDragStart)
                BeginDrag(nFlags, point);
            return TRUE;
        }
        if (!CFOViewInput::IsShapeDragState(nState))
            return FALSE;
        TrackDragStep(nFlags, point);
        // A rotation turns in place: it never scrolls the page.
        if (nState == FO_STATE_ROTATE_DRAGGING)
            return TRUE;
        break;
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
    const int nState = m_input.m_nState;
    CFOCompList list;
    if (nState == FO_STATE_MOVE_PRESSED)
    {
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
        m_input.m_sizeLastMove = CSize(0, 0);
        StartShapeDrag(list, &CFODrawView::OnBeginMove, dc.Get(), kCursorMove, nFlags, point);
        return;
    }
    if (nState == FO_STATE_RESIZE_PRESSED)
    {
        CFODrawShape* pPressed = m_input.m_pTrackShape;
        if (!pPressed)
            return;
        CRect rc = pPressed->GetRect();
        rc.NormalizeRect();
        m_input.m_ptTrackDown = CFOViewInput::HandleOf(rc, m_input.m_nHitIndex);
        ClampPointsToPage2(m_input.m_ptTrackDown, &m_input.m_ptTrackDown, 1);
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
        m_input.m_sizeTracked = CSize(rc.Width(), rc.Height());
        m_input.m_dTrackScaleX = m_input.m_dTrackScaleY = 1.0;
        m_input.m_nTrackAnchor = 8;
        StartShapeDrag(list, &CFODrawView::OnBeginResize, dc.Get(), kCursorSize, nFlags, point);
        return;
    }
    if (nState == FO_STATE_ROTATE_PRESSED)
    {
        CFODrawShape* pPressed = m_pModel ? m_pModel->HitTestShape(m_input.m_ptDownLogical) : nullptr;
        if (!pPressed || !IsSelected(pPressed))
            pPressed = GetPrimarySelection() ? GetPrimarySelection() : GetFirstSelectedShape();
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
        CRect rc = pPressed->GetRect();
        rc.NormalizeRect();
        m_input.m_ptRotateCentre = rc.CenterPoint();
        CPoint pt(point);
        DeviceToLogicalPoint(pt);
        m_input.m_nStartAngle = static_cast<int>(FOAngle(m_input.m_ptRotateCentre.x, m_input.m_ptRotateCentre.y, pt.x, pt.y));
        m_input.m_nLastAngle = 0;
        StartShapeDrag(list, &CFODrawView::OnBeginRotate, dc.Get(), kCursorRotate, nFlags, point);
        return;
    }
    if (nState == FO_STATE_PAGE_RESIZE_PRESSED)
    {
        // The page's frame is drawn as a band, not as an outline.
        if (m_pModel && m_pModel->GetOutlineShape())
            list.AddTail(m_pModel->GetOutlineShape());
        m_input.m_nTrackAnchor = CFOViewInput::OppositeHandle(m_input.m_nHitIndex);
        StartShapeDrag(list, &CFODrawView::OnBeginPageResize, nullptr, 0, nFlags, point);
        return;
    }
    // One shape alone: a point, a link's end or an anchor.
    CFODrawShape* pShape = m_input.m_pTrackShape;
    if (!pShape)
        return;
    list.AddTail(pShape);
    m_input.m_sizeLastMove = CSize(0, 0);
    const int nHit = m_input.m_nHitIndex;
    if (nState == FO_STATE_EDIT_POINT_PRESSED)
    {
        // A point's outline shows from its first step.
        CArray<CPoint> spots;
        pShape->GetSpotPoints(spots);
        m_input.m_ptTrackDown = nHit >= 0 && nHit < spots.GetSize() ? spots[nHit] : pShape->GetPoint(nHit);
        StartShapeDrag(list, nullptr, nullptr, kCursorSize, nFlags, point);
    }
    else if (nState == FO_STATE_LINE_END_PRESSED)
    {
        m_input.m_ptTrackDown = pShape->GetPoint(nHit);
        StartShapeDrag(list, nullptr, dc.Get(), kCursorSize, nFlags, point);
    }
    else
    {
        m_input.m_ptTrackDown = FOAnchorOf(pShape, CFOViewInput::AnchorOfState(nState) - 1);
        StartShapeDrag(list, nullptr, nullptr, FO_CURSOR_ANCHOR, nFlags, point);
    }
}

// Every drag starts the same way: the pointer captured, the derived view
// told (onBegin, when the drag has a hook), the shapes tracked, their
// outlines drawn where they stand (into pDC, when the drag shows them from
// the start), the drag's cursor (none: the cursor stays), the dragging state
// and at once the first step to the pointer.
void CFODrawView::StartShapeDrag(const CFOCompList& list, void (CFODrawView::*onBegin)(const CFOCompList&),
                                 CDC* pDC, UINT nCursor, UINT nFlags, CPoint point)
{
    BeginCapture();
    if (onBegin)
        (this->*onBegin)(list);
    BeginTracking(list);
    if (pDC)
    {
        m_input.m_actors.DrawAllUnchanged(pDC);
        m_input.m_rcTrack = m_input.m_actors.GetTrackBounds();
    }
    if (nCursor)
        SetCursorById(nCursor);
    m_input.m_nState = CFOViewInput::DragStateOf(m_input.m_nState);
    TrackDragStep(nFlags, point);
}

// One step of the drag under way towards the pointer.
void CFODrawView::TrackDragStep(UINT nFlags, CPoint point)
{
    const int nState = m_input.m_nState;
    switch (nState)
    {
    case FO_STATE_MOVE_DRAGGING: TrackMove(nFlags, point); break;
    case FO_STATE_RESIZE_DRAGGING: TrackResize(point, nFlags); break;
    case FO_STATE_PAGE_RESIZE_DRAGGING: TrackPageResize(point); break;
    case FO_STATE_LINE_END_DRAGGING: TrackLineEnd(nFlags, point); break;
    case FO_STATE_EDIT_POINT_DRAGGING: TrackEditPoint(nFlags, point); break;
    case FO_STATE_ROTATE_DRAGGING: TrackRotate(nFlags, point); break;
    default:
        if (CFOViewInput::IsShapeDragState(nState))
            TrackAnchorK(CFOViewInput::AnchorOfState(nState), nFlags, point);
        break;
    }
}

// --- the steps ---

void CFODrawView::TrackMove(UINT nFlags, CPoint point)
{
    CPoint pt(point);
    DeviceToLogicalPoint(pt);
    int dx = pt.x - m_input.m_ptDownLogical.x, dy = pt.y - m_input.m_ptDownLogical.y;
    if (m_pModel && !m_pModel->ClampMoveToCanvas(m_input.m_trackList, dx, dy))
        return;
    if ((nFlags & MK_SHIFT) || m_tools.m_bConstrainAlways)
        CFOViewInput::KeepLargerAxis(dx, dy);
    CFOFormProperties* pForm = m_pModel ? m_pModel->GetFormProperties() : nullptr;
    if (pForm && pForm->IsGridVisible())
    {
        CPoint ref;
        m_input.m_actors.GetReferencePoint(ref);
        const CPoint snapped = SnapToShownGrid(ref.x + dx, ref.y + dy);
        dx = snapped.x - ref.x;
        dy = snapped.y - ref.y;
    }
    UINT nCursor = kCursorMove;
    if (m_tools.m_bSnapToSpots && m_pModel)
    {
        CRect rc = m_input.m_actors.GetBounds();
        rc.OffsetRect(dx, dy);
        CPoint ref;
        m_input.m_actors.GetReferencePoint(ref);
        const CPoint corners[4] = { rc.TopLeft(), CPoint(rc.right, rc.top), rc.BottomRight(),
                                    CPoint(rc.left, rc.bottom) };
        const int n = m_input.m_actors.AllActorsArePorts() ? 1 : 4;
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
    if (CSize(dx, dy) == m_input.m_sizeLastMove)
        return;
    TrackDC dc(this);
    InvalidateTrackRect(dc.Get());
    if (dx == 0 && dy == 0)
        m_input.m_actors.DrawAllUnchanged(dc.Get());
    else
        m_input.m_actors.Offset(dc.Get(), dx, dy, 0, 0);
    m_input.m_rcTrack = m_input.m_actors.GetTrackBounds();
    CRect rcDevice(m_input.m_rcTrack);
    LogicalToDeviceRect(rcDevice);
    OnTrackRectChanged(rcDevice);
    m_input.m_sizeLastMove = CSize(dx, dy);
}

void CFODrawView::TrackMoveLineEnd(CPoint point)
{
    // The same steps without the axis constraint (drag and drop moves the
    // dragged outline with it).
    const BOOL bConstrain = m_tools.m_bConstrainAlways;
    m_tools.m_bConstrainAlways = FALSE;
    TrackMove(0, point);
    m_tools.m_bConstrainAlways = bConstrain;
}

void CFODrawView::TrackResize(CPoint point, UINT nFlags)
{
    CPoint p = TrackPoint(nFlags, point, kCursorSize);
    ClampPointsToPage2(m_input.m_ptTrackDown, &p, 1);
    const CPoint d = m_input.m_ptTrackDown;
    double w = m_input.m_sizeTracked.cx, h = m_input.m_sizeTracked.cy;
    int nAnchor = CFOViewInput::OppositeHandle(m_input.m_nHitIndex);
    if (nFlags & MK_CONTROL)
    {
        w /= 2;
        h /= 2;
        nAnchor = 8;
    }
    double sx = 1.0, sy = 1.0;
    CFOViewInput::ResizeFactors(m_input.m_nHitIndex, d, p, w, h, sx, sy);
    ClampScaleFactors(sx, sy);
    if (CFOViewInput::IsCornerHandle(m_input.m_nHitIndex) &&
        (Flag(m_input.m_pTrackShape, &CFOCompProperties::IsKeepAspect) || (nFlags & MK_SHIFT)))
        CFOViewInput::KeepAspect(sx, sy);
    TrackDC dc(this);
    InvalidateTrackRect(dc.Get());
    if (sx == 1.0 && sy == 1.0)
        m_input.m_actors.DrawAllUnchanged(dc.Get());
    else
        m_input.m_actors.Scale(dc.Get(), 0, 0, sx, sy, nAnchor);
    m_input.m_rcTrack = m_input.m_actors.GetTrackBounds();
    m_input.m_dTrackScaleX = sx;
    m_input.m_dTrackScaleY = sy;
    m_input.m_ptLastTrack = p;
    m_input.m_nTrackAnchor = nAnchor;
}

void CFODrawView::TrackAnchorK(int k, UINT nFlags, CPoint point)
{
    const CPoint p = TrackPoint(nFlags, point, kCursorSize);
    int dx = p.x - m_input.m_ptTrackDown.x, dy = p.y - m_input.m_ptTrackDown.y;
    if (nFlags & MK_SHIFT)
        CFOViewInput::KeepLargerAxis(dx, dy);
    TrackDC dc(this);
    InvalidateTrackRect(dc.Get());
    switch (k)
    {
    case 1: m_input.m_actors.MoveAnchor(dc.Get(), 0, 0, dx, dy, 0, 0); break;
    case 2: m_input.m_actors.MoveExtAnchor(dc.Get(), 0, 0, dx, dy, 0, 0); break;
    case 3: m_input.m_actors.MoveThirdAnchor(dc.Get(), 0, 0, dx, dy, 0, 0); break;
    case 4: m_input.m_actors.MoveFourAnchor(dc.Get(), 0, 0, dx, dy, 0, 0); break;
    default: m_input.m_actors.MoveFiveAnchor(dc.Get(), 0, 0, dx, dy, 0, 0); break;
    }
    m_input.m_rcTrack = m_input.m_actors.GetTrackBounds();
    m_input.m_sizeLastMove = CSize(dx, dy);
}

void CFODrawView::TrackAnchor1(UINT nFlags, CPoint point) { TrackAnchorK(1, nFlags, point); }
void CFODrawView::TrackAnchor2(UINT nFlags, CPoint point) { TrackAnchorK(2, nFlags, point); }
void CFODrawView::TrackAnchor3(UINT nFlags, CPoint point) { TrackAnchorK(3, nFlags, point); }
void CFODrawView::TrackAnchor4(UINT nFlags, CPoint point) { TrackAnchorK(4, nFlags, point); }
void CFODrawView::TrackAnchor5(UINT nFlags, CPoint point) { TrackAnchorK(5, nFlags, point); }

void CFODrawView::TrackEditPoint(UINT nFlags, CPoint point)
{
    const CPoint p = TrackPoint(nFlags, point, kCursorSize);
    int dx = p.x - m_input.m_ptTrackDown.x, dy = p.y - m_input.m_ptTrackDown.y;
    if (nFlags & MK_SHIFT)
        CFOViewInput::KeepLargerAxis(dx, dy);
    TrackDC dc(this);
    InvalidateTrackRect(dc.Get());
    if (dynamic_cast<CFOLinkShape*>(m_input.m_pTrackShape))
        m_input.m_actors.MoveLinkPoint(dc.Get(), 0, 0, m_input.m_nHitIndex, dx, dy, 0, 0);
    else
        m_input.m_actors.MovePoint(dc.Get(), 0, 0, m_input.m_nHitIndex, dx, dy, 0, 0);
    m_input.m_rcTrack = m_input.m_actors.GetTrackBounds();
    m_input.m_sizeLastMove = CSize(dx, dy);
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
    int dx = p.x - m_input.m_ptTrackDown.x, dy = p.y - m_input.m_ptTrackDown.y;
    if (nFlags & MK_SHIFT)
        CFOViewInput::KeepLargerAxis(dx, dy);
    TrackDC dc(this);
    InvalidateTrackRect(dc.Get());
    m_input.m_actors.MoveLinkPoint(dc.Get(), 0, 0, m_input.m_nHitIndex, dx, dy, 0, 0);
    m_input.m_rcTrack = m_input.m_actors.GetTrackBounds();
    m_input.m_sizeLastMove = CSize(dx, dy);
}

void CFODrawView::TrackRotate(UINT nFlags, CPoint point)
{
    CPoint pt(point);
    DeviceToLogicalPoint(pt);
    const int a = m_input.StepAngle(
        static_cast<int>(FOAngle(m_input.m_ptRotateCentre.x, m_input.m_ptRotateCentre.y, pt.x, pt.y)) - m_input.m_nStartAngle,
        (nFlags & MK_SHIFT) != 0);
    if (a == m_input.m_nLastAngle)
        return;
    TrackDC dc(this);
    InvalidateTrackRect(dc.Get());
    if (a == 0)
        m_input.m_actors.DrawAllUnchanged(dc.Get());
    else
        m_input.m_actors.Rotate(dc.Get(), a, 0, 0);
    m_input.m_rcTrack = m_input.m_actors.GetTrackBounds();
    m_input.m_nLastAngle = a;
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
    m_input.m_ptLastTrack = client;
    m_input.m_nTrackAnchor = CFOViewInput::OppositeHandle(m_input.m_nHitIndex);
    CRect rc = GetFormRect();
    if (m_input.m_nHitIndex == 3 || m_input.m_nHitIndex == 4)
        rc.right = p.x;
    if (m_input.m_nHitIndex == 5 || m_input.m_nHitIndex == 4)
        rc.bottom = p.y;
    // The frame is drawn as a band in client pixels.
    CPoint a = rc.TopLeft(), b = rc.BottomRight();
    LogicalToDevicePoint(a);
    LogicalToDevicePoint(b);
    if (!m_input.m_rcLastBand.IsRectNull())
    {
        CClientDC dc(this);
        PrepareTrackDC(&dc, TRUE);
        dc.Rectangle(&m_input.m_rcLastBand);
        RestoreTrackDC(&dc);
    }
    m_input.m_rcLastBand = CRect(a, b);
    CClientDC dc(this);
    PrepareTrackDC(&dc, TRUE);
    dc.Rectangle(&m_input.m_rcLastBand);
    RestoreTrackDC(&dc);
}

// --- the release ---

BOOL CFODrawView::TrackButtonUp(UINT nFlags, CPoint point)
{
    const int nState = m_input.m_nState;
    switch (nState)
    {
    case FO_STATE_BAND_DRAGGING:
        EndBandSelect(nFlags, point);
        return TRUE;
    case FO_STATE_ZOOM_PRESSED:
        // A click without a drag leaves the band following the pointer.
        return TRUE;
    case FO_STATE_ZOOM_DRAGGING:
    {
        EndCapture();
        const CPoint pt = (nFlags & MK_SHIFT) ? ConstrainToAxis(point) : point;
        CPoint a(m_input.m_ptDownClient), b(pt);
        DeviceToLogicalPoint(a);
        DeviceToLogicalPoint(b);
        DrawSelectBand(m_input.m_ptLastBand.x, m_input.m_ptLastBand.y);
        ZoomToRect(a.x, a.y, b.x, b.y);
        // The zoom tool stays armed.
        m_input.m_nState = FO_STATE_ZOOM_ARMED;
        return TRUE;
    }
    case FO_STATE_PAN_PRESSED:
    case FO_STATE_PANNING:
        EndCapture();
        SetCursorById(kCursorPanArmed);
        m_input.m_nState = FO_STATE_PAN_ARMED;
        return TRUE;
    case FO_STATE_LINE_END_PRESSED:
        // Not dragged: the end keeps the port it had at the press.
        if (m_input.m_pLinkPort)
            if (CFOLinkShape* pLink = dynamic_cast<CFOLinkShape*>(m_input.m_pTrackShape))
            {
                if (m_input.m_nHitIndex == 0)
                    pLink->SetFromPort(m_input.m_pLinkPort);
                else
                    pLink->SetToPort(m_input.m_pLinkPort);
            }
        m_input.m_pLinkPort = nullptr;
        FinishClick();
        return TRUE;
    default:
        if (!CFOViewInput::IsShapeDragState(nState))
            return FALSE;
        EndDrag(nFlags, point);
        return TRUE;
    }
}

void CFODrawView::EndBandSelect(UINT nFlags, CPoint point)
{
    EndCapture();
    const CPoint pt = (nFlags & MK_SHIFT) ? ConstrainToAxis(point) : point;
    CPoint a(m_input.m_ptDownClient), b(pt);
    DeviceToLogicalPoint(a);
    DeviceToLogicalPoint(b);
    DrawSelectBand(m_input.m_ptLastBand.x, m_input.m_ptLastBand.y);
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
    m_input.m_nState = FO_STATE_IDLE;
    SetSystemCursor(IDC_ARROW);
}

// Every drag of shapes ends here: the outlines go, and the drag becomes one
// undoable edit.
void CFODrawView::EndDrag(UINT nFlags, CPoint point)
{
    (void)nFlags;
    const int nState = m_input.m_nState;
    EndCapture();
    {
        TrackDC dc(this);
        InvalidateTrackRect(dc.Get());
    }
    CFOCompList list;
    list.AddTailList(&m_input.m_trackList);
    ResetTracking();
    m_input.m_nState = FO_STATE_IDLE;
    const CSize d = m_input.m_sizeLastMove;
    switch (nState)
    {
    case FO_STATE_MOVE_DRAGGING:
        OnEndMove(list);
        // A move of a unit or less is a shaky click, not an edit.
        if (std::abs(d.cx) > 1 || std::abs(d.cy) > 1)
            DoMoveShapes(list, d.cx, d.cy);
        ShowSelectionMarks();
        break;
    case FO_STATE_RESIZE_DRAGGING:
        OnEndResize(list);
        DoScaleTrackedShape(m_input.m_dTrackScaleX, m_input.m_dTrackScaleY, m_input.m_nTrackAnchor);
        ShowSelectionMarks();
        OnAutoScrollEnd();
        break;
    case FO_STATE_ROTATE_DRAGGING:
        OnEndRotate(list);
        DoRotateShapes(list, m_input.m_nLastAngle);
        ShowSelectionMarks();
        m_input.m_nState = FO_STATE_ROTATE_IDLE;
        break;
    case FO_STATE_PAGE_RESIZE_DRAGGING:
        if (!m_input.m_rcLastBand.IsRectNull())
        {
            CClientDC dc(this);
            PrepareTrackDC(&dc, TRUE);
            dc.Rectangle(&m_input.m_rcLastBand);
            RestoreTrackDC(&dc);
            m_input.m_rcLastBand.SetRectEmpty();
        }
        OnEndPageResize(list);
        DoFormSize(m_input.m_ptLastTrack.x, m_input.m_ptLastTrack.y, m_input.m_nTrackAnchor);
        break;
    case FO_STATE_EDIT_POINT_DRAGGING:
        DoSizeSpot(m_input.m_nHitIndex, d.cx, d.cy);
        ShowSelectionMarks();
        break;
    case FO_STATE_LINE_END_DRAGGING:
    {
        CPoint p(point);
        DeviceToLogicalPoint(p);
        CFOPortShape* pNew = m_pModel ? m_pModel->FindPortAtPoint(p) : nullptr;
        if (m_pModel && m_input.m_pTrackShape)
        {
            std::unique_ptr<CFOSizePortAction> pAction(
                new CFOSizePortAction(m_pModel, m_input.m_pTrackShape, m_input.m_nHitIndex, d.cx, d.cy));
            pAction->SetOldPort(LinkPortAt(m_input.m_pTrackShape, m_input.m_nHitIndex));
            pAction->SetNewPort(pNew);
            if (m_pModel->Do(std::move(pAction)))
                m_pModel->SetModifiedFlag();
        }
        ShowSelectionMarks();
        m_input.m_pLinkPort = nullptr;
        break;
    }
    default:
        switch (CFOViewInput::AnchorOfState(nState))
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
    if (!m_hWnd || m_input.m_actors.GetPendingCount() == 0)
        return;
    TrackDC dc(this);
    m_input.m_actors.DrawPending(dc.Get());
}

void CFODrawView::TrackAfterAutoScroll()
{
    const UINT nFlags = MK_LBUTTON | (::GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0) |
                        (::GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0);
    const CPoint point = m_input.m_ptLastMouse;
    // The page's frame and a rotation do not follow a scroll.
    const int nState = m_input.m_nState;
    if (nState != FO_STATE_PAGE_RESIZE_DRAGGING && nState != FO_STATE_ROTATE_DRAGGING)
        TrackDragStep(nFlags, point);
}
