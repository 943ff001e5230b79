/*
 * Computes the points of ellipses and rounded rectangles and keeps them in blocks that copies
 * share. The rectangle constructor cuts the radii, builds one ellipse about the origin in a
 * temporary outline and moves each quarter into its corner. Building goes through Allocate, which
 * first lets go of the old block, so other outlines sharing that block keep their points.
 */
#include "engine/shapes/FORoundOutline.h"

#include "engine/base/FOGeometry.h"

#include <cmath>

namespace {
FORoundOutlineData g_empty = {nullptr, 0, 0};

const double kPi = 3.14159265358979323846;
const int kMinEllipsePoints = 32;
const int kMaxEllipsePoints = 256;
}

FORoundOutline::FORoundOutline() : m_pData(&g_empty)
{
}

FORoundOutline::FORoundOutline(const FORoundOutline& other) : m_pData(other.m_pData)
{
    if (m_pData != &g_empty)
        ++m_pData->references;
}

FORoundOutline& FORoundOutline::operator=(const FORoundOutline& other)
{
    if (other.m_pData != m_pData)
    {
        // Releasing first cannot free the block about to be taken, because the other outline still
        // holds its own reference to it.
        Release();
        m_pData = other.m_pData;
        if (m_pData != &g_empty)
            ++m_pData->references;
    }
    return *this;
}

FORoundOutline::~FORoundOutline()
{
    Release();
}

void FORoundOutline::Release()
{
    if (m_pData != &g_empty && --m_pData->references == 0)
    {
        delete[] m_pData->points;
        delete m_pData;
    }
    m_pData = &g_empty;
}

POINT* FORoundOutline::Allocate(int n)
{
    Release();
    m_pData = new FORoundOutlineData{new POINT[n], n, 1};
    return m_pData->points;
}

void FORoundOutline::BuildEllipse(const POINT& c, int a, int b, int n)
{
    if (a == 0 || b == 0)
    {
        Release();
        return;
    }
    if (n <= 0)
    {
        // Ramanujan's approximation of the perimeter.
        const double perimeter = (1.5 * (a + b) - std::sqrt(std::fabs(static_cast<double>(a) * b))) * kPi;
        n = static_cast<int>(std::floor(perimeter));
        n = n < kMinEllipsePoints ? kMinEllipsePoints : (n > kMaxEllipsePoints ? kMaxEllipsePoints : n);
        if (a > 32 && b > 32 && a + b < 8192)
            n /= 2;
    }
    // Rounded up to a multiple of four so that the quarters are equal. Radii 10 and 10 give a
    // perimeter of 62.8, so 62 points, which become 64 with 16 in each quarter.
    n = (n + 3) / 4 * 4;
    const int m = n / 4;
    POINT* pts = Allocate(n);
    // Dividing by m - 1 makes a quarter include both its ends, so neighbouring quarters repeat the
    // point where they meet. With one point per quarter that would divide by zero, hence the test.
    const double step = m > 1 ? (kPi / 2) / (m - 1) : 0.0;
    for (int i = 0; i < m; ++i)
    {
        const double theta = step * i;
        const int f = FORound(a * std::cos(theta));
        const int g = FORound(-b * std::sin(theta));
        pts[i] = {c.x + f, c.y + g};
        // The second and fourth quarters are filled backwards, so the list runs on round the
        // ellipse instead of jumping.
        pts[n / 2 - 1 - i] = {c.x - f, c.y + g};
        pts[n / 2 + i] = {c.x - f, c.y - g};
        pts[n - 1 - i] = {c.x + f, c.y - g};
    }
}

FORoundOutline::FORoundOutline(const RECT& rc, int rx, int ry) : m_pData(&g_empty)
{
    if (rc.right == rc.left || rc.bottom == rc.top)
        return;
    const int halfWidth = std::abs((rc.right - rc.left) >> 1);
    const int halfHeight = std::abs((rc.bottom - rc.top) >> 1);
    // Compared as unsigned numbers, so a negative radius is cut down too.
    if (static_cast<unsigned>(rx) > static_cast<unsigned>(halfWidth))
        rx = halfWidth;
    if (static_cast<unsigned>(ry) > static_cast<unsigned>(halfHeight))
        ry = halfHeight;
    if (rx == 0 || ry == 0)
    {
        // No rounding on one side means no rounding at all: the plain
        // rectangle.
        POINT* pts = Allocate(5);
        pts[0] = {rc.left, rc.top};
        pts[1] = {rc.right, rc.top};
        pts[2] = {rc.right, rc.bottom};
        pts[3] = {rc.left, rc.bottom};
        pts[4] = {rc.left, rc.top};
        return;
    }
    FORoundOutline corners;
    corners.BuildEllipse(POINT{0, 0}, rx, ry, 0);
    const int n = corners.GetCount();
    const int m = n / 4;
    // In the order of the ellipse's quarters: top right, top left, bottom left, bottom right. The
    // straight sides lie between the end of one moved quarter and the start of the next.
    const POINT shifts[4] = {{rc.right - rx, rc.top + ry},
                             {rc.left + rx, rc.top + ry},
                             {rc.left + rx, rc.bottom - ry},
                             {rc.right - rx, rc.bottom - ry}};
    POINT* pts = Allocate(n + 1);
    for (int q = 0; q < 4; ++q)
        for (int i = q * m; i < (q + 1) * m; ++i)
            pts[i] = {corners.GetPoints()[i].x + shifts[q].x, corners.GetPoints()[i].y + shifts[q].y};
    pts[n] = pts[0];
}
