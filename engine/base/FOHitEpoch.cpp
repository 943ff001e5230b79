#include "engine/base/FOHitEpoch.h"

// Starts above 0, the count a page's copy that was never built holds.
std::atomic<std::uint64_t> g_foHitEpoch{1};
