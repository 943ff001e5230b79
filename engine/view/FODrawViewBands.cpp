// Rubber bands: outlines drawn straight into the window in client pixels.
// Most are inverted, so drawing one a second time at the same point takes
// it away; the pen, recognition pen and brush strokes are drawn plainly and
// stay until the page is repainted with the finished shape.
#include "engine/view/FODrawView.h"

#include "engine/lines/FOBaseEndObject.h"
#include "engine/model/FODataModel.h"
#include "engine/base/FOGeometry.h"
#include "engine/shapes/FORoundOutline.h"

#include <cmath>
#include <vector>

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
    m_input.m_nSavedTrackDC = pDC->SaveDC();
    pDC->SelectObject(IsDashedState(m_input.m_nState) ? &m_buffer.penDashed : &m_buffer.penSolid);
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetROP2(IsCopyState(m_input.m_nState) ? R2_COPYPEN : R2_NOTXORPEN);
}

void CFODrawView::RestoreTrackDC(CDC* pDC)
{
    pDC->RestoreDC(m_input.m_nSavedTrackDC);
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

template<class Draw> void CFODrawView::DrawBoxBand(int x, int y, BOOL bClamp, Draw draw)
{
    m_input.m_ptLastBand = CPoint(x, y);
    if (!m_hWnd)
        return;
    const CPoint pt = bClamp ? ClampedBandPoint(x, y) : CPoint(x, y);
    const CRect rc = SortedBand(m_input.m_ptDownClient, pt.x, pt.y);
    CClientDC dc(this);
    PrepareTrackDC(&dc, TRUE);
    draw(dc, rc);
    RestoreTrackDC(&dc);
    if (bClamp)
    {
        m_input.m_rcLastBand = rc;
        OnTrackRectChanged(rc);
    }
}

// The selection band may leave the page; the shape bands stop at its edge.
void CFODrawView::DrawSelectBand(int x, int y)
{
    DrawBoxBand(x, y, FALSE, [](CDC& dc, const CRect& rc) { dc.Rectangle(&rc); });
}

void CFODrawView::DrawRectBand(int x, int y)
{
    DrawBoxBand(x, y, TRUE, [](CDC& dc, const CRect& rc) { dc.Rectangle(&rc); });
}

void CFODrawView::DrawClampedRectBand(int x, int y)
{
    DrawRectBand(x, y);
}

void CFODrawView::DrawEllipseBand(int x, int y)
{
    DrawBoxBand(x, y, TRUE, [](CDC& dc, const CRect& rc) { dc.Ellipse(&rc); });
}

void CFODrawView::DrawLineBandStart(int x, int y)
{
    m_input.m_ptLastBand = CPoint(x, y);
    if (!m_hWnd)
        return;
    const CPoint pt = ClampedBandPoint(x, y);
    CClientDC dc(this);
    PrepareTrackDC(&dc, TRUE);
    dc.MoveTo(m_input.m_ptDownClient);
    dc.LineTo(pt);
    RestoreTrackDC(&dc);
}

// The polyline through the gathered points and on to (x, y). A plainly drawn
// stroke already shows everything but its newest segment, so only the last
// gathered segment and the one to (x, y) are drawn again: a mouse move costs
// the same however long the stroke is.
void CFODrawView::DrawPolylineBand(int x, int y, BOOL bClosed)
{
    m_input.m_ptLastBand = CPoint(x, y);
    const int n = static_cast<int>(m_tools.m_points.GetSize());
    if (!m_hWnd || n == 0)
        return;
    CPoint pt(x, y);
    DeviceToLogicalPoint(pt);
    CPoint ptLast = m_tools.m_points[n - 1];
    ClampPointsToPage(pt, ptLast);
    const BOOL bCopy = IsCopyState(m_input.m_nState);
    const int nFirst = bCopy ? std::max(0, n - 2) : 0;
    CArray<CPoint> pts;
    pts.SetSize(0, n - nFirst + 2);
    for (int i = nFirst; i < n - 1; ++i)
        pts.Add(m_tools.m_points[i]);
    pts.Add(ptLast);
    pts.Add(pt);
    if (bClosed && n > 1)
        pts.Add(m_tools.m_points[0]);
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
    m_input.m_ptLastBand = CPoint(x, y);
    const int n = static_cast<int>(m_tools.m_points.GetSize());
    if (!m_hWnd || n == 0)
        return;
    CPoint pt(x, y);
    DeviceToLogicalPoint(pt);
    CPoint ptLast = m_tools.m_points[n - 1];
    ClampPointsToPage(pt, ptLast);
    const int nFirst = IsCopyState(m_input.m_nState) ? std::max(0, n - 2) : 0;
    CArray<CPoint> pts;
    for (int i = nFirst; i < n - 1; ++i)
        pts.Add(m_tools.m_points[i]);
    pts.Add(ptLast);
    pts.Add(pt);
    LogicalToClient(pts.GetData(), static_cast<int>(pts.GetSize()));
    CClientDC dc(this);
    PrepareTrackDC(&dc, TRUE);
    const int d = m_tools.m_nNibSize;
    const int nCount = static_cast<int>(pts.GetSize());
    if (m_tools.m_nNibType == 0 || m_tools.m_nNibType > 4)
        dc.Polyline(pts.GetData(), nCount);
    else if (m_tools.m_nNibType == 4)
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
            // The nib's two ends at a and at b: vertical, rising or falling.
            const int ex = m_tools.m_nNibType == 1 ? 0 : d;
            const int ey = m_tools.m_nNibType == 3 ? d : -d;
            const POINT quad[4] = { { a.x - ex, a.y - ey }, { a.x + ex, a.y + ey },
                                    { b.x + ex, b.y + ey }, { b.x - ex, b.y - ey } };
            dc.Polygon(quad, 4);
        }
    }
    RestoreTrackDC(&dc);
}

namespace {
int Round(double d)
{
    return static_cast<int>(std::floor(d + 0.5));
}
}

// The point clamped into the page with the logical down point, in client
// pixels.
CPoint CFODrawView::ClampedBandPoint(int x, int y)
{
    CPoint ptDown = m_input.m_ptDownLogical, pt(x, y);
    DeviceToLogicalPoint(pt);
    ClampPointsToPage(pt, ptDown);
    LogicalToDevicePoint(pt);
    return pt;
}

void CFODrawView::DrawRoundRectBand(int x, int y)
{
    m_input.m_ptLastBand = CPoint(x, y);
    if (!m_hWnd)
        return;
    const CPoint pt = ClampedBandPoint(x, y);
    CRect rc(m_input.m_ptDownClient, pt);
    rc.NormalizeRect();
    const FORoundOutline outline(rc, Round(0.25 * rc.Width()), Round(0.25 * rc.Height()));
    CClientDC dc(this);
    PrepareTrackDC(&dc, TRUE);
    if (outline.GetCount() > 1)
        dc.Polygon(outline.GetPoints(), outline.GetCount());
    RestoreTrackDC(&dc);
    m_input.m_rcLastBand = rc;
    OnTrackRectChanged(rc);
}

// The segment and the line tool's two line ends as one path, so that where
// they overlap the inversion happens once.
void CFODrawView::DrawLineBand(int x, int y)
{
    m_input.m_ptLastBand = CPoint(x, y);
    if (!m_hWnd)
        return;
    const CPoint pt = ClampedBandPoint(x, y);
    const CPoint down = m_input.m_ptDownClient;
    CClientDC dc(this);
    PrepareTrackDC(&dc, TRUE);
    ::BeginPath(dc.GetSafeHdc());
    dc.MoveTo(down);
    dc.LineTo(pt);
    if (pt != down)
    {
        CFOBaseEndObject* ends[2] = { m_tools.m_pStartEnd, m_tools.m_pEndEnd };
        const CPoint tips[2] = { down, pt }, tails[2] = { pt, down };
        for (int i = 0; i < 2; ++i)
        {
            if (!ends[i])
                continue;
            ends[i]->SetEnds(tips[i], tails[i]);
            if (ends[i]->GetPointCount() > 1)
                dc.Polygon(ends[i]->GetPoints(), ends[i]->GetPointCount());
        }
    }
    ::EndPath(dc.GetSafeHdc());
    const int n = ::GetPath(dc.GetSafeHdc(), nullptr, nullptr, 0);
    if (n > 0)
    {
        std::vector<POINT> pts(static_cast<size_t>(n));
        std::vector<BYTE> types(static_cast<size_t>(n));
        ::GetPath(dc.GetSafeHdc(), pts.data(), types.data(), n);
        ::PolyDraw(dc.GetSafeHdc(), pts.data(), types.data(), n);
    }
    RestoreTrackDC(&dc);
}

// A dimension line: the base line and a tick 12 units to each side of
// either end.
void CFODrawView::DrawDimLineBand(int x, int y)
{
    m_input.m_ptLastBand = CPoint(x, y);
    if (!m_hWnd)
        return;
    const CPoint B = ClampedBandPoint(x, y);
    const CPoint A = m_input.m_ptDownClient;
    const double theta = std::atan2(static_cast<double>(A.y - B.y), static_cast<double>(A.x - B.x));
    auto tick = [&](const CPoint& c, POINT& q, POINT& r) {
        q.x = Round(c.x + static_cast<int>(12 * std::sin(theta)));
        q.y = Round(c.y - static_cast<int>(12 * std::cos(theta)));
        r = q;
        FOReflectPoint(r, A, B);
    };
    POINT qa, ra, qb, rb;
    tick(A, qa, ra);
    tick(B, qb, rb);
    CClientDC dc(this);
    PrepareTrackDC(&dc, TRUE);
    dc.MoveTo(A);
    dc.LineTo(B);
    dc.MoveTo(qa);
    dc.LineTo(ra);
    dc.MoveTo(qb);
    dc.LineTo(rb);
    RestoreTrackDC(&dc);
}

void CFODrawView::DrawTwoPointBezierBand(int x, int y)
{
    m_input.m_ptLastBand = CPoint(x, y);
    if (!m_hWnd)
        return;
    const CPoint P = ClampedBandPoint(x, y);
    const CPoint D = m_input.m_ptDownClient;
    const int m = (D.x + P.x) / 2;
    const POINT pts[4] = { D, { m, D.y }, { m, P.y }, P };
    CClientDC dc(this);
    PrepareTrackDC(&dc, TRUE);
    dc.PolyBezier(pts, 4);
    RestoreTrackDC(&dc);
}

// The segment band, then the curve through the gathered points. Every third
// click is split into two control points and an end point: the gathered
// points are rewritten so the curve's creation uses them.
void CFODrawView::DrawCurveBand(int x, int y, BOOL bClosed)
{
    DrawPolylineBand(x, y, bClosed);
    const int n = static_cast<int>(m_tools.m_points.GetSize());
    if (!m_hWnd || n == 0)
        return;
    CRect rcPoints;
    FOBoundRectOfPointArray(rcPoints, m_tools.m_points);
    m_tools.m_rcCurveBounds = m_tools.m_rcCurveBounds.IsRectNull() ? rcPoints : CRect(std::min(m_tools.m_rcCurveBounds.left, rcPoints.left),
                                                                       std::min(m_tools.m_rcCurveBounds.top, rcPoints.top),
                                                                       std::max(m_tools.m_rcCurveBounds.right, rcPoints.right),
                                                                       std::max(m_tools.m_rcCurveBounds.bottom, rcPoints.bottom));
    CArray<CPoint> c;
    c.Copy(m_tools.m_points);
    if (n >= 3 && n % 3 == 0)
    {
        const CPoint last = c[n - 1], second = c[n - 2], third = c[n - 3];
        c[n - 2] = CPoint(third.x + 2 * (second.x - third.x) / 3, third.y + 2 * (second.y - third.y) / 3);
        c[n - 1] = CPoint(second.x + 2 * (last.x - second.x) / 3, second.y + 2 * (last.y - second.y) / 3);
        c.Add(last);
    }
    const int k = (static_cast<int>(c.GetSize()) - 1) / 3;
    if (k > 0)
    {
        CArray<CPoint> curve;
        for (int i = 0; i < 3 * k + 1; ++i)
            curve.Add(c[i]);
        LogicalToClient(curve.GetData(), static_cast<int>(curve.GetSize()));
        CClientDC dc(this);
        PrepareTrackDC(&dc, TRUE);
        dc.PolyBezier(curve.GetData(), static_cast<int>(curve.GetSize()));
        RestoreTrackDC(&dc);
    }
    m_tools.m_points.Copy(c);
}

void CFODrawView::DrawBezierBand(int x, int y)
{
    DrawCurveBand(x, y, FALSE);
}

void CFODrawView::DrawClosedBezierBand(int x, int y)
{
    DrawCurveBand(x, y, TRUE);
}
