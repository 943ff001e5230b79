// The background of a whiteboard page: the engine's page fill, a picture file
// stretched over the page, nothing at all (the screen page, where the desktop
// shows through), or a bitmap kept in the document (a captured screen).
#pragma once

#include "engine/model/FOBackShape.h"
#include "engine/base/FOBitmap.h"

#include <memory>

class CBitmap;
class CxImage;

class OBackShape : public CFOBackShape
{
    DECLARE_SERIAL(OBackShape)
public:
    enum Mode
    {
        ModeFill = 1,
        ModePicture = 2,
        ModeNone = 3,
        ModeBitmap = 4,
    };

    explicit OBackShape(CFODataModel* pModel = nullptr);
    ~OBackShape() override;

    // Mode, path, whether a bitmap follows (from file version 2 on) and the
    // bitmap; stored in place by the page.
    void Serialize(CArchive& ar) override;
    void OnDrawBack(CDC* pDC, const CRect& rcUpdate) override;
    void DrawGrid(CDC* pDC, const CRect& rcGrid, const CRect& rcUpdate) override;
    void DrawDesignFrame(CDC* pDC, const CRect& rc) override;

    // Empties the embedded bitmap and sets the mode; a path that differs in
    // more than letter case replaces the stored one and the cached picture.
    void SetBackImage(int nMode, const CString& strPath);
    // The bitmap, read through the device context, becomes the embedded
    // background (mode 4).
    void SetBackBitmap(CDC* pDC, CBitmap* pBitmap);

    int GetMode() const { return m_nMode; }
    const CString& GetImagePath() const { return m_strImagePath; }
    // Made on first use: a page without a captured screen needs none.
    CFOBitmap& GetBitmap();
    BOOL HasBitmap() const { return m_pBitmap && m_pBitmap->HasBits(); }
    BOOL HasCachedPicture() const { return m_pCached != nullptr; }

private:
    void DrawPictureFile(CDC* pDC, const CRect& rcCanvas);
    void DrawEmbeddedBitmap(CDC* pDC, const CRect& rcCanvas);

    int m_nMode;
    CString m_strImagePath;
    std::unique_ptr<CxImage> m_pCached;
    std::unique_ptr<CFOBitmap> m_pBitmap;
};
