// Icons and cursors: a directory of pictures, each a PNG or a DIB of twice
// the height (colour bits, then a 1-bit mask). The largest, deepest entry is
// read.
#include "imaging/Codecs.h"

#include "imaging/ByteReader.h"
#include "imaging/DibPixels.h"

namespace qvimg {

// Picks one directory entry, then either hands its bytes to DecodePng or decodes the DIB's colour
// rows and applies the mask.
bool DecodeIco(const BYTE* data, size_t size, Picture& out, std::wstring& why)
{
    ByteReader r(data, size);
    uint16_t reserved = r.U16LE();
    uint16_t type = r.U16LE();
    uint16_t count = r.U16LE();
    if (!r.Ok() || reserved != 0 || (type != 1 && type != 2)) {
        why = L"not an icon or cursor file";
        return false;
    }
    if (count == 0) {
        why = L"the icon file holds no picture";
        return false;
    }
    // Each directory entry takes 16 bytes. With the whole directory known to be present, the loop
    // below need not check its reads.
    if (size_t(count) * 16 > r.Left()) {
        why = L"the icon directory lies beyond the data";
        return false;
    }
    int best = -1;
    uint64_t bestScore = 0;
    uint32_t bestOffset = 0, bestBytes = 0;
    for (unsigned i = 0; i < count; ++i) {
        uint8_t w = r.U8(), h = r.U8();
        r.U8();
        r.U8();
        r.U16LE();
        uint16_t bits = r.U16LE();
        uint32_t bytes = r.U32LE();
        uint32_t offset = r.U32LE();
        // The offset is compared with the size before the subtraction, which could otherwise wrap.
        // The minimum of 8 bytes covers the PNG signature test below.
        if (offset < 6 + size_t(count) * 16 || offset > size || bytes > size - offset || bytes < 8)
            continue; // an entry outside the file is passed over
        // The area sits above the low 8 bits, so depth only decides between equal areas: 32 x 32
        // at 32 bits scores 1024 x 256 + 32 = 262176. A side stored as 0 means 256. On a tie the
        // earlier entry stays.
        uint64_t score = (uint64_t(w ? w : 256) * (h ? h : 256)) << 8 | (bits & 0xFF);
        if (best < 0 || score > bestScore)
            best = int(i), bestScore = score, bestOffset = offset, bestBytes = bytes;
    }
    if (best < 0) {
        why = L"every icon entry lies beyond the data";
        return false;
    }
    const BYTE* image = data + bestOffset;
    if (bestBytes >= 8 && std::memcmp(image, "\x89PNG\r\n\x1a\n", 8) == 0)
        return DecodePng(image, bestBytes, out, why);

    DibLayout layout;
    const wchar_t* reason = nullptr;
    if (!ReadDibLayout(image, bestBytes, 0, false, layout, &reason)) {
        why = reason;
        return false;
    }
    // The mask is located by counting plain bottom-up rows, which run-length data does not have,
    // and a height below 2 would leave no rows after halving.
    if (layout.topDown || layout.compression == BI_RLE8 || layout.compression == BI_RLE4 || layout.height < 2) {
        why = L"the icon's bitmap is not supported";
        return false;
    }
    const uint32_t rows = uint32_t(layout.height) / 2;
    size_t colorBytes = 0, maskStride = 0, maskBytes = 0, end = 0;
    // `end` is where the colour bits stop and the mask starts. Mask rows are padded to 4 bytes: 48
    // pixels take 6 bytes, stored as 8.
    if (!MulSize(layout.stride, rows, colorBytes) || !RowBytes(uint32_t(layout.width), 1, 4, maskStride) ||
        !MulSize(maskStride, rows, maskBytes) || !AddSize(layout.bitsOffset, colorBytes, end) || end > bestBytes) {
        why = L"the icon's bits lie beyond the data";
        return false;
    }
    if (!DecodeDibPixels(image, bestBytes, layout, rows, out, why))
        return false;
    // The mask: 1 where the screen shows through. Icons whose mask is cut
    // off are drawn opaque.
    if (!out.alpha && bestBytes - end >= maskBytes) {
        const BYTE* mask = image + end;
        for (uint32_t y = 0; y < rows; ++y) {
            // Mask rows are stored bottom-up. Within a byte the leftmost pixel is the highest bit:
            // x = 10 is bit 5 of byte 1.
            const BYTE* m = mask + size_t(rows - 1 - y) * maskStride;
            BYTE* px = out.Row(y);
            for (uint32_t x = 0; x < out.width; ++x)
                if ((m[x / 8] >> (7 - x % 8)) & 1)
                    px[size_t(x) * 4 + 3] = 0;
        }
        out.alpha = true;
    }
    return true;
}

} // namespace qvimg
