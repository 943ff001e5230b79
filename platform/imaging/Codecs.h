// The readers and writers behind CxImage, one pair of functions per kind.
// A reader gets the whole file in memory and either fills the picture and
// returns true, or returns false with a short reason; it never reads outside
// [data, data + size).
#pragma once

#include "imaging/Picture.h"

#include <functional>

namespace qvimg {

using DecodeFn = bool (*)(const BYTE* data, size_t size, Picture& out, std::wstring& why);
using EncodeFn = bool (*)(const Picture& in, int quality, std::vector<BYTE>& out, std::wstring& why);

bool DecodeBmp(const BYTE* data, size_t size, Picture& out, std::wstring& why);
bool DecodeGif(const BYTE* data, size_t size, Picture& out, std::wstring& why);
bool DecodeJpeg(const BYTE* data, size_t size, Picture& out, std::wstring& why);
bool DecodePng(const BYTE* data, size_t size, Picture& out, std::wstring& why);
bool DecodeIco(const BYTE* data, size_t size, Picture& out, std::wstring& why);
bool DecodeTiff(const BYTE* data, size_t size, Picture& out, std::wstring& why);
bool DecodeTga(const BYTE* data, size_t size, Picture& out, std::wstring& why);
bool DecodePcx(const BYTE* data, size_t size, Picture& out, std::wstring& why);
bool DecodeWbmp(const BYTE* data, size_t size, Picture& out, std::wstring& why);
bool DecodeMetafile(const BYTE* data, size_t size, Picture& out, std::wstring& why);
bool DecodeJpeg2000(const BYTE* data, size_t size, Picture& out, std::wstring& why);
bool DecodePnm(const BYTE* data, size_t size, Picture& out, std::wstring& why);
bool DecodeRas(const BYTE* data, size_t size, Picture& out, std::wstring& why);
bool DecodeMng(const BYTE* data, size_t size, Picture& out, std::wstring& why);

bool EncodeBmp(const Picture& in, int quality, std::vector<BYTE>& out, std::wstring& why);
bool EncodeGif(const Picture& in, int quality, std::vector<BYTE>& out, std::wstring& why);
bool EncodeJpeg(const Picture& in, int quality, std::vector<BYTE>& out, std::wstring& why);
bool EncodePng(const Picture& in, int quality, std::vector<BYTE>& out, std::wstring& why);
bool EncodeIco(const Picture& in, int quality, std::vector<BYTE>& out, std::wstring& why);
bool EncodeTiff(const Picture& in, int quality, std::vector<BYTE>& out, std::wstring& why);
bool EncodeTga(const Picture& in, int quality, std::vector<BYTE>& out, std::wstring& why);
bool EncodePcx(const Picture& in, int quality, std::vector<BYTE>& out, std::wstring& why);
bool EncodeWbmp(const Picture& in, int quality, std::vector<BYTE>& out, std::wstring& why);
bool EncodeJp2(const Picture& in, int quality, std::vector<BYTE>& out, std::wstring& why);
bool EncodeJpc(const Picture& in, int quality, std::vector<BYTE>& out, std::wstring& why);
bool EncodePnm(const Picture& in, int quality, std::vector<BYTE>& out, std::wstring& why);
bool EncodeRas(const Picture& in, int quality, std::vector<BYTE>& out, std::wstring& why);
bool EncodeMng(const Picture& in, int quality, std::vector<BYTE>& out, std::wstring& why);

// Rows of 32-bit BGRA pixels in memory a writer reads in place (a picture's
// own, or a DIB section's bits), so a large picture need not be copied to be
// written.
struct PixelRows
{
    uint32_t width = 0;
    uint32_t height = 0;
    const BYTE* top = nullptr;  // the first byte of the top row
    size_t stride = 0;          // bytes from one row to the next one down
    bool alpha = false;         // the fourth byte is alpha; else it is ignored
    // When set, asked before a row is read whether the rows above it and
    // the row itself are there yet (rows being drawn while the file is
    // written); it waits until they are, and false stops the write.
    std::function<bool(uint32_t rows)> rowsReady;
    const BYTE* Row(uint32_t y) const { return top + size_t(y) * stride; }
};

// The PNG writer over rows read in place: the same file EncodePng writes for
// a picture of these pixels.
bool EncodePngRows(const PixelRows& in, std::vector<BYTE>& out, std::wstring& why);

// The reader and writer of a kind; null where the layer has none.
DecodeFn DecoderFor(DWORD format);
EncodeFn EncoderFor(DWORD format);

} // namespace qvimg
