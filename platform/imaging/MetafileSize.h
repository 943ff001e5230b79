// The one rule for the size a metafile stands for, kept by the imaging
// layer's reader and by the engine's metafile shapes alike: a metafile whose
// box or frame is empty or inverted has no size to draw at, and one larger
// than any picture on a side (a damaged or hostile header) is refused rather
// than scaled, so that neither a picture nor a shape sized from it ends up
// millions of pixels across.
#pragma once

#include <cstdint>
#include <string>

namespace qvimg {

// Whether a metafile of width x height pixels at the screen's resolution is
// taken; why says what is wrong when it is not.
bool MetafileSizeFits(int64_t width, int64_t height, std::wstring& why);

} // namespace qvimg
