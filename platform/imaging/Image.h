// CxImage: one decoded picture of the imaging layer. Pictures are read from
// files or memory as the kind their extension names, kept as 32-bit BGRA
// pixels (top row first), drawn stretched into a device context, turned into
// and made from bitmap handles, and written to a file or to memory in the
// kind of an extension.
//
// Every reader checks its input against the bytes it has: a damaged or
// unsupported picture leaves the object empty (IsValid FALSE), the failing
// call returns false, GetLastError says why and one line goes to the imaging
// log (ImagingLog.h). Nothing throws out of this class.
#pragma once

#include "imaging/ImageFormats.h"
#include "imaging/Picture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qvimg {
struct DrawCache;
}

class CxImage
{
public:
    CxImage() = default;
    // An empty picture that remembers the kind it is meant to hold.
    explicit CxImage(DWORD imageType);
    // Loads the file as the kind given (see Load).
    CxImage(LPCWSTR fileName, DWORD imageType);
    // Decodes the bytes as the kind given (see Decode).
    CxImage(const BYTE* buffer, size_t size, DWORD imageType);
    CxImage(const CxImage& other);
    CxImage& operator=(const CxImage& other);
    CxImage(CxImage&& other) noexcept;
    CxImage& operator=(CxImage&& other) noexcept;
    ~CxImage();

    // Kind by extension (first three characters, any case): see ImageFormats.h.
    static DWORD GetTypeIdFromName(LPCWSTR extension) { return qvimg::FormatFromExtension(extension); }

    // Reads a picture file. imageType CXIMAGE_FORMAT_UNKNOWN: the kind is
    // taken from the file's content. false (and an empty picture) when the
    // file cannot be read, is not of that kind, is damaged, or decodes to no
    // pixels (0 x 0).
    bool Load(LPCWSTR fileName, DWORD imageType = CXIMAGE_FORMAT_UNKNOWN);
    // As Load, from a block of memory.
    bool Decode(const BYTE* buffer, size_t size, DWORD imageType);

    // Writes the picture to the file in the kind given, through a temporary
    // file that replaces the target only when complete (a failed save leaves
    // an existing file as it was). false for an empty picture or a kind
    // without a writer (CanEncode).
    bool Save(LPCWSTR fileName, DWORD imageType) const;
    // As Save, into memory; out holds the file's bytes.
    bool Encode(std::vector<BYTE>& out, DWORD imageType) const;

    // Frees the pixels; the picture becomes empty (the kind is kept).
    void Destroy();

    bool IsValid() const { return m_pic.width != 0 && m_pic.height != 0; }
    DWORD GetWidth() const { return m_pic.width; }
    DWORD GetHeight() const { return m_pic.height; }
    // The kind the picture was read as (or the kind given at construction).
    DWORD GetType() const { return m_type; }
    // Bits per pixel of the picture as stored in its file (1, 4, 8, 16, 24, 32).
    WORD GetBpp() const { return m_pic.bpp; }

    // TRUE when the pixels carry an alpha channel of their own (PNG with
    // alpha, 32-bit BMP/TGA/ICO, TIFF with extra samples, JPEG 2000 alpha).
    bool AlphaIsValid() const { return m_pic.alpha; }
    // Index of the transparent palette entry of a palette picture (GIF, PNG
    // with a single transparent entry), or -1.
    long GetTransIndex() const { return m_pic.transIndex; }
    // The colour of the transparent palette entry (rgbReserved 0); all zero
    // when there is none.
    RGBQUAD GetTransColor() const { return m_pic.transColor; }
    // TRUE when the palette carries alpha values (PNG palette with several
    // transparency entries).
    bool AlphaPaletteIsValid() const { return m_pic.alphaPalette; }
    // TRUE when any of the three above holds: drawing the picture lets some
    // of the background show through.
    bool HasTransparency() const { return m_pic.alpha || m_pic.transIndex >= 0 || m_pic.alphaPalette; }

    // The palette of a palette picture as read (empty for true colour).
    const std::vector<RGBQUAD>& GetPalette() const { return m_pic.palette; }

    // The pixel at column x, row y counted from the top; rgbReserved holds
    // its alpha (255 opaque). All zero outside the picture.
    RGBQUAD GetPixelColor(long x, long y) const;
    // BGRA pixels, 4 bytes each, rows top first, no padding; null when empty.
    const BYTE* GetBits() const { return m_pic.pixels.empty() ? nullptr : m_pic.pixels.data(); }

    // Takes the pixels of a bitmap handle (device-dependent or DIB section);
    // the picture is opaque. hPalette: the palette of a palette bitmap, or
    // null. false for a null or unreadable bitmap.
    bool CreateFromHBITMAP(HBITMAP hBitmap, HPALETTE hPalette = nullptr);
    // Takes width x height BGRA pixels (rows top first, no padding); with
    // hasAlpha FALSE the fourth byte is ignored and the picture is opaque.
    bool CreateFromBGRA(const BYTE* pixels, DWORD width, DWORD height, bool hasAlpha);
    // Writes width x height BGRA pixels (rows top first, no padding) to the
    // file in the kind given: the same file CreateFromBGRA and Save would
    // write. A PNG is written from the pixels where they are, without a copy
    // (a page-sized picture is megabytes). false, with a line in the imaging
    // log, for missing or too large pixels or a file that cannot be written.
    // rowsReady, when given, is asked before rows are read whether they are
    // there yet (see qvimg::PixelRows): the PNG writer takes rows as they
    // come, any other kind waits for all of them.
    static bool SaveBGRA(const BYTE* pixels, DWORD width, DWORD height, bool hasAlpha, LPCWSTR fileName,
                         DWORD imageType, const std::function<bool(DWORD rows)>& rowsReady = {});
    // Takes a packed device-independent bitmap (information header of any of
    // the known sizes, bit-field masks, colour table, bits), checked against
    // blockSize (see DibLayout.h).
    bool CreateFromDIB(const BYTE* packedDib, size_t blockSize);

    // A bitmap of the picture's size: device-dependent and compatible with
    // hdc when hdc is given, else a 32-bit DIB section. Its colours are the
    // picture's pixels as they are (alpha not applied). The caller deletes
    // it; null when the picture is empty.
    HBITMAP MakeBitmap(HDC hdc = nullptr) const;

    // Draws the whole picture stretched into rect (logical units of hdc).
    // Pixels with alpha (or of the transparent index) are blended over what
    // the DC holds. smooth: the picture is resampled with filtering to the
    // destination's size in device pixels, else stretched by nearest pixel.
    // pClipRect (logical units), when given, limits the drawing further.
    // false when the picture is empty or GDI fails.
    bool Draw(HDC hdc, const RECT& rect, const RECT* pClipRect = nullptr, bool smooth = false) const;
    // As above into (x, y, cx, cy); cx or cy below 0 take the picture's size.
    bool Draw(HDC hdc, long x, long y, long cx = -1, long cy = -1, const RECT* pClipRect = nullptr,
              bool smooth = false) const;

    // Quality 1..100 of the JPEG writer (default 90).
    void SetJpegQuality(BYTE quality);
    BYTE GetJpegQuality() const { return m_jpegQuality; }

    // Why the last failing call failed (empty after a success).
    const std::wstring& GetLastError() const { return m_lastError; }

private:
    bool Fail(LPCWSTR operation, LPCWSTR subject, const std::wstring& reason) const;
    bool TakePicture(qvimg::Picture&& picture, DWORD type);
    // The work of Decode and Encode without the log line, which the public
    // callers write once.
    bool DecodeQuietly(const BYTE* buffer, size_t size, DWORD imageType, std::wstring& why);
    bool EncodeQuietly(std::vector<BYTE>& out, DWORD imageType, std::wstring& why) const;

    DWORD m_type = CXIMAGE_FORMAT_UNKNOWN;
    BYTE m_jpegQuality = 90;
    qvimg::Picture m_pic;
    mutable std::wstring m_lastError;
    // The last resampled drawing: a picture drawn again at the same size (a
    // page background on every paint) is only blitted. Shared by copies,
    // which hold the same pixels; dropped whenever the pixels change.
    mutable std::shared_ptr<qvimg::DrawCache> m_drawCache;
};
