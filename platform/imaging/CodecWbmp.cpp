// Wireless bitmap (type 0): a tiny header of variable-length integers and
// one bit a pixel, 1 white.
#include "imaging/Codecs.h"

#include "imaging/ByteReader.h"

namespace qvimg {
namespace {

// A multi-byte integer: seven bits a byte, high bit set on all but the last.
bool ReadVarInt(ByteReader& r, uint32_t& value)
{
    value = 0;
    for (int i = 0; i < 4; ++i) {
        uint8_t b = r.U8();
        if (!r.Ok())
            return false;
        value = value << 7 | (b & 0x7F);
        if ((b & 0x80) == 0)
            return true;
    }
    return false;
}

} // namespace

bool DecodeWbmp(const BYTE* data, size_t size, Picture& out, std::wstring& why)
{
    ByteReader r(data, size);
    uint32_t type = 0, width = 0, height = 0;
    if (!ReadVarInt(r, type) || type != 0 || r.U8() != 0 || !r.Ok() || !ReadVarInt(r, width) ||
        !ReadVarInt(r, height)) {
        why = L"not a WBMP file";
        return false;
    }
    size_t stride = 0, need = 0;
    if (width == 0 || height == 0 || !RowBytes(width, 1, 1, stride) || !MulSize(stride, height, need) ||
        need > r.Left()) {
        why = width == 0 || height == 0 ? L"the WBMP file has no pixels" : L"the WBMP file's pixels lie beyond the data";
        return false;
    }
    if (!out.Allocate(width, height, why))
        return false;
    const BYTE* bits = r.Take(need);
    for (uint32_t y = 0; y < height; ++y) {
        BYTE* dst = out.Row(y);
        const BYTE* row = bits + size_t(y) * stride;
        for (uint32_t x = 0; x < width; ++x, dst += 4) {
            BYTE v = ((row[x / 8] >> (7 - x % 8)) & 1) ? 255 : 0;
            dst[0] = dst[1] = dst[2] = v;
            dst[3] = 255;
        }
    }
    out.bpp = 1;
    out.palette = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
    return true;
}

} // namespace qvimg
