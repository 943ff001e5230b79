// How the editing view maps page units to window pixels on the screen,
// without a window: the zoom, the canvas, the scroll position and the
// client area give the mapping of a device context (MM_ANISOTROPIC), the
// scroll range and where a scroll position may lie. The view fills one from
// its state whenever it prepares a device context or scrolls.
#pragma once

#include "framework/Geometry.h"
#include "framework/Types.h"

struct FOViewportMapping
{
    CPoint ptViewportOrg;
    CSize sizeWindowExt;
    CSize sizeViewportExt;
};

class CFOViewport
{
public:
    double dZoom = 1.0;            // 1 is 100 %
    CSize sizeCanvas;              // page units the canvas spans at 100 %
    CSize sizeTotal;               // the zoomed canvas in pixels: the scroll range
    CPoint ptScroll;               // the scroll position in pixels
    CSize sizeClient;              // the window's client area
    BOOL bCenter = FALSE;          // a canvas smaller than the window is centred
    BOOL bHasWindow = FALSE;       // without one there is no client area to centre in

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
};
