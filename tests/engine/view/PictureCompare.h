// A white 32-bit picture to draw into with GDI, and a comparison of two
// drawings of the same thing that forgives only pixels at their edges.
#pragma once

#include "engine/base/FODibSection.h"
#include "framework/Types.h"

#include <algorithm>
#include <vector>

namespace viewtest {

const DWORD kWhitePixel = 0xFFFFFF;

// A white top-down 32-bit DIB section selected into a memory DC.
class WhitePicture
{
public:
    WhitePicture(int nWidth, int nHeight) : m_nWidth(nWidth), m_nHeight(nHeight)
    {
        void* pBits = nullptr;
        m_hBitmap = FOCreateDibSection32(nullptr, nWidth, nHeight, TRUE, &pBits);
        m_pPixels = static_cast<DWORD*>(pBits);
        m_hdc = ::CreateCompatibleDC(nullptr);
        if (m_hBitmap && m_hdc)
            m_hOld = ::SelectObject(m_hdc, m_hBitmap);
        if (m_pPixels)
            std::fill_n(m_pPixels, size_t(nWidth) * nHeight, kWhitePixel);
    }
    ~WhitePicture()
    {
        if (m_hdc) {
            ::SelectObject(m_hdc, m_hOld);
            ::DeleteDC(m_hdc);
        }
        if (m_hBitmap)
            ::DeleteObject(m_hBitmap);
    }
    WhitePicture(const WhitePicture&) = delete;
    WhitePicture& operator=(const WhitePicture&) = delete;

    bool Ready() const { return m_pPixels && m_hdc && m_hOld; }
    HDC Dc() const { return m_hdc; }
    DWORD* Pixels() const { return m_pPixels; }
    DWORD At(int x, int y) const { return m_pPixels[size_t(y) * m_nWidth + x]; }
    // The pixels once GDI has finished drawing.
    std::vector<DWORD> Copy() const
    {
        ::GdiFlush();
        return std::vector<DWORD>(m_pPixels, m_pPixels + size_t(m_nWidth) * m_nHeight);
    }

private:
    int m_nWidth, m_nHeight;
    HBITMAP m_hBitmap = nullptr;
    DWORD* m_pPixels = nullptr;
    HDC m_hdc = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

struct EdgeDifference
{
    int drawn = 0;     // pixels the expected drawing changed
    int differing = 0; // pixels the two drawings disagree on
    int strayed = 0;   // of those, the ones with no agreed drawn pixel next to them
};

// Two drawings on white of the same size: a differing pixel is forgiven as
// an edge pixel only when a pixel within one pixel of it is drawn alike in
// both.
inline EdgeDifference CompareAtEdges(const std::vector<DWORD>& expected, const std::vector<DWORD>& actual, int nWidth,
                                     int nHeight)
{
    EdgeDifference d;
    auto agreedInk = [&](int x, int y) {
        const size_t i = size_t(y) * nWidth + x;
        return expected[i] != kWhitePixel && expected[i] == actual[i];
    };
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x) {
            const size_t i = size_t(y) * nWidth + x;
            d.drawn += expected[i] != kWhitePixel;
            if (expected[i] == actual[i])
                continue;
            ++d.differing;
            bool bNearInk = false;
            for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, nHeight - 1) && !bNearInk; ++ny)
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, nWidth - 1) && !bNearInk; ++nx)
                    bNearInk = agreedInk(nx, ny);
            d.strayed += !bNearInk;
        }
    return d;
}

// Whether the difference is one of edges only, and small: at most one pixel
// in 50 of what was drawn.
inline bool OnlyAtEdges(const EdgeDifference& d)
{
    return d.strayed == 0 && d.differing * 50 <= d.drawn;
}

} // namespace viewtest
