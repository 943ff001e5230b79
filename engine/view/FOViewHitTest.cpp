/*
 * Turns a pointer position in the page view into a selection change, a mouse state or a cursor. A
 * press enters at SelectAt, which tries selection handles, then point insertion, then shapes, then
 * the form's size handles, and falls back to a selection band; UpdateHoverCursor walks a similar
 * chain for the cursor. Both write their results into state held by the view: m_input takes the
 * mouse state, tracked shape and hit index, and m_selection holds the selected shapes. Handles and
 * anchors are filtered in logical units and then matched in device pixels. The static functions at
 * the top make their choices from their arguments alone, without touching the view.
 */
#include "engine/view/FOViewHitTest.h"

#include "engine/view/FODrawView.h"

#include "engine/lines/FOBezierLineShape.h"
#include "engine/lines/FODimLineShape.h"
#include "engine/lines/FOFreeLineShape.h"
#include "engine/lines/FOLineShape.h"
#include "engine/lines/FOLinkShape.h"
#include "engine/lines/FOPaintLineShape.h"
#include "engine/lines/FOPolygonShapes.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOFormProperties.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOCompositeShape.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOStaticShape.h"

#include "framework/ResourceHandle.h"

#include <map>

namespace {
const UINT kCtrl = MK_CONTROL;
const UINT kShift = MK_SHIFT;
// In logical units, because the points compared with it have already been converted. Hover and
// press share it, so the insert cursor shows at the same distance at which a Ctrl press finds a
// segment.
const int kSegmentReach = 8;

// The result may be null, so callers test it before reading a flag; a shape without a record
// counts as unprotected.
const CFOCompProperties* Record(const CFODrawShape* pShape)
{
    return pShape ? pShape->GetDefaultProperty() : nullptr;
}

BOOL IsResizeLocked(const CFODrawShape* pShape)
{
    const CFOCompProperties* r = Record(pShape);
    return r && (r->IsLocked() || r->IsNoResize());
}

// Lines whose every point is edited without the edit-points mode.
BOOL IsStraightFamily(CFODrawShape* pShape)
{
    return dynamic_cast<CFOLineShape*>(pShape) || dynamic_cast<CFOLinkShape*>(pShape) ||
           dynamic_cast<CFODimLineShape*>(pShape);
}

// Selected shapes whose rectangle, grown by the handles' reach, holds pt.
template <class Fn>
CFODrawShape* ForCandidates(const CFOCompList& selection, const CPoint& pt, const CSize& reach, Fn fn)
{
    // The rectangle is a cheap first filter, and fn does the exact test on the shapes that pass.
    // The first shape in selection order that fn accepts wins, and fn is expected to have stored
    // the handle index by then.
    for (POSITION pos = selection.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(selection.GetNext(pos));
        CRect r = pShape->GetRect();
        // PtInRect finds nothing in a rectangle whose right is less than its left, as a line drawn
        // backwards could give.
        r.NormalizeRect();
        // One unit more than the reach: device points convert with rounding.
        r.InflateRect(reach.cx + 2, reach.cy + 2);
        // PtInRect leaves out the right and bottom edges, so of the two extra units one counts on
        // those sides and both count on the left and top.
        if (!r.PtInRect(pt))
            continue;
        if (fn(pShape))
            return pShape;
    }
    return nullptr;
}

// A handle's square includes its right and bottom edges.
BOOL InHandle(const CRect& rcHandle, const CPoint& pt)
{
    // PtInRect excludes those two edges, so the copy grows by one: a handle from 10 to 16 also
    // takes pixel 16.
    CRect rc = rcHandle;
    rc.right += 1;
    rc.bottom += 1;
    return rc.PtInRect(pt);
}
}

// --- the decisions ---

int CFOViewHitTest::HandlePressState(const FOHandleHit& h)
{
    // Handles on a shape's vertices edit its points; the rotatable flag
    // decides only for shapes with the eight resize handles (no line in
    // this engine is rotatable, and its points must stay editable).
    if (!h.bRotatable && !h.bVertices)
        return h.bResizeLocked ? kNoState : FO_STATE_RESIZE_PRESSED;
    // Comes before the drag cases, so Ctrl on the end of a three-point link removes that point
    // instead of dragging it. With two points the press falls through to a drag, which keeps a
    // line from shrinking below two points.
    if (h.bCtrl && h.nPoints > 2 && h.bOffersEditPoints)
        return kRemovePoint;
    // Of a link with four points, handles 0 and 3 are its ends and enter the line-end state; 1 and
    // 2 go on to the edit-point state below.
    if (h.bLink && (h.nIndex == 0 || h.nIndex == h.nPoints - 1))
        return h.bLocked ? kNoState : FO_STATE_LINE_END_PRESSED;
    if (h.bLink || h.bVertices)
        return h.bLocked ? kNoState : FO_STATE_EDIT_POINT_PRESSED;
    // What is left is a rotatable shape showing resize handles, so the resize lock decides here,
    // not the plain lock used for points.
    return h.bResizeLocked ? kNoState : FO_STATE_RESIZE_PRESSED;
}

FOCursorChoice CFOViewHitTest::HandleCursor(int nIndex, int nPoints, BOOL bResizeLocked, BOOL bPointHandles,
                                           BOOL bCurveHandles, BOOL bCtrl)
{
    FOCursorChoice c;
    // An empty choice makes Apply do nothing, so a protected shape's handle leaves the cursor as
    // it was.
    if (bResizeLocked)
        return c;
    if (bPointHandles)
        c.nId = bCtrl && nPoints > 2 ? FO_CURSOR_DELETE_POINT : FO_CURSOR_POINT;
    else if (bCurveHandles)
        c.nId = FO_CURSOR_POINT;
    else if (nIndex >= 0 && nIndex <= 7)
    {
        // Opposite handles share an arrow, which is why four entries serve eight handles: 1 and 5
        // (top and bottom middle) both give IDC_SIZENS, 3 and 7 both give IDC_SIZEWE. This relies
        // on the handles being numbered clockwise from the top-left; another order would show
        // wrong arrows.
        static const LPCTSTR kSizing[4] = { IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE };
        c.lpszSystem = kSizing[nIndex % 4];
    }
    return c;
}

void CFOViewHitTest::PageHandlePoints(const CRect& rc, CPoint (&pts)[8])
{
    // Integer division drops the half unit: a form from 0 to 101 has its middle handle at 50.
    const int cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2;
    const CPoint handles[8] = { { rc.left, rc.top },    { cx, rc.top },          { rc.right, rc.top },
                                { rc.right, cy },       { rc.right, rc.bottom }, { cx, rc.bottom },
                                { rc.left, rc.bottom }, { rc.left, cy } };
    for (int i = 0; i < 8; ++i)
        pts[i] = handles[i];
}

LPCTSTR CFOViewHitTest::PageHandleCursor(int nIndex)
{
    // The numbers are those of PageHandlePoints: 3 is the right middle, 4 the bottom-right corner,
    // 5 the bottom middle.
    switch (nIndex)
    {
    case 3: return IDC_SIZEWE;
    case 4: return IDC_SIZENWSE;
    case 5: return IDC_SIZENS;
    default: return nullptr;
    }
}

BOOL CFOViewHitTest::BandTakes(const CRect& rcShape, const CRect& rcBand, BOOL bInside)
{
    // A band dragged up or to the left arrives with its sides swapped, and the comparisons below
    // need left <= right and top <= bottom.
    CRect r = rcShape, rc = rcBand;
    r.NormalizeRect();
    rc.NormalizeRect();
    // Shared edges count as inside, so a band that matches the shape's rectangle exactly takes it.
    if (bInside)
        return r.left >= rc.left && r.top >= rc.top && r.right <= rc.right && r.bottom <= rc.bottom;
    CRect meet;
    // IntersectRect reports no overlap for an empty rectangle, so a click without a drag needs its
    // own test. A band of 20,20,20,20 over a shape of 10,10,30,30 fails the first half and is
    // taken by PtInRect.
    return meet.IntersectRect(r, rc) || (rc.Width() == 0 && rc.Height() == 0 && r.PtInRect(rc.TopLeft()));
}

BOOL CFOViewHitTest::IsLineShape(CFODrawShape* pShape)
{
    return dynamic_cast<CFOLinkShape*>(pShape) || dynamic_cast<CFOLineShape*>(pShape) ||
           dynamic_cast<CFODimLineShape*>(pShape) || dynamic_cast<CFOBezierLineShape*>(pShape);
}

BOOL CFOViewHitTest::IsPointEditable(CFODrawShape* pShape)
{
    return dynamic_cast<CFOPolygonShape*>(pShape) || dynamic_cast<CFOCloseBezierShape*>(pShape) ||
           dynamic_cast<CFOFreeLineShape*>(pShape);
}

BOOL CFOViewHitTest::OffersEditPoints(CFODrawShape* pShape, BOOL bEditPoints)
{
    // Lines, links and dimension lines qualify whether or not points are being edited; the shapes
    // below need the edit-points mode.
    if (IsStraightFamily(pShape))
        return TRUE;
    return bEditPoints && (dynamic_cast<CFOPolygonShape*>(pShape) || dynamic_cast<CFOFreeLineShape*>(pShape));
}

// --- the selection ---

void CFOViewHitTest::DeselectAll()
{
    CFOViewSelection& selection = m_view.m_selection;
    if (selection.IsEmpty())
        return;
    // The shapes are copied first because the repaint comes after the selection has been emptied
    // and could no longer find them there.
    CFOCompList old;
    old.AddTailList(&selection);
    selection.RemoveAll();
    // Named so that it lives to the end of the function, past the InvalidateShapes call.
    const CFODrawView::COverlayRepaint marks(m_view);
    m_view.InvalidateShapes(old);
}

void CFOViewHitTest::SelectOnly(CFODrawShape* pShape)
{
    m_view.DeselectAll();
    // AddToSelection can turn the shape down. The old selection is already gone by then, so the
    // result is an empty selection, not the previous one.
    if (m_view.AddToSelection(pShape))
    {
        m_view.m_selection.SetPrimary(pShape);
        m_view.InvalidateShape(pShape);
    }
}

void CFOViewHitTest::SetHandleSize(const CSize& size)
{
    m_view.m_selection.m_sizeHandle = size;
    m_view.InvalidateShapes(m_view.m_selection);
}

int CFOViewHitTest::CollectShapesInRect(CFOCompList& list, int left, int top, int right, int bottom, BOOL bInside)
{
    CFODataModel* pModel = m_view.GetModel();
    // Shapes are appended to whatever the caller's list already holds, and the return value is the
    // length of the whole list, not the number found. Without a model that is the length it came
    // in with.
    if (!pModel)
        return list.GetCount();
    const CRect rc(left, top, right, bottom);
    const CFOShapeList& shapes = pModel->GetShapes();
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = shapes.GetNext(pos);
        if (BandTakes(pShape->GetRect(), rc, bInside))
            list.AddTail(pShape);
    }
    return list.GetCount();
}

// --- hit tests ---

CFODrawShape* CFOViewHitTest::HitTestAnchorsAt(const CPoint& ptLogical, const CPoint& ptDevice, int& nIndex)
{
    nIndex = -1;
    const CFOViewSelection& selection = m_view.m_selection;
    // The reach depends on the zoom because it widens logical rectangles, while the anchor squares
    // themselves are measured in device pixels.
    const CSize reach = selection.HandleReach(m_view.GetZoomScale(), TRUE);
    return ForCandidates(selection, ptLogical, reach, [&](CFODrawShape* pShape) {
        for (int i = 0; i < CFODrawShape::AnchorCount; ++i)
        {
            CPoint pt = FOAnchorOf(pShape, i);
            // An x of -1 marks an anchor the shape does not have. It must be tested before the
            // conversion, which could turn -1 into an ordinary coordinate.
            if (pt.x == -1)
                continue;
            m_view.LogicalToDevicePoint(pt);
            if (selection.HandleRect(pt.x, pt.y, TRUE).PtInRect(ptDevice))
            {
                nIndex = i;
                return true;
            }
        }
        return false;
    });
}

CFODrawShape* CFOViewHitTest::HitTestHandlesAt(const CPoint& ptLogical, const CPoint& ptDevice, int& nIndex)
{
    nIndex = -1;
    const CFOViewSelection& selection = m_view.m_selection;
    const CSize reach = selection.HandleReach(m_view.GetZoomScale(), FALSE);
    return ForCandidates(selection, ptLogical, reach, [&](CFODrawShape* pShape) {
        CArray<CPoint> points;
        // The mark points come in logical units and are converted in one call, skipped when the
        // shape has none. Their order matters: the position found here becomes m_nHitIndex, and
        // for shapes showing their vertices it is used as the point's index.
        m_view.m_marks.GetMarkPoints(pShape, points);
        if (points.GetSize() > 0)
            m_view.LogicalToClient(points.GetData(), static_cast<int>(points.GetSize()));
        for (int i = 0; i < points.GetSize(); ++i)
            if (InHandle(selection.HandleRect(points[i].x, points[i].y, FALSE), ptDevice))
            {
                nIndex = i;
                return true;
            }
        return false;
    });
}

int CFOViewHitTest::HitTestPageHandles(const CPoint& ptDevice)
{
    CPoint handles[8];
    PageHandlePoints(m_view.GetFormRect(), handles);
    m_view.LogicalToClient(handles, 8);
    // Where handles overlap, as on a very small form, the lowest index wins.
    for (int i = 0; i < 8; ++i)
        if (InHandle(m_view.m_selection.HandleRect(handles[i].x, handles[i].y, FALSE), ptDevice))
            return i;
    return -1;
}

BOOL CFOViewHitTest::IsFormSizeHandleShown() const
{
    CFODataModel* pModel = m_view.GetModel();
    return pModel && pModel->GetFormMode() && pModel->GetDesignFrame();
}

CFODrawShape* CFOViewHitTest::FindEditShapeNear(const CPoint& pt) const
{
    const CFOViewSelection& selection = m_view.m_selection;
    for (POSITION pos = selection.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(selection.GetNext(pos));
        // The search stops at the first selected shape near the point, even one that offers no
        // point editing; the callers then give up instead of trying the next shape.
        if (pShape->PtInShape(pt.x, pt.y, kSegmentReach))
            return pShape;
    }
    return nullptr;
}

int CFOViewHitTest::FindSegmentNear(CFODrawShape* pShape, const CPoint& pt) const
{
    CArray<CPoint> points;
    pShape->GetPoints(points);
    return CFOViewSelection::FindSegmentNear(points, dynamic_cast<CFOPolygonShape*>(pShape) != nullptr, pt,
                                             kSegmentReach);
}

// --- a press ---

BOOL CFOViewHitTest::SelectAt(UINT nFlags, int x, int y, int nButton)
{
    CFOViewInput& input = m_view.m_input;
    CFOViewSelection& selection = m_view.m_selection;
    m_view.EndTextEdit();
    m_view.ShowSelectionMarks();
    CFOCompList old;
    // Kept for the clearing step below, which repaints these shapes after they have left the
    // selection.
    old.AddTailList(&selection);
    input.m_ptDownLogical = CPoint(x, y);
    m_view.DeviceToLogicalPoint(input.m_ptDownLogical);

    // The order is the priority. Handles lie on top of their shape, so testing shapes first would
    // turn a press on a handle into a move; and Ctrl on an existing point must remove it before
    // the segment under it is offered a new one.
    if (m_view.HitHandleAt(nFlags, x, y, nButton) || m_view.HitEditPointAt(nFlags, x, y) ||
        m_view.HitShapeAt(nFlags, x, y, nButton))
        return TRUE;
    if (IsFormSizeHandleShown() && m_view.HitPageHandleAt(x, y, nButton))
        return TRUE;

    // Shift and Ctrl keep the selection, so a band started with them can add to it. A protected
    // shape that was already selected also gets here, because HitShapeAt returns FALSE for it; a
    // plain press then clears the selection and starts a band.
    if (!old.IsEmpty() && !(nFlags & (kShift | kCtrl)))
    {
        selection.RemoveAll();
        m_view.InvalidateShapes(old);
    }
    if (input.m_nState == FO_STATE_IDLE && nButton == 1 && !selection.m_bNoSelect)
        input.m_nState = FO_STATE_BAND_PRESSED;
    return FALSE;
}

BOOL CFOViewHitTest::HitHandleAt(UINT nFlags, int x, int y, int nButton)
{
    CFOViewInput& input = m_view.m_input;
    const CFOViewSelection& selection = m_view.m_selection;
    if (nButton != 1 || !m_view.IsDesignMode() || selection.GetCount() != 1)
        return FALSE;
    // Pen states are let through as well, so a selected shape's handles still answer while such a
    // tool is active.
    if (input.m_nState != FO_STATE_IDLE && !CFOViewInput::IsPenState(input.m_nState))
        return FALSE;
    CPoint pt(x, y);
    m_view.DeviceToLogicalPoint(pt);
    int nIndex = -1;
    if (CFODrawShape* pShape = HitTestAnchorsAt(pt, CPoint(x, y), nIndex))
    {
        input.m_pTrackShape = pShape;
        input.m_nHitIndex = nIndex;
        // The press is used up even when this test fails: the tracked shape and index are set, but
        // the state stays and no drag begins.
        if (!IsResizeLocked(pShape) && nIndex >= 0 && nIndex <= 4)
        {
            // The pressed states of successive anchors lie two apart: anchor 0 gives
            // FO_STATE_ANCHOR1_PRESSED, anchor 2 that value plus 4. The FO_STATE constants must
            // keep this spacing.
            input.m_nState = FO_STATE_ANCHOR1_PRESSED + 2 * nIndex;
            m_view.HideSelectionMarks();
        }
        return TRUE;
    }
    CFODrawShape* pShape = HitTestHandlesAt(pt, CPoint(x, y), nIndex);
    if (!pShape)
        return FALSE;
    input.m_pTrackShape = pShape;
    input.m_nHitIndex = nIndex;
    FOHandleHit hit;
    hit.nIndex = nIndex;
    hit.nPoints = pShape->GetPointCount();
    hit.bRotatable = pShape->IsRotatable();
    hit.bVertices = m_view.IsLineShape(pShape) || (selection.m_bEditPoints && IsPointEditable(pShape));
    hit.bLink = dynamic_cast<CFOLinkShape*>(pShape) != nullptr;
    hit.bLocked = CFOSelectionMarks::IsLocked(pShape);
    hit.bResizeLocked = IsResizeLocked(pShape);
    hit.bCtrl = (nFlags & kCtrl) != 0;
    hit.bOffersEditPoints = OffersEditPoints(pShape, selection.m_bEditPoints);
    const int nState = HandlePressState(hit);
    // Removing a point finishes with the press, so no drag state is entered and the marks stay
    // visible.
    if (nState == kRemovePoint)
        m_view.DoRemoveSpot(pShape, nIndex);
    else if (nState != kNoState)
    {
        input.m_nState = nState;
        m_view.HideSelectionMarks();
    }
    // TRUE also for a protected shape, so that the press does not go on to HitShapeAt and get
    // treated as one on the shape's body.
    return TRUE;
}

BOOL CFOViewHitTest::HitEditPointAt(UINT nFlags, int x, int y)
{
    if (!m_view.IsDesignMode() || !(nFlags & kCtrl))
        return FALSE;
    CPoint pt(x, y);
    m_view.DeviceToLogicalPoint(pt);
    CFODrawShape* pShape = FindEditShapeNear(pt);
    if (!pShape || !OffersEditPoints(pShape, m_view.m_selection.m_bEditPoints))
        return FALSE;
    const int i = FindSegmentNear(pShape, pt);
    if (i < 0)
        return FALSE;
    const int n = pShape->GetPointCount();
    // Segment i runs from point i to the next, and the modulo closes the outline: in a polygon of
    // four points, segment 3 joins points 3 and 0, and the new point goes in at index 4. The count
    // is read before DoAddSpot, which changes it.
    const CPoint ptNew = CFOViewSelection::PointOnLine(pShape->GetPoint(i), pShape->GetPoint((i + 1) % n), pt);
    m_view.DoAddSpot(pShape, i + 1, ptNew);
    if (!CFOSelectionMarks::IsLocked(pShape))
    {
        CFOViewInput& input = m_view.m_input;
        // The new point becomes the pressed handle, so the same press can go on to drag it.
        input.m_pTrackShape = pShape;
        input.m_nState = FO_STATE_EDIT_POINT_PRESSED;
        input.m_nHitIndex = i + 1;
        m_view.HideSelectionMarks();
    }
    return TRUE;
}

BOOL CFOViewHitTest::HitShapeAt(UINT nFlags, int x, int y, int nButton)
{
    CFODataModel* pModel = m_view.GetModel();
    if (!m_view.IsDesignMode() || !pModel)
        return FALSE;
    CFOViewInput& input = m_view.m_input;
    CFOViewSelection& selection = m_view.m_selection;
    CPoint pt(x, y);
    m_view.DeviceToLogicalPoint(pt);
    CFODrawShape* pShape = pModel->HitTestShape(pt);
    BOOL bTaken = FALSE;
    CFOCompList touched;
    const BOOL bWasEmpty = selection.IsEmpty();
    if (pShape)
    {
        bTaken = TRUE;
        // With nothing selected, or with Ctrl held, the label itself is the target and is not
        // exchanged for its composite.
        if (!bWasEmpty && !(nFlags & kCtrl))
        {
            // A protected label stands for its composite.
            CFOCompositeShape* pOwner = dynamic_cast<CFOCompositeShape*>(
                dynamic_cast<CFOStaticShape*>(pShape) ? static_cast<CFOStaticShape*>(pShape)->GetOwnerShape()
                                                      : nullptr);
            const CFOCompProperties* r = Record(pShape);
            if (pOwner && r && (r->IsNoMove() || r->IsLocked()))
                pShape = pOwner;
        }
        // For a shape already selected, Ctrl makes it the primary one, Shift takes it out of a
        // larger selection, and a plain press waits for the release. For a new shape, Shift or
        // Ctrl adds it and a plain press replaces the selection.
        if (selection.Contains(pShape))
        {
            if (nFlags & kCtrl)
            {
                touched.AddTailList(&selection);
                selection.SetPrimary(pShape);
            }
            else if (nButton == 1)
            {
                // The range test needs the rotate states to be numbered consecutively. While
                // rotating, a Shift press does not take the shape out.
                const BOOL bRotate =
                    input.m_nState >= FO_STATE_ROTATE_IDLE && input.m_nState <= FO_STATE_ROTATE_DRAGGING;
                if ((nFlags & kShift) && selection.GetCount() > 1 && !bRotate)
                {
                    const CFOCompProperties* r = Record(pShape);
                    // Read before the shape is removed and its flag cleared; afterwards nothing
                    // would tell that the rest of the selection has lost its primary shape.
                    const BOOL bPrimary = r && r->IsPrimarySelection();
                    touched.AddTailList(&selection);
                    selection.Remove(pShape);
                    pShape->SetPrimarySelection(FALSE);
                    if (bPrimary)
                        selection.SettlePrimary();
                    input.m_nState = FO_STATE_IDLE;
                    m_view.InvalidateShapes(touched);
                    // Leaves early, since the code below would otherwise start a move on the shape
                    // just taken out.
                    return TRUE;
                }
                // The selection narrows to this shape at the release,
                // unless the press turns into a drag.
                selection.m_bDeferredSelect = TRUE;
            }
        }
        else if (nFlags & (kShift | kCtrl))
        {
            if (m_view.AddToSelection(pShape))
            {
                touched.AddTailList(&selection);
                selection.SetPrimary(pShape);
            }
        }
        else
        {
            // Holds the old selection and then the new shape, so one repaint covers the marks that
            // go and those that come.
            touched.AddTailList(&selection);
            selection.RemoveAll();
            if (m_view.AddToSelection(pShape))
                touched.AddTail(pShape);
            selection.SettlePrimary();
        }
        if (!touched.IsEmpty())
            m_view.InvalidateShapes(touched);
    }
    if (nButton == 1 && (input.m_nState == FO_STATE_IDLE || CFOViewInput::IsPenState(input.m_nState)) && pShape)
    {
        const CFOCompProperties* r = Record(pShape);
        // A label with an owner may start a move even when protected, unless Ctrl is held. This
        // matters when nothing was selected before, since the exchange for the composite is
        // skipped then.
        const BOOL bLabel = dynamic_cast<CFOStaticShape*>(pShape) &&
                            static_cast<CFOStaticShape*>(pShape)->GetOwnerShape() && !(nFlags & kCtrl);
        if (!(r && (r->IsNoMove() || r->IsLocked())) || bLabel)
        {
            input.m_pPressedShape = pShape;
            input.m_nState = FO_STATE_MOVE_PRESSED;
            m_view.HideSelectionMarks();
        }
        else if (selection.m_bDeferredSelect)
        {
            // A press on a protected shape that was already selected goes
            // on as a press on empty page.
            selection.m_bDeferredSelect = FALSE;
            bTaken = FALSE;
        }
    }
    else if (nButton == 1 && input.m_nState == FO_STATE_ROTATE_IDLE && pShape)
    {
        const CFOCompProperties* r = Record(pShape);
        if (!(r && r->IsNoRotate()))
            input.m_nState = FO_STATE_ROTATE_PRESSED;
    }
    return bTaken;
}

BOOL CFOViewHitTest::HitPageHandleAt(int x, int y, int nButton)
{
    CFOViewInput& input = m_view.m_input;
    // Selected shapes take precedence: the form's handles answer when the selection is empty.
    if (nButton != 1 || !m_view.IsDesignMode() || !m_view.m_selection.IsEmpty())
        return FALSE;
    if (input.m_nState != FO_STATE_IDLE && !CFOViewInput::IsPenState(input.m_nState))
        return FALSE;
    const int nIndex = m_view.HitTestPageHandles(CPoint(x, y));
    if (nIndex < 0)
        return FALSE;
    // The index is found at the current zoom, to which x and y belong. After the zoom change the
    // handles may no longer lie under the pointer, so testing later could miss.
    input.m_nHitIndex = nIndex;
    // Page resizing works at 100 %.
    m_view.SetZoomPercent(100, FALSE);
    input.m_nState = FO_STATE_PAGE_RESIZE_PRESSED;
    return TRUE;
}

void CFOViewHitTest::AssignTabOrderAt(int x, int y)
{
    CFODataModel* pModel = m_view.GetModel();
    if (!pModel)
        return;
    CPoint pt(x, y);
    m_view.DeviceToLogicalPoint(pt);
    CFODrawShape* pShape = pModel->HitTestVisibleShape(pt);
    CFOViewSelection& selection = m_view.m_selection;
    // A click beside the shapes ends the mode, and the whole buffer is redrawn, not one shape.
    if (!pShape)
    {
        selection.SetTabOrderMode(FALSE);
        m_view.RedrawBackBuffer();
        return;
    }
    CFODrawShape* pOther = pModel->SetTabOrder(selection.NextTabNumber(pModel->GetMaxTabOrder()), pShape);
    m_view.InvalidateShape(pShape);
    m_view.InvalidateShape(pOther);
}

// --- hover and cursors ---

BOOL CFOViewHitTest::UpdateHoverCursor(UINT nFlags, int x, int y)
{
    CPoint pt(x, y);
    m_view.DeviceToLogicalPoint(pt);
    CFOViewSelection& selection = m_view.m_selection;
    // Must be set before the tests below: HoverHandle receives just the logical point and reads
    // the pixel position from here. Called on its own, it would use the position of the previous
    // move.
    selection.m_ptHoverDevice = CPoint(x, y);
    return m_view.HoverHandle(nFlags, pt) || m_view.HoverShape(nFlags, pt) || m_view.HoverPort(nFlags, pt) ||
           (IsFormSizeHandleShown() && m_view.HoverPageHandle(nFlags, selection.m_ptHoverDevice));
}

BOOL CFOViewHitTest::HoverHandle(UINT nFlags, const CPoint& pt)
{
    const CFOViewSelection& selection = m_view.m_selection;
    const int nState = m_view.m_input.m_nState;
    if (!m_view.IsDesignMode() || selection.GetCount() != 1)
        return FALSE;
    if (nState != FO_STATE_IDLE && nState != FO_STATE_ROTATE_IDLE && !CFOViewInput::IsPenState(nState))
        return FALSE;
    int nIndex = -1;
    // The same order as in HitHandleAt, so where an anchor and a handle overlap the cursor matches
    // what a press would take.
    if (HitTestAnchorsAt(pt, selection.m_ptHoverDevice, nIndex))
    {
        m_view.SetCursorById(FO_CURSOR_ANCHOR);
        return TRUE;
    }
    CFODrawShape* pShape = HitTestHandlesAt(pt, selection.m_ptHoverDevice, nIndex);
    if (!pShape)
        return FALSE;
    const BOOL bEdit = selection.m_bEditPoints;
    const BOOL bPoints = IsStraightFamily(pShape) || dynamic_cast<CFOPaintLineShape*>(pShape) ||
                         (bEdit && (dynamic_cast<CFOPolygonShape*>(pShape) || dynamic_cast<CFOFreeLineShape*>(pShape)));
    const BOOL bCurve =
        dynamic_cast<CFOBezierLineShape*>(pShape) || (bEdit && dynamic_cast<CFOCloseBezierShape*>(pShape));
    Apply(HandleCursor(nIndex, pShape->GetPointCount(), IsResizeLocked(pShape), bPoints, bCurve,
                       (nFlags & kCtrl) != 0));
    // TRUE even if the choice was empty, which keeps HoverPort from putting the move cursor over a
    // locked shape's handle.
    return TRUE;
}

BOOL CFOViewHitTest::HoverShape(UINT nFlags, const CPoint& pt)
{
    if (!m_view.IsDesignMode() || !(nFlags & kCtrl))
        return FALSE;
    CFODrawShape* pShape = FindEditShapeNear(pt);
    // These are the conditions of HitEditPointAt, so the cursor announces an insertion where a
    // press would make one.
    if (!pShape || !OffersEditPoints(pShape, m_view.m_selection.m_bEditPoints) || FindSegmentNear(pShape, pt) < 0)
        return FALSE;
    m_view.SetCursorById(FO_CURSOR_POINT);
    return TRUE;
}

BOOL CFOViewHitTest::HoverPort(UINT nFlags, const CPoint& pt)
{
    (void)nFlags;
    CFODataModel* pModel = m_view.GetModel();
    CFOViewInput& input = m_view.m_input;
    if (!m_view.IsDesignMode() || !pModel)
        return FALSE;
    if (input.m_nState != FO_STATE_IDLE && !CFOViewInput::IsPenState(input.m_nState))
        return FALSE;
    CFODrawShape* pShape = pModel->HitTestShape(pt);
    // Hovering also moves the tracked shape, and sets it to null when the pointer is over no
    // shape.
    input.m_pTrackShape = pShape;
    if (!pShape)
        return FALSE;
    // The link cursor needs both a port under the pointer and a form that allows links from ports;
    // otherwise the shape gets the move cursor if it may move.
    if (pModel->FindPortAtPoint(pt) && pModel->GetFormProperties() && pModel->GetFormProperties()->IsLinkFromPorts())
    {
        m_view.SetToolCursor(FO_CURSOR_LINK);
        return TRUE;
    }
    const CFOCompProperties* r = Record(pShape);
    if (r && r->IsNoMove())
        return FALSE;
    m_view.SetCursorById(FO_CURSOR_MOVE);
    return TRUE;
}

BOOL CFOViewHitTest::HoverPageHandle(const CPoint& ptDevice)
{
    CFOViewInput& input = m_view.m_input;
    if (!m_view.IsDesignMode() || !m_view.m_selection.IsEmpty())
        return FALSE;
    if (input.m_nState != FO_STATE_IDLE && !CFOViewInput::IsPenState(input.m_nState))
        return FALSE;
    const int nIndex = m_view.HitTestPageHandles(ptDevice);
    if (nIndex < 0)
        return FALSE;
    // Handles without an arrow leave the cursor unchanged but still count as hit.
    if (LPCTSTR lpszCursor = PageHandleCursor(nIndex))
        m_view.SetSystemCursor(lpszCursor);
    return TRUE;
}

void CFOViewHitTest::Apply(const FOCursorChoice& cursor)
{
    if (cursor.nId)
        m_view.SetCursorById(cursor.nId);
    else if (cursor.lpszSystem)
        m_view.SetSystemCursor(cursor.lpszSystem);
}

void CFOViewHitTest::SetCursorById(UINT nId)
{
    // Every move of a drawing tool applies its cursor: load each once.
    static std::map<UINT, HCURSOR> s_loaded;
    static HINSTANCE s_loadedFrom;
    HINSTANCE hRes = AfxGetResourceHandle();
    // A resource id means something just within its own module, so the cache is emptied when the
    // resource handle changes.
    if (hRes != s_loadedFrom)
    {
        s_loaded.clear();
        s_loadedFrom = hRes;
    }
    // A reference into the map: an unknown id is inserted as null, and the assignments below fill
    // the cached entry directly.
    HCURSOR& hCursor = s_loaded[nId];
    if (!hCursor)
        hCursor = ::LoadCursorW(hRes, MAKEINTRESOURCEW(nId));
    // The cross is cached under the missing id too, so a failed lookup is not repeated at every
    // mouse move.
    if (!hCursor)
        hCursor = ::LoadCursorW(nullptr, IDC_CROSS);
    m_nCursorId = nId;
    m_hCursor = hCursor;
    ::SetCursor(hCursor);
}

void CFOViewHitTest::SetToolCursor(UINT nId)
{
    // Remembered with the tools as well as shown, unlike a cursor set through SetCursorById alone.
    m_view.m_tools.m_nToolCursor = nId;
    m_view.SetCursorById(nId);
}

void CFOViewHitTest::SetSystemCursor(LPCTSTR lpszId)
{
    // System cursor ids are small integers carried in a pointer type, hence the pointer-sized
    // field that serves both kinds of cursor.
    m_nCursorId = reinterpret_cast<UINT_PTR>(lpszId);
    m_hCursor = ::LoadCursorW(nullptr, lpszId);
    ::SetCursor(m_hCursor);
}

BOOL CFOViewHitTest::ShowCursor()
{
    // FALSE before a first cursor has been applied, which lets the caller fall back on its default
    // handling.
    if (!m_hCursor)
        return FALSE;
    ::SetCursor(m_hCursor);
    m_view.OnCursorApplied();
    return TRUE;
}
