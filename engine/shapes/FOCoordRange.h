// The range of coordinates the engine keeps: logical units within
// ±kFOCoordLimit. Readers refuse anything beyond it, so that no stored value
// reaches arithmetic that overflows or a drawing call whose cost grows with
// the extent (GDI itself takes no more than ±2^27, and a view may zoom).
#pragma once

#include <windows.h>

#include <cmath>
#include <cstring>

const LONG kFOCoordLimit = 1 << 22;

inline bool FOInCoordRange(LONG v)
{
    return v >= -kFOCoordLimit && v <= kFOCoordLimit;
}

inline bool FOInCoordRange(const POINT& pt)
{
    return FOInCoordRange(pt.x) && FOInCoordRange(pt.y);
}

inline bool FOInCoordRange(const RECT& rc)
{
    return FOInCoordRange(rc.left) && FOInCoordRange(rc.top) && FOInCoordRange(rc.right) &&
           FOInCoordRange(rc.bottom);
}

// Whether the n coordinates stored at p (int32 each, at any alignment) are
// all in range: one pass without a branch per value, which the compiler
// turns into vector compares, since a loaded page checks every point it reads.
inline bool FOStoredCoordsInRange(const BYTE* p, size_t n)
{
    UINT bad = 0;
    for (size_t i = 0; i < n; ++i)
    {
        UINT v;
        std::memcpy(&v, p + i * sizeof v, sizeof v);
        // Shifted by the limit, a coordinate in range lies in [0, 2 limit].
        bad |= static_cast<UINT>(v + static_cast<UINT>(kFOCoordLimit) > 2u * static_cast<UINT>(kFOCoordLimit));
    }
    return bad == 0;
}

// Sets bounds to the smallest rectangle holding the n points stored at p
// (x and y as int32 each, at any alignment; right and bottom the largest x
// and y, not one beyond) and returns whether every coordinate is in range,
// in one pass: a loaded stroke needs both, and the check follows from the
// bounds. Out of range, bounds is left alone; so it is without points
// (which are in range).
bool FOBoundStoredPoints(const BYTE* p, size_t n, RECT& bounds);

inline bool FOInCoordRange(const POINT* pts, size_t n)
{
    static_assert(sizeof(POINT) == 2 * sizeof(LONG), "POINT is two int32 values");
    return FOStoredCoordsInRange(reinterpret_cast<const BYTE*>(pts), 2 * n);
}

// A transform factor or offset that keeps points of the range near it.
inline bool FOFitsCoordRange(double v)
{
    return std::isfinite(v) && std::fabs(v) <= static_cast<double>(kFOCoordLimit);
}
