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

namespace FOStoredPairs {
// x and y of two points side by side, as stored and as single-precision
// values. Written with the compiler's generic vectors, so that the same
// source gives SSE2 on x86-64's baseline and plain code elsewhere.
typedef int Ints __attribute__((vector_size(16)));
typedef float Floats __attribute__((vector_size(16)));

inline Floats Load(const BYTE* p)
{
    Ints v;
    std::memcpy(&v, p, sizeof v);
    return __builtin_convertvector(v, Floats);
}

inline Floats Lower(Floats a, Floats b)
{
    return a < b ? a : b;
}

inline Floats Higher(Floats a, Floats b)
{
    return a > b ? a : b;
}
}

// Sets bounds to the smallest rectangle holding the n points stored at p
// (x and y as int32 each, at any alignment; right and bottom the largest x
// and y, not one beyond) and returns whether every coordinate is in range,
// in one pass: a loaded stroke needs both, and the check follows from the
// bounds. Out of range, bounds is left alone; so it is without points
// (which are in range). Inline, since every loaded stroke calls it and a
// call with its reduction cost as much as a stroke's compares.
inline bool FOBoundStoredPoints(const BYTE* p, size_t n, RECT& bounds)
{
    using namespace FOStoredPairs;
    static_assert(sizeof(POINT) == 2 * sizeof(int), "POINT is two int32 values");
    if (n == 0)
        return true;
    // Compared as floats, which SSE2 takes in one instruction for the lower
    // and one for the higher of four values (its integer compares need four
    // for each). The values the range holds convert exactly, and since the
    // conversion keeps order, a value beyond the range converts to one
    // beyond it too: the check and the bounds of points in range are those
    // of the stored integers.
    static_assert(kFOCoordLimit + 1 <= (1 << 24), "coordinates in range and next to it convert exactly");
    const size_t nBytes = n * sizeof(POINT);
    Floats lo, hi;
    if (n == 1)
    {
        POINT pt;
        std::memcpy(&pt, p, sizeof pt);
        const Ints v = {pt.x, pt.y, pt.x, pt.y};
        lo = hi = __builtin_convertvector(v, Floats);
    }
    else
    {
        lo = hi = Load(p);
    }
    // Four pairs at a time, narrowed among themselves before they meet the
    // running bounds, so that each step waits on the one before only once.
    size_t at = 0;
    for (; at + 4 * sizeof(Ints) <= nBytes; at += 4 * sizeof(Ints))
    {
        const Floats a = Load(p + at), b = Load(p + at + sizeof(Ints));
        const Floats c = Load(p + at + 2 * sizeof(Ints)), d = Load(p + at + 3 * sizeof(Ints));
        lo = Lower(Lower(Lower(a, b), Lower(c, d)), lo);
        hi = Higher(Higher(Higher(a, b), Higher(c, d)), hi);
    }
    for (; at + sizeof(Ints) <= nBytes; at += sizeof(Ints))
    {
        const Floats v = Load(p + at);
        lo = Lower(v, lo);
        hi = Higher(v, hi);
    }
    // An odd last point after others: the last two points, one of them
    // seen already, which changes neither bound.
    if (at < nBytes && n > 1)
    {
        const Floats v = Load(p + nBytes - sizeof(Ints));
        lo = Lower(v, lo);
        hi = Higher(v, hi);
    }
    // Each pair's two points folded into one, then left, top, right and
    // bottom side by side: negated, the left and top are in range where
    // they are no more than the limit, as the right and bottom are.
    lo = Lower(lo, __builtin_shuffle(lo, Ints{2, 3, 0, 1}));
    hi = Higher(hi, __builtin_shuffle(hi, Ints{2, 3, 0, 1}));
    const Floats box = __builtin_shuffle(lo, hi, Ints{0, 1, 4, 5});
    const float limit = static_cast<float>(kFOCoordLimit);
    const Ints beyond = box * Floats{-1.0f, -1.0f, 1.0f, 1.0f} > Floats{limit, limit, limit, limit};
    if (beyond[0] | beyond[1] | beyond[2] | beyond[3])
        return false;
    static_assert(sizeof(RECT) == sizeof(Ints), "left, top, right and bottom as int32");
    const Ints sides = __builtin_convertvector(box, Ints);
    std::memcpy(&bounds, &sides, sizeof bounds);
    return true;
}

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
