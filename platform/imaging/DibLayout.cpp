/*
 * Reads a DIB header field by field into a DibLayout and refuses at the first thing that does not
 * fit. The checks build on each other: the header's size, then dimensions, bit count and
 * compression, then the masks, the colour table and the bits, whose places depend on what came
 * before. No pixel is touched here; DecodeDibPixels relies on the ranges settled here for its own
 * indexing. After a refusal the layout may be half filled, so only a true result makes it usable.
 */
#include "imaging/DibLayout.h"

#include "imaging/ByteReader.h"
#include "imaging/Picture.h"

namespace qvimg {
namespace {

// Returns false so that a check can set its reason and leave in one statement.
bool Refuse(const wchar_t** why, const wchar_t* text)
{
    if (why != nullptr)
        *why = text;
    return false;
}

} // namespace

bool ReadDibLayout(const void* block, size_t blockSize, size_t bitsOffset, bool bitsMustFit,
                   DibLayout& out, const wchar_t** why)
{
    out = DibLayout();
    if (block == nullptr)
        return Refuse(why, L"no bitmap");
    ByteReader r(static_cast<const BYTE*>(block), blockSize);
    DWORD headerSize = r.U32LE();
    if (!r.Ok())
        return Refuse(why, L"the bitmap header is cut short");
    if (headerSize != 12 && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 64 &&
        headerSize != 108 && headerSize != 124)
        return Refuse(why, L"the bitmap header has an unknown size");
    // From here on the whole header lies in the block, so the field reads below (12 bytes or 40)
    // need no check of their own.
    if (headerSize > blockSize)
        return Refuse(why, L"the bitmap header is cut short");
    out.headerSize = headerSize;

    int64_t width = 0, height = 0;
    WORD planes = 0;
    DWORD clrUsed = 0;
    DWORD sizeImage = 0;
    if (headerSize == 12) {
        width = r.U16LE();
        height = int16_t(r.U16LE());
        planes = r.U16LE();
        out.bitCount = r.U16LE();
        out.colorEntrySize = 3;
    } else {
        width = r.S32LE();
        height = r.S32LE();
        planes = r.U16LE();
        out.bitCount = r.U16LE();
        out.compression = r.U32LE();
        sizeImage = r.U32LE(); // trusted only for compressed bits
        r.U32LE();
        r.U32LE();
        clrUsed = r.U32LE();
        r.U32LE();
    }
    (void)planes;
    if (width <= 0 || height == 0)
        return Refuse(why, L"the bitmap has no pixels");
    // The height is held in 64 bits, so even -2147483648 can be negated.
    out.topDown = height < 0;
    if (height < 0)
        height = -height;
    if (width > kMaxSide || height > kMaxSide || uint64_t(width) * uint64_t(height) > kMaxPixels)
        return Refuse(why, L"the bitmap is too large");
    out.width = LONG(width);
    out.height = LONG(height);

    const WORD bits = out.bitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return Refuse(why, L"the bitmap has an unsupported bit count");
    const DWORD c = out.compression;
    const bool fields = c == BI_BITFIELDS || c == 6 /* BI_ALPHABITFIELDS */;
    if (!(c == BI_RGB || (c == BI_RLE8 && bits == 8) || (c == BI_RLE4 && bits == 4) ||
          (fields && (bits == 16 || bits == 32))))
        return Refuse(why, L"the bitmap has an unsupported compression");
    // DecodeRle counts rows up from the bottom and never looks at topDown.
    if ((c == BI_RLE8 || c == BI_RLE4) && out.topDown)
        return Refuse(why, L"a compressed bitmap cannot be top-down");

    // Masks: inside the larger headers, else behind the 40-byte header.
    size_t maskBytes = 0;
    if (fields) {
        if (headerSize >= 52) {
            r.Seek(40);
        } else {
            // Masks behind the header push the colour table back by 12 or 16 bytes, through
            // colorTableOffset.
            maskBytes = c == 6 ? 16 : 12;
            if (headerSize + maskBytes > blockSize)
                return Refuse(why, L"the bitmap's colour masks are cut short");
            r.Seek(headerSize);
        }
        out.masks[0] = r.U32LE();
        out.masks[1] = r.U32LE();
        out.masks[2] = r.U32LE();
        if (c == 6 || headerSize >= 56)
            out.masks[3] = r.U32LE();
        if (!r.Ok())
            return Refuse(why, L"the bitmap's colour masks are cut short");
        if (out.masks[0] == 0 && out.masks[1] == 0 && out.masks[2] == 0)
            return Refuse(why, L"the bitmap's colour masks are empty");
    } else if (bits == 16) {
        // Five bits a colour when the header names no masks; the alpha mask stays 0, which
        // DecodeDibPixels tests.
        out.masks[0] = 0x7C00, out.masks[1] = 0x03E0, out.masks[2] = 0x001F;
    } else if (bits == 32) {
        out.masks[0] = 0xFF0000, out.masks[1] = 0xFF00, out.masks[2] = 0xFF;
    }

    if (clrUsed > 256)
        return Refuse(why, L"the bitmap's colour count is out of range");
    // With no count given, a bitmap of up to 8 bits has a full table: 8 bits behind a 40-byte
    // header mean 256 entries of 4 bytes, so tableEnd is 1064.
    out.colorCount = clrUsed != 0 ? clrUsed : (bits <= 8 ? DWORD(1) << bits : 0);
    out.colorTableOffset = headerSize + maskBytes;
    size_t tableEnd = out.colorTableOffset + out.colorCount * out.colorEntrySize;
    if (tableEnd > blockSize)
        return Refuse(why, L"the bitmap's colour table lies beyond the data");
    if (bitsOffset == 0)
        bitsOffset = tableEnd;
    else if (bitsOffset < tableEnd)
        return Refuse(why, L"the bitmap's bits start inside its headers");
    out.bitsOffset = bitsOffset;

    // DIB rows are padded to four bytes: 5 pixels of 24 bits fill 15 bytes and take a stride of
    // 16.
    if (!RowBytes(uint64_t(width), bits, 4, out.stride))
        return Refuse(why, L"the bitmap is too large");
    if (c == BI_RLE8 || c == BI_RLE4) {
        // Compressed bits: the header's size, else up to the end of the block.
        out.imageSize = sizeImage != 0 ? sizeImage : (bitsOffset <= blockSize ? blockSize - bitsOffset : 0);
    } else if (!MulSize(out.stride, size_t(height), out.imageSize)) {
        return Refuse(why, L"the bitmap is too large");
    }
    // The offset is tested first, so the subtraction cannot wrap. Without bitsMustFit the bits may
    // still run past the block, and DecodeDibPixels measures them again.
    if (bitsMustFit && (bitsOffset > blockSize || out.imageSize > blockSize - bitsOffset))
        return Refuse(why, L"the bitmap's bits lie beyond the data");
    return true;
}

} // namespace qvimg
