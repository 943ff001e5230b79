#include "engine/controls/FOEllipseRings.h"

#include "engine/geometric/FOEllipseShape.h"
#include "framework/DC.h"

#include <cmath>
#include <climits>

namespace {
const double kPi = 3.141592654;

// Walks the ring's steps and hands each step's offsets (x, y >= 0 for
// non-negative radii) to plot. The terms are kept in 128 bits: in 32 bits
// 8ab^2 overflows for radii of a few hundred pixels and the ring came out
// as scattered points, or the first region ran on for billions of steps;
// the engine's largest shapes would overflow 64 bits as well.
template<class Plot> void WalkRing(int a, int b, Plot&& plot)
{
    typedef __int128 Wide;
    const Wide A = a, B = b;
    const Wide a2 = A * A, b2 = B * B;
    Wide x = A, y = 0;
    Wide S = 0, U = 8 * A * b2;
    Wide d1 = b2 - 4 * A * b2 + 4 * a2;
    Wide d2 = 4 * b2 - 8 * A * b2 + a2;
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

// Sets the pixel only where the device context can show it: a ring of a
// very large shape otherwise costs a system call for every pixel of its
// whole perimeter, on or off the page.
class PixelPlotter
{
public:
    explicit PixelPlotter(HDC hdc) : m_hdc(hdc)
    {
        if (::GetClipBox(hdc, &m_rcClip) == ERROR)
            m_rcClip = RECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    }
    bool Visible(int x, int y) const
    {
        return x >= m_rcClip.left && x < m_rcClip.right && y >= m_rcClip.top && y < m_rcClip.bottom;
    }
    template<class Colour> void Plot(int x, int y, Colour&& colour) const
    {
        if (Visible(x, y))
            ::SetPixel(m_hdc, x, y, colour());
    }

private:
    HDC m_hdc;
    RECT m_rcClip;
};
}

void FODrawEllipseRing(CDC* pDC, int cx, int cy, int a, int b, COLORREF cr)
{
    const PixelPlotter plotter(pDC->m_hDC);
    const auto colour = [cr] { return cr; };
    WalkRing(a, b, [&](int x, int y) {
        plotter.Plot(cx + x, cy + y, colour);
        plotter.Plot(cx + x, cy - y, colour);
        plotter.Plot(cx - x, cy + y, colour);
        plotter.Plot(cx - x, cy - y, colour);
    });
}

void FODrawShadedEllipseRing(CDC* pDC, int cx, int cy, int a, int b, COLORREF crLight, COLORREF crDark)
{
    const PixelPlotter plotter(pDC->m_hDC);
    WalkRing(a, b, [&](int x, int y) {
        const double t = std::atan2(static_cast<double>(y), static_cast<double>(x));
        plotter.Plot(cx + x, cy + y, [&] { return FOShadeColor(t, crLight, crDark); });
        plotter.Plot(cx + x, cy - y, [&] { return FOShadeColor(-t, crLight, crDark); });
        plotter.Plot(cx - x, cy + y, [&] { return FOShadeColor(kPi - t, crLight, crDark); });
        plotter.Plot(cx - x, cy - y, [&] { return FOShadeColor(t - kPi, crLight, crDark); });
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
