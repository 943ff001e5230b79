// Icons and cursors: a directory of pictures, each a PNG or a DIB of twice
// the height (colour bits, then a 1-bit mask). The largest, deepest entry
// that reads is taken.
#include "imaging/Codecs.h"

#include "imaging/ByteReader.h"
#include "imaging/DibPixels.h"

#include <algorithm>
#include <cstring>

namespace qvimg {

namespace {

// One picture of the directory: a PNG, or a DIB with its mask.
bool DecodeIconImage(const BYTE* image, uint32_t bytes, Picture& out, std::wstring& why)
{
    if (bytes >= 8 && std::memcmp(image, "\x89PNG\r\n\x1a\n", 8) == 0)
        return DecodePng(image, bytes, out, why);

    DibLayout layout;
    const wchar_t* reason = nullptr;
    if (!ReadDibLayout(image, bytes, 0, false, layout, &reason)) {
        why = reason;
        return false;
    }
    if (layout.topDown || layout.compression == BI_RLE8 || layout.compression == BI_RLE4 || layout.height < 2) {
        why = L"the icon's bitmap is not supported";
        return false;
    }
    const uint32_t rows = uint32_t(layout.height) / 2;
    size_t colorBytes = 0, maskStride = 0, maskBytes = 0, end = 0;
    if (!MulSize(layout.stride, rows, colorBytes) || !RowBytes(uint32_t(layout.width), 1, 4, maskStride) ||
        !MulSize(maskStride, rows, maskBytes) || !AddSize(layout.bitsOffset, colorBytes, end) || end > bytes) {
        why = L"the icon's bits lie beyond the data";
        return false;
    }
    if (!DecodeDibPixels(image, bytes, layout, rows, out, why))
        return false;
    // The mask: 1 where the screen shows through. Icons whose mask is cut
    // off are drawn opaque.
    if (!out.alpha && bytes - end >= maskBytes) {
        const BYTE* mask = image + end;
        for (uint32_t y = 0; y < rows; ++y) {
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

} // namespace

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
    if (size_t(count) * 16 > r.Left()) {
        why = L"the icon directory lies beyond the data";
        return false;
    }
    struct Entry
    {
        uint64_t score;
        uint32_t offset, bytes;
    };
    std::vector<Entry> entries;
    for (unsigned i = 0; i < count; ++i) {
        uint8_t w = r.U8(), h = r.U8();
        r.U8();
        r.U8();
        r.U16LE();
        uint16_t bits = r.U16LE();
        uint32_t bytes = r.U32LE();
        uint32_t offset = r.U32LE();
        if (offset < 6 + size_t(count) * 16 || offset > size || bytes > size - offset || bytes < 8)
            continue; // an entry outside the file is passed over
        entries.push_back(Entry{(uint64_t(w ? w : 256) * (h ? h : 256)) << 8 | (bits & 0xFF), offset, bytes});
    }
    if (entries.empty()) {
        why = L"every icon entry lies beyond the data";
        return false;
    }
    // The largest, deepest picture that reads; a damaged one gives way to
    // the next.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });
    std::wstring first;
    for (const Entry& e : entries) {
        out.Clear();
        std::wstring reason;
        if (DecodeIconImage(data + e.offset, e.bytes, out, reason))
            return true;
        if (first.empty())
            first = reason;
    }
    out.Clear();
    why = first;
    return false;
}

} // namespace qvimg

namespace qvimg {

// One picture: a 32-bit DIB with its mask up to 256 pixels a side, a PNG
// beyond.
bool EncodeIco(const Picture& in, int quality, std::vector<BYTE>& out, std::wstring& why)
{
    std::vector<BYTE> image;
    const bool small = in.width <= 256 && in.height <= 256;
    if (small) {
        size_t maskStride = 0;
        RowBytes(in.width, 1, 4, maskStride);
        PutU32LE(image, 40);
        PutU32LE(image, in.width);
        PutU32LE(image, in.height * 2);
        PutU16LE(image, 1);
        PutU16LE(image, 32);
        for (int i = 0; i < 6; ++i)
            PutU32LE(image, 0);
        const bool alpha = in.alpha || in.transIndex >= 0 || in.alphaPalette;
        for (uint32_t y = in.height; y-- > 0;) {
            const BYTE* p = in.Row(y);
            for (uint32_t x = 0; x < in.width; ++x, p += 4)
                image.insert(image.end(), {p[0], p[1], p[2], BYTE(alpha ? p[3] : 255)});
        }
        for (uint32_t y = in.height; y-- > 0;) {
            const size_t start = image.size();
            image.resize(start + maskStride, 0);
            const BYTE* p = in.Row(y);
            for (uint32_t x = 0; x < in.width; ++x, p += 4)
                if (p[3] < 128)
                    image[start + x / 8] |= BYTE(0x80 >> (x % 8));
        }
    } else if (!EncodePng(in, quality, image, why)) {
        return false;
    }
    out.clear();
    PutU16LE(out, 0);
    PutU16LE(out, 1);
    PutU16LE(out, 1);
    out.push_back(BYTE(in.width >= 256 ? 0 : in.width));
    out.push_back(BYTE(in.height >= 256 ? 0 : in.height));
    out.push_back(0);
    out.push_back(0);
    PutU16LE(out, 1);
    PutU16LE(out, 32);
    PutU32LE(out, uint32_t(image.size()));
    PutU32LE(out, 22);
    out.insert(out.end(), image.begin(), image.end());
    return true;
}

} // namespace qvimg
