// Where the parts of a device-independent bitmap lie, worked out from its
// information header and checked against the bytes that hold it (by the
// imaging layer's reader of DIB headers): every reader of bitmaps in the
// engine (its images, the DIB wrapper, the clipboard's blocks) measures a
// header here before it hands the bits to the system, so a damaged header
// is refused instead of making GDI read past the data.
#pragma once

#include "framework/Types.h"

// Limits on what the engine takes as a picture: larger ones are refused as
// damaged rather than allocated.
constexpr LONG FO_MAX_DIB_SIDE = 65535;
constexpr DWORD FO_MAX_DIB_IMAGE_BYTES = 256u * 1024u * 1024u;

struct FODibLayout
{
    DWORD nHeaderSize;  // the header's own size (40, or a later header's)
    DWORD nMaskBytes;   // 12 when three bit-field masks follow a 40-byte header
    DWORD nColorCount;  // entries of the colour table
    DWORD nBitsOffset;  // from the header's start: header, masks, colour table
    LONG nWidth;
    LONG nHeight;       // always positive
    BOOL bTopDown;      // the stored height was negative
    WORD nBitCount;
    DWORD nCompression;
    DWORD nStride;      // bytes of one uncompressed row, padded to 4
    DWORD nImageBytes;  // bytes the system reads for the pixels
};

// Fills layout from the header at pHeader, of which nAvailable bytes can be
// read; nAvailable must also cover the pixels when bNeedBits (the pixels
// then follow the colour table). FALSE, with a short reason in *ppszReason
// when given, for a header that is too short or names an unknown size,
// depth or compression, a width, height or colour count out of range, or
// parts that do not fit in nAvailable bytes. Core (12-byte) and OS/2 (64-
// byte) headers are refused: the engine keeps RGBQUAD colour tables.
BOOL FOGetDibLayout(const void* pHeader, SIZE_T nAvailable, BOOL bNeedBits, FODibLayout& layout,
                    LPCWSTR* ppszReason = nullptr);

// Padded bytes of one row of nWidth pixels at nBitCount bits, or 0 when it
// would not fit in 32 bits.
DWORD FODibStride(LONG nWidth, WORD nBitCount);
