// The last resampled drawing of a CxImage, kept in a DIB section so that
// drawing the picture again at the same size costs one blit.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdint>

namespace qvimg {

struct DrawCache
{
    // What was resampled: the destination size over the whole picture, the
    // window of it produced, and the filter.
    uint32_t dstW = 0, dstH = 0, x0 = 0, y0 = 0, w = 0, h = 0;
    bool smooth = false;
    HBITMAP dib = nullptr;
    BYTE* bits = nullptr;  // premultiplied BGRA, w * h, top row first

    DrawCache() = default;
    DrawCache(const DrawCache&) = delete;
    DrawCache& operator=(const DrawCache&) = delete;
    ~DrawCache()
    {
        if (dib != nullptr)
            DeleteObject(dib);
    }
    bool Matches(uint32_t dw, uint32_t dh, uint32_t x, uint32_t y, uint32_t ww, uint32_t hh, bool s) const
    {
        return dib != nullptr && dw == dstW && dh == dstH && x == x0 && y == y0 && ww == w && hh == h && s == smooth;
    }
};

} // namespace qvimg
