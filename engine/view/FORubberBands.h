// The page view's rubber bands: outlines drawn straight into the window in
// client pixels while a tool or a selection is dragged. Most are inverted,
// so drawing one a second time at the same point takes it away; the pen,
// recognition pen and brush strokes are drawn plainly and stay until the
// page is repainted with the finished shape. The band's figures are worked
// out here without the window; the view draws them through its track DC,
// which views built on it may dress differently.
#pragma once

#include "framework/Array.h"
#include "framework/Geometry.h"
#include "framework/Types.h"

#include <windows.h>

class CDC;
class CFODrawView;

class CFORubberBands
{
public:
    explicit CFORubberBands(CFODrawView& view) : m_view(view) {}
    CFORubberBands(const CFORubberBands&) = delete;
    CFORubberBands& operator=(const CFORubberBands&) = delete;

    // --- the figures (client pixels) ---
    // Strokes the pen, recognition pen and brush draw plainly (a copy pen),
    // not inverted.
    static BOOL IsCopyState(int nState);
    // The selection and zoom bands use the dashed pen; everything else the
    // solid one.
    static BOOL IsDashedState(int nState);
    // The box from a to (x, y), sorted, with its right and bottom edges in.
    static CRect SortedBox(const CPoint& a, int x, int y);
    // The first of the gathered points a polyline or brush band draws again
    // from: a plainly drawn stroke already shows all but its newest
    // segment, an inverted one is drawn whole.
    static int FirstRedrawnPoint(int nState, int nCount);
    // A dimension line's ticks: 12 units to one side of each end (q) and
    // their reflections over the line (r), as qa, ra, qb, rb.
    static void DimLineTicks(const CPoint& a, const CPoint& b, POINT ticks[4]);
    // The S-curve between two points: its Bezier points, the controls on
    // the vertical through the middle.
    static void SCurvePoints(const CPoint& from, const CPoint& to, POINT pts[4]);
    // Every third click of a curve is split into two control points and an
    // end point: the gathered points are rewritten so the curve's creation
    // uses them.
    static void SplitCurveClick(CArray<CPoint>& pts);
    // The quadrilateral a slanted or vertical brush nib sweeps from a to b.
    static void NibQuad(int nNibType, int nSize, const CPoint& a, const CPoint& b, POINT quad[4]);

    // --- the track DC ---
    void PrepareDC(CDC* pDC);
    void RestoreDC(CDC* pDC);

    // --- the bands, each at (x, y) ---
    void DrawSelect(int x, int y);
    void DrawRect(int x, int y);
    void DrawEllipse(int x, int y);
    void DrawLineStart(int x, int y);
    void DrawRoundRect(int x, int y);
    // The segment and the line tool's two line ends as one path, so that
    // where they overlap the inversion happens once.
    void DrawLine(int x, int y);
    void DrawDimLine(int x, int y);
    void DrawSCurve(int x, int y);
    // The polyline through the gathered points and on to (x, y).
    void DrawPolyline(int x, int y, BOOL bClosed);
    // The segment band, then the curve through the gathered points.
    void DrawCurve(int x, int y, BOOL bClosed);
    // The brush preview, one nib figure per segment.
    void DrawBrush(int x, int y);

private:
    // Records (x, y) as where the band ends; FALSE when there is no window
    // to draw into.
    BOOL StartBand(int x, int y);
    // The point clamped into the page with the logical down point.
    CPoint ClampedPoint(int x, int y);
    // The gathered points from FirstRedrawnPoint on, the newest clamped
    // into the page with (x, y), which follows it; client pixels.
    void StrokeTail(int x, int y, CArray<CPoint>& pts);
    // A band over the box from the press to (x, y), clamped to the page or
    // not: draw(dc, box) draws the figure, and a clamped band reports the
    // box it drew.
    template<class Draw> void DrawBox(int x, int y, BOOL bClamp, Draw draw);
    // Runs draw(dc) on a client DC between the view's track DC calls.
    template<class Draw> void OnTrackDC(Draw draw);

    CFODrawView& m_view;
};
