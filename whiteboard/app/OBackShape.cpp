/*
 * Stores and paints a page background according to its mode. SetBackImage and SetBackBitmap choose
 * the mode and its data, Serialize carries them through the document, and OnDrawBack picks the
 * painter from the mode. A picture file is loaded at the first paint that needs it and then
 * cached, while an embedded bitmap is held in memory and saved with the page.
 */
#include "whiteboard/app/OBackShape.h"

#include "engine/model/FODataModel.h"
#include "foundation/Guarded.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "whiteboard/app/DocFileVersion.h"
#include "whiteboard/app/PictureFiles.h"

IMPLEMENT_SERIAL(OBackShape, CFOBackShape, VERSIONABLE_SCHEMA | 3)

OBackShape::OBackShape(CFODataModel* pModel) : CFOBackShape(pModel), m_nMode(ModeFill) {}

// Defined here because the header only forward-declares CxImage, and unique_ptr needs the complete
// type to delete it.
OBackShape::~OBackShape() = default;

CFOBitmap& OBackShape::GetBitmap()
{
    if (!m_pBitmap)
        m_pBitmap.reset(new CFOBitmap);
    return *m_pBitmap;
}

void OBackShape::Serialize(CArchive& ar)
{
    // Errors reach the page, which fails the read: a page half read must not
    // be taken for a whole one.
    if (ar.IsStoring()) {
        // Tests for bits, not just for the object: GetBitmap may have made an empty bitmap, which
        // is stored as 0 with nothing after it.
        const int present = HasBitmap() ? 1 : 0;
        ar << m_nMode << m_strImagePath << present;
        if (present)
            m_pBitmap->Serialize(ar);
        return;
    }
    // The cached picture belongs to the old path, so it goes before a new path is read.
    m_pCached.reset();
    ar >> m_nMode >> m_strImagePath;
    m_pBitmap.reset();
    // Older files have no flag here; reading one would swallow bytes of whatever follows. The
    // bitmap then stays empty, as it was reset above.
    if (DocFileVersion >= 2) {
        int present = 0;
        ar >> present;
        if (present)
            GetBitmap().Serialize(ar);
    }
}

void OBackShape::SetBackImage(int nMode, const CString& strPath)
{
    m_pBitmap.reset();
    m_nMode = nMode;
    // Changing C:\A.png to c:\a.PNG keeps the cached picture and the stored spelling.
    if (strPath.CompareNoCase(m_strImagePath) != 0) {
        m_strImagePath = strPath;
        m_pCached.reset();
    }
}

void OBackShape::SetBackBitmap(CDC* pDC, CBitmap* pBitmap)
{
    m_pBitmap.reset();
    m_nMode = ModeBitmap;
    // With a null pBitmap the mode is still 4 but no bitmap exists, so DrawEmbeddedBitmap paints
    // nothing.
    if (pBitmap)
        GetBitmap().CreateFromBitmap(pDC, pBitmap);
}

void OBackShape::OnDrawBack(CDC* pDC, const CRect& rcUpdate)
{
    Guarded(L"OBackShape", L"OnDrawBack", [&] {
        if (!pDC)
            return;
        const CRect rcCanvas = m_pModel ? m_pModel->GetCanvasRect() : CRect();
        switch (m_nMode) {
        case ModePicture:
            DrawPictureFile(pDC, rcCanvas);
            break;
        case ModeBitmap:
            DrawEmbeddedBitmap(pDC, rcCanvas);
            break;
        case ModeNone:
            break;
        // Takes ModeFill and also any unknown number read from a file.
        default:
            CFOBackShape::OnDrawBack(pDC, rcUpdate);
            break;
        }
    });
}

void OBackShape::DrawPictureFile(CDC* pDC, const CRect& rcCanvas)
{
    if (!m_pCached) {
        if (!IsExistingFile(m_strImagePath))
            return;
        std::unique_ptr<CxImage> picture(new CxImage);
        if (!LoadImageFile(m_strImagePath, *picture))
            return; // tried again at the next paint
        // The cache is set only after a successful load, so a non-null m_pCached always holds a
        // loaded picture.
        m_pCached = std::move(picture);
    }
    m_pCached->Draw(pDC->GetSafeHdc(), rcCanvas, nullptr, true);
}

void OBackShape::DrawEmbeddedBitmap(CDC* pDC, const CRect& rcCanvas)
{
    if (!HasBitmap())
        return;
    CFOBitmap& bitmap = *m_pBitmap;
    CPalette* pOldPalette = nullptr;
    if (CPalette* pPalette = bitmap.GetPalette()) {
        // The palette must be selected and realized before drawing so that the bitmap's colours
        // map through it; the old one is put back below.
        pOldPalette = pDC->SelectPalette(pPalette, FALSE);
        pDC->RealizePalette();
    }
    bitmap.Draw(pDC, 0, 0, rcCanvas.Width(), rcCanvas.Height(), 0, 0, bitmap.GetWidth(), bitmap.GetHeight(),
                SRCCOPY);
    if (pOldPalette)
        pDC->SelectPalette(pOldPalette, FALSE);
}

void OBackShape::DrawGrid(CDC* pDC, const CRect& rcGrid, const CRect& rcUpdate)
{
    CFOBackShape::DrawGrid(pDC, rcGrid, rcUpdate);
}

void OBackShape::DrawDesignFrame(CDC* pDC, const CRect& rc)
{
    CFOBackShape::DrawDesignFrame(pDC, rc);
}
