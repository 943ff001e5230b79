#include "engine/model/FOFontUnits.h"

#include "framework/DC.h"

#include <cstdlib>

namespace {
// Runs f on pDC, or on a memory DC compatible with the screen. That DC is
// made once: every new shape converts its font size, and making a DC for
// each conversion cost more than all the rest of making a shape. The
// conversions only read it (its mapping stays the default).
template<class F> int WithDC(CDC* pDC, F&& f)
{
    if (pDC)
        return f(*pDC);
    static CDC screen;
    if (!screen.GetSafeHdc() && !screen.CreateCompatibleDC(nullptr))
        return 0;
    return f(screen);
}
}

int FOPointsToLogical(int nPoints, CDC* pDC, BOOL bVertical)
{
    return WithDC(pDC, [&](CDC& dc) {
        POINT pts[2] = {
            { dc.GetDeviceCaps(LOGPIXELSX) * nPoints / 72, dc.GetDeviceCaps(LOGPIXELSY) * nPoints / 72 },
            { 0, 0 },
        };
        dc.DPtoLP(pts, 2);
        return bVertical ? std::abs(pts[0].y - pts[1].y) : std::abs(pts[0].x - pts[1].x);
    });
}

int FOLogicalToPoints(int nLogical, CDC* pDC, BOOL bVertical)
{
    return WithDC(pDC, [&](CDC& dc) {
        POINT pts[2] = { { nLogical, nLogical }, { 0, 0 } };
        dc.LPtoDP(pts, 2);
        const int dpi = dc.GetDeviceCaps(bVertical ? LOGPIXELSY : LOGPIXELSX);
        if (dpi == 0)
            return 0;
        const int pixels = bVertical ? std::abs(pts[0].y - pts[1].y) : std::abs(pts[0].x - pts[1].x);
        return pixels * 72 / dpi;
    });
}
