// The picture kinds the imaging layer knows, and the kind a file name's
// extension stands for.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

enum ENUM_CXIMAGE_FORMATS : DWORD
{
    CXIMAGE_FORMAT_UNKNOWN = 0,
    CXIMAGE_FORMAT_BMP = 1,
    CXIMAGE_FORMAT_GIF = 2,
    CXIMAGE_FORMAT_JPG = 3,
    CXIMAGE_FORMAT_PNG = 4,
    CXIMAGE_FORMAT_ICO = 5,   // icons and cursors
    CXIMAGE_FORMAT_TIF = 6,
    CXIMAGE_FORMAT_TGA = 7,
    CXIMAGE_FORMAT_PCX = 8,
    CXIMAGE_FORMAT_WBMP = 9,
    CXIMAGE_FORMAT_WMF = 10,  // Windows and enhanced metafiles
    CXIMAGE_FORMAT_JP2 = 11,  // JPEG 2000 file
    CXIMAGE_FORMAT_JPC = 12,  // JPEG 2000 code stream
    CXIMAGE_FORMAT_PGX = 13,  // recognised, not decoded
    CXIMAGE_FORMAT_PNM = 14,  // PBM, PGM, PPM
    CXIMAGE_FORMAT_RAS = 15,  // Sun raster
    CXIMAGE_FORMAT_MNG = 16,  // MNG and JNG
    CXIMAGE_FORMAT_SKA = 17,  // recognised, not decoded
    CXIMAGE_FORMAT_RAW = 18,  // camera raw kinds: recognised, not decoded
    CXIMAGE_MAX_FORMATS
};

namespace qvimg {

// The kind for an extension (without the dot), judged on its first three
// characters without regard to case, so "jpeg" and "JPE" are JPEG and "tiff"
// is TIFF. CXIMAGE_FORMAT_UNKNOWN for anything else, an empty text included.
DWORD FormatFromExtension(LPCWSTR extension);

// The kind for a path: the text after its last "." (none: UNKNOWN).
DWORD FormatFromPath(LPCWSTR path);

// The kind a block of bytes holds, judged on its signature; UNKNOWN when no
// decoder recognises it. Kinds without a signature (TGA, WBMP) are not
// guessed.
DWORD FormatFromContent(const BYTE* data, size_t size);

// TRUE when the layer can decode pictures of the kind.
bool CanDecode(DWORD format);
// TRUE when the layer can write pictures of the kind.
bool CanEncode(DWORD format);

} // namespace qvimg
