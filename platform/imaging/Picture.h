// The decoded form of a picture that every reader fills and every writer
// reads: 32-bit BGRA pixels, top row first, plus what the file said about
// transparency and its palette.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qvimg {

// Pictures larger than this are refused before any pixel memory is taken:
// a damaged size field must not make a reader ask for gigabytes.
constexpr uint32_t kMaxSide = 65535;
constexpr uint64_t kMaxPixels = uint64_t(1) << 26;

// Whether a compressed file of fileSize bytes can hold width x height
// pixels at all, given the most pixels one byte of it can stand for. Readers
// ask before taking pixel memory, so a damaged size field in a small file is
// refused at once instead of costing a huge allocation.
inline bool CanHoldPixels(uint64_t width, uint64_t height, size_t fileSize, uint64_t pixelsPerByte)
{
    return width * height <= uint64_t(fileSize) * pixelsPerByte + (uint64_t(1) << 16);
}

struct Picture
{
    uint32_t width = 0;
    uint32_t height = 0;
    WORD bpp = 0;               // bits per pixel as stored in the file
    bool alpha = false;         // the pixels carry their own alpha
    bool alphaPalette = false;  // the palette carries alpha values
    long transIndex = -1;       // transparent palette entry, or -1
    RGBQUAD transColor = {0, 0, 0, 0};
    std::vector<BYTE> pixels;   // BGRA, width * 4 bytes a row, top row first
    std::vector<RGBQUAD> palette;

    // Sizes the pixels for width x height (all zero: black, transparent).
    // false, with a reason in why, when a side is 0 or the picture is larger
    // than the limits above or the thread's DecodeCeiling.
    bool Allocate(uint64_t w, uint64_t h, std::wstring& why);
    // Whether a picture of w x h may be held: the check Allocate makes.
    static bool SizeAllowed(uint64_t w, uint64_t h, std::wstring& why);
    BYTE* Row(uint32_t y) { return pixels.data() + size_t(y) * width * 4; }
    const BYTE* Row(uint32_t y) const { return pixels.data() + size_t(y) * width * 4; }
    void Clear() { *this = Picture(); }
    // Sets every alpha byte to 255.
    void MakeOpaque();
};

} // namespace qvimg
