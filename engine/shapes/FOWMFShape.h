// The Windows-metafile shape (type 33): a ".wmf" picture, kept converted
// to an enhanced metafile in its holder, played stretched over the shape's
// rectangle. Only gradient and texture fills are drawn under it, and only
// such shadows.
#pragma once

#include "engine/shapes/FODrawPortsShape.h"

class CFOImageMetaFile;

class CFOWMFShape : public CFODrawPortsShape
{
    DECLARE_SERIAL(CFOWMFShape)
public:
    CFOWMFShape();
    // The copy's holder has a copy of the metafile but no header block or
    // pixel size.
    CFOWMFShape(const CFOWMFShape& source);
    ~CFOWMFShape() override;

    // The ports-shape record, then the holder's record (an empty holder's
    // when there is none).
    void Serialize(CArchive& ar) override;
    void Create(const RECT& rcPos, CString strCaption) override;
    CFODrawShape* Copy() const override;
    // Only a gradient or texture shadow (shadow fill type 42 and above).
    void DrawShadow(CDC* pDC) override;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;

    // (left, top, left + cx, top + cy) of the position rectangle as it is.
    virtual CRect GetPictureRect(int cx, int cy);
    virtual void DrawPicture(CDC* pDC, const RECT& rc);

    // A ".wmf" file into a new holder; the shape is fitted to the picture's
    // pixel size. FALSE when the file cannot be read as a Windows metafile;
    // the shape then keeps the picture it had.
    BOOL LoadFile(LPCTSTR lpszPathName);
    // The holder's pixel size; FALSE without a metafile.
    BOOL GetMetaFileSize(int& cx, int& cy);
    CFOImageMetaFile* GetHolder() const { return m_pHolder; }

private:
    CFOImageMetaFile* m_pHolder;
};
