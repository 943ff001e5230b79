/*
 * Loads, decodes, encodes and saves the pictures of CxImage, leaving the format work to the codec
 * functions. Reading goes from the file to memory to DecodeQuietly, which checks the result and
 * hands it to TakePicture; saving encodes into memory and then goes through WriteFileSafely. The
 * quiet methods pass a reason back in why, and their public callers turn it into a false result, a
 * log line and m_lastError through Fail. Destroy and TakePicture drop m_drawCache together with
 * the old pixels it was drawn from.
 */
#include "imaging/Image.h"

#include "imaging/Codecs.h"
#include "imaging/DrawCache.h"
#include "imaging/ImagingLog.h"

#include <new>
#include <utility>

namespace {

// The whole file in memory; readers work on byte blocks.
bool ReadWholeFile(LPCWSTR fileName, std::vector<BYTE>& out, std::wstring& why)
{
    HANDLE h = CreateFileW(fileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        why = L"the file cannot be opened";
        return false;
    }
    bool ok = false;
    LARGE_INTEGER len = {};
    if (!GetFileSizeEx(h, &len)) {
        why = L"the file's size cannot be read";
    } else if (len.QuadPart > (LONGLONG(1) << 30)) {
        // The limit of 1 GiB also keeps the size within the DWORD that ReadFile takes.
        why = L"the file is too large";
    } else {
        out.resize(size_t(len.QuadPart));
        DWORD done = 0;
        // A short read counts as a failure. An empty file passes here, and DecodeQuietly then
        // refuses it with "no data".
        ok = out.empty() || (ReadFile(h, out.data(), DWORD(out.size()), &done, nullptr) && done == out.size());
        if (!ok)
            why = L"the file cannot be read";
    }
    CloseHandle(h);
    return ok;
}

// Writes next to the target and then replaces it, so a failed write never
// leaves a half-written picture where a good one was.
bool WriteFileSafely(LPCWSTR fileName, const std::vector<BYTE>& bytes, std::wstring& why)
{
    // The temporary file sits in the target's folder, so the move at the end is a rename on the
    // same volume. One left over from an earlier run is overwritten.
    std::wstring temp = std::wstring(fileName) + L".qvtmp";
    HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        why = L"the file cannot be created";
        return false;
    }
    DWORD done = 0;
    bool ok = bytes.empty() || (WriteFile(h, bytes.data(), DWORD(bytes.size()), &done, nullptr) && done == bytes.size());
    // The flush comes before the rename, so that the new bytes are on the disk before they take
    // the old file's name. It runs even after a failed write, and either failure keeps the target
    // as it was.
    ok = FlushFileBuffers(h) && ok;
    CloseHandle(h);
    if (ok && MoveFileExW(temp.c_str(), fileName, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileW(temp.c_str());
    why = L"the file cannot be written";
    return false;
}

} // namespace

CxImage::CxImage(DWORD imageType) : m_type(imageType) {}

// The result of Load is dropped here: after a failure the image is empty and m_lastError holds the
// reason.
CxImage::CxImage(LPCWSTR fileName, DWORD imageType)
{
    Load(fileName, imageType);
}

CxImage::CxImage(const BYTE* buffer, size_t size, DWORD imageType)
{
    Decode(buffer, size, imageType);
}

CxImage::CxImage(const CxImage& other) = default;
CxImage& CxImage::operator=(const CxImage& other) = default;
CxImage::CxImage(CxImage&& other) noexcept = default;
CxImage& CxImage::operator=(CxImage&& other) noexcept = default;
CxImage::~CxImage() = default;

// Always returns false, so a caller can record the failure and leave in one statement. An empty
// subject is left out of the line; loading an empty a.bmp logs "CxImage::Load: a.bmp: no data".
bool CxImage::Fail(LPCWSTR operation, LPCWSTR subject, const std::wstring& reason) const
{
    m_lastError = reason;
    std::wstring line = L"CxImage::";
    line += operation;
    line += L": ";
    if (subject != nullptr && *subject != 0) {
        line += subject;
        line += L": ";
    }
    line += reason;
    qvimg::LogLine(line.c_str());
    return false;
}

bool CxImage::TakePicture(qvimg::Picture&& picture, DWORD type)
{
    m_drawCache.reset();
    m_pic = std::move(picture);
    m_type = type;
    m_lastError.clear();
    return true;
}

// Leaves m_type, the JPEG quality and the last error as they are.
void CxImage::Destroy()
{
    m_drawCache.reset();
    m_pic.Clear();
}

bool CxImage::Load(LPCWSTR fileName, DWORD imageType)
{
    // Emptied before anything can fail, so a failed load never leaves the previous picture behind.
    // A type given by the caller stays in m_type even then.
    Destroy();
    if (imageType != CXIMAGE_FORMAT_UNKNOWN)
        m_type = imageType;
    if (fileName == nullptr || *fileName == 0)
        return Fail(L"Load", L"", L"no file name");
    std::vector<BYTE> bytes;
    std::wstring why;
    try {
        if (!ReadWholeFile(fileName, bytes, why))
            return Fail(L"Load", fileName, why);
    } catch (const std::bad_alloc&) {
        return Fail(L"Load", fileName, L"out of memory");
    }
    if (!DecodeQuietly(bytes.data(), bytes.size(), imageType, why))
        return Fail(L"Load", fileName, why);
    return true;
}

bool CxImage::Decode(const BYTE* buffer, size_t size, DWORD imageType)
{
    Destroy();
    if (imageType != CXIMAGE_FORMAT_UNKNOWN)
        m_type = imageType;
    std::wstring why;
    if (!DecodeQuietly(buffer, size, imageType, why))
        return Fail(L"Decode", L"", why);
    return true;
}

bool CxImage::DecodeQuietly(const BYTE* buffer, size_t size, DWORD imageType, std::wstring& why)
{
    if (buffer == nullptr || size == 0) {
        why = L"no data";
        return false;
    }
    // A type given by the caller wins and the content is not examined; only an unknown type is
    // worked out from the bytes.
    DWORD format = imageType != CXIMAGE_FORMAT_UNKNOWN ? imageType : qvimg::FormatFromContent(buffer, size);
    qvimg::DecodeFn decode = qvimg::DecoderFor(format);
    if (decode == nullptr) {
        why = format == CXIMAGE_FORMAT_UNKNOWN ? L"the picture's kind is not known"
                                               : L"pictures of this kind cannot be read";
        return false;
    }
    qvimg::Picture picture;
    bool ok = false;
    // Whatever a reader throws ends here and becomes a plain failure with a reason.
    try {
        ok = decode(buffer, size, picture, why);
    } catch (const std::bad_alloc&) {
        why = L"out of memory";
    } catch (...) {
        why = L"the reader failed";
    }
    // A reader's success is checked against the buffer it filled: 3 by 2 pixels must come with
    // exactly 24 bytes. GetPixelColor bounds its index by width and height alone and so depends on
    // this.
    if (ok && (picture.width == 0 || picture.height == 0 ||
               picture.pixels.size() != size_t(picture.width) * picture.height * 4)) {
        ok = false;
        why = L"the picture has no pixels";
    }
    if (!ok) {
        if (why.empty())
            why = L"the picture is damaged";
        return false;
    }
    return TakePicture(std::move(picture), format);
}

bool CxImage::Encode(std::vector<BYTE>& out, DWORD imageType) const
{
    std::wstring why;
    if (!EncodeQuietly(out, imageType, why))
        return Fail(L"Encode", L"", why);
    m_lastError.clear();
    return true;
}

// On failure out is empty, whatever the writer had put in it, and why holds a reason.
bool CxImage::EncodeQuietly(std::vector<BYTE>& out, DWORD imageType, std::wstring& why) const
{
    out.clear();
    if (!IsValid()) {
        why = L"the picture is empty";
        return false;
    }
    qvimg::EncodeFn encode = qvimg::EncoderFor(imageType);
    if (encode == nullptr) {
        why = L"pictures of this kind cannot be written";
        return false;
    }
    bool ok = false;
    try {
        ok = encode(m_pic, m_jpegQuality, out, why);
    } catch (const std::bad_alloc&) {
        why = L"out of memory";
    } catch (...) {
        why = L"the writer failed";
    }
    if (!ok) {
        out.clear();
        if (why.empty())
            why = L"the writer failed";
    }
    return ok;
}

bool CxImage::Save(LPCWSTR fileName, DWORD imageType) const
{
    if (fileName == nullptr || *fileName == 0)
        return Fail(L"Save", L"", L"no file name");
    std::vector<BYTE> bytes;
    std::wstring why;
    // The file is touched only once the whole picture is encoded, so a writer that fails leaves
    // the disk alone.
    if (!EncodeQuietly(bytes, imageType, why) || !WriteFileSafely(fileName, bytes, why))
        return Fail(L"Save", fileName, why);
    m_lastError.clear();
    return true;
}

// Saves pixels the caller owns, packed four bytes each with no gap between rows. For PNG they are
// read in place while rowsReady reports progress, so they must stay valid until the return. Other
// kinds wait for the full height and then work on a copy.
bool CxImage::SaveBGRA(const BYTE* pixels, DWORD width, DWORD height, bool hasAlpha, LPCWSTR fileName,
                       DWORD imageType, const std::function<bool(DWORD rows)>& rowsReady)
{
    // On the PNG path this image stays empty and serves only to report failures through Fail.
    CxImage writer(imageType);
    if (imageType != CXIMAGE_FORMAT_PNG) {
        if (rowsReady && pixels != nullptr && !rowsReady(height))
            return writer.Fail(L"Save", fileName != nullptr ? fileName : L"", L"the picture's rows never came");
        return writer.CreateFromBGRA(pixels, width, height, hasAlpha) && writer.Save(fileName, imageType);
    }
    if (fileName == nullptr || *fileName == 0)
        return writer.Fail(L"Save", L"", L"no file name");
    std::wstring why;
    if (pixels == nullptr)
        return writer.Fail(L"Save", fileName, L"no pixels");
    if (!qvimg::Picture::SizeAllowed(width, height, why))
        return writer.Fail(L"Save", fileName, why);
    qvimg::PixelRows rows;
    rows.width = width;
    rows.height = height;
    rows.top = pixels;
    rows.stride = size_t(width) * 4;
    rows.alpha = hasAlpha;
    // Left unset when the caller gave no callback, which means the rows are all there already. The
    // reference it captures is good because rows does not outlive this call.
    if (rowsReady)
        rows.rowsReady = [&rowsReady](uint32_t n) { return rowsReady(DWORD(n)); };
    std::vector<BYTE> bytes;
    bool ok = false;
    try {
        ok = qvimg::EncodePngRows(rows, bytes, why);
    } catch (const std::bad_alloc&) {
        why = L"out of memory";
    } catch (...) {
        why = L"the writer failed";
    }
    if (!ok || !WriteFileSafely(fileName, bytes, why))
        return writer.Fail(L"Save", fileName, why);
    return true;
}

// A point outside the picture, or any point of an empty one, gives four zero bytes. Row 0 is the
// top row, and rgbReserved carries the alpha byte.
RGBQUAD CxImage::GetPixelColor(long x, long y) const
{
    RGBQUAD q = {0, 0, 0, 0};
    if (x < 0 || y < 0 || DWORD(x) >= m_pic.width || DWORD(y) >= m_pic.height)
        return q;
    const BYTE* p = m_pic.Row(DWORD(y)) + size_t(x) * 4;
    q.rgbBlue = p[0];
    q.rgbGreen = p[1];
    q.rgbRed = p[2];
    q.rgbReserved = p[3];
    return q;
}

// Kept within 1 to 100: 0 becomes 1 and 250 becomes 100.
void CxImage::SetJpegQuality(BYTE quality)
{
    m_jpegQuality = quality < 1 ? 1 : (quality > 100 ? 100 : quality);
}

// Reads width * height * 4 bytes, top row first. The pixels must not be this image's own, because
// Destroy clears those before the copy.
bool CxImage::CreateFromBGRA(const BYTE* pixels, DWORD width, DWORD height, bool hasAlpha)
{
    Destroy();
    if (pixels == nullptr)
        return Fail(L"CreateFromBGRA", L"", L"no pixels");
    qvimg::Picture picture;
    std::wstring why;
    try {
        if (!picture.Allocate(width, height, why))
            return Fail(L"CreateFromBGRA", L"", why);
    } catch (const std::bad_alloc&) {
        return Fail(L"CreateFromBGRA", L"", L"out of memory");
    }
    std::copy(pixels, pixels + picture.pixels.size(), picture.pixels.begin());
    picture.bpp = hasAlpha ? 32 : 24;
    picture.alpha = hasAlpha;
    // Without alpha the caller's fourth bytes may hold anything, so they are not kept.
    if (!hasAlpha)
        picture.MakeOpaque();
    // Raw pixels have no file format, so the type set earlier stays.
    return TakePicture(std::move(picture), m_type);
}
