// Stored values read where they lie in an archive's buffer, for a reader
// that compares a stored record with one it keeps instead of building a new
// one: numbers as the archive stores them (little-endian, their own size)
// and strings in the wide form. Any other form, or the end of the bytes,
// stops the reading: the caller then reads the record as usual.
#pragma once

#include "framework/Types.h"

#include <cstring>
#include <emmintrin.h>
#include <type_traits>

// Whether the n bytes at a and b are equal, sixteen at a time. A loaded page
// compares each stroke's stored record with the one the strokes before it
// took, and the C runtime's memcmp under Wine goes byte by byte.
inline bool FOSameBytes(const BYTE* a, const BYTE* b, size_t n)
{
    if (n < 16)
    {
        unsigned long long diff = 0;
        size_t i = 0;
        for (; i + 8 <= n; i += 8)
        {
            unsigned long long x, y;
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            diff |= x ^ y;
        }
        for (; i < n; ++i)
            diff |= static_cast<unsigned long long>(a[i] ^ b[i]);
        return diff == 0;
    }
    // Four blocks a step, then the rest; the last block overlaps the one
    // before it: no byte-wise tail.
    const auto block = [&](size_t i) {
        return _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i)),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i)));
    };
    __m128i diff = _mm_setzero_si128(), diff2 = _mm_setzero_si128();
    size_t i = 0;
    for (; i + 64 < n; i += 64)
    {
        diff = _mm_or_si128(diff, _mm_or_si128(block(i), block(i + 16)));
        diff2 = _mm_or_si128(diff2, _mm_or_si128(block(i + 32), block(i + 48)));
    }
    for (; i + 16 < n; i += 16)
        diff = _mm_or_si128(diff, block(i));
    diff = _mm_or_si128(_mm_or_si128(diff, diff2), block(n - 16));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(diff, _mm_setzero_si128())) == 0xFFFF;
}

// The offset of the first byte where the n bytes at a and b differ, n when
// they are equal: a reader that finds a mismatch learns where records differ.
inline size_t FOFirstDifference(const BYTE* a, const BYTE* b, size_t n)
{
    size_t i = 0;
    for (; i + 16 <= n; i += 16)
    {
        const int nSame = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i)),
                                                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i))));
        if (nSame != 0xFFFF)
            return i + static_cast<size_t>(__builtin_ctz(~nSame & 0xFFFF));
    }
    for (; i < n; ++i)
        if (a[i] != b[i])
            return i;
    return n;
}

class FOStoredBytes
{
public:
    FOStoredBytes(const BYTE* p, UINT n) : m_pStart(p), m_p(p), m_pEnd(p + n) {}

    // False once a value could not be read.
    bool IsGood() const { return m_bGood; }
    // The bytes read so far.
    UINT GetUsed() const { return static_cast<UINT>(m_p - m_pStart); }

    template<class T> bool Take(T& value)
    {
        static_assert(std::is_integral<T>::value, "a stored number");
        if (!m_bGood || static_cast<size_t>(m_pEnd - m_p) < sizeof(T))
            return m_bGood = false;
        std::memcpy(&value, m_p, sizeof(T));
        m_p += sizeof(T);
        return true;
    }

    // A string stored in the wide form: where its characters lie (as bytes,
    // which need not be aligned) and how many there are.
    bool TakeWide(const BYTE*& pChars, int& nLength)
    {
        BYTE bLength = 0;
        WORD wLength = 0;
        // 0xFF and 0xFFFE mark the wide form; a narrow string starts otherwise.
        if (!Take(bLength) || bLength != 0xFF || !Take(wLength) || wLength != 0xFFFE || !Take(bLength))
            return m_bGood = false;
        size_t nChars = bLength;
        if (bLength == 0xFF)
        {
            if (!Take(wLength))
                return false;
            nChars = wLength;
            if (wLength == 0xFFFF)
            {
                DWORD dwLength = 0;
                if (!Take(dwLength) || dwLength > 0x7FFFFFFF)
                    return m_bGood = false;
                nChars = dwLength;
            }
        }
        if (static_cast<size_t>(m_pEnd - m_p) / sizeof(wchar_t) < nChars)
            return m_bGood = false;
        pChars = m_p;
        nLength = static_cast<int>(nChars);
        m_p += nChars * sizeof(wchar_t);
        return true;
    }

private:
    const BYTE* m_pStart;
    const BYTE* m_p;
    const BYTE* m_pEnd;
    bool m_bGood = true;
};
