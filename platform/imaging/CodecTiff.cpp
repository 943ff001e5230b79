// TIFF through libtiff, read from memory; the first page, any layout that
// libtiff's RGBA interface knows.
#include "imaging/Codecs.h"

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qvimg {
namespace {

// Decodes the first page of a TIFF held in memory and encodes pictures to TIFF, with libtiff
// reaching the bytes through callbacks. DecodeTiff checks the signature and the stored directory,
// opens the data as a MemoryFile and, once MissingPixels finds nothing wrong, uses a plain row
// copy, ReadSamples or libtiff's RGBA reader. EncodeTiff writes rows through the Out callbacks
// into the caller's vector. OnError keeps the first message for the failure text. The file and
// message objects are locals that libtiff points to, so they must outlive the handle.
struct MemoryFile
{
    const BYTE* data;
    size_t size;
    // Stays within 0 to size: SeekProc refuses larger targets and ReadProc advances by no more
    // than is left. ReadProc's subtraction relies on that.
    size_t pos;
};

// Copies what is left when less than count remains: with size 100 and pos 90, a request for 20
// returns 10. At the end it returns 0, and libtiff sees the short count as a failed read.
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

// The input is read-only, so any write is reported as failed.
tmsize_t WriteProc(thandle_t, void*, tmsize_t) { return -1; }

// A growing file in memory for the writer.
struct OutputFile
{
    // Belongs to EncodeTiff's caller. Its size is the length of the file so far.
    std::vector<BYTE>* bytes;
    // May lie beyond the end of bytes after a seek; OutWrite closes the gap, while OutRead
    // refuses.
    size_t pos;
};

tmsize_t OutRead(thandle_t h, void* buffer, tmsize_t count)
{
    auto* f = static_cast<OutputFile*>(h);
    // The position is compared first, because size - pos below would wrap if pos were past the
    // end.
    if (count < 0 || f->pos > f->bytes->size())
        return -1;
    size_t n = std::min(size_t(count), f->bytes->size() - f->pos);
    std::memcpy(buffer, f->bytes->data() + f->pos, n);
    f->pos += n;
    return tmsize_t(n);
}

tmsize_t OutWrite(thandle_t h, void* buffer, tmsize_t count)
{
    auto* f = static_cast<OutputFile*>(h);
    if (count < 0)
        return -1;
    // Growing zero-fills any gap left by a seek: with 10 bytes, pos 12 and count 4, the vector
    // grows to 16 and bytes 10 and 11 are zero. A write inside the file overwrites without
    // changing its size.
    if (f->pos + size_t(count) > f->bytes->size())
        f->bytes->resize(f->pos + size_t(count));
    std::memcpy(f->bytes->data() + f->pos, buffer, size_t(count));
    f->pos += size_t(count);
    return count;
}

toff_t OutSeek(thandle_t h, toff_t offset, int whence)
{
    auto* f = static_cast<OutputFile*>(h);
    // Any whence other than SEEK_CUR and SEEK_END counts from the start.
    uint64_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? f->bytes->size() : 0;
    uint64_t target = base + offset;
    // toff_t is unsigned, so a sum that wraps comes out below base and is refused, as is a
    // negative offset from the position or the end. The upper bound of 4 GiB matches the 32-bit
    // offsets of a classic TIFF.
    if (target < base || target > (uint64_t(1) << 32))
        return toff_t(-1);
    f->pos = size_t(target);
    return target;
}

toff_t OutSize(thandle_t h) { return static_cast<OutputFile*>(h)->bytes->size(); }
// Returning 0 declines the mapping, so libtiff uses the read and seek callbacks. A pointer into
// the vector would not survive a resize in OutWrite.
int NoMap(thandle_t, void**, toff_t*) { return 0; }

toff_t SeekProc(thandle_t h, toff_t offset, int whence)
{
    auto* f = static_cast<MemoryFile*>(h);
    uint64_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? f->size : 0;
    uint64_t target = base + offset;
    // Unlike OutSeek, this stops at the end of the data, since the input cannot grow; a seek to
    // exactly size is allowed.
    if (target < base || target > f->size)
        return toff_t(-1);
    f->pos = size_t(target);
    return target;
}

// Shared by reader and writer. There is nothing to release, as the functions that open the files
// own them.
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
    // Empty until an error arrives, which is how callers tell whether there is a text to add.
    char first[160] = "";
};

int OnError(TIFF*, void* user, const char*, const char* format, va_list args)
{
    auto* m = static_cast<Messages*>(user);
    // Later errors are dropped, as they are often consequences of the first. vsnprintf cuts the
    // text to 159 characters and ends it with a zero.
    if (m != nullptr && m->first[0] == 0)
        vsnprintf(m->first, sizeof(m->first), format, args);
    // 1 tells libtiff that the message has been handled, so its global handler is not called too.
    return 1;
}

// Warnings are swallowed in the same way, so Messages holds errors alone.
int OnWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// Whether the first directory, as stored, names a palette picture without a
// colour map: libtiff reads such a picture as grey, which it is not.
bool PaletteWithoutColours(const BYTE* data, size_t size)
{
    // Relies on DecodeTiff having checked the signature and a size of at least 8, which covers the
    // reads at offsets 2 and 4.
    const bool little = data[0] == 'I';
    auto u16 = [&](size_t at) { return little ? uint16_t(data[at] | data[at + 1] << 8) : uint16_t(data[at] << 8 | data[at + 1]); };
    auto u32 = [&](size_t at) {
        // The byte that lands in the top eight bits is made unsigned before the shift, as an int
        // would overflow from 128 on.
        return little ? uint32_t(data[at] | data[at + 1] << 8 | data[at + 2] << 16 | uint32_t(data[at + 3]) << 24)
                      : uint32_t(uint32_t(data[at]) << 24 | data[at + 1] << 16 | data[at + 2] << 8 | data[at + 3]);
    };
    if (u16(2) != 42)
        return false; // BigTIFF: left to libtiff
    const size_t ifd = u32(4);
    // The entry count takes two bytes. A directory offset outside the data is not judged here;
    // libtiff reports it on opening.
    if (ifd > size - 2)
        return false;
    uint32_t photometric = 0xFFFFFFFF;
    bool colourMap = false;
    // An entry is 12 bytes: tag at 0, type at 2, count at 4, value at 8. With the directory at 8,
    // entry 2 starts at 8 + 2 + 24 = 34. A directory that is cut off ends the loop with what was
    // found so far.
    for (size_t i = 0, n = u16(ifd); i < n; ++i) {
        // Written so that it cannot wrap: a file shorter than one entry
        // would make size - 12 huge.
        const size_t e = ifd + 2 + i * 12;
        if (e + 12 > size)
            break;
        const uint16_t tag = u16(e), type = u16(e + 2);
        // A short sits in the first two of the four value bytes. In an MM file 00 03 00 00 is 3
        // when read as a short, but 0x30000 when read as a long.
        if (tag == TIFFTAG_PHOTOMETRIC)
            photometric = type == TIFF_SHORT ? u16(e + 8) : u32(e + 8);
        else if (tag == TIFFTAG_COLORMAP)
            colourMap = true;
    }
    return photometric == PHOTOMETRIC_PALETTE && !colourMap;
}

// Why the first page's pixels cannot all be there, or null. libtiff fills
// what it cannot read (a palette without colours, strips that end early) with
// something, which would pass for the picture.
const wchar_t* MissingPixels(TIFF* tif, uint32_t height, uint16_t samples, uint16_t planar, uint16_t photometric,
                             size_t fileSize)
{
    if (photometric == PHOTOMETRIC_PALETTE) {
        uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
        if (!TIFFGetField(tif, TIFFTAG_COLORMAP, &red, &green, &blue))
            return L"the TIFF picture's palette has no colours";
    }
    // The strip arithmetic below does not apply to tiles.
    if (TIFFIsTiled(tif))
        return nullptr;
    uint32_t rowsPerStrip = 0;
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    if (rowsPerStrip == 0 || rowsPerStrip > height)
        rowsPerStrip = height;
    // Rounded up: 100 rows in strips of 16 make 7 strips, the last with 4 rows. With separate
    // planes each sample has its own set, so three samples need 21.
    const uint64_t stripsDown = (uint64_t(height) + rowsPerStrip - 1) / rowsPerStrip;
    const uint64_t planes = planar == PLANARCONFIG_SEPARATE ? samples : 1;
    if (uint64_t(TIFFNumberOfStrips(tif)) < stripsDown * planes)
        return L"the TIFF picture has fewer strips than rows";
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    for (uint64_t i = 0; i < stripsDown * planes; ++i) {
        int err = 0;
        const uint64_t offset = TIFFGetStrileOffsetWithErr(tif, uint32_t(i), &err);
        const uint64_t count = TIFFGetStrileByteCountWithErr(tif, uint32_t(i), &err);
        // Testing the offset first keeps fileSize - offset from wrapping. A strip with no bytes
        // counts as absent.
        if (err != 0 || count == 0 || offset > fileSize || count > fileSize - offset)
            return L"the TIFF picture's strips lie beyond the file";
        // Only without compression does a strip's byte count tell how many rows it holds.
        if (compression == COMPRESSION_NONE) {
            // Strips of separate planes follow one another plane by plane: with 7 per plane, strip
            // 9 is strip 2 of the second plane.
            const uint64_t row = i % stripsDown;
            const uint32_t rows = uint32_t(std::min<uint64_t>(rowsPerStrip, height - row * rowsPerStrip));
            if (count < uint64_t(TIFFVStripSize64(tif, rows)))
                return L"the TIFF picture's strips hold fewer rows than it has";
        }
    }
    return nullptr;
}

// The layouts libtiff's RGBA reader refuses or reads wrongly, read sample
// by sample here: floating-point grey or RGB (values from the file's
// smallest to its largest sample value, 0 to 1 when it names none), and CMYK
// of 8 or 16 bits with alpha (libtiff drops the alpha, or refuses 16 bits).
// One plane or one plane per sample, in strips; libtiff undoes any
// predictor row by row. Alpha is the first extra sample.
struct SampleLayout
{
    uint32_t width, height;
    uint16_t bits, samples, photometric, planar, format;
    // Associated means that the file's colours are already multiplied by alpha.
    bool hasAlpha, associated;
};

// 8-bit CMYK without alpha is not claimed and goes to libtiff's RGBA reader. Floating-point
// pictures are claimed whatever their colour model, and ReadSamples refuses those it cannot
// convert.
bool ReadsSampleBySample(const SampleLayout& l)
{
    return l.format == SAMPLEFORMAT_IEEEFP || (l.photometric == PHOTOMETRIC_SEPARATED && (l.hasAlpha || l.bits == 16));
}

bool ReadSamples(TIFF* tif, const SampleLayout& l, Picture& out, std::wstring& why)
{
    const bool floating = l.format == SAMPLEFORMAT_IEEEFP;
    const int colours = l.photometric == PHOTOMETRIC_RGB ? 3 : l.photometric == PHOTOMETRIC_SEPARATED ? 4 : 1;
    uint16_t inks = INKSET_CMYK;
    TIFFGetFieldDefaulted(tif, TIFFTAG_INKSET, &inks);
    const bool bitsOk = floating ? (l.bits == 32 || l.bits == 64)
                                 : (l.format == SAMPLEFORMAT_UINT && (l.bits == 8 || l.bits == 16));
    // Requiring enough samples keeps the sample index below l.samples in the reading loop. Extra
    // samples beyond the alpha are allowed and passed over.
    if (!bitsOk || TIFFIsTiled(tif) || l.samples < colours + (l.hasAlpha ? 1 : 0) ||
        (l.photometric == PHOTOMETRIC_SEPARATED && inks != INKSET_CMYK) ||
        (l.photometric != PHOTOMETRIC_RGB && l.photometric != PHOTOMETRIC_MINISBLACK &&
         l.photometric != PHOTOMETRIC_MINISWHITE && l.photometric != PHOTOMETRIC_SEPARATED)) {
        why = L"the TIFF picture's layout is not supported";
        return false;
    }
    double low = 0, high = 1;
    double fileLow = 0, fileHigh = 0;
    // Both limits must be present, finite and in rising order, or 0 to 1 stays; this keeps the
    // divisor in level above zero.
    if (floating && TIFFGetField(tif, TIFFTAG_SMINSAMPLEVALUE, &fileLow) &&
        TIFFGetField(tif, TIFFTAG_SMAXSAMPLEVALUE, &fileHigh) && std::isfinite(fileLow) && std::isfinite(fileHigh) &&
        fileHigh > fileLow)
        low = fileLow, high = fileHigh;
    if (!out.Allocate(l.width, l.height, why))
        return false;
    const bool contig = l.planar == PLANARCONFIG_CONTIG;
    const size_t bytes = l.bits / 8;
    const uint64_t rowBytes = uint64_t(TIFFScanlineSize64(tif));
    // Makes sure that the indexing of row below stays inside it. For 100 pixels of three floats, a
    // row needs 1200 bytes when contiguous and 400 when each plane stands alone.
    if (rowBytes < uint64_t(l.width) * bytes * (contig ? l.samples : 1)) {
        why = L"damaged TIFF file";
        return false;
    }
    std::vector<BYTE> row(static_cast<size_t>(rowBytes));
    // Brings one sample to 0 to 255. libtiff has already put it in the machine's byte order, and
    // memcpy avoids assuming that p is aligned.
    auto level = [&](const BYTE* p) -> BYTE {
        if (l.bits == 8)
            return *p;
        if (l.bits == 16) {
            uint16_t w;
            std::memcpy(&w, p, 2);
            // 65535 / 255 is 257, so this rounds to the nearest level: 32768 gives 128 and 65535
            // gives 255.
            return BYTE((w + 128) / 257);
        }
        double v;
        if (l.bits == 64) {
            std::memcpy(&v, p, 8);
        } else {
            float f;
            std::memcpy(&f, p, 4);
            v = f;
        }
        // With limits -1 and 3, a sample of 1 becomes 0.5 and then level 128.
        v = (v - low) / (high - low);
        if (!(v > 0))
            return 0; // NaN as well
        return v >= 1 ? BYTE(255) : BYTE(v * 255 + 0.5);
    };
    // The levels of one pixel, in the file's sample order, until all planes
    // are in; the colour is made from them once the last plane is read.
    const int used = colours + (l.hasAlpha ? 1 : 0);
    std::vector<BYTE> levels(size_t(l.width) * l.height * used);
    // Contiguous data needs one pass that takes all used samples; separate planes need one pass
    // each. Rows go upwards within a plane because compressed strips are decoded in sequence.
    for (int s = 0; s < (contig ? 1 : used); ++s) {
        for (uint32_t y = 0; y < l.height; ++y) {
            if (TIFFReadScanline(tif, row.data(), y, uint16_t(s)) != 1) {
                why = L"damaged TIFF file";
                return false;
            }
            BYTE* d = &levels[size_t(y) * l.width * used];
            // A contiguous row holds l.samples values per pixel: with five 16-bit samples, sample
            // 4 of pixel 2 is at byte (10 + 4) * 2 = 28. A separate plane's row holds one per
            // pixel, so x alone is the index.
            for (uint32_t x = 0; x < l.width; ++x, d += used)
                for (int c = contig ? 0 : s; c < (contig ? used : s + 1); ++c)
                    d[c] = level(&row[(contig ? size_t(x) * l.samples + c : x) * bytes]);
        }
    }
    const BYTE* v = levels.data();
    for (uint32_t y = 0; y < l.height; ++y) {
        BYTE* d = out.Row(y);
        for (uint32_t x = 0; x < l.width; ++x, d += 4, v += used) {
            if (colours == 4) {
                // Ink and black each take away light: cyan 55 with black 155 gives red (200 * 100
                // + 127) / 255 = 78. The index 2 - c puts cyan, magenta and yellow into red, green
                // and blue.
                for (int c = 0; c < 3; ++c)
                    d[2 - c] = BYTE(((255 - v[c]) * (255 - v[3]) + 127) / 255);
            } else if (colours == 3) {
                d[0] = v[2], d[1] = v[1], d[2] = v[0];
            } else {
                d[0] = d[1] = d[2] = l.photometric == PHOTOMETRIC_MINISWHITE ? BYTE(255 - v[0]) : v[0];
            }
            d[3] = l.hasAlpha ? v[colours] : 255;
            // Divides the alpha back out: 64 at alpha 128 becomes 127. Alpha 0 would divide by
            // zero and 255 changes nothing; min holds colours that exceed their alpha at 255.
            if (l.associated && d[3] != 0 && d[3] != 255)
                for (int c = 0; c < 3; ++c)
                    d[c] = BYTE(std::min(255, d[c] * 255 / d[3]));
        }
    }
    out.alpha = l.hasAlpha;
    out.bpp = WORD(l.bits * l.samples);
    return true;
}

std::wstring Widen(const char* text)
{
    std::wstring w;
    // Each byte becomes one character of the same value. The unsigned cast keeps bytes above 127
    // from turning negative.
    for (; *text; ++text)
        w += wchar_t(static_cast<unsigned char>(*text));
    return w;
}

} // namespace

bool DecodeTiff(const BYTE* data, size_t size, Picture& out, std::wstring& why)
{
    // II and MM give the byte order; * is 42 for classic TIFF and + is 43 for BigTIFF.
    if (size < 8 || (std::memcmp(data, "II*\0", 4) != 0 && std::memcmp(data, "MM\0*", 4) != 0 &&
                     std::memcmp(data, "II+\0", 4) != 0 && std::memcmp(data, "MM\0+", 4) != 0)) {
        why = L"not a TIFF file";
        return false;
    }
    if (PaletteWithoutColours(data, size)) {
        why = L"the TIFF picture's palette has no colours";
        return false;
    }
    MemoryFile file = {data, size, 0};
    Messages messages;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (options == nullptr) {
        why = L"out of memory";
        return false;
    }
    // Limits each single allocation inside libtiff to 256 MiB; the buffers allocated here are not
    // covered.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(256) << 20);
    TIFFOpenOptionsSetErrorHandlerExtR(options, OnError, &messages);
    TIFFOpenOptionsSetWarningHandlerExtR(options, OnWarning, nullptr);
    // The m in the mode turns memory mapping off, so libtiff's reads come through ReadProc and
    // SeekProc.
    TIFF* tif = TIFFClientOpenExt("memory", "rm", &file, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc,
                                  MapProc, UnmapProc, options);
    // libtiff has copied the options by now, but it keeps the pointers to file and messages until
    // TIFFClose.
    TIFFOpenOptionsFree(options);
    if (tif == nullptr) {
        why = messages.first[0] ? L"damaged TIFF file: " + Widen(messages.first) : L"damaged TIFF file";
        return false;
    }
    bool ok = false, bySample = false;
    uint32_t width = 0, height = 0;
    uint16_t bits = 0, samples = 0, extraCount = 0;
    uint16_t* extra = nullptr;
    char emsg[1024] = "";
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    // extra points into memory owned by tif, so what is needed from it is worked out before
    // TIFFClose.
    const bool hasExtra = TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extra) && extraCount > 0;
    const bool hasAlpha = hasExtra && (extra[0] == EXTRASAMPLE_ASSOCALPHA || extra[0] == EXTRASAMPLE_UNASSALPHA);
    const bool straightAlpha = hasExtra && extra[0] == EXTRASAMPLE_UNASSALPHA;
    uint16_t photometric = 0, planar = 0, orientation = ORIENTATION_TOPLEFT, sampleFormat = SAMPLEFORMAT_UINT;
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &sampleFormat);
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
    // 8-bit RGB(A) in one plane, the layout this layer writes, is read row by
    // row as it is; libtiff's RGBA reader would multiply the alpha in.
    const bool plain = photometric == PHOTOMETRIC_RGB && planar == PLANARCONFIG_CONTIG && bits == 8 &&
                       (samples == 3 || (samples == 4 && straightAlpha)) && orientation == ORIENTATION_TOPLEFT &&
                       !TIFFIsTiled(tif) && TIFFScanlineSize64(tif) == uint64_t(width) * samples;
    const SampleLayout layout = {width, height, bits, samples, photometric, planar, sampleFormat, hasAlpha,
                                 hasAlpha && !straightAlpha};
    const wchar_t* missing = MissingPixels(tif, height, samples, planar, photometric, size);
    if (missing != nullptr) {
        why = missing;
    } else if (plain) {
        if (!CanHoldPixels(width, height, size, 8192)) {
            why = L"the TIFF file is too short for its size";
        } else if (out.Allocate(width, height, why)) {
            // Holds exactly one scanline, since plain requires TIFFScanlineSize64 to equal width *
            // samples.
            std::vector<BYTE> row(size_t(width) * samples);
            ok = true;
            for (uint32_t y = 0; y < height && ok; ++y) {
                ok = TIFFReadScanline(tif, row.data(), y, 0) == 1;
                BYTE* d = out.Row(y);
                for (uint32_t x = 0; ok && x < width; ++x, d += 4) {
                    const BYTE* s = &row[size_t(x) * samples];
                    d[0] = s[2], d[1] = s[1], d[2] = s[0], d[3] = samples == 4 ? s[3] : 255;
                }
            }
            if (!ok)
                why = messages.first[0] ? L"damaged TIFF file: " + Widen(messages.first) : L"damaged TIFF file";
        }
    } else if (ReadsSampleBySample(layout)) {
        if (!CanHoldPixels(width, height, size, 8192))
            why = L"the TIFF file is too short for its size";
        else
            ok = bySample = ReadSamples(tif, layout, out, why);
    } else if (!TIFFRGBAImageOK(tif, emsg)) {
        why = L"the TIFF picture's layout is not supported: " + Widen(emsg);
    } else if (!CanHoldPixels(width, height, size, 8192)) {
        why = L"the TIFF file is too short for its size";
    } else if (out.Allocate(width, height, why)) {
        // Asking for a top-left origin makes libtiff turn the rows to match the Picture. The final
        // 1 makes it stop at the first error, so a damaged strip fails the whole decode.
        ok = TIFFReadRGBAImageOriented(tif, width, height, reinterpret_cast<uint32_t*>(out.pixels.data()),
                                       ORIENTATION_TOPLEFT, 1) != 0;
        if (!ok)
            why = messages.first[0] ? L"damaged TIFF file: " + Widen(messages.first) : L"damaged TIFF file";
    }
    // The branches above meet here instead of returning, so the handle is closed on success and
    // failure alike.
    TIFFClose(tif);
    if (!ok)
        return false;
    // ReadSamples has already set the depth and alpha and written straight colours, so the
    // conversion below must not touch them.
    if (bySample)
        return true;
    out.bpp = WORD(bits * samples);
    if (plain) {
        out.alpha = samples == 4;
        return true;
    }
    // libtiff gives R, G, B, A bytes with alpha multiplied in.
    for (size_t i = 0; i < out.pixels.size(); i += 4) {
        BYTE* p = &out.pixels[i];
        std::swap(p[0], p[2]);
        // The colours arrive multiplied for either kind of alpha, so both are divided back.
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

namespace qvimg {

// RGB or RGBA (unassociated alpha), deflate, one strip of about 64 KiB.
bool EncodeTiff(const Picture& in, int, std::vector<BYTE>& out, std::wstring& why)
{
    out.clear();
    OutputFile file = {&out, 0};
    Messages messages;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (options == nullptr) {
        why = L"out of memory";
        return false;
    }
    TIFFOpenOptionsSetErrorHandlerExtR(options, OnError, &messages);
    TIFFOpenOptionsSetWarningHandlerExtR(options, OnWarning, nullptr);
    // Mode w creates a classic TIFF, whose 32-bit offsets fit the bound in OutSeek.
    TIFF* tif = TIFFClientOpenExt("memory", "w", &file, OutRead, OutWrite, OutSeek, CloseProc, OutSize, NoMap,
                                  UnmapProc, options);
    TIFFOpenOptionsFree(options);
    if (tif == nullptr) {
        why = L"the TIFF writer failed";
        return false;
    }
    const bool alpha = in.alpha || in.transIndex >= 0 || in.alphaPalette;
    const int samples = alpha ? 4 : 3;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, in.width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, in.height);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    // The default is worked out from the scanline size, so width, bits, samples and planes must be
    // set before this.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
    if (alpha) {
        // Marks the fourth sample as straight alpha, which lets DecodeTiff read the result through
        // its plain path.
        uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    std::vector<BYTE> row(size_t(in.width) * samples);
    bool ok = true;
    for (uint32_t y = 0; y < in.height && ok; ++y) {
        const BYTE* p = in.Row(y);
        for (uint32_t x = 0; x < in.width; ++x, p += 4) {
            BYTE* d = &row[size_t(x) * samples];
            d[0] = p[2], d[1] = p[1], d[2] = p[0];
            if (alpha)
                d[3] = p[3];
        }
        ok = TIFFWriteScanline(tif, row.data(), y, 0) == 1;
    }
    // Closing flushes the last strip and writes the directory through OutWrite, so out is a
    // complete file only after this.
    TIFFClose(tif);
    if (!ok)
        why = messages.first[0] ? L"the TIFF writer failed: " + Widen(messages.first) : L"the TIFF writer failed";
    return ok;
}

} // namespace qvimg
