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
        if (sizeTotal.cx < sizeClient.cx)
            m.ptViewportOrg.x = (sizeClient.cx - sizeTotal.cx) / 2;
        if (sizeTotal.cy < sizeClient.cy)
            m.ptViewportOrg.y = (sizeClient.cy - sizeTotal.cy) / 2;
    }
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
