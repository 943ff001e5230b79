// Netpbm: P1/P4 bitmaps, P2/P5 grey maps and P3/P6 pixel maps, text or
// binary, with samples up to 16 bits.
#include "imaging/Codecs.h"

#include "imaging/ByteReader.h"

namespace qvimg {
namespace {

// Turns a PNM file into a Picture of four-byte pixels in blue, green, red, alpha order. DecodePnm
// reads the header with ReadNumber, which steps over blanks and comments through SkipBlank, then
// checks that the data can hold the pixels before it allocates. Binary samples are picked out of
// one block by row and column, while text samples come from the same ByteReader one after another,
// so the pixel loops must run in file order. Samples are scaled to 0 to 255.
bool IsSpace(BYTE c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Skips white space and comments; false at the end of the data.
bool SkipBlank(ByteReader& r)
{
    while (r.Left() > 0) {
        BYTE c = r.Data()[r.Pos()];
        if (c == '#') {
            // Stops on the line end without taking it; the outer loop then skips it as white
            // space.
            while (r.Left() > 0 && r.Data()[r.Pos()] != '\n' && r.Data()[r.Pos()] != '\r')
                r.Skip(1);
        } else if (IsSpace(c)) {
            r.Skip(1);
        } else {
            return true;
        }
    }
    return false;
}

// A decimal number up to `limit`; with oneDigit only a single digit (P1
// allows pixels without separators).
bool ReadNumber(ByteReader& r, uint32_t limit, uint32_t& value, bool oneDigit = false)
{
    if (!SkipBlank(r))
        return false;
    value = 0;
    size_t digits = 0;
    while (r.Left() > 0) {
        BYTE c = r.Data()[r.Pos()];
        if (c < '0' || c > '9')
            break;
        // Checked after each digit, so value is at most limit before the next multiplication. With
        // a limit of 65535, 70000 fails at its fifth digit instead of being clamped.
        value = value * 10 + (c - '0');
        if (value > limit)
            return false;
        r.Skip(1);
        // In a P1 file 101 is three pixels, so each call takes one digit and leaves the next in
        // place.
        if (++digits == 1 && oneDigit)
            break;
    }
    return digits > 0;
}

} // namespace

bool DecodePnm(const BYTE* data, size_t size, Picture& out, std::wstring& why)
{
    if (size < 3 || data[0] != 'P' || data[1] < '1' || data[1] > '6') {
        why = L"not a PNM file";
        return false;
    }
    const int kind = data[1] - '0';
    const bool binary = kind >= 4, bitmap = kind == 1 || kind == 4, color = kind == 3 || kind == 6;
    ByteReader r(data, size);
    r.Seek(2);
    uint32_t width = 0, height = 0, maxval = 1;
    if (!ReadNumber(r, kMaxSide, width) || !ReadNumber(r, kMaxSide, height) ||
        (!bitmap && !ReadNumber(r, 65535, maxval))) {
        why = L"the PNM file's header is damaged";
        return false;
    }
    if (width == 0 || height == 0 || maxval == 0) {
        why = L"the PNM file has no pixels";
        return false;
    }
    const unsigned channels = color ? 3 : 1;
    const unsigned sampleBytes = maxval > 255 ? 2 : 1;
    size_t need = 0, stride = 0;
    if (binary) {
        // Just one byte may go: a first sample of 10 or 32 looks like white space too, and
        // skipping it would shift the samples that follow.
        if (r.Left() == 0 || !IsSpace(r.Data()[r.Pos()])) {
            why = L"the PNM file's header is damaged";
            return false;
        }
        r.Skip(1); // the single white-space byte before the samples
        if (bitmap)
            RowBytes(width, 1, 1, stride);
        else
            stride = size_t(width) * channels * sampleBytes;
        if (!MulSize(stride, height, need) || need > r.Left()) {
            why = L"the PNM file's pixels lie beyond the data";
            return false;
        }
    } else if (uint64_t(width) * height * channels > r.Left()) {
        // Every text sample takes at least one character.
        why = L"the PNM file's pixels lie beyond the data";
        return false;
    }
    if (!out.Allocate(width, height, why))
        return false;
    const BYTE* bits = binary ? r.Take(need) : nullptr;
    for (uint32_t y = 0; y < height; ++y) {
        BYTE* dst = out.Row(y);
        for (uint32_t x = 0; x < width; ++x, dst += 4) {
            uint32_t s[3] = {0, 0, 0};
            if (bitmap) {
                uint32_t bit = 0;
                if (binary)
                    bit = (bits[size_t(y) * stride + x / 8] >> (7 - x % 8)) & 1;
                else if (!ReadNumber(r, 1, bit, true)) {
                    why = L"the PNM file's pixels are damaged or cut short";
                    return false;
                }
                dst[0] = dst[1] = dst[2] = bit ? 0 : 255; // 1 is black
                dst[3] = 255;
                continue;
            }
            for (unsigned c = 0; c < channels; ++c) {
                if (binary) {
                    const BYTE* p = bits + size_t(y) * stride + (size_t(x) * channels + c) * sampleBytes;
                    s[c] = sampleBytes == 2 ? uint32_t(p[0]) << 8 | p[1] : p[0];
                } else if (!ReadNumber(r, 65535, s[c])) {
                    why = L"the PNM file's pixels are damaged or cut short";
                    return false;
                }
                if (s[c] > maxval)
                    s[c] = maxval;
                // Adding half of maxval rounds to the nearest level: with maxval 15, 7 becomes
                // (1785 + 7) / 15 = 119. At maxval 65535 the largest sum is 16744192, well within
                // 32 bits.
                s[c] = (s[c] * 255 + maxval / 2) / maxval;
            }
            if (!color)
                s[1] = s[2] = s[0];
            dst[0] = BYTE(s[2]), dst[1] = BYTE(s[1]), dst[2] = BYTE(s[0]), dst[3] = 255;
        }
    }
    // The depth as stored in the file: P6 with maxval above 255 gives 3 * 2 * 8 = 48.
    out.bpp = WORD(bitmap ? 1 : channels * sampleBytes * 8);
    return true;
}

} // namespace qvimg
