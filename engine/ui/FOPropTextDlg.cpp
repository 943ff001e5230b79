/*
 * Edits a shape's text settings on working members and works out on OK whether any of them differ
 * from their initial copies. DoDataExchange carries the plain fields and the text colour, while
 * the font goes by hand: OnInitDialog puts face, size and styles into the controls, the style
 * buttons change m_font as they are clicked, and OnOK reads face and size back. OnOK refuses to
 * close until both are usable, then compares everything and raises m_bChanged.
 */
#include "engine/ui/FOPropTextDlg.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/res/PropDialogsRes.h"
#include "foundation/UiLanguage.h"
#include "framework/DataExchange.h"

IMPLEMENT_DYNAMIC(CFOPropTextDlg, CDialog)

BEGIN_MESSAGE_MAP(CFOPropTextDlg, CDialog)
    ON_BN_CLICKED(IDC_FO_TEXT_MULTILINE, &CFOPropTextDlg::OnMultiLine)
    ON_BN_CLICKED(IDC_FO_TEXT_BOLD, &CFOPropTextDlg::OnBold)
    ON_BN_CLICKED(IDC_FO_TEXT_ITALIC, &CFOPropTextDlg::OnItalic)
    ON_BN_CLICKED(IDC_FO_TEXT_STRIKEOUT, &CFOPropTextDlg::OnStrikeout)
    ON_BN_CLICKED(IDC_FO_TEXT_UNDERLINE, &CFOPropTextDlg::OnUnderline)
    ON_MESSAGE(WM_NCACTIVATE, &CFOPropTextDlg::OnNcActivate)
END_MESSAGE_MAP()

namespace {
// These are suggestions, not limits: ParseFontSize also accepts a size that is not listed, such as
// 13.
const int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72, 80, 88, 96, 128, 168, 272, 405, 524, 624};

CString LoadText(UINT nId)
{
    return LangLoadString(nId);
}
} // namespace

CFOPropTextDlg::CFOPropTextDlg(CWnd* pParent)
    : CDialog(IDD_FO_TEXT, pParent), m_bFlat(FALSE), m_bVisible(FALSE), m_bLocked(FALSE), m_nHorzAlign(-1),
      m_nVertAlign(-1), m_bMultiLine(FALSE), m_crText(0), m_bInitFlat(FALSE), m_bInitVisible(FALSE),
      m_bInitLocked(FALSE), m_nInitHorzAlign(-1), m_nInitVertAlign(-1), m_bInitMultiLine(FALSE), m_crInitText(0),
      m_bChanged(FALSE)
{
    m_font.m_nWeight = 0;
    m_initFont.m_nWeight = 0;
}

// The array has static storage, so the caller must not free it. pCount may be null when the count
// is not wanted.
const int* CFOPropTextDlg::GetFontSizes(int* pCount)
{
    if (pCount != nullptr)
        *pCount = static_cast<int>(sizeof(kSizes) / sizeof(kSizes[0]));
    return kSizes;
}

// nSize is written only on success, so a caller's value survives a rejected text. The limit of
// four characters keeps n at 9999 or below, which rules out overflow before the range test: "1000"
// passes, "1001" fails, and a sign, blank or decimal point fails at its character.
BOOL CFOPropTextDlg::ParseFontSize(const CString& strText, int& nSize)
{
    if (strText.IsEmpty() || strText.GetLength() > 4)
        return FALSE;
    int n = 0;
    for (int i = 0; i < strText.GetLength(); ++i) {
        const wchar_t c = strText[i];
        if (c < L'0' || c > L'9')
            return FALSE;
        // "128" goes 1, 12, 128; leading zeros add nothing, so "0012" gives 12.
        n = n * 10 + (c - L'0');
    }
    if (n > 1000)
        return FALSE;
    nSize = n;
    return TRUE;
}

// Both copies are set together so that OnOK finds no font difference until the user makes one.
// Assigning m_font alone would make an untouched dialog report a change.
void CFOPropTextDlg::SetFontInfo(const FO_FONT& font)
{
    m_font = font;
    m_initFont = font;
}

void CFOPropTextDlg::GetFontInfo(FO_FONT& font) const
{
    // The colour in the caller's record survives the copy, because this dialog edits the text
    // colour in m_crText and not in m_font.
    const COLORREF cr = font.m_crColor;
    font = m_font;
    font.m_crColor = cr;
}

void CFOPropTextDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FO_TEXT_COLOR, m_btnColor);
    DDX_Control(pDX, IDC_FO_TEXT_FONT, m_comboFont);
    DDX_Text(pDX, IDC_FO_TEXT_CAPTION, m_strCaption);
    DDX_Text(pDX, IDC_FO_TEXT_NAME, m_strName);
    DDX_Check(pDX, IDC_FO_TEXT_FLAT, m_bFlat);
    DDX_Check(pDX, IDC_FO_TEXT_VISIBLE, m_bVisible);
    DDX_Check(pDX, IDC_FO_TEXT_LOCK, m_bLocked);
    DDX_Check(pDX, IDC_FO_TEXT_MULTILINE, m_bMultiLine);
    // Values outside 0-2 check no button.
    DDX_Radio(pDX, IDC_FO_TEXT_LEFT, m_nHorzAlign);
    DDX_Radio(pDX, IDC_FO_TEXT_TOP, m_nVertAlign);
    // The colour passes through an int for the picker's exchange; copying it back is what brings a
    // picked colour into m_crText on save.
    int nColor = static_cast<int>(m_crText);
    DDX_FOPickerValue(pDX, IDC_FO_TEXT_COLOR, nColor);
    m_crText = static_cast<COLORREF>(nColor);
}

BOOL CFOPropTextDlg::OnInitDialog()
{
    // The base call runs first because its data exchange attaches m_comboFont, which FillFonts and
    // FindString need, and loads m_bMultiLine into its check box.
    CDialog::OnInitDialog();
    LangLocalizeDialog(m_hWnd, IDD_FO_TEXT);
    EnableVertAlign();

    m_comboFont.FillFonts();
    CComboBox* pSizes = static_cast<CComboBox*>(GetDlgItem(IDC_FO_TEXT_SIZE));
    for (int nSize : kSizes) {
        CString str;
        str.Format(L"%d", nSize);
        ::SendMessageW(pSizes->GetSafeHwnd(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(str)));
    }
    // The first face that begins with the name; none when it is not there.
    const int nFace = m_font.m_strFaceName.IsEmpty()
                          ? -1
                          : m_comboFont.FindString(-1, m_font.m_strFaceName);
    // An index of -1 leaves no face selected, and OnOK then insists on a choice.
    m_comboFont.SetCurSel(nFace);
    CString strSize;
    strSize.Format(L"%u", static_cast<unsigned>(m_font.m_nPointSize));
    // Set as text rather than by list index, so a size outside kSizes still shows.
    SetDlgItemText(IDC_FO_TEXT_SIZE, strSize);
    CheckDlgButton(IDC_FO_TEXT_ITALIC, m_font.m_bItalic ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_FO_TEXT_STRIKEOUT, m_font.m_bStrikeout ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_FO_TEXT_UNDERLINE, m_font.m_bUnderline ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_FO_TEXT_BOLD, m_font.m_nWeight == 700 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// Vertical alignment is offered for single-line text only; the three radio buttons are greyed
// while m_bMultiLine is set.
void CFOPropTextDlg::EnableVertAlign()
{
    for (UINT nId : {IDC_FO_TEXT_TOP, IDC_FO_TEXT_MIDDLE, IDC_FO_TEXT_BOTTOM})
        ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(nId)), !m_bMultiLine);
}

void CFOPropTextDlg::OnMultiLine()
{
    // The member is flipped here so that EnableVertAlign sees the new state at once; the exchange
    // in OnOK later reads the check box itself.
    m_bMultiLine = !m_bMultiLine;
    EnableVertAlign();
}

void CFOPropTextDlg::OnBold()
{
    m_font.m_nWeight = m_font.m_nWeight == 400 ? 700 : 400;
}

void CFOPropTextDlg::OnItalic()
{
    // The font styles are not part of DoDataExchange and OnOK does not read their buttons, so this
    // record is where the click is kept.
    m_font.m_bItalic = !m_font.m_bItalic;
}

void CFOPropTextDlg::OnStrikeout()
{
    m_font.m_bStrikeout = !m_font.m_bStrikeout;
}

void CFOPropTextDlg::OnUnderline()
{
    m_font.m_bUnderline = !m_font.m_bUnderline;
}

void CFOPropTextDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const int nFace = m_comboFont.GetCurSel();
    if (nFace < 0) {
        MessageBox(LoadText(IDS_FO_BAD_FONT_NAME), nullptr, MB_OK | MB_ICONINFORMATION);
        m_comboFont.SetFocus();
        return;
    }
    m_comboFont.GetLBText(nFace, m_font.m_strFaceName);
    CString strSize;
    GetDlgItemText(IDC_FO_TEXT_SIZE, strSize);
    int nSize = 0;
    if (!ParseFontSize(strSize, nSize)) {
        MessageBox(LoadText(IDS_FO_BAD_FONT_SIZE), nullptr, MB_OK | MB_ICONINFORMATION);
        ::SetFocus(::GetDlgItem(m_hWnd, IDC_FO_TEXT_SIZE));
        return;
    }
    // Stored only after the text parsed, so a bad size never reaches m_font.
    m_font.m_nPointSize = nSize;
    // Values are compared, not clicks, so switching italic on and off again does not count as a
    // change.
    if (m_strCaption != m_strInitCaption || m_strName != m_strInitName || m_bFlat != m_bInitFlat ||
        m_bVisible != m_bInitVisible || m_bLocked != m_bInitLocked || m_nHorzAlign != m_nInitHorzAlign ||
        m_nVertAlign != m_nInitVertAlign || m_bMultiLine != m_bInitMultiLine || m_crText != m_crInitText ||
        !FOSameFont(m_font, m_initFont))
        m_bChanged = TRUE;
    // Ends the dialog directly; CDialog::OnOK would run the data exchange a second time.
    EndDialog(IDOK);
}

// Answering TRUE without the default handling keeps the caption painted as active while a popup of
// the dialog is being created; otherwise it would flash to the inactive colour.
LRESULT CFOPropTextDlg::OnNcActivate(WPARAM, LPARAM)
{
    if (FOIsCreatingPopup())
        return TRUE;
    return Default();
}
