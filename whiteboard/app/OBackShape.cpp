#include "whiteboard/app/OBackShape.h"

#include "engine/model/FODataModel.h"
#include "foundation/Guarded.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "whiteboard/app/DocFileVersion.h"
#include "whiteboard/app/PictureFiles.h"

IMPLEMENT_SERIAL(OBackShape, CFOBackShape, VERSIONABLE_SCHEMA | 3)

OBackShape::OBackShape(CFODataModel* pModel) : CFOBackShape(pModel), m_nMode(ModeFill) {}

OBackShape::~OBackShape() = default;

void OBackShape::Serialize(CArchive& ar)
{
    // Errors reach the page, which fails the read: a page half read must not
    // be taken for a whole one.
    if (ar.IsStoring()) {
        const int present = m_bitmap.HasBits() ? 1 : 0;
        ar << m_nMode << m_strImagePath << present;
        if (present)
            m_bitmap.Serialize(ar);
        return;
    }
    m_pCached.reset();
    ar >> m_nMode >> m_strImagePath;
    m_bitmap.Clear();
    if (DocFileVersion >= 2) {
        int present = 0;
        ar >> present;
        if (present)
            m_bitmap.Serialize(ar);
    }
}

void OBackShape::SetBackImage(int nMode, const CString& strPath)
{
    m_bitmap.Clear();
    m_nMode = nMode;
    if (strPath.CompareNoCase(m_strImagePath) != 0) {
        m_strImagePath = strPath;
        m_pCached.reset();
    }
}

void OBackShape::SetBackBitmap(CDC* pDC, CBitmap* pBitmap)
{
    m_bitmap.Clear();
    m_nMode = ModeBitmap;
    if (pBitmap)
        m_bitmap.CreateFromBitmap(pDC, pBitmap);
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
        m_pCached = std::move(picture);
    }
    m_pCached->Draw(pDC->GetSafeHdc(), rcCanvas, nullptr, true);
}

void OBackShape::DrawEmbeddedBitmap(CDC* pDC, const CRect& rcCanvas)
{
    if (!m_bitmap.HasBits())
        return;
    CPalette* pOldPalette = nullptr;
    if (CPalette* pPalette = m_bitmap.GetPalette()) {
        pOldPalette = pDC->SelectPalette(pPalette, FALSE);
        pDC->RealizePalette();
    }
    m_bitmap.Draw(pDC, 0, 0, rcCanvas.Width(), rcCanvas.Height(), 0, 0, m_bitmap.GetWidth(),
                  m_bitmap.GetHeight(), SRCCOPY);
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
