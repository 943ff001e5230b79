/*
 * Rejects a width or height of zero or less, then one above kMaxSide; why is written only on
 * refusal.
 */
#include "imaging/MetafileSize.h"

#include "imaging/Picture.h"

namespace qvimg {

bool MetafileSizeFits(int64_t width, int64_t height, std::wstring& why)
{
    if (width <= 0 || height <= 0) {
        why = L"the metafile has no size";
        return false;
    }
    if (width > int64_t(kMaxSide) || height > int64_t(kMaxSide)) {
        why = L"the metafile is too large";
        return false;
    }
    return true;
}

} // namespace qvimg
