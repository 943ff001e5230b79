// The picture shape (type 22): a bitmap picture stretched over the shape's
// rectangle, optionally with one colour drawn transparent. The picture is
// shared through the engine's image list, so shapes that show equal
// pictures hold one image. Pictures come from picture files of any kind the
// imaging layer reads, from device bitmaps (paste, screen captures) and
// from stored documents.
#pragma once

#include "engine/base/FODrawImage.h"
#include "engine/base/FOSmartPtr.h"
#include "engine/shapes/FODrawPortsShape.h"

class CBitmap;
class CFOBitmap;

// The colour that stands for transparent pixels of a loaded picture.
constexpr COLORREF FO_IMAGE_KEY_COLOR = RGB(255, 255, 254);

class CFOImageShape : public CFODrawPortsShape
{
    DECLARE_SERIAL(CFOImageShape)
public:
    CFOImageShape();
    // The same shared picture (another reference), the transparency
    // settings, no caches.
    CFOImageShape(const CFOImageShape& source);
    CFOImageShape& operator=(const CFOImageShape& source);
    ~CFOImageShape() override;

    // The ports-shape record, the picture's record (a picture with
    // identifier 0, no name and no image when the shape has none), the
    // transparent flag and the transparent colour (two DWORDs).
    void Serialize(CArchive& ar) override;
    // Corners top-left, top-right, bottom-right, bottom-left; centre port.
    void Create(const RECT& rcPos, CString strCaption) override;
    CFODrawShape* Copy() const override;
    // The Image dialog on the shape's transparency.
    void EditOptions() override;
    void DrawFlat(CDC* pDC) override;
    void DrawBody(CDC* pDC) override;

    // A cx x cy rectangle at the top left of the normalised position.
    virtual CRect GetPictureRect(int cx, int cy);
    // The picture stretched into rc, its transparent colour left out when
    // it is transparent; a cross without a picture.
    virtual void DrawPicture(CDC* pDC, const RECT& rc);

    void SetTransparentColor(COLORREF cr);
    void SetTransparent(BOOL bTransparent);
    COLORREF GetTransparentColor() const { return m_crTransparent; }
    BOOL IsTransparent() const { return m_bTransparent; }

    // The bitmap as the picture; the shape takes the picture's size at its
    // top-left corner. FALSE, keeping the previous picture, when the
    // bitmap cannot be read. crUnused is accepted for callers and ignored.
    BOOL SetPicture(CBitmap* pBitmap, COLORREF crUnused);
    // A picture file, read as the kind its extension names; a picture with
    // transparency becomes transparent on FO_IMAGE_KEY_COLOR. FALSE,
    // keeping the previous picture, when the file cannot be read or
    // decoded. crUnused is accepted for callers and ignored.
    BOOL LoadImageFile(LPCTSTR lpszPathName, COLORREF crUnused);
    // The text after the last "." of the path; empty without one.
    static CString GetFileExtension(const CString& strPath);

    CFODrawImage* GetPicture() const { return m_pPicture.Get(); }
    // Whether the transparency caches are built (for tests and redraws).
    BOOL HasMaskCache() const { return m_pMask != nullptr && m_pMasked != nullptr; }

private:
    // Drops the mask and masked-picture caches; the next transparent
    // drawing builds them again.
    void DropCaches();
    BOOL BuildCaches(CDC* pDC);
    // Takes the image into the shared list and shows the listed one.
    void AdoptPicture(CFODrawImage* pImage);

    CFOSmartPtr<CFODrawImage> m_pPicture;
    BOOL m_bTransparent;
    COLORREF m_crTransparent;
    CFOBitmap* m_pMask;
    CFOBitmap* m_pMasked;
};
