#include "engine/controls/FOEllipseRings.h"

#include "engine/geometric/FOEllipseShape.h"
#include "framework/DC.h"

#include <cmath>
#include <cstdint>

namespace {
const double kPi = 3.141592654;

// Walks the ring's steps and hands each step's offsets (x, y >= 0 for
// non-negative radii) to plot. The terms are kept in 64 bits: in 32 bits
// 8ab^2 overflows for radii of a few hundred pixels and the ring came out
// as scattered points, or the first region ran on for billions of steps.
template<class Plot> void WalkRing(int a, int b, Plot&& plot)
{
    const int64_t A = a, B = b;
    const int64_t a2 = A * A, b2 = B * B;
    int64_t x = A, y = 0;
    int64_t S = 0, U = 8 * A * b2;
    int64_t d1 = b2 - 4 * A * b2 + 4 * a2;
    int64_t d2 = 4 * b2 - 8 * A * b2 + a2;
    while (d2 < 0)
    {
        plot(static_cast<int>(x), static_cast<int>(y));
        ++y;
        S += 8 * a2;
        if (d1 < 0)
        {
            d1 += S + 4 * a2;
            d2 += S;
        }
        else
        {
            --x;
            U -= 8 * b2;
            d1 += S - U + 4 * a2;
            d2 += S - U + 4 * b2;
        }
    }
    do
    {
        plot(static_cast<int>(x), static_cast<int>(y));
        --x;
        U -= 8 * b2;
        if (d2 < 0)
        {
            ++y;
            S += 8 * a2;
            d2 += S - U + 4 * b2;
        }
        else
        {
            d2 += 4 * b2 - U;
        }
    } while (x >= 0);
}

int Blend(int nDark, int nLight, double w)
{
    return static_cast<int>((1 - w) * nDark + w * nLight);
}
}

void FODrawEllipseRing(CDC* pDC, int cx, int cy, int a, int b, COLORREF cr)
{
    HDC hdc = pDC->m_hDC;
    WalkRing(a, b, [&](int x, int y) {
        ::SetPixel(hdc, cx + x, cy + y, cr);
        ::SetPixel(hdc, cx + x, cy - y, cr);
        ::SetPixel(hdc, cx - x, cy + y, cr);
        ::SetPixel(hdc, cx - x, cy - y, cr);
    });
}

void FODrawShadedEllipseRing(CDC* pDC, int cx, int cy, int a, int b, COLORREF crLight, COLORREF crDark)
{
    HDC hdc = pDC->m_hDC;
    WalkRing(a, b, [&](int x, int y) {
        const double t = std::atan2(static_cast<double>(y), static_cast<double>(x));
        ::SetPixel(hdc, cx + x, cy + y, FOShadeColor(t, crLight, crDark));
        ::SetPixel(hdc, cx + x, cy - y, FOShadeColor(-t, crLight, crDark));
        ::SetPixel(hdc, cx - x, cy + y, FOShadeColor(kPi - t, crLight, crDark));
        ::SetPixel(hdc, cx - x, cy - y, FOShadeColor(t - kPi, crLight, crDark));
    });
}

COLORREF FOShadeColor(double dAngle, COLORREF crLight, COLORREF crDark)
{
    // The light falls from -135 degrees; c is the angle away from it.
    double c = -2.356 - dAngle;
    if (c < -3.1415)
        c += 6.293;
    else if (c > 3.1415)
        c = 6.293 - c;
    const double w = (std::cos(c) + 1) * 0.5;
    return RGB(Blend(GetRValue(crDark), GetRValue(crLight), w), Blend(GetGValue(crDark), GetGValue(crLight), w),
               Blend(GetBValue(crDark), GetBValue(crLight), w));
}

void FORoundButtonOutline(const RECT& rc, POINT out[13])
{
    const float s = std::sqrt(2.0f);
    const float a = static_cast<float>(rc.right - rc.left) / 2;
    const float b = static_cast<float>(rc.bottom - rc.top) / 2;
    const float cx = static_cast<float>(rc.left) + a;
    const float cy = static_cast<float>(rc.top) + b;
    FOEllipseOutlineAbout(cx, cy, a, b, s, out);
}
