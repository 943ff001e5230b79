/*
 * Scales a window of a picture to premultiplied BGRA in one of two ways. Without smoothing, each
 * output pixel copies one source pixel found by integer division. With smoothing, MakeTaps works
 * out the source range and weights for each axis, a horizontal pass writes weighted rows into a
 * float buffer, and a vertical pass combines those rows into out. The horizontal pass must come
 * first, because the vertical one reads only its buffer.
 */
#include "imaging/Resample.h"

#include <algorithm>
#include <cmath>

namespace qvimg {
namespace {

// Weights of the source pixels that make one destination pixel along one
// axis: a tent filter as wide as the scale when shrinking (area averaging),
// one pixel wide when enlarging (linear interpolation).
struct Taps
{
    // The arrays run in parallel, and entry 0 belongs to the first pixel of the window, not of the
    // whole destination.
    std::vector<uint32_t> first;  // first source index per destination pixel
    std::vector<uint32_t> count;
    std::vector<float> weights;   // count[i] weights from offset[i]
    std::vector<size_t> offset;
};

// Shrinking 4 pixels to 2 gives support 2; destination pixel 0 has its centre at 1.0, raw weights
// 0.75, 0.75, 0.25, 0 and, after division by 1.75, about 0.43, 0.43, 0.14, 0.
Taps MakeTaps(uint32_t srcN, uint32_t dstN, uint32_t start, uint32_t n)
{
    Taps t;
    const double scale = double(dstN) / srcN;
    const double support = scale < 1 ? 1.0 / scale : 1.0;
    for (uint32_t i = start; i < start + n; ++i) {
        // Pixel centres lie at half positions, so both scales line up at the picture's edges and
        // the result does not shift.
        const double center = (i + 0.5) / scale;
        int lo = int(std::floor(center - support));
        int hi = int(std::ceil(center + support));
        lo = std::max(lo, 0);
        hi = std::min(hi, int(srcN) - 1);
        t.first.push_back(uint32_t(lo));
        t.offset.push_back(t.weights.size());
        double sum = 0;
        size_t from = t.weights.size();
        for (int s = lo; s <= hi; ++s) {
            double d = std::fabs((s + 0.5) - center) / support;
            double w = d < 1 ? 1 - d : 0;
            t.weights.push_back(float(w));
            sum += w;
        }
        if (sum <= 0) {
            // Degenerate: take the nearest pixel.
            t.weights.resize(from);
            int s = std::min(std::max(int(center), 0), int(srcN) - 1);
            t.first.back() = uint32_t(s);
            t.weights.push_back(1.f);
            sum = 1;
        }
        // Weights cut off at the picture's edge are made up for here: they add up to 1 again, so
        // borders do not fade.
        for (size_t k = from; k < t.weights.size(); ++k)
            t.weights[k] = float(t.weights[k] / sum);
        t.count.push_back(uint32_t(t.weights.size() - from));
    }
    return t;
}

} // namespace

void Resample(const Picture& src, uint32_t dstW, uint32_t dstH, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h,
              bool smooth, std::vector<BYTE>& out)
{
    out.assign(size_t(w) * h * 4, 0);
    if (!smooth) {
        // The column map is the same for every row, so it is worked out once; going from 4 columns
        // to 2 it picks columns 0 and 2.
        std::vector<uint32_t> sx(w);
        for (uint32_t x = 0; x < w; ++x)
            sx[x] = std::min(uint32_t((uint64_t(x0 + x) * src.width) / dstW), src.width - 1);
        for (uint32_t y = 0; y < h; ++y) {
            uint32_t sy = std::min(uint32_t((uint64_t(y0 + y) * src.height) / dstH), src.height - 1);
            const BYTE* row = src.Row(sy);
            BYTE* d = out.data() + size_t(y) * w * 4;
            for (uint32_t x = 0; x < w; ++x, d += 4) {
                const BYTE* p = row + size_t(sx[x]) * 4;
                unsigned a = p[3];
                d[0] = BYTE(p[0] * a / 255);
                d[1] = BYTE(p[1] * a / 255);
                d[2] = BYTE(p[2] * a / 255);
                d[3] = BYTE(a);
            }
        }
        return;
    }

    const Taps tx = MakeTaps(src.width, dstW, x0, w);
    const Taps ty = MakeTaps(src.height, dstH, y0, h);
    // Source rows that the vertical taps reach.
    uint32_t rowLo = ty.first.front(), rowHi = rowLo;
    // Centres rise with y, so the first tap holds the lowest row; rowHi ends one past the highest
    // row used.
    for (size_t i = 0; i < ty.first.size(); ++i)
        rowHi = std::max(rowHi, ty.first[i] + ty.count[i]);
    // Horizontal pass on premultiplied values, rows rowLo..rowHi-1.
    const uint32_t rows = rowHi - rowLo;
    std::vector<float> mid(size_t(rows) * w * 4);
    for (uint32_t r = 0; r < rows; ++r) {
        const BYTE* row = src.Row(rowLo + r);
        float* m = mid.data() + size_t(r) * w * 4;
        for (uint32_t x = 0; x < w; ++x, m += 4) {
            float b = 0, g = 0, rd = 0, a = 0;
            const float* wt = tx.weights.data() + tx.offset[x];
            const BYTE* p = row + size_t(tx.first[x]) * 4;
            for (uint32_t k = 0; k < tx.count[x]; ++k, p += 4) {
                // Weighting colour by alpha keeps the hidden colour of transparent pixels from
                // bleeding into their neighbours.
                float pa = p[3] * wt[k];
                b += p[0] * pa;
                g += p[1] * pa;
                rd += p[2] * pa;
                a += pa;
            }
            // Colour sums carry an extra factor of 255 from alpha, which is divided out here;
            // alpha itself stays on the 0 to 255 scale.
            m[0] = b / 255, m[1] = g / 255, m[2] = rd / 255, m[3] = a;
        }
    }
    for (uint32_t y = 0; y < h; ++y) {
        BYTE* d = out.data() + size_t(y) * w * 4;
        const float* wt = ty.weights.data() + ty.offset[y];
        for (uint32_t x = 0; x < w; ++x, d += 4) {
            float acc[4] = {0, 0, 0, 0};
            for (uint32_t k = 0; k < ty.count[y]; ++k) {
                const float* m = mid.data() + (size_t(ty.first[y] - rowLo + k) * w + x) * 4;
                for (int c = 0; c < 4; ++c)
                    acc[c] += m[c] * wt[k];
            }
            // Premultiplied colour may not exceed its alpha, so colours are capped by a before
            // rounding and by the stored alpha after it.
            float a = std::min(std::max(acc[3], 0.f), 255.f);
            for (int c = 0; c < 3; ++c)
                d[c] = BYTE(std::min(std::max(acc[c], 0.f), a) + 0.5f);
            d[3] = BYTE(a + 0.5f);
            for (int c = 0; c < 3; ++c)
                if (d[c] > d[3])
                    d[c] = d[3];
        }
    }
}

} // namespace qvimg
