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
struct ToolArming
{
    UINT nId;
    int nType;
    int nState;
    UINT nCursor;
    BOOL bConstrain;
};

const ToolArming kTools[] = {
    {41036, 2, 15, 28309, FALSE},  {41039, 32, 15, 28293, FALSE}, {41056, 22, 15, 28251, FALSE},
    {41095, 30, 15, 28293, FALSE}, {41160, 30, 15, 28293, TRUE},  {41179, 42, 15, 28293, FALSE},
    {41070, 23, 10, 28322, FALSE}, {41159, 23, 10, 28322, TRUE},  {41172, 40, 19, 28293, FALSE},
    {41174, 90, 18, 29001, FALSE}, {41082, 24, 25, 28344, FALSE}, {41084, 25, 25, 28344, FALSE},
    {41143, 39, 25, 28344, TRUE},  {41173, 41, 28, 29004, FALSE}, {41138, 36, 31, 29003, FALSE},
    {41083, 26, 38, 28346, FALSE}, {41085, 27, 41, 28342, FALSE}, {41086, 28, 44, 28345, FALSE},
    {41093, 29, 47, 28343, FALSE},
};

struct LinkArming
{
    UINT nId;
    int nType;
    BOOL bConstrain;
    int nOption;
};

const LinkArming kLinks[] = {
    {41155, 91, FALSE, 0}, {41161, 91, FALSE, 1}, {41162, 91, FALSE, 2}, {41157, 92, TRUE, 0},
    {41165, 92, TRUE, 1},  {41166, 92, TRUE, 2},  {41156, 93, TRUE, 0},  {41163, 93, TRUE, 1},
    {41164, 93, TRUE, 2},  {41158, 94, FALSE, 0}, {41167, 94, FALSE, 1}, {41168, 94, FALSE, 2},
};

// The armed state of a drag tool, or -1.
int DragToolBase(int nState)
{
    static const int kBases[] = {10, 15, 19, 22, 25, 28, 31};
    for (int nBase : kBases)
        if (nState >= nBase && nState <= nBase + 2)
            return nBase;
    return -1;
}

int PolyToolBase(int nState)
{
    if (nState >= 38 && nState <= 49)
        return 38 + (nState - 38) / 3 * 3;
    return -1;
}

BOOL IsLineToolBase(int nBase)
{
    return nBase == 25 || nBase == 28 || nBase == 31;
}

BOOL IsBoxToolBase(int nBase)
{
    return nBase == 10 || nBase == 15 || nBase == 19 || nBase == 22;
}

}

BOOL CFODrawView::ArmToolCommand(UINT nId)
{
    for (const ToolArming& t : kTools)
        if (t.nId == nId)
        {
            ArmTool(t.nType, t.nState, t.bConstrain);
            SetToolCursor(t.nCursor);
            return TRUE;
        }
    for (const LinkArming& l : kLinks)
        if (l.nId == nId)
        {
            m_points.RemoveAll();
            m_pLinkStart = m_pLinkEnd = nullptr;
            m_nLinkOption = l.nOption;
            ArmTool(l.nType, FO_STATE_LINK_ARMED, l.bConstrain);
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
    for (const ToolArming& t : kTools)
        if (t.nId == nId)
            return TRUE;
    for (const LinkArming& l : kLinks)
        if (l.nId == nId)
            return TRUE;
    return FALSE;
}

BOOL CFODrawView::IsToolCommandChecked(UINT nId) const
{
    for (const ToolArming& t : kTools)
        if (t.nId == nId)
            return t.nId == 41174 ? m_input.m_nState == 18
                                  : m_nCreateType == t.nType && (t.nType != 30 && t.nType != 23 ? TRUE : m_bConstrainAlways == t.bConstrain);
    for (const LinkArming& l : kLinks)
        if (l.nId == nId)
            return m_nCreateType == l.nType && m_nLinkOption == l.nOption;
    return FALSE;
}

void CFODrawView::PrepareToolPoint(CPoint& ptClient, CPoint& ptLogical, BOOL bCursor)
{
    ptLogical = ptClient;
    DeviceToLogicalPoint(ptLogical);
    CFOFormProperties* pForm = m_pModel ? m_pModel->GetFormProperties() : nullptr;
    if (pForm && pForm->IsGridVisible())
        ptLogical = SnapToGrid(ptLogical.x, ptLogical.y);
    BOOL bSpot = FALSE;
    if (m_bSnapToSpots && m_pModel)
    {
        POINT ptSpot = ptLogical;
        if (m_pModel->HitTestSpot(m_selection, ptSpot, ptLogical, TRUE))
        {
            bSpot = TRUE;
            ptLogical = ptSpot;
        }
    }
    ptClient = ptLogical;
    LogicalToDevicePoint(ptClient);
    if (bCursor)
    {
        if (bSpot)
            SetCursorById(FO_CURSOR_SPOT);
        else
            SetCursorById(m_nToolCursor);
    }
}

void CFODrawView::DrawToolBand(int nBase, int x, int y)
{
    switch (nBase)
    {
    case 10: DrawEllipseBand(x, y); break;
    case 15:
    case 22: DrawRectBand(x, y); break;
    case 19: DrawRoundRectBand(x, y); break;
    case 25: DrawLineBand(x, y); break;
    case 28: DrawDimLineBand(x, y); break;
    case 31: DrawTwoPointBezierBand(x, y); break;
    case 38: DrawSegmentBand(x, y); break;
    case 41: DrawClosedSegmentBand(x, y); break;
    case 44: DrawBezierBand(x, y); break;
    case 47: DrawClosedBezierBand(x, y); break;
    default: break;
    }
}

CPoint CFODrawView::ConstrainToolPoint(int nBase, const CPoint& ptClient)
{
    if (IsBoxToolBase(nBase))
        return ConstrainToAxis(ptClient);
    return ConstrainSegment(m_input.m_ptDownClient, ptClient);
}

// --- left button ---

BOOL CFODrawView::ToolLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    const int nState = m_input.m_nState;
    const int nBase = DragToolBase(nState);
    if (nBase >= 0 && nState == nBase)
    {
        if (m_bSnapToSpots)
        {
            POINT ptSpot = m_input.m_ptDownLogical;
            if (m_pModel->HitTestSpot(m_selection, ptSpot, m_input.m_ptDownLogical, TRUE))
                m_input.m_ptDownLogical = ptSpot;
        }
        if (nBase == 25 && m_nCreateType == 39)
            m_bConstrainAlways = TRUE;
        m_input.m_nState = nBase + 1;
        return TRUE;
    }
    if (nState == FO_STATE_PORT_TOOL)
        return TRUE;
    const int nPoly = PolyToolBase(nState);
    if (nPoly >= 0 && nState == nPoly)
    {
        CPoint ptClient(point), ptLogical;
        PrepareToolPoint(ptClient, ptLogical, FALSE);
        m_points.RemoveAll();
        m_points.Add(ptLogical);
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
        m_points.Add(ptLogical);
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
    const int nBase = DragToolBase(nState);
    if (nBase >= 0 && nState == nBase + 1)
    {
        CFOFormProperties* pForm = m_pModel->GetFormProperties();
        if (!IsLineToolBase(nBase))
            BeginCapture();
        if (pForm && pForm->IsGridVisible())
            m_input.m_ptDownLogical = SnapToGrid(m_input.m_ptDownLogical.x, m_input.m_ptDownLogical.y);
        if (m_bSnapToSpots)
        {
            POINT ptSpot = m_input.m_ptDownLogical;
            if (m_pModel->HitTestSpot(m_selection, ptSpot, m_input.m_ptDownLogical, TRUE))
                m_input.m_ptDownLogical = ptSpot;
        }
        CPoint ptOther(m_input.m_ptDownLogical);
        ClampPointsToPage(m_input.m_ptDownLogical, ptOther);
        if (IsLineToolBase(nBase))
            BeginCapture();
        m_input.m_ptDownClient = m_input.m_ptDownLogical;
        LogicalToDevicePoint(m_input.m_ptDownClient);
        if (nBase == 25)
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
        if ((nFlags & MK_SHIFT) || m_bConstrainAlways)
            ptClient = ConstrainToolPoint(nBase, ptClient);
        DrawToolBand(nBase, ptClient.x, ptClient.y);
        return TRUE;
    }
    if (nBase >= 0)
        return TRUE;
    const int nPoly = PolyToolBase(nState);
    if (nPoly >= 0 && nState == nPoly + 1)
    {
        BeginCapture();
        CPoint ptOther(m_input.m_ptDownLogical);
        ClampPointsToPage(m_input.m_ptDownLogical, ptOther);
        m_points[0] = m_input.m_ptDownLogical;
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
        SetCursorById(m_nToolCursor);
        return TRUE;
    }
    if (nState == FO_STATE_LINK_ARMED || nState == FO_STATE_LINK_DRAWING)
    {
        LinkMove(nFlags, point);
        return TRUE;
    }
    if (nState == FO_STATE_PORT_TOOL)
    {
        SetCursorById(m_nToolCursor);
        return TRUE;
    }
    return FALSE;
}

BOOL CFODrawView::ToolLButtonUp(UINT nFlags, CPoint point)
{
    const int nState = m_input.m_nState;
    const int nBase = DragToolBase(nState);
    if (nBase >= 0 && nState == nBase + 1)
    {
        // A click without a drag.
        if (IsLineToolBase(nBase))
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
        if ((nFlags & MK_SHIFT) || m_bConstrainAlways)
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
        if (m_bSnapToSpots)
        {
            POINT ptSpot = ptLogical;
            if (m_pModel->HitTestSpot(m_selection, ptSpot, ptLogical, TRUE))
                ptLogical = ptSpot;
        }
        EndCapture();
        m_pModel->CreatePort(m_nCreateType, ptLogical.x, ptLogical.y);
        m_bConstrainAlways = FALSE;
        SetToolCursor(29001);
        return TRUE;
    }
    if (PolyToolBase(nState) >= 0)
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
    const int nType = m_nCreateType;
    switch (nBase)
    {
    case 10:
    case 15:
    case 19:
        if (nType == kTableType)
            CreateTableShape(nType, rc);
        else
            m_pModel->CreateShape(nType, rc, CString());
        break;
    case 25:
    {
        const POINT pts[2] = {ptDown, ptUp};
        if (nType == 25)
            m_pModel->CreateLine(24, pts, 2, TRUE);
        else
            m_pModel->CreateLine(nType == 39 ? 24 : nType, pts, 2, FALSE);
        break;
    }
    case 28:
        m_pModel->CreateDimLine(nType, ptUp, ptDown, 12, TRUE);
        break;
    case 31:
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
    FinishTool(nBase == 22);
}

void CFODrawView::FinishTool(BOOL bStayArmed)
{
    if (bStayArmed)
    {
        m_input.m_nState = 22;
        SetCursorById(28197);
        return;
    }
    m_bConstrainAlways = FALSE;
    m_nCreateType = 0;
    m_input.m_nState = FO_STATE_IDLE;
    SetSystemCursor(IDC_ARROW);
}

// --- poly tools ---

// A Bezier curve needs 3k + 1 points: the last segment gets its control
// points between its ends.
void CFODrawView::CompleteBezierPoints(CArray<CPoint>& pts)
{
    const INT_PTR n = pts.GetSize();
    if (n < 2)
        return;
    const int r = static_cast<int>((n - 1) % 3);
    if (r == 1)
    {
        const CPoint q = pts[n - 2], l = pts[n - 1];
        if (FOPointDistance(q, l) > 10)
        {
            pts[n - 1] = CPoint(q.x + (l.x - q.x) / 4, q.y + (l.y - q.y) / 4);
            pts.Add(CPoint(q.x + 3 * (l.x - q.x) / 4, q.y + 3 * (l.y - q.y) / 4));
            pts.Add(l);
        }
    }
    else if (r == 2)
    {
        const CPoint s = pts[n - 3], q = pts[n - 2], l = pts[n - 1];
        pts[n - 2] = CPoint(s.x + 2 * (q.x - s.x) / 3, s.y + 2 * (q.y - s.y) / 3);
        pts[n - 1] = CPoint(q.x + 2 * (l.x - q.x) / 3, q.y + 2 * (l.y - q.y) / 3);
        pts.Add(l);
    }
}

void CFODrawView::CreatePolyToolShape(int nType, const CArray<CPoint>& pts)
{
    switch (PolyToolBase(m_input.m_nState))
    {
    case 38: m_pModel->CreatePolyline(nType, pts, FALSE); break;
    case 41: m_pModel->CreatePolygon(nType, pts); break;
    case 44: m_pModel->CreateBezierLine(nType, pts, TRUE); break;
    default: m_pModel->CreateClosedBezier(nType, pts); break;
    }
}

BOOL CFODrawView::ToolLButtonDblClk(UINT nFlags, CPoint point)
{
    (void)nFlags;
    (void)point;
    const int nPoly = PolyToolBase(m_input.m_nState);
    if (nPoly < 0)
        return FALSE;
    if (m_input.m_nState != nPoly + 2)
        return TRUE;
    EndCapture();
    DrawToolBand(nPoly, m_input.m_ptLastBand.x, m_input.m_ptLastBand.y);
    if (m_points.GetSize() < 2)
    {
        m_points.RemoveAll();
        m_input.m_nState = nPoly;
        return TRUE;
    }
    CArray<CPoint> pts;
    pts.Copy(m_points);
    if (nPoly == 44 || nPoly == 47)
        CompleteBezierPoints(pts);
    CreatePolyToolShape(m_nCreateType, pts);
    m_points.RemoveAll();
    FinishTool(FALSE);
    CFOCompList selected;
    selected.AddTailList(&m_selection);
    InvalidateShapes(selected);
    if (nPoly == 44 || nPoly == 47)
    {
        // The curve band may reach past the points it went through.
        CRect rc(m_rcCurveBounds);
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
        m_pLinkStart = pPort;
        m_pLinkEnd = nullptr;
        OnLinkStart(pPort);
        m_input.m_pPressedShape = pPort->GetParent();
        m_points.RemoveAll();
        m_points.Add(pPort->GetPosition());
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
    if (m_bConstrainAlways && m_points.GetSize() > 0)
        ptLogical = ConstrainSegment(m_points[m_points.GetSize() - 1], ptLogical);
    m_points.Add(ptLogical);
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
    if (m_points.GetSize() > 0)
    {
        DrawSegmentBand(m_input.m_ptLastBand.x, m_input.m_ptLastBand.y);
        if (m_bConstrainAlways)
            ptLogical = ConstrainSegment(m_points[m_points.GetSize() - 1], ptLogical);
        ptClient = ptLogical;
        LogicalToDevicePoint(ptClient);
        DrawSegmentBand(ptClient.x, ptClient.y);
    }
}

void CFODrawView::EndLinkAtPort(UINT nFlags, CFOPortShape* pPort)
{
    m_pLinkEnd = pPort;
    const CPoint ptCentre = pPort->GetPosition();
    if (m_bConstrainAlways && m_points.GetSize() > 1)
    {
        CPoint& last = m_points[m_points.GetSize() - 1];
        last = ConstrainSegment(ptCentre, last);
    }
    m_points.Add(ptCentre);
    FinishLink(nFlags, ptCentre.x, ptCentre.y);
}

void CFODrawView::FinishLink(UINT nFlags, int x, int y)
{
    (void)nFlags;
    (void)x;
    (void)y;
    EndCapture();
    if (m_points.GetSize() < 2)
    {
        CancelLink();
        return;
    }
    if (m_pLinkStart && m_pLinkEnd && m_pLinkStart != m_pLinkEnd)
    {
        OnBeforeLink(m_pLinkEnd);
        CArray<CPoint> pts;
        pts.Copy(m_points);
        m_points.RemoveAll();
        m_pModel->CreateLink(m_nCreateType, pts, m_pLinkStart, m_pLinkEnd, m_nLinkOption);
    }
    else
    {
        CRect rc;
        FOBoundRectOfPointArray(rc, m_points);
        rc.InflateRect(m_sizeHandle.cx / 2 + 2, m_sizeHandle.cy / 2 + 2);
        InvalidateLogicalRect(rc);
        m_points.RemoveAll();
    }
    m_pLinkStart = m_pLinkEnd = nullptr;
    FinishTool(FALSE);
}

void CFODrawView::CancelLink()
{
    EndCapture();
    if (m_points.GetSize() > 0)
    {
        DrawSegmentBand(m_input.m_ptLastBand.x, m_input.m_ptLastBand.y);
        m_points.RemoveAll();
    }
    m_pLinkStart = m_pLinkEnd = nullptr;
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
    const int nPoly = PolyToolBase(nState);
    if (nState == FO_STATE_IDLE || nState == FO_STATE_ROTATE_IDLE)
    {
        CPoint ptScreen(point);
        ClientToScreen(&ptScreen);
        SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(ptScreen.x, ptScreen.y));
    }
    else if (nState == FO_STATE_PORT_TOOL || (nState >= 22 && nState <= 24))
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
            m_points.RemoveAll();
            m_input.m_nState = nPoly;
        }
    }
    else if (nState == FO_STATE_LINK_ARMED)
    {
        m_points.RemoveAll();
        CancelLink();
    }
    else if (nState == FO_STATE_LINK_DRAWING)
        CancelLink();
    OnViewChanged();
}
