// The freehand tools: the pen (the road of every annotation a presenter
// draws), the brush, the recognition pen's gathering, the closed freehand
// and the eraser, with the point preparation every creation tool shares.
#include "engine/view/FODrawView.h"

#include "engine/model/FODataModel.h"
#include "engine/model/FOFormProperties.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/base/FOGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace {
const UINT kCtrl = MK_CONTROL;
const UINT kShift = MK_SHIFT;

BOOL IsDrawingState(int nState)
{
    return nState == FO_STATE_PEN_DRAWING || nState == FO_STATE_BRUSH_DRAWING ||
           nState == FO_STATE_RECOGNIZE_DRAWING || nState == FO_STATE_CLOSED_DRAWING;
}
}

CPoint CFODrawView::ConstrainSegment(const CPoint& ptFrom, const CPoint& ptTo)
{
    return CFOStrokeGatherer::ConstrainSegment(ptFrom, ptTo);
}

CPoint CFODrawView::ConstrainToAxis(const CPoint& pt) const
{
    return CFOStrokeGatherer::ConstrainToAxis(m_input.m_ptDownClient, pt);
}

BOOL CFODrawView::PassesProximity(const CPoint& p) const
{
    return m_tools.m_gatherer.PassesProximity(p);
}

void CFODrawView::GatherPoint(const CPoint& ptLogical)
{
    m_tools.m_gatherer.Gather(ptLogical);
}

void CFODrawView::ConstrainToLastPoint(UINT nFlags, CPoint& ptClient, CPoint& ptLogical) { m_toolInput.ConstrainToLastPoint(nFlags, ptClient, ptLogical); }

void CFODrawView::PreparePoint(UINT nFlags, CPoint& ptClient, CPoint& ptLogical, BOOL bGridOnlyWithCtrl, BOOL bMove)
{
    ptLogical = ptClient;
    DeviceToLogicalPoint(ptLogical);
    const int nSnapped =
        m_tools.SnapPoint(m_pModel, m_selection, ptLogical, !bGridOnlyWithCtrl || (nFlags & kCtrl), TRUE);
    // A point left where the pointer is keeps its own client pixel.
    if (nSnapped != FO_SNAP_NONE)
    {
        ptClient = ptLogical;
        LogicalToDevicePoint(ptClient);
    }
    const BOOL bSpot = (nSnapped & FO_SNAP_SPOT) != 0;
    if (bMove)
        SetCursorById(bSpot ? FO_CURSOR_SPOT : FO_CURSOR_PEN);
}

void CFODrawView::FreehandDown(UINT nFlags, CPoint point)
{
    const int nArmed = m_input.m_nState;
    if (nArmed != FO_STATE_CLOSED_ARMED && !m_tools.m_bDrawOverShapes && ::GetKeyState(VK_MENU) >= 0)
    {
        // A press on a shape or a handle belongs to the selection.
        const int nSaved = m_input.m_nState;
        if (SelectAt(nFlags, point.x, point.y, 1))
        {
            m_selection.m_bSelectionPress = TRUE;
            if (m_input.m_nState != nSaved)
                BeginCapture();
            return;
        }
        m_input.m_nState = nSaved;
    }
    CPoint ptClient(point), ptLogical;
    PreparePoint(nFlags, ptClient, ptLogical, TRUE, FALSE);
    m_tools.m_gatherer.Start(ptLogical);
    if (nArmed == FO_STATE_RECOGNIZE_ARMED)
        m_tools.m_recognizer.Reset();
    SetCursorById(FO_CURSOR_PEN);
    BeginCapture();
    m_input.m_nState = nArmed + 1;
    m_tools.m_ptLastStroke = ptClient;
    m_input.m_ptLastBand = ptClient;
}

void CFODrawView::DrawStrokeBand(int x, int y)
{
    switch (m_input.m_nState)
    {
    case FO_STATE_BRUSH_DRAWING: TrackBrushStroke(x, y); break;
    case FO_STATE_CLOSED_DRAWING: DrawClosedSegmentBand(x, y); break;
    default: DrawSegmentBand(x, y); break;
    }
}

void CFODrawView::FreehandMove(UINT nFlags, CPoint point)
{
    if (::GetCapture() != m_hWnd || !IsDrawingState(m_input.m_nState))
        return;
    CPoint ptClient(point), ptLogical;
    PreparePoint(nFlags, ptClient, ptLogical, TRUE, TRUE);
    // In copy mode this redraws what is already shown; the closed band is
    // inverted, so this erases it.
    DrawStrokeBand(m_tools.m_ptLastStroke.x, m_tools.m_ptLastStroke.y);
    // The recognition pen gathers the stroke as drawn: it finds the lines.
    if (m_input.m_nState != FO_STATE_RECOGNIZE_DRAWING)
        ConstrainToLastPoint(nFlags, ptClient, ptLogical);
    GatherPoint(ptLogical);
    DrawStrokeBand(ptClient.x, ptClient.y);
    m_tools.m_ptLastStroke = ptClient;
}

void CFODrawView::FreehandUp(UINT nFlags, CPoint point)
{
    if (::GetCapture() != m_hWnd || !IsDrawingState(m_input.m_nState))
        return;
    const int nDrawing = m_input.m_nState;
    CPoint ptClient(point), ptLogical;
    PreparePoint(nFlags, ptClient, ptLogical, TRUE, FALSE);
    DrawStrokeBand(m_tools.m_ptLastStroke.x, m_tools.m_ptLastStroke.y);
    if (nDrawing != FO_STATE_RECOGNIZE_DRAWING)
        ConstrainToLastPoint(nFlags, ptClient, ptLogical);
    GatherPoint(ptLogical);
    if (nDrawing != FO_STATE_CLOSED_DRAWING)
        DrawStrokeBand(ptClient.x, ptClient.y);
    EndCapture();

    if (m_tools.m_gatherer.IsClick())
    {
        // A click: the tool stays armed and nothing is made.
        if (nDrawing != FO_STATE_CLOSED_DRAWING)
            EraseClickBand(ptClient);
        m_tools.m_gatherer.Clear();
        m_input.m_nState = nDrawing - 1;
        return;
    }
    CArray<CPoint> points;
    points.Copy(m_tools.m_points);
    const int nType = m_tools.m_nCreateType;
    switch (nDrawing)
    {
    case FO_STATE_BRUSH_DRAWING:
    {
        CRect rc;
        FOBoundRectOfPointArray(rc, points);
        const int nGrow = m_selection.m_sizeHandle.cx / 2 + 2;
        rc.InflateRect(nGrow, nGrow);
        {
            // The band in the window goes; the page under it is as it was.
            const COverlayRepaint band(*this);
            InvalidateLogicalRect(rc);
        }
        m_pModel->CreatePaintLine(nType, m_tools.m_nNibType, points, m_tools.m_nNibSize);
        break;
    }
    case FO_STATE_CLOSED_DRAWING:
        m_pModel->CreatePolygon(nType, points);
        break;
    case FO_STATE_RECOGNIZE_DRAWING:
        RecognizeStroke();
        break;
    default:
        m_pModel->CreateFreeLine(nType, points, FALSE);
        break;
    }
    m_tools.Disarm();
    m_input.m_nState = FO_STATE_IDLE;
    SetSystemCursor(IDC_ARROW);
    CFOCompList selected;
    selected.AddTailList(&m_selection);
    const COverlayRepaint marks(*this);
    InvalidateShapes(selected);
}

void CFODrawView::EraseClickBand(const CPoint& ptClient)
{
    if (!m_hWnd || m_tools.m_gatherer.IsEmpty())
        return;
    // Every point the pointer passed lies within the dropping square of the
    // one point gathered, or it would have been gathered too.
    const int nNear = CFOStrokeGatherer::kNearUnits + 1;
    const CPoint ptFirst = m_tools.m_points[0];
    CPoint corners[2] = {CPoint(ptFirst.x - nNear, ptFirst.y - nNear), CPoint(ptFirst.x + nNear, ptFirst.y + nNear)};
    LogicalToClient(corners, 2);
    CRect rc(corners[0], corners[1]);
    rc.NormalizeRect();
    rc.UnionRect(rc, CRect(ptClient, ptClient));
    rc.UnionRect(rc, CRect(m_tools.m_ptLastStroke, m_tools.m_ptLastStroke));
    // The band's pen, as the derived views choose it, gives how far the ink
    // reached past those points; the brush's nib reaches its own size.
    int nReach = 2 * m_tools.m_nNibSize;
    CClientDC dc(this);
    PrepareTrackDC(&dc, TRUE);
    if (HGDIOBJ hPen = ::GetCurrentObject(dc.GetSafeHdc(), OBJ_PEN))
    {
        EXTLOGPEN pen = {};
        LOGPEN plain = {};
        if (::GetObjectType(hPen) == OBJ_EXTPEN && ::GetObjectW(hPen, sizeof pen, &pen) > 0)
            nReach = std::max(nReach, static_cast<int>(pen.elpWidth));
        else if (::GetObjectW(hPen, sizeof plain, &plain) > 0)
            nReach = std::max(nReach, static_cast<int>(plain.lopnWidth.x));
    }
    RestoreTrackDC(&dc);
    rc.InflateRect(nReach / 2 + 2, nReach / 2 + 2);
    UpdateBackBufferRect(rc, FALSE, TRUE);
}

// --- eraser ---

void CFODrawView::EraserMove(UINT nFlags, CPoint point)
{
    if (!(nFlags & MK_LBUTTON))
    {
        SetSystemCursor(IDC_ARROW);
        return;
    }
    CPoint pt(point);
    DeviceToLogicalPoint(pt);
    if (CFODrawShape* pShape = m_pModel->HitTestShape(pt))
    {
        CFOCompList shapes;
        shapes.AddTail(pShape);
        DoRemoveShapes(shapes);
    }
    OnEraseAt(point.x, point.y);
}

void CFODrawView::EraserUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    EndCapture();
    CPoint pt(point);
    DeviceToLogicalPoint(pt);
    CRect rc(m_input.m_ptDownLogical, pt);
    rc.NormalizeRect();
    CFOCompList shapes;
    CollectShapesInRect(shapes, rc.left, rc.top, rc.right, rc.bottom, TRUE);
    if (shapes.IsEmpty())
        if (CFODrawShape* pShape = m_pModel->HitTestShape(pt))
            shapes.AddTail(pShape);
    DoRemoveShapes(shapes);
    OnEraseAt(point.x, point.y);
}
