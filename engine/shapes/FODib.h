// A packed device-independent bitmap (information header, masks, colour
// table and bits in one block, as the clipboard hands it over) with a
// logical palette made from its colour table, turned into a device bitmap
// on request. It also reads and writes itself as a BMP file image.
//
// The header is measured against the block before anything is taken from
// it: the header's own size, bit-field masks and top-down rows are
// honoured, and a header that claims more than the block holds is refused.
#pragma once

#include "framework/Object.h"

class CDC;
class CFile;

class CDib : public CObject
{
    DECLARE_SERIAL(CDib)
public:
    // How the header's block is owned.
    enum
    {
        OwnNone = 0,     // the caller's; left alone
        OwnAllocated = 1, // allocated by this object; freed with it
        OwnGlobal = 2,   // a global block, unlocked and freed with this object
    };

    CDib();
    ~CDib() override;
    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;

    // Takes the packed bitmap at pHeader. nBlockSize is the size of the
    // block from pHeader on; 0 takes the global block's own size, and a
    // header with neither is refused. nOwnership 0 leaves the block with
    // the caller; otherwise the object frees it (a global block when one is
    // given). FALSE when the bitmap does not fit its block: nothing is then
    // taken, and the caller still owns the block.
    BOOL Attach(BITMAPINFOHEADER* pHeader, int nOwnership, HGLOBAL hGlobal = nullptr, SIZE_T nBlockSize = 0);
    // A device bitmap of the image for pDC (null: the screen); the caller
    // owns it. Null without bits.
    HBITMAP CreateDDB(CDC* pDC);
    // Releases what the object owns and empties it.
    void Free();

    // The archive's buffer is flushed and the BMP file image is read from or
    // written to the archive's file at its position.
    void Serialize(CArchive& ar) override;
    BOOL ReadFromFile(CFile* pFile);
    BOOL WriteToFile(CFile* pFile);

    BITMAPINFOHEADER* GetHeader() const { return m_pHeader; }
    const RGBQUAD* GetColorTable() const { return m_pColorTable; }
    const BYTE* GetBits() const { return m_pBits; }
    int GetImageSize() const { return m_nImageSize; }
    int GetColorCount() const { return m_nColorCount; }
    HPALETTE GetPalette() const { return m_hPalette; }
    int GetWidth() const;
    // Positive also for top-down rows.
    int GetHeight() const;

private:
    // The layout of the current header within nAvailable bytes: sizes,
    // colour table, bits and palette.
    BOOL TakeLayout(SIZE_T nAvailable, LPCWSTR pszMethod);
    void MakePalette();

    RGBQUAD* m_pColorTable;
    BYTE* m_pBits;
    BITMAPINFOHEADER* m_pHeader;
    HGLOBAL m_hGlobal;
    int m_nHeaderOwnership;
    int m_nBitsOwnership;
    int m_nImageSize;
    int m_nColorCount;
    HPALETTE m_hPalette;
};
