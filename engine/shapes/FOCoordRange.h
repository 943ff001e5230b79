// The range of coordinates the engine keeps: logical units within
// ±kFOCoordLimit. Readers refuse anything beyond it, so that no stored value
// reaches arithmetic that overflows or a drawing call whose cost grows with
// the extent (GDI itself takes no more than ±2^27, and a view may zoom).
#pragma once

#include <windows.h>

#include <cmath>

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

inline bool FOInCoordRange(const POINT* pts, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (!FOInCoordRange(pts[i]))
            return false;
    return true;
}

// A transform factor or offset that keeps points of the range near it.
inline bool FOFitsCoordRange(double v)
{
    return std::isfinite(v) && std::fabs(v) <= static_cast<double>(kFOCoordLimit);
}
