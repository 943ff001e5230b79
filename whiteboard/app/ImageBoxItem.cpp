#include "whiteboard/app/ImageBoxItem.h"

#include "framework/Archive.h"
#include "framework/DC.h"
#include "imaging/Image.h"
#include "whiteboard/app/PictureFiles.h"

IMPLEMENT_SERIAL(CImageBoxItem, CFOToolBoxItem, 1)

namespace {
CString& GalleryFolder()
{
    static CString s_strFolder;
    return s_strFolder;
}
}

CImageBoxItem::CImageBoxItem()
{
    m_nType = kGalleryPictureType;
}

CImageBoxItem::~CImageBoxItem() = default;

void CImageBoxItem::SetGalleryFolder(const CString& strFolder)
{
    GalleryFolder() = strFolder;
}

CString CImageBoxItem::GetGalleryFolder()
{
    return GalleryFolder();
}

void CImageBoxItem::Serialize(CArchive& ar)
{
    CFOToolBoxItem::Serialize(ar);
    if (ar.IsStoring())
        ar << m_strImageFile;
    else
        ar >> m_strImageFile;
}

void CImageBoxItem::SerializeData(CArchive& ar)
{
    CFOToolBoxItem::SerializeData(ar);
    if (ar.IsStoring())
        ar << m_strImageFile;
    else
        ar >> m_strImageFile;
}

const CxImage* CImageBoxItem::GetImage()
{
    if (m_pImage && m_pImage->IsValid())
        return m_pImage.get();
    std::unique_ptr<CxImage> pImage(new CxImage);
    if (!LoadImageFile(ResolveGalleryPath(m_strImageFile, GalleryFolder()), *pImage))
        return nullptr;
    m_pImage = std::move(pImage);
    return m_pImage.get();
}

void CImageBoxItem::DrawIconsNames(CDC* pDC)
{
    const CRect& r = m_rcItem;
    const int h = GetCharSize(pDC).cy;
    const int nFree = r.Height() - 2 * h;
    if (const CxImage* pImage = GetImage())
    {
        const int cx = (r.left + 2 + r.right - 2) / 2;
        const int cy = r.top + nFree / 2;
        const RECT rc = {cx - 16, cy - 16, cx + 16, cy + 16};
        pImage->Draw(pDC->GetSafeHdc(), rc, nullptr, true);
    }
    CRect rcText(r.left + 2, r.top + nFree + 2, r.right - 2, r.bottom - 14);
    pDC->DrawText(m_strCaption, &rcText, DT_CENTER | DT_WORDBREAK);
}

void CImageBoxItem::DrawDetails(CDC* pDC)
{
    const CRect& r = m_rcItem;
    if (const CxImage* pImage = GetImage())
    {
        const RECT rc = {r.left + 2, r.top, r.left + 34, r.top + 32};
        pImage->Draw(pDC->GetSafeHdc(), rc, nullptr, true);
    }
    CRect rcText(r.left + m_nIconWidth + 6, r.top, r.right - 2, r.bottom - 4);
    pDC->DrawText(m_strCaption, &rcText, DT_VCENTER | DT_SINGLELINE);
}
