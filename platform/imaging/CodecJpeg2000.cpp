// JPEG 2000 files (JP2) and code streams (J2K) through OpenJPEG, from memory.
#include "imaging/Codecs.h"

#include "imaging/Jpeg2000Size.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstring>

namespace qvimg {
namespace {

// The reader's view of the caller's bytes, which it does not own. The callbacks keep `pos` at or
// below `size`, so `size - pos` never wraps.
struct MemoryStream
{
    const BYTE* data;
    size_t size;
    size_t pos;
};

OPJ_SIZE_T ReadStream(void* buffer, OPJ_SIZE_T count, void* user)
{
    auto* s = static_cast<MemoryStream*>(user);
    size_t n = std::min(size_t(count), s->size - s->pos);
    // OpenJPEG takes -1, not 0, as the end of the stream. A shorter read than asked for is fine.
    if (n == 0)
        return OPJ_SIZE_T(-1);
    std::memcpy(buffer, s->data + s->pos, n);
    s->pos += n;
    return n;
}

// Moves only as far as the data reaches and returns the distance really covered: 20 asked for with
// 10 bytes left gives 10.
OPJ_OFF_T SkipStream(OPJ_OFF_T count, void* user)
{
    auto* s = static_cast<MemoryStream*>(user);
    if (count < 0)
        count = -std::min<OPJ_OFF_T>(-count, OPJ_OFF_T(s->pos));
    else
        count = std::min<OPJ_OFF_T>(count, OPJ_OFF_T(s->size - s->pos));
    s->pos = size_t(OPJ_OFF_T(s->pos) + count);
    return count;
}

OPJ_BOOL SeekStream(OPJ_OFF_T offset, void* user)
{
    auto* s = static_cast<MemoryStream*>(user);
    // The position just past the last byte is allowed.
    if (offset < 0 || uint64_t(offset) > s->size)
        return OPJ_FALSE;
    s->pos = size_t(offset);
    return OPJ_TRUE;
}

void Quiet(const char*, void*) {}

// Only the first message is kept. Line ends are trimmed because the text is appended to the reason
// shown to the caller.
void KeepError(const char* message, void* user)
{
    auto* text = static_cast<std::string*>(user);
    if (text->empty() && message != nullptr) {
        *text = message;
        while (!text->empty() && (text->back() == '\n' || text->back() == '\r'))
            text->pop_back();
    }
}

// The writer's stream: it goes back to fill in box lengths.
struct OutputStream
{
    std::vector<BYTE>* bytes;
    size_t pos;
};

OPJ_SIZE_T WriteStream(void* buffer, OPJ_SIZE_T count, void* user)
{
    auto* s = static_cast<OutputStream*>(user);
    // Grows the vector only when the write passes its end, so writing after a seek back overwrites
    // in place.
    if (s->pos + count > s->bytes->size())
        s->bytes->resize(s->pos + count);
    std::memcpy(s->bytes->data() + s->pos, buffer, count);
    s->pos += count;
    return count;
}

// Skipping past the end fills the gap with zeros; skipping back before the start is refused.
OPJ_OFF_T SkipOutput(OPJ_OFF_T count, void* user)
{
    auto* s = static_cast<OutputStream*>(user);
    if (count < 0 && size_t(-count) > s->pos)
        return -1;
    s->pos = size_t(OPJ_OFF_T(s->pos) + count);
    if (s->pos > s->bytes->size())
        s->bytes->resize(s->pos, 0);
    return count;
}

OPJ_BOOL SeekOutput(OPJ_OFF_T offset, void* user)
{
    auto* s = static_cast<OutputStream*>(user);
    // Seeking reaches only what has been written already; SkipOutput is what extends the data.
    if (offset < 0 || uint64_t(offset) > s->bytes->size())
        return OPJ_FALSE;
    s->pos = size_t(offset);
    return OPJ_TRUE;
}

// Lossless (reversible) coding of RGB or RGBA.
bool Encode(OPJ_CODEC_FORMAT format, const Picture& in, std::vector<BYTE>& out, std::wstring& why)
{
    const bool alpha = in.alpha || in.transIndex >= 0 || in.alphaPalette;
    const OPJ_UINT32 n = alpha ? 4 : 3;
    opj_image_cmptparm_t comps[4] = {};
    for (OPJ_UINT32 c = 0; c < n; ++c) {
        // A step of 1 both ways: every component has the picture's full resolution.
        comps[c].dx = comps[c].dy = 1;
        comps[c].w = in.width;
        comps[c].h = in.height;
        comps[c].prec = 8;
    }
    opj_image_t* image = opj_image_create(n, comps, OPJ_CLRSPC_SRGB);
    if (image == nullptr) {
        why = L"out of memory";
        return false;
    }
    image->x1 = in.width;
    image->y1 = in.height;
    if (alpha)
        image->comps[3].alpha = 1;
    const size_t count = size_t(in.width) * in.height;
    for (size_t i = 0; i < count; ++i) {
        const BYTE* p = &in.pixels[i * 4];
        // Pixels are stored blue first, while the components go red, green, blue.
        image->comps[0].data[i] = p[2];
        image->comps[1].data[i] = p[1];
        image->comps[2].data[i] = p[0];
        if (alpha)
            image->comps[3].data[i] = p[3];
    }
    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    // Turns on the colour transform across the first three components; alpha is not part of it.
    parameters.tcp_mct = 1;
    // Each further resolution halves the picture, so the count stops at 6 or before the shorter
    // side would shrink to 0: a side of 5 allows 3 (5, 2, 1).
    parameters.numresolution = 1;
    while (parameters.numresolution < 6 && (in.width >> parameters.numresolution) > 0 &&
           (in.height >> parameters.numresolution) > 0)
        ++parameters.numresolution;
    out.clear();
    // The callbacks write straight into `out` through this object, so it has to live until the
    // stream is finished.
    OutputStream target = {&out, 0};
    opj_codec_t* codec = opj_create_compress(format);
    opj_stream_t* stream = opj_stream_create(1 << 16, OPJ_FALSE);
    bool ok = codec != nullptr && stream != nullptr;
    if (ok) {
        std::string error;
        opj_set_error_handler(codec, KeepError, &error);
        opj_set_warning_handler(codec, Quiet, nullptr);
        opj_set_info_handler(codec, Quiet, nullptr);
        opj_stream_set_user_data(stream, &target, nullptr);
        opj_stream_set_write_function(stream, WriteStream);
        opj_stream_set_skip_function(stream, SkipOutput);
        opj_stream_set_seek_function(stream, SeekOutput);
        // The calls must run in this order, and the first to fail stops the rest.
        ok = opj_setup_encoder(codec, &parameters, image) && opj_start_compress(codec, image, stream) &&
             opj_encode(codec, stream) && opj_end_compress(codec, stream);
        if (!ok)
            why = L"the JPEG 2000 writer failed: " + std::wstring(error.begin(), error.end());
    } else {
        why = L"out of memory";
    }
    // Success and failure both come through here; either object may be null if its creation
    // failed.
    if (stream != nullptr)
        opj_stream_destroy(stream);
    if (codec != nullptr)
        opj_destroy_codec(codec);
    opj_image_destroy(image);
    return ok;
}

// A sample of a component at picture position (x, y), scaled to 0..255.
BYTE Sample(const opj_image_comp_t& c, uint32_t x, uint32_t y, uint32_t width, uint32_t height)
{
    // A component with fewer samples than the picture is stretched by taking the sample at the
    // scaled position: with 50 samples for 100 pixels, x = 99 reads sample 49.
    uint32_t cx = c.w == width ? x : uint32_t(uint64_t(x) * c.w / width);
    uint32_t cy = c.h == height ? y : uint32_t(uint64_t(y) * c.h / height);
    int64_t v = c.data[size_t(cy) * c.w + cx];
    // Moves signed samples up to start at 0: at 8 bits, -128 becomes 0 and 127 becomes 255.
    if (c.sgnd)
        v += int64_t(1) << (c.prec - 1);
    // DecodeJpeg2000 lets through only precisions from 1 to 31. The 64-bit type matters because a
    // 31-bit sample times 255 does not fit 32 bits. At 12 bits, 4095 gives 255 and 2048 gives 127.
    int64_t max = (int64_t(1) << c.prec) - 1;
    v = std::min(std::max<int64_t>(v, 0), max);
    return BYTE(c.prec == 8 ? v : v * 255 / max);
}

} // namespace

bool DecodeJpeg2000(const BYTE* data, size_t size, Picture& out, std::wstring& why)
{
    OPJ_CODEC_FORMAT format;
    // A JP2 file opens with a fixed 12-byte signature box; a bare code stream opens with its start
    // marker followed by the size marker.
    if (size >= 12 && std::memcmp(data, "\0\0\0\x0cjP  \r\n\x87\n", 12) == 0)
        format = OPJ_CODEC_JP2;
    else if (size >= 4 && std::memcmp(data, "\xff\x4f\xff\x51", 4) == 0)
        format = OPJ_CODEC_J2K;
    else {
        why = L"not a JPEG 2000 file";
        return false;
    }
    // The codec sets up every declared tile while it reads the header: the
    // size, tiles and components are checked from the size marker first.
    if (!CheckJpeg2000Size(data, size, why))
        return false;
    MemoryStream source = {data, size, 0};
    opj_stream_t* stream = opj_stream_create(64 * 1024, OPJ_TRUE);
    opj_codec_t* codec = opj_create_decompress(format);
    // Either one may have been created without the other, so each is released on its own.
    if (stream == nullptr || codec == nullptr) {
        if (stream != nullptr)
            opj_stream_destroy(stream);
        if (codec != nullptr)
            opj_destroy_codec(codec);
        why = L"out of memory";
        return false;
    }
    opj_stream_set_user_data(stream, &source, nullptr);
    // A stream with its own callbacks has no length the library could find out by itself.
    opj_stream_set_user_data_length(stream, size);
    opj_stream_set_read_function(stream, ReadStream);
    opj_stream_set_skip_function(stream, SkipStream);
    opj_stream_set_seek_function(stream, SeekStream);
    std::string error;
    opj_set_error_handler(codec, KeepError, &error);
    opj_set_warning_handler(codec, Quiet, nullptr);
    opj_set_info_handler(codec, Quiet, nullptr);

    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    opj_image_t* image = nullptr;
    // Strict mode makes a code stream that is cut short fail instead of giving a partly decoded
    // picture.
    bool ok = opj_setup_decoder(codec, &parameters) && opj_decoder_set_strict_mode(codec, OPJ_TRUE) &&
              opj_read_header(stream, codec, &image) && image != nullptr;
    if (ok) {
        // The corners are unsigned, so a reversed pair would wrap to a huge size; it counts as 0
        // and is refused. This runs before opj_decode does the costly work.
        const uint64_t w = image->x1 > image->x0 ? image->x1 - image->x0 : 0;
        const uint64_t h = image->y1 > image->y0 ? image->y1 - image->y0 : 0;
        if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide || w * h > kMaxPixels || image->numcomps == 0 ||
            image->numcomps > 4) {
            ok = false;
            why = L"the JPEG 2000 picture's size or components are out of range";
        }
    }
    ok = ok && opj_decode(codec, stream, image) && opj_end_decompress(codec, stream);
    if (ok) {
        const uint32_t width = image->x1 - image->x0, height = image->y1 - image->y0;
        for (OPJ_UINT32 i = 0; i < image->numcomps && ok; ++i) {
            const opj_image_comp_t& c = image->comps[i];
            // Sample relies on these: it indexes `data` by the component's own size and shifts by
            // its precision.
            ok = c.data != nullptr && c.w > 0 && c.h > 0 && c.w <= width && c.h <= height && c.prec >= 1 &&
                 c.prec <= 31;
        }
        if (!ok)
            why = L"the JPEG 2000 picture's components are damaged";
        else
            ok = out.Allocate(width, height, why);
        if (ok) {
            const OPJ_UINT32 n = image->numcomps;
            // Two components are grey and alpha, four are colour and alpha; alpha is the last in
            // both cases.
            const bool alpha = n == 2 || n == 4;
            for (uint32_t y = 0; y < height; ++y) {
                BYTE* dst = out.Row(y);
                for (uint32_t x = 0; x < width; ++x, dst += 4) {
                    if (n >= 3) {
                        dst[2] = Sample(image->comps[0], x, y, width, height);
                        dst[1] = Sample(image->comps[1], x, y, width, height);
                        dst[0] = Sample(image->comps[2], x, y, width, height);
                    } else {
                        dst[0] = dst[1] = dst[2] = Sample(image->comps[0], x, y, width, height);
                    }
                    dst[3] = alpha ? Sample(image->comps[n - 1], x, y, width, height) : 255;
                }
            }
            out.alpha = alpha;
            // Counts at most 8 bits a component, as Sample reduces deeper ones: 16-bit RGB is
            // reported as 24.
            out.bpp = WORD(std::min<OPJ_UINT32>(image->comps[0].prec, 8) * n);
        }
    }
    // A more exact reason set above is kept; otherwise the library's first error is passed on.
    if (!ok && why.empty())
        why = error.empty() ? L"damaged JPEG 2000 file" : L"damaged JPEG 2000 file: " + std::wstring(error.begin(), error.end());
    // The image is still null if setup or the header failed, whereas codec and stream both exist
    // by now.
    if (image != nullptr)
        opj_image_destroy(image);
    opj_destroy_codec(codec);
    opj_stream_destroy(stream);
    return ok;
}

} // namespace qvimg

namespace qvimg {

// The unnamed argument is ignored: the coding is lossless, so there is no quality to choose. This
// one wraps the code stream in JP2 boxes, while EncodeJpc writes it bare.
bool EncodeJp2(const Picture& in, int, std::vector<BYTE>& out, std::wstring& why)
{
    return Encode(OPJ_CODEC_JP2, in, out, why);
}

bool EncodeJpc(const Picture& in, int, std::vector<BYTE>& out, std::wstring& why)
{
    return Encode(OPJ_CODEC_J2K, in, out, why);
}

} // namespace qvimg
