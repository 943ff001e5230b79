// Turns the bits of a checked DIB layout into a picture; shared by the BMP
// and icon readers and by CxImage::CreateFromDIB.
#pragma once

#include "imaging/DibLayout.h"
#include "imaging/Picture.h"

namespace qvimg {

// block holds the header at offset 0; the layout was read from it with the
// bits inside the block. rows: the number of rows to decode (an icon's
// colour part is half the header's height).
bool DecodeDibPixels(const BYTE* block, size_t blockSize, const DibLayout& layout, uint32_t rows,
                     Picture& out, std::wstring& why);

} // namespace qvimg
