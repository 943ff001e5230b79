/*
 * Maps file extensions, paths and leading bytes to format codes, and format codes to the functions
 * that decode and encode them. FormatFromPath cuts out the text after the last dot and leaves the
 * rest to FormatFromExtension, while FormatFromContent ignores names and tests signatures one
 * after another. CanDecode and CanEncode only ask whether DecoderFor and EncoderFor return a
 * function, so support for a kind is decided in those two switches alone. A kind can therefore be
 * known by its extension and still have no decoder.
 */
#include "imaging/ImageFormats.h"

#include "imaging/Codecs.h"

#include <cstring>
#include <cwctype>

namespace qvimg {
namespace {

struct ExtensionKind
{
    // Exactly three characters in lower case: the whole text is compared with a lowered
    // three-character key, so an entry of another length or case would not match.
    const wchar_t* prefix;
    DWORD format;
};

// Judged on the first three characters: "jpeg", "tiff" and "wbmp" land on
// their kinds through "jpe", "tif" and "wbm".
const ExtensionKind kExtensions[] = {
    {L"bmp", CXIMAGE_FORMAT_BMP}, {L"dib", CXIMAGE_FORMAT_BMP},
    {L"jpg", CXIMAGE_FORMAT_JPG}, {L"jpe", CXIMAGE_FORMAT_JPG}, {L"jfi", CXIMAGE_FORMAT_JPG},
    {L"gif", CXIMAGE_FORMAT_GIF}, {L"png", CXIMAGE_FORMAT_PNG},
    {L"ico", CXIMAGE_FORMAT_ICO}, {L"cur", CXIMAGE_FORMAT_ICO},
    {L"tif", CXIMAGE_FORMAT_TIF}, {L"tga", CXIMAGE_FORMAT_TGA}, {L"pcx", CXIMAGE_FORMAT_PCX},
    {L"wbm", CXIMAGE_FORMAT_WBMP}, {L"wmf", CXIMAGE_FORMAT_WMF}, {L"emf", CXIMAGE_FORMAT_WMF},
    {L"jp2", CXIMAGE_FORMAT_JP2}, {L"j2k", CXIMAGE_FORMAT_JPC}, {L"jpc", CXIMAGE_FORMAT_JPC},
    {L"j2c", CXIMAGE_FORMAT_JPC}, {L"pgx", CXIMAGE_FORMAT_PGX}, {L"ras", CXIMAGE_FORMAT_RAS},
    {L"pnm", CXIMAGE_FORMAT_PNM}, {L"pgm", CXIMAGE_FORMAT_PNM}, {L"ppm", CXIMAGE_FORMAT_PNM},
    {L"pbm", CXIMAGE_FORMAT_PNM},
    {L"mng", CXIMAGE_FORMAT_MNG}, {L"jng", CXIMAGE_FORMAT_MNG}, {L"ska", CXIMAGE_FORMAT_SKA},
    // Camera raw kinds.
    {L"nef", CXIMAGE_FORMAT_RAW}, {L"crw", CXIMAGE_FORMAT_RAW}, {L"cr2", CXIMAGE_FORMAT_RAW},
    {L"dng", CXIMAGE_FORMAT_RAW}, {L"arw", CXIMAGE_FORMAT_RAW}, {L"erf", CXIMAGE_FORMAT_RAW},
    {L"3fr", CXIMAGE_FORMAT_RAW}, {L"dcr", CXIMAGE_FORMAT_RAW}, {L"raw", CXIMAGE_FORMAT_RAW},
    {L"x3f", CXIMAGE_FORMAT_RAW}, {L"mef", CXIMAGE_FORMAT_RAW}, {L"raf", CXIMAGE_FORMAT_RAW},
    {L"mrw", CXIMAGE_FORMAT_RAW}, {L"pef", CXIMAGE_FORMAT_RAW}, {L"sr2", CXIMAGE_FORMAT_RAW},
    {L"orf", CXIMAGE_FORMAT_RAW},
};

// The length n is passed in because several signatures contain zero bytes, at which strlen would
// stop. Testing size first keeps memcmp inside a block shorter than the signature.
bool StartsWith(const BYTE* data, size_t size, const char* magic, size_t n)
{
    return size >= n && std::memcmp(data, magic, n) == 0;
}

} // namespace

DWORD FormatFromExtension(LPCWSTR extension)
{
    if (extension == nullptr)
        return CXIMAGE_FORMAT_UNKNOWN;
    // The fourth element stays zero and ends the key for wcscmp.
    wchar_t key[4] = {};
    for (int i = 0; i < 3; ++i) {
        // Stops at the terminator, so a short text is not read past its end: "ai" returns UNKNOWN
        // at i = 2.
        if (extension[i] == 0)
            return CXIMAGE_FORMAT_UNKNOWN;
        key[i] = static_cast<wchar_t>(std::towlower(extension[i]));
    }
    for (const ExtensionKind& k : kExtensions)
        if (std::wcscmp(k.prefix, key) == 0)
            return k.format;
    return CXIMAGE_FORMAT_UNKNOWN;
}

DWORD FormatFromPath(LPCWSTR path)
{
    if (path == nullptr)
        return CXIMAGE_FORMAT_UNKNOWN;
    // Only the last dot counts: "scan.old.PNG" passes on "PNG". A path ending in a dot passes on
    // an empty text, which gives UNKNOWN.
    const wchar_t* dot = std::wcsrchr(path, L'.');
    return dot != nullptr ? FormatFromExtension(dot + 1) : CXIMAGE_FORMAT_UNKNOWN;
}

DWORD FormatFromContent(const BYTE* data, size_t size)
{
    if (data == nullptr)
        return CXIMAGE_FORMAT_UNKNOWN;
    // In these literals a hex escape swallows every hex digit after it, so the character that
    // follows must not be one; "P" ends \x89 here. The count leaves out the literal's own
    // terminator.
    if (StartsWith(data, size, "\x89PNG\r\n\x1a\n", 8))
        return CXIMAGE_FORMAT_PNG;
    if (StartsWith(data, size, "\x8aMNG\r\n\x1a\n", 8) || StartsWith(data, size, "\x8bJNG\r\n\x1a\n", 8))
        return CXIMAGE_FORMAT_MNG;
    if (StartsWith(data, size, "\xff\xd8\xff", 3))
        return CXIMAGE_FORMAT_JPG;
    if (StartsWith(data, size, "GIF87a", 6) || StartsWith(data, size, "GIF89a", 6))
        return CXIMAGE_FORMAT_GIF;
    if (StartsWith(data, size, "BM", 2))
        return CXIMAGE_FORMAT_BMP;
    if (StartsWith(data, size, "II*\0", 4) || StartsWith(data, size, "MM\0*", 4))
        return CXIMAGE_FORMAT_TIF;
    if (StartsWith(data, size, "\0\0\0\x0cjP  \r\n\x87\n", 12))
        return CXIMAGE_FORMAT_JP2;
    if (StartsWith(data, size, "\xff\x4f\xff\x51", 4))
        return CXIMAGE_FORMAT_JPC;
    if (StartsWith(data, size, "\x59\xa6\x6a\x95", 4))
        return CXIMAGE_FORMAT_RAS;
    if (StartsWith(data, size, "\0\0\1\0", 4) || StartsWith(data, size, "\0\0\2\0", 4))
        return CXIMAGE_FORMAT_ICO;
    if (StartsWith(data, size, "\xd7\xcd\xc6\x9a", 4) || StartsWith(data, size, "\1\0\0\0", 4))
        return CXIMAGE_FORMAT_WMF;
    // This test and the next check single bytes against ranges instead of a fixed text, so each
    // checks size before it indexes. "P1" to "P6" pass, "P7" does not.
    if (size >= 2 && data[0] == 'P' && data[1] >= '1' && data[1] <= '6')
        return CXIMAGE_FORMAT_PNM;
    if (size >= 4 && data[0] == 0x0a && data[1] <= 5 && data[2] == 1)
        return CXIMAGE_FORMAT_PCX;
    return CXIMAGE_FORMAT_UNKNOWN;
}

bool CanDecode(DWORD format)
{
    return DecoderFor(format) != nullptr;
}

bool CanEncode(DWORD format)
{
    return EncoderFor(format) != nullptr;
}

// JP2 files and bare JPC code streams share one decoder. PGX, SKA and RAW reach the default and
// return null, so a caller must test the result before calling it.
DecodeFn DecoderFor(DWORD format)
{
    switch (format) {
    case CXIMAGE_FORMAT_BMP: return DecodeBmp;
    case CXIMAGE_FORMAT_GIF: return DecodeGif;
    case CXIMAGE_FORMAT_JPG: return DecodeJpeg;
    case CXIMAGE_FORMAT_PNG: return DecodePng;
    case CXIMAGE_FORMAT_ICO: return DecodeIco;
    case CXIMAGE_FORMAT_TIF: return DecodeTiff;
    case CXIMAGE_FORMAT_TGA: return DecodeTga;
    case CXIMAGE_FORMAT_PCX: return DecodePcx;
    case CXIMAGE_FORMAT_WBMP: return DecodeWbmp;
    case CXIMAGE_FORMAT_WMF: return DecodeMetafile;
    case CXIMAGE_FORMAT_JP2:
    case CXIMAGE_FORMAT_JPC: return DecodeJpeg2000;
    case CXIMAGE_FORMAT_PNM: return DecodePnm;
    case CXIMAGE_FORMAT_RAS: return DecodeRas;
    case CXIMAGE_FORMAT_MNG: return DecodeMng;
    default: return nullptr;
    }
}

EncodeFn EncoderFor(DWORD format)
{
    switch (format) {
    case CXIMAGE_FORMAT_BMP: return EncodeBmp;
    case CXIMAGE_FORMAT_GIF: return EncodeGif;
    case CXIMAGE_FORMAT_JPG: return EncodeJpeg;
    case CXIMAGE_FORMAT_PNG: return EncodePng;
    default: return nullptr;
    }
}

} // namespace qvimg
