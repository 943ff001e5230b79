// Truevision TGA: colour-mapped, true-colour and grey pictures, raw or
// run-length encoded, in any of the four orientations.
#include "imaging/Codecs.h"

#include "imaging/ByteReader.h"

namespace qvimg {
namespace {

// One pixel of `bytes` bytes at p into BGRA.
void ToBgra(const BYTE* p, unsigned bytes, bool gray, BYTE* dst)
{
    // Grey is tested first because two bytes mean different things: a grey value and its alpha
    // here, three packed colours below.
    if (gray) {
        dst[0] = dst[1] = dst[2] = p[0];
        dst[3] = bytes == 2 ? p[1] : 255;
    } else if (bytes == 2) {
        unsigned v = unsigned(p[0]) | unsigned(p[1]) << 8;
        BYTE b = BYTE(v & 31), g = BYTE(v >> 5 & 31), r = BYTE(v >> 10 & 31);
        // Five bits become eight by repeating the top bits at the bottom, so that 31 gives 248 | 7
        // = 255 and 16 gives 128 | 4 = 132. The sixteenth bit is ignored.
        dst[0] = BYTE(b << 3 | b >> 2), dst[1] = BYTE(g << 3 | g >> 2), dst[2] = BYTE(r << 3 | r >> 2);
        dst[3] = 255;
    } else {
        dst[0] = p[0], dst[1] = p[1], dst[2] = p[2];
        dst[3] = bytes == 4 ? p[3] : 255;
    }
}

} // namespace

bool DecodeTga(const BYTE* data, size_t size, Picture& out, std::wstring& why)
{
    ByteReader r(data, size);
    uint8_t idLength = r.U8();
    uint8_t mapType = r.U8();
    uint8_t imageType = r.U8();
    uint16_t mapFirst = r.U16LE();
    uint16_t mapLength = r.U16LE();
    uint8_t mapEntryBits = r.U8();
    // The picture's origin on the screen, x then y, read only to move past it.
    r.U16LE();
    r.U16LE();
    uint16_t width = r.U16LE();
    uint16_t height = r.U16LE();
    uint8_t depth = r.U8();
    uint8_t descriptor = r.U8();
    if (!r.Ok() || mapType > 1) {
        why = L"not a TGA file";
        return false;
    }
    const bool rle = imageType >= 9;
    // Types 9 to 11 are the run-length forms of 1 to 3, so the low three bits give the same kind:
    // 10 & 7 = 2.
    const unsigned kind = imageType & 7;
    const bool mapped = kind == 1, gray = kind == 3;
    if ((imageType != 1 && imageType != 2 && imageType != 3 && imageType != 9 && imageType != 10 &&
         imageType != 11) ||
        (mapped && (mapType != 1 || depth != 8)) || (kind == 2 && depth != 15 && depth != 16 && depth != 24 &&
                                                     depth != 32) ||
        (gray && depth != 8 && depth != 16)) {
        why = L"the TGA file's picture kind is not supported";
        return false;
    }
    if (!r.Skip(idLength)) {
        why = L"the TGA file is cut short";
        return false;
    }
    std::vector<RGBQUAD> map;
    // A true-colour or grey file may carry a map as well. It is read all the same, since the
    // pixels start after it.
    if (mapType == 1) {
        unsigned entryBytes = (mapEntryBits + 7) / 8;
        if (mapEntryBits != 15 && mapEntryBits != 16 && mapEntryBits != 24 && mapEntryBits != 32) {
            why = L"the TGA file's colour map is not supported";
            return false;
        }
        const BYTE* p = r.Take(size_t(mapLength) * entryBytes);
        if (p == nullptr) {
            why = L"the TGA file's colour map lies beyond the data";
            return false;
        }
        // Sized from index 0 so that pixel values index the map directly. With mapFirst 16 and
        // mapLength 4 there are 20 entries; 16 to 19 are filled and the lower ones stay black.
        map.resize(size_t(mapFirst) + mapLength);
        for (unsigned i = 0; i < mapLength; ++i) {
            BYTE c[4];
            ToBgra(p + size_t(i) * entryBytes, entryBytes, false, c);
            map[mapFirst + i] = RGBQUAD{c[0], c[1], c[2], 0};
        }
    }
    const unsigned bytes = (depth + 7) / 8;
    const uint64_t count = uint64_t(width) * height;
    // Every pixel costs at least a byte raw, and a run packet holds 128.
    if (count == 0 || (!rle && count * bytes > r.Left()) || (rle && count > uint64_t(r.Left()) * 128)) {
        why = count == 0 ? L"the TGA file has no pixels" : L"the TGA file's pixels lie beyond the data";
        return false;
    }
    if (!out.Allocate(width, height, why))
        return false;
    // The pixels in file order and file format, whichever way they were stored; orientation is
    // dealt with later.
    std::vector<BYTE> linear(size_t(count) * bytes);
    if (!rle) {
        r.Read(linear.data(), linear.size());
    } else {
        size_t done = 0;
        while (done < linear.size()) {
            uint8_t head = r.U8();
            // The low seven bits hold the count less one. 0x83 repeats the one pixel that follows
            // four times; 0x03 is followed by four separate pixels.
            size_t n = size_t(head & 0x7F) + 1;
            const BYTE* p = r.Take(head & 0x80 ? bytes : n * bytes);
            if (p == nullptr) {
                why = L"the TGA file's pixels are cut short";
                return false;
            }
            // A last packet that holds more than the picture needs is cut off. Both done and the
            // buffer's size are multiples of bytes, so a copy always fits.
            for (size_t i = 0; i < n && done < linear.size(); ++i, done += bytes)
                std::memcpy(&linear[done], (head & 0x80) ? p : p + i * bytes, bytes);
        }
    }
    const bool topDown = descriptor & 0x20, rightToLeft = descriptor & 0x10;
    bool anyAlpha = false, allOpaque = true;
    for (uint32_t y = 0; y < height; ++y) {
        // Without bit 0x20 the first row in the file is the bottom one: in a picture of height 10,
        // y = 0 goes to row 9.
        BYTE* dst = out.Row(topDown ? y : height - 1 - y);
        for (uint32_t x = 0; x < width; ++x) {
            const BYTE* p = &linear[(size_t(y) * width + x) * bytes];
            BYTE* px = dst + size_t(rightToLeft ? width - 1 - x : x) * 4;
            if (mapped) {
                // An index past the end of the map gives black.
                RGBQUAD c = *p < map.size() ? map[*p] : RGBQUAD{0, 0, 0, 0};
                px[0] = c.rgbBlue, px[1] = c.rgbGreen, px[2] = c.rgbRed, px[3] = 255;
            } else {
                ToBgra(p, bytes, gray, px);
            }
            // Gathered over the whole picture, because whether the fourth byte is alpha can be
            // decided only after the last pixel.
            anyAlpha |= px[3] != 0;
            allOpaque &= px[3] == 255;
        }
    }
    out.bpp = depth;
    if (mapped) {
        for (const RGBQUAD& c : map)
            out.palette.push_back(c);
    }
    // A fourth byte that is zero everywhere is padding, not alpha.
    out.alpha = anyAlpha && !allOpaque;
    if (!anyAlpha)
        out.MakeOpaque();
    return true;
}

} // namespace qvimg
