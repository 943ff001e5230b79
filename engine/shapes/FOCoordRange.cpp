#include "engine/shapes/FOCoordRange.h"

namespace {
// x and y of two points side by side, as stored and as single-precision
// values. Written with the compiler's generic vectors, so that the same
// source gives SSE2 on x86-64's baseline and plain code elsewhere.
typedef int IntPair __attribute__((vector_size(16)));
typedef float FloatPair __attribute__((vector_size(16)));

inline FloatPair LoadPair(const BYTE* p)
{
    IntPair v;
    std::memcpy(&v, p, sizeof v);
    return __builtin_convertvector(v, FloatPair);
}

inline FloatPair Lower(FloatPair a, FloatPair b)
{
    return a < b ? a : b;
}

inline FloatPair Higher(FloatPair a, FloatPair b)
{
    return a > b ? a : b;
}
}

bool FOBoundStoredPoints(const BYTE* p, size_t n, RECT& bounds)
{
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
    FloatPair lo[4], hi[4];
    if (n == 1)
    {
        POINT pt;
        std::memcpy(&pt, p, sizeof pt);
        const IntPair v = {pt.x, pt.y, pt.x, pt.y};
        lo[0] = hi[0] = __builtin_convertvector(v, FloatPair);
    }
    else
    {
        lo[0] = hi[0] = LoadPair(p);
    }
    for (int k = 1; k < 4; ++k)
    {
        lo[k] = lo[0];
        hi[k] = hi[0];
    }
    // Four pairs at a time into four lows and highs, so that a compare
    // waits on the one four steps back, not on the one before: with about
    // 50 points to a stroke, the chain of compares set the pace.
    size_t at = 0;
    for (; at + 4 * sizeof(IntPair) <= nBytes; at += 4 * sizeof(IntPair))
        for (int k = 0; k < 4; ++k)
        {
            const FloatPair v = LoadPair(p + at + k * sizeof(IntPair));
            lo[k] = Lower(v, lo[k]);
            hi[k] = Higher(v, hi[k]);
        }
    for (; at + sizeof(IntPair) <= nBytes; at += sizeof(IntPair))
    {
        const FloatPair v = LoadPair(p + at);
        lo[0] = Lower(v, lo[0]);
        hi[0] = Higher(v, hi[0]);
    }
    // An odd last point after others: the last two points, one of them
    // seen already, which changes neither bound.
    if (at < nBytes && n > 1)
    {
        const FloatPair v = LoadPair(p + nBytes - sizeof(IntPair));
        lo[1] = Lower(v, lo[1]);
        hi[1] = Higher(v, hi[1]);
    }
    const FloatPair low = Lower(Lower(lo[0], lo[1]), Lower(lo[2], lo[3]));
    const FloatPair high = Higher(Higher(hi[0], hi[1]), Higher(hi[2], hi[3]));
    const float left = low[0] < low[2] ? low[0] : low[2], top = low[1] < low[3] ? low[1] : low[3];
    const float right = high[0] > high[2] ? high[0] : high[2], bottom = high[1] > high[3] ? high[1] : high[3];
    const float limit = static_cast<float>(kFOCoordLimit);
    if (!(left >= -limit && top >= -limit && right <= limit && bottom <= limit))
        return false;
    bounds.left = static_cast<LONG>(left);
    bounds.top = static_cast<LONG>(top);
    bounds.right = static_cast<LONG>(right);
    bounds.bottom = static_cast<LONG>(bottom);
    return true;
}
