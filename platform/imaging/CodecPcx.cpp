// ZSoft PCX: 1-bit, 4-plane EGA, 4-bit, 8-bit with a 256-colour palette at
// the end, and 24/32-bit in three or four planes.
#include "imaging/Codecs.h"

#include "imaging/ByteReader.h"

namespace qvimg {

// Works in two passes: the run-length data is first expanded into one flat buffer holding all
// planes of all rows, then each row is turned into BGRA pixels. Every size from the header is
// checked before that buffer is allocated.
bool DecodePcx(const BYTE* data, size_t size, Picture& out, std::wstring& why)
{
    if (size < 128 || data[0] != 0x0A || data[1] > 5 || data[2] > 1) {
        why = L"not a PCX file";
        return false;
    }
    ByteReader r(data, size);
    r.Seek(3);
    const unsigned bits = r.U8();
    const uint16_t xmin = r.U16LE(), ymin = r.U16LE(), xmax = r.U16LE(), ymax = r.U16LE();
    r.Seek(65);
    const unsigned planes = r.U8();
    const size_t lineBytes = r.U16LE();
    const bool compressed = data[2] == 1;
    if (xmax < xmin || ymax < ymin) {
        why = L"the PCX file has no pixels";
        return false;
    }
    // Both window edges are inclusive, so xmin 0 and xmax 639 make 640 pixels.
    const uint32_t width = uint32_t(xmax - xmin) + 1, height = uint32_t(ymax - ymin) + 1;
    const bool supported = (bits == 1 && (planes == 1 || planes == 4)) || (bits == 4 && planes == 1) ||
                           (bits == 8 && (planes == 1 || planes == 3 || planes == 4));
    size_t need = 0;
    if (!supported || !RowBytes(width, bits, 1, need)) {
        why = L"the PCX file's pixel layout is not supported";
        return false;
    }
    // lineBytes covers one plane of one row and may include padding. It must hold at least the
    // bytes the width needs, because the pixel loop indexes up to the last pixel within each
    // plane.
    if (lineBytes < need) {
        why = L"the PCX file's line length is too short for its width";
        return false;
    }
    // Decoded size of all planes of all rows; a run of two bytes gives at
    // most 63, so a file cannot hold more than that.
    size_t total = 0;
    if (!MulSize(lineBytes * planes, height, total) || total / 63 > size) {
        why = L"the PCX file's pixels lie beyond the data";
        return false;
    }
    std::vector<RGBQUAD> palette;
    for (int i = 0; i < 16; ++i)
        palette.push_back(RGBQUAD{data[16 + i * 3 + 2], data[16 + i * 3 + 1], data[16 + i * 3], 0});
    size_t end = size;
    if (bits == 8 && planes == 1) {
        // The palette is the last 769 bytes: the marker 0x0C and 256 RGB triples. Adding 128 to
        // the minimum keeps it from overlapping the header.
        if (size < 128 + 769 || data[size - 769] != 0x0C) {
            why = L"the PCX file's palette is missing";
            return false;
        }
        palette.clear();
        const BYTE* p = data + size - 768;
        for (int i = 0; i < 256; ++i)
            palette.push_back(RGBQUAD{p[i * 3 + 2], p[i * 3 + 1], p[i * 3], 0});
        // Stops the run decoder in front of the palette, so palette bytes are never taken for
        // pixels.
        end = size - 769;
    } else if (bits == 1 && planes == 1) {
        palette = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
    }

    std::vector<BYTE> plain(total);
    ByteReader in(data, end);
    in.Seek(128);
    size_t done = 0;
    while (done < total) {
        BYTE b = in.U8();
        size_t n = 1;
        // Two set top bits mark a run whose length is the low six bits: 0xC5 0x07 stands for five
        // bytes of 7. A literal byte of 0xC0 or above therefore has to be stored as a run of one.
        if (compressed && (b & 0xC0) == 0xC0) {
            n = b & 0x3F;
            b = in.U8();
        }
        // Checked on each turn, so runs of length 0, which add nothing to done, still end the loop
        // when the input runs out.
        if (!in.Ok()) {
            why = L"the PCX file's pixels are cut short";
            return false;
        }
        // Runs may cross from one plane or row into the next, because the buffer is flat. One
        // reaching past the last row is cut at total.
        for (size_t i = 0; i < n && done < total; ++i)
            plain[done++] = b;
    }
    if (!out.Allocate(width, height, why))
        return false;
    const size_t rowBytes = lineBytes * planes;
    for (uint32_t y = 0; y < height; ++y) {
        const BYTE* row = plain.data() + size_t(y) * rowBytes;
        BYTE* dst = out.Row(y);
        for (uint32_t x = 0; x < width; ++x, dst += 4) {
            unsigned index = 0;
            if (bits == 8 && planes >= 3) {
                // Each row stores its planes one after another, red first, each lineBytes long;
                // the picture wants blue first.
                dst[2] = row[x], dst[1] = row[lineBytes + x], dst[0] = row[2 * lineBytes + x];
                dst[3] = planes == 4 ? row[3 * lineBytes + x] : 255;
                continue;
            }
            if (bits == 8)
                index = row[x];
            else if (bits == 4)
                index = (row[x / 2] >> ((x & 1) ? 0 : 4)) & 15;
            else
                for (unsigned p = 0; p < planes; ++p)
                    index |= ((row[p * lineBytes + x / 8] >> (7 - x % 8)) & 1u) << p;
            const RGBQUAD& c = palette[index < palette.size() ? index : 0];
            dst[0] = c.rgbBlue, dst[1] = c.rgbGreen, dst[2] = c.rgbRed, dst[3] = 255;
        }
    }
    out.bpp = WORD(bits * planes);
    if (planes == 4 && bits == 8)
        out.alpha = true;
    else if (!(bits == 8 && planes == 3))
        out.palette = palette;
    return true;
}

} // namespace qvimg
