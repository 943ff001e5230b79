#include "engine/model/FOFontUnits.h"

#include "framework/DC.h"

#include <cstdlib>

namespace {
// Runs f on pDC, or on a memory DC compatible with the screen made for the
// call.
template<class F> int WithDC(CDC* pDC, F&& f)
{
    if (pDC)
        return f(*pDC);
    CDC screen;
    if (!screen.CreateCompatibleDC(nullptr))
        return 0;
    return f(screen);
}

// The screen's pixels per inch across and down, asked once: every new shape
// converts its font size without a device context, and making a screen
// context for each would cost more than the rest of making the shape. A
// fresh screen context maps one logical unit to one pixel.
const SIZE& ScreenDpi()
{
    static const SIZE dpi = [] {
        SIZE d = {0, 0};
        CDC screen;
        if (screen.CreateCompatibleDC(nullptr))
            d = SIZE{screen.GetDeviceCaps(LOGPIXELSX), screen.GetDeviceCaps(LOGPIXELSY)};
        return d;
    }();
    return dpi;
}
}

int FOPointsToLogical(int nPoints, CDC* pDC, BOOL bVertical)
{
    if (!pDC)
        return std::abs((bVertical ? ScreenDpi().cy : ScreenDpi().cx) * nPoints / 72);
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
