/*
 * Keeps one tool-box template and turns it into a file record, a drag record or pixels. The icon
 * exists twice: m_icon holds the data that is stored, while m_pIconBitmap and m_mask are screen
 * copies that CreateIconBitmaps derives from it for one window. Loading an icon changes only the
 * first, so CreateIconBitmaps has to run again before the new picture shows. Draw and DrawSelected
 * pick a look by m_nViewMode and lay it out inside m_rcItem, with the font the caller selected
 * into the DC.
 */
#include "engine/toolbox/FOToolBoxItem.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/shapes/FOCompositeShape.h"
#include "engine/ui/FOIconEditor.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "framework/Exceptions.h"
#include "framework/Wnd.h"

#include <algorithm>
#include <memory>

IMPLEMENT_SERIAL(CFOToolBoxItem, CObject, VERSIONABLE_SCHEMA | 3)

namespace {
// The separator of caption and prompt in the stored string.
const wchar_t kSeparator = L'$';
// A stored string that starts with this mark holds a caption whose own "$"
// signs are written as kCaptionDollar; files without it read as they always
// did (caption up to the first "$").
const wchar_t kEscapedMark = 0xE000;
const wchar_t kCaptionDollar = 0xE001;
const DWORD kSrcAndNotDest = 0x220326;

// An item without a picture (a gallery item draws its own) stores a single
// pixel of its icon background, since the record has no form for "none".
void WritePlaceholderIcon(CArchive& ar, COLORREF crBack)
{
    // A BMP file header takes 14 bytes and the info header 40, so the pixel data starts at 54 and
    // the whole record is 58 bytes.
    const DWORD nOffset = 14 + sizeof(BITMAPINFOHEADER);
    const DWORD nSize = nOffset + 4;
    ar << static_cast<BYTE>('B') << static_cast<BYTE>('M') << nSize << static_cast<WORD>(0) << static_cast<WORD>(0)
       << nOffset;
    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof(bih);
    bih.biWidth = 1;
    bih.biHeight = 1;
    bih.biPlanes = 1;
    bih.biBitCount = 24;
    bih.biSizeImage = 4;
    ar.Write(&bih, sizeof(bih));
    // A 24-bit row stores blue, green, red and is padded to a multiple of four bytes, so one pixel
    // needs a fourth byte.
    const BYTE pixel[4] = {GetBValue(crBack), GetGValue(crBack), GetRValue(crBack), 0};
    ar.Write(pixel, sizeof(pixel));
}
}

CFOToolBoxItem::CFOToolBoxItem()
    : m_strCaption(FOGetGlobals().strDefaultTitle), m_nType(1000), m_crIconBack(0xFFFFFF), m_rcItem(0, 0, 0, 0),
      m_bSelected(FALSE), m_strPrompt(FOGetGlobals().strToolBoxItemText), m_nIconWidth(32), m_nIconHeight(32),
      m_nViewMode(FO_TOOLBOX_ICONS_NAMES), m_pTemplate(new CFOCompositeShape), m_pIconBitmap(nullptr),
      m_pOwner(nullptr)
{
    m_pTemplate->AddRef();
    m_pTemplate->Create(CRect(0, 0, 0, 0), CString());
}

CFOToolBoxItem::~CFOToolBoxItem()
{
    delete m_pIconBitmap;
    m_pTemplate->Release();
}

// --- stored forms ---

CString CFOToolBoxItem::JoinCaptionPrompt(const CString& strCaption, const CString& strPrompt)
{
    // A prompt may hold "$" freely, because the reader cuts at the first one. Caption "Box" and
    // prompt "Draw" give "Box$Draw"; in the caption "A$B" the sign is replaced, so the first "$"
    // is again the separator. A caption that begins with the mark is escaped too, or the reader
    // would drop its first character.
    const BOOL bEscape = strCaption.Find(kSeparator) >= 0 || strCaption.Find(kCaptionDollar) >= 0 ||
                         (!strCaption.IsEmpty() && strCaption[0] == kEscapedMark);
    if (!bEscape)
        return strCaption + kSeparator + strPrompt;
    CString strEscaped(strCaption);
    strEscaped.Replace(kSeparator, kCaptionDollar);
    return CString(kEscapedMark) + strEscaped + kSeparator + strPrompt;
}

void CFOToolBoxItem::SplitCaptionPrompt(const CString& strStored, CString& strCaption, CString& strPrompt)
{
    // The caption's own signs are put back only after the split; done earlier, they would be taken
    // for the separator. A string without a separator is all caption and gets the default prompt,
    // while "Box$" gives an empty prompt.
    const BOOL bEscaped = !strStored.IsEmpty() && strStored[0] == kEscapedMark;
    const CString strBody = bEscaped ? strStored.Mid(1) : strStored;
    const int nAt = strBody.Find(kSeparator);
    if (nAt < 0)
    {
        strCaption = strBody;
        strPrompt = FOGetGlobals().strToolBoxItemText;
    }
    else
    {
        strCaption = strBody.Left(nAt);
        strPrompt = strBody.Mid(nAt + 1);
    }
    if (bEscaped)
        strCaption.Replace(kCaptionDollar, kSeparator);
}

void CFOToolBoxItem::Serialize(CArchive& ar)
{
    // Both branches must keep the same field order. View mode, item rectangle and selection are
    // not stored.
    if (ar.IsStoring())
    {
        ar << JoinCaptionPrompt(m_strCaption, m_strPrompt);
        ar << m_nType;
        if (m_icon.HasBits())
            m_icon.Serialize(ar);
        else
            WritePlaceholderIcon(ar, m_crIconBack);
        ar << m_strDescription;
        ar << static_cast<DWORD>(m_crIconBack);
        m_pTemplate->SerializeChildren(ar);
        return;
    }
    CString strStored;
    ar >> strStored;
    SplitCaptionPrompt(strStored, m_strCaption, m_strPrompt);
    ar >> m_nType;
    // An icon record in another form is only its 14 header bytes: the item
    // keeps the icon it had and the rest of its record follows them. An icon
    // larger than an item draws is refused with the record.
    if (m_icon.ReadBmpRecord(ar, FO_MAX_TOOLBOX_ICON_SIDE))
        TakeIconSize();
    ar >> m_strDescription;
    DWORD crBack = 0;
    ar >> crBack;
    m_crIconBack = crBack;
    m_pTemplate->RemoveAllChildren();
    m_pTemplate->SerializeChildren(ar);
}

void CFOToolBoxItem::SerializeData(CArchive& ar)
{
    // The order differs from Serialize, so neither method can read the other's record. Caption and
    // prompt travel as two strings and need no escaping. After a load the item still has the icon
    // it had before.
    if (ar.IsStoring())
    {
        m_pTemplate->SerializeChildren(ar);
        ar << m_strCaption << m_strPrompt << m_nType << m_strDescription << static_cast<DWORD>(m_crIconBack);
        return;
    }
    m_pTemplate->RemoveAllChildren();
    m_pTemplate->SerializeChildren(ar);
    DWORD crBack = 0;
    ar >> m_strCaption >> m_strPrompt >> m_nType >> m_strDescription >> crBack;
    m_crIconBack = crBack;
}

// --- icon ---

void CFOToolBoxItem::TakeIconSize()
{
    // Without bits the last size stays, which for a new item is 32 by 32.
    if (m_icon.HasBits())
    {
        m_nIconWidth = m_icon.GetWidth();
        m_nIconHeight = m_icon.GetHeight();
    }
}

BOOL CFOToolBoxItem::LoadIconResource(UINT nIconId, COLORREF crBackground)
{
    // The background colour is taken even if the load fails. The screen bitmaps are not rebuilt
    // here.
    m_crIconBack = crBackground;
    const BOOL bLoaded = m_icon.LoadIconResource(nIconId, crBackground);
    TakeIconSize();
    return bLoaded;
}

BOOL CFOToolBoxItem::LoadIconFile(const CString& strPath, COLORREF crBackground)
{
    m_crIconBack = crBackground;
    BOOL bLoaded = m_icon.LoadIconFile(strPath, crBackground);
    // The page's file would refuse such an icon when it is read again.
    if (bLoaded && (m_icon.GetWidth() > FO_MAX_TOOLBOX_ICON_SIDE || m_icon.GetHeight() > FO_MAX_TOOLBOX_ICON_SIDE))
    {
        m_icon.Clear();
        bLoaded = FALSE;
    }
    TakeIconSize();
    return bLoaded;
}

void CFOToolBoxItem::CreateIconBitmaps(CWnd* pOwner)
{
    // The owner is remembered even when it has no window yet; then no bitmap exists and
    // DrawTransparent skips the icon. The owner's DC is needed because a device-dependent bitmap
    // has to match the DC it is drawn through.
    delete m_pIconBitmap;
    m_pIconBitmap = nullptr;
    m_pOwner = pOwner;
    if (!pOwner || !pOwner->GetSafeHwnd())
        return;
    CClientDC dc(pOwner);
    m_pIconBitmap = m_icon.CreateDDB(&dc);
    if (m_pIconBitmap)
        MakeMask(m_pIconBitmap, m_mask);
}

void CFOToolBoxItem::DropIconBitmaps(CWnd* pOwner)
{
    delete m_pIconBitmap;
    m_pIconBitmap = nullptr;
    m_pOwner = pOwner;
}

void CFOToolBoxItem::MakeMask(CBitmap* pBitmap, CBitmap& mask)
{
    BITMAP bm = {};
    if (!pBitmap || !pBitmap->GetBitmap(&bm))
        return;
    mask.DeleteObject();
    mask.CreateBitmap(bm.bmWidth, bm.bmHeight, 1, 1, nullptr);
    CDC dcIcon, dcMask;
    dcIcon.CreateCompatibleDC(nullptr);
    dcMask.CreateCompatibleDC(nullptr);
    // GDI lets a bitmap be selected in one memory DC at a time, so the caller must not have it in
    // another.
    CBitmap* pOldIcon = dcIcon.SelectObject(pBitmap);
    CBitmap* pOldMask = dcMask.SelectObject(&mask);
    // The top-left pixel sets the transparent colour for the whole icon. With a white corner,
    // white pixels end as 0 and red ones as 1; white areas inside the picture turn transparent as
    // well.
    dcIcon.SetBkColor(dcIcon.GetPixel(0, 0));
    // A colour-to-mono copy gives 1 where the source equals the background;
    // inverted, the icon's own pixels are the 1 bits.
    dcMask.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &dcIcon, 0, 0, NOTSRCCOPY);
    dcMask.SelectObject(pOldMask);
    dcIcon.SelectObject(pOldIcon);
}

void CFOToolBoxItem::DrawTransparent(CDC* pDC, CBitmap* pBitmap, CBitmap* pMask, int x, int y, int cx, int cy)
{
    if (!pDC || !pBitmap || !pMask || !pMask->GetSafeHandle())
        return;
    // In a copy from a one-bit bitmap to a colour DC, 0 bits take the text colour and 1 bits the
    // background colour. Black and white make the mask act as all-zero and all-one pixels.
    const COLORREF crOldBack = pDC->SetBkColor(RGB(255, 255, 255));
    const COLORREF crOldText = pDC->SetTextColor(RGB(0, 0, 0));
    CDC dcMem;
    dcMem.CreateCompatibleDC(pDC);
    CBitmap* pOld = dcMem.SelectObject(pBitmap);
    // With a page byte 0x0F and an icon byte 0xF0, the first copy gives 0xFF. Where the mask is 1
    // the second clears it to 0 and the third leaves 0xF0, the icon; where the mask is 0 it stays
    // 0xFF and the third brings back 0x0F, the page.
    pDC->BitBlt(x, y, cx, cy, &dcMem, 0, 0, SRCINVERT);
    dcMem.SelectObject(pMask);
    pDC->BitBlt(x, y, cx, cy, &dcMem, 0, 0, kSrcAndNotDest);
    dcMem.SelectObject(pBitmap);
    pDC->BitBlt(x, y, cx, cy, &dcMem, 0, 0, SRCINVERT);
    dcMem.SelectObject(pOld);
    pDC->SetBkColor(crOldBack);
    pDC->SetTextColor(crOldText);
}

BOOL CFOToolBoxItem::EditIcon()
{
    if (!m_pOwner || !m_pOwner->GetSafeHwnd())
        return FALSE;
    // The dialog gets a bitmap of its own, so leaving it without OK keeps m_icon as it was.
    // Declared before the dialog, the bitmap outlives it.
    std::unique_ptr<CBitmap> pBitmap;
    {
        CClientDC dc(m_pOwner);
        pBitmap.reset(m_icon.CreateDDB(&dc));
    }
    if (!pBitmap)
        return FALSE;
    CFOImageEditDlg dlg(m_pOwner);
    dlg.SetBitmap(pBitmap.get());
    if (dlg.DoModal() != IDOK)
        return FALSE;
    CClientDC dc(m_pOwner);
    m_icon.CreateFromBitmap(&dc, pBitmap.get());
    TakeIconSize();
    CreateIconBitmaps(m_pOwner);
    return TRUE;
}

// --- drawing ---

CSize CFOToolBoxItem::GetCharSize(CDC* pDC) const
{
    CSize size = pDC->GetTextExtent(CString(L"X"));
    size.cy += 8;
    return size;
}

void CFOToolBoxItem::Draw(CDC* pDC)
{
    switch (m_nViewMode)
    {
    case FO_TOOLBOX_ICONS_NAMES: DrawIconsNames(pDC); break;
    case FO_TOOLBOX_NAMES_ONLY: DrawNameOnly(pDC); break;
    case FO_TOOLBOX_ICONS_DETAILS: DrawDetails(pDC); break;
    default: break;
    }
}

void CFOToolBoxItem::DrawSelected(CDC* pDC)
{
    switch (m_nViewMode)
    {
    case FO_TOOLBOX_ICONS_NAMES: DrawIconsNamesSelected(pDC); break;
    case FO_TOOLBOX_NAMES_ONLY: DrawNameOnlySelected(pDC); break;
    case FO_TOOLBOX_ICONS_DETAILS: DrawDetailsSelected(pDC); break;
    default: break;
    }
}

void CFOToolBoxItem::DrawIconsNames(CDC* pDC)
{
    // Two text rows are kept free at the bottom. For an item from 0 to 100 and text 13 high, h is
    // 21 and z is 58: a 32-pixel icon starts at 13, centred on 29, and the caption runs from 60 to
    // 86.
    const CRect& r = m_rcItem;
    const int h = GetCharSize(pDC).cy;
    const int z = r.bottom - r.top - 2 * h;
    DrawTransparent(pDC, m_pIconBitmap, &m_mask, (r.left + r.right) / 2 - m_nIconWidth / 2,
                    (2 * r.top + z) / 2 - m_nIconHeight / 2, m_nIconWidth, m_nIconHeight);
    CRect rcText(r.left + 2, r.top + z + 2, r.right - 2, r.bottom - 14);
    pDC->DrawText(m_strCaption, &rcText, DT_CENTER | DT_WORDBREAK);
}

void CFOToolBoxItem::DrawIconsNamesSelected(CDC* pDC)
{
    const CRect& r = m_rcItem;
    const int h = GetCharSize(pDC).cy;
    const int z = r.bottom - r.top - 2 * h;
    // The frame is centred and as wide as the smaller of width and z: with 80 and 58, g is 11 and
    // it spans 11 to 69. The icon itself is not drawn here.
    const int side = std::min<int>(r.Width(), z);
    const int g = (r.Width() - side) / 2;
    const CRect rcSquare(r.left + g, r.top, r.right - g, r.top + z - 1);
    CRgn rgn;
    rgn.CreateRectRgnIndirect(&rcSquare);
    CBrush brushWhite;
    brushWhite.CreateSolidBrush(RGB(255, 255, 255));
    pDC->FrameRgn(&rgn, &brushWhite, 2, 2);
    CRect rcOuter(rcSquare);
    rcOuter.InflateRect(2, 2);
    pDC->Draw3dRect(&rcOuter, RGB(0, 0, 0), RGB(0, 0, 0));

    CRect rcText(r.left + 2, r.top + z + 2, r.right - 2, r.bottom - 14);
    pDC->FillSolidRect(&rcText, FOGetGlobals().clrActiveCaption);
    const COLORREF crOld = pDC->SetTextColor(RGB(255, 255, 255));
    pDC->DrawText(m_strCaption, &rcText, DT_CENTER | DT_WORDBREAK);
    pDC->SetTextColor(crOld);
    pDC->Draw3dRect(&rcText, RGB(255, 255, 255), RGB(255, 255, 255));
    pDC->DrawFocusRect(&rcText);
}

void CFOToolBoxItem::DrawDetails(CDC* pDC)
{
    const CRect& r = m_rcItem;
    // The icon starts 2 pixels in and the caption 6 pixels past the icon's width, which leaves a
    // gap of 4.
    DrawTransparent(pDC, m_pIconBitmap, &m_mask, r.left + 2, r.top, m_nIconWidth, m_nIconHeight);
    CRect rcText(r.left + m_nIconWidth + 6, r.top, r.right - 2, r.bottom - 4);
    pDC->DrawText(m_strCaption, &rcText, DT_VCENTER | DT_SINGLELINE);
}

void CFOToolBoxItem::DrawDetailsSelected(CDC* pDC)
{
    const CRect& r = m_rcItem;
    pDC->FillSolidRect(CRect(r.left + m_nIconWidth, r.top, r.right, r.bottom - 4), FOGetGlobals().clrActiveCaption);
    // The old text colour is put back below, so items drawn next on the same DC keep theirs.
    const COLORREF crOld = pDC->SetTextColor(RGB(255, 255, 255));
    CRect rcText(r.left + m_nIconWidth + 6, r.top, r.right, r.bottom - 4);
    pDC->DrawText(m_strCaption, &rcText, DT_VCENTER | DT_SINGLELINE);
    pDC->SetTextColor(crOld);
    const CRect rcFrame(r.left, r.top, r.right, r.bottom - 4);
    pDC->Draw3dRect(&rcFrame, RGB(255, 255, 255), RGB(255, 255, 255));
    pDC->DrawFocusRect(&rcFrame);
}

void CFOToolBoxItem::DrawNameOnly(CDC* pDC)
{
    const CRect& r = m_rcItem;
    CRect rcText(r.left + 2, r.top, r.right, r.bottom - 4);
    pDC->DrawText(m_strCaption, &rcText, DT_VCENTER | DT_SINGLELINE);
}

void CFOToolBoxItem::DrawNameOnlySelected(CDC* pDC)
{
    const CRect& r = m_rcItem;
    const CRect rcFrame(r.left, r.top, r.right, r.bottom - 4);
    pDC->FillSolidRect(&rcFrame, FOGetGlobals().clrActiveCaption);
    const COLORREF crOld = pDC->SetTextColor(RGB(255, 255, 255));
    CRect rcText(r.left + 2, r.top, r.right, r.bottom - 4);
    pDC->DrawText(m_strCaption, &rcText, DT_VCENTER | DT_SINGLELINE);
    pDC->SetTextColor(crOld);
    pDC->Draw3dRect(&rcFrame, RGB(255, 255, 255), RGB(255, 255, 255));
    pDC->DrawFocusRect(&rcFrame);
}
