/*
 * Lists the installed font faces in a combo box and paints the rows itself. OnComboCreated runs
 * the system's enumeration through CollectFont into a sorted map, then adds each name with its
 * character set as item data. OnDrawItem reads that data back to build the row's font. Measuring
 * and drawing share GetItemHeight, so the letters follow the row height.
 */
#include "framework/BCGPToolbarFontCombo.h"

#include <algorithm>
#include <cwchar>
#include <map>
#include <vector>

namespace {

const int kMinItemHeight = 16;
const int kImageHeight = 16;

struct FontFilter
{
    // A bit mask: with TRUETYPE_FONTTYPE (4), a raster font (1) is dropped, since 1 & 4 is 0.
    int nFontType;
    std::map<CString, BYTE>* pNames; // face -> character set, sorted
};

int CALLBACK CollectFont(const LOGFONTW* pFont, const TEXTMETRICW*, DWORD type, LPARAM lParam)
{
    FontFilter& filter = *reinterpret_cast<FontFilter*>(lParam);
    // Vertical faces ("@name") are the same fonts turned for vertical text.
    if (pFont->lfFaceName[0] == L'@' || (static_cast<int>(type) & filter.nFontType) == 0)
        return 1;
    // emplace keeps the first entry, so a face reported again for another script or style is
    // listed once, with the character set seen first.
    filter.pNames->emplace(pFont->lfFaceName, pFont->lfCharSet);
    // Zero would stop the enumeration.
    return 1;
}

} // namespace

IMPLEMENT_DYNAMIC(CBCGPToolbarFontCombo, CBCGPToolbarComboBoxButton)

int CBCGPToolbarFontCombo::m_nFontHeight = 0;

CBCGPToolbarFontCombo::CBCGPToolbarFontCombo(UINT nID, int iImage, int nFontType, BYTE nCharSet, DWORD dwStyle,
                                             int iWidth)
    : CBCGPToolbarComboBoxButton(nID, iImage, dwStyle, iWidth), m_nFontType(nFontType), m_nCharSet(nCharSet)
{
}

int CBCGPToolbarFontCombo::GetItemHeight()
{
    // With m_nFontHeight at 0 the rows are 16 high; with 22 they are 22.
    return std::max({m_nFontHeight, kMinItemHeight, kImageHeight});
}

void CBCGPToolbarFontCombo::OnComboCreated()
{
    std::map<CString, BYTE> names;
    FontFilter filter = {m_nFontType, &names};
    // No face name is given, so the enumeration covers the faces of the wanted character set.
    LOGFONTW lf = {};
    lf.lfCharSet = m_nCharSet;
    HDC hdc = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(hdc, &lf, &CollectFont, reinterpret_cast<LPARAM>(&filter), 0);
    ::ReleaseDC(nullptr, hdc);
    for (const auto& entry : names) {
        const int nIndex = AddItem(entry.first);
        // The returned index is used because a sorting combo box may insert the name elsewhere
        // than at the end.
        if (nIndex >= 0)
            ::SendMessageW(m_hCombo, CB_SETITEMDATA, static_cast<WPARAM>(nIndex), entry.second);
    }
}

BOOL CBCGPToolbarFontCombo::OnMeasureItem(MEASUREITEMSTRUCT* pMeasure)
{
    if (pMeasure == nullptr || pMeasure->CtlType != ODT_COMBOBOX)
        return FALSE;
    // A fixed-height owner-drawn combo box asks for this while it is being created, so
    // m_nFontHeight has to be set before then to affect the rows.
    pMeasure->itemHeight = static_cast<UINT>(GetItemHeight());
    return TRUE;
}

BOOL CBCGPToolbarFontCombo::OnDrawItem(const DRAWITEMSTRUCT* pDraw)
{
    if (pDraw == nullptr || pDraw->CtlType != ODT_COMBOBOX || pDraw->hwndItem != m_hCombo)
        return FALSE;
    const HDC hdc = pDraw->hDC;
    RECT rc = pDraw->rcItem;
    const BOOL bSelected = (pDraw->itemState & ODS_SELECTED) != 0;
    ::FillRect(hdc, &rc, ::GetSysColorBrush(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // No item, as in an empty combo box: the background is all there is to draw.
    if (pDraw->itemID == static_cast<UINT>(-1))
        return TRUE;
    const CString face = GetItem(static_cast<int>(pDraw->itemID));
    // A symbol font's name in its own face would be symbols: such names are
    // written in the dialog font.
    const BOOL bSymbol = pDraw->itemData == SYMBOL_CHARSET;
    HFONT hFont = nullptr;
    // LF_FACESIZE counts the terminating null, so names of up to 31 characters fit; longer ones
    // fall back to the dialog font.
    if (!bSymbol && face.GetLength() < LF_FACESIZE) {
        LOGFONTW lf = {};
        // A negative height asks for character height without internal leading: a row of 16 gives
        // -12, which leaves 4 pixels spare.
        lf.lfHeight = -(GetItemHeight() - 4);
        lf.lfCharSet = static_cast<BYTE>(pDraw->itemData);
        lf.lfQuality = DEFAULT_QUALITY;
        // At most 31 characters are copied into the zeroed structure, so the name stays
        // terminated.
        wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
        hFont = ::CreateFontIndirectW(&lf);
    }
    const HGDIOBJ hOld = ::SelectObject(hdc, hFont ? static_cast<HGDIOBJ>(hFont) : ::GetStockObject(DEFAULT_GUI_FONT));
    const COLORREF oldText = ::SetTextColor(hdc, ::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const int oldMode = ::SetBkMode(hdc, TRANSPARENT);
    rc.left += 2;
    ::DrawTextW(hdc, face, face.GetLength(), &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    ::SetBkMode(hdc, oldMode);
    ::SetTextColor(hdc, oldText);
    ::SelectObject(hdc, hOld);
    // Deleted only after the old font is selected back, as a font must not be deleted while a DC
    // holds it; the stock font is not ours to delete.
    if (hFont)
        ::DeleteObject(hFont);
    // Uses the untouched rcItem, since rc was shifted by the text margin.
    if (pDraw->itemState & ODS_FOCUS)
        ::DrawFocusRect(hdc, &pDraw->rcItem);
    return TRUE;
}
