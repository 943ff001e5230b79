// Checked reading of a packed device-independent bitmap (the clipboard's
// CF_DIB, the part of a BMP file after its file header): where the colour
// table and the bits are and how large they are, with every size checked
// against the block that holds them.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace qvimg {

struct DibLayout
{
    DWORD headerSize = 0;      // biSize: 12 (core), 40, 52, 56, 108 or 124
    LONG width = 0;            // > 0
    LONG height = 0;           // rows, > 0 (the sign is in topDown)
    bool topDown = false;      // the header's height was negative
    WORD bitCount = 0;         // 1, 4, 8, 16, 24 or 32
    DWORD compression = 0;     // BI_RGB, BI_RLE8, BI_RLE4 or BI_BITFIELDS
    DWORD masks[4] = {};       // red, green, blue, alpha masks (16 and 32 bits)
    DWORD colorCount = 0;      // entries in the colour table
    size_t colorTableOffset = 0; // from the start of the header
    size_t colorEntrySize = 4;   // 3 for a core header
    size_t bitsOffset = 0;     // from the start of the header
    size_t stride = 0;         // bytes per row of uncompressed bits
    size_t imageSize = 0;      // bytes of bits (compressed size for RLE)
};

// Reads and checks the header at block (blockSize bytes). bitsOffset: where
// the bits start from the header's start, as a BMP file header says; 0 means
// right after the colour table. With bitsMustFit the bits must lie inside
// the block too. false, with a reason in *why (a static text), when a size,
// count, offset or dimension is out of range or does not fit.
bool ReadDibLayout(const void* block, size_t blockSize, size_t bitsOffset, bool bitsMustFit,
                   DibLayout& out, const wchar_t** why = nullptr);

} // namespace qvimg
