// The metafile shapes take a metafile's size by the imaging layer's rule: a
// file the layer refuses for its size (no size, an inverted frame or box, a
// box too large for any picture) is refused by the shapes as well, and a
// size it takes fits the shape within the engine's coordinate range.
#include "engine/shapes/FOCoordRange.h"
#include "engine/shapes/FOEMFShape.h"
#include "engine/shapes/FOImageMetaFile.h"
#include "engine/shapes/FOWMFShape.h"
#include "ScratchFolder.h"

#include "imaging/Image.h"
#include "tests/engine/shapes/core/HeldShape.h"
#include "tests/engine/shapes/pictures/PictureBytes.h"

#include <gtest/gtest.h>

namespace {
bool ImagingTakes(const std::vector<BYTE>& bytes, DWORD kind)
{
    CxImage image;
    return image.Decode(bytes.data(), bytes.size(), kind);
}

// An enhanced metafile's bytes with its frame (hundredths of a millimetre)
// and bounds set to the given box.
std::vector<BYTE> EnhWithFrame(LONG left, LONG top, LONG right, LONG bottom)
{
    HENHMETAFILE h = MakeEnhMetaFile(2540, 1270, RGB(255, 0, 0));
    std::vector<BYTE> bits = EnhMetaFileBits(h);
    ::DeleteEnhMetaFile(h);
    ENHMETAHEADER* header = reinterpret_cast<ENHMETAHEADER*>(bits.data());
    header->rclFrame = RECTL{left, top, right, bottom};
    return bits;
}
}

TEST(MetafileSizeRule, ShapesTakeWhatTheImagingLayerTakes)
{
    struct Case
    {
        const char* what;
        std::vector<BYTE> bytes;
        bool emf;
        bool taken;
    };
    const std::vector<BYTE> body = WinMetaFileBits(1440, 720, RGB(255, 0, 0));
    auto wmf = [&](SHORT l, SHORT t, SHORT r, SHORT b, WORD inch) { return PlaceableHeader(l, t, r, b, inch).Append(body).b; };
    const Case cases[] = {
        {"WMF of an inch by half", wmf(0, 0, 1440, 720, 1440), false, true},
        {"WMF box inverted across", wmf(1440, 0, 0, 720, 1440), false, false},
        {"WMF box inverted down", wmf(0, 720, 1440, 0, 1440), false, false},
        {"WMF box of no width", wmf(5, 0, 5, 720, 1440), false, false},
        {"WMF box of 6 million pixels across", wmf(-32768, 0, 32767, 10, 1), false, false},
        {"WMF box of 6 million pixels down", wmf(0, -32768, 10, 32767, 1), false, false},
        {"WMF box of 4096 pixels at the screen's 96", wmf(0, 0, 4096, 100, 96), false, true},
        {"EMF of an inch by half", EnhWithFrame(0, 0, 2540, 1270), true, true},
        {"EMF frame inverted across", EnhWithFrame(2540, 0, 0, 1270), true, false},
        {"EMF frame inverted down", EnhWithFrame(0, 1270, 2540, 0), true, false},
        {"EMF frame of no height", EnhWithFrame(0, 7, 2540, 7), true, false},
        {"EMF frame of 6 million pixels", EnhWithFrame(0, 0, 160000000, 100), true, false},
        {"EMF frame across the whole int32 range", EnhWithFrame(INT_MIN, 0, INT_MAX, 1270), true, false},
    };
    ScratchFolder scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool imaging = ImagingTakes(c.bytes, CXIMAGE_FORMAT_WMF);
        EXPECT_EQ(c.taken, imaging);
        const CString path = scratch.Path(c.emf ? L"p.emf" : L"p.wmf");
        WriteWholeFile(path, c.bytes);
        bool shapeTakes = false;
        CRect rc;
        if (c.emf) {
            Held held(new CFOEMFShape);
            held.shape->Create(CRect(0, 0, 10, 10), L"");
            shapeTakes = static_cast<CFOEMFShape&>(*held.shape).LoadFile(path) != FALSE;
            rc = held.shape->GetPositionRect();
        } else {
            Held held(new CFOWMFShape);
            held.shape->Create(CRect(0, 0, 10, 10), L"");
            shapeTakes = static_cast<CFOWMFShape&>(*held.shape).LoadFile(path) != FALSE;
            rc = held.shape->GetPositionRect();
        }
        EXPECT_EQ(imaging, shapeTakes);
        EXPECT_TRUE(FOInCoordRange(rc)) << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
    }
}
