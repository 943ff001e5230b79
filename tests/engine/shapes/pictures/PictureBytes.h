// Hand-made picture files for the picture tests: little-endian byte
// builders, BMP files and packed DIBs of given pixels, and Windows metafiles
// with and without a placeable header.
#pragma once

#include "framework/Types.h"

#include <cstring>
#include <initializer_list>
#include <vector>

struct Bytes
{
    std::vector<BYTE> b;
    Bytes& Byte(BYTE v) { b.push_back(v); return *this; }
    Bytes& Word(WORD v) { return Byte(v & 0xFF).Byte(v >> 8); }
    Bytes& DWord(DWORD v) { return Word(v & 0xFFFF).Word(v >> 16); }
    Bytes& Long(LONG v) { return DWord(static_cast<DWORD>(v)); }
    Bytes& Raw(const void* p, size_t n)
    {
        const BYTE* q = static_cast<const BYTE*>(p);
        b.insert(b.end(), q, q + n);
        return *this;
    }
    Bytes& Append(const std::vector<BYTE>& more) { return Raw(more.data(), more.size()); }
    Bytes& Zeros(size_t n) { b.insert(b.end(), n, 0); return *this; }
    size_t size() const { return b.size(); }
};

inline void PatchDWord(std::vector<BYTE>& b, size_t at, DWORD v) { memcpy(&b[at], &v, 4); }
inline void PatchLong(std::vector<BYTE>& b, size_t at, LONG v) { memcpy(&b[at], &v, 4); }
inline void PatchWord(std::vector<BYTE>& b, size_t at, WORD v) { memcpy(&b[at], &v, 2); }
inline DWORD DWordAt(const std::vector<BYTE>& b, size_t at) { DWORD v; memcpy(&v, &b[at], 4); return v; }

// A 40-byte information header.
inline Bytes InfoHeader(LONG width, LONG height, WORD bpp, DWORD compression = BI_RGB, DWORD sizeImage = 0,
                        DWORD clrUsed = 0)
{
    Bytes h;
    h.DWord(40).Long(width).Long(height).Word(1).Word(bpp).DWord(compression).DWord(sizeImage)
        .Long(0).Long(0).DWord(clrUsed).DWord(0);
    return h;
}

// A BMP file: file header, the given header area (information header and
// colour table) and the rows as given.
inline std::vector<BYTE> BmpFile(const Bytes& headerArea, const std::vector<BYTE>& rows)
{
    Bytes f;
    const DWORD offset = 14 + static_cast<DWORD>(headerArea.size());
    f.Word(0x4D42).DWord(offset + static_cast<DWORD>(rows.size())).Word(0).Word(0).DWord(offset);
    f.Append(headerArea.b).Append(rows);
    return f.b;
}

// A 24-bit bottom-up BMP of width x height, pixels given top row first as
// COLORREFs.
inline std::vector<BYTE> Bmp24(LONG width, LONG height, const std::vector<COLORREF>& topFirst)
{
    const DWORD stride = (width * 3 + 3) & ~3;
    std::vector<BYTE> rows(stride * height, 0);
    for (LONG y = 0; y < height; ++y)
    {
        BYTE* row = &rows[(height - 1 - y) * stride];
        for (LONG x = 0; x < width; ++x)
        {
            const COLORREF c = topFirst[y * width + x];
            row[x * 3] = GetBValue(c);
            row[x * 3 + 1] = GetGValue(c);
            row[x * 3 + 2] = GetRValue(c);
        }
    }
    return BmpFile(InfoHeader(width, height, 24), rows);
}

// The records of a Windows metafile made by GDI over (0, 0)-(cx, cy) in its
// own units: a solid rectangle of the colour over its left half, a small
// one in its bottom-right corner (so that what is drawn spans the whole
// picture) and a polyline along its top edge.
inline std::vector<BYTE> WinMetaFileBits(int cx, int cy, COLORREF colour)
{
    HDC hdc = ::CreateMetaFileW(nullptr);
    ::SetMapMode(hdc, MM_ANISOTROPIC);
    ::SetWindowOrgEx(hdc, 0, 0, nullptr);
    ::SetWindowExtEx(hdc, cx, cy, nullptr);
    HBRUSH brush = ::CreateSolidBrush(colour);
    HGDIOBJ old = ::SelectObject(hdc, brush);
    ::SelectObject(hdc, ::GetStockObject(NULL_PEN));
    ::Rectangle(hdc, 0, 0, cx / 2 + 1, cy + 1);
    ::Rectangle(hdc, cx - cx / 20, cy - cy / 20, cx + 1, cy + 1);
    const POINT line[3] = {{0, 0}, {cx / 4, 0}, {cx / 2, 0}};
    ::Polyline(hdc, line, 3);
    ::SelectObject(hdc, old);
    HMETAFILE hmf = ::CloseMetaFile(hdc);
    ::DeleteObject(brush);
    std::vector<BYTE> bits(::GetMetaFileBitsEx(hmf, 0, nullptr));
    ::GetMetaFileBitsEx(hmf, static_cast<UINT>(bits.size()), bits.data());
    ::DeleteMetaFile(hmf);
    return bits;
}

// The 22-byte placeable header with its checksum.
inline Bytes PlaceableHeader(SHORT left, SHORT top, SHORT right, SHORT bottom, WORD unitsPerInch)
{
    Bytes h;
    h.DWord(0x9AC6CDD7).Word(0).Word(left).Word(top).Word(right).Word(bottom).Word(unitsPerInch).DWord(0);
    WORD sum = 0;
    for (size_t i = 0; i < h.size(); i += 2)
        sum ^= static_cast<WORD>(h.b[i] | (h.b[i + 1] << 8));
    return h.Word(sum);
}

// An enhanced metafile with a frame of frameW x frameH hundredths of a
// millimetre, its left half filled with the colour, with a polyline along
// the top; the caller deletes it.
inline HENHMETAFILE MakeEnhMetaFile(int frameW, int frameH, COLORREF colour)
{
    RECT frame = {0, 0, frameW, frameH};
    HDC hdc = ::CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    HBRUSH brush = ::CreateSolidBrush(colour);
    // The frame in the reference DC's pixels, so the fill covers it exactly.
    const int cx = MulDiv(frameW, ::GetDeviceCaps(hdc, HORZRES), ::GetDeviceCaps(hdc, HORZSIZE) * 100);
    const int cy = MulDiv(frameH, ::GetDeviceCaps(hdc, VERTRES), ::GetDeviceCaps(hdc, VERTSIZE) * 100);
    RECT fill = {0, 0, cx / 2, cy};
    ::FillRect(hdc, &fill, brush);
    ::DeleteObject(brush);
    const POINT line[3] = {{0, 0}, {cx / 4, 0}, {cx / 2, 0}};
    ::Polyline(hdc, line, 3);
    return ::CloseEnhMetaFile(hdc);
}

inline std::vector<BYTE> EnhMetaFileBits(HENHMETAFILE h)
{
    std::vector<BYTE> bits(::GetEnhMetaFileBits(h, 0, nullptr));
    ::GetEnhMetaFileBits(h, static_cast<UINT>(bits.size()), bits.data());
    return bits;
}

// Offset of the first record of the type in metafile bytes (enhanced: DWORD
// type and byte size; Windows: DWORD word size and WORD function after the
// 18-byte header), or 0 when there is none.
inline size_t FindEnhRecord(const std::vector<BYTE>& bits, DWORD type)
{
    for (size_t at = 0; at + 8 <= bits.size();)
    {
        const DWORD size = DWordAt(bits, at + 4);
        if (DWordAt(bits, at) == type)
            return at;
        if (size < 8)
            break;
        at += size;
    }
    return 0;
}

inline size_t FindWinRecord(const std::vector<BYTE>& bits, WORD function)
{
    for (size_t at = 18; at + 6 <= bits.size();)
    {
        WORD f;
        memcpy(&f, &bits[at + 4], 2);
        if (f == function)
            return at;
        const size_t size = static_cast<size_t>(DWordAt(bits, at)) * 2;
        if (size < 6)
            break;
        at += size;
    }
    return 0;
}
