#include "imaging/Jpeg2000Size.h"

#include "imaging/Picture.h"

#include <cstring>

namespace qvimg {
namespace {

uint32_t Big16(const BYTE* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t Big32(const BYTE* p) { return Big16(p) << 16 | Big16(p + 2); }
uint64_t Big64(const BYTE* p) { return uint64_t(Big32(p)) << 32 | Big32(p + 4); }

// The offset of the code stream inside a JP2 file: the contents of the
// first top-level 'jp2c' box, or size when there is none.
size_t FindCodeStream(const BYTE* data, size_t size)
{
    size_t at = 0;
    while (size - at >= 8) {
        uint64_t length = Big32(data + at);
        const bool codeStream = std::memcmp(data + at + 4, "jp2c", 4) == 0;
        size_t header = 8;
        if (length == 1) {
            if (size - at < 16)
                return size;
            length = Big64(data + at + 8);
            header = 16;
        } else if (length == 0) {
            length = size - at; // the last box runs to the end of the file
        }
        if (length < header || length > size - at)
            return size;
        if (codeStream)
            return at + header;
        at += size_t(length);
    }
    return size;
}

uint64_t TilesAcross(uint64_t end, uint64_t tileOrigin, uint64_t tileSize)
{
    return (end - tileOrigin + tileSize - 1) / tileSize;
}

} // namespace

bool ReadJpeg2000Size(const BYTE* data, size_t size, Jpeg2000Size& out, std::wstring& why)
{
    out = Jpeg2000Size();
    size_t at = 0;
    if (size >= 12 && std::memcmp(data, "\0\0\0\x0cjP  \r\n\x87\n", 12) == 0)
        at = FindCodeStream(data, size);
    // SOC and SIZ, then the marker's length, capabilities, eight 32-bit
    // sizes and offsets and the component count; then three bytes per
    // component.
    constexpr size_t kFixed = 4 + 2 + 2 + 8 * 4 + 2;
    if (at >= size || size - at < kFixed || std::memcmp(data + at, "\xff\x4f\xff\x51", 4) != 0) {
        why = L"damaged JPEG 2000 file: no size marker";
        return false;
    }
    const BYTE* siz = data + at + 4;
    const uint32_t length = Big16(siz);
    const uint64_t x1 = Big32(siz + 4), y1 = Big32(siz + 8);
    const uint64_t x0 = Big32(siz + 12), y0 = Big32(siz + 16);
    const uint64_t tileWidth = Big32(siz + 20), tileHeight = Big32(siz + 24);
    const uint64_t tileX0 = Big32(siz + 28), tileY0 = Big32(siz + 32);
    const uint32_t components = Big16(siz + 36);
    if (components == 0 || length != 38 + 3 * components || size - at - 4 < length) {
        why = L"damaged JPEG 2000 file: damaged size marker";
        return false;
    }
    // The picture area must lie in the first tile's reach and the tiles
    // must have a size, as the code-stream rules say.
    if (x0 >= x1 || y0 >= y1 || tileWidth == 0 || tileHeight == 0 || tileX0 > x0 || tileY0 > y0 ||
        tileX0 + tileWidth <= x0 || tileY0 + tileHeight <= y0) {
        why = L"damaged JPEG 2000 file: damaged size marker";
        return false;
    }
    for (uint32_t c = 0; c < components; ++c) {
        const BYTE* comp = siz + 38 + 3 * c;
        if ((comp[0] & 0x7F) > 37 || comp[1] == 0 || comp[2] == 0) {
            why = L"damaged JPEG 2000 file: damaged size marker";
            return false;
        }
    }
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.tiles = TilesAcross(x1, tileX0, tileWidth) * TilesAcross(y1, tileY0, tileHeight);
    out.components = components;
    return true;
}

bool CheckJpeg2000Size(const BYTE* data, size_t size, std::wstring& why)
{
    Jpeg2000Size s;
    if (!ReadJpeg2000Size(data, size, s, why))
        return false;
    if (s.width > kMaxSide || s.height > kMaxSide || s.width * s.height > kMaxPixels || s.components > 4 ||
        s.tiles > kMaxJpeg2000Tiles) {
        why = L"the JPEG 2000 picture's size, tiles or components are out of range";
        return false;
    }
    return true;
}

} // namespace qvimg
