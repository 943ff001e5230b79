#include "engine/base/FOFontUnits.h"

#include "framework/DC.h"

#include <cstdlib>

namespace {
// The screen's pixels per inch, across and down, read once from a memory DC
// like the screen. In such a DC's default mapping a logical unit is a pixel,
// so a conversion without a DC needs nothing else. Every new shape converts
// its font size: making a DC for each conversion cost more than all the rest
// of making the shape.
struct ScreenDpi
{
    int x;
    int y;
};

const ScreenDpi& GetScreenDpi()
{
    static const ScreenDpi dpi = [] {
        ScreenDpi d = {0, 0};
        CDC screen;
        if (screen.CreateCompatibleDC(nullptr))
        {
            d.x = screen.GetDeviceCaps(LOGPIXELSX);
            d.y = screen.GetDeviceCaps(LOGPIXELSY);
        }
        return d;
    }();
    return dpi;
}
}

int FOPointsToLogical(int nPoints, CDC* pDC, BOOL bVertical)
{
    if (!pDC)
    {
        const ScreenDpi& dpi = GetScreenDpi();
        return std::abs((bVertical ? dpi.y : dpi.x) * nPoints / 72);
    }
    POINT pts[2] = {
        { pDC->GetDeviceCaps(LOGPIXELSX) * nPoints / 72, pDC->GetDeviceCaps(LOGPIXELSY) * nPoints / 72 },
        { 0, 0 },
    };
    pDC->DPtoLP(pts, 2);
    return bVertical ? std::abs(pts[0].y - pts[1].y) : std::abs(pts[0].x - pts[1].x);
}

int FOLogicalToPoints(int nLogical, CDC* pDC, BOOL bVertical)
{
    if (!pDC)
    {
        const ScreenDpi& dpi = GetScreenDpi();
        const int n = bVertical ? dpi.y : dpi.x;
        return n == 0 ? 0 : std::abs(nLogical) * 72 / n;
    }
    POINT pts[2] = { { nLogical, nLogical }, { 0, 0 } };
    pDC->LPtoDP(pts, 2);
    const int dpi = pDC->GetDeviceCaps(bVertical ? LOGPIXELSY : LOGPIXELSX);
    if (dpi == 0)
        return 0;
    const int pixels = bVertical ? std::abs(pts[0].y - pts[1].y) : std::abs(pts[0].x - pts[1].x);
    return pixels * 72 / dpi;
}
