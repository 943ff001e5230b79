/*
 * Turns palette, masked, 24-bit and run-length DIB bits into BGRA rows, top row first.
 * DecodeDibPixels takes offsets and sizes from the layout, fills the picture's palette, then
 * either hands the bits to DecodeRle or unpacks the rows itself, with Field scaling masked
 * colours. Run-length bits are gone through twice, first without a picture and then with one. The
 * layout must come from a successful ReadDibLayout on the same block, since the colour table is
 * read here without a further check.
 */
#include "imaging/DibPixels.h"

#include "imaging/ByteReader.h"

namespace qvimg {
namespace {

// Scales a masked field of a 16- or 32-bit pixel to 0..255.
struct Field
{
    unsigned shift = 0;
    unsigned bits = 0;

    // The lowest run of set bits gives the field: 0x03E0 gives shift 5 and bits 5. Wider fields
    // keep their top eight bits, so 0x3FF00000 ends with shift 22 and bits 8. An empty mask leaves
    // bits at 0, for which Get returns 0.
    explicit Field(DWORD mask)
    {
        if (mask == 0)
            return;
        while ((mask & 1) == 0) {
            mask >>= 1;
            ++shift;
        }
        while (mask & 1) {
            mask >>= 1;
            ++bits;
        }
        if (bits > 8) {
            shift += bits - 8;
            bits = 8;
        }
    }
    BYTE Get(uint32_t v) const
    {
        if (bits == 0)
            return 0;
        uint32_t x = (v >> shift) & ((1u << bits) - 1);
        if (bits == 8)
            return BYTE(x);
        // Repeat the bits to fill eight (5 bits 11111 -> 255).
        uint32_t out = 0;
        // Five bits 10011 (19) become 1001110011 (627) after two rounds, and dropping the lowest
        // two bits gives 156.
        int filled = 0;
        while (filled < 8) {
            out = (out << bits) | x;
            filled += bits;
        }
        return BYTE(out >> (filled - 8));
    }
};

// An index beyond the palette leaves the colour bytes as they were and sets only the fourth byte.
void PutPaletteColor(BYTE* px, const std::vector<RGBQUAD>& palette, unsigned index)
{
    if (index < palette.size()) {
        px[0] = palette[index].rgbBlue;
        px[1] = palette[index].rgbGreen;
        px[2] = palette[index].rgbRed;
    }
    px[3] = 255;
}

// Run-length bits: pixels outside every run stay palette entry 0. Without
// a picture the runs are only walked: whether they hold together is known
// before the picture takes its memory.
bool DecodeRle(const BYTE* bits, size_t size, const DibLayout& l, uint32_t rows, Picture* pOut,
               std::wstring& why)
{
    const bool four = l.compression == BI_RLE4;
    if (pOut != nullptr)
        for (uint32_t y = 0; y < rows; ++y)
            for (uint32_t x = 0; x < pOut->width; ++x)
                PutPaletteColor(pOut->Row(y) + size_t(x) * 4, pOut->palette, 0);
    ByteReader r(bits, size);
    uint32_t x = 0, y = 0; // y counts from the bottom row
    // Pixels past the right edge or above the top row are dropped, but x still moves on. Clipping
    // does not change how many bytes are read, so both passes take the same path through the bits.
    auto put = [&](unsigned index) {
        if (pOut != nullptr && x < pOut->width && y < rows)
            PutPaletteColor(pOut->Row(rows - 1 - y) + size_t(x) * 4, pOut->palette, index);
        ++x;
    };
    while (y < rows) {
        uint8_t count = r.U8();
        uint8_t value = r.U8();
        if (!r.Ok()) {
            why = L"the bitmap's compressed bits are cut short";
            return false;
        }
        // In four-bit runs the halves of value alternate: count 5 with 0x3A paints 3, 10, 3, 10,
        // 3.
        if (count > 0) {
            if (pOut == nullptr)
                x += count;
            else
                for (unsigned i = 0; i < count; ++i)
                    put(four ? ((i & 1) ? (value & 15) : (value >> 4)) : value);
            continue;
        }
        if (value == 0) {        // end of line
            x = 0;
            ++y;
        } else if (value == 1) { // end of bitmap
            return true;
        } else if (value == 2) { // delta
            x += r.U8();
            y += r.U8();
            if (!r.Ok()) {
                why = L"the bitmap's compressed bits are cut short";
                return false;
            }
        } else {                 // absolute run, padded to a word
            unsigned n = value;
            // Five four-bit pixels take 3 bytes, and the Skip below then passes one pad byte.
            size_t bytes = four ? (n + 1) / 2 : n;
            const BYTE* p = r.Take(bytes);
            if (p == nullptr || !r.Skip(bytes & 1)) {
                why = L"the bitmap's compressed bits are cut short";
                return false;
            }
            if (pOut == nullptr)
                x += n;
            else
                for (unsigned i = 0; i < n; ++i)
                    put(four ? ((i & 1) ? (p[i / 2] & 15) : (p[i / 2] >> 4)) : p[i]);
        }
    }
    return true;
}

} // namespace

bool DecodeDibPixels(const BYTE* block, size_t blockSize, const DibLayout& l, uint32_t rows, Picture& out,
                     std::wstring& why)
{
    if (rows == 0 || rows > uint32_t(l.height)) {
        why = L"the bitmap has no pixels";
        return false;
    }
    if (l.bitsOffset > blockSize) {
        why = L"the bitmap's bits lie beyond the data";
        return false;
    }
    const BYTE* bits = block + l.bitsOffset;
    const size_t available = blockSize - l.bitsOffset;
    const bool rle = l.compression == BI_RLE8 || l.compression == BI_RLE4;
    const size_t rleSize = available < l.imageSize ? available : l.imageSize;
    // Compressed bits cut short are found before the picture's memory is taken.
    if (rle && !DecodeRle(bits, rleSize, l, rows, nullptr, why))
        return false;
    if (!out.Allocate(uint32_t(l.width), rows, why))
        return false;
    out.bpp = l.bitCount;

    // Filled before any pixel is drawn, because PutPaletteColor looks colours up in it. Entries of
    // 3 and of 4 bytes both start with blue, green, red.
    for (DWORD i = 0; i < l.colorCount; ++i) {
        const BYTE* e = block + l.colorTableOffset + i * l.colorEntrySize;
        out.palette.push_back(RGBQUAD{e[0], e[1], e[2], 0});
    }

    if (rle)
        return DecodeRle(bits, rleSize, l, rows, &out, why);

    size_t need = 0;
    // The layout may have been read without bitsMustFit, so the rows are measured against the
    // bytes really there.
    if (!MulSize(l.stride, rows, need) || need > available) {
        why = L"the bitmap's bits lie beyond the data";
        return false;
    }
    const Field red(l.masks[0]), green(l.masks[1]), blue(l.masks[2]), alpha(l.masks[3]);
    bool anyAlpha = false;
    for (uint32_t y = 0; y < rows; ++y) {
        // A bottom-up bitmap stores its last row first: with 32 rows, y 0 reads stored row 31.
        // Counting from rows and not from l.height keeps an icon within its colour half.
        const BYTE* src = bits + size_t(l.topDown ? y : rows - 1 - y) * l.stride;
        BYTE* dst = out.Row(y);
        for (uint32_t x = 0; x < out.width; ++x, dst += 4) {
            switch (l.bitCount) {
            // The leftmost pixel is the top bit: x 10 is bit 5 of byte 1.
            case 1: PutPaletteColor(dst, out.palette, (src[x / 8] >> (7 - x % 8)) & 1); break;
            case 4: PutPaletteColor(dst, out.palette, (src[x / 2] >> ((x & 1) ? 0 : 4)) & 15); break;
            case 8: PutPaletteColor(dst, out.palette, src[x]); break;
            case 24:
                dst[0] = src[x * 3], dst[1] = src[x * 3 + 1], dst[2] = src[x * 3 + 2], dst[3] = 255;
                break;
            default: {
                uint32_t v = l.bitCount == 16 ? PeekU16LE(src + x * 2) : PeekU32LE(src + x * 4);
                dst[0] = blue.Get(v), dst[1] = green.Get(v), dst[2] = red.Get(v);
                if (l.masks[3] != 0) {
                    dst[3] = alpha.Get(v);
                } else if (l.bitCount == 32 && l.compression == BI_RGB) {
                    // The fourth byte: alpha when any pixel uses it (decided below).
                    dst[3] = src[x * 4 + 3];
                    anyAlpha |= dst[3] != 0;
                } else {
                    dst[3] = 255;
                }
            }
            }
        }
    }
    if (l.masks[3] != 0) {
        out.alpha = true;
    } else if (l.bitCount == 32 && l.compression == BI_RGB) {
        // When every fourth byte is 0 the byte is taken as unused; read as alpha it would hide the
        // whole picture.
        out.alpha = anyAlpha;
        if (!anyAlpha)
            out.MakeOpaque();
    }
    return true;
}

} // namespace qvimg
