/*
 * Has the imaging layer measure a DIB header, then applies the engine's own limits on header kind
 * and image size before copying the result into FODibLayout. Any refusal returns FALSE before the
 * first field is filled.
 */
#include "engine/base/FODibLayout.h"

#include "imaging/DibLayout.h"

namespace {
const DWORD kAlphaBitFields = 6;

BOOL Refuse(LPCWSTR* ppszReason, LPCWSTR pszReason)
{
    if (ppszReason)
        *ppszReason = pszReason;
    return FALSE;
}
}

DWORD FODibStride(LONG nWidth, WORD nBitCount)
{
    if (nWidth <= 0)
        return 0;
    // The 64-bit product cannot overflow. Rows round up to whole 32-bit units: 3 pixels of 24 bits
    // are 72 bits, so 3 units or 12 bytes.
    const ULONGLONG bits = static_cast<ULONGLONG>(nWidth) * nBitCount;
    const ULONGLONG stride = (bits + 31) / 32 * 4;
    return stride > 0xFFFFFFFFull ? 0 : static_cast<DWORD>(stride);
}

BOOL FOGetDibLayout(const void* pHeader, SIZE_T nAvailable, BOOL bNeedBits, FODibLayout& layout,
                    LPCWSTR* ppszReason)
{
    layout = FODibLayout();
    qvimg::DibLayout dib;
    if (!qvimg::ReadDibLayout(pHeader, nAvailable, 0, bNeedBits != FALSE, dib, ppszReason))
        return FALSE;
    // The engine keeps RGBQUAD colour tables and hands headers to GDI as
    // they are: only the information header and its later forms qualify.
    if (dib.headerSize == 12 || dib.headerSize == 64 || dib.compression == kAlphaBitFields)
        return Refuse(ppszReason, L"the bitmap's header is of a kind the engine does not keep");
    // This must come before the copy below, which narrows the size to 32 bits.
    if (dib.imageSize > FO_MAX_DIB_IMAGE_BYTES)
        return Refuse(ppszReason, L"the bitmap is too large");

    layout.nHeaderSize = dib.headerSize;
    // The masks are whatever lies between header and colour table: a table at 52 after a 40-byte
    // header means 12 bytes.
    layout.nMaskBytes = static_cast<DWORD>(dib.colorTableOffset - dib.headerSize);
    layout.nColorCount = dib.colorCount;
    layout.nBitsOffset = static_cast<DWORD>(dib.bitsOffset);
    layout.nWidth = dib.width;
    layout.nHeight = dib.height;
    layout.bTopDown = dib.topDown;
    layout.nBitCount = dib.bitCount;
    layout.nCompression = dib.compression;
    layout.nStride = static_cast<DWORD>(dib.stride);
    layout.nImageBytes = static_cast<DWORD>(dib.imageSize);
    return TRUE;
}
