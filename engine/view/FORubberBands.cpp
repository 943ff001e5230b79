/*
 * Draws the figure that follows the mouse while a shape, stroke or selection is being pulled out.
 * StartBand notes the mouse position and checks for a window, the shape bands clamp their point to
 * the page in logical units, and OnTrackDC lends a prepared device context for the drawing.
 * Outside the copy states PrepareDC sets a pen mode in which drawing the same figure twice
 * restores the screen. Input state and gathered points live in the view, so a change to them
 * between two calls changes the figure.
 */
#include "engine/view/FORubberBands.h"

#include "engine/base/FOGeometry.h"
#include "engine/lines/FOBaseEndObject.h"
#include "engine/shapes/FORoundOutline.h"
#include "engine/view/FODrawView.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
int Round(double d)
{
    return static_cast<int>(std::floor(d + 0.5));
}
}

// --- the figures ---

BOOL CFORubberBands::IsCopyState(int nState)
{
    // PrepareDC and FirstRedrawnPoint both go by this list and have to agree: redrawing just a
    // tail is right only where earlier ink stays on screen.
    return nState == FO_STATE_PEN_DRAWING || nState == FO_STATE_RECOGNIZE_DRAWING ||
           nState == FO_STATE_BRUSH_DRAWING;
}

BOOL CFORubberBands::IsDashedState(int nState)
{
    return nState == FO_STATE_BAND_PRESSED || nState == FO_STATE_BAND_DRAGGING || nState == FO_STATE_ZOOM_PRESSED ||
           nState == FO_STATE_ZOOM_DRAGGING;
}

// GDI leaves out the right and bottom edge of a rectangle, so both grow by 1 to reach the mouse:
// (30,40) and (10,20) give 10, 20, 31, 41.
CRect CFORubberBands::SortedBox(const CPoint& a, int x, int y)
{
    CRect rc(a.x, a.y, x, y);
    rc.NormalizeRect();
    rc.right += 1;
    rc.bottom += 1;
    return rc;
}

// With 10 points a copy state starts at 8; other states start at 0, because an inverting pen has
// to cover the whole figure again to remove it.
int CFORubberBands::FirstRedrawnPoint(int nState, int nCount)
{
    return IsCopyState(nState) ? std::max(0, nCount - 2) : 0;
}

// Sine and negated cosine of the line's angle give an offset of 12 at right angles to it; the line
// (0,0) to (100,0) gets (0,12) at its first end. FOReflectPoint, given the line, supplies the
// tick's other end.
void CFORubberBands::DimLineTicks(const CPoint& a, const CPoint& b, POINT ticks[4])
{
    const double theta = std::atan2(static_cast<double>(a.y - b.y), static_cast<double>(a.x - b.x));
    const CPoint ends[2] = { a, b };
    for (int i = 0; i < 2; ++i)
    {
        POINT& q = ticks[2 * i];
        POINT& r = ticks[2 * i + 1];
        q.x = Round(ends[i].x + static_cast<int>(12 * std::sin(theta)));
        q.y = Round(ends[i].y - static_cast<int>(12 * std::cos(theta)));
        r = q;
        FOReflectPoint(r, a, b);
    }
}

void CFORubberBands::SCurvePoints(const CPoint& from, const CPoint& to, POINT pts[4])
{
    const int m = (from.x + to.x) / 2;
    pts[0] = from;
    pts[1] = POINT{ m, from.y };
    pts[2] = POINT{ m, to.y };
    pts[3] = to;
}

// Turns the last three points into a cubic's four by replacing two and adding one: (0,0), (30,0),
// (30,30) becomes (0,0), (20,0), (30,20), (30,30). A list grown one click at a time is split at 3,
// 6 and 9 points and then holds 4, 7 or 10, no multiple of 3, so calling again without a new click
// changes nothing.
void CFORubberBands::SplitCurveClick(CArray<CPoint>& c)
{
    const int n = static_cast<int>(c.GetSize());
    if (n < 3 || n % 3 != 0)
        return;
    const CPoint last = c[n - 1], second = c[n - 2], third = c[n - 3];
    c[n - 2] = CPoint(third.x + 2 * (second.x - third.x) / 3, third.y + 2 * (second.y - third.y) / 3);
    c[n - 1] = CPoint(second.x + 2 * (last.x - second.x) / 3, second.y + 2 * (last.y - second.y) / 3);
    c.Add(last);
}

void CFORubberBands::NibQuad(int nNibType, int d, const CPoint& a, const CPoint& b, POINT quad[4])
{
    // The nib's two ends at a and at b: vertical, rising or falling.
    const int ex = nNibType == 1 ? 0 : d;
    const int ey = nNibType == 3 ? d : -d;
    // The corners run around the figure so its sides do not cross: type 1 with d 3 from (10,10) to
    // (20,10) gives (10,13), (10,7), (20,7), (20,13).
    quad[0] = POINT{ a.x - ex, a.y - ey };
    quad[1] = POINT{ a.x + ex, a.y + ey };
    quad[2] = POINT{ b.x + ex, b.y + ey };
    quad[3] = POINT{ b.x - ex, b.y - ey };
}

// --- the track DC ---

void CFORubberBands::PrepareDC(CDC* pDC)
{
    const int nState = m_view.GetMouseState();
    // One slot holds the saved state, so each PrepareDC needs its RestoreDC before the next one
    // starts.
    m_view.m_input.m_nSavedTrackDC = pDC->SaveDC();
    CFOBackBuffer& buffer = m_view.GetBackBuffer();
    pDC->SelectObject(IsDashedState(nState) ? &buffer.penDashed : &buffer.penSolid);
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetROP2(IsCopyState(nState) ? R2_COPYPEN : R2_NOTXORPEN);
}

void CFORubberBands::RestoreDC(CDC* pDC)
{
    pDC->RestoreDC(m_view.m_input.m_nSavedTrackDC);
}

template<class Draw> void CFORubberBands::OnTrackDC(Draw draw)
{
    CClientDC dc(&m_view);
    // The view's restore has to run before the destructor releases dc, and draw must not keep a
    // reference to it.
    m_view.PrepareTrackDC(&dc, TRUE);
    draw(dc);
    m_view.RestoreTrackDC(&dc);
}

BOOL CFORubberBands::StartBand(int x, int y)
{
    m_view.m_input.m_ptLastBand = CPoint(x, y);
    return m_view.m_hWnd != nullptr;
}

CPoint CFORubberBands::ClampedPoint(int x, int y)
{
    // Clamping works in logical units. The press point goes in as a copy, so m_ptDownLogical stays
    // as it was.
    CPoint ptDown = m_view.m_input.m_ptDownLogical, pt(x, y);
    m_view.DeviceToLogicalPoint(pt);
    m_view.ClampPointsToPage(pt, ptDown);
    m_view.LogicalToDevicePoint(pt);
    return pt;
}

// --- the bands ---

template<class Draw> void CFORubberBands::DrawBox(int x, int y, BOOL bClamp, Draw draw)
{
    if (!StartBand(x, y))
        return;
    CFOViewInput& input = m_view.m_input;
    const CPoint pt = bClamp ? ClampedPoint(x, y) : CPoint(x, y);
    const CRect rc = SortedBox(input.m_ptDownClient, pt.x, pt.y);
    OnTrackDC([&](CDC& dc) { draw(dc, rc); });
    if (bClamp)
    {
        input.m_rcLastBand = rc;
        m_view.OnTrackRectChanged(rc);
    }
}

// The selection band may leave the page; the shape bands stop at its edge.
void CFORubberBands::DrawSelect(int x, int y)
{
    DrawBox(x, y, FALSE, [](CDC& dc, const CRect& rc) { dc.Rectangle(&rc); });
}

void CFORubberBands::DrawRect(int x, int y)
{
    DrawBox(x, y, TRUE, [](CDC& dc, const CRect& rc) { dc.Rectangle(&rc); });
}

void CFORubberBands::DrawEllipse(int x, int y)
{
    DrawBox(x, y, TRUE, [](CDC& dc, const CRect& rc) { dc.Ellipse(&rc); });
}

void CFORubberBands::DrawLineStart(int x, int y)
{
    if (!StartBand(x, y))
        return;
    const CPoint pt = ClampedPoint(x, y);
    OnTrackDC([&](CDC& dc) {
        dc.MoveTo(m_view.m_input.m_ptDownClient);
        dc.LineTo(pt);
    });
}

void CFORubberBands::DrawRoundRect(int x, int y)
{
    if (!StartBand(x, y))
        return;
    CFOViewInput& input = m_view.m_input;
    const CPoint pt = ClampedPoint(x, y);
    CRect rc(input.m_ptDownClient, pt);
    rc.NormalizeRect();
    // A quarter of each side goes to the outline: 100 by 60 gives 25 and 15. The rectangle is not
    // grown by 1 as in SortedBox, because a polygon is drawn through its own corner points.
    const FORoundOutline outline(rc, Round(0.25 * rc.Width()), Round(0.25 * rc.Height()));
    OnTrackDC([&](CDC& dc) {
        if (outline.GetCount() > 1)
            dc.Polygon(outline.GetPoints(), outline.GetCount());
    });
    input.m_rcLastBand = rc;
    m_view.OnTrackRectChanged(rc);
}

void CFORubberBands::DrawLine(int x, int y)
{
    if (!StartBand(x, y))
        return;
    const CPoint pt = ClampedPoint(x, y);
    const CPoint down = m_view.m_input.m_ptDownClient;
    CFOBaseEndObject* ends[2] = { m_view.m_tools.m_pStartEnd, m_view.m_tools.m_pEndEnd };
    OnTrackDC([&](CDC& dc) {
        ::BeginPath(dc.GetSafeHdc());
        dc.MoveTo(down);
        dc.LineTo(pt);
        // A line of no length gives the end figures no direction to point in.
        if (pt != down)
        {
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
        // Since BeginPath the calls have been recorded, not drawn. This GetPath asks for the point
        // count, which is 0 or negative when there is nothing to replay; PolyDraw then draws the
        // outlines with the current pen and fills nothing.
        const int n = ::GetPath(dc.GetSafeHdc(), nullptr, nullptr, 0);
        if (n > 0)
        {
            std::vector<POINT> pts(static_cast<size_t>(n));
            std::vector<BYTE> types(static_cast<size_t>(n));
            ::GetPath(dc.GetSafeHdc(), pts.data(), types.data(), n);
            ::PolyDraw(dc.GetSafeHdc(), pts.data(), types.data(), n);
        }
    });
}

void CFORubberBands::DrawDimLine(int x, int y)
{
    if (!StartBand(x, y))
        return;
    const CPoint b = ClampedPoint(x, y);
    const CPoint a = m_view.m_input.m_ptDownClient;
    POINT ticks[4];
    DimLineTicks(a, b, ticks);
    OnTrackDC([&](CDC& dc) {
        dc.MoveTo(a);
        dc.LineTo(b);
        dc.MoveTo(ticks[0]);
        dc.LineTo(ticks[1]);
        dc.MoveTo(ticks[2]);
        dc.LineTo(ticks[3]);
    });
}

void CFORubberBands::DrawSCurve(int x, int y)
{
    if (!StartBand(x, y))
        return;
    POINT pts[4];
    SCurvePoints(m_view.m_input.m_ptDownClient, ClampedPoint(x, y), pts);
    OnTrackDC([&](CDC& dc) { dc.PolyBezier(pts, 4); });
}

// Only the points from FirstRedrawnPoint on are drawn again: a mouse move
// of a plainly drawn stroke costs the same however long the stroke is.
void CFORubberBands::StrokeTail(int x, int y, CArray<CPoint>& pts)
{
    const CArray<CPoint>& gathered = m_view.m_tools.m_points;
    const int n = static_cast<int>(gathered.GetSize());
    CPoint pt(x, y);
    m_view.DeviceToLogicalPoint(pt);
    CPoint ptLast = gathered[n - 1];
    m_view.ClampPointsToPage(pt, ptLast);
    // Needs n of at least 1, which the callers check. With 5 gathered points a copy state yields
    // points 3 and 4 and the mouse point; other states yield all five and the mouse point. The
    // result is in logical units, which the callers convert.
    const int nFirst = FirstRedrawnPoint(m_view.m_input.m_nState, n);
    pts.SetSize(0, n - nFirst + 2);
    for (int i = nFirst; i < n - 1; ++i)
        pts.Add(gathered[i]);
    pts.Add(ptLast);
    pts.Add(pt);
}

void CFORubberBands::DrawPolyline(int x, int y, BOOL bClosed)
{
    const int n = static_cast<int>(m_view.m_tools.m_points.GetSize());
    if (!StartBand(x, y) || n == 0)
        return;
    CArray<CPoint> pts;
    StrokeTail(x, y, pts);
    if (bClosed && n > 1)
        pts.Add(m_view.m_tools.m_points[0]);
    m_view.LogicalToClient(pts.GetData(), static_cast<int>(pts.GetSize()));
    OnTrackDC([&](CDC& dc) { dc.Polyline(pts.GetData(), static_cast<int>(pts.GetSize())); });
}

void CFORubberBands::DrawBrush(int x, int y)
{
    const CFOViewTools& tools = m_view.m_tools;
    if (!StartBand(x, y) || tools.m_points.GetSize() == 0)
        return;
    CArray<CPoint> pts;
    StrokeTail(x, y, pts);
    const int nCount = static_cast<int>(pts.GetSize());
    m_view.LogicalToClient(pts.GetData(), nCount);
    const int d = tools.m_nNibSize;
    OnTrackDC([&](CDC& dc) {
        // Types 1 to 3 sweep an upright or slanted nib from point to point, 4 stamps a cross at
        // each point, and 0 or a type above 4 falls back to a plain line.
        if (tools.m_nNibType == 0 || tools.m_nNibType > 4)
            dc.Polyline(pts.GetData(), nCount);
        else if (tools.m_nNibType == 4)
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
                POINT quad[4];
                NibQuad(tools.m_nNibType, d, pts[i], pts[i + 1], quad);
                dc.Polygon(quad, 4);
            }
        }
    });
}

void CFORubberBands::DrawCurve(int x, int y, BOOL bClosed)
{
    DrawPolyline(x, y, bClosed);
    CFOViewTools& tools = m_view.m_tools;
    if (!m_view.m_hWnd || tools.m_points.GetSize() == 0)
        return;
    CRect rcPoints;
    FOBoundRectOfPointArray(rcPoints, tools.m_points);
    CRect& rcCurve = tools.m_rcCurveBounds;
    rcCurve = rcCurve.IsRectNull() ? rcPoints
                                   : CRect(std::min(rcCurve.left, rcPoints.left), std::min(rcCurve.top, rcPoints.top),
                                           std::max(rcCurve.right, rcPoints.right),
                                           std::max(rcCurve.bottom, rcPoints.bottom));
    CArray<CPoint> c;
    c.Copy(tools.m_points);
    SplitCurveClick(c);
    // PolyBezier needs 3k + 1 points. With 8 points k is 2 and 7 are drawn as curve; the eighth
    // shows just in the polyline.
    const int k = (static_cast<int>(c.GetSize()) - 1) / 3;
    if (k > 0)
    {
        CArray<CPoint> curve;
        for (int i = 0; i < 3 * k + 1; ++i)
            curve.Add(c[i]);
        m_view.LogicalToClient(curve.GetData(), static_cast<int>(curve.GetSize()));
        OnTrackDC([&](CDC& dc) { dc.PolyBezier(curve.GetData(), static_cast<int>(curve.GetSize())); });
    }
    // The split list goes back to the view, so the next click continues from it; the conversion to
    // client units was done on curve, which keeps these points logical.
    tools.m_points.Copy(c);
}
