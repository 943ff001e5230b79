/*
 * Fills an owner-drawn combo box with the screen's font faces and paints its rows. FillFonts
 * enumerates the fonts through AddFace, which stores a face's type bits as the item data; DrawItem
 * later reads those bits to choose the mark. The combo box must have its window before FillFonts
 * runs.
 */
#include "engine/ui/FOFontNameCombo.h"

#include "engine/res/PropDialogsRes.h"
#include "framework/ResourceHandle.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CFOFontNameCombo, CComboBox)

BEGIN_MESSAGE_MAP(CFOFontNameCombo, CComboBox)
    ON_CONTROL_REFLECT(CBN_DROPDOWN, &CFOFontNameCombo::OnDropDown)
END_MESSAGE_MAP()

namespace {
int CALLBACK AddFace(const LOGFONTW* pFont, const TEXTMETRICW*, DWORD dwType, LPARAM lParam)
{
    CFOFontNameCombo* pCombo = reinterpret_cast<CFOFontNameCombo*>(lParam);
    // Vertical faces ("@...") are the same faces turned.
    if (pFont->lfFaceName[0] == L'@')
        return 1;
    // Enumeration can report one face several times, for instance once per character set. The
    // first report wins, and its type bits are the ones kept.
    if (pCombo->FindStringExact(-1, pFont->lfFaceName) >= 0)
        return 1;
    const int nIndex = pCombo->AddString(pFont->lfFaceName);
    // AddString returns the position where the face was inserted, or a negative value on failure;
    // the type bits go to that very row.
    if (nIndex >= 0)
        pCombo->SetItemData(nIndex, dwType);
    // A nonzero result keeps the enumeration going, also after a skipped face.
    return 1;
}
} // namespace

CFOFontNameCombo::CFOFontNameCombo() : m_nItemFontHeight(16), m_hMarks(nullptr)
{
}

CFOFontNameCombo::~CFOFontNameCombo()
{
    if (m_hMarks)
        ::ImageList_Destroy(m_hMarks);
}

void CFOFontNameCombo::FillFonts()
{
    ResetContent();
    // Loaded on the first fill and kept for later ones; the destructor frees the list. Each
    // picture is 15 pixels wide, and white is the transparent colour.
    if (!m_hMarks)
        m_hMarks = ::ImageList_LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDB_FO_FONT_TYPES), 15, 0,
                                          RGB(255, 255, 255), IMAGE_BITMAP, LR_CREATEDIBSECTION);
    HDC hdc = ::GetDC(m_hWnd);
    LOGFONTW lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    ::EnumFontFamiliesExW(hdc, &lf, &AddFace, reinterpret_cast<LPARAM>(this), 0);
    ::ReleaseDC(m_hWnd, hdc);
    SetCurSel(0);
}

void CFOFontNameCombo::OnDropDown()
{
    // Never narrower than the combo box itself.
    CRect rc;
    GetWindowRect(&rc);
    // With a scroll bar of 17 pixels the lower limit is 32, so a combo box 200 pixels wide drops a
    // list of 200.
    SetDroppedWidth(static_cast<UINT>(std::max<LONG>(rc.Width(), ::GetSystemMetrics(SM_CXVSCROLL) + 15)));
}

void CFOFontNameCombo::MeasureItem(LPMEASUREITEMSTRUCT pMeasure)
{
    pMeasure->itemHeight = static_cast<UINT>(m_nItemFontHeight + 4);
}

void CFOFontNameCombo::DrawItem(LPDRAWITEMSTRUCT pDraw)
{
    HDC hdc = pDraw->hDC;
    RECT rc = pDraw->rcItem;
    // An item number of -1 means there is no row to draw, as in an empty list; just the focus is
    // shown.
    if (static_cast<int>(pDraw->itemID) < 0) {
        if (pDraw->itemState & ODS_FOCUS)
            ::DrawFocusRect(hdc, &rc);
        return;
    }
    const BOOL bSelected = (pDraw->itemState & ODS_SELECTED) != 0;
    ::FillRect(hdc, &rc, ::GetSysColorBrush(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const DWORD dwType = static_cast<DWORD>(pDraw->itemData);
    // TrueType faces get the first mark, the others the second.
    RECT rcMark = {rc.left + 5, rc.top + 4, rc.left + 5 + 11, rc.top + 4 + 11};
    if (m_hMarks)
        ::ImageList_Draw(m_hMarks, (dwType & TRUETYPE_FONTTYPE) ? 0 : 1, hdc, rc.left + 5, rc.top + 4, ILD_TRANSPARENT);
    else if (dwType & TRUETYPE_FONTTYPE)
        ::FillRect(hdc, &rcMark, ::GetSysColorBrush(COLOR_BTNSHADOW));
    else
        ::FrameRect(hdc, &rcMark, ::GetSysColorBrush(COLOR_BTNSHADOW));
    CString strFace;
    GetLBText(static_cast<int>(pDraw->itemID), strFace);
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, ::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // The plain mark ends 16 pixels from the left, so text starting at 25 stays clear of it.
    RECT rcText = {rc.left + 25, rc.top, rc.right, rc.bottom};
    ::DrawTextW(hdc, strFace, -1, &rcText, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    // Drawn last, because the focus rectangle inverts the finished row.
    if (pDraw->itemState & ODS_FOCUS)
        ::DrawFocusRect(hdc, &rc);
}
