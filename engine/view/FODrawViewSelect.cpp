// What lies under the pointer and what a press does to the selection:
// handles and anchors (tested in device pixels, so their reach does not
// change with the zoom), Ctrl-click point insertion and deletion, the
// Shift and Ctrl selection rules, the primary selection and the hover
// cursors.
#include "engine/view/FODrawView.h"

#include "engine/model/FODataModel.h"
#include "engine/model/FOFormProperties.h"
#include "engine/shapes/FOArea.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOCompositeShape.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/shapes/FOStaticShape.h"
#include "engine/lines/FOBezierLineShape.h"
#include "engine/lines/FODimLineShape.h"
#include "engine/lines/FOFreeLineShape.h"
#include "engine/lines/FOLineShape.h"
#include "engine/lines/FOLinkShape.h"
#include "engine/lines/FOPaintLineShape.h"
#include "engine/lines/FOPolygonShapes.h"

#include "framework/ResourceHandle.h"

#include <cmath>
#include <map>

namespace {
const UINT kCtrl = MK_CONTROL;
const UINT kShift = MK_SHIFT;
const int kSegmentReach = 8;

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
}

// --- selection bookkeeping ---

BOOL CFODrawView::IsLineShape(CFODrawShape* pShape) const
{
    return dynamic_cast<CFOLinkShape*>(pShape) || dynamic_cast<CFOLineShape*>(pShape) ||
           dynamic_cast<CFODimLineShape*>(pShape) || dynamic_cast<CFOBezierLineShape*>(pShape);
}

// Polygons, closed Bezier curves and freehand strokes show their points in
// the edit-points mode.
BOOL CFODrawView::IsPointEditable(CFODrawShape* pShape)
{
    return dynamic_cast<CFOPolygonShape*>(pShape) || dynamic_cast<CFOCloseBezierShape*>(pShape) ||
           dynamic_cast<CFOFreeLineShape*>(pShape);
}

// Whether a Ctrl-click may add or remove a point of the shape.
BOOL CFODrawView::OffersEditPoints(CFODrawShape* pShape) const
{
    if (IsStraightFamily(pShape))
        return TRUE;
    return m_selection.m_bEditPoints &&
           (dynamic_cast<CFOPolygonShape*>(pShape) || dynamic_cast<CFOFreeLineShape*>(pShape));
}

BOOL CFODrawView::IsSelected(const CFODrawShape* pShape) const
{
    return m_selection.Contains(pShape);
}

CFODrawShape* CFODrawView::GetFirstSelectedShape() const
{
    return m_selection.First();
}

BOOL CFODrawView::AddToSelection(CFODrawShape* pShape)
{
    return m_selection.Add(pShape);
}

void CFODrawView::DeselectAll()
{
    if (m_selection.IsEmpty())
        return;
    CFOCompList old;
    old.AddTailList(&m_selection);
    m_selection.RemoveAll();
    const COverlayRepaint marks(*this);
    InvalidateShapes(old);
}

void CFODrawView::SelectOnly(CFODrawShape* pShape)
{
    DeselectAll();
    if (AddToSelection(pShape))
    {
        SetPrimary(pShape);
        InvalidateShape(pShape);
    }
}

void CFODrawView::SetPrimary(CFODrawShape* pShape)
{
    m_selection.SetPrimary(pShape);
}

void CFODrawView::SettlePrimary(CFOCompList& touched)
{
    (void)touched;
    m_selection.SettlePrimary();
}

void CFODrawView::SetHandleSize(const CSize& size)
{
    m_selection.m_sizeHandle = size;
    InvalidateShapes(m_selection);
}

CRect CFODrawView::GetHandleRect(int x, int y, BOOL bDoubled) const
{
    return m_selection.HandleRect(x, y, bDoubled);
}

int CFODrawView::CollectShapesInRect(CFOCompList& list, int left, int top, int right, int bottom, BOOL bFlag)
{
    if (!m_pModel)
        return list.GetCount();
    CRect rc(left, top, right, bottom);
    rc.NormalizeRect();
    const CFOShapeList& shapes = m_pModel->GetShapes();
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = shapes.GetNext(pos);
        CRect r = pShape->GetRect();
        r.NormalizeRect();
        BOOL bTake;
        if (bFlag)
            bTake = r.left >= rc.left && r.top >= rc.top && r.right <= rc.right && r.bottom <= rc.bottom;
        else
        {
            CRect meet;
            bTake = meet.IntersectRect(r, rc) || (rc.Width() == 0 && rc.Height() == 0 && r.PtInRect(rc.TopLeft()));
        }
        if (bTake)
            list.AddTail(pShape);
    }
    return list.GetCount();
}

// --- tests ---

namespace {
// Selected shapes whose rectangle, grown by the handles' reach, holds pt.
template <class Fn>
CFODrawShape* ForCandidates(const CFOCompList& selection, const CPoint& pt, const CSize& reach, Fn fn)
{
    for (POSITION pos = selection.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(selection.GetNext(pos));
        CRect r = pShape->GetRect();
        r.NormalizeRect();
        // One unit more than the reach: device points convert with rounding.
        r.InflateRect(reach.cx + 2, reach.cy + 2);
        if (!r.PtInRect(pt))
            continue;
        if (fn(pShape))
            return pShape;
    }
    return nullptr;
}
}

CFODrawShape* CFODrawView::HitTestAnchors(const CPoint& ptLogical, int& nIndex)
{
    CPoint ptDevice(ptLogical);
    LogicalToDevicePoint(ptDevice);
    return HitTestAnchorsAt(ptLogical, ptDevice, nIndex);
}

CFODrawShape* CFODrawView::HitTestAnchorsAt(const CPoint& ptLogical, const CPoint& ptDevice, int& nIndex)
{
    nIndex = -1;
    const CSize reach = m_selection.HandleReach(GetZoomScale(), TRUE);
    return ForCandidates(m_selection, ptLogical, reach, [&](CFODrawShape* pShape) {
        for (int i = 0; i < CFODrawShape::AnchorCount; ++i)
        {
            CPoint pt = FOAnchorOf(pShape, i);
            if (pt.x == -1)
                continue;
            LogicalToDevicePoint(pt);
            if (GetHandleRect(pt.x, pt.y, TRUE).PtInRect(ptDevice))
            {
                nIndex = i;
                return true;
            }
        }
        return false;
    });
}

CFODrawShape* CFODrawView::HitTestHandles(const CPoint& ptLogical, int& nIndex)
{
    CPoint ptDevice(ptLogical);
    LogicalToDevicePoint(ptDevice);
    return HitTestHandlesAt(ptLogical, ptDevice, nIndex);
}

// The device point is the pointer's own, not one converted back from page
// units, whose rounding could move it off a handle at high zooms.
CFODrawShape* CFODrawView::HitTestHandlesAt(const CPoint& ptLogical, const CPoint& ptDevice, int& nIndex)
{
    nIndex = -1;
    const CSize reach = m_selection.HandleReach(GetZoomScale(), FALSE);
    return ForCandidates(m_selection, ptLogical, reach, [&](CFODrawShape* pShape) {
        CArray<CPoint> points;
        GetMarkPoints(pShape, points);
        if (points.GetSize() > 0)
            LogicalToClient(points.GetData(), static_cast<int>(points.GetSize()));
        for (int i = 0; i < points.GetSize(); ++i)
        {
            CRect rc = GetHandleRect(points[i].x, points[i].y, FALSE);
            // The handle's square includes its right and bottom edges.
            rc.right += 1;
            rc.bottom += 1;
            if (rc.PtInRect(ptDevice))
            {
                nIndex = i;
                return true;
            }
        }
        return false;
    });
}

// The first segment of the shape within reach of pt, or -1.
int CFODrawView::FindSegmentNear(CFODrawShape* pShape, const CPoint& pt, int nTolerance) const
{
    CArray<CPoint> points;
    pShape->GetPoints(points);
    return CFOViewSelection::FindSegmentNear(points, dynamic_cast<CFOPolygonShape*>(pShape) != nullptr, pt,
                                             nTolerance);
}

CFODrawShape* CFODrawView::FindEditShapeNear(const CPoint& pt) const
{
    for (POSITION pos = m_selection.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = static_cast<CFODrawShape*>(m_selection.GetNext(pos));
        if (pShape->PtInShape(pt.x, pt.y, kSegmentReach))
            return pShape;
    }
    return nullptr;
}

// --- a press ---

BOOL CFODrawView::SelectAt(UINT nFlags, int x, int y, int nButton)
{
    EndTextEdit();
    ShowSelectionMarks();
    CFOCompList old;
    old.AddTailList(&m_selection);
    m_input.m_ptDownLogical = CPoint(x, y);
    DeviceToLogicalPoint(m_input.m_ptDownLogical);

    if (HitHandleAt(nFlags, x, y, nButton) || HitEditPointAt(nFlags, x, y) || HitShapeAt(nFlags, x, y, nButton))
        return TRUE;
    if (IsFormSizeHandleShown() && HitPageHandleAt(x, y, nButton))
        return TRUE;

    if (!old.IsEmpty() && !(nFlags & (kShift | kCtrl)))
    {
        m_selection.RemoveAll();
        InvalidateShapes(old);
    }
    if (m_input.m_nState == FO_STATE_IDLE && nButton == 1 && !m_selection.m_bNoSelect)
        m_input.m_nState = FO_STATE_BAND_PRESSED;
    return FALSE;
}

BOOL CFODrawView::HitHandleAt(UINT nFlags, int x, int y, int nButton)
{
    if (nButton != 1 || !IsDesignMode() || m_selection.GetCount() != 1)
        return FALSE;
    if (m_input.m_nState != FO_STATE_IDLE && !CFOViewInput::IsPenState(m_input.m_nState))
        return FALSE;
    CPoint pt(x, y);
    DeviceToLogicalPoint(pt);
    int nIndex = -1;
    if (CFODrawShape* pShape = HitTestAnchorsAt(pt, CPoint(x, y), nIndex))
    {
        m_input.m_pTrackShape = pShape;
        m_input.m_nHitIndex = nIndex;
        if (!IsResizeLocked(pShape) && nIndex >= 0 && nIndex <= 4)
        {
            m_input.m_nState = FO_STATE_ANCHOR1_PRESSED + 2 * nIndex;
            HideSelectionMarks();
        }
        return TRUE;
    }
    CFODrawShape* pShape = HitTestHandlesAt(pt, CPoint(x, y), nIndex);
    if (!pShape)
        return FALSE;
    m_input.m_pTrackShape = pShape;
    m_input.m_nHitIndex = nIndex;
    const BOOL bLocked = IsLocked(pShape);
    int nState = -1;
    CFOLinkShape* pLink = dynamic_cast<CFOLinkShape*>(pShape);
    // Handles on a shape's vertices edit its points; the rotatable flag
    // decides only for shapes with the eight resize handles (no line in
    // this engine is rotatable, and its points must stay editable).
    const BOOL bVertices = IsLineShape(pShape) || (m_selection.m_bEditPoints && IsPointEditable(pShape));
    if (!pShape->IsRotatable() && !bVertices)
    {
        if (!IsResizeLocked(pShape))
            nState = FO_STATE_RESIZE_PRESSED;
    }
    else if ((nFlags & kCtrl) && pShape->GetPointCount() > 2 && OffersEditPoints(pShape))
    {
        DoRemoveSpot(pShape, nIndex);
        return TRUE;
    }
    else if (pLink && (nIndex == 0 || nIndex == pShape->GetPointCount() - 1))
    {
        if (!bLocked)
            nState = FO_STATE_LINE_END_PRESSED;
    }
    else if (pLink || IsLineShape(pShape) || (m_selection.m_bEditPoints && IsPointEditable(pShape)))
    {
        if (!bLocked)
            nState = FO_STATE_EDIT_POINT_PRESSED;
    }
    else if (!IsResizeLocked(pShape))
        nState = FO_STATE_RESIZE_PRESSED;
    if (nState >= 0)
    {
        m_input.m_nState = nState;
        HideSelectionMarks();
    }
    return TRUE;
}

BOOL CFODrawView::HitEditPointAt(UINT nFlags, int x, int y)
{
    if (!IsDesignMode() || !(nFlags & kCtrl))
        return FALSE;
    CPoint pt(x, y);
    DeviceToLogicalPoint(pt);
    CFODrawShape* pShape = FindEditShapeNear(pt);
    if (!pShape || !OffersEditPoints(pShape))
        return FALSE;
    const int i = FindSegmentNear(pShape, pt, kSegmentReach);
    if (i < 0)
        return FALSE;
    const int n = pShape->GetPointCount();
    const CPoint ptNew = CFOViewSelection::PointOnLine(pShape->GetPoint(i), pShape->GetPoint((i + 1) % n), pt);
    DoAddSpot(pShape, i + 1, ptNew);
    if (!IsLocked(pShape))
    {
        m_input.m_pTrackShape = pShape;
        m_input.m_nState = FO_STATE_EDIT_POINT_PRESSED;
        m_input.m_nHitIndex = i + 1;
        HideSelectionMarks();
    }
    return TRUE;
}

BOOL CFODrawView::HitShapeAt(UINT nFlags, int x, int y, int nButton)
{
    if (!IsDesignMode() || !m_pModel)
        return FALSE;
    CPoint pt(x, y);
    DeviceToLogicalPoint(pt);
    CFODrawShape* pShape = m_pModel->HitTestShape(pt);
    BOOL bTaken = FALSE;
    CFOCompList touched;
    const BOOL bWasEmpty = m_selection.IsEmpty();
    if (pShape)
    {
        bTaken = TRUE;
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
        if (IsSelected(pShape))
        {
            if (nFlags & kCtrl)
            {
                touched.AddTailList(&m_selection);
                SetPrimary(pShape);
            }
            else if (nButton == 1)
            {
                const BOOL bRotate = m_input.m_nState >= FO_STATE_ROTATE_IDLE && m_input.m_nState <= FO_STATE_ROTATE_DRAGGING;
                if ((nFlags & kShift) && m_selection.GetCount() > 1 && !bRotate)
                {
                    const CFOCompProperties* r = Record(pShape);
                    const BOOL bPrimary = r && r->IsPrimarySelection();
                    touched.AddTailList(&m_selection);
                    m_selection.Remove(pShape);
                    pShape->SetPrimarySelection(FALSE);
                    if (bPrimary)
                        SettlePrimary(m_selection);
                    m_input.m_nState = FO_STATE_IDLE;
                    InvalidateShapes(touched);
                    return TRUE;
                }
                // The selection narrows to this shape at the release,
                // unless the press turns into a drag.
                m_selection.m_bDeferredSelect = TRUE;
            }
        }
        else if (nFlags & (kShift | kCtrl))
        {
            if (AddToSelection(pShape))
            {
                touched.AddTailList(&m_selection);
                SetPrimary(pShape);
            }
        }
        else
        {
            touched.AddTailList(&m_selection);
            m_selection.RemoveAll();
            if (AddToSelection(pShape))
                touched.AddTail(pShape);
            SettlePrimary(m_selection);
        }
        if (!touched.IsEmpty())
            InvalidateShapes(touched);
    }
    if (nButton == 1 && (m_input.m_nState == FO_STATE_IDLE || CFOViewInput::IsPenState(m_input.m_nState)) && pShape)
    {
        const CFOCompProperties* r = Record(pShape);
        const BOOL bLabel = dynamic_cast<CFOStaticShape*>(pShape) &&
                            static_cast<CFOStaticShape*>(pShape)->GetOwnerShape() && !(nFlags & kCtrl);
        if (!(r && (r->IsNoMove() || r->IsLocked())) || bLabel)
        {
            m_input.m_pPressedShape = pShape;
            m_input.m_nState = FO_STATE_MOVE_PRESSED;
            HideSelectionMarks();
        }
        else if (m_selection.m_bDeferredSelect)
        {
            // A press on a protected shape that was already selected goes
            // on as a press on empty page.
            m_selection.m_bDeferredSelect = FALSE;
            bTaken = FALSE;
        }
    }
    else if (nButton == 1 && m_input.m_nState == FO_STATE_ROTATE_IDLE && pShape)
    {
        const CFOCompProperties* r = Record(pShape);
        if (!(r && r->IsNoRotate()))
            m_input.m_nState = FO_STATE_ROTATE_PRESSED;
    }
    return bTaken;
}

void CFODrawView::AssignTabOrderAt(int x, int y)
{
    if (!m_pModel)
        return;
    CPoint pt(x, y);
    DeviceToLogicalPoint(pt);
    CFODrawShape* pShape = m_pModel->HitTestVisibleShape(pt);
    if (!pShape)
    {
        m_selection.SetTabOrderMode(FALSE);
        RedrawBackBuffer();
        return;
    }
    CFODrawShape* pOther = m_pModel->SetTabOrder(m_selection.NextTabNumber(m_pModel->GetMaxTabOrder()), pShape);
    InvalidateShape(pShape);
    InvalidateShape(pOther);
}

BOOL CFODrawView::IsFormSizeHandleShown() const
{
    return m_pModel && m_pModel->GetFormMode() && m_pModel->GetDesignFrame();
}

// The form's eight size handles: corners and side middles, clockwise from
// the top-left, tested at the pointer's pixel.
int CFODrawView::HitTestPageHandles(const CPoint& ptDevice)
{
    const CRect rc = GetFormRect();
    const int cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2;
    CPoint handles[8] = { { rc.left, rc.top },    { cx, rc.top },        { rc.right, rc.top },
                          { rc.right, cy },       { rc.right, rc.bottom }, { cx, rc.bottom },
                          { rc.left, rc.bottom }, { rc.left, cy } };
    LogicalToClient(handles, 8);
    for (int i = 0; i < 8; ++i)
    {
        CRect r = GetHandleRect(handles[i].x, handles[i].y, FALSE);
        r.right += 1;
        r.bottom += 1;
        if (r.PtInRect(ptDevice))
            return i;
    }
    return -1;
}

BOOL CFODrawView::HitPageHandleAt(int x, int y, int nButton)
{
    if (nButton != 1 || !IsDesignMode() || !m_selection.IsEmpty())
        return FALSE;
    if (m_input.m_nState != FO_STATE_IDLE && !CFOViewInput::IsPenState(m_input.m_nState))
        return FALSE;
    const int nIndex = HitTestPageHandles(CPoint(x, y));
    if (nIndex < 0)
        return FALSE;
    m_input.m_nHitIndex = nIndex;
    // Page resizing works at 100 %.
    SetZoomPercent(100, FALSE);
    m_input.m_nState = FO_STATE_PAGE_RESIZE_PRESSED;
    return TRUE;
}

BOOL CFODrawView::HoverPageHandle(UINT nFlags, const CPoint& ptDevice)
{
    (void)nFlags;
    if (!IsDesignMode() || !m_selection.IsEmpty())
        return FALSE;
    if (m_input.m_nState != FO_STATE_IDLE && !CFOViewInput::IsPenState(m_input.m_nState))
        return FALSE;
    switch (HitTestPageHandles(ptDevice))
    {
    case -1: return FALSE;
    case 3: SetSystemCursor(IDC_SIZEWE); return TRUE;
    case 4: SetSystemCursor(IDC_SIZENWSE); return TRUE;
    case 5: SetSystemCursor(IDC_SIZENS); return TRUE;
    default: return TRUE;
    }
}

BOOL CFODrawView::IsSelectionAll(int nPropId) const
{
    for (POSITION pos = m_selection.GetHeadPosition(); pos;)
    {
        const CFOCompProperties* r = Record(static_cast<CFODrawShape*>(m_selection.GetNext(pos)));
        if (!r)
            return FALSE;
        BOOL bSet = FALSE;
        switch (nPropId)
        {
        case P_ID_VISIBLE: bSet = r->IsVisible(); break;
        case P_ID_FLAT: bSet = r->IsFlat(); break;
        case P_ID_USER_FLAG_A: bSet = r->GetUserFlagA(); break;
        default: bSet = r->GetUserFlagC(); break;
        }
        if (!bSet)
            return FALSE;
    }
    return TRUE;
}

// --- cursors ---

BOOL CFODrawView::UpdateHoverCursor(UINT nFlags, int x, int y)
{
    CPoint pt(x, y);
    DeviceToLogicalPoint(pt);
    m_selection.m_ptHoverDevice = CPoint(x, y);
    return HoverHandle(nFlags, pt) || HoverShape(nFlags, pt) || HoverPort(nFlags, pt) ||
           (IsFormSizeHandleShown() && HoverPageHandle(nFlags, m_selection.m_ptHoverDevice));
}

BOOL CFODrawView::HoverHandle(UINT nFlags, const CPoint& pt)
{
    if (!IsDesignMode() || m_selection.GetCount() != 1)
        return FALSE;
    if (m_input.m_nState != FO_STATE_IDLE && m_input.m_nState != FO_STATE_ROTATE_IDLE && !CFOViewInput::IsPenState(m_input.m_nState))
        return FALSE;
    int nIndex = -1;
    if (HitTestAnchorsAt(pt, m_selection.m_ptHoverDevice, nIndex))
    {
        SetCursorById(FO_CURSOR_ANCHOR);
        return TRUE;
    }
    CFODrawShape* pShape = HitTestHandlesAt(pt, m_selection.m_ptHoverDevice, nIndex);
    if (!pShape)
        return FALSE;
    if (IsResizeLocked(pShape))
        return TRUE;
    if (IsStraightFamily(pShape) || dynamic_cast<CFOPaintLineShape*>(pShape) ||
        (m_selection.m_bEditPoints && (dynamic_cast<CFOPolygonShape*>(pShape) || dynamic_cast<CFOFreeLineShape*>(pShape))))
    {
        SetCursorById((nFlags & kCtrl) && pShape->GetPointCount() > 2 ? FO_CURSOR_DELETE_POINT : FO_CURSOR_POINT);
        return TRUE;
    }
    if (dynamic_cast<CFOBezierLineShape*>(pShape) || (m_selection.m_bEditPoints && dynamic_cast<CFOCloseBezierShape*>(pShape)))
    {
        SetCursorById(FO_CURSOR_POINT);
        return TRUE;
    }
    static const LPCTSTR kSizing[4] = { IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE };
    if (nIndex >= 0 && nIndex <= 7)
        SetSystemCursor(kSizing[nIndex % 4]);
    return TRUE;
}

BOOL CFODrawView::HoverShape(UINT nFlags, const CPoint& pt)
{
    if (!IsDesignMode() || !(nFlags & kCtrl))
        return FALSE;
    CFODrawShape* pShape = FindEditShapeNear(pt);
    if (!pShape || !OffersEditPoints(pShape) || FindSegmentNear(pShape, pt, kSegmentReach) < 0)
        return FALSE;
    SetCursorById(FO_CURSOR_POINT);
    return TRUE;
}

BOOL CFODrawView::HoverPort(UINT nFlags, const CPoint& pt)
{
    (void)nFlags;
    if (!IsDesignMode() || !m_pModel)
        return FALSE;
    if (m_input.m_nState != FO_STATE_IDLE && !CFOViewInput::IsPenState(m_input.m_nState))
        return FALSE;
    CFODrawShape* pShape = m_pModel->HitTestShape(pt);
    m_input.m_pTrackShape = pShape;
    if (!pShape)
        return FALSE;
    if (m_pModel->FindPortAtPoint(pt) && m_pModel->GetFormProperties() &&
        m_pModel->GetFormProperties()->IsLinkFromPorts())
    {
        SetToolCursor(FO_CURSOR_LINK);
        return TRUE;
    }
    const CFOCompProperties* r = Record(pShape);
    if (r && r->IsNoMove())
        return FALSE;
    SetCursorById(FO_CURSOR_MOVE);
    return TRUE;
}

void CFODrawView::SetCursorById(UINT nId)
{
    // Every move of a drawing tool applies its cursor: load each once.
    static std::map<UINT, HCURSOR> s_loaded;
    static HINSTANCE s_loadedFrom;
    HINSTANCE hRes = AfxGetResourceHandle();
    if (hRes != s_loadedFrom)
    {
        s_loaded.clear();
        s_loadedFrom = hRes;
    }
    HCURSOR& hCursor = s_loaded[nId];
    if (!hCursor)
        hCursor = ::LoadCursorW(hRes, MAKEINTRESOURCEW(nId));
    if (!hCursor)
        hCursor = ::LoadCursorW(nullptr, IDC_CROSS);
    m_nCursorId = nId;
    m_hCursor = hCursor;
    ::SetCursor(hCursor);
}

void CFODrawView::SetToolCursor(UINT nId)
{
    m_tools.m_nToolCursor = nId;
    SetCursorById(nId);
}

void CFODrawView::SetSystemCursor(LPCTSTR lpszId)
{
    m_nCursorId = reinterpret_cast<UINT_PTR>(lpszId);
    m_hCursor = ::LoadCursorW(nullptr, lpszId);
    ::SetCursor(m_hCursor);
}

BOOL CFODrawView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT)
    {
        if (!m_hCursor)
            return FALSE;
        ::SetCursor(m_hCursor);
        OnCursorApplied();
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}
