// How the editing view maps page units to window pixels on the screen,
// without a window: the zoom, the canvas, the scroll position and the
// client area give the mapping of a device context (MM_ANISOTROPIC), the
// scroll range and where a scroll position may lie. The view owns one and
// keeps all of its zoom and scrolling here; it sets the client area from
// its window before each use.
#pragma once

#include "framework/Geometry.h"
#include "framework/Types.h"

struct FOViewportMapping
{
    CPoint ptViewportOrg;
    CSize sizeWindowExt;
    CSize sizeViewportExt;
};

// A page point under a window point, kept across a zoom.
struct FOZoomAnchor
{
    double x;
    double y;
};

// The fits of the page to the window.
enum FO_ZOOM_FIT
{
    FO_FIT_WHOLE_PAGE,
    FO_FIT_PAGE_WIDTH,
    FO_FIT_PAGE_HEIGHT,
};

class CFOViewport
{
public:
    double dZoom = 1.0;               // 1 is 100 %
    CSize sizeCanvas = CSize(1, 1);   // page units the canvas spans at 100 %
    CSize sizeTotal = CSize(1, 1);    // the zoomed canvas in pixels: the scroll range
    CPoint ptScroll = CPoint(0, 0);   // the scroll position in pixels
    CSize sizeClient = CSize(0, 0);   // the window's client area
    BOOL bCenter = FALSE;             // a canvas smaller than the window is centred
    BOOL bHasWindow = FALSE;          // without one there is no client area to centre in
    // A page and a line of scrolling as asked for (0: a tenth of the range,
    // then of the page) and as the bars step.
    CSize sizePageReq = CSize(0, 0);
    CSize sizeLineReq = CSize(10, 10);
    CSize sizePage = CSize(0, 0);
    CSize sizeLine = CSize(10, 10);
    // The window's size at its last sizing: the back buffer never shrinks
    // below it.
    CSize sizeLastWindow = CSize(0, 0);
    BOOL bMetricUnits = FALSE;        // the page's units are millimetres, else inches
    // The last scale factors a drag accepted.
    double dLastScaleX = 0;
    double dLastScaleY = 0;
    // Set while the scroll bars are being set: the sizing that setting a
    // bar causes changes nothing.
    BOOL bInScrollBars = FALSE;

    // The mapping for a device of ppiDevice pixels per inch, on a screen of
    // ppiScreen: the scroll position (or the centring offset on an axis the
    // canvas does not fill) is the origin; the window extent is the canvas
    // divided by the zoom (at least 1), the viewport extent the canvas in
    // the device's pixels.
    FOViewportMapping Map(const CSize& ppiDevice, const CSize& ppiScreen) const;
    // How far the view can scroll: the zoomed canvas beyond the client area.
    CSize ScrollLimit() const;
    // (x, y) moved into 0 .. ScrollLimit().
    CPoint ClampScroll(int x, int y) const;
    // The scroll range of a canvas of sizeCanvas page units at dZoom.
    static CSize ZoomedSize(const CSize& sizeCanvas, double dZoom);

    // A new canvas of cx x cy page units (none is 1 x 1) with its scroll
    // steps; FALSE for the 1 x 1 canvas, whose steps wait for a real one.
    BOOL SetCanvas(int cx, int cy, const CSize& sizePageStep, const CSize& sizeLineStep);
    // The scroll range again for the current zoom.
    void Rezoom() { sizeTotal = ZoomedSize(sizeCanvas, dZoom); }
    // The page and line steps from what was asked and the scroll range.
    void RecalcSteps();
    // The scroll bar of one axis (0 across, 1 down) over a client extent of
    // nClient: the range and page, and the position, which moves into the
    // range (0 when the axis fits).
    SCROLLINFO BarInfo(int nAxis, int nClient);

    // The stepping and rectangle zooms stay within these; the smallest is
    // the single-precision 0.1, widened.
    static double MinZoom();
    static double MaxZoom() { return 15.0; }
    static double BoundZoom(double d);
    // The page point under a client point, and the scroll position that
    // keeps it under that point at the current zoom.
    FOZoomAnchor AnchorAt(const CPoint& ptClient) const;
    CPoint ScrollKeeping(const FOZoomAnchor& anchor, const CPoint& ptClient) const;
    // The zoom that fits the canvas to a client area as asked; FALSE (the
    // zoom unchanged) when the canvas or, for the whole page, the area is
    // empty.
    BOOL FitZoom(FO_ZOOM_FIT nFit, const CSize& client, double& dResult) const;
    // The bounded zoom at which the logical box fills a client area.
    static double BoxZoom(const CRect& box, const CSize& client);
    // The scroll position that centres the logical box in a client area.
    CPoint CentringScroll(const CRect& box, const CSize& client) const;
    // The scroll position moved by a step, within the range; the step is
    // dropped on an axis that does not scroll.
    CPoint ScrolledBy(CSize sizeStep) const;
    // The page units a drag near an edge of the client area scrolls by: 40
    // toward each edge the point lies within 40 of; none outside the area.
    static CSize AutoScrollStep(const CRect& rcClient, const CPoint& pt);
    static const int kAutoScrollEdge = 40;
    // A scale factor too small to use is replaced by the last accepted one.
    void KeepUsableScale(double& sx, double& sy) const;
};
