/*
 * Counts the heap bytes and the time one decode takes, separately on each thread. A DecodeBudget
 * makes itself current when it is built and puts the previous one back when it goes, so budgets
 * and ceilings must end in the reverse order of their start, as scoped locals do. Allocate refuses
 * what would pass the limit, and Free hands the bytes back, reading the size from the header ahead
 * of the block.
 */
#include "imaging/DecodeBudget.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace qvimg {
namespace {

thread_local DecodeBudget* t_pCurrent = nullptr;
thread_local uint64_t t_maxPixels = kMaxPixels;
thread_local size_t t_maxBytes = SIZE_MAX;

// Each block keeps its size ahead of it, so that Free can give it back; the
// header keeps the block aligned for any type.
const size_t kHeader = 16;

} // namespace

DecodeBudget::DecodeBudget(size_t inputSize, uint64_t pixelsPerByte)
    : m_used(0), m_start(::GetTickCount64()), m_pPrevious(t_pCurrent)
{
    // A 1,000-byte file at 8 pixels a byte counts as 8,000 + 65,536 = 73,536 pixels, which adds
    // 1,176,576 bytes to the base.
    const uint64_t pixels = std::min<uint64_t>(uint64_t(inputSize) * pixelsPerByte + (uint64_t(1) << 16), kMaxPixels);
    m_limit = std::min(kBaseBytes + size_t(pixels * kBytesPerPixel), t_maxBytes);
    t_pCurrent = this;
}

DecodeBudget::~DecodeBudget()
{
    t_pCurrent = m_pPrevious;
}

bool DecodeBudget::Expired() const
{
    return ::GetTickCount64() - m_start > kMaxMilliseconds;
}

DecodeBudget* DecodeBudget::Current()
{
    return t_pCurrent;
}

void* DecodeBudget::Allocate(size_t n, bool zeroed)
{
    DecodeBudget* pBudget = t_pCurrent;
    if (n > SIZE_MAX - kHeader)
        return nullptr;
    if (pBudget != nullptr) {
        // m_used never passes m_limit, so the subtraction cannot wrap.
        if (n > pBudget->m_limit - pBudget->m_used || pBudget->Expired())
            return nullptr;
    }
    BYTE* p = static_cast<BYTE*>(zeroed ? std::calloc(1, n + kHeader) : std::malloc(n + kHeader));
    if (p == nullptr)
        return nullptr;
    std::memcpy(p, &n, sizeof(n));
    if (pBudget != nullptr)
        pBudget->m_used += n;
    return p + kHeader;
}

void DecodeBudget::Free(void* p)
{
    if (p == nullptr)
        return;
    BYTE* block = static_cast<BYTE*>(p) - kHeader;
    size_t n = 0;
    std::memcpy(&n, block, sizeof(n));
    // The block may date from before this budget, so the count stops at zero instead of wrapping.
    if (DecodeBudget* pBudget = t_pCurrent)
        pBudget->m_used -= std::min(n, pBudget->m_used);
    std::free(block);
}

DecodeCeiling::DecodeCeiling(uint64_t maxPixels, size_t maxBytes)
    : m_previousPixels(t_maxPixels), m_previousBytes(t_maxBytes)
{
    t_maxPixels = std::min(t_maxPixels, maxPixels);
    t_maxBytes = std::min(t_maxBytes, maxBytes);
}

DecodeCeiling::~DecodeCeiling()
{
    t_maxPixels = m_previousPixels;
    t_maxBytes = m_previousBytes;
}

uint64_t DecodeCeiling::MaxPixels()
{
    return t_maxPixels;
}

size_t DecodeCeiling::MaxBytes()
{
    return t_maxBytes;
}

} // namespace qvimg
