/*
 * Stores a gallery picture's file name with a tool-box item and paints the picture's thumbnail
 * with its caption. Both drawing methods work out a square and hand it to DrawThumbnail, which
 * resolves the name against the shared gallery folder and requests the thumbnail once. A folder
 * set after that first request no longer affects the item.
 */
#include "whiteboard/app/ImageBoxItem.h"

#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/Wnd.h"
#include "whiteboard/app/GalleryThumbnails.h"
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

void CImageBoxItem::DrawThumbnail(CDC* pDC, const RECT& rc)
{
    if (!m_pThumbnail)
    {
        // Without an owner window the request carries a null handle, and no window is repainted
        // when the thumbnail is done.
        const HWND hWnd = m_pOwner ? m_pOwner->GetSafeHwnd() : nullptr;
        m_pThumbnail = CGalleryThumbnail::Request(
            std::wstring(ResolveGalleryPath(m_strImageFile, GalleryFolder()).GetString()), hWnd);
    }
    m_pThumbnail->Draw(pDC->GetSafeHdc(), rc);
}

void CImageBoxItem::DrawIconsNames(CDC* pDC)
{
    const CRect& r = m_rcItem;
    const int h = GetCharSize(pDC).cy;
    // Two text lines stay free at the bottom: an item 80 high with text 13 high gives nFree 54, so
    // the picture spans 11 to 43 below the top.
    const int nFree = r.Height() - 2 * h;
    const int cx = (r.left + 2 + r.right - 2) / 2;
    const int cy = r.top + nFree / 2;
    const int half = kGalleryThumbnailSide / 2;
    DrawThumbnail(pDC, CRect(cx - half, cy - half, cx + half, cy + half));
    CRect rcText(r.left + 2, r.top + nFree + 2, r.right - 2, r.bottom - 14);
    pDC->DrawText(m_strCaption, &rcText, DT_CENTER | DT_WORDBREAK);
}

void CImageBoxItem::DrawDetails(CDC* pDC)
{
    const CRect& r = m_rcItem;
    DrawThumbnail(pDC, CRect(r.left + 2, r.top, r.left + 2 + kGalleryThumbnailSide, r.top + kGalleryThumbnailSide));
    CRect rcText(r.left + m_nIconWidth + 6, r.top, r.right - 2, r.bottom - 4);
    pDC->DrawText(m_strCaption, &rcText, DT_VCENTER | DT_SINGLELINE);
}
