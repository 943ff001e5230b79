/*
 * Turns mouse presses, moves and releases into new shapes while a tool is armed. A drag or poly
 * tool has three states in a row: its base for armed, base + 1 for pressed and base + 2 while a
 * band is dragged, so the handlers look up the base and act on the difference. Drag tools end in
 * CreateDragShape on release, poly tools in LButtonDblClk and links in FinishLink. Gathered points
 * are kept in page units, while bands are drawn in client units, so points are converted back and
 * forth throughout. The handlers share the view's input and tools parts and hold nothing of their
 * own.
 */
#include "engine/view/FOToolInput.h"

#include "engine/base/FOGeometry.h"
#include "engine/model/FODataModel.h"
#include "engine/shapes/FODrawPortsShape.h"
#include "engine/shapes/FOPortShape.h"
#include "engine/view/FODrawView.h"

namespace {
// The table tool: its size is asked before anything is placed.
const int kTableType = 42;
// The shape types of the pen and of the closed freehand.
const int kPenType = 37;
const int kClosedFreehandType = 38;
}

// Sets no cursor, so the callers here each follow it with their own.
void CFOToolInput::Arm(int nType, int nState, BOOL bConstrain)
{
    m_view.m_tools.Arm(nType, bConstrain);
    m_view.m_input.m_nState = nState;
}

// The shape tools are searched before the links, so an id found in both tables would arm the shape
// tool. FALSE means nothing was changed.
BOOL CFOToolInput::ArmCommand(UINT nId)
{
    CFOViewTools& tools = m_view.m_tools;
    if (const FOToolArming* t = CFOViewTools::FindTool(nId))
    {
        Arm(t->nType, t->nState, t->bConstrain);
        m_view.SetToolCursor(t->nCursor);
        return TRUE;
    }
    if (const FOLinkArming* l = CFOViewTools::FindLink(nId))
    {
        // LinkMove also runs while the link is merely armed and draws a band as soon as m_points
        // holds anything, so leftovers must go before arming.
        tools.m_points.RemoveAll();
        tools.m_pLinkStart = tools.m_pLinkEnd = nullptr;
        tools.m_nLinkOption = l->nOption;
        Arm(l->nType, FO_STATE_LINK_ARMED, l->bConstrain);
        m_view.SetToolCursor(FO_CURSOR_LINK);
        return TRUE;
    }
    return FALSE;
}

// Unlike Finish, this also drops the selection. It does not let go of the mouse, which
// ResetByMessage does before calling it.
void CFOToolInput::Reset()
{
    m_view.DeselectAll();
    m_view.m_tools.Disarm();
    m_view.m_input.m_nState = FO_STATE_IDLE;
    m_view.SetSystemCursor(IDC_ARROW);
}

// Goes through Arm with type 0 and the idle state, and unlike Reset asks for no deselection.
void CFOToolInput::ArmSelect()
{
    Arm(0, FO_STATE_IDLE, FALSE);
    m_view.SetSystemCursor(IDC_ARROW);
}

// Both pens share a cursor and start without the constraint; the type and the state tell them
// apart.
void CFOToolInput::ArmPen(BOOL bClosed)
{
    if (bClosed)
        Arm(kClosedFreehandType, FO_STATE_CLOSED_ARMED, FALSE);
    else
        Arm(kPenType, FO_STATE_PEN_ARMED, FALSE);
    m_view.SetCursorById(FO_CURSOR_PEN);
}

LRESULT CFOToolInput::ResetByMessage()
{
    m_view.EndCapture();
    Reset();
    return 0;
}

// ptLogical is output only. The client point goes to page units, is snapped there and comes back,
// so a band ends where the shape will. With a grid of 10 at 1:1 and no scrolling, client x 22
// becomes page x 20 and returns as client x 20.
void CFOToolInput::PreparePoint(CPoint& ptClient, CPoint& ptLogical, BOOL bCursor)
{
    ptLogical = ptClient;
    m_view.DeviceToLogicalPoint(ptLogical);
    // SnapPoint moves ptLogical in place; its result says what was met, and the spot bit picks the
    // cursor below.
    const int nSnapped = m_view.m_tools.SnapPoint(m_view.m_pModel, m_view.m_selection, ptLogical, TRUE, TRUE);
    ptClient = ptLogical;
    m_view.LogicalToDevicePoint(ptClient);
    if (bCursor)
        m_view.SetCursorById((nSnapped & FO_SNAP_SPOT) ? static_cast<UINT>(FO_CURSOR_SPOT)
                                                       : m_view.m_tools.m_nToolCursor);
}

// The segment is straightened in client units and converted back afterwards. The constraint comes
// after any snapping done by PreparePoint, so the result may lie off the grid.
void CFOToolInput::ConstrainToLastPoint(UINT nFlags, CPoint& ptClient, CPoint& ptLogical)
{
    const CFOViewTools& tools = m_view.m_tools;
    // Without a gathered point there is nothing for the segment to start from, and GetLast would
    // have no point to return.
    if (!((nFlags & MK_SHIFT) || tools.m_bConstrainAlways) || tools.m_gatherer.IsEmpty())
        return;
    CPoint ptFrom = tools.m_gatherer.GetLast();
    m_view.LogicalToDevicePoint(ptFrom);
    ptClient = CFOStrokeGatherer::ConstrainSegment(ptFrom, ptClient);
    ptLogical = ptClient;
    m_view.DeviceToLogicalPoint(ptLogical);
}

// Takes the tool's base state, not the current one, so the same call serves the start, each move
// and the removal. Callers draw once more at m_ptLastBand to take the old band off, then at the
// new client point; leaving out either half of the pair would leave a stale band behind. Any other
// base draws nothing.
void CFOToolInput::DrawBand(int nBase, int x, int y)
{
    switch (nBase)
    {
    case FO_STATE_ELLIPSE_ARMED: m_view.DrawEllipseBand(x, y); break;
    case FO_STATE_BOX_ARMED:
    case FO_STATE_PLACE_ITEM_ARMED: m_view.DrawRectBand(x, y); break;
    case FO_STATE_ROUND_RECT_ARMED: m_view.DrawRoundRectBand(x, y); break;
    case FO_STATE_LINE_ARMED: m_view.DrawLineBand(x, y); break;
    case FO_STATE_DIM_LINE_ARMED: m_view.DrawDimLineBand(x, y); break;
    case FO_STATE_CURVE_ARMED: m_view.DrawTwoPointBezierBand(x, y); break;
    case FO_STATE_POLYLINE_ARMED: m_view.DrawSegmentBand(x, y); break;
    case FO_STATE_POLYGON_ARMED: m_view.DrawClosedSegmentBand(x, y); break;
    case FO_STATE_BEZIER_ARMED: m_view.DrawBezierBand(x, y); break;
    case FO_STATE_CLOSED_BEZIER_ARMED: m_view.DrawClosedBezierBand(x, y); break;
    default: break;
    }
}

// Both ways work in client units. The line kinds measure from m_ptDownClient, so that point must
// already match the snapped press, which the first MouseMove of a drag sees to.
CPoint CFOToolInput::ConstrainPoint(int nBase, const CPoint& ptClient)
{
    if (CFOViewTools::IsBoxToolBase(nBase))
        return m_view.ConstrainToAxis(ptClient);
    return CFOStrokeGatherer::ConstrainSegment(m_view.m_input.m_ptDownClient, ptClient);
}

// --- left button ---

BOOL CFOToolInput::LButtonDown(UINT nFlags, CPoint point)
{
    CFOViewInput& input = m_view.m_input;
    CFOViewTools& tools = m_view.m_tools;
    const int nState = input.m_nState;
    const int nBase = CFOViewTools::DragToolBase(nState);
    // A drag tool's press only moves to the pressed state. Band and capture wait for the first
    // move, which is how LButtonUp can tell a click from a drag.
    if (nBase >= 0 && nState == nBase)
    {
        // The press is read from m_ptDownLogical and not from the point parameter, so the caller
        // must have stored it there in page units beforehand.
        tools.SnapPoint(m_view.m_pModel, m_view.m_selection, input.m_ptDownLogical, FALSE, TRUE);
        // Setting the flag at the press makes every later move and the release of this drag go
        // through ConstrainPoint without Shift.
        if (nBase == FO_STATE_LINE_ARMED && CFOViewTools::IsAxisLineType(tools.m_nCreateType))
            tools.m_bConstrainAlways = TRUE;
        input.m_nState = nBase + 1;
        return TRUE;
    }
    // The press is only swallowed; the port is made on release.
    if (nState == FO_STATE_PORT_TOOL)
        return TRUE;
    const int nPoly = CFOViewTools::PolyToolBase(nState);
    if (nPoly >= 0 && nState == nPoly)
    {
        CPoint ptClient(point), ptLogical;
        PreparePoint(ptClient, ptLogical, FALSE);
        // The list starts afresh here, so points of an abandoned shape cannot carry over. The
        // first MouseMove rewrites entry 0 and depends on this one being present.
        tools.m_points.RemoveAll();
        tools.m_points.Add(ptLogical);
        input.m_ptDownLogical = ptLogical;
        input.m_ptDownClient = ptClient;
        input.m_nState = nPoly + 1;
        return TRUE;
    }
    // A press while the band is running adds a corner. The band calls get only the moving end and
    // take the rest from the gathered points, so the old band is drawn over before Add changes the
    // list.
    if (nPoly >= 0 && nState == nPoly + 2)
    {
        CPoint ptClient(point), ptLogical;
        PreparePoint(ptClient, ptLogical, FALSE);
        DrawBand(nPoly, input.m_ptLastBand.x, input.m_ptLastBand.y);
        ConstrainToLastPoint(nFlags, ptClient, ptLogical);
        tools.m_points.Add(ptLogical);
        DrawBand(nPoly, ptClient.x, ptClient.y);
        return TRUE;
    }
    if (nState == FO_STATE_LINK_ARMED || nState == FO_STATE_LINK_DRAWING)
    {
        LinkDown(nFlags, point, nState == FO_STATE_LINK_DRAWING);
        return TRUE;
    }
    return FALSE;
}

BOOL CFOToolInput::MouseMove(UINT nFlags, CPoint point)
{
    CFOViewInput& input = m_view.m_input;
    CFOViewTools& tools = m_view.m_tools;
    const int nState = input.m_nState;
    const int nBase = CFOViewTools::DragToolBase(nState);
    if (nBase >= 0 && nState == nBase + 1)
    {
        if (!CFOViewTools::IsLineToolBase(nBase))
            m_view.BeginCapture();
        tools.SnapPoint(m_view.m_pModel, m_view.m_selection, input.m_ptDownLogical, TRUE, TRUE);
        // The clamp works on a pair of points, so a copy of the press serves as the second and is
        // then dropped.
        CPoint ptOther(input.m_ptDownLogical);
        m_view.ClampPointsToPage(input.m_ptDownLogical, ptOther);
        if (CFOViewTools::IsLineToolBase(nBase))
            m_view.BeginCapture();
        // The client press is worked out again from the snapped and clamped page point; otherwise
        // the band would start away from the shape's real corner.
        input.m_ptDownClient = input.m_ptDownLogical;
        m_view.LogicalToDevicePoint(input.m_ptDownClient);
        // No older band exists yet, so this first one is drawn at the press itself, giving the
        // code below something to draw over.
        if (nBase == FO_STATE_LINE_ARMED)
            m_view.DrawLineBandStart(input.m_ptDownClient.x, input.m_ptDownClient.y);
        else
            DrawBand(nBase, input.m_ptDownClient.x, input.m_ptDownClient.y);
        input.m_nState = nBase + 2;
    }
    // Reads the state afresh instead of using nState, so the move that starts the drag carries on
    // here and already shows the band at the pointer.
    if (nBase >= 0 && input.m_nState == nBase + 2)
    {
        CPoint ptClient(point), ptLogical;
        PreparePoint(ptClient, ptLogical, TRUE);
        DrawBand(nBase, input.m_ptLastBand.x, input.m_ptLastBand.y);
        if ((nFlags & MK_SHIFT) || tools.m_bConstrainAlways)
            ptClient = ConstrainPoint(nBase, ptClient);
        DrawBand(nBase, ptClient.x, ptClient.y);
        return TRUE;
    }
    // A drag tool that is armed but not pressed swallows the move.
    if (nBase >= 0)
        return TRUE;
    const int nPoly = CFOViewTools::PolyToolBase(nState);
    if (nPoly >= 0 && nState == nPoly + 1)
    {
        m_view.BeginCapture();
        CPoint ptOther(input.m_ptDownLogical);
        m_view.ClampPointsToPage(input.m_ptDownLogical, ptOther);
        // The press stored this point before it was clamped to the page. Without the rewrite the
        // shape could start off the page while its band starts on it.
        tools.m_points[0] = input.m_ptDownLogical;
        input.m_ptDownClient = input.m_ptDownLogical;
        m_view.LogicalToDevicePoint(input.m_ptDownClient);
        DrawBand(nPoly, input.m_ptDownClient.x, input.m_ptDownClient.y);
        input.m_nState = nPoly + 2;
    }
    // As with the drag tools, the first move falls through to here. A move only redraws the band;
    // ptLogical is not kept, since points are added by presses.
    if (nPoly >= 0 && input.m_nState == nPoly + 2)
    {
        CPoint ptClient(point), ptLogical;
        PreparePoint(ptClient, ptLogical, TRUE);
        DrawBand(nPoly, input.m_ptLastBand.x, input.m_ptLastBand.y);
        ConstrainToLastPoint(nFlags, ptClient, ptLogical);
        DrawBand(nPoly, ptClient.x, ptClient.y);
        return TRUE;
    }
    if (nState == FO_STATE_LINK_ARMED || nState == FO_STATE_LINK_DRAWING)
    {
        LinkMove(point);
        return TRUE;
    }
    // Of the poly states, the pressed and dragging ones have returned above, so this only sets the
    // cursor again for a tool waiting for its press.
    if (nPoly >= 0 || nState == FO_STATE_PORT_TOOL)
    {
        m_view.SetCursorById(tools.m_nToolCursor);
        return TRUE;
    }
    return FALSE;
}

BOOL CFOToolInput::LButtonUp(UINT nFlags, CPoint point)
{
    CFOViewInput& input = m_view.m_input;
    CFOViewTools& tools = m_view.m_tools;
    const int nState = input.m_nState;
    const int nBase = CFOViewTools::DragToolBase(nState);
    if (nBase >= 0 && nState == nBase + 1)
    {
        // A click without a drag: a line tool stays armed, a box tool makes
        // its shape at the point.
        m_view.EndCapture();
        // A box tool passes the press as both corners, so the creator gets an empty rectangle: a
        // click at (40, 30) gives (40, 30, 40, 30).
        if (CFOViewTools::IsLineToolBase(nBase))
            input.m_nState = nBase;
        else
            CreateDragShape(nBase, input.m_ptDownLogical, input.m_ptDownLogical);
        return TRUE;
    }
    if (nBase >= 0 && nState == nBase + 2)
    {
        m_view.EndCapture();
        DrawBand(nBase, input.m_ptLastBand.x, input.m_ptLastBand.y);
        CPoint ptClient(point);
        // The release point is constrained first and snapped afterwards by PreparePoint, so the
        // shape's corner has the snapping applied last.
        if ((nFlags & MK_SHIFT) || tools.m_bConstrainAlways)
            ptClient = ConstrainPoint(nBase, ptClient);
        CPoint ptLogical;
        PreparePoint(ptClient, ptLogical, FALSE);
        // Clamping a copy keeps m_ptDownLogical as the first move left it.
        CPoint ptDown(input.m_ptDownLogical);
        m_view.ClampPointsToPage(ptLogical, ptDown);
        CreateDragShape(nBase, input.m_ptDownLogical, ptLogical);
        return TRUE;
    }
    if (nBase >= 0)
        return TRUE;
    // Neither the state nor the type is put back, so the port tool stays armed and the next
    // release makes another port. The right button ends it in RButtonUp.
    if (nState == FO_STATE_PORT_TOOL)
    {
        CPoint ptLogical(point);
        m_view.DeviceToLogicalPoint(ptLogical);
        tools.SnapPoint(m_view.m_pModel, m_view.m_selection, ptLogical, FALSE, TRUE);
        m_view.EndCapture();
        m_view.m_pModel->CreatePort(tools.m_nCreateType, ptLogical.x, ptLogical.y);
        tools.m_bConstrainAlways = FALSE;
        m_view.SetToolCursor(29001);
        return TRUE;
    }
    // Poly tools act on presses and on the double click, so the releases between them are just
    // swallowed.
    if (CFOViewTools::PolyToolBase(nState) >= 0)
        return TRUE;
    if (nState == FO_STATE_LINK_DRAWING)
    {
        CPoint pt(point);
        m_view.DeviceToLogicalPoint(pt);
        // A release over a port ends the link there; elsewhere drawing goes on and later presses
        // add bends. Releasing on the start port also ends it, and FinishLink then makes no link.
        if (CFOPortShape* pPort = m_view.m_pModel->FindPortAtPoint(pt))
            EndLinkAtPort(nFlags, pPort);
        return TRUE;
    }
    return nState == FO_STATE_LINK_ARMED;
}

// The tool's base picks the creator and the type is passed along, so types that share a tool share
// a creator.
void CFOToolInput::CreateDragShape(int nBase, const CPoint& ptDown, const CPoint& ptUp)
{
    CFODataModel* pModel = m_view.m_pModel;
    CRect rc(ptDown, ptUp);
    // A drag may run in any direction: from (50, 60) to (10, 20) the rectangle becomes (10, 20,
    // 50, 60).
    rc.NormalizeRect();
    const int nType = m_view.m_tools.m_nCreateType;
    switch (nBase)
    {
    case FO_STATE_ELLIPSE_ARMED:
    case FO_STATE_BOX_ARMED:
    case FO_STATE_ROUND_RECT_ARMED:
        if (nType == kTableType)
            m_view.m_controls.CreateTableShape(nType, rc);
        else
            pModel->CreateShape(nType, rc, CString());
        break;
    case FO_STATE_LINE_ARMED:
    {
        // The raw points are used instead of rc, because normalizing would lose the direction in
        // which the line was drawn.
        const POINT pts[2] = {ptDown, ptUp};
        BOOL bArrow = FALSE;
        const int nLineType = CFOViewTools::LineTypeOf(nType, bArrow);
        pModel->CreateLine(nLineType, pts, 2, bArrow);
        break;
    }
    case FO_STATE_DIM_LINE_ARMED:
        // The release point goes in first here, the reverse of the order used for a line.
        pModel->CreateDimLine(nType, ptUp, ptDown, 12, TRUE);
        break;
    case FO_STATE_CURVE_ARMED:
    {
        CArray<CPoint> pts;
        CFOViewTools::TwoPointCurve(ptDown, ptUp, pts);
        pModel->CreateBezierLine(CFOViewTools::CurveTypeOf(nType), pts, TRUE);
        break;
    }
    default:
        // Tool-box items come from a tool box, which this view has none of.
        break;
    }
    Finish(nBase == FO_STATE_PLACE_ITEM_ARMED);
}

// Releases no capture and clears no points; the callers do that before coming here.
void CFOToolInput::Finish(BOOL bStayArmed)
{
    if (bStayArmed)
    {
        m_view.m_input.m_nState = FO_STATE_PLACE_ITEM_ARMED;
        m_view.SetCursorById(FO_CURSOR_PLACE_ITEM);
        return;
    }
    m_view.m_tools.Disarm();
    m_view.m_input.m_nState = FO_STATE_IDLE;
    m_view.SetSystemCursor(IDC_ARROW);
}

// --- poly tools ---

void CFOToolInput::CreatePolyShape(int nType, const CArray<CPoint>& pts)
{
    CFODataModel* pModel = m_view.m_pModel;
    // The creator is picked from the current mouse state, so this must run before Finish sets the
    // state to idle. Outside a poly state the default branch would make a closed Bezier.
    switch (CFOViewTools::PolyToolBase(m_view.m_input.m_nState))
    {
    case FO_STATE_POLYLINE_ARMED: pModel->CreatePolyline(nType, pts, FALSE); break;
    case FO_STATE_POLYGON_ARMED: pModel->CreatePolygon(nType, pts); break;
    case FO_STATE_BEZIER_ARMED: pModel->CreateBezierLine(nType, pts, TRUE); break;
    default: pModel->CreateClosedBezier(nType, pts); break;
    }
}

// Adds no point of its own: Windows sends an ordinary press before the double click, and
// LButtonDown has already taken that point.
BOOL CFOToolInput::LButtonDblClk(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    CFOViewInput& input = m_view.m_input;
    CFOViewTools& tools = m_view.m_tools;
    const int nPoly = CFOViewTools::PolyToolBase(input.m_nState);
    if (nPoly < 0)
        return FALSE;
    if (input.m_nState != nPoly + 2)
        return TRUE;
    m_view.EndCapture();
    DrawBand(nPoly, input.m_ptLastBand.x, input.m_ptLastBand.y);
    // One point makes no segment. The tool goes back to armed instead of finishing, so the user
    // can start again.
    if (tools.m_points.GetSize() < 2)
    {
        tools.m_points.RemoveAll();
        input.m_nState = nPoly;
        return TRUE;
    }
    const BOOL bCurve = nPoly == FO_STATE_BEZIER_ARMED || nPoly == FO_STATE_CLOSED_BEZIER_ARMED;
    CArray<CPoint> pts;
    // The points are completed in a copy. CreatePolyShape expects 3k + 1 points for a curve: 4 for
    // one piece, 7 for two.
    pts.Copy(tools.m_points);
    if (bCurve)
        CFOViewTools::CompleteBezierPoints(pts);
    // The shape is made while the state still names the poly tool, since CreatePolyShape reads it;
    // Finish has to come later.
    m_view.CreatePolyToolShape(tools.m_nCreateType, pts);
    tools.m_points.RemoveAll();
    Finish(FALSE);
    CFOCompList selected;
    selected.AddTailList(&m_view.m_selection);
    m_view.InvalidateShapes(selected);
    if (bCurve)
    {
        // The curve band may reach past the points it went through.
        CRect rc(tools.m_rcCurveBounds);
        // Grown before the conversion, so the margin of 2 is in page units and scales with the
        // zoom.
        rc.InflateRect(2, 2);
        m_view.LogicalToDeviceRect(rc);
        m_view.UpdateBackBufferRect(rc, FALSE, FALSE);
    }
    return TRUE;
}

// --- link tool ---

void CFOToolInput::LinkDown(UINT nFlags, CPoint point, BOOL bDrawing)
{
    CFOViewInput& input = m_view.m_input;
    CFOViewTools& tools = m_view.m_tools;
    CPoint pt(point);
    m_view.DeviceToLogicalPoint(pt);
    // Ports are looked up at the unsnapped point, so the grid cannot pull the press off a port.
    CFOPortShape* pPort = m_view.m_pModel->FindPortAtPoint(pt);
    if (!bDrawing)
    {
        // A link can start only on a port; a press elsewhere leaves the tool armed.
        if (!pPort)
            return;
        tools.m_pLinkStart = pPort;
        tools.m_pLinkEnd = nullptr;
        m_view.OnLinkStart(pPort);
        input.m_pPressedShape = pPort->GetParent();
        tools.m_points.RemoveAll();
        // The link starts at the port's own position, not where the pointer happened to hit it.
        tools.m_points.Add(pPort->GetPosition());
        input.m_ptDownClient = pPort->GetPosition();
        m_view.LogicalToDevicePoint(input.m_ptDownClient);
        // Set by hand because no move has happened yet, and the first LinkMove draws over the band
        // at this point.
        input.m_ptLastBand = input.m_ptDownClient;
        m_view.DrawSegmentBand(input.m_ptDownClient.x, input.m_ptDownClient.y);
        m_view.BeginCapture();
        input.m_nState = FO_STATE_LINK_DRAWING;
        return;
    }
    if (pPort)
    {
        EndLinkAtPort(nFlags, pPort);
        return;
    }
    // A bend point.
    m_view.DrawSegmentBand(input.m_ptLastBand.x, input.m_ptLastBand.y);
    CPoint ptClient(point), ptLogical;
    PreparePoint(ptClient, ptLogical, FALSE);
    // Links look only at the always flag; Shift has no effect on a bend. The constraint works in
    // page units here, from the previous point to the snapped one.
    if (tools.m_bConstrainAlways && tools.m_points.GetSize() > 0)
        ptLogical = CFOStrokeGatherer::ConstrainSegment(tools.m_points[tools.m_points.GetSize() - 1], ptLogical);
    tools.m_points.Add(ptLogical);
    ptClient = ptLogical;
    m_view.LogicalToDevicePoint(ptClient);
    m_view.DrawSegmentBand(ptClient.x, ptClient.y);
}

void CFOToolInput::LinkMove(CPoint point)
{
    CFOViewTools& tools = m_view.m_tools;
    CPoint pt(point);
    m_view.DeviceToLogicalPoint(pt);
    CPoint ptClient(point), ptLogical;
    // Over a port the raw point is kept, so the band follows the pointer instead of the grid, and
    // the spot cursor shows that a press would connect.
    if (m_view.m_pModel->FindPortAtPoint(pt))
    {
        m_view.SetCursorById(FO_CURSOR_SPOT);
        ptLogical = pt;
    }
    else
        PreparePoint(ptClient, ptLogical, TRUE);
    // While the link is only armed the list is empty, so a move changes nothing but the cursor.
    if (tools.m_points.GetSize() > 0)
    {
        m_view.DrawSegmentBand(m_view.m_input.m_ptLastBand.x, m_view.m_input.m_ptLastBand.y);
        if (tools.m_bConstrainAlways)
            ptLogical = CFOStrokeGatherer::ConstrainSegment(tools.m_points[tools.m_points.GetSize() - 1], ptLogical);
        ptClient = ptLogical;
        m_view.LogicalToDevicePoint(ptClient);
        m_view.DrawSegmentBand(ptClient.x, ptClient.y);
    }
}

void CFOToolInput::EndLinkAtPort(UINT nFlags, CFOPortShape* pPort)
{
    CFOViewTools& tools = m_view.m_tools;
    tools.m_pLinkEnd = pPort;
    const CPoint ptCentre = pPort->GetPosition();
    // The last bend is moved so that the closing segment runs straight into the port: for a port
    // at (200, 50) and a bend at (100, 52), a horizontal run gives (100, 50). With a single entry
    // there is no bend, only the start port's position, which must stay put.
    if (tools.m_bConstrainAlways && tools.m_points.GetSize() > 1)
    {
        CPoint& last = tools.m_points[tools.m_points.GetSize() - 1];
        last = CFOStrokeGatherer::ConstrainSegment(ptCentre, last);
    }
    tools.m_points.Add(ptCentre);
    m_view.FinishLink(nFlags, ptCentre.x, ptCentre.y);
}

// Expects the end port's position in m_points already, as EndLinkAtPort adds it. With fewer than
// two points the link is cancelled instead.
void CFOToolInput::FinishLink()
{
    CFOViewTools& tools = m_view.m_tools;
    m_view.EndCapture();
    if (tools.m_points.GetSize() < 2)
    {
        m_view.CancelLink();
        return;
    }
    // The ports are compared, not their shapes, so a link between two ports of one shape is
    // allowed.
    if (tools.m_pLinkStart && tools.m_pLinkEnd && tools.m_pLinkStart != tools.m_pLinkEnd)
    {
        m_view.OnBeforeLink(tools.m_pLinkEnd);
        CArray<CPoint> pts;
        // The points are copied and the list emptied before the model works, so a LinkMove during
        // that call would find no band to draw.
        pts.Copy(tools.m_points);
        tools.m_points.RemoveAll();
        m_view.m_pModel->CreateLink(tools.m_nCreateType, pts, tools.m_pLinkStart, tools.m_pLinkEnd,
                                    tools.m_nLinkOption);
    }
    else
    {
        CRect rc;
        FOBoundRectOfPointArray(rc, tools.m_points);
        const CSize& handle = m_view.m_selection.m_sizeHandle;
        // Half a handle plus 2 on each side: a handle 6 wide adds 3 + 2 = 5. The bounds come from
        // m_points, so the list is emptied only afterwards.
        rc.InflateRect(handle.cx / 2 + 2, handle.cy / 2 + 2);
        m_view.InvalidateLogicalRect(rc);
        tools.m_points.RemoveAll();
    }
    tools.m_pLinkStart = tools.m_pLinkEnd = nullptr;
    Finish(FALSE);
}

void CFOToolInput::CancelLink()
{
    CFOViewTools& tools = m_view.m_tools;
    m_view.EndCapture();
    // With no points there is no band on the screen, and drawing one would leave it behind instead
    // of removing it.
    if (tools.m_points.GetSize() > 0)
    {
        m_view.DrawSegmentBand(m_view.m_input.m_ptLastBand.x, m_view.m_input.m_ptLastBand.y);
        tools.m_points.RemoveAll();
    }
    tools.m_pLinkStart = tools.m_pLinkEnd = nullptr;
    Finish(FALSE);
}

// --- right button (design mode) ---

void CFOToolInput::RButtonDown(UINT nFlags, CPoint point)
{
    // With a tool armed the press selects nothing; its release then abandons the shape or the
    // tool.
    const int nState = m_view.m_input.m_nState;
    if (nState == FO_STATE_IDLE || nState == FO_STATE_ROTATE_IDLE)
        m_view.SelectAt(nFlags, point.x, point.y, 2);
}

void CFOToolInput::RButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    CFOViewInput& input = m_view.m_input;
    const int nState = input.m_nState;
    const int nPoly = CFOViewTools::PolyToolBase(nState);
    if (nState == FO_STATE_IDLE || nState == FO_STATE_ROTATE_IDLE)
    {
        // WM_CONTEXTMENU carries screen coordinates, while the mouse message gave client ones.
        CPoint ptScreen(point);
        m_view.ClientToScreen(&ptScreen);
        m_view.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_view.m_hWnd),
                           MAKELPARAM(ptScreen.x, ptScreen.y));
    }
    else if (nState == FO_STATE_PORT_TOOL || CFOViewTools::DragToolBase(nState) == FO_STATE_PLACE_ITEM_ARMED)
    {
        m_view.EndCapture();
        Finish(FALSE);
    }
    else if (nPoly >= 0)
    {
        // Only the shape under way is given up and the tool stays armed for a new one. In the
        // armed and pressed states nothing changes.
        if (nState == nPoly + 2)
        {
            m_view.EndCapture();
            DrawBand(nPoly, input.m_ptLastBand.x, input.m_ptLastBand.y);
            m_view.m_tools.m_points.RemoveAll();
            input.m_nState = nPoly;
        }
    }
    else if (nState == FO_STATE_LINK_ARMED)
    {
        // Emptied first so that CancelLink skips its band drawing, as an armed link has no band
        // yet.
        m_view.m_tools.m_points.RemoveAll();
        m_view.CancelLink();
    }
    else if (nState == FO_STATE_LINK_DRAWING)
        m_view.CancelLink();
    m_view.OnViewChanged();
}
