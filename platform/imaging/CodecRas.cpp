// Sun raster: 1, 8, 24 and 32 bits, raw or byte-run encoded, with an
// optional RGB colour map; rows padded to 16 bits.
#include "imaging/Codecs.h"

#include "imaging/ByteReader.h"

namespace qvimg {

// Decodes a Sun raster file into a Picture with four bytes per pixel, blue first and alpha 255.
// The eight big-endian header words are read and checked, then the colour map, then the pixel
// data, in the order they lie in the file. Both raw and run-encoded data end up in one flat buffer
// of padded rows, so the pixel loop needs no knowledge of runs. Picture memory is taken only after
// the data has been unpacked.
bool DecodeRas(const BYTE* data, size_t size, Picture& out, std::wstring& why)
{
    ByteReader r(data, size);
    const uint32_t magic = r.U32BE(), width = r.U32BE(), height = r.U32BE(), depth = r.U32BE();
    r.U32BE(); // length: often 0
    const uint32_t type = r.U32BE(), mapType = r.U32BE(), mapLength = r.U32BE();
    if (!r.Ok() || magic != 0x59A66A95) {
        why = L"not a Sun raster file";
        return false;
    }
    if ((depth != 1 && depth != 8 && depth != 24 && depth != 32) || type > 3 || mapType > 1 ||
        (mapType == 0 && mapLength != 0)) {
        why = L"the Sun raster file's layout is not supported";
        return false;
    }
    std::vector<RGBQUAD> map;
    if (mapType == 1) {
        const BYTE* p = r.Take(mapLength);
        if (p == nullptr || mapLength % 3 != 0 || mapLength / 3 > 256) {
            why = L"the Sun raster file's colour map is damaged";
            return false;
        }
        const uint32_t n = mapLength / 3;
        // The map holds all reds, then all greens, then all blues. With n = 4, entry 1 has its red
        // at p[1], its green at p[5] and its blue at p[9].
        for (uint32_t i = 0; i < n; ++i)
            map.push_back(RGBQUAD{p[2 * n + i], p[n + i], p[i], 0});
    }
    size_t stride = 0, total = 0;
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || !RowBytes(width, depth, 2, stride) ||
        !MulSize(stride, height, total)) {
        why = L"the Sun raster file's size is out of range";
        return false;
    }
    // A three-byte run gives at most 256 bytes.
    if ((type != 2 && total > r.Left()) || (type == 2 && total / 256 > r.Left())) {
        why = L"the Sun raster file's pixels lie beyond the data";
        return false;
    }
    std::vector<BYTE> plain(total);
    if (type != 2) {
        r.Read(plain.data(), total);
    } else {
        size_t done = 0;
        while (done < total) {
            BYTE b = r.U8();
            size_t n = 1;
            // 0x80 introduces a run: 80 05 07 stands for six bytes of 07, while 80 00 is a single
            // literal 80. Any other byte stands for itself.
            if (b == 0x80) {
                BYTE count = r.U8();
                if (count != 0) {
                    n = size_t(count) + 1;
                    b = r.U8();
                }
            }
            if (!r.Ok()) {
                why = L"the Sun raster file's pixels are cut short";
                return false;
            }
            // A run may cross row ends, as the rows form one stream here; what exceeds total is
            // dropped.
            for (size_t i = 0; i < n && done < total; ++i)
                plain[done++] = b;
        }
    }
    if (!out.Allocate(width, height, why))
        return false;
    const bool rgbOrder = type == 3;
    for (uint32_t y = 0; y < height; ++y) {
        const BYTE* row = plain.data() + size_t(y) * stride;
        BYTE* dst = out.Row(y);
        for (uint32_t x = 0; x < width; ++x, dst += 4) {
            dst[3] = 255;
            if (depth == 1 || depth == 8) {
                unsigned index = depth == 8 ? row[x] : (row[x / 8] >> (7 - x % 8)) & 1;
                if (!map.empty()) {
                    // An index beyond the map shows as black.
                    RGBQUAD c = index < map.size() ? map[index] : RGBQUAD{0, 0, 0, 0};
                    dst[0] = c.rgbBlue, dst[1] = c.rgbGreen, dst[2] = c.rgbRed;
                } else if (depth == 1) {
                    dst[0] = dst[1] = dst[2] = index ? 0 : 255; // 1 is black
                } else {
                    dst[0] = dst[1] = dst[2] = BYTE(index);
                }
                continue;
            }
            // In 32-bit pixels the first byte is padding, so the colours start one byte in.
            const BYTE* p = row + size_t(x) * (depth / 8) + (depth == 32 ? 1 : 0);
            dst[0] = rgbOrder ? p[2] : p[0];
            dst[1] = p[1];
            dst[2] = rgbOrder ? p[0] : p[2];
        }
    }
    out.bpp = WORD(depth);
    out.palette = map;
    return true;
}

} // namespace qvimg
