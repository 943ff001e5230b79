// A gallery picture in the shapes-and-gallery bar: a tool-box item that
// keeps the picture's file name (relative to the gallery folder, or a full
// path) and draws the picture itself in place of an icon.
#pragma once

#include "engine/toolbox/FOToolBoxItem.h"
#include "framework/String.h"

#include <memory>

class CxImage;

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

protected:
    // The picture on first use; tried again at the next drawing when it
    // cannot be read.
    const CxImage* GetImage();

    std::unique_ptr<CxImage> m_pImage;
};
