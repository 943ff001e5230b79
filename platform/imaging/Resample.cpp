#include "imaging/Resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qvimg {
namespace {

// Weights of the source pixels that make one destination pixel along one
// axis: a tent filter as wide as the scale when shrinking (area averaging),
// one pixel wide when enlarging (linear interpolation).
struct Taps
{
    std::vector<uint32_t> first;  // first source index per destination pixel
    std::vector<uint32_t> count;
    std::vector<float> weights;   // count[i] weights from offset[i]
    std::vector<size_t> offset;
};

Taps MakeTaps(uint32_t srcN, uint32_t dstN, uint32_t start, uint32_t n)
{
    Taps t;
    const double scale = double(dstN) / srcN;
    const double support = scale < 1 ? 1.0 / scale : 1.0;
    for (uint32_t i = start; i < start + n; ++i) {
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
        for (size_t k = from; k < t.weights.size(); ++k)
            t.weights[k] = float(t.weights[k] / sum);
        t.count.push_back(uint32_t(t.weights.size() - from));
    }
    return t;
}

// Integer weights summing to 4096 per destination pixel.
std::vector<int32_t> Fixed(const Taps& t)
{
    std::vector<int32_t> f(t.weights.size());
    for (size_t i = 0; i < t.count.size(); ++i) {
        int32_t sum = 0;
        const size_t from = t.offset[i];
        for (uint32_t k = 0; k < t.count[i]; ++k)
            sum += f[from + k] = int32_t(t.weights[from + k] * 4096 + 0.5f);
        f[from] += 4096 - sum; // rounding left-over on the first tap
    }
    return f;
}

// Opaque pictures (every alpha 255): no premultiplying, fixed-point sums.
void ResampleOpaque(const Picture& src, const Taps& tx, const Taps& ty, uint32_t w, uint32_t h, BYTE* out)
{
    const std::vector<int32_t> wx = Fixed(tx), wy = Fixed(ty);
    uint32_t rowLo = ty.first.front(), rowHi = rowLo;
    for (size_t i = 0; i < ty.first.size(); ++i)
        rowHi = std::max(rowHi, ty.first[i] + ty.count[i]);
    const uint32_t rows = rowHi - rowLo;
    // Horizontal pass into 16-bit values (8 bits of colour, 4 of fraction).
    std::vector<uint16_t> mid(size_t(rows) * w * 3);
    for (uint32_t r = 0; r < rows; ++r) {
        const BYTE* row = src.Row(rowLo + r);
        uint16_t* m = mid.data() + size_t(r) * w * 3;
        for (uint32_t x = 0; x < w; ++x, m += 3) {
            int32_t b = 0, g = 0, rd = 0;
            const int32_t* wt = wx.data() + tx.offset[x];
            const BYTE* p = row + size_t(tx.first[x]) * 4;
            for (uint32_t k = 0; k < tx.count[x]; ++k, p += 4) {
                b += p[0] * wt[k];
                g += p[1] * wt[k];
                rd += p[2] * wt[k];
            }
            m[0] = uint16_t((b + 128) >> 8), m[1] = uint16_t((g + 128) >> 8), m[2] = uint16_t((rd + 128) >> 8);
        }
    }
    std::vector<int32_t> acc(size_t(w) * 3);
    for (uint32_t y = 0; y < h; ++y) {
        std::fill(acc.begin(), acc.end(), 0);
        const int32_t* wt = wy.data() + ty.offset[y];
        for (uint32_t k = 0; k < ty.count[y]; ++k) {
            const uint16_t* m = mid.data() + size_t(ty.first[y] - rowLo + k) * w * 3;
            const int32_t weight = wt[k];
            for (size_t i = 0; i < size_t(w) * 3; ++i)
                acc[i] += m[i] * weight;
        }
        BYTE* d = out + size_t(y) * w * 4;
        for (uint32_t x = 0; x < w; ++x, d += 4) {
            for (int c = 0; c < 3; ++c)
                d[c] = BYTE(std::min<int32_t>(255, (acc[size_t(x) * 3 + c] + (1 << 15)) >> 16));
            d[3] = 255;
        }
    }
}

} // namespace

void Resample(const Picture& src, uint32_t dstW, uint32_t dstH, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h,
              bool smooth, BYTE* out)
{
    if (dstW == src.width && dstH == src.height) {
        // Same size: the pixels as they are, premultiplied.
        for (uint32_t y = 0; y < h; ++y) {
            const BYTE* p = src.Row(y0 + y) + size_t(x0) * 4;
            BYTE* d = out + size_t(y) * w * 4;
            for (uint32_t x = 0; x < w; ++x, p += 4, d += 4) {
                const unsigned a = p[3];
                if (a == 255) {
                    std::memcpy(d, p, 4);
                } else {
                    d[0] = BYTE(p[0] * a / 255);
                    d[1] = BYTE(p[1] * a / 255);
                    d[2] = BYTE(p[2] * a / 255);
                    d[3] = BYTE(a);
                }
            }
        }
        return;
    }
    if (!smooth) {
        std::vector<uint32_t> sx(w);
        for (uint32_t x = 0; x < w; ++x)
            sx[x] = std::min(uint32_t((uint64_t(x0 + x) * src.width) / dstW), src.width - 1);
        for (uint32_t y = 0; y < h; ++y) {
            uint32_t sy = std::min(uint32_t((uint64_t(y0 + y) * src.height) / dstH), src.height - 1);
            const BYTE* row = src.Row(sy);
            BYTE* d = out + size_t(y) * w * 4;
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
    if (!src.alpha && src.transIndex < 0 && !src.alphaPalette) {
        ResampleOpaque(src, tx, ty, w, h, out);
        return;
    }
    // Source rows that the vertical taps reach.
    uint32_t rowLo = ty.first.front(), rowHi = rowLo;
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
                float pa = p[3] * wt[k];
                b += p[0] * pa;
                g += p[1] * pa;
                rd += p[2] * pa;
                a += pa;
            }
            m[0] = b / 255, m[1] = g / 255, m[2] = rd / 255, m[3] = a;
        }
    }
    for (uint32_t y = 0; y < h; ++y) {
        BYTE* d = out + size_t(y) * w * 4;
        const float* wt = ty.weights.data() + ty.offset[y];
        for (uint32_t x = 0; x < w; ++x, d += 4) {
            float acc[4] = {0, 0, 0, 0};
            for (uint32_t k = 0; k < ty.count[y]; ++k) {
                const float* m = mid.data() + (size_t(ty.first[y] - rowLo + k) * w + x) * 4;
                for (int c = 0; c < 4; ++c)
                    acc[c] += m[c] * wt[k];
            }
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
