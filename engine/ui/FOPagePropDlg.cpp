/*
 * Runs the page and form settings dialogs on values the caller puts in public members beforehand,
 * each with an initial copy beside it. A shared base handles the caption, the colour button, the
 * sample and the fill, and the two derived dialogs add a background colour or window flags and a
 * font. Button handlers change the members at once and redraw the sample, while the text and check
 * fields are read when OK is pressed. OK then compares the members with their initial copies and
 * sets m_bChanged if they differ, so the caller must fill both sets before showing the dialog.
 */
#include "engine/ui/FOPagePropDlg.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/res/PropDialogsRes.h"
#include "engine/ui/FOFillEffectDlg.h"
#include "engine/ui/FOPickerDrawing.h"
#include "foundation/UiLanguage.h"
#include "framework/DataExchange.h"

#include <commdlg.h>
#include <cstdlib>
#include <cwchar>

IMPLEMENT_DYNAMIC(CFOPageFillDlgBase, CDialog)

BEGIN_MESSAGE_MAP(CFOPageFillDlgBase, CDialog)
    ON_BN_CLICKED(IDC_FO_PAGE_SINGLE, &CFOPageFillDlgBase::OnSingleColor)
    ON_BN_CLICKED(IDC_FO_PAGE_EFFECTS, &CFOPageFillDlgBase::OnFillEffectsRadio)
    ON_BN_CLICKED(IDC_FO_PAGE_EFFECTS_BUTTON, &CFOPageFillDlgBase::OnFillEffects)
    ON_MESSAGE(FO_MSG_COLOR_BASE, &CFOPageFillDlgBase::OnColorNotify)
    ON_MESSAGE(FO_MSG_COLOR_BASE + 1, &CFOPageFillDlgBase::OnColorNotify)
    ON_MESSAGE(FO_MSG_COLOR_BASE + 2, &CFOPageFillDlgBase::OnColorNotify)
    ON_MESSAGE(WM_NCACTIVATE, &CFOPageFillDlgBase::OnNcActivate)
END_MESSAGE_MAP()

CFOPageFillDlgBase::CFOPageFillDlgBase(UINT nTemplate, UINT nColorButton, CWnd* pParent)
    : CDialog(nTemplate, pParent), m_crFill(RGB(255, 255, 255)), m_crPattern(RGB(255, 255, 255)), m_nFillType(0),
      m_crInitFill(RGB(255, 255, 255)), m_crInitPattern(RGB(255, 255, 255)), m_nInitFillType(0), m_bChanged(FALSE),
      m_nTemplate(nTemplate), m_nColorButton(nColorButton)
{
}

void CFOPageFillDlgBase::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The button has to be attached before its value is exchanged, and before OnInitDialog enables
    // or disables it.
    DDX_Control(pDX, static_cast<int>(m_nColorButton), m_btnColor);
    DDX_Text(pDX, IDC_FO_PAGE_CAPTION, m_strCaption);
    // The picker exchange works on an int, so the colour goes through a local and is stored back
    // in both directions.
    int nColor = static_cast<int>(m_crFill);
    DDX_FOPickerValue(pDX, static_cast<int>(m_nColorButton), nColor);
    m_crFill = static_cast<COLORREF>(nColor);
}

BOOL CFOPageFillDlgBase::OnInitDialog()
{
    // The base call runs the first data exchange, which attaches m_btnColor; the EnableWindow call
    // below depends on it.
    CDialog::OnInitDialog();
    LangLocalizeDialog(m_hWnd, m_nTemplate);
    if (m_sample.SubclassDlgItem(IDC_FO_FILL_SAMPLE, this))
        UpdateSample();
    // Fill type 1 is the single colour. Any other type, 0 included, starts on the effects radio
    // with the colour button disabled.
    const BOOL bSingle = m_nFillType == 1;
    CheckRadioButton(IDC_FO_PAGE_SINGLE, IDC_FO_PAGE_IMAGE, bSingle ? IDC_FO_PAGE_SINGLE : IDC_FO_PAGE_EFFECTS);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FO_PAGE_EFFECTS_BUTTON), !bSingle);
    m_btnColor.EnableWindow(bSingle);
    return TRUE;
}

void CFOPageFillDlgBase::UpdateSample()
{
    // The sample has no window if subclassing failed in OnInitDialog, and the dialog then works
    // without a preview.
    if (m_sample.GetSafeHwnd() == nullptr)
        return;
    m_sample.SetFillColor(m_crFill);
    m_sample.SetPatternColor(m_crPattern);
    m_sample.SetFillType(m_nFillType);
}

void CFOPageFillDlgBase::OnSingleColor()
{
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FO_PAGE_EFFECTS_BUTTON), FALSE);
    m_btnColor.EnableWindow(TRUE);
    m_nFillType = 1;
    UpdateSample();
}

// Only the enabled controls change here. The fill keeps its type until the Fill Effects dialog is
// accepted, so choosing this radio alone does not alter the page.
void CFOPageFillDlgBase::OnFillEffectsRadio()
{
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FO_PAGE_EFFECTS_BUTTON), TRUE);
    m_btnColor.EnableWindow(FALSE);
}

LRESULT CFOPageFillDlgBase::OnColorNotify(WPARAM, LPARAM lParam)
{
    // lParam carries the id of the sending button. The page dialog has a second colour button,
    // whose id must not change the fill.
    if (static_cast<UINT>(lParam) != m_nColorButton)
        return 0;
    const COLORREF cr = m_btnColor.GetColor();
    // An unchanged colour returns early and so leaves the fill type as it was.
    if (cr == m_crFill)
        return 0;
    m_crFill = cr;
    m_nFillType = 1;
    UpdateSample();
    return 0;
}

BOOL CFOPageFillDlgBase::AskFillEffects(COLORREF& crFill, COLORREF& crPattern, int& nFillType)
{
    // The current values serve as both the working and the initial values of the inner dialog. The
    // reference arguments are written after IDOK only, so a cancel leaves them untouched.
    CFOFillEffectDlg dlg(this);
    dlg.m_crFill = dlg.m_crInitFill = crFill;
    dlg.m_crPattern = dlg.m_crInitPattern = crPattern;
    dlg.m_nFillType = dlg.m_nInitFillType = nFillType;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    crFill = dlg.m_crFill;
    crPattern = dlg.m_crPattern;
    nFillType = dlg.m_nFillType;
    return TRUE;
}

void CFOPageFillDlgBase::OnFillEffects()
{
    // Works on copies, so that a cancelled or replaced AskFillEffects cannot leave the members
    // half changed.
    COLORREF crFill = m_crFill, crPattern = m_crPattern;
    int nFillType = m_nFillType;
    if (!AskFillEffects(crFill, crPattern, nFillType))
        return;
    m_crFill = crFill;
    m_crPattern = crPattern;
    // A page is never hollow.
    m_nFillType = nFillType == 0 ? 1 : nFillType;
    UpdateSample();
    // Keeps the button in step with m_crFill. Otherwise OnColorNotify would compare a stale button
    // colour with the new fill.
    m_btnColor.SetColor(m_crFill);
    Invalidate();
}

BOOL CFOPageFillDlgBase::IsChanged() const
{
    return m_strCaption != m_strInitCaption || m_crFill != m_crInitFill || m_crPattern != m_crInitPattern ||
           m_nFillType != m_nInitFillType;
}

void CFOPageFillDlgBase::OnOK()
{
    // A failed exchange keeps the dialog open. The comparison has to follow it, because the
    // caption and check flags reach their members here.
    if (!UpdateData(TRUE))
        return;
    // IsChanged is virtual, so the derived dialogs' own fields count too. The dialog ends with
    // IDOK whether or not something changed.
    if (IsChanged())
        m_bChanged = TRUE;
    EndDialog(IDOK);
}

LRESULT CFOPageFillDlgBase::OnNcActivate(WPARAM, LPARAM)
{
    // While a picker pop-up is being created the message is answered without default handling, so
    // the dialog's title bar is not redrawn as inactive.
    if (FOIsCreatingPopup())
        return TRUE;
    return Default();
}

// --- a page ---

IMPLEMENT_DYNAMIC(CFOPagePropDlg, CFOPageFillDlgBase)

CFOPagePropDlg::CFOPagePropDlg(CWnd* pParent)
    : CFOPageFillDlgBase(IDD_FO_PAGE_PROPS, IDC_FO_PAGE_COLOR, pParent), m_crBack(RGB(255, 255, 255)),
      m_crInitBack(RGB(255, 255, 255))
{
}

// The background colour has no handler of its own: it is taken from the button in the exchange on
// OK.
void CFOPagePropDlg::DoDataExchange(CDataExchange* pDX)
{
    CFOPageFillDlgBase::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FO_PAGE_BACK_COLOR, m_btnBack);
    int nBack = static_cast<int>(m_crBack);
    DDX_FOPickerValue(pDX, IDC_FO_PAGE_BACK_COLOR, nBack);
    m_crBack = static_cast<COLORREF>(nBack);
}

BOOL CFOPagePropDlg::IsChanged() const
{
    return CFOPageFillDlgBase::IsChanged() || m_crBack != m_crInitBack;
}

// --- a form ---

IMPLEMENT_DYNAMIC(CFOFormPropDlg, CFOPageFillDlgBase)

BEGIN_MESSAGE_MAP(CFOFormPropDlg, CFOPageFillDlgBase)
    ON_BN_CLICKED(IDC_FO_FORM_FONT, &CFOFormPropDlg::OnFont)
END_MESSAGE_MAP()

CFOFormPropDlg::CFOFormPropDlg(CWnd* pParent)
    : CFOPageFillDlgBase(IDD_FO_FORM_PROPS, IDC_FO_FORM_COLOR, pParent), m_bCloseBox(FALSE), m_bHelpBox(FALSE),
      m_bMaxBox(FALSE), m_bMinBox(FALSE), m_bTitleBar(FALSE), m_b3DBorder(FALSE), m_bIcon(FALSE),
      m_bInitCloseBox(FALSE), m_bInitHelpBox(FALSE), m_bInitMaxBox(FALSE), m_bInitMinBox(FALSE),
      m_bInitTitleBar(FALSE), m_bInit3DBorder(FALSE), m_bInitIcon(FALSE), m_logFont{}, m_crFont(0), m_crInitFont(0)
{
}

int CFOFormPropDlg::ScreenResolution()
{
    return FOScreenResolution();
}

// Call before the dialog is shown, since OnInitDialog displays m_logFont. The full record is kept
// in m_initFont for IsChanged.
void CFOFormPropDlg::SetFontInfo(const FO_FONT& font)
{
    FOFontToLogFont(font, m_logFont);
    m_crFont = m_crInitFont = font.m_crColor;
    m_initFont = font;
}

// Only m_logFont is converted; a colour chosen in the dialog is in m_crFont and must be read from
// there.
void CFOFormPropDlg::GetFontInfo(FO_FONT& font) const
{
    FOLogFontToFont(m_logFont, font);
}

void CFOFormPropDlg::DoDataExchange(CDataExchange* pDX)
{
    CFOPageFillDlgBase::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_FO_FORM_CLOSE, m_bCloseBox);
    DDX_Check(pDX, IDC_FO_FORM_HELP, m_bHelpBox);
    DDX_Check(pDX, IDC_FO_FORM_MAX, m_bMaxBox);
    DDX_Check(pDX, IDC_FO_FORM_MIN, m_bMinBox);
    DDX_Check(pDX, IDC_FO_FORM_TITLE_BAR, m_bTitleBar);
    DDX_Check(pDX, IDC_FO_FORM_3D, m_b3DBorder);
    DDX_Check(pDX, IDC_FO_FORM_ICON, m_bIcon);
}

BOOL CFOFormPropDlg::OnInitDialog()
{
    CFOPageFillDlgBase::OnInitDialog();
    ShowFontTexts();
    return TRUE;
}

void CFOFormPropDlg::ShowFontTexts()
{
    SetDlgItemText(IDC_FO_FORM_FACE, m_logFont.lfFaceName);
    FO_FONT font;
    // The size shown comes from the same conversion the caller gets through GetFontInfo, so both
    // agree.
    GetFontInfo(font);
    CString str;
    str.Format(L"%u", static_cast<unsigned>(font.m_nPointSize));
    SetDlgItemText(IDC_FO_FORM_SIZE, str);
}

BOOL CFOFormPropDlg::AskFont(LOGFONTW& lf, COLORREF& cr)
{
    return FOChooseScreenFont(m_hWnd, lf, cr);
}

void CFOFormPropDlg::OnFont()
{
    // The font dialog edits copies, so a cancel leaves the font, its colour and the texts as they
    // were.
    LOGFONTW lf = m_logFont;
    COLORREF cr = m_crFont;
    if (!AskFont(lf, cr))
        return;
    m_logFont = lf;
    m_crFont = cr;
    ShowFontTexts();
}

BOOL CFOFormPropDlg::IsChanged() const
{
    // The edited LOGFONT is converted back to a font record, so that it is compared with
    // m_initFont in the same form.
    FO_FONT font;
    GetFontInfo(font);
    return CFOPageFillDlgBase::IsChanged() || m_bCloseBox != m_bInitCloseBox || m_bHelpBox != m_bInitHelpBox ||
           m_bMaxBox != m_bInitMaxBox || m_bMinBox != m_bInitMinBox || m_bTitleBar != m_bInitTitleBar ||
           m_b3DBorder != m_bInit3DBorder || m_bIcon != m_bInitIcon || m_crFont != m_crInitFont ||
           !FOSameFont(font, m_initFont);
}
