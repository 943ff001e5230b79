// One count for the whole engine of the changes that can move where a shape
// is hit or drawn: a shape's position rectangle, a pen width, a shadow's
// offset, a shape list's order. A page keeps packed copies of its shapes'
// hit bounds and drawn extents and rebuilds them when this count moved
// since; a stale copy could hide a shape from the mouse or the screen, so
// the writes count here rather than each caller remembering to tell.
#pragma once

#include <atomic>
#include <cstdint>

extern std::atomic<std::uint64_t> g_foHitEpoch;

// Marks every page's packed hit bounds as out of date.
inline void FOTouchHitBounds()
{
    g_foHitEpoch.fetch_add(1, std::memory_order_relaxed);
}

inline std::uint64_t FOHitEpoch()
{
    return g_foHitEpoch.load(std::memory_order_relaxed);
}
