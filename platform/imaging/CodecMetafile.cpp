// Windows metafiles (with or without the placeable header) and enhanced
// metafiles, played by GDI onto a white bitmap once every record has been
// checked (MetafileCheck.h).
#include "imaging/Codecs.h"

#include "imaging/ByteReader.h"
#include "imaging/MetafileCheck.h"
#include "imaging/MetafilePlayer.h"
#include "imaging/MetafileSize.h"

#include <algorithm>

namespace qvimg {
namespace {

// Rendered pictures larger than this on a side are scaled down to it.
constexpr int kMaxRenderSide = 4096;

// Accepts the data as an enhanced metafile only if its signature sits at offset 40 and
// CheckEnhancedMetafile passes its records. The 88-byte minimum is the smallest enhanced header,
// and it also keeps the signature read inside the buffer. On success total is the byte count that
// DecodeMetafile hands to GDI.
bool WalkEnhanced(const BYTE* data, size_t size, size_t& total, std::wstring& why)
{
    if (size < 88 || std::memcmp(data + 40, " EMF", 4) != 0) {
        why = L"not an enhanced metafile";
        return false;
    }
    if (!CheckEnhancedMetafile(data, size, total)) {
        why = L"the metafile holds a damaged or unsupported record";
        return false;
    }
    return true;
}

// Expects data to point at the standard header, so DecodeMetafile first steps over a placeable
// one. That header is 9 words, which is why headerWords must be 9 and size at least 18.
bool WalkWindows(const BYTE* data, size_t size, size_t& total, std::wstring& why)
{
    ByteReader r(data, size);
    uint16_t type = r.U16LE(), headerWords = r.U16LE();
    if (!r.Ok() || (type != 1 && type != 2) || headerWords != 9 || size < 18) {
        why = L"not a Windows metafile";
        return false;
    }
    if (!CheckWindowsMetafile(data, size, total)) {
        why = L"the metafile holds a damaged or unsupported record";
        return false;
    }
    return true;
}

// Plays the metafile into a temporary 32-bit bitmap and copies the result to out. The caller keeps
// ownership of emf and deletes it on success and failure alike.
bool Render(HENHMETAFILE emf, int width, int height, Picture& out, std::wstring& why)
{
    if (width <= 0 || height <= 0) {
        why = L"the metafile has no size";
        return false;
    }
    // One factor serves both sides, so the proportions stay: 8192 x 2048 gives 0.5 and becomes
    // 4096 x 1024. A very thin picture could round down to 0, hence the minimum of 1.
    if (width > kMaxRenderSide || height > kMaxRenderSide) {
        double scale = double(kMaxRenderSide) / std::max(width, height);
        width = std::max(1, int(width * scale));
        height = std::max(1, int(height * scale));
    }
    // Done before any GDI object exists, so this early return has nothing to release.
    if (!out.Allocate(uint32_t(width), uint32_t(height), why))
        return false;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the bitmap top-down. Its rows then lie in the order of out.pixels,
    // and 32-bit rows need no padding, so one memcpy moves the whole picture.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP dib = dc != nullptr ? CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    bool ok = false;
    if (dib != nullptr) {
        HGDIOBJ old = SelectObject(dc, dib);
        PatBlt(dc, 0, 0, width, height, WHITENESS);
        RECT rect = {0, 0, width, height};
        ok = PlayMetafileGuarded(dc, emf, rect);
        // GDI may batch drawing calls; they must be finished before the bitmap's memory is read
        // directly.
        GdiFlush();
        if (ok)
            std::memcpy(out.pixels.data(), bits, out.pixels.size());
        // A bitmap cannot be deleted while it is selected into a device context, so the old one
        // goes back first.
        SelectObject(dc, old);
        DeleteObject(dib);
    }
    if (dc != nullptr)
        DeleteDC(dc);
    if (!ok) {
        why = L"the metafile cannot be played";
        return false;
    }
    // GDI drawing does not maintain the fourth byte of a pixel, so alpha is set afterwards and the
    // picture is reported as 24-bit.
    out.MakeOpaque();
    out.bpp = 24;
    return true;
}

// The result is always positive, falling back to 96, because DecodeMetafile divides by it.
int ScreenDpi(int index)
{
    HDC screen = GetDC(nullptr);
    int dpi = screen != nullptr ? GetDeviceCaps(screen, index) : 96;
    if (screen != nullptr)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

} // namespace

bool DecodeMetafile(const BYTE* data, size_t size, Picture& out, std::wstring& why)
{
    size_t total = 0;
    // An enhanced metafile starts with a 32-bit record type of 1. A Windows metafile of type 1
    // cannot match, since its next word is 9 and the same four bytes read as 0x00090001.
    if (size >= 88 && PeekU32LE(data) == EMR_HEADER) {
        if (!WalkEnhanced(data, size, total, why))
            return false;
        HENHMETAFILE emf = SetEnhMetaFileBits(UINT(total), data);
        if (emf == nullptr) {
            why = L"the metafile cannot be read";
            return false;
        }
        // The frame is in hundredths of a millimetre.
        const RECTL frame = reinterpret_cast<const ENHMETAHEADER*>(data)->rclFrame;
        // An inch is 2540 of these units, so a frame 5080 wide at 96 DPI gives 192 pixels.
        // Widening to 64 bits before subtracting keeps extreme frame edges from overflowing.
        const int64_t w = (int64_t(frame.right) - frame.left) * ScreenDpi(LOGPIXELSX) / 2540;
        const int64_t h = (int64_t(frame.bottom) - frame.top) * ScreenDpi(LOGPIXELSY) / 2540;
        // The size check must come first: it works on the 64-bit values, and only then are they
        // narrowed to int.
        const bool ok = MetafileSizeFits(w, h, why) && Render(emf, int(w), int(h), out, why);
        DeleteEnhMetaFile(emf);
        return ok;
    }

    size_t start = 0;
    int width = 0, height = 0;
    // The placeable header is 22 bytes: the bounding box is at offsets 6 to 13 and the units per
    // inch at 14. A box 2880 wide with 1440 units per inch is 192 pixels at 96 DPI.
    if (size >= 22 && PeekU32LE(data) == 0x9AC6CDD7) {
        const int16_t left = int16_t(PeekU16LE(data + 6)), top = int16_t(PeekU16LE(data + 8));
        const int16_t right = int16_t(PeekU16LE(data + 10)), bottom = int16_t(PeekU16LE(data + 12));
        const uint16_t perInch = PeekU16LE(data + 14);
        if (perInch == 0) {
            why = L"the metafile's units per inch are 0";
            return false;
        }
        const int64_t w = (int64_t(right) - left) * ScreenDpi(LOGPIXELSX) / perInch;
        const int64_t h = (int64_t(bottom) - top) * ScreenDpi(LOGPIXELSY) / perInch;
        if (!MetafileSizeFits(w, h, why))
            return false;
        width = int(w);
        height = int(h);
        start = 22;
    } else {
        // Without a placeable header the metafile fills the screen.
        width = GetSystemMetrics(SM_CXSCREEN);
        height = GetSystemMetrics(SM_CYSCREEN);
    }
    if (!WalkWindows(data + start, size - start, total, why))
        return false;
    if (width <= 0 || height <= 0) {
        why = L"the metafile has no size";
        return false;
    }
    // Turns the pixel size back into hundredths of a millimetre, the unit GDI expects here: 192
    // pixels at 96 DPI become 5080. MM_ANISOTROPIC lets the two axes scale independently.
    METAFILEPICT pict = {MM_ANISOTROPIC, LONG(int64_t(width) * 2540 / ScreenDpi(LOGPIXELSX)),
                         LONG(int64_t(height) * 2540 / ScreenDpi(LOGPIXELSY)), nullptr};
    HENHMETAFILE emf = SetWinMetaFileBits(UINT(total), data + start, nullptr, &pict);
    if (emf == nullptr) {
        why = L"the metafile cannot be read";
        return false;
    }
    bool ok = Render(emf, width, height, out, why);
    DeleteEnhMetaFile(emf);
    return ok;
}

} // namespace qvimg
