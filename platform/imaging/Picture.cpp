/*
 * Checks a size against the fixed limits and the decode ceiling before any field of the picture
 * changes, then takes zeroed pixel memory.
 */
#include "imaging/Picture.h"

#include "imaging/DecodeBudget.h"

namespace qvimg {

bool Picture::SizeAllowed(uint64_t w, uint64_t h, std::wstring& why)
{
    if (w == 0 || h == 0) {
        why = L"the picture has no pixels";
        return false;
    }
    // The sides are tested first, so w * h cannot wrap: 65535 * 65535 fits in 64 bits.
    if (w > kMaxSide || h > kMaxSide || w * h > kMaxPixels || w * h > DecodeCeiling::MaxPixels()) {
        why = L"the picture is too large";
        return false;
    }
    return true;
}

bool Picture::Allocate(uint64_t w, uint64_t h, std::wstring& why)
{
    if (!SizeAllowed(w, h, why))
        return false;
    width = static_cast<uint32_t>(w);
    height = static_cast<uint32_t>(h);
    pixels.assign(size_t(w * h * 4), 0);
    return true;
}

void Picture::MakeOpaque()
{
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
}

} // namespace qvimg
