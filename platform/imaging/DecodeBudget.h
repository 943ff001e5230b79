// What one decode may take from the heap and the clock beyond the picture
// it fills. The codec libraries allocate through it, so that a tiny damaged
// file cannot make a library reserve and touch gigabytes, or loop for
// minutes, before it refuses. The budget grows with the input (a small file
// cannot hold a large picture) and never passes what the largest accepted
// picture needs.
#pragma once

#include "imaging/Picture.h"

#include <cstddef>
#include <cstdint>

namespace qvimg {

class DecodeBudget
{
public:
    // pixelsPerByte: the most pixels one byte of the format can stand for.
    // The budget is the decode's budget on this thread until it goes.
    DecodeBudget(size_t inputSize, uint64_t pixelsPerByte);
    ~DecodeBudget();
    DecodeBudget(const DecodeBudget&) = delete;
    DecodeBudget& operator=(const DecodeBudget&) = delete;

    size_t Limit() const { return m_limit; }
    size_t Used() const { return m_used; }
    // Whether the decode has run longer than any picture needs.
    bool Expired() const;

    // The budget of the decode running on this thread; null outside one.
    static DecodeBudget* Current();

    // malloc and free counting against the current budget (outside a decode
    // they only count nothing). Allocate returns null past the budget.
    static void* Allocate(size_t n, bool zeroed);
    static void Free(void* p);

    // Bytes every decode may take whatever its input, and bytes per pixel a
    // codec's working buffers may take beyond that.
    static const size_t kBaseBytes = size_t(16) << 20;
    static const size_t kBytesPerPixel = 16;
    // Time any accepted picture decodes in, with room for a busy machine.
    static const unsigned kMaxMilliseconds = 4000;

private:
    size_t m_limit;
    size_t m_used;
    unsigned long long m_start;
    DecodeBudget* m_pPrevious;
};

// Lowers, on this thread while it lives, the most pixels a decoded picture
// may hold and the most bytes any decode's budget allows. A reader of many
// pictures it only shows small (the gallery) keeps each decode within what
// it can afford, whatever the files claim; pictures beyond are refused as
// too large. Ceilings nest: an inner one never raises an outer one.
class DecodeCeiling
{
public:
    DecodeCeiling(uint64_t maxPixels, size_t maxBytes);
    ~DecodeCeiling();
    DecodeCeiling(const DecodeCeiling&) = delete;
    DecodeCeiling& operator=(const DecodeCeiling&) = delete;

    // The ceilings in force on this thread (the layer's own limits outside
    // any ceiling).
    static uint64_t MaxPixels();
    static size_t MaxBytes();

private:
    uint64_t m_previousPixels;
    size_t m_previousBytes;
};

} // namespace qvimg
