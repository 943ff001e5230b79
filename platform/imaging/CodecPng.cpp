// PNG through libpng, from and to memory.
#include "imaging/Codecs.h"
#include "imaging/DecodeBudget.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace qvimg {
namespace {

// The read position in the caller's buffer. pos never passes size, so size - pos cannot wrap
// around.
struct MemoryInput
{
    const BYTE* data;
    size_t size;
    size_t pos;
};

// A fixed array rather than a string, because OnError leaves by longjmp, which runs no
// destructors.
struct ErrorState
{
    char message[128] = "";
};

// libpng requires that an error handler not return. The text, cut to 127 characters, is kept in
// ErrorState, and the jump lands in the setjmp of ReadPng or WritePng, which then return false.
void OnError(png_structp png, png_const_charp message)
{
    auto* state = static_cast<ErrorState*>(png_get_error_ptr(png));
    if (state != nullptr) {
        std::strncpy(state->message, message != nullptr ? message : "", sizeof(state->message) - 1);
        state->message[sizeof(state->message) - 1] = 0;
    }
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Supplies exactly count bytes or raises an error; png_error does not return, so the copy below
// never reads past the end.
void ReadFromMemory(png_structp png, png_bytep out, png_size_t count)
{
    auto* in = static_cast<MemoryInput*>(png_get_io_ptr(png));
    if (count > in->size - in->pos)
        png_error(png, "the file is cut short");
    std::memcpy(out, in->data + in->pos, count);
    in->pos += count;
}

void WriteToMemory(png_structp png, png_bytep data, png_size_t count)
{
    auto* out = static_cast<std::vector<BYTE>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

void FlushNothing(png_structp) {}

// libpng's own buffers (chunks, rows, inflate state) come from the decode's
// budget: past it png_malloc fails, which libpng reports as an error.
png_voidp BudgetMalloc(png_structp, png_alloc_size_t size) { return DecodeBudget::Allocate(size, false); }
void BudgetFree(png_structp, png_voidp p) { DecodeBudget::Free(p); }

// The casts come before the shifts because a BYTE is promoted to int, where a top byte of 0x80 or
// more would reach the sign bit.
uint32_t BigEndian32(const BYTE* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// The image data bytes the file really holds, whatever its chunks claim: a
// file cut short or with a damaged length holds few, and cannot stand for a
// large picture.
size_t ImageDataBytes(const BYTE* data, size_t size)
{
    size_t total = 0;
    size_t pos = 8;
    // Needs size to be at least 8, which DecodePng has checked. The test for four remaining
    // checksum bytes below keeps pos from passing size, so the subtraction never wraps.
    while (size - pos >= 8) {
        const uint32_t length = BigEndian32(data + pos);
        const BYTE* type = data + pos + 4;
        // A chunk claiming 1000 bytes when 300 remain counts as 300, and the walk then stops.
        const size_t held = std::min<size_t>(length, size - pos - 8);
        if (std::memcmp(type, "IDAT", 4) == 0)
            total += held;
        else if (std::memcmp(type, "IEND", 4) == 0)
            break;
        if (held < length || size - pos - 8 - held < 4)
            break;
        pos += 8 + held + 4;
    }
    return total;
}

// The cast to unsigned char keeps bytes above 127 from being sign-extended into unrelated wide
// characters.
std::wstring Widen(const char* text)
{
    std::wstring w;
    for (; *text; ++text)
        w += wchar_t(static_cast<unsigned char>(*text));
    return w;
}

// The part of decoding that libpng may leave by longjmp: only plain data and
// objects built before setjmp live here.
bool ReadPng(png_structp png, png_infop info, const MemoryInput& in, Picture& out, std::vector<png_bytep>& rows,
             std::wstring& why)
{
    // An error in any libpng call below returns here. why is then still unset, and DecodePng fills
    // it from the message OnError stored.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_user_limits(png, kMaxSide, kMaxSide);
    // No chunk may take more than the budget leaves, and no file may hold
    // more ancillary chunks than a picture ever carries.
    png_set_chunk_malloc_max(png, std::min<size_t>(64u << 20, DecodeBudget::Current()->Limit() / 2));
    png_set_chunk_cache_max(png, 1000);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, &interlace, nullptr, nullptr);
    // The product is formed in 64 bits, since two 32-bit sides could wrap to a small number.
    if (uint64_t(width) * height > kMaxPixels) {
        why = L"the picture is too large";
        return false;
    }
    // Deflate packs at most about 1032 bytes into one; only the image data
    // that is there counts.
    if (!CanHoldPixels(width, height, ImageDataBytes(in.data, in.size), 1032 * 8)) {
        why = L"the PNG file is too short for its size";
        return false;
    }
    // Taken before the transformations are requested, so it describes the file: 8-bit RGB gives
    // 24, though the decoded rows have four channels.
    out.bpp = WORD(depth * png_get_channels(png, info));

    png_colorp palette = nullptr;
    int paletteCount = 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE && png_get_PLTE(png, info, &palette, &paletteCount)) {
        for (int i = 0; i < paletteCount; ++i)
            out.palette.push_back(RGBQUAD{palette[i].blue, palette[i].green, palette[i].red, 0});
    }
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_bytep alphas = nullptr;
        int count = 0;
        png_color_16p color = nullptr;
        png_get_tRNS(png, info, &alphas, &count, &color);
        if (colorType == PNG_COLOR_TYPE_PALETTE) {
            int transparent = -1, partial = 0;
            for (int i = 0; i < count; ++i) {
                // The first fully transparent entry is remembered; a further one, or a
                // half-transparent one, counts as partial. Alphas 0, 255, 255 give transIndex 0,
                // while 0, 0, 255 give partial 1 and set alphaPalette, because a single index
                // cannot express that.
                if (alphas[i] == 0 && transparent < 0)
                    transparent = i;
                else if (alphas[i] != 255)
                    ++partial;
            }
            if (partial == 0 && transparent >= 0) {
                out.transIndex = transparent;
                if (transparent < paletteCount)
                    out.transColor = out.palette[size_t(transparent)];
            } else {
                out.alphaPalette = true;
            }
        } else {
            out.alpha = true;
        }
    }
    if (colorType & PNG_COLOR_MASK_ALPHA)
        out.alpha = true;

    // Together these turn each PNG format into 8-bit BGRA: palettes, low-depth grey and tRNS are
    // expanded, 16-bit samples reduced, grey widened to colour, and 0xFF filled in where there is
    // no alpha. They must all be set before png_read_update_info, which recomputes the row layout.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // libpng writes straight into the picture's rows, so its row size must equal the four bytes
    // per pixel allocated for them.
    if (png_get_rowbytes(png, info) != size_t(width) * 4) {
        why = L"the picture's pixel layout is not supported";
        return false;
    }
    if (!out.Allocate(width, height, why))
        return false;
    // rows belongs to DecodePng, so its memory is released even when an error jumps out of this
    // method. The pointers lead into out, which must not be reallocated until reading ends.
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = out.Row(y);
    png_read_image(png, rows.data());
    // Reads on to the end chunk, so a file cut off after its pixels still fails.
    png_read_end(png, nullptr);
    return true;
}

// Writes 8-bit RGB or RGBA one row at a time through a single row buffer. row and out belong to
// the caller, so a longjmp out of libpng leaves nothing unreleased here.
bool WritePng(png_structp png, png_infop info, const PixelRows& in, std::vector<BYTE>& row, std::vector<BYTE>& out,
              bool& stopped)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &out, WriteToMemory, FlushNothing);
    const bool alpha = in.alpha;
    png_set_IHDR(png, info, in.width, in.height, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t channels = alpha ? 4 : 3;
    row.resize(size_t(in.width) * channels);
    for (uint32_t y = 0; y < in.height; ++y) {
        // When rowsReady is set, it is asked for the first y + 1 rows before row y is read, so the
        // picture can still be in production while it is being written. A refusal sets stopped,
        // which lets EncodePngRows tell this from a libpng failure.
        if (in.rowsReady && !in.rowsReady(y + 1)) {
            stopped = true;
            return false;
        }
        const BYTE* src = in.Row(y);
        BYTE* dst = row.data();
        for (uint32_t x = 0; x < in.width; ++x, src += 4, dst += channels) {
            // Source pixels are BGRA with a step of 4; PNG wants red first, and dst moves by 3
            // when alpha is dropped.
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
            if (alpha)
                dst[3] = src[3];
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    return true;
}

} // namespace

// Sets up libpng and owns everything ReadPng uses, so cleanup happens in one place whether it
// returns normally or after a longjmp.
bool DecodePng(const BYTE* data, size_t size, Picture& out, std::wstring& why)
{
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        why = L"not a PNG file";
        return false;
    }
    ErrorState state;
    // Has to exist before the read struct is created, because BudgetMalloc already serves libpng's
    // first allocations.
    DecodeBudget budget(size, 1032 * 8);
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning, nullptr,
                                               BudgetMalloc, BudgetFree);
    if (png == nullptr) {
        why = L"out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // Starts at 0 although the signature was checked above, because libpng reads and verifies
    // those eight bytes itself.
    MemoryInput input = {data, size, 0};
    std::vector<png_bytep> rows;
    bool ok = false;
    if (info != nullptr) {
        png_set_read_fn(png, &input, ReadFromMemory);
        ok = ReadPng(png, info, input, out, rows, why);
    }
    png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    // A reason ReadPng set itself is kept; otherwise the text libpng gave is used, if there is
    // one.
    if (!ok && why.empty())
        why = state.message[0] ? L"damaged PNG file: " + Widen(state.message) : L"damaged PNG file";
    return ok;
}

// Bytes are appended to out, so anything it already holds stays in front of the PNG. After a
// failure it may contain part of a file.
bool EncodePngRows(const PixelRows& in, std::vector<BYTE>& out, std::wstring& why)
{
    ErrorState state;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    if (png == nullptr) {
        why = L"out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    std::vector<BYTE> row;
    bool stopped = false;
    bool ok = info != nullptr && WritePng(png, info, in, row, out, stopped);
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    if (!ok && stopped)
        why = L"the picture's rows never came";
    else if (!ok)
        why = state.message[0] ? L"the PNG writer failed: " + Widen(state.message) : L"the PNG writer failed";
    return ok;
}

// The quality argument is ignored, as PNG is lossless. The rows point into in.pixels without a
// copy, and palette pictures are written as full colour, with an alpha channel if any kind of
// transparency is marked.
bool EncodePng(const Picture& in, int, std::vector<BYTE>& out, std::wstring& why)
{
    PixelRows rows;
    rows.width = in.width;
    rows.height = in.height;
    rows.top = in.pixels.data();
    rows.stride = size_t(in.width) * 4;
    rows.alpha = in.alpha || in.transIndex >= 0 || in.alphaPalette;
    return EncodePngRows(rows, out, why);
}

} // namespace qvimg
