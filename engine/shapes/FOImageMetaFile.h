// A Windows metafile read from a file (with or without the 22-byte
// placeable header in front) and kept converted to an enhanced metafile,
// with the picture's size in screen pixels. The Windows-metafile shape
// holds one.
#pragma once

#include "framework/MetaFileDC.h"

class CFile;

class CFOImageMetaFile : public CMetaFileDC
{
    DECLARE_SERIAL(CFOImageMetaFile)
public:
    enum
    {
        PlaceableKey = 0x9AC6CDD7,
        PlaceableBytes = 22,
        HeaderBlockBytes = 24, // the placeable header and two zero bytes
    };

    CFOImageMetaFile();
    ~CFOImageMetaFile() override;

    // The 24-byte header block, a DWORD byte count (0 without a metafile)
    // and the enhanced metafile's bytes. Loading replaces what was held;
    // bytes that do not make a metafile leave the holder empty. The pixel
    // size is not stored.
    void Serialize(CArchive& ar) override;

    // FALSE when the file cannot be opened or read as a Windows metafile.
    BOOL LoadFile(LPCTSTR lpszPathName);
    // From the start of an open file; see the .cpp for the steps.
    BOOL ReadFile(CFile* pFile);
    BOOL IsEmpty() const { return m_hEnhMetaFile == nullptr; }
    // Plays the picture stretched into rc; nothing when empty.
    void Draw(CDC* pDC, const RECT& rc);

    HENHMETAFILE GetEnhMetaFile() const { return m_hEnhMetaFile; }
    // Takes ownership of hEnh (null empties the holder); the placeable
    // block and pixel size are left as they are.
    void SetEnhMetaFile(HENHMETAFILE hEnh);
    const BYTE* GetHeaderBlock() const { return m_placeable; }
    int GetPixelWidth() const { return m_nPixelWidth; }
    int GetPixelHeight() const { return m_nPixelHeight; }

private:
    BYTE m_placeable[HeaderBlockBytes];
    HENHMETAFILE m_hEnhMetaFile;
    int m_nPixelWidth;
    int m_nPixelHeight;
};
