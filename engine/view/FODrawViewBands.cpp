// Rubber bands: outlines drawn straight into the window in client pixels.
// Most are inverted, so drawing one a second time at the same point takes
// it away; the pen, recognition pen and brush strokes are drawn plainly and
// stay until the page is repainted with the finished shape.
#include "engine/view/FODrawView.h"

#include "engine/model/FODataModel.h"

namespace {
BOOL IsCopyState(int nState)
{
    return nState == FO_STATE_PEN_DRAWING || nState == FO_STATE_RECOGNIZE_DRAWING ||
           nState == FO_STATE_BRUSH_DRAWING;
}

BOOL IsDashedState(int nState)
{
    return nState == 1 || nState == 2 || nState == 4 || nState == 5;
}
}

void CFODrawView::PrepareTrackDC(CDC* pDC, BOOL bBand)
{
    (void)bBand;
    m_nSavedTrackDC = pDC->SaveDC();
    pDC->SelectObject(IsDashedState(m_nMouseState) ? &m_penDashed : &m_penSolid);
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetROP2(IsCopyState(m_nMouseState) ? R2_COPYPEN : R2_NOTXORPEN);
}

void CFODrawView::RestoreTrackDC(CDC* pDC)
{
    pDC->RestoreDC(m_nSavedTrackDC);
}

namespace {
CRect SortedBand(const CPoint& a, int x, int y)
{
    CRect rc(a.x, a.y, x, y);
    rc.NormalizeRect();
    rc.right += 1;
    rc.bottom += 1;
    return rc;
}
}

void CFODrawView::DrawSelectBand(int x, int y)
{
    m_ptLastBand = CPoint(x, y);
    if (!m_hWnd)
        return;
    CClientDC dc(this);
    PrepareTrackDC(&dc, TRUE);
    const CRect rc = SortedBand(m_ptDownClient, x, y);
    dc.Rectangle(&rc);
    RestoreTrackDC(&dc);
}

void CFODrawView::DrawRectBand(int x, int y)
{
    m_ptLastBand = CPoint(x, y);
    if (!m_hWnd)
        return;
    // The band stops at the page's edge.
    CPoint ptDown = m_ptDownLogical, pt(x, y);
    DeviceToLogicalPoint(pt);
    ClampPointsToPage(pt, ptDown);
    LogicalToDevicePoint(pt);
    CClientDC dc(this);
    PrepareTrackDC(&dc, TRUE);
    const CRect rc = SortedBand(m_ptDownClient, pt.x, pt.y);
    dc.Rectangle(&rc);
    RestoreTrackDC(&dc);
    OnTrackRectChanged(rc);
}

void CFODrawView::DrawEllipseBand(int x, int y)
{
    m_ptLastBand = CPoint(x, y);
    if (!m_hWnd)
        return;
    CPoint ptDown = m_ptDownLogical, pt(x, y);
    DeviceToLogicalPoint(pt);
    ClampPointsToPage(pt, ptDown);
    LogicalToDevicePoint(pt);
    CClientDC dc(this);
    PrepareTrackDC(&dc, TRUE);
    const CRect rc = SortedBand(m_ptDownClient, pt.x, pt.y);
    dc.Ellipse(&rc);
    RestoreTrackDC(&dc);
    OnTrackRectChanged(rc);
}

void CFODrawView::DrawLineBandStart(int x, int y)
{
    m_ptLastBand = CPoint(x, y);
    if (!m_hWnd)
        return;
    CPoint ptDown = m_ptDownLogical, pt(x, y);
    DeviceToLogicalPoint(pt);
    ClampPointsToPage(pt, ptDown);
    LogicalToDevicePoint(pt);
    CClientDC dc(this);
    PrepareTrackDC(&dc, TRUE);
    dc.MoveTo(m_ptDownClient);
    dc.LineTo(pt);
    RestoreTrackDC(&dc);
}

// The polyline through the gathered points and on to (x, y). A plainly drawn
// stroke already shows everything but its newest segment, so only the last
// gathered segment and the one to (x, y) are drawn again: a mouse move costs
// the same however long the stroke is.
void CFODrawView::DrawPolylineBand(int x, int y, BOOL bClosed)
{
    m_ptLastBand = CPoint(x, y);
    const int n = static_cast<int>(m_points.GetSize());
    if (!m_hWnd || n == 0)
        return;
    CPoint pt(x, y);
    DeviceToLogicalPoint(pt);
    CPoint ptLast = m_points[n - 1];
    ClampPointsToPage(pt, ptLast);
    const BOOL bCopy = IsCopyState(m_nMouseState);
    const int nFirst = bCopy ? std::max(0, n - 2) : 0;
    CArray<CPoint> pts;
    pts.SetSize(0, n - nFirst + 2);
    for (int i = nFirst; i < n - 1; ++i)
        pts.Add(m_points[i]);
    pts.Add(ptLast);
    pts.Add(pt);
    if (bClosed && n > 1)
        pts.Add(m_points[0]);
    LogicalToClient(pts.GetData(), static_cast<int>(pts.GetSize()));
    CClientDC dc(this);
    PrepareTrackDC(&dc, TRUE);
    dc.Polyline(pts.GetData(), static_cast<int>(pts.GetSize()));
    RestoreTrackDC(&dc);
}

void CFODrawView::DrawSegmentBand(int x, int y)
{
    DrawPolylineBand(x, y, FALSE);
}

void CFODrawView::DrawClosedSegmentBand(int x, int y)
{
    DrawPolylineBand(x, y, TRUE);
}

// The brush preview in client pixels, one nib figure per segment.
void CFODrawView::TrackBrushStroke(int x, int y)
{
    m_ptLastBand = CPoint(x, y);
    const int n = static_cast<int>(m_points.GetSize());
    if (!m_hWnd || n == 0)
        return;
    CPoint pt(x, y);
    DeviceToLogicalPoint(pt);
    CPoint ptLast = m_points[n - 1];
    ClampPointsToPage(pt, ptLast);
    const int nFirst = IsCopyState(m_nMouseState) ? std::max(0, n - 2) : 0;
    CArray<CPoint> pts;
    for (int i = nFirst; i < n - 1; ++i)
        pts.Add(m_points[i]);
    pts.Add(ptLast);
    pts.Add(pt);
    LogicalToClient(pts.GetData(), static_cast<int>(pts.GetSize()));
    CClientDC dc(this);
    PrepareTrackDC(&dc, TRUE);
    const int d = m_nNibSize;
    const int nCount = static_cast<int>(pts.GetSize());
    if (m_nNibType == 0 || m_nNibType > 4)
        dc.Polyline(pts.GetData(), nCount);
    else if (m_nNibType == 4)
    {
        for (int i = 0; i < nCount; ++i)
        {
            const CPoint& p = pts[i];
            dc.MoveTo(p.x - d, p.y - d);
            dc.LineTo(p.x + d, p.y + d);
            dc.MoveTo(p.x + d, p.y - d);
            dc.LineTo(p.x - d, p.y + d);
        }
    }
    else
    {
        for (int i = 0; i + 1 < nCount; ++i)
        {
            const CPoint a = pts[i], b = pts[i + 1];
            POINT quad[4];
            if (m_nNibType == 1)
                quad[0] = { a.x, a.y + d }, quad[1] = { a.x, a.y - d }, quad[2] = { b.x, b.y - d },
                quad[3] = { b.x, b.y + d };
            else if (m_nNibType == 2)
                quad[0] = { a.x - d, a.y + d }, quad[1] = { a.x + d, a.y - d }, quad[2] = { b.x + d, b.y - d },
                quad[3] = { b.x - d, b.y + d };
            else
                quad[0] = { a.x - d, a.y - d }, quad[1] = { a.x + d, a.y + d }, quad[2] = { b.x + d, b.y + d },
                quad[3] = { b.x - d, b.y - d };
            dc.Polygon(quad, 4);
        }
    }
    RestoreTrackDC(&dc);
}
