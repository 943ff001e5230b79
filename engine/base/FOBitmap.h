// The engine's own picture: a device-independent bitmap (a 40-byte
// information header, the colour table, the pixel rows bottom-up and padded
// to 4 bytes) with a palette made from its colour table. It loads from BMP
// files and device-dependent bitmaps, saves as a BMP file, stores itself in
// an archive in BMP file form and draws itself stretched onto a DC.
//
// Whatever it reads is measured first (FODibLayout): a damaged picture is
// refused with FALSE and a log line, never drawn from memory it does not
// own. Pictures of other forms (later headers, top-down rows, standard
// bit-field masks) are turned into the plain form on loading.
#pragma once

#include "engine/base/FODibLayout.h"
#include "engine/base/FOObjectFile.h"
#include "framework/GdiObjects.h"

class CDC;
class CFile;

class CFOBitmap : public CFOFileObject
{
    DECLARE_SERIAL(CFOBitmap)
public:
    CFOBitmap();
    ~CFOBitmap() override;
    CFOBitmap(const CFOBitmap&) = delete;
    CFOBitmap& operator=(const CFOBitmap&) = delete;

    // The image in BMP file form. An empty image stores 14 zero bytes, which
    // a reader takes for "no picture" and skips. Loading a record that does
    // not start with "BM" reads those 14 bytes only and keeps the image as
    // it was; a damaged record throws an archive exception.
    void Serialize(CArchive& ar) override;
    // Loading the same record: FALSE, after reading only the 14 header
    // bytes and keeping the image, when they do not start with "BM". A
    // picture wider or taller than nMaxSide is damage: the load throws
    // before any pixel memory is taken.
    BOOL ReadBmpRecord(CArchive& ar, LONG nMaxSide = FO_MAX_DIB_SIDE);

    // A BMP file; FALSE (keeping the previous picture) when it cannot be
    // opened or read.
    virtual BOOL LoadBmpFile(LPCTSTR lpszPathName);
    // A BMP file, written through a safe-save file; FALSE for an empty image
    // or when the file cannot be written (the old file is then kept).
    virtual BOOL SaveToBmpFile(LPCTSTR lpszPathName);
    // Stretches the source area of the picture onto the destination area;
    // the scan lines drawn, 0 when nothing could be drawn.
    virtual int Draw(CDC* pDC, int x, int y, int cx, int cy, int sx, int sy, int scx, int scy, DWORD dwRop);
    // A whole BMP file from its start; the pixel rows are the rest of it.
    virtual BOOL ReadBmp(CFile* pFile);
    // Palette, row bytes, row alignment and halftone flag after the data was
    // set; a header when there is none.
    virtual BOOL Prepare();
    virtual BOOL CreatePalette();

    // Forgets header, bits and palette without freeing them, zeroes the
    // sizes and takes the screen's depth again (FOGetScreenDepth).
    void Reset();
    // Frees header, bits and palette; the image is then empty.
    void Clear();
    // Moves the other image's data into this one (whose own is freed) and
    // leaves the other empty.
    void TakeFrom(CFOBitmap& other);

    // The image from a device-dependent bitmap, converted by the system
    // through pDC (null: the screen); depths above 8 bits become 24. FALSE,
    // keeping the image as it was, when the bitmap cannot be read.
    BOOL CreateFromBitmap(CDC* pDC, CBitmap* pBitmap);
    // The image from 32-bit pixel rows (blue, green, red, alpha; top row
    // first) of cx x cy, at 24 bits; with bBlend the pixels are laid over the
    // background colour by their alpha. FALSE when too large or out of memory.
    BOOL CreateFromPixels(const BYTE* pBgra, int cx, int cy, BOOL bBlend, COLORREF crBackground);
    // The icon drawn at its natural size over the background colour. FALSE
    // for a cursor or monochrome icon (no colour bitmap) or on failure.
    BOOL CreateFromIcon(HICON hIcon, COLORREF crBackground);
    // A new bitmap compatible with pDC (null: the screen) holding the image
    // 1:1; the caller owns it. Null for an empty image or on failure.
    CBitmap* CreateDDB(CDC* pDC);

    // Same size, depth, colour table and pixels.
    BOOL IsSameImage(const CFOBitmap& other) const;

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetBitsPerPixel() const { return m_nBitsPerPixel; }
    int GetColorCount() const { return m_nColorCount; }
    // Whether the image holds pixels.
    BOOL HasBits() const { return m_pBits != nullptr && m_pHeader != nullptr && m_nWidth > 0 && m_nHeight > 0; }
    BITMAPINFOHEADER* GetHeader() const { return reinterpret_cast<BITMAPINFOHEADER*>(m_pHeader); }
    const BITMAPINFO* GetInfo() const { return reinterpret_cast<const BITMAPINFO*>(m_pHeader); }
    const BYTE* GetBits() const { return m_pBits; }
    // Bytes of the pixel rows (height x padded row).
    DWORD GetImageBytes() const;
    // Null for images without a colour table.
    CPalette* GetPalette() const { return m_pPalette; }
    BOOL IsHalftone() const { return m_bHalftone; }

protected:
    // Spreads packed rows to their 4-byte boundaries.
    void AlignRows();
    // Takes a header area (information header and colour table, as read
    // from a file) into a new plain header and bit buffer of this image;
    // FALSE when the header is damaged or of a kind the image cannot hold.
    BOOL AdoptHeader(const BYTE* pArea, DWORD nArea, BOOL& bTopDown, LPCWSTR pszMethod);
    // A packed bitmap (header, colour table, rows) of nSize bytes, checked
    // and taken as the image; FALSE when it is damaged.
    BOOL AdoptPackedDib(const BYTE* pDib, DWORD nSize, LPCWSTR pszMethod);
    // Takes a new plain header and aligned rows (global memory) as the
    // image, freeing the old.
    void TakeRows(BYTE* pHeader, BYTE* pBits, int cx, int cy, int nBits, WORD nColors);
    // Turns rows stored top first into the bottom-up order.
    void FlipRows();
    void WriteBmpForm(CFile* pFile);
    void WriteBmpForm(CArchive& ar);

    BYTE* m_pHeader;       // header and colour table, global memory
    BYTE* m_pBits;         // pixel rows, global memory
    CPalette* m_pPalette;
    int m_nWidth;
    int m_nHeight;
    int m_nBitsPerPixel;
    WORD m_nColorCount;
    BOOL m_bAligned;
    DWORD m_nRowBytes;
    BOOL m_bHalftone;
    int m_nScreenPlanes;
    int m_nScreenBitsPerPixel;
    int m_nScreenColors;
};
