/*
 * Turns pointer input into freehand strokes, recognised shapes and erasures. Down either hands the
 * press to the selection or starts the gatherer and captures the mouse; Move and Up then work only
 * with that capture and a drawing state. Each point is snapped, perhaps constrained to the last
 * one, gathered and shown as a band, and Up passes the gathered points to the page model. The
 * recognition pen goes through a recogniser first, and CreateRecognized maps its result to a model
 * call. The armed and drawing states, the points and the last band position are shared through the
 * view's parts.
 */
#include "engine/view/FOFreehandInput.h"

#include "engine/base/FOGeometry.h"
#include "engine/model/FODataModel.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/view/FODrawView.h"

#include <algorithm>

void CFOFreehandInput::PreparePoint(UINT nFlags, CPoint& ptClient, CPoint& ptLogical, BOOL bMove)
{
    ptLogical = ptClient;
    m_view.DeviceToLogicalPoint(ptLogical);
    const int nSnapped =
        m_view.m_tools.SnapPoint(m_view.m_pModel, m_view.m_selection, ptLogical, (nFlags & MK_CONTROL) != 0, TRUE);
    // A point left where the pointer is keeps its own client pixel.
    if (nSnapped != FO_SNAP_NONE)
    {
        // After a snap the client point is computed back from the page point, so that the band is
        // drawn where the gathered point lies and not under the raw pointer.
        ptClient = ptLogical;
        m_view.LogicalToDevicePoint(ptClient);
    }
    if (bMove)
        m_view.SetCursorById((nSnapped & FO_SNAP_SPOT) ? FO_CURSOR_SPOT : FO_CURSOR_PEN);
}

void CFOFreehandInput::Down(UINT nFlags, CPoint point)
{
    CFOViewInput& input = m_view.m_input;
    CFOViewTools& tools = m_view.m_tools;
    const int nArmed = input.m_nState;
    // The closed freehand skips the selection test, and so do drawing over shapes and a held Alt
    // key: GetKeyState is negative while the key is down.
    if (nArmed != FO_STATE_CLOSED_ARMED && !tools.m_bDrawOverShapes && ::GetKeyState(VK_MENU) >= 0)
    {
        // A press on a shape or a handle belongs to the selection.
        if (m_view.SelectAt(nFlags, point.x, point.y, 1))
        {
            m_view.m_selection.m_bSelectionPress = TRUE;
            // A changed state means that SelectAt began some interaction, which needs the capture
            // to go on receiving moves. With the state unchanged there is nothing to follow.
            if (input.m_nState != nArmed)
                m_view.BeginCapture();
            return;
        }
        // SelectAt may have altered the state even though it took nothing, and the drawing state
        // below is derived from the armed one.
        input.m_nState = nArmed;
    }
    CPoint ptClient(point), ptLogical;
    PreparePoint(nFlags, ptClient, ptLogical, FALSE);
    tools.m_gatherer.Start(ptLogical);
    if (nArmed == FO_STATE_RECOGNIZE_ARMED)
        tools.m_recognizer.Reset();
    m_view.SetCursorById(FO_CURSOR_PEN);
    m_view.BeginCapture();
    // Each drawing state must directly follow its armed state in the numbering: Down adds 1 and Up
    // subtracts 1 to arm the tool again after a click. Inserting a state between such a pair would
    // break both.
    input.m_nState = nArmed + 1;
    tools.m_ptLastStroke = ptClient;
    input.m_ptLastBand = ptClient;
}

void CFOFreehandInput::DrawStrokeBand(int x, int y)
{
    switch (m_view.m_input.m_nState)
    {
    case FO_STATE_BRUSH_DRAWING: m_view.TrackBrushStroke(x, y); break;
    case FO_STATE_CLOSED_DRAWING: m_view.DrawClosedSegmentBand(x, y); break;
    default: m_view.DrawSegmentBand(x, y); break;
    }
}

void CFOFreehandInput::Move(UINT nFlags, CPoint point)
{
    CFOViewTools& tools = m_view.m_tools;
    // Moves without the capture, or in a state that is not a stroke, belong to other handlers, and
    // the gatherer must not receive their points.
    if (::GetCapture() != m_view.m_hWnd || !CFOViewTools::IsStrokeDrawingState(m_view.m_input.m_nState))
        return;
    CPoint ptClient(point), ptLogical;
    PreparePoint(nFlags, ptClient, ptLogical, TRUE);
    // In copy mode this redraws what is already shown; the closed band is
    // inverted, so this erases it.
    DrawStrokeBand(tools.m_ptLastStroke.x, tools.m_ptLastStroke.y);
    // The recognition pen gathers the stroke as drawn: it finds the lines.
    if (m_view.m_input.m_nState != FO_STATE_RECOGNIZE_DRAWING)
        m_view.m_toolInput.ConstrainToLastPoint(nFlags, ptClient, ptLogical);
    // Gathered after the constraint, so the shape is built from the same point the band shows
    // next.
    tools.m_gatherer.Gather(ptLogical);
    DrawStrokeBand(ptClient.x, ptClient.y);
    tools.m_ptLastStroke = ptClient;
}

void CFOFreehandInput::Up(UINT nFlags, CPoint point)
{
    CFOViewInput& input = m_view.m_input;
    CFOViewTools& tools = m_view.m_tools;
    if (::GetCapture() != m_view.m_hWnd || !CFOViewTools::IsStrokeDrawingState(input.m_nState))
        return;
    // Kept because the state is needed after the capture ends, both to choose the shape and to
    // find the armed state again.
    const int nDrawing = input.m_nState;
    CPoint ptClient(point), ptLogical;
    PreparePoint(nFlags, ptClient, ptLogical, FALSE);
    DrawStrokeBand(tools.m_ptLastStroke.x, tools.m_ptLastStroke.y);
    if (nDrawing != FO_STATE_RECOGNIZE_DRAWING)
        m_view.m_toolInput.ConstrainToLastPoint(nFlags, ptClient, ptLogical);
    tools.m_gatherer.Gather(ptLogical);
    // The closed band is inverted, so the call above has already erased it; drawing it once more
    // would leave it on the window.
    if (nDrawing != FO_STATE_CLOSED_DRAWING)
        DrawStrokeBand(ptClient.x, ptClient.y);
    m_view.EndCapture();

    if (tools.m_gatherer.IsClick())
    {
        // A click: the tool stays armed and nothing is made.
        if (nDrawing != FO_STATE_CLOSED_DRAWING)
            EraseClickBand(ptClient);
        tools.m_gatherer.Clear();
        input.m_nState = nDrawing - 1;
        return;
    }
    CFODataModel* pModel = m_view.m_pModel;
    CArray<CPoint> points;
    // The model calls get a copy, separate from the gatherer's working points.
    points.Copy(tools.m_points);
    const int nType = tools.m_nCreateType;
    switch (nDrawing)
    {
    case FO_STATE_BRUSH_DRAWING:
    {
        CRect rc;
        FOBoundRectOfPointArray(rc, points);
        // Half a handle plus 2 units of room: a handle 8 wide gives 8 / 2 + 2 = 6 on each side.
        const int nGrow = m_view.m_selection.m_sizeHandle.cx / 2 + 2;
        rc.InflateRect(nGrow, nGrow);
        {
            // The band in the window goes; the page under it is as it was.
            const CFODrawView::COverlayRepaint band(m_view);
            m_view.InvalidateLogicalRect(rc);
        }
        pModel->CreatePaintLine(nType, tools.m_nNibType, points, tools.m_nNibSize);
        break;
    }
    case FO_STATE_CLOSED_DRAWING:
        pModel->CreatePolygon(nType, points);
        break;
    case FO_STATE_RECOGNIZE_DRAWING:
        m_view.RecognizeStroke();
        break;
    default:
        pModel->CreateFreeLine(nType, points, FALSE);
        break;
    }
    // A finished stroke disarms the tool, so each arming makes at most one shape, whereas the
    // click path above returns earlier and keeps the tool armed.
    tools.Disarm();
    input.m_nState = FO_STATE_IDLE;
    m_view.SetSystemCursor(IDC_ARROW);
    CFOCompList selected;
    // Works on a copy of the selection, so repainting does not walk the live list.
    selected.AddTailList(&m_view.m_selection);
    const CFODrawView::COverlayRepaint marks(m_view);
    m_view.InvalidateShapes(selected);
}

void CFOFreehandInput::EraseClickBand(const CPoint& ptClient)
{
    const CFOViewTools& tools = m_view.m_tools;
    if (!m_view.m_hWnd || tools.m_gatherer.IsEmpty())
        return;
    // Every point the pointer passed lies within the dropping square of the
    // one point gathered, or it would have been gathered too.
    const int nNear = CFOStrokeGatherer::kNearUnits + 1;
    const CPoint ptFirst = tools.m_points[0];
    CPoint corners[2] = {CPoint(ptFirst.x - nNear, ptFirst.y - nNear), CPoint(ptFirst.x + nNear, ptFirst.y + nNear)};
    m_view.LogicalToClient(corners, 2);
    CRect rc(corners[0], corners[1]);
    // The mapping to client units may turn an axis round, which would leave the corners swapped.
    rc.NormalizeRect();
    rc.UnionRect(rc, CRect(ptClient, ptClient));
    rc.UnionRect(rc, CRect(tools.m_ptLastStroke, tools.m_ptLastStroke));
    // The band's pen, as the derived views choose it, gives how far the ink
    // reached past those points; the brush's nib reaches its own size.
    int nReach = 2 * tools.m_nNibSize;
    CClientDC dc(&m_view);
    // The view's own set-up selects the band pen into this DC, so the pen has to be read before
    // RestoreTrackDC takes it out again.
    m_view.PrepareTrackDC(&dc, TRUE);
    if (HGDIOBJ hPen = ::GetCurrentObject(dc.GetSafeHdc(), OBJ_PEN))
    {
        EXTLOGPEN pen = {};
        LOGPEN plain = {};
        if (::GetObjectType(hPen) == OBJ_EXTPEN && ::GetObjectW(hPen, sizeof pen, &pen) > 0)
            nReach = std::max(nReach, static_cast<int>(pen.elpWidth));
        else if (::GetObjectW(hPen, sizeof plain, &plain) > 0)
            nReach = std::max(nReach, static_cast<int>(plain.lopnWidth.x));
    }
    m_view.RestoreTrackDC(&dc);
    // The reach is a full width, so half of it falls on each side, plus 2 pixels. A nib size of 3
    // with a pen no wider than 6 gives 6 / 2 + 2 = 5.
    rc.InflateRect(nReach / 2 + 2, nReach / 2 + 2);
    m_view.UpdateBackBufferRect(rc, FALSE, TRUE);
}

// --- eraser ---

void CFOFreehandInput::EraserMove(UINT nFlags, CPoint point)
{
    // Without the button held the eraser just hovers: the cursor is set and no shape is touched.
    if (!(nFlags & MK_LBUTTON))
    {
        m_view.SetSystemCursor(IDC_ARROW);
        return;
    }
    CPoint pt(point);
    m_view.DeviceToLogicalPoint(pt);
    // Takes off at most one shape per move, the one the page's hit test returns. A fast drag can
    // jump over shapes between two moves; EraserUp's box may still catch those.
    if (CFODrawShape* pShape = m_view.m_pModel->HitTestShape(pt))
    {
        CFOCompList shapes;
        shapes.AddTail(pShape);
        m_view.DoRemoveShapes(shapes);
    }
    m_view.OnEraseAt(point.x, point.y);
}

void CFOFreehandInput::EraserUp(CPoint point)
{
    m_view.EndCapture();
    CPoint pt(point);
    m_view.DeviceToLogicalPoint(pt);
    // The box runs from the point where the button went down to the release, in page units. It is
    // normalized because the drag may go up or left.
    CRect rc(m_view.m_input.m_ptDownLogical, pt);
    rc.NormalizeRect();
    CFOCompList shapes;
    m_view.CollectShapesInRect(shapes, rc.left, rc.top, rc.right, rc.bottom, TRUE);
    // The hit test is a fallback for a box that caught nothing, such as a plain click, whose box
    // has no area.
    if (shapes.IsEmpty())
        if (CFODrawShape* pShape = m_view.m_pModel->HitTestShape(pt))
            shapes.AddTail(pShape);
    m_view.DoRemoveShapes(shapes);
    m_view.OnEraseAt(point.x, point.y);
}

// --- recognition pen ---

void CFOFreehandInput::Recognize()
{
    CFOViewTools& tools = m_view.m_tools;
    FORecognition result;
    tools.m_recognizer.Recognize(tools.m_points, result);
    // These are the recogniser's own reduced points, so the box spans them and not every point
    // gathered.
    const CArray<CPoint>& significant = tools.m_recognizer.GetSignificantPoints();
    if (significant.GetSize() > 0)
    {
        // The stroke's band is repainted away.
        CRect rc(significant[0], significant[0]);
        for (INT_PTR i = 1; i < significant.GetSize(); ++i)
        {
            const CPoint& p = significant[i];
            rc.left = std::min(rc.left, p.x);
            rc.top = std::min(rc.top, p.y);
            rc.right = std::max(rc.right, p.x);
            rc.bottom = std::max(rc.bottom, p.y);
        }
        const int nGrow = m_view.m_selection.m_sizeHandle.cx / 2 + 2;
        rc.InflateRect(nGrow, nGrow);
        m_view.InvalidateLogicalRect(rc);
    }
    // A refused curve is not tried again, since the fallback below would ask for the same kind of
    // shape. For other kinds the gathered points are sent as a fresh result.
    if (m_view.CreateRecognizedResult(result) || result.nKind == FO_RECOGNIZED_BEZIER)
        return;
    // A shape the page refuses to make (a program's own page model may):
    // the stroke is kept as a curve rather than lost.
    FORecognition curve;
    curve.points.Copy(tools.m_points);
    m_view.CreateRecognizedResult(curve);
}

BOOL CFOFreehandInput::CreateRecognized(const FORecognition& result)
{
    CFODataModel* pModel = m_view.m_pModel;
    if (!pModel)
        return FALSE;
    // Success is judged by the shape count, not by what the create calls return: 3 shapes before
    // and 4 after is TRUE, 3 and 3 is FALSE. Every case must therefore add its shape before this
    // method returns.
    const int nBefore = pModel->GetShapeCount();
    const BOOL bArrow = m_view.m_tools.m_recognizer.m_settings.bArrow;
    switch (result.nKind)
    {
    case FO_RECOGNIZED_LINE:
        // A line reads exactly two points through the raw pointer, so the result must hold at
        // least two.
        pModel->CreateLine(result.nType, result.points.GetData(), 2, bArrow);
        break;
    case FO_RECOGNIZED_TRIANGLE:
        pModel->CreatePolygon(result.nType, result.points);
        break;
    case FO_RECOGNIZED_POLYLINE:
        pModel->CreatePolyline(result.nType, result.points, FALSE);
        break;
    case FO_RECOGNIZED_ROUND_RECT:
    case FO_RECOGNIZED_DIAMOND:
    case FO_RECOGNIZED_ELLIPSE:
        // These three kinds are made from the box alone; result.nType tells them apart and the
        // points are not used.
        pModel->CreateShape(result.nType, result.rcBox, CString());
        break;
    // Takes the curve and any kind not listed above, so a new kind without its own case becomes a
    // Bezier line.
    default:
        pModel->CreateBezierLine(result.nType, result.points, bArrow);
        break;
    }
    return pModel->GetShapeCount() > nBefore;
}
