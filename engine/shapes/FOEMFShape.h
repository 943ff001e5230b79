// The enhanced-metafile shape (type 35): a vector picture played stretched
// over the shape's rectangle, over any fill of the shape. The view's paste
// and drop hand it metafiles; ".emf" files load through LoadFile.
#pragma once

#include "engine/shapes/FODrawPortsShape.h"

class CFOEMFShape : public CFODrawPortsShape
{
    DECLARE_SERIAL(CFOEMFShape)
public:
    CFOEMFShape();
    // The copy plays its own copy of the metafile.
    CFOEMFShape(const CFOEMFShape& source);
    ~CFOEMFShape() override;

    // The ports-shape record, then a DWORD byte count (0 without a picture)
    // and the metafile's bytes. Damaged bytes load as no picture.
    void Serialize(CArchive& ar) override;
    // Corners top-left, top-right, bottom-right, bottom-left; centre port.
    void Create(const RECT& rcPos, CString strCaption) override;
    CFODrawShape* Copy() const override;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;

    // (left, top, left + cx, top + cy) of the position rectangle as it is.
    virtual CRect GetPictureRect(int cx, int cy);
    // The fill under the metafile played into rc; a cross without one.
    virtual void DrawPicture(CDC* pDC, const RECT& rc);

    // Takes ownership of hMetaFile and fits the shape to the picture's size.
    // FALSE (the caller keeps the handle) for a null handle or when the
    // shape already shows a metafile.
    BOOL SetMetaFile(HENHMETAFILE hMetaFile);
    // An ".emf" file; the shape is fitted to the picture's size. FALSE when
    // the file cannot be read or is damaged; the shape then keeps the
    // picture it had.
    BOOL LoadFile(LPCTSTR lpszPathName);
    // The picture frame's size in logical units of the screen; FALSE
    // without a metafile.
    BOOL GetMetaFileSize(int& cx, int& cy);
    HENHMETAFILE GetMetaFile() const { return m_hMetaFile; }

private:
    void FitToPicture();

    HENHMETAFILE m_hMetaFile;
};
