/*
 * Runs the mouse drags of a drawing view as a state machine over m_view.m_input. ButtonDown starts
 * zooming and panning, MouseMove turns a pressed state into its dragging state, by way of
 * BeginDrag and StartShapeDrag for shapes, and ButtonUp finishes. Step picks the routine for the
 * current drag state. Each routine erases the previous inverted outline or frame, draws the new
 * one and records the offset, scale, angle or point. EndDrag carries out the change from those
 * recorded values, so a routine must store exactly what it has drawn.
 */
#include "engine/view/FODragTracker.h"

#include "engine/base/FOGeometry.h"
#include "engine/lines/FOLinkShape.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOFormProperties.h"
#include "engine/model/FOSizePortAction.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOCompositeShape.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOPortShape.h"
#include "engine/shapes/FOStaticShape.h"
#include "engine/view/FODrawView.h"

#include <algorithm>
#include <memory>

namespace {
const UINT kCursorMove = 28230;
const UINT kCursorSize = 28251;
const UINT kCursorRotate = 28303;
const UINT kCursorPanArmed = 28356;
const UINT kCursorPanning = 28357;
const UINT kCursorZoom = 28371;
// The engine's limit rectangle runs from -200000 to 200000 on both axes.
const int kLimit = 400000;

const CFOCompProperties* Record(CFODrawShape* p)
{
    return p ? p->ReadDefaultProperty() : nullptr;
}

// A shape without a record gives FALSE for every property asked, so BeginDrag counts it as neither
// locked nor barred from moving, resizing or rotating.
BOOL Flag(CFODrawShape* p, BOOL (CFOCompProperties::*fn)() const)
{
    const CFOCompProperties* r = Record(p);
    return r && (r->*fn)();
}

// A client DC in page units, prepared for inverting outlines.
class TrackDC
{
public:
    explicit TrackDC(CFODrawView& view) : m_view(view), m_dc(&view)
    {
        view.OnPrepareDC(&m_dc);
        view.PrepareTrackDC(&m_dc, TRUE);
    }
    // The destructor's body runs before m_dc is destroyed, so the DC is restored while it still
    // exists. The scope of a TrackDC therefore bounds the drawing done with it.
    ~TrackDC() { m_view.RestoreTrackDC(&m_dc); }
    CDC* Get() { return &m_dc; }

private:
    CFODrawView& m_view;
    CClientDC m_dc;
};
}

// --- the decisions ---

void CFODragTracker::ClampToBox(CPoint* pts, int nCount, int w, int h)
{
    for (int i = 0; i < nCount; ++i)
    {
        // Both limits belong to the range: with w = 800, an x of -5 becomes 0, 900 becomes 800 and
        // 800 stays.
        pts[i].x = std::min<LONG>(std::max<LONG>(pts[i].x, 0), w);
        pts[i].y = std::min<LONG>(std::max<LONG>(pts[i].y, 0), h);
    }
}

CRect CFODragTracker::PageFrameFor(const CRect& rcForm, int nHandle, const CPoint& pt)
{
    CRect rc(rcForm);
    // Handle 3 moves the right edge, 5 the bottom and 4 both; any other handle leaves the frame as
    // it is. The left and top edges never move: a form of (0, 0, 800, 600) pulled by handle 4 to
    // (900, 650) becomes (0, 0, 900, 650), while handle 3 gives (0, 0, 900, 600).
    if (nHandle == 3 || nHandle == 4)
        rc.right = pt.x;
    if (nHandle == 5 || nHandle == 4)
        rc.bottom = pt.y;
    return rc;
}

CPoint CFODragTracker::PanScrollPosition(const CPoint& ptScroll, const CPoint& from, const CPoint& to, double dZoom)
{
    // The page follows the pointer, so the scroll position moves the opposite way. At zoom 2, a
    // pointer going from x = 50 to x = 30 takes a scroll of 100 to 100 + 20 * 2 = 140. The cast
    // cuts fractions towards zero.
    return CPoint(ptScroll.x + static_cast<int>((from.x - to.x) * dZoom),
                  ptScroll.y + static_cast<int>((from.y - to.y) * dZoom));
}

// --- clamps (page units) ---

int CFODragTracker::ClampToPage(CPoint* pts, int nCount)
{
    CFODataModel* pModel = m_view.GetModel();
    if (!pModel || !pModel->GetKeepInside())
        return 1;
    // In form mode the box is the engine's limit and not the form, so points are still held
    // between 0 and 400000. This is the one difference from ClampToPage2, which leaves points
    // untouched in form mode. Without a model, or with keep-inside off, neither changes a point.
    int w = kLimit, h = kLimit;
    if (!pModel->GetFormMode())
    {
        const CRect rc = m_view.GetFormRect();
        w = rc.Width();
        h = rc.Height();
    }
    ClampToBox(pts, nCount, w, h);
    return 1;
}

int CFODragTracker::ClampToPage2(CPoint* pts, int nCount)
{
    CFODataModel* pModel = m_view.GetModel();
    if (!pModel || !pModel->GetKeepInside() || pModel->GetFormMode())
        return 1;
    const CRect rc = m_view.GetFormRect();
    ClampToBox(pts, nCount, rc.Width(), rc.Height());
    return 1;
}

int CFODragTracker::ClampToMargins(CPoint* pts, int nCount)
{
    // The model is not asked here: the limit holds whatever its keep-inside and form mode settings
    // are.
    ClampToBox(pts, nCount, kLimit, kLimit);
    return 1;
}

// A dragged point follows the same rule as a drawn one: the grid catches
// it only while the grid is shown and snapping is on.
CPoint CFODragTracker::SnapToShownGrid(int x, int y) const
{
    CFODataModel* pModel = m_view.GetModel();
    CFOFormProperties* pForm = pModel ? pModel->GetFormProperties() : nullptr;
    if (!pForm || !pForm->IsGridVisible())
        return CPoint(x, y);
    return m_view.SnapToGrid(x, y);
}

CPoint CFODragTracker::TrackPoint(CPoint point, UINT nCursor)
{
    // The point is converted first because the snap works on page coordinates. Only the spot bit
    // of the snap's result changes the cursor; with any other result the caller's cursor is shown.
    CPoint pt(point);
    m_view.DeviceToLogicalPoint(pt);
    // The dragged shapes never catch their own spots.
    const BOOL bSpot =
        (m_view.m_tools.SnapPoint(m_view.GetModel(), m_view.m_selection, pt, TRUE, FALSE) & FO_SNAP_SPOT) != 0;
    m_view.SetCursorById(bSpot ? FO_CURSOR_SPOT : nCursor);
    return pt;
}

CFOPortShape* CFODragTracker::LinkPortAt(CFODrawShape* pShape, int nIndex) const
{
    CFOLinkShape* pLink = dynamic_cast<CFOLinkShape*>(pShape);
    if (!pLink)
        return nullptr;
    // Index 0 is the link's from end and every other index its to end. ButtonUp divides the ends
    // the same way when it puts a port back.
    return nIndex == 0 ? pLink->GetFromPort() : pLink->GetToPort();
}

// Takes the current outlines off the screen: drawing the pending inverted outlines a second time
// restores the pixels below. It must run before a step draws new outlines or overwrites m_rcTrack,
// since it reports the old rectangle to the view. The rectangle is converted in a copy, so
// m_rcTrack stays in page units.
void CFODragTracker::InvalidateTrackRect(CDC* pDC)
{
    CFOViewInput& input = m_view.m_input;
    CRect rc(input.m_rcTrack);
    m_view.LogicalToDeviceRect(rc);
    m_view.OnTrackRectChanged(rc);
    input.m_actors.DrawAndForget(pDC);
}

// Inverts the frame, so a second call with the same rectangle removes it. Unlike TrackDC this does
// not call OnPrepareDC, because the rectangle is already in client pixels.
void CFODragTracker::InvertFrame(const CRect& rc)
{
    CClientDC dc(&m_view);
    m_view.PrepareTrackDC(&dc, TRUE);
    dc.Rectangle(&rc);
    m_view.RestoreTrackDC(&dc);
}

// --- mouse ---

BOOL CFODragTracker::ButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    CFOViewInput& input = m_view.m_input;
    switch (input.m_nState)
    {
    case FO_STATE_ZOOM_ARMED:
        // No capture is taken yet: the zoom band takes it at the first move, while a pan takes it
        // on the press.
        m_view.SetCursorById(kCursorZoom);
        input.m_nState = FO_STATE_ZOOM_PRESSED;
        input.m_ptDownClient = point;
        return TRUE;
    case FO_STATE_PAN_ARMED:
        m_view.SetCursorById(kCursorPanning);
        input.m_nState = FO_STATE_PAN_PRESSED;
        input.m_ptPanStart = point;
        m_view.BeginCapture();
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CFODragTracker::MouseMove(UINT nFlags, CPoint point)
{
    CFOViewInput& input = m_view.m_input;
    const int nState = input.m_nState;
    // A move message can arrive with the pointer still on the pressed pixel. Shape and line end
    // presses wait for a different point, so a plain click does not become a drag.
    const BOOL bDragStart = point != input.m_ptDownClient;
    switch (nState)
    {
    case FO_STATE_BAND_PRESSED:
        if (m_view.m_selection.m_bNoSelect)
            return TRUE;
        m_view.BeginCapture();
        // The press emptied the selection: its repaint goes first, or it
        // would later paint over the inverted band.
        m_view.UpdateWindow();
        m_view.DrawSelectBand(input.m_ptDownClient.x, input.m_ptDownClient.y);
        input.m_nState = FO_STATE_BAND_DRAGGING;
        return TRUE;
    case FO_STATE_BAND_DRAGGING:
    case FO_STATE_ZOOM_DRAGGING:
    {
        // The band is inverted, so drawing it again at its last corner erases it before it is
        // drawn at the new one. Shift is applied only to the drawn corner; auto-scrolling looks at
        // the real pointer.
        m_view.DrawSelectBand(input.m_ptLastBand.x, input.m_ptLastBand.y);
        const CPoint pt = (nFlags & MK_SHIFT) ? m_view.ConstrainToAxis(point) : point;
        m_view.DrawSelectBand(pt.x, pt.y);
        if (nState == FO_STATE_ZOOM_DRAGGING)
            m_view.StartAutoScrollNear(point);
        return TRUE;
    }
    case FO_STATE_ZOOM_PRESSED:
        m_view.BeginCapture();
        m_view.UpdateWindow();
        m_view.DrawSelectBand(input.m_ptDownClient.x, input.m_ptDownClient.y);
        m_view.SetCursorById(kCursorZoom);
        input.m_nState = FO_STATE_ZOOM_DRAGGING;
        return TRUE;
    case FO_STATE_PAN_PRESSED:
    case FO_STATE_PANNING:
    {
        // The start of the pan is kept in client pixels and converted afresh on each move, because
        // scrolling changes the mapping to page units. Storing the new point afterwards makes each
        // move add only its own distance.
        CPoint from(input.m_ptPanStart), to(point);
        m_view.DeviceToLogicalPoint(from);
        m_view.DeviceToLogicalPoint(to);
        CPoint pos = PanScrollPosition(m_view.GetScrollPosition(), from, to, m_view.GetZoomScale());
        m_view.ClampScrollPosition(pos);
        m_view.ScrollToDevicePoint(pos.x, pos.y, TRUE);
        input.m_ptPanStart = point;
        input.m_nState = FO_STATE_PANNING;
        return TRUE;
    }
    case FO_STATE_LINE_END_PRESSED:
        // The port the pressed end has until the drag starts.
        input.m_pLinkPort = LinkPortAt(input.m_pTrackShape, input.m_nHitIndex);
        if (bDragStart)
            BeginDrag(nFlags, point);
        return TRUE;
    default:
        // A result of 0 or more marks a pressed state that has a dragging state to go to. The
        // message is taken even when the pointer has not moved away yet.
        if (CFOViewInput::DragStateOf(nState) >= 0)
        {
            // The first move away from a press of shapes starts its drag.
            if (bDragStart)
                BeginDrag(nFlags, point);
            return TRUE;
        }
        if (!CFOViewInput::IsShapeDragState(nState))
            return FALSE;
        // The step runs before auto-scrolling is considered, so the outlines already match this
        // pointer position when a scroll starts.
        Step(nFlags, point);
        // A rotation turns in place: it never scrolls the page.
        if (nState == FO_STATE_ROTATE_DRAGGING)
            return TRUE;
        break;
    }
    m_view.StartAutoScrollNear(point);
    return TRUE;
}

void CFODragTracker::BeginDrag(UINT nFlags, CPoint point)
{
    // Outlines are inverted into the window: a repaint still pending from
    // the press (the selection marks) would paint over them later and
    // leave their erasure drawing ghosts, so the window is brought up to
    // date first.
    if (m_view.m_hWnd)
        m_view.UpdateWindow();
    TrackDC dc(m_view);
    CFOViewInput& input = m_view.m_input;
    CFOViewSelection& selection = m_view.m_selection;
    CFODataModel* pModel = m_view.GetModel();
    const int nState = input.m_nState;
    CFOCompList list;
    if (nState == FO_STATE_MOVE_PRESSED)
    {
        // The list is built from what may really move, not copied from the selection: a
        // composite's label stands for its owner unless Ctrl is held.
        for (POSITION pos = selection.GetHeadPosition(); pos;)
        {
            CFODrawShape* pShape = static_cast<CFODrawShape*>(selection.GetNext(pos));
            CFOStaticShape* pText = dynamic_cast<CFOStaticShape*>(pShape);
            CFODrawShape* pOwner = pText ? pText->GetOwnerShape() : nullptr;
            if (pOwner && (nFlags & MK_CONTROL))
            {
                // Ctrl drags a composite's label on its own.
                for (POSITION p2 = list.GetHeadPosition(); p2;)
                {
                    // GetNext moves p2 on before the entry is removed, so the loop continues from
                    // a position that is still valid.
                    POSITION cur = p2;
                    if (list.GetNext(p2) == pOwner)
                        list.RemoveAt(cur);
                }
            }
            else if (pOwner)
                pShape = pOwner;
            // The check comes after the label has been replaced by its owner, so it is the owner's
            // lock that counts when a label is dragged without Ctrl.
            if (Flag(pShape, &CFOCompProperties::IsLocked) || Flag(pShape, &CFOCompProperties::IsNoMove))
                continue;
            // Two selected labels of one composite, or a label and its composite, both lead to the
            // same owner. It must be listed once, or it would be tracked twice.
            BOOL bListed = FALSE;
            for (POSITION p2 = list.GetHeadPosition(); p2 && !bListed;)
                bListed = list.GetNext(p2) == pShape;
            if (!bListed)
                list.AddTail(pShape);
        }
        // Returning here leaves the state pressed, as only StartShapeDrag changes it. The next
        // move comes back to this point.
        if (list.IsEmpty())
            return;
        // Move skips a step whose offset equals this value. Starting from zero, a first step
        // without an offset leaves the unchanged outlines on screen that StartShapeDrag has just
        // drawn.
        input.m_sizeLastMove = CSize(0, 0);
        StartShapeDrag(list, &CFODrawView::OnBeginMove, dc.Get(), kCursorMove, nFlags, point);
        return;
    }
    if (nState == FO_STATE_RESIZE_PRESSED)
    {
        CFODrawShape* pPressed = input.m_pTrackShape;
        if (!pPressed)
            return;
        CRect rc = pPressed->GetRect();
        rc.NormalizeRect();
        // The drag is measured from the handle's own position on the normalized rectangle, not
        // from where inside the handle the button went down. Resize clamps the pointer in the same
        // way as this point, so both ends of the distance follow the same limits.
        input.m_ptTrackDown = CFOViewInput::HandleOf(rc, input.m_nHitIndex);
        m_view.ClampPointsToPage2(input.m_ptTrackDown, &input.m_ptTrackDown, 1);
        for (POSITION pos = selection.GetHeadPosition(); pos;)
        {
            CFODrawShape* pShape = static_cast<CFODrawShape*>(selection.GetNext(pos));
            if (!Flag(pShape, &CFOCompProperties::IsLocked) && !Flag(pShape, &CFOCompProperties::IsNoResize))
                list.AddTail(pShape);
        }
        if (list.IsEmpty())
        {
            m_view.SetSystemCursor(IDC_ARROW);
            return;
        }
        // The size of the pressed shape alone sets the scale; Resize applies the resulting factors
        // to the outlines of all tracked shapes.
        input.m_sizeTracked = CSize(rc.Width(), rc.Height());
        input.m_dTrackScaleX = input.m_dTrackScaleY = 1.0;
        input.m_nTrackAnchor = 8;
        StartShapeDrag(list, &CFODrawView::OnBeginResize, dc.Get(), kCursorSize, nFlags, point);
        return;
    }
    if (nState == FO_STATE_ROTATE_PRESSED)
    {
        // The pressed shape supplies the centre of rotation, but only if it is selected. Otherwise
        // the primary selection does, and without one the first selected shape.
        CFODrawShape* pPressed = pModel ? pModel->HitTestShape(input.m_ptDownLogical) : nullptr;
        if (!pPressed || !m_view.IsSelected(pPressed))
            pPressed = m_view.GetPrimarySelection() ? m_view.GetPrimarySelection() : m_view.GetFirstSelectedShape();
        for (POSITION pos = selection.GetHeadPosition(); pos;)
        {
            CFODrawShape* pShape = static_cast<CFODrawShape*>(selection.GetNext(pos));
            // Links are left out even when they are rotatable, so a selection of links alone ends
            // in the empty list below and no rotation starts.
            if (!Flag(pShape, &CFOCompProperties::IsLocked) && !Flag(pShape, &CFOCompProperties::IsNoRotate) &&
                pShape->IsRotatable() && !dynamic_cast<CFOLinkShape*>(pShape))
                list.AddTail(pShape);
        }
        if (list.IsEmpty() || !pPressed)
        {
            m_view.SetSystemCursor(IDC_ARROW);
            return;
        }
        CRect rc = pPressed->GetRect();
        rc.NormalizeRect();
        input.m_ptRotateCentre = rc.CenterPoint();
        CPoint pt(point);
        m_view.DeviceToLogicalPoint(pt);
        // Later angles are taken relative to this one, so the shapes do not jump to the pointer's
        // direction. A start at 30 and a pointer now at 75 give a turn of 45 before any stepping.
        input.m_nStartAngle =
            static_cast<int>(FOAngle(input.m_ptRotateCentre.x, input.m_ptRotateCentre.y, pt.x, pt.y));
        input.m_nLastAngle = 0;
        StartShapeDrag(list, &CFODrawView::OnBeginRotate, dc.Get(), kCursorRotate, nFlags, point);
        return;
    }
    if (nState == FO_STATE_PAGE_RESIZE_PRESSED)
    {
        // The page's frame is drawn as a band, not as an outline.
        if (pModel && pModel->GetOutlineShape())
            list.AddTail(pModel->GetOutlineShape());
        input.m_nTrackAnchor = CFOViewInput::OppositeHandle(input.m_nHitIndex);
        // The null DC keeps StartShapeDrag from drawing outlines, and cursor 0 leaves the present
        // cursor alone. The frame first appears in the step that follows.
        StartShapeDrag(list, &CFODrawView::OnBeginPageResize, nullptr, 0, nFlags, point);
        return;
    }
    // One shape alone: a point, a link's end or an anchor.
    CFODrawShape* pShape = input.m_pTrackShape;
    if (!pShape)
        return;
    list.AddTail(pShape);
    input.m_sizeLastMove = CSize(0, 0);
    const int nHit = input.m_nHitIndex;
    if (nState == FO_STATE_EDIT_POINT_PRESSED)
    {
        // A point's outline shows from its first step.
        CArray<CPoint> spots;
        pShape->GetSpotPoints(spots);
        // The index refers to the shape's spots when it lies within their range; a negative or
        // larger one is looked up as a point of the shape.
        input.m_ptTrackDown = nHit >= 0 && nHit < spots.GetSize() ? spots[nHit] : pShape->GetPoint(nHit);
        StartShapeDrag(list, nullptr, nullptr, kCursorSize, nFlags, point);
    }
    else if (nState == FO_STATE_LINE_END_PRESSED)
    {
        input.m_ptTrackDown = pShape->GetPoint(nHit);
        StartShapeDrag(list, nullptr, dc.Get(), kCursorSize, nFlags, point);
    }
    else
    {
        // AnchorOfState counts anchors from 1 and FOAnchorOf from 0, hence the subtraction: the
        // first anchor, 1, is asked for as 0.
        input.m_ptTrackDown = FOAnchorOf(pShape, CFOViewInput::AnchorOfState(nState) - 1);
        StartShapeDrag(list, nullptr, nullptr, FO_CURSOR_ANCHOR, nFlags, point);
    }
}

// Common start of every shape drag. The begin handler, if there is one, hears of the list before
// tracking starts, and the outlines exist only after BeginTracking. The state must change before
// the call of Step, which chooses by the dragging state; the first step then uses the very point
// that started the drag.
void CFODragTracker::StartShapeDrag(const CFOCompList& list, void (CFODrawView::*onBegin)(const CFOCompList&),
                                    CDC* pDC, UINT nCursor, UINT nFlags, CPoint point)
{
    CFOViewInput& input = m_view.m_input;
    m_view.BeginCapture();
    if (onBegin)
        (m_view.*onBegin)(list);
    m_view.BeginTracking(list);
    if (pDC)
    {
        input.m_actors.DrawAllUnchanged(pDC);
        // The first step reports this rectangle as the old one when it erases the outlines, so it
        // has to be set together with the first drawing.
        input.m_rcTrack = input.m_actors.GetTrackBounds();
    }
    if (nCursor)
        m_view.SetCursorById(nCursor);
    input.m_nState = CFOViewInput::DragStateOf(input.m_nState);
    Step(nFlags, point);
}

void CFODragTracker::Step(UINT nFlags, CPoint point)
{
    const int nState = m_view.m_input.m_nState;
    switch (nState)
    {
    case FO_STATE_MOVE_DRAGGING: m_view.TrackMove(nFlags, point); break;
    case FO_STATE_RESIZE_DRAGGING: m_view.TrackResize(point, nFlags); break;
    case FO_STATE_PAGE_RESIZE_DRAGGING: m_view.TrackPageResize(point); break;
    case FO_STATE_LINE_END_DRAGGING: m_view.TrackLineEnd(nFlags, point); break;
    case FO_STATE_EDIT_POINT_DRAGGING: m_view.TrackEditPoint(nFlags, point); break;
    case FO_STATE_ROTATE_DRAGGING: m_view.TrackRotate(nFlags, point); break;
    default:
        // The anchor drags have a state each and share one routine; AnchorOfState tells them
        // apart. A state that is no shape drag does nothing here.
        if (CFOViewInput::IsShapeDragState(nState))
            Anchor(CFOViewInput::AnchorOfState(nState), nFlags, point);
        break;
    }
}

// --- the steps ---

void CFODragTracker::Move(UINT nFlags, CPoint point)
{
    // Works out the whole offset from the press, not from the last step. The order matters: canvas
    // limit, larger axis, grid, then spots, so a spot has the last word over the grid.
    CFOViewInput& input = m_view.m_input;
    CFODataModel* pModel = m_view.GetModel();
    CPoint pt(point);
    m_view.DeviceToLogicalPoint(pt);
    int dx = pt.x - input.m_ptDownLogical.x, dy = pt.y - input.m_ptDownLogical.y;
    if (pModel && !pModel->ClampMoveToCanvas(input.m_trackList, dx, dy))
        return;
    if ((nFlags & MK_SHIFT) || m_view.m_tools.m_bConstrainAlways)
        CFOViewInput::KeepLargerAxis(dx, dy);
    CFOFormProperties* pForm = pModel ? pModel->GetFormProperties() : nullptr;
    if (pForm && pForm->IsGridVisible())
    {
        // The grid catches the reference point of the shapes, not the pointer. With that point at
        // x = 13 and dx = 9 the target is 22; if the grid gives 20, dx becomes 20 - 13 = 7.
        CPoint ref;
        input.m_actors.GetReferencePoint(ref);
        const CPoint snapped = SnapToShownGrid(ref.x + dx, ref.y + dy);
        dx = snapped.x - ref.x;
        dy = snapped.y - ref.y;
    }
    UINT nCursor = kCursorMove;
    if (m_view.m_tools.m_bSnapToSpots && pModel)
    {
        CRect rc = input.m_actors.GetBounds();
        rc.OffsetRect(dx, dy);
        CPoint ref;
        input.m_actors.GetReferencePoint(ref);
        const CPoint corners[4] = { rc.TopLeft(), CPoint(rc.right, rc.top), rc.BottomRight(),
                                    CPoint(rc.left, rc.bottom) };
        // Ports alone are tested by their reference point; other shapes by the four corners of
        // their moved bounds. The first corner that meets a spot decides and the rest are not
        // tried. A corner at (100, 50) on a spot at (103, 48) adds 3 to dx and -2 to dy.
        const int n = input.m_actors.AllActorsArePorts() ? 1 : 4;
        for (int i = 0; i < n; ++i)
        {
            const CPoint probe = n == 1 ? CPoint(ref.x + dx, ref.y + dy) : corners[i];
            POINT spot = probe;
            if (pModel->HitTestSpot(m_view.m_selection, spot, probe, FALSE))
            {
                dx += spot.x - probe.x;
                dy += spot.y - probe.y;
                nCursor = FO_CURSOR_SPOT;
                break;
            }
        }
    }
    m_view.SetCursorById(nCursor);
    // The outlines are already in place for this offset. Leaving before a DC is opened avoids the
    // flicker of erasing and redrawing them.
    if (CSize(dx, dy) == input.m_sizeLastMove)
        return;
    TrackDC dc(m_view);
    // The old outlines go first, while m_rcTrack still describes them. After the drawing, the view
    // is told of the new rectangle as well.
    m_view.InvalidateTrackRect(dc.Get());
    if (dx == 0 && dy == 0)
        input.m_actors.DrawAllUnchanged(dc.Get());
    else
        input.m_actors.Offset(dc.Get(), dx, dy, 0, 0);
    input.m_rcTrack = input.m_actors.GetTrackBounds();
    CRect rcDevice(input.m_rcTrack);
    m_view.LogicalToDeviceRect(rcDevice);
    m_view.OnTrackRectChanged(rcDevice);
    // EndDrag moves the shapes by this value, so it holds the offset after limits and snapping,
    // just as the outlines show it.
    input.m_sizeLastMove = CSize(dx, dy);
}

void CFODragTracker::MoveLineEnd(CPoint point)
{
    // Runs a move free of the axis lock: the flags passed are 0, which drops Shift, and the tool's
    // permanent constraint is switched off for the call. The reference writes to the tool setting
    // itself, so it must be put back afterwards.
    BOOL& bConstrain = m_view.m_tools.m_bConstrainAlways;
    const BOOL bWas = bConstrain;
    bConstrain = FALSE;
    m_view.TrackMove(0, point);
    bConstrain = bWas;
}

void CFODragTracker::Resize(CPoint point, UINT nFlags)
{
    CFOViewInput& input = m_view.m_input;
    CPoint p = TrackPoint(point, kCursorSize);
    m_view.ClampPointsToPage2(input.m_ptTrackDown, &p, 1);
    const CPoint d = input.m_ptTrackDown;
    double w = input.m_sizeTracked.cx, h = input.m_sizeTracked.cy;
    int nAnchor = CFOViewInput::OppositeHandle(input.m_nHitIndex);
    if (nFlags & MK_CONTROL)
    {
        // With Ctrl the shape grows about anchor 8 instead of the opposite handle. Both sides then
        // move, so the pointer's travel is set against half the size: 100 for a shape 200 wide.
        w /= 2;
        h /= 2;
        nAnchor = 8;
    }
    double sx = 1.0, sy = 1.0;
    CFOViewInput::ResizeFactors(input.m_nHitIndex, d, p, w, h, sx, sy);
    m_view.ClampScaleFactors(sx, sy);
    // The proportions are kept only at a corner, by the pressed shape's own setting or by Shift. A
    // handle on an edge always stretches freely. The factors are limited first and matched to each
    // other afterwards.
    if (CFOViewInput::IsCornerHandle(input.m_nHitIndex) &&
        (Flag(input.m_pTrackShape, &CFOCompProperties::IsKeepAspect) || (nFlags & MK_SHIFT)))
        CFOViewInput::KeepAspect(sx, sy);
    TrackDC dc(m_view);
    m_view.InvalidateTrackRect(dc.Get());
    if (sx == 1.0 && sy == 1.0)
        input.m_actors.DrawAllUnchanged(dc.Get());
    else
        input.m_actors.Scale(dc.Get(), 0, 0, sx, sy, nAnchor);
    input.m_rcTrack = input.m_actors.GetTrackBounds();
    // EndDrag hands these factors and the anchor to DoScaleTrackedShape, so they are stored as
    // drawn, including the switch of anchor made by Ctrl.
    input.m_dTrackScaleX = sx;
    input.m_dTrackScaleY = sy;
    input.m_ptLastTrack = p;
    input.m_nTrackAnchor = nAnchor;
}

// Shared step of the anchor, point and line end drags: the caller settles the point and supplies
// the outline operation. The offset runs from m_ptTrackDown, the position of the dragged item that
// BeginDrag stored, and with Shift keeps its larger axis. Unlike Move, it redraws even when the
// offset has not changed.
template<class MoveOutlines> void CFODragTracker::OffsetStep(const CPoint& p, UINT nFlags, MoveOutlines move)
{
    CFOViewInput& input = m_view.m_input;
    int dx = p.x - input.m_ptTrackDown.x, dy = p.y - input.m_ptTrackDown.y;
    if (nFlags & MK_SHIFT)
        CFOViewInput::KeepLargerAxis(dx, dy);
    TrackDC dc(m_view);
    m_view.InvalidateTrackRect(dc.Get());
    move(input.m_actors, dc.Get(), dx, dy);
    input.m_rcTrack = input.m_actors.GetTrackBounds();
    input.m_sizeLastMove = CSize(dx, dy);
}

void CFODragTracker::Anchor(int k, UINT nFlags, CPoint point)
{
    OffsetStep(TrackPoint(point, kCursorSize), nFlags, [k](CFOShapeActorManager& actors, CDC* pDC, int dx, int dy) {
        switch (k)
        {
        case 1: actors.MoveAnchor(pDC, 0, 0, dx, dy, 0, 0); break;
        case 2: actors.MoveExtAnchor(pDC, 0, 0, dx, dy, 0, 0); break;
        case 3: actors.MoveThirdAnchor(pDC, 0, 0, dx, dy, 0, 0); break;
        case 4: actors.MoveFourAnchor(pDC, 0, 0, dx, dy, 0, 0); break;
        // Anchor 5 comes here; EndDrag leaves it to its default branch in the same way.
        default: actors.MoveFiveAnchor(pDC, 0, 0, dx, dy, 0, 0); break;
        }
    });
}

void CFODragTracker::EditPoint(UINT nFlags, CPoint point)
{
    const int nHit = m_view.m_input.m_nHitIndex;
    // A link has its own outline operation for a moved point, so the shape's type is settled once
    // before the step.
    const BOOL bLink = dynamic_cast<CFOLinkShape*>(m_view.m_input.m_pTrackShape) != nullptr;
    OffsetStep(TrackPoint(point, kCursorSize), nFlags, [=](CFOShapeActorManager& actors, CDC* pDC, int dx, int dy) {
        if (bLink)
            actors.MoveLinkPoint(pDC, 0, 0, nHit, dx, dy, 0, 0);
        else
            actors.MovePoint(pDC, 0, 0, nHit, dx, dy, 0, 0);
    });
}

void CFODragTracker::LineEnd(UINT nFlags, CPoint point)
{
    CFODataModel* pModel = m_view.GetModel();
    CPoint p(point);
    m_view.DeviceToLogicalPoint(p);
    UINT nCursor = kCursorSize;
    if (CFOPortShape* pPort = pModel ? pModel->FindPortAtPoint(p) : nullptr)
    {
        // Over a port the end jumps to the port's position and the cursor shows the catch. This
        // affects only the outline: EndDrag looks the port up again from the point of release.
        p = pPort->GetPosition();
        nCursor = FO_CURSOR_SPOT;
    }
    m_view.SetCursorById(nCursor);
    const int nHit = m_view.m_input.m_nHitIndex;
    OffsetStep(p, nFlags, [nHit](CFOShapeActorManager& actors, CDC* pDC, int dx, int dy) {
        actors.MoveLinkPoint(pDC, 0, 0, nHit, dx, dy, 0, 0);
    });
}

void CFODragTracker::Rotate(UINT nFlags, CPoint point)
{
    CFOViewInput& input = m_view.m_input;
    CPoint pt(point);
    m_view.DeviceToLogicalPoint(pt);
    // The angle is the whole turn since the press, with Shift passed on to StepAngle. Pointer
    // moves that give the same angle return before any drawing.
    const int a = input.StepAngle(
        static_cast<int>(FOAngle(input.m_ptRotateCentre.x, input.m_ptRotateCentre.y, pt.x, pt.y)) - input.m_nStartAngle,
        (nFlags & MK_SHIFT) != 0);
    if (a == input.m_nLastAngle)
        return;
    TrackDC dc(m_view);
    m_view.InvalidateTrackRect(dc.Get());
    if (a == 0)
        input.m_actors.DrawAllUnchanged(dc.Get());
    else
        input.m_actors.Rotate(dc.Get(), a, 0, 0);
    input.m_rcTrack = input.m_actors.GetTrackBounds();
    input.m_nLastAngle = a;
}

void CFODragTracker::PageResize(CPoint point)
{
    CFOViewInput& input = m_view.m_input;
    CPoint p(point);
    m_view.DeviceToLogicalPoint(p);
    p = SnapToShownGrid(p.x, p.y);
    CPoint client(p);
    m_view.LogicalToDevicePoint(client);
    // Kept in client pixels, unlike the page units Resize stores in the same field, and passed on
    // so to DoFormSize when the button is released.
    input.m_ptLastTrack = client;
    input.m_nTrackAnchor = CFOViewInput::OppositeHandle(input.m_nHitIndex);
    const CRect rc = PageFrameFor(m_view.GetFormRect(), input.m_nHitIndex, p);
    // The frame is drawn as a band in client pixels.
    CPoint a = rc.TopLeft(), b = rc.BottomRight();
    m_view.LogicalToDevicePoint(a);
    m_view.LogicalToDevicePoint(b);
    // A null rectangle means that no frame is on screen yet, as in the first step. Inverting one
    // that was never drawn would leave it behind.
    if (!input.m_rcLastBand.IsRectNull())
        InvertFrame(input.m_rcLastBand);
    input.m_rcLastBand = CRect(a, b);
    InvertFrame(input.m_rcLastBand);
}

// --- the release ---

BOOL CFODragTracker::ButtonUp(UINT nFlags, CPoint point)
{
    CFOViewInput& input = m_view.m_input;
    const int nState = input.m_nState;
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
        CPoint a, b;
        EndBoxBand(nFlags, point, a, b);
        // EndBoxBand has already removed the band, so the zoom does not repaint the window beneath
        // an inverted frame.
        m_view.ZoomToRect(a.x, a.y, b.x, b.y);
        // The zoom tool stays armed.
        input.m_nState = FO_STATE_ZOOM_ARMED;
        return TRUE;
    }
    case FO_STATE_PAN_PRESSED:
    case FO_STATE_PANNING:
        m_view.EndCapture();
        m_view.SetCursorById(kCursorPanArmed);
        input.m_nState = FO_STATE_PAN_ARMED;
        return TRUE;
    case FO_STATE_LINE_END_PRESSED:
        // Not dragged: the end keeps the port it had at the press.
        if (input.m_pLinkPort)
            if (CFOLinkShape* pLink = dynamic_cast<CFOLinkShape*>(input.m_pTrackShape))
            {
                // MouseMove recorded this port while the end was still pressed; index 0 is the
                // from end. A null port skips the whole step, and the link is left as it is.
                if (input.m_nHitIndex == 0)
                    pLink->SetFromPort(input.m_pLinkPort);
                else
                    pLink->SetToPort(input.m_pLinkPort);
            }
        input.m_pLinkPort = nullptr;
        m_view.m_mouse.FinishClick();
        return TRUE;
    default:
        // FALSE tells the caller that this release belongs to no drag handled here.
        if (!CFOViewInput::IsShapeDragState(nState))
            return FALSE;
        EndDrag(nFlags, point);
        return TRUE;
    }
}

void CFODragTracker::EndBoxBand(UINT nFlags, CPoint point, CPoint& a, CPoint& b)
{
    CFOViewInput& input = m_view.m_input;
    m_view.EndCapture();
    a = input.m_ptDownClient;
    b = (nFlags & MK_SHIFT) ? m_view.ConstrainToAxis(point) : point;
    m_view.DeviceToLogicalPoint(a);
    m_view.DeviceToLogicalPoint(b);
    // The band is erased at the corner where it was last drawn, which can differ from the point of
    // release.
    m_view.DrawSelectBand(input.m_ptLastBand.x, input.m_ptLastBand.y);
}

void CFODragTracker::EndBandSelect(UINT nFlags, CPoint point)
{
    CFOViewInput& input = m_view.m_input;
    CFOViewSelection& selection = m_view.m_selection;
    CPoint a, b;
    EndBoxBand(nFlags, point, a, b);
    CFOCompList found;
    // Without Ctrl a shape must lie wholly inside; with it, touching counts.
    m_view.CollectShapesInRect(found, a.x, a.y, b.x, b.y, (nFlags & MK_CONTROL) ? 0 : 1);
    // If the band holds nothing, the selection stays as it is and only the state and the cursor
    // are reset.
    if (!found.IsEmpty())
    {
        CFOCompList old;
        // The old selection is copied before it is emptied, as its shapes must still be known to
        // repaint them without their marks.
        old.AddTailList(&selection);
        selection.RemoveAll();
        m_view.InvalidateShapes(old);
        CFOCompList added;
        for (POSITION pos = found.GetHeadPosition(); pos;)
        {
            CFODrawShape* pShape = static_cast<CFODrawShape*>(found.GetNext(pos));
            const CFOCompProperties* r = Record(pShape);
            // A shape without a record counts as visible. Only shapes that AddToSelection accepts
            // are repainted as added.
            if ((!r || r->IsVisible()) && m_view.AddToSelection(pShape))
                added.AddTail(pShape);
        }
        m_view.m_selection.SettlePrimary();
        m_view.InvalidateShapes(added);
        if (m_view.m_hitTest.IsFormSizeHandleShown())
        {
            CRect rc = m_view.GetFormRect();
            // The frame is widened by 4 units on each side so that the repaint also covers what is
            // drawn just outside the form's edge.
            rc.InflateRect(4, 4);
            m_view.InvalidateLogicalRect(rc);
        }
    }
    input.m_nState = FO_STATE_IDLE;
    m_view.SetSystemCursor(IDC_ARROW);
}

void CFODragTracker::EndDrag(UINT nFlags, CPoint point)
{
    (void)nFlags;
    CFOViewInput& input = m_view.m_input;
    CFODataModel* pModel = m_view.GetModel();
    const int nState = input.m_nState;
    m_view.EndCapture();
    {
        TrackDC dc(m_view);
        // The outlines are erased while tracking still knows them, and the inner block gives the
        // DC back before the model changes and repaints begin.
        m_view.InvalidateTrackRect(dc.Get());
    }
    CFOCompList list;
    // The handlers below still need the shapes after tracking has been reset, so they get a copy.
    // The offset, scale, angle and last band are read after the reset too, so ResetTracking must
    // leave them alone.
    list.AddTailList(&input.m_trackList);
    m_view.ResetTracking();
    input.m_nState = FO_STATE_IDLE;
    const CSize d = input.m_sizeLastMove;
    switch (nState)
    {
    case FO_STATE_MOVE_DRAGGING:
        m_view.OnEndMove(list);
        // A move that IsShakyMove rejects does not reach the shapes, though OnEndMove has been
        // called and the marks come back.
        if (!IsShakyMove(d))
            m_view.DoMoveShapes(list, d.cx, d.cy);
        m_view.ShowSelectionMarks();
        break;
    case FO_STATE_RESIZE_DRAGGING:
        m_view.OnEndResize(list);
        m_view.DoScaleTrackedShape(input.m_dTrackScaleX, input.m_dTrackScaleY, input.m_nTrackAnchor);
        m_view.ShowSelectionMarks();
        m_view.OnAutoScrollEnd();
        break;
    case FO_STATE_ROTATE_DRAGGING:
        m_view.OnEndRotate(list);
        m_view.DoRotateShapes(list, input.m_nLastAngle);
        m_view.ShowSelectionMarks();
        // Replaces the idle state set above, so after a rotation the view waits in the rotate
        // state instead of the general one.
        input.m_nState = FO_STATE_ROTATE_IDLE;
        break;
    case FO_STATE_PAGE_RESIZE_DRAGGING:
        if (!input.m_rcLastBand.IsRectNull())
        {
            InvertFrame(input.m_rcLastBand);
            // All four sides become 0, which IsRectNull recognizes, so the next page drag starts
            // without a frame to erase.
            input.m_rcLastBand.SetRectEmpty();
        }
        m_view.OnEndPageResize(list);
        m_view.DoFormSize(input.m_ptLastTrack.x, input.m_ptLastTrack.y, input.m_nTrackAnchor);
        break;
    case FO_STATE_EDIT_POINT_DRAGGING:
        m_view.DoSizeSpot(input.m_nHitIndex, d.cx, d.cy);
        m_view.ShowSelectionMarks();
        break;
    case FO_STATE_LINE_END_DRAGGING:
    {
        CPoint p(point);
        m_view.DeviceToLogicalPoint(p);
        CFOPortShape* pNew = pModel ? pModel->FindPortAtPoint(p) : nullptr;
        if (pModel && input.m_pTrackShape)
        {
            std::unique_ptr<CFOSizePortAction> pAction(
                new CFOSizePortAction(pModel, input.m_pTrackShape, input.m_nHitIndex, d.cx, d.cy));
            // The old port is read from the link before the action runs. The new one comes from
            // the release point and is null when no port lies there.
            pAction->SetOldPort(LinkPortAt(input.m_pTrackShape, input.m_nHitIndex));
            pAction->SetNewPort(pNew);
            // The move hands the action over to the model, so pAction must not be used afterwards.
            // The document is marked as modified only when Do succeeds.
            if (pModel->Do(std::move(pAction)))
                pModel->SetModifiedFlag();
        }
        m_view.ShowSelectionMarks();
        input.m_pLinkPort = nullptr;
        break;
    }
    default:
        switch (CFOViewInput::AnchorOfState(nState))
        {
        case 1: m_view.DoMoveAnchor(d.cx, d.cy); break;
        case 2: m_view.DoMoveExtAnchor(d.cx, d.cy); break;
        case 3: m_view.DoMoveThirdAnchor(d.cx, d.cy); break;
        case 4: m_view.DoMoveFourAnchor(d.cx, d.cy); break;
        default: m_view.DoMoveFiveAnchor(d.cx, d.cy); break;
        }
        m_view.ShowSelectionMarks();
        break;
    }
    m_view.SetSystemCursor(IDC_ARROW);
}

// --- auto-scroll during a drag ---

void CFODragTracker::RedrawOutlines()
{
    // Without a window or pending outlines there is nothing to draw, and no DC is opened.
    if (!m_view.m_hWnd || m_view.m_input.m_actors.GetPendingCount() == 0)
        return;
    TrackDC dc(m_view);
    m_view.m_input.m_actors.DrawPending(dc.Get());
}

void CFODragTracker::AfterAutoScroll()
{
    // No mouse message supplies flags here, so they are rebuilt from the keyboard; a negative
    // GetKeyState means that the key is down. The left button is taken as held.
    const UINT nFlags = MK_LBUTTON | (::GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0) |
                        (::GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0);
    // The pointer has stayed on its client pixel, but the scroll has put another page point
    // beneath it. Repeating the step with the same pixel brings the offset up to date.
    const CPoint point = m_view.m_input.m_ptLastMouse;
    // The page's frame and a rotation do not follow a scroll.
    const int nState = m_view.m_input.m_nState;
    if (nState != FO_STATE_PAGE_RESIZE_DRAGGING && nState != FO_STATE_ROTATE_DRAGGING)
        Step(nFlags, point);
}
