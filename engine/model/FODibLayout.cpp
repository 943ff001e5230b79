/*
 * Works out from raw memory where the parts of a packed DIB lie: header, masks, colour table, then
 * pixels. FOGetDibLayout copies the header, checks its fields and fills the layout as it goes,
 * with the row length from FODibStride. Fields are checked before the sums built on them. A
 * refusal returns FALSE with its reason and may leave the layout partly filled, so use the layout
 * only after TRUE.
 */
#include "engine/model/FODibLayout.h"

namespace {
BOOL Refuse(LPCWSTR* ppszReason, LPCWSTR pszReason)
{
    if (ppszReason)
        *ppszReason = pszReason;
    return FALSE;
}

BOOL IsKnownHeaderSize(DWORD n)
{
    // BITMAPINFOHEADER, the two Adobe variants, BITMAPV4HEADER, BITMAPV5HEADER.
    return n == 40 || n == 52 || n == 56 || n == 108 || n == 124;
}

BOOL IsKnownDepth(WORD n)
{
    return n == 1 || n == 4 || n == 8 || n == 16 || n == 24 || n == 32;
}
}

// Rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 gives 4
// units, so 16 bytes. Zero stands for a width that is not positive or a row too long for a DWORD.
DWORD FODibStride(LONG nWidth, WORD nBitCount)
{
    if (nWidth <= 0)
        return 0;
    const ULONGLONG bits = static_cast<ULONGLONG>(nWidth) * nBitCount;
    const ULONGLONG stride = (bits + 31) / 32 * 4;
    return stride > 0xFFFFFFFFull ? 0 : static_cast<DWORD>(stride);
}

BOOL FOGetDibLayout(const void* pHeader, SIZE_T nAvailable, BOOL bNeedBits, FODibLayout& layout,
                    LPCWSTR* ppszReason)
{
    layout = FODibLayout();
    if (!pHeader || nAvailable < sizeof(BITMAPINFOHEADER))
        return Refuse(ppszReason, L"the bitmap header is cut short");
    BITMAPINFOHEADER bih;
    // Copied because the caller's pointer need not be aligned for a BITMAPINFOHEADER.
    memcpy(&bih, pHeader, sizeof(bih));
    if (!IsKnownHeaderSize(bih.biSize) || bih.biSize > nAvailable)
        return Refuse(ppszReason, L"the bitmap header has an unknown size");
    if (bih.biPlanes != 1 || !IsKnownDepth(bih.biBitCount))
        return Refuse(ppszReason, L"the bitmap has an unknown colour depth");
    // Bounding the height here also keeps LONG_MIN from the negation below, where it would
    // overflow.
    if (bih.biWidth <= 0 || bih.biWidth > FO_MAX_DIB_SIDE || bih.biHeight == 0 ||
        bih.biHeight < -FO_MAX_DIB_SIDE || bih.biHeight > FO_MAX_DIB_SIDE)
        return Refuse(ppszReason, L"the bitmap's width or height is out of range");

    layout.nHeaderSize = bih.biSize;
    layout.nWidth = bih.biWidth;
    layout.bTopDown = bih.biHeight < 0;
    layout.nHeight = layout.bTopDown ? -bih.biHeight : bih.biHeight;
    layout.nBitCount = bih.biBitCount;
    layout.nCompression = bih.biCompression;
    layout.nStride = FODibStride(bih.biWidth, bih.biBitCount);

    switch (bih.biCompression)
    {
    case BI_RGB:
        break;
    case BI_BITFIELDS:
        if (bih.biBitCount != 16 && bih.biBitCount != 32)
            return Refuse(ppszReason, L"bit-field masks on a depth that has none");
        // Later headers hold the masks themselves.
        layout.nMaskBytes = bih.biSize == sizeof(BITMAPINFOHEADER) ? 12 : 0;
        break;
    case BI_RLE8:
    case BI_RLE4:
        // The packed length does not follow from width and height, so biSizeImage must give it.
        if (bih.biBitCount != (bih.biCompression == BI_RLE8 ? 8 : 4) || layout.bTopDown || bih.biSizeImage == 0)
            return Refuse(ppszReason, L"a run-length bitmap with a wrong depth, direction or size");
        break;
    default:
        return Refuse(ppszReason, L"the bitmap's compression is not supported");
    }

    const DWORD nMaxColors = bih.biBitCount <= 8 ? (1u << bih.biBitCount) : 256u;
    if (bih.biClrUsed > nMaxColors)
        return Refuse(ppszReason, L"the colour table is larger than the depth allows");
    // Zero means a full table up to 8 bits and none above: an uncompressed 4-bit bitmap with a
    // 40-byte header gets 16 entries, so its pixels start at 40 + 4 * 16 = 104.
    layout.nColorCount = bih.biClrUsed != 0 ? bih.biClrUsed : (bih.biBitCount <= 8 ? nMaxColors : 0);
    layout.nBitsOffset = layout.nHeaderSize + layout.nMaskBytes + 4 * layout.nColorCount;
    if (layout.nBitsOffset > nAvailable)
        return Refuse(ppszReason, L"the colour table runs past the data");

    if (bih.biCompression == BI_RLE8 || bih.biCompression == BI_RLE4)
    {
        layout.nImageBytes = bih.biSizeImage;
    }
    else
    {
        // Multiplied in 64 bits, so a huge product is refused instead of wrapping to a small one.
        const ULONGLONG nBytes = static_cast<ULONGLONG>(layout.nStride) * static_cast<ULONGLONG>(layout.nHeight);
        if (layout.nStride == 0 || nBytes > FO_MAX_DIB_IMAGE_BYTES)
            return Refuse(ppszReason, L"the bitmap is too large");
        layout.nImageBytes = static_cast<DWORD>(nBytes);
    }
    if (layout.nImageBytes > FO_MAX_DIB_IMAGE_BYTES)
        return Refuse(ppszReason, L"the bitmap is too large");
    // Without bNeedBits, the header and colour table alone are enough.
    if (bNeedBits && static_cast<ULONGLONG>(layout.nBitsOffset) + layout.nImageBytes > nAvailable)
        return Refuse(ppszReason, L"the pixels run past the data");
    return TRUE;
}
