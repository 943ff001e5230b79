// The shape tools: drag tools (ellipse, boxes, rounded rectangle, lines,
// dimension line, S-curve), the port tool, the poly tools (polyline,
// polygon, Bezier and closed Bezier curves), the link tool and the right
// button's part in them. A tool command arms the view; these handlers walk
// the tool's armed, pressed and dragging states and make the shape through
// the page's creators, so every shape arrives as one undoable step.
#include "engine/view/FODrawView.h"

#include "engine/model/FODataModel.h"
#include "engine/model/FOFormProperties.h"
#include "engine/shapes/FODrawPortsShape.h"
#include "engine/base/FOGeometry.h"
#include "engine/shapes/FOPortShape.h"

#include <algorithm>
#include <cstdlib>

namespace {
// The table tool: its size is asked before anything is placed.
const int kTableType = 42;
}

BOOL CFODrawView::ArmToolCommand(UINT nId)
{
    if (const FOToolArming* t = CFOViewTools::FindTool(nId))
    {
        ArmTool(t->nType, t->nState, t->bConstrain);
        SetToolCursor(t->nCursor);
        return TRUE;
    }
    if (const FOLinkArming* l = CFOViewTools::FindLink(nId))
    {
        m_tools.m_points.RemoveAll();
        m_tools.m_pLinkStart = m_tools.m_pLinkEnd = nullptr;
        m_tools.m_nLinkOption = l->nOption;
        ArmTool(l->nType, FO_STATE_LINK_ARMED, l->bConstrain);
        SetToolCursor(FO_CURSOR_LINK);
        return TRUE;
    }
    return FALSE;
}

void CFODrawView::OnArmToolCommand(UINT nId)
{
    ArmToolCommand(nId);
}

BOOL CFODrawView::IsToolCommand(UINT nId) const
{
    return CFOViewTools::FindTool(nId) || CFOViewTools::FindLink(nId);
}

BOOL CFODrawView::IsToolCommandChecked(UINT nId) const
{
    return m_tools.IsToolChecked(nId, m_input.m_nState);
}

void CFODrawView::PrepareToolPoint(CPoint& ptClient, CPoint& ptLogical, BOOL bCursor)
{
    ptLogical = ptClient;
    DeviceToLogicalPoint(ptLogical);
    const BOOL bSpot = (m_tools.SnapPoint(m_pModel, m_selection, ptLogical, TRUE, TRUE) & FO_SNAP_SPOT) != 0;
    ptClient = ptLogical;
    LogicalToDevicePoint(ptClient);
    if (bCursor)
    {
        if (bSpot)
            SetCursorById(FO_CURSOR_SPOT);
        else
            SetCursorById(m_tools.m_nToolCursor);
    }
}

void CFODrawView::DrawToolBand(int nBase, int x, int y)
{
    switch (nBase)
    {
    case FO_STATE_ELLIPSE_ARMED: DrawEllipseBand(x, y); break;
    case FO_STATE_BOX_ARMED:
    case FO_STATE_PLACE_ITEM_ARMED: DrawRectBand(x, y); break;
    case FO_STATE_ROUND_RECT_ARMED: DrawRoundRectBand(x, y); break;
    case FO_STATE_LINE_ARMED: DrawLineBand(x, y); break;
    case FO_STATE_DIM_LINE_ARMED: DrawDimLineBand(x, y); break;
    case FO_STATE_CURVE_ARMED: DrawTwoPointBezierBand(x, y); break;
    case FO_STATE_POLYLINE_ARMED: DrawSegmentBand(x, y); break;
    case FO_STATE_POLYGON_ARMED: DrawClosedSegmentBand(x, y); break;
    case FO_STATE_BEZIER_ARMED: DrawBezierBand(x, y); break;
    case FO_STATE_CLOSED_BEZIER_ARMED: DrawClosedBezierBand(x, y); break;
    default: break;
    }
}

CPoint CFODrawView::ConstrainToolPoint(int nBase, const CPoint& ptClient)
{
    if (CFOViewTools::IsBoxToolBase(nBase))
        return ConstrainToAxis(ptClient);
    return ConstrainSegment(m_input.m_ptDownClient, ptClient);
}

// --- left button ---

BOOL CFODrawView::ToolLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    const int nState = m_input.m_nState;
    const int nBase = CFOViewTools::DragToolBase(nState);
    if (nBase >= 0 && nState == nBase)
    {
        m_tools.SnapPoint(m_pModel, m_selection, m_input.m_ptDownLogical, FALSE, TRUE);
        if (nBase == FO_STATE_LINE_ARMED && m_tools.m_nCreateType == 39)
            m_tools.m_bConstrainAlways = TRUE;
        m_input.m_nState = nBase + 1;
        return TRUE;
    }
    if (nState == FO_STATE_PORT_TOOL)
        return TRUE;
    const int nPoly = CFOViewTools::PolyToolBase(nState);
    if (nPoly >= 0 && nState == nPoly)
    {
        CPoint ptClient(point), ptLogical;
        PrepareToolPoint(ptClient, ptLogical, FALSE);
        m_tools.m_points.RemoveAll();
        m_tools.m_points.Add(ptLogical);
        m_input.m_ptDownLogical = ptLogical;
        m_input.m_ptDownClient = ptClient;
        m_input.m_nState = nPoly + 1;
        return TRUE;
    }
    if (nPoly >= 0 && nState == nPoly + 2)
    {
        CPoint ptClient(point), ptLogical;
        PrepareToolPoint(ptClient, ptLogical, FALSE);
        DrawToolBand(nPoly, m_input.m_ptLastBand.x, m_input.m_ptLastBand.y);
        ConstrainToLastPoint(nFlags, ptClient, ptLogical);
        m_tools.m_points.Add(ptLogical);
        DrawToolBand(nPoly, ptClient.x, ptClient.y);
        return TRUE;
    }
    if (nState == FO_STATE_LINK_ARMED)
    {
        LinkDown(nFlags, point, FALSE);
        return TRUE;
    }
    if (nState == FO_STATE_LINK_DRAWING)
    {
        LinkDown(nFlags, point, TRUE);
        return TRUE;
    }
    return FALSE;
}

BOOL CFODrawView::ToolMouseMove(UINT nFlags, CPoint point)
{
    const int nState = m_input.m_nState;
    const int nBase = CFOViewTools::DragToolBase(nState);
    if (nBase >= 0 && nState == nBase + 1)
    {
        if (!CFOViewTools::IsLineToolBase(nBase))
            BeginCapture();
        m_tools.SnapPoint(m_pModel, m_selection, m_input.m_ptDownLogical, TRUE, TRUE);
        CPoint ptOther(m_input.m_ptDownLogical);
        ClampPointsToPage(m_input.m_ptDownLogical, ptOther);
        if (CFOViewTools::IsLineToolBase(nBase))
            BeginCapture();
        m_input.m_ptDownClient = m_input.m_ptDownLogical;
        LogicalToDevicePoint(m_input.m_ptDownClient);
        if (nBase == FO_STATE_LINE_ARMED)
            DrawLineBandStart(m_input.m_ptDownClient.x, m_input.m_ptDownClient.y);
        else
            DrawToolBand(nBase, m_input.m_ptDownClient.x, m_input.m_ptDownClient.y);
        m_input.m_nState = nBase + 2;
    }
    if (nBase >= 0 && m_input.m_nState == nBase + 2)
    {
        CPoint ptClient(point), ptLogical;
        PrepareToolPoint(ptClient, ptLogical, TRUE);
        DrawToolBand(nBase, m_input.m_ptLastBand.x, m_input.m_ptLastBand.y);
        if ((nFlags & MK_SHIFT) || m_tools.m_bConstrainAlways)
            ptClient = ConstrainToolPoint(nBase, ptClient);
        DrawToolBand(nBase, ptClient.x, ptClient.y);
        return TRUE;
    }
    if (nBase >= 0)
        return TRUE;
    const int nPoly = CFOViewTools::PolyToolBase(nState);
    if (nPoly >= 0 && nState == nPoly + 1)
    {
        BeginCapture();
        CPoint ptOther(m_input.m_ptDownLogical);
        ClampPointsToPage(m_input.m_ptDownLogical, ptOther);
        m_tools.m_points[0] = m_input.m_ptDownLogical;
        m_input.m_ptDownClient = m_input.m_ptDownLogical;
        LogicalToDevicePoint(m_input.m_ptDownClient);
        DrawToolBand(nPoly, m_input.m_ptDownClient.x, m_input.m_ptDownClient.y);
        m_input.m_nState = nPoly + 2;
    }
    if (nPoly >= 0 && m_input.m_nState == nPoly + 2)
    {
        CPoint ptClient(point), ptLogical;
        PrepareToolPoint(ptClient, ptLogical, TRUE);
        DrawToolBand(nPoly, m_input.m_ptLastBand.x, m_input.m_ptLastBand.y);
        ConstrainToLastPoint(nFlags, ptClient, ptLogical);
        DrawToolBand(nPoly, ptClient.x, ptClient.y);
        return TRUE;
    }
    if (nPoly >= 0)
    {
        SetCursorById(m_tools.m_nToolCursor);
        return TRUE;
    }
    if (nState == FO_STATE_LINK_ARMED || nState == FO_STATE_LINK_DRAWING)
    {
        LinkMove(nFlags, point);
        return TRUE;
    }
    if (nState == FO_STATE_PORT_TOOL)
    {
        SetCursorById(m_tools.m_nToolCursor);
        return TRUE;
    }
    return FALSE;
}

BOOL CFODrawView::ToolLButtonUp(UINT nFlags, CPoint point)
{
    const int nState = m_input.m_nState;
    const int nBase = CFOViewTools::DragToolBase(nState);
    if (nBase >= 0 && nState == nBase + 1)
    {
        // A click without a drag.
        if (CFOViewTools::IsLineToolBase(nBase))
        {
            EndCapture();
            m_input.m_nState = nBase;
            return TRUE;
        }
        EndCapture();
        CreateDragShape(nBase, m_input.m_ptDownLogical, m_input.m_ptDownLogical);
        return TRUE;
    }
    if (nBase >= 0 && nState == nBase + 2)
    {
        EndCapture();
        DrawToolBand(nBase, m_input.m_ptLastBand.x, m_input.m_ptLastBand.y);
        CPoint ptClient(point);
        if ((nFlags & MK_SHIFT) || m_tools.m_bConstrainAlways)
            ptClient = ConstrainToolPoint(nBase, ptClient);
        CPoint ptLogical;
        PrepareToolPoint(ptClient, ptLogical, FALSE);
        CPoint ptDown(m_input.m_ptDownLogical);
        ClampPointsToPage(ptLogical, ptDown);
        CreateDragShape(nBase, m_input.m_ptDownLogical, ptLogical);
        return TRUE;
    }
    if (nBase >= 0)
        return TRUE;
    if (nState == FO_STATE_PORT_TOOL)
    {
        CPoint ptClient(point), ptLogical;
        ptLogical = ptClient;
        DeviceToLogicalPoint(ptLogical);
        m_tools.SnapPoint(m_pModel, m_selection, ptLogical, FALSE, TRUE);
        EndCapture();
        m_pModel->CreatePort(m_tools.m_nCreateType, ptLogical.x, ptLogical.y);
        m_tools.m_bConstrainAlways = FALSE;
        SetToolCursor(29001);
        return TRUE;
    }
    if (CFOViewTools::PolyToolBase(nState) >= 0)
        return TRUE;
    if (nState == FO_STATE_LINK_DRAWING)
    {
        CPoint pt(point);
        DeviceToLogicalPoint(pt);
        if (CFOPortShape* pPort = m_pModel->FindPortAtPoint(pt))
            EndLinkAtPort(nFlags, pPort);
        return TRUE;
    }
    return nState == FO_STATE_LINK_ARMED;
}

void CFODrawView::CreateDragShape(int nBase, const CPoint& ptDown, const CPoint& ptUp)
{
    CRect rc(ptDown, ptUp);
    rc.NormalizeRect();
    const int nType = m_tools.m_nCreateType;
    switch (nBase)
    {
    case FO_STATE_ELLIPSE_ARMED:
    case FO_STATE_BOX_ARMED:
    case FO_STATE_ROUND_RECT_ARMED:
        if (nType == kTableType)
            CreateTableShape(nType, rc);
        else
            m_pModel->CreateShape(nType, rc, CString());
        break;
    case FO_STATE_LINE_ARMED:
    {
        const POINT pts[2] = {ptDown, ptUp};
        if (nType == 25)
            m_pModel->CreateLine(24, pts, 2, TRUE);
        else
            m_pModel->CreateLine(nType == 39 ? 24 : nType, pts, 2, FALSE);
        break;
    }
    case FO_STATE_DIM_LINE_ARMED:
        m_pModel->CreateDimLine(nType, ptUp, ptDown, 12, TRUE);
        break;
    case FO_STATE_CURVE_ARMED:
    {
        const int mx = (ptDown.x + ptUp.x) / 2;
        CArray<CPoint> pts;
        pts.Add(ptDown);
        pts.Add(CPoint(mx, ptDown.y));
        pts.Add(CPoint(mx, ptUp.y));
        pts.Add(ptUp);
        m_pModel->CreateBezierLine(nType == 36 ? 28 : nType, pts, TRUE);
        break;
    }
    default:
        // Tool-box items come from a tool box, which this view has none of.
        break;
    }
    FinishTool(nBase == FO_STATE_PLACE_ITEM_ARMED);
}

void CFODrawView::FinishTool(BOOL bStayArmed)
{
    if (bStayArmed)
    {
        m_input.m_nState = FO_STATE_PLACE_ITEM_ARMED;
        SetCursorById(28197);
        return;
    }
    m_tools.Disarm();
    m_input.m_nState = FO_STATE_IDLE;
    SetSystemCursor(IDC_ARROW);
}

// --- poly tools ---

void CFODrawView::CompleteBezierPoints(CArray<CPoint>& pts)
{
    CFOViewTools::CompleteBezierPoints(pts);
}

void CFODrawView::CreatePolyToolShape(int nType, const CArray<CPoint>& pts)
{
    switch (CFOViewTools::PolyToolBase(m_input.m_nState))
    {
    case FO_STATE_POLYLINE_ARMED: m_pModel->CreatePolyline(nType, pts, FALSE); break;
    case FO_STATE_POLYGON_ARMED: m_pModel->CreatePolygon(nType, pts); break;
    case FO_STATE_BEZIER_ARMED: m_pModel->CreateBezierLine(nType, pts, TRUE); break;
    default: m_pModel->CreateClosedBezier(nType, pts); break;
    }
}

BOOL CFODrawView::ToolLButtonDblClk(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    const int nPoly = CFOViewTools::PolyToolBase(m_input.m_nState);
    if (nPoly < 0)
        return FALSE;
    if (m_input.m_nState != nPoly + 2)
        return TRUE;
    EndCapture();
    DrawToolBand(nPoly, m_input.m_ptLastBand.x, m_input.m_ptLastBand.y);
    if (m_tools.m_points.GetSize() < 2)
    {
        m_tools.m_points.RemoveAll();
        m_input.m_nState = nPoly;
        return TRUE;
    }
    CArray<CPoint> pts;
    pts.Copy(m_tools.m_points);
    if (nPoly == FO_STATE_BEZIER_ARMED || nPoly == FO_STATE_CLOSED_BEZIER_ARMED)
        CompleteBezierPoints(pts);
    CreatePolyToolShape(m_tools.m_nCreateType, pts);
    m_tools.m_points.RemoveAll();
    FinishTool(FALSE);
    CFOCompList selected;
    selected.AddTailList(&m_selection);
    InvalidateShapes(selected);
    if (nPoly == FO_STATE_BEZIER_ARMED || nPoly == FO_STATE_CLOSED_BEZIER_ARMED)
    {
        // The curve band may reach past the points it went through.
        CRect rc(m_tools.m_rcCurveBounds);
        rc.InflateRect(2, 2);
        LogicalToDeviceRect(rc);
        UpdateBackBufferRect(rc, FALSE, FALSE);
    }
    return TRUE;
}

// --- link tool ---

void CFODrawView::LinkDown(UINT nFlags, CPoint point, BOOL bDrawing)
{
    CPoint pt(point);
    DeviceToLogicalPoint(pt);
    CFOPortShape* pPort = m_pModel->FindPortAtPoint(pt);
    if (!bDrawing)
    {
        if (!pPort)
            return;
        m_tools.m_pLinkStart = pPort;
        m_tools.m_pLinkEnd = nullptr;
        OnLinkStart(pPort);
        m_input.m_pPressedShape = pPort->GetParent();
        m_tools.m_points.RemoveAll();
        m_tools.m_points.Add(pPort->GetPosition());
        m_input.m_ptDownClient = pPort->GetPosition();
        LogicalToDevicePoint(m_input.m_ptDownClient);
        m_input.m_ptLastBand = m_input.m_ptDownClient;
        DrawSegmentBand(m_input.m_ptDownClient.x, m_input.m_ptDownClient.y);
        BeginCapture();
        m_input.m_nState = FO_STATE_LINK_DRAWING;
        return;
    }
    if (pPort)
    {
        EndLinkAtPort(nFlags, pPort);
        return;
    }
    // A bend point.
    DrawSegmentBand(m_input.m_ptLastBand.x, m_input.m_ptLastBand.y);
    CPoint ptClient(point), ptLogical;
    PrepareToolPoint(ptClient, ptLogical, FALSE);
    if (m_tools.m_bConstrainAlways && m_tools.m_points.GetSize() > 0)
        ptLogical = ConstrainSegment(m_tools.m_points[m_tools.m_points.GetSize() - 1], ptLogical);
    m_tools.m_points.Add(ptLogical);
    ptClient = ptLogical;
    LogicalToDevicePoint(ptClient);
    DrawSegmentBand(ptClient.x, ptClient.y);
}

void CFODrawView::LinkMove(UINT nFlags, CPoint point)
{
    (void)nFlags;
    CPoint pt(point);
    DeviceToLogicalPoint(pt);
    CPoint ptClient(point), ptLogical;
    if (m_pModel->FindPortAtPoint(pt))
    {
        SetCursorById(FO_CURSOR_SPOT);
        ptLogical = pt;
    }
    else
        PrepareToolPoint(ptClient, ptLogical, TRUE);
    if (m_tools.m_points.GetSize() > 0)
    {
        DrawSegmentBand(m_input.m_ptLastBand.x, m_input.m_ptLastBand.y);
        if (m_tools.m_bConstrainAlways)
            ptLogical = ConstrainSegment(m_tools.m_points[m_tools.m_points.GetSize() - 1], ptLogical);
        ptClient = ptLogical;
        LogicalToDevicePoint(ptClient);
        DrawSegmentBand(ptClient.x, ptClient.y);
    }
}

void CFODrawView::EndLinkAtPort(UINT nFlags, CFOPortShape* pPort)
{
    m_tools.m_pLinkEnd = pPort;
    const CPoint ptCentre = pPort->GetPosition();
    if (m_tools.m_bConstrainAlways && m_tools.m_points.GetSize() > 1)
    {
        CPoint& last = m_tools.m_points[m_tools.m_points.GetSize() - 1];
        last = ConstrainSegment(ptCentre, last);
    }
    m_tools.m_points.Add(ptCentre);
    FinishLink(nFlags, ptCentre.x, ptCentre.y);
}

void CFODrawView::FinishLink(UINT nFlags, int x, int y)
{
    (void)nFlags;
    (void)x;
    (void)y;
    EndCapture();
    if (m_tools.m_points.GetSize() < 2)
    {
        CancelLink();
        return;
    }
    if (m_tools.m_pLinkStart && m_tools.m_pLinkEnd && m_tools.m_pLinkStart != m_tools.m_pLinkEnd)
    {
        OnBeforeLink(m_tools.m_pLinkEnd);
        CArray<CPoint> pts;
        pts.Copy(m_tools.m_points);
        m_tools.m_points.RemoveAll();
        m_pModel->CreateLink(m_tools.m_nCreateType, pts, m_tools.m_pLinkStart, m_tools.m_pLinkEnd, m_tools.m_nLinkOption);
    }
    else
    {
        CRect rc;
        FOBoundRectOfPointArray(rc, m_tools.m_points);
        rc.InflateRect(m_selection.m_sizeHandle.cx / 2 + 2, m_selection.m_sizeHandle.cy / 2 + 2);
        InvalidateLogicalRect(rc);
        m_tools.m_points.RemoveAll();
    }
    m_tools.m_pLinkStart = m_tools.m_pLinkEnd = nullptr;
    FinishTool(FALSE);
}

void CFODrawView::CancelLink()
{
    EndCapture();
    if (m_tools.m_points.GetSize() > 0)
    {
        DrawSegmentBand(m_input.m_ptLastBand.x, m_input.m_ptLastBand.y);
        m_tools.m_points.RemoveAll();
    }
    m_tools.m_pLinkStart = m_tools.m_pLinkEnd = nullptr;
    FinishTool(FALSE);
}

// --- right button (design mode) ---

void CFODrawView::ToolRButtonDown(UINT nFlags, CPoint point)
{
    if (m_input.m_nState == FO_STATE_IDLE || m_input.m_nState == FO_STATE_ROTATE_IDLE)
        SelectAt(nFlags, point.x, point.y, 2);
}

void CFODrawView::ToolRButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    const int nState = m_input.m_nState;
    const int nPoly = CFOViewTools::PolyToolBase(nState);
    if (nState == FO_STATE_IDLE || nState == FO_STATE_ROTATE_IDLE)
    {
        CPoint ptScreen(point);
        ClientToScreen(&ptScreen);
        SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(ptScreen.x, ptScreen.y));
    }
    else if (nState == FO_STATE_PORT_TOOL || CFOViewTools::DragToolBase(nState) == FO_STATE_PLACE_ITEM_ARMED)
    {
        EndCapture();
        FinishTool(FALSE);
    }
    else if (nPoly >= 0)
    {
        if (nState == nPoly + 2)
        {
            EndCapture();
            DrawToolBand(nPoly, m_input.m_ptLastBand.x, m_input.m_ptLastBand.y);
            m_tools.m_points.RemoveAll();
            m_input.m_nState = nPoly;
        }
    }
    else if (nState == FO_STATE_LINK_ARMED)
    {
        m_tools.m_points.RemoveAll();
        CancelLink();
    }
    else if (nState == FO_STATE_LINK_DRAWING)
        CancelLink();
    OnViewChanged();
}
