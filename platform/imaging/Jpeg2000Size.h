// The size marker of a JPEG 2000 code stream, read before the codec sees the
// file. OpenJPEG sets up every tile the marker declares while it reads the
// header, so a tiny damaged file that declares tens of thousands of tiles or
// an absurd size costs seconds there; read here, it is refused at once.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace qvimg {

// More tiles than this are refused: the most pixels a picture may have (see
// Picture.h) in tiles of 128 x 128 pixels come to this many.
constexpr uint64_t kMaxJpeg2000Tiles = 4096;

struct Jpeg2000Size
{
    uint64_t width = 0;
    uint64_t height = 0;
    uint64_t tiles = 0;
    uint32_t components = 0;
};

// Finds the size marker (SIZ) of a code stream (J2K) or of the code-stream
// box of a JP2 file and reads it. False, with a reason, when there is none
// or it is damaged.
bool ReadJpeg2000Size(const BYTE* data, size_t size, Jpeg2000Size& out, std::wstring& why);

// ReadJpeg2000Size, then the limits every reader applies plus the tile
// limit above. False, with a reason, for a picture to be refused.
bool CheckJpeg2000Size(const BYTE* data, size_t size, std::wstring& why);

} // namespace qvimg
