// A gallery picture in the shapes-and-gallery bar: a tool-box item that
// keeps the picture's file name (relative to the gallery folder, or a full
// path) and draws a thumbnail of the picture in place of an icon. The
// thumbnail is made on the gallery's own thread the first time the item is
// drawn; until then the item shows its caption alone.
#pragma once

#include "engine/toolbox/FOToolBoxItem.h"
#include "framework/String.h"

#include <memory>

class CGalleryThumbnail;

// The page model's code for a picture from a gallery file.
constexpr int kGalleryPictureType = 6200;

class CImageBoxItem : public CFOToolBoxItem
{
    DECLARE_SERIAL(CImageBoxItem)
public:
    CImageBoxItem();
    ~CImageBoxItem() override;

    // The base record, then the picture's file name.
    void Serialize(CArchive& ar) override;
    void SerializeData(CArchive& ar) override;
    void DrawIconsNames(CDC* pDC) override;
    void DrawDetails(CDC* pDC) override;

    // The gallery folder the relative names are read from.
    static void SetGalleryFolder(const CString& strFolder);
    static CString GetGalleryFolder();

    CString m_strImageFile;

    // The thumbnail asked for at the first drawing (null before).
    const CGalleryThumbnail* GetThumbnail() const { return m_pThumbnail.get(); }

protected:
    // Draws the thumbnail into rc once it is made, asking for it at the
    // first call. A picture that cannot be read is not tried again.
    void DrawThumbnail(CDC* pDC, const RECT& rc);

    std::shared_ptr<CGalleryThumbnail> m_pThumbnail;
};
