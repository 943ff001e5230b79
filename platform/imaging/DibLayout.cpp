#include "imaging/DibLayout.h"

namespace qvimg {

bool ReadDibLayout(const void*, size_t, size_t, bool, DibLayout&, const wchar_t** why)
{
    if (why != nullptr)
        *why = L"not implemented";
    return false;
}

} // namespace qvimg
