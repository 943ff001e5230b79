/*
 * Keeps a 3 x 2 affine matrix, builds it up step by step and maps points through it or back. Each
 * step changes the stored cells as if it ran after the mapping already held, so the order of calls
 * matters: translating and then scaling also scales the translation. The cells stay doubles and
 * rounding happens only when a point is mapped, so a chain of steps does not gather rounding to
 * whole units.
 */
#include "engine/shapes/FOMatrix.h"

#include "engine/base/FOGeometry.h"
#include "framework/Archive.h"

#include <cmath>
#include <cstring>
#include <vector>

IMPLEMENT_SERIAL(CFOMatrix, CObject, VERSIONABLE_SCHEMA | 3)

namespace {
const double kIdentity[3][2] = { { 1, 0 }, { 0, 1 }, { 0, 0 } };
const double kRadiansPerDegree = 0.017453292519943295;

struct SinCos
{
    double s;
    double c;
};

SinCos TurnOf(double tenths)
{
    const double t = tenths / 10 * kRadiansPerDegree;
    return SinCos{std::sin(t), std::cos(t)};
}

// Every whole tenth of a degree of a turn either way, worked out once by the
// same arithmetic: the hit test of every line segment turns by one.
const int kWholeTurn = 3600;

// Holds 7201 entries, built on the first call. Index 0 is -3600 tenths, so 450 tenths (45 degrees)
// is found at 450 + 3600 = 4050.
const SinCos* WholeTenthTurns()
{
    static const std::vector<SinCos> table = [] {
        std::vector<SinCos> t(2 * kWholeTurn + 1);
        for (int i = -kWholeTurn; i <= kWholeTurn; ++i)
            t[i + kWholeTurn] = TurnOf(i);
        return t;
    }();
    return table.data();
}
}

CFOMatrix::CFOMatrix()
{
    Reset();
}

CFOMatrix::CFOMatrix(const CFOMatrix& other) : CObject()
{
    std::memcpy(m_m, other.m_m, sizeof(m_m));
}

CFOMatrix& CFOMatrix::operator=(const CFOMatrix& other)
{
    std::memcpy(m_m, other.m_m, sizeof(m_m));
    return *this;
}

void CFOMatrix::Reset()
{
    std::memcpy(m_m, kIdentity, sizeof(m_m));
}

void CFOMatrix::SetCells(double a, double b, double c, double d, double e, double f)
{
    m_m[0][0] = a; m_m[0][1] = b;
    m_m[1][0] = c; m_m[1][1] = d;
    m_m[2][0] = e; m_m[2][1] = f;
}

BOOL CFOMatrix::IsIdentity() const
{
    return m_m[0][0] == 1 && m_m[0][1] == 0 && m_m[1][0] == 0 && m_m[1][1] == 1
        && m_m[2][0] == 0 && m_m[2][1] == 0;
}

void CFOMatrix::Translate(double dx, double dy)
{
    // Only the last row changes, because a shift applied last does not alter the linear part.
    m_m[2][0] += dx;
    m_m[2][1] += dy;
}

BOOL CFOMatrix::Scale(double sx, double sy)
{
    if (sx == 0 || sy == 0)
        return FALSE;
    if (sx == 1 && sy == 1)
        return TRUE;
    // The translation row is scaled too, since the scale follows it: with e = 10, a factor sx of 2
    // leaves e = 20.
    for (int row = 0; row < 3; ++row)
    {
        m_m[row][0] *= sx;
        m_m[row][1] *= sy;
    }
    return TRUE;
}

void CFOMatrix::RotateSinCos(double s, double co)
{
    for (int row = 0; row < 3; ++row)
    {
        // Both old values are needed for both results, so they are read before either cell is
        // overwritten. With s = 1 and co = 0, the row (1, 0) becomes (0, 1).
        const double x = m_m[row][0];
        const double y = m_m[row][1];
        m_m[row][0] = co * x - s * y;
        m_m[row][1] = s * x + co * y;
    }
}

void CFOMatrix::Rotate(double tenths)
{
    // Exact values for the right angles, so that turning by them and back
    // restores every point.
    if (tenths == -900)
        RotateSinCos(-1, 0);
    else if (tenths == 900)
        RotateSinCos(1, 0);
    else if (tenths == 0)
        RotateSinCos(0, 1);
    else if (tenths == 1800)
        RotateSinCos(0, -1);
    else
    {
        SinCos turn;
        // The range test comes before the cast to an index, and the floor test lets only whole
        // tenths through; other angles are computed directly.
        if (tenths >= -kWholeTurn && tenths <= kWholeTurn && tenths == std::floor(tenths))
            turn = WholeTenthTurns()[static_cast<int>(tenths) + kWholeTurn];
        else
            turn = TurnOf(tenths);
        RotateSinCos(turn.s, turn.c);
    }
}

void CFOMatrix::ShearX(double angle)
{
    const double t = std::tan(angle);
    for (int row = 0; row < 3; ++row)
        m_m[row][0] += t * m_m[row][1];
}

void CFOMatrix::ShearY(double angle)
{
    const double t = std::tan(angle);
    for (int row = 0; row < 3; ++row)
        m_m[row][1] += t * m_m[row][0];
}

void CFOMatrix::TransformPoint(POINT& p) const
{
    // Copied first because p.x is overwritten before p.y is worked out.
    const double x = p.x;
    const double y = p.y;
    p.x = FORound(m_m[0][0] * x + m_m[1][0] * y + m_m[2][0]);
    p.y = FORound(m_m[0][1] * x + m_m[1][1] * y + m_m[2][1]);
}

void CFOMatrix::TransformPoints(POINT* pts, int n) const
{
    if (!pts)
        return;
    for (int i = 0; i < n; ++i)
        TransformPoint(pts[i]);
}

// Removes the translation, then applies the inverse of the linear part. With a = 2, d = 4, e = 10,
// f = 20 and b = c = 0, the point (16, 40) gives det = 8, u = 0.75, v = 2.5 and so (3, 5).
void CFOMatrix::InverseTransformPoint(POINT& p) const
{
    const double a = m_m[0][0], b = m_m[0][1], c = m_m[1][0], d = m_m[1][1];
    const double det = a * d - c * b;
    if (det == 0)
        return;
    const double u = (p.x - m_m[2][0]) / det;
    const double v = (p.y - m_m[2][1]) / det;
    p.x = FORound(d * u - c * v);
    p.y = FORound(a * v - b * u);
}

void CFOMatrix::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_m[0][0] << m_m[0][1] << m_m[1][0] << m_m[1][1] << m_m[2][0] << m_m[2][1];
    else
        ar >> m_m[0][0] >> m_m[0][1] >> m_m[1][0] >> m_m[1][1] >> m_m[2][0] >> m_m[2][1];
}
