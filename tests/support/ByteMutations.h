// Byte-level damage for the fuzzers: int32 fields set to the edges at
// every offset in turn, and random flips, cuts, insertions and deletions.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace fuzz {

typedef std::vector<BYTE> Bytes;

inline size_t Below(std::mt19937& rng, size_t n)
{
    return n == 0 ? 0 : size_t(rng() % n);
}

// Input k: an int32 at offset k % (size - 3) set to edge k / (size - 3).
inline Bytes EdgeEdit(const Bytes& v, unsigned long long k)
{
    static const uint32_t edges[] = {0, 1, 0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 0x7FFFFFFE, 0x80000001,
                                     (1u << 22) + 1, uint32_t(-(1 << 22) - 1), 0xFFFF, 0x10000};
    if (v.size() < 4)
        return v;
    Bytes out = v;
    const size_t at = size_t(k % (v.size() - 3));
    const uint32_t x = edges[(k / (v.size() - 3)) % (sizeof(edges) / sizeof(edges[0]))];
    for (int b = 0; b < 4; ++b)
        out[at + b] = BYTE(x >> (8 * b));
    return out;
}

// One of: bits flipped, cut short, a byte replaced, bytes inserted, bytes
// deleted.
inline Bytes ByteDamage(Bytes v, std::mt19937& rng)
{
    if (v.empty())
        return v;
    switch (Below(rng, 5)) {
    case 0:
        for (unsigned n = 1 + unsigned(Below(rng, 4)); n > 0; --n)
            v[Below(rng, v.size())] ^= BYTE(1u << Below(rng, 8));
        break;
    case 1: v.resize(Below(rng, v.size())); break;
    case 2: v[Below(rng, v.size())] = BYTE(rng()); break;
    case 3: {
        Bytes extra(1 + Below(rng, 16));
        for (BYTE& b : extra)
            b = BYTE(rng());
        v.insert(v.begin() + long(Below(rng, v.size() + 1)), extra.begin(), extra.end());
        break;
    }
    default: {
        const size_t at = Below(rng, v.size());
        v.erase(v.begin() + long(at), v.begin() + long(std::min(v.size(), at + 1 + Below(rng, 16))));
        break;
    }
    }
    return v;
}

} // namespace fuzz
