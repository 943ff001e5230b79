/*
 * Works out, from a zoom, a canvas size and a scroll position, the mapping of a device context,
 * the scroll bar settings and new scroll positions, without calling on a window. Limits, steps and
 * bars derive from sizeTotal, so a change of dZoom must be followed by Rezoom before they are
 * read. Methods that return a scroll position leave ptScroll alone; BarInfo is the one that moves
 * it.
 */
#include "engine/view/FOViewport.h"

#include <algorithm>
#include <cmath>

namespace {
int Round(double d)
{
    return static_cast<int>(std::floor(d + 0.5));
}
} // namespace

FOViewportMapping CFOViewport::Map(const CSize& ppiDevice, const CSize& ppiScreen) const
{
    FOViewportMapping m;
    m.ptViewportOrg = CPoint(-ptScroll.x, -ptScroll.y);
    if (bHasWindow && bCenter)
    {
        // Each axis is centred on its own: a client width of 800 and a zoomed width of 600 start
        // the page at 100.
        if (sizeTotal.cx < sizeClient.cx)
            m.ptViewportOrg.x = (sizeClient.cx - sizeTotal.cx) / 2;
        if (sizeTotal.cy < sizeClient.cy)
            m.ptViewportOrg.y = (sizeClient.cy - sizeTotal.cy) / 2;
    }
    // At zoom 2 a canvas of 1000 gets a window extent of 500 against 1000 screen pixels, so a unit
    // covers two. Without the lower bound a 1 x 1 canvas at zoom 15 would round to an extent of 0.
    m.sizeWindowExt = CSize(std::max(1, Round(sizeCanvas.cx / dZoom)), std::max(1, Round(sizeCanvas.cy / dZoom)));
    m.sizeViewportExt = CSize(::MulDiv(sizeCanvas.cx, ppiDevice.cx, ppiScreen.cx),
                              ::MulDiv(sizeCanvas.cy, ppiDevice.cy, ppiScreen.cy));
    return m;
}

CSize CFOViewport::ScrollLimit() const
{
    const CSize client = bHasWindow ? sizeClient : CSize(0, 0);
    return CSize(std::max(0L, static_cast<LONG>(sizeTotal.cx - client.cx)),
                 std::max(0L, static_cast<LONG>(sizeTotal.cy - client.cy)));
}

CPoint CFOViewport::ClampScroll(int x, int y) const
{
    const CSize limit = ScrollLimit();
    return CPoint(std::min(std::max(x, 0), static_cast<int>(limit.cx)),
                  std::min(std::max(y, 0), static_cast<int>(limit.cy)));
}

CSize CFOViewport::ZoomedSize(const CSize& sizeCanvas, double dZoom)
{
    return CSize(static_cast<int>(sizeCanvas.cx * dZoom), static_cast<int>(sizeCanvas.cy * dZoom));
}

BOOL CFOViewport::SetCanvas(int cx, int cy, const CSize& sizePageStep, const CSize& sizeLineStep)
{
    // Only a canvas empty on both axes is replaced. The return value is tested afterwards, so a
    // caller's own 1 x 1 also gives FALSE.
    if (cx == 0 && cy == 0)
        cx = cy = 1;
    sizeCanvas = CSize(cx, cy);
    Rezoom();
    sizePageReq = sizePageStep;
    sizeLineReq = sizeLineStep;
    return cx != 1 || cy != 1;
}

void CFOViewport::RecalcSteps()
{
    sizePage = CSize(std::abs(sizePageReq.cx), std::abs(sizePageReq.cy));
    sizeLine = CSize(std::abs(sizeLineReq.cx), std::abs(sizeLineReq.cy));
    if (sizeTotal.cx < 0 || sizeTotal.cy < 0)
        return;
    // The page step must be settled before the line step, which falls back on it: a range of 2000
    // gives a page of 200 and then a line of 20.
    if (sizePage.cx == 0)
        sizePage.cx = sizeTotal.cx / 10;
    if (sizePage.cy == 0)
        sizePage.cy = sizeTotal.cy / 10;
    if (sizeLine.cx == 0)
        sizeLine.cx = sizePage.cx / 10;
    if (sizeLine.cy == 0)
        sizeLine.cy = sizePage.cy / 10;
}

SCROLLINFO CFOViewport::BarInfo(int nAxis, int nClient)
{
    const int nTotal = nAxis == 0 ? sizeTotal.cx : sizeTotal.cy;
    LONG& nPos = nAxis == 0 ? ptScroll.x : ptScroll.y;
    SCROLLINFO si = {sizeof(si)};
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (nTotal > nClient)
    {
        nPos = std::min(nPos, static_cast<LONG>(nTotal - nClient));
        si.nMin = 0;
        // Windows lets the thumb reach nMax - nPage + 1: for a total of 1000 and a client of 300
        // that is 999 - 300 + 1 = 700, the same as ScrollLimit().
        si.nMax = nTotal - 1;
        si.nPage = static_cast<UINT>(nClient);
    }
    else
    {
        nPos = 0;
        si.nMax = 0;
    }
    if (nPos < 0)
        nPos = 0;
    si.nPos = nPos;
    return si;
}

double CFOViewport::MinZoom()
{
    return static_cast<double>(0.1f);
}

// A value that is not a number fails both comparisons and comes back unchanged; ZoomAboutCursor
// drops it beforehand.
double CFOViewport::BoundZoom(double d)
{
    if (d > MaxZoom())
        return MaxZoom();
    if (d < MinZoom())
        return MinZoom();
    return d;
}

FOZoomAnchor CFOViewport::AnchorAt(const CPoint& ptClient) const
{
    return {(ptScroll.x + ptClient.x) / dZoom, (ptScroll.y + ptClient.y) / dZoom};
}

CPoint CFOViewport::ScrollKeeping(const FOZoomAnchor& anchor, const CPoint& ptClient) const
{
    return CPoint(static_cast<int>(dZoom * anchor.x - ptClient.x), static_cast<int>(dZoom * anchor.y - ptClient.y));
}

BOOL CFOViewport::FitZoom(FO_ZOOM_FIT nFit, const CSize& client, double& dResult) const
{
    switch (nFit)
    {
    case FO_FIT_WHOLE_PAGE:
    {
        double w = client.cx, h = client.cy;
        if (sizeCanvas.cx <= 0 || sizeCanvas.cy <= 0 || w <= 0 || h <= 0)
            return FALSE;
        // The client area is cut down to the canvas's proportions first: for a canvas of 1000 x
        // 500 in 800 x 600, h becomes 400, w stays 800 and the zoom is 0.8.
        const double ratio = static_cast<double>(sizeCanvas.cx) / sizeCanvas.cy;
        if (w / h < ratio)
            h = w / ratio;
        else if (w / h > ratio)
            w = ratio * h;
        dResult = w / sizeCanvas.cx;
        return TRUE;
    }
    case FO_FIT_PAGE_WIDTH:
        if (sizeCanvas.cx <= 0)
            return FALSE;
        dResult = static_cast<double>(client.cx) / sizeCanvas.cx;
        return TRUE;
    case FO_FIT_PAGE_HEIGHT:
        if (sizeCanvas.cy <= 0)
            return FALSE;
        dResult = static_cast<double>(client.cy) / sizeCanvas.cy;
        return TRUE;
    }
    return FALSE;
}

// The smaller ratio wins so that both sides fit. The box must not be empty, since its sides are
// divisors.
double CFOViewport::BoxZoom(const CRect& box, const CSize& client)
{
    return BoundZoom(std::min((client.cx + 1.0) / box.Width(), (client.cy + 1.0) / box.Height()));
}

CPoint CFOViewport::CentringScroll(const CRect& box, const CSize& client) const
{
    // The margins are in page units: a client of 800 at zoom 2 shows 400 units, so a box 200 wide
    // gets 100 on either side, and with its left at 300 the scroll is 2 * (300 - 100) = 400.
    const int mx = static_cast<int>((client.cx / dZoom - box.Width()) * 0.5);
    const int my = static_cast<int>((client.cy / dZoom - box.Height()) * 0.5);
    return CPoint(static_cast<int>(dZoom * (box.left - mx)), static_cast<int>(dZoom * (box.top - my)));
}

CPoint CFOViewport::ScrolledBy(CSize sizeStep) const
{
    const CSize limit = ScrollLimit();
    if (limit.cx == 0)
        sizeStep.cx = 0;
    if (limit.cy == 0)
        sizeStep.cy = 0;
    return CPoint(std::min(std::max(ptScroll.x + sizeStep.cx, 0L), static_cast<LONG>(limit.cx)),
                  std::min(std::max(ptScroll.y + sizeStep.cy, 0L), static_cast<LONG>(limit.cy)));
}

CSize CFOViewport::AutoScrollStep(const CRect& rcClient, const CPoint& pt)
{
    CSize step(0, 0);
    if (!rcClient.PtInRect(pt))
        return step;
    if (pt.x <= rcClient.left + kAutoScrollEdge)
        step.cx = -kAutoScrollEdge;
    else if (pt.x >= rcClient.right - kAutoScrollEdge)
        step.cx = kAutoScrollEdge;
    if (pt.y <= rcClient.top + kAutoScrollEdge)
        step.cy = -kAutoScrollEdge;
    else if (pt.y >= rcClient.bottom - kAutoScrollEdge)
        step.cy = kAutoScrollEdge;
    return step;
}

void CFOViewport::KeepUsableScale(double& sx, double& sy) const
{
    if (std::fabs(sx) < 0.002)
        sx = dLastScaleX;
    if (std::fabs(sy) < 0.002)
        sy = dLastScaleY;
}
