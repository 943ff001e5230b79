// BMP files: a 14-byte file header in front of a packed DIB.
#include "imaging/Codecs.h"

#include "imaging/ByteReader.h"
#include "imaging/DibPixels.h"

namespace qvimg {

bool DecodeBmp(const BYTE* data, size_t size, Picture& out, std::wstring& why)
{
    ByteReader r(data, size);
    uint16_t type = r.U16LE();
    r.U32LE(); // file size: often wrong in the wild, not needed
    r.U32LE();
    uint32_t bitsOffset = r.U32LE();
    if (!r.Ok() || type != 0x4D42) {
        why = L"not a BMP file";
        return false;
    }
    if (bitsOffset < 14) {
        why = L"the bitmap's bits start inside its headers";
        return false;
    }
    DibLayout layout;
    const wchar_t* reason = nullptr;
    if (!ReadDibLayout(data + 14, size - 14, bitsOffset - 14, true, layout, &reason)) {
        why = reason;
        return false;
    }
    return DecodeDibPixels(data + 14, size - 14, layout, uint32_t(layout.height), out, why);
}

// Opaque pictures as 24-bit bottom-up; pictures with alpha as 32-bit with an
// alpha mask in a version-4 header, so readers know the fourth byte is alpha.
bool EncodeBmp(const Picture& in, int, std::vector<BYTE>& out, std::wstring& why)
{
    const bool alpha = in.alpha || in.transIndex >= 0 || in.alphaPalette;
    const uint32_t bits = alpha ? 32 : 24;
    const uint32_t headerSize = alpha ? 108 : 40;
    size_t stride = 0, image = 0, total = 0;
    if (!RowBytes(in.width, bits, 4, stride) || !MulSize(stride, in.height, image) ||
        !AddSize(image, 14 + headerSize, total) || total > 0xFFFFFFFFu) {
        why = L"the picture is too large for a BMP file";
        return false;
    }
    out.clear();
    out.reserve(total);
    PutU16LE(out, 0x4D42);
    PutU32LE(out, uint32_t(total));
    PutU32LE(out, 0);
    PutU32LE(out, 14 + headerSize);
    PutU32LE(out, headerSize);
    PutU32LE(out, in.width);
    PutU32LE(out, in.height);
    PutU16LE(out, 1);
    PutU16LE(out, bits);
    PutU32LE(out, alpha ? BI_BITFIELDS : BI_RGB);
    PutU32LE(out, uint32_t(image));
    PutU32LE(out, 3780); // 96 dpi
    PutU32LE(out, 3780);
    PutU32LE(out, 0);
    PutU32LE(out, 0);
    if (alpha) {
        PutU32LE(out, 0x00FF0000);
        PutU32LE(out, 0x0000FF00);
        PutU32LE(out, 0x000000FF);
        PutU32LE(out, 0xFF000000);
        PutU32LE(out, 0x73524742); // 'sRGB'
        out.insert(out.end(), 48, 0); // end points and gamma, unused
    }
    for (uint32_t y = in.height; y-- > 0;) {
        const BYTE* src = in.Row(y);
        size_t start = out.size();
        for (uint32_t x = 0; x < in.width; ++x, src += 4) {
            out.push_back(src[0]);
            out.push_back(src[1]);
            out.push_back(src[2]);
            if (alpha)
                out.push_back(src[3]);
        }
        out.resize(start + stride, 0);
    }
    return true;
}

} // namespace qvimg
