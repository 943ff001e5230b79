// TIFF through libtiff, read from memory; the first page, any layout that
// libtiff's RGBA interface knows.
#include "imaging/Codecs.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>

namespace qvimg {
namespace {

struct MemoryFile
{
    const BYTE* data;
    size_t size;
    size_t pos;
};

tmsize_t ReadProc(thandle_t h, void* buffer, tmsize_t count)
{
    auto* f = static_cast<MemoryFile*>(h);
    if (count < 0)
        return -1;
    size_t n = std::min(size_t(count), f->size - f->pos);
    std::memcpy(buffer, f->data + f->pos, n);
    f->pos += n;
    return tmsize_t(n);
}

tmsize_t WriteProc(thandle_t, void*, tmsize_t) { return -1; }

toff_t SeekProc(thandle_t h, toff_t offset, int whence)
{
    auto* f = static_cast<MemoryFile*>(h);
    uint64_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? f->size : 0;
    uint64_t target = base + offset;
    if (target < base || target > f->size)
        return toff_t(-1);
    f->pos = size_t(target);
    return target;
}

int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t h) { return static_cast<MemoryFile*>(h)->size; }

int MapProc(thandle_t h, void** base, toff_t* size)
{
    auto* f = static_cast<MemoryFile*>(h);
    *base = const_cast<BYTE*>(f->data);
    *size = f->size;
    return 1;
}

void UnmapProc(thandle_t, void*, toff_t) {}

struct Messages
{
    char first[160] = "";
};

int OnError(TIFF*, void* user, const char*, const char* format, va_list args)
{
    auto* m = static_cast<Messages*>(user);
    if (m != nullptr && m->first[0] == 0)
        vsnprintf(m->first, sizeof(m->first), format, args);
    return 1;
}

int OnWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

std::wstring Widen(const char* text)
{
    std::wstring w;
    for (; *text; ++text)
        w += wchar_t(static_cast<unsigned char>(*text));
    return w;
}

} // namespace

bool DecodeTiff(const BYTE* data, size_t size, Picture& out, std::wstring& why)
{
    if (size < 8 || (std::memcmp(data, "II*\0", 4) != 0 && std::memcmp(data, "MM\0*", 4) != 0 &&
                     std::memcmp(data, "II+\0", 4) != 0 && std::memcmp(data, "MM\0+", 4) != 0)) {
        why = L"not a TIFF file";
        return false;
    }
    MemoryFile file = {data, size, 0};
    Messages messages;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (options == nullptr) {
        why = L"out of memory";
        return false;
    }
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(256) << 20);
    TIFFOpenOptionsSetErrorHandlerExtR(options, OnError, &messages);
    TIFFOpenOptionsSetWarningHandlerExtR(options, OnWarning, nullptr);
    TIFF* tif = TIFFClientOpenExt("memory", "rm", &file, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc,
                                  MapProc, UnmapProc, options);
    TIFFOpenOptionsFree(options);
    if (tif == nullptr) {
        why = messages.first[0] ? L"damaged TIFF file: " + Widen(messages.first) : L"damaged TIFF file";
        return false;
    }
    bool ok = false;
    uint32_t width = 0, height = 0;
    uint16_t bits = 0, samples = 0, extraCount = 0;
    uint16_t* extra = nullptr;
    char emsg[1024] = "";
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    const bool hasAlpha = TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extra) && extraCount > 0 &&
                          (extra[0] == EXTRASAMPLE_ASSOCALPHA || extra[0] == EXTRASAMPLE_UNASSALPHA);
    if (!TIFFRGBAImageOK(tif, emsg)) {
        why = L"the TIFF picture's layout is not supported: " + Widen(emsg);
    } else if (!CanHoldPixels(width, height, size, 8192)) {
        why = L"the TIFF file is too short for its size";
    } else if (out.Allocate(width, height, why)) {
        ok = TIFFReadRGBAImageOriented(tif, width, height, reinterpret_cast<uint32_t*>(out.pixels.data()),
                                       ORIENTATION_TOPLEFT, 1) != 0;
        if (!ok)
            why = messages.first[0] ? L"damaged TIFF file: " + Widen(messages.first) : L"damaged TIFF file";
    }
    TIFFClose(tif);
    if (!ok)
        return false;
    // libtiff gives R, G, B, A bytes with alpha multiplied in.
    for (size_t i = 0; i < out.pixels.size(); i += 4) {
        BYTE* p = &out.pixels[i];
        std::swap(p[0], p[2]);
        if (hasAlpha && p[3] != 0 && p[3] != 255)
            for (int c = 0; c < 3; ++c)
                p[c] = BYTE(std::min(255, p[c] * 255 / p[3]));
    }
    if (hasAlpha)
        out.alpha = true;
    else
        out.MakeOpaque();
    out.bpp = WORD(bits * samples);
    return true;
}

} // namespace qvimg
