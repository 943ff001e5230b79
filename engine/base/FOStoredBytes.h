// Stored values read where they lie in an archive's buffer, for a reader
// that compares a stored record with one it keeps instead of building a new
// one: numbers as the archive stores them (little-endian, their own size)
// and strings in the wide form. Any other form, or the end of the bytes,
// stops the reading: the caller then reads the record as usual.
#pragma once

#include "framework/Types.h"

#include <cstring>
#include <type_traits>

// Whether the n bytes at a and b are equal, eight at a time. A loaded page
// compares each stroke's stored record with the one the strokes before it
// took, and the C runtime's memcmp under Wine goes byte by byte.
inline bool FOSameBytes(const BYTE* a, const BYTE* b, size_t n)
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
