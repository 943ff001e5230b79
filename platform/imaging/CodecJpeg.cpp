// JPEG through libjpeg-turbo, from and to memory.
#include "imaging/Codecs.h"
#include "imaging/DecodeBudget.h"

#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>

namespace qvimg {
namespace {

struct ErrorManager
{
    jpeg_error_mgr base;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool cutShort;
};

void OnError(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    err->base.format_message(cinfo, err->message);
    longjmp(err->jump, 1);
}

// A file that ends before its last scan decodes with grey rows: that is a
// damaged file, not a picture.
void OnMessage(j_common_ptr cinfo, int level)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (level < 0 && err->base.msg_code == JWRN_JPEG_EOF)
        err->cutShort = true;
}

// Progressive files are read scan by scan, each over all of the picture's
// coefficients: a file of many empty scans costs minutes for nothing. No
// encoder writes more than a few dozen.
const int kMaxScans = 500;

void OnProgress(j_common_ptr cinfo)
{
    auto* dinfo = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (dinfo->input_scan_number > kMaxScans) {
        std::snprintf(reinterpret_cast<ErrorManager*>(cinfo->err)->message, JMSG_LENGTH_MAX,
                      "more than %d scans", kMaxScans);
        longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
    }
    if (DecodeBudget::Current() != nullptr && DecodeBudget::Current()->Expired()) {
        std::snprintf(reinterpret_cast<ErrorManager*>(cinfo->err)->message, JMSG_LENGTH_MAX,
                      "the decode takes too long");
        longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
    }
}

std::wstring Widen(const char* text)
{
    std::wstring w;
    for (; *text; ++text)
        w += wchar_t(static_cast<unsigned char>(*text));
    return w;
}

bool ReadJpeg(jpeg_decompress_struct& cinfo, ErrorManager& err, size_t size, Picture& out, std::vector<BYTE>& row,
              std::wstring& why)
{
    if (setjmp(err.jump))
        return false;
    jpeg_read_header(&cinfo, TRUE);
    if (cinfo.image_width == 0 || cinfo.image_height == 0 || cinfo.image_width > kMaxSide ||
        cinfo.image_height > kMaxSide || uint64_t(cinfo.image_width) * cinfo.image_height > kMaxPixels) {
        why = L"the picture's size is out of range";
        return false;
    }
    // Every 8 x 8 block costs at least a bit.
    if (!CanHoldPixels(cinfo.image_width, cinfo.image_height, size, 512)) {
        why = L"the JPEG file is too short for its size";
        return false;
    }
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    out.bpp = WORD(cinfo.num_components * 8);
    jpeg_start_decompress(&cinfo);
    if (!out.Allocate(cinfo.output_width, cinfo.output_height, why))
        return false;
    row.resize(size_t(cinfo.output_width) * cinfo.output_components);
    while (cinfo.output_scanline < cinfo.output_height) {
        JDIMENSION y = cinfo.output_scanline;
        BYTE* dst = out.Row(y);
        JSAMPROW rows[1] = {cmyk ? row.data() : dst};
        if (jpeg_read_scanlines(&cinfo, rows, 1) != 1)
            return false;
        if (cmyk) {
            // Adobe writes CMYK inverted; the product with K gives RGB.
            const bool inverted = cinfo.saw_Adobe_marker;
            for (JDIMENSION x = 0; x < cinfo.output_width; ++x, dst += 4) {
                const BYTE* s = row.data() + size_t(x) * 4;
                unsigned c = s[0], m = s[1], yy = s[2], k = s[3];
                if (!inverted)
                    c = 255 - c, m = 255 - m, yy = 255 - yy, k = 255 - k;
                dst[0] = BYTE(yy * k / 255);
                dst[1] = BYTE(m * k / 255);
                dst[2] = BYTE(c * k / 255);
                dst[3] = 255;
            }
        }
    }
    jpeg_finish_decompress(&cinfo);
    if (!cmyk)
        out.MakeOpaque();
    return true;
}

bool WriteJpeg(jpeg_compress_struct& cinfo, ErrorManager& err, const Picture& in, int quality,
               unsigned char*& buffer, unsigned long& size)
{
    if (setjmp(err.jump))
        return false;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = in.width;
    cinfo.image_height = in.height;
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // Full-resolution colour: the pictures are drawings and screen captures,
    // whose sharp coloured lines halved colour resolution smears.
    for (int c = 0; c < cinfo.num_components; ++c)
        cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW rows[1] = {const_cast<BYTE*>(in.Row(cinfo.next_scanline))};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

} // namespace

bool DecodeJpeg(const BYTE* data, size_t size, Picture& out, std::wstring& why)
{
    if (size < 3 || data[0] != 0xFF || data[1] != 0xD8) {
        why = L"not a JPEG file";
        return false;
    }
    jpeg_decompress_struct cinfo = {};
    ErrorManager err = {};
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = OnError;
    err.base.emit_message = OnMessage;
    jpeg_create_decompress(&cinfo);
    // The library's own arrays (a progressive file's coefficients) stay
    // within the decode's budget; past it the library refuses the file.
    DecodeBudget budget(size, 512);
    cinfo.mem->max_memory_to_use = static_cast<long>(std::min<size_t>(budget.Limit(), 0x7FFFFFFF));
    jpeg_progress_mgr progress = {};
    progress.progress_monitor = OnProgress;
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    std::vector<BYTE> row;
    bool ok = ReadJpeg(cinfo, err, size, out, row, why);
    // The library here decodes 8-bit samples only; a 12-bit picture is
    // sound, and its refusal says so rather than calling it damaged.
    if (!ok && why.empty() && cinfo.data_precision != 0 && cinfo.data_precision != BITS_IN_JSAMPLE)
        why = L"JPEG pictures of " + std::to_wstring(cinfo.data_precision) + L"-bit samples cannot be read";
    jpeg_destroy_decompress(&cinfo);
    if (ok && err.cutShort) {
        ok = false;
        why = L"the JPEG file is cut short";
    }
    if (!ok && why.empty())
        why = L"damaged JPEG file: " + Widen(err.message);
    return ok;
}

bool EncodeJpeg(const Picture& in, int quality, std::vector<BYTE>& out, std::wstring& why)
{
    jpeg_compress_struct cinfo = {};
    ErrorManager err = {};
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = OnError;
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    bool ok = WriteJpeg(cinfo, err, in, quality, buffer, size);
    jpeg_destroy_compress(&cinfo);
    if (ok && buffer != nullptr)
        out.assign(buffer, buffer + size);
    std::free(buffer);
    if (!ok)
        why = L"the JPEG writer failed: " + Widen(err.message);
    return ok;
}

} // namespace qvimg
