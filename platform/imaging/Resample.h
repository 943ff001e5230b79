// Resampling of BGRA pixels for drawing: a part of the picture stretched to
// a destination size, with filtering (smooth) or by nearest pixel. Output is
// premultiplied by alpha, as AlphaBlend wants it.
#pragma once

#include "imaging/Picture.h"

namespace qvimg {

// The destination is dstW x dstH pixels over the whole picture; only the
// window [x0, x0 + w) x [y0, y0 + h) of it is produced, into out (w * h * 4
// bytes, rows top first).
void Resample(const Picture& src, uint32_t dstW, uint32_t dstH, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h,
              bool smooth, std::vector<BYTE>& out);

} // namespace qvimg
