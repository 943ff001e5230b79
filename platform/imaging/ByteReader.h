// Bounds-checked reading of a picture file held in memory, and size
// arithmetic that reports overflow instead of wrapping. Every reader of our
// own goes through these, so no reader indexes raw input by hand.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qvimg {

// a * b, false when it does not fit in size_t.
inline bool MulSize(size_t a, size_t b, size_t& out)
{
    return !__builtin_mul_overflow(a, b, &out);
}
inline bool AddSize(size_t a, size_t b, size_t& out)
{
    return !__builtin_add_overflow(a, b, &out);
}
// Bytes of one row of `width` pixels of `bits` bits, padded to `align` bytes.
inline bool RowBytes(uint64_t width, unsigned bits, unsigned align, size_t& out)
{
    uint64_t b = 0;
    if (__builtin_mul_overflow(width, uint64_t(bits), &b) || b > (uint64_t(1) << 40))
        return false;
    uint64_t bytes = (b + 7) / 8;
    bytes = (bytes + align - 1) / align * align;
    out = size_t(bytes);
    return true;
}

class ByteReader
{
public:
    ByteReader(const BYTE* data, size_t size) : m_data(data), m_size(size) {}

    size_t Size() const { return m_size; }
    size_t Pos() const { return m_pos; }
    size_t Left() const { return m_size - m_pos; }
    bool Ok() const { return m_ok; }
    const BYTE* Data() const { return m_data; }

    // Moves to an absolute offset; past the end marks the reader failed.
    bool Seek(size_t pos)
    {
        if (pos > m_size)
            return m_ok = false;
        m_pos = pos;
        return true;
    }
    bool Skip(size_t n) { return n <= Left() ? (m_pos += n, true) : (m_ok = false); }

    // n bytes at the current position, or null (and failed) when fewer are left.
    const BYTE* Take(size_t n)
    {
        if (n > Left()) {
            m_ok = false;
            return nullptr;
        }
        const BYTE* p = m_data + m_pos;
        m_pos += n;
        return p;
    }
    bool Read(void* dst, size_t n)
    {
        const BYTE* p = Take(n);
        if (p != nullptr)
            std::memcpy(dst, p, n);
        return p != nullptr;
    }

    // Reading past the end gives 0 and marks the reader failed; callers test
    // Ok() once after a group of fields.
    uint8_t U8() { const BYTE* p = Take(1); return p ? p[0] : 0; }
    uint16_t U16LE() { const BYTE* p = Take(2); return p ? uint16_t(p[0] | p[1] << 8) : 0; }
    uint16_t U16BE() { const BYTE* p = Take(2); return p ? uint16_t(p[0] << 8 | p[1]) : 0; }
    uint32_t U32LE()
    {
        const BYTE* p = Take(4);
        return p ? uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24 : 0;
    }
    uint32_t U32BE()
    {
        const BYTE* p = Take(4);
        return p ? uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]) : 0;
    }
    int32_t S32LE() { return int32_t(U32LE()); }

private:
    const BYTE* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_ok = true;
};

inline uint16_t PeekU16LE(const BYTE* p) { return uint16_t(p[0] | p[1] << 8); }
inline uint32_t PeekU32LE(const BYTE* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Little-endian output for the writers.
inline void PutU16LE(std::vector<BYTE>& out, uint32_t v)
{
    out.push_back(BYTE(v));
    out.push_back(BYTE(v >> 8));
}
inline void PutU32LE(std::vector<BYTE>& out, uint32_t v)
{
    PutU16LE(out, v & 0xFFFF);
    PutU16LE(out, v >> 16);
}

} // namespace qvimg
