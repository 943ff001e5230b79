/*
 * Runs the dialog that edits header and footer texts, their font and colour, and a pending page
 * setup. The caller fills the public members and calls SetFontInfo first; DoDataExchange then
 * moves texts and colour between members and controls, while ShowFontText and ShowPageSize refresh
 * the read-out texts. Insert commands arrive in OnCmdMsg and are typed into the edit last stored
 * by SetInsertTarget. An accepted page setup is held in m_pPageSetup, and the model is only read
 * here.
 */
#include "engine/ui/FOPrintHeaderFooterDlg.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/model/FODataModel.h"
#include "engine/res/PropDialogsRes.h"
#include "foundation/UiLanguage.h"
#include "framework/DataExchange.h"

#include <commdlg.h>
#include <cstdlib>
#include <cwchar>

IMPLEMENT_DYNAMIC(CFOPrintHeaderFooterDlg, CDialog)

BEGIN_MESSAGE_MAP(CFOPrintHeaderFooterDlg, CDialog)
    ON_BN_CLICKED(IDC_FO_HF_CHOOSE_FONT, &CFOPrintHeaderFooterDlg::OnChooseFont)
    ON_BN_CLICKED(IDC_FO_HF_PAGE_SETUP, &CFOPrintHeaderFooterDlg::OnPageSetup)
    ON_MESSAGE(WM_NCACTIVATE, &CFOPrintHeaderFooterDlg::OnNcActivate)
END_MESSAGE_MAP()

namespace {
const UINT kHeaderEdits[3] = {IDC_FO_HF_HEADER_LEFT, IDC_FO_HF_HEADER_CENTER, IDC_FO_HF_HEADER_RIGHT};
const UINT kFooterEdits[3] = {IDC_FO_HF_FOOTER_LEFT, IDC_FO_HF_FOOTER_CENTER, IDC_FO_HF_FOOTER_RIGHT};
// Headers first, then footers, in the order of the two edit tables; OnInitDialog pairs buttons and
// edits by this index.
const UINT kDrops[6] = {IDC_FO_HF_DROP_HEADER_LEFT, IDC_FO_HF_DROP_HEADER_CENTER, IDC_FO_HF_DROP_HEADER_RIGHT,
                        IDC_FO_HF_DROP_FOOTER_LEFT, IDC_FO_HF_DROP_FOOTER_CENTER, IDC_FO_HF_DROP_FOOTER_RIGHT};

// The text each insert command types.
const wchar_t* CodeOf(UINT nId)
{
    // Case matters in the codes: &p is the page number and &P the total, &d the short date and &D
    // the long one. A null result tells OnCmdMsg that the id is not an insert command.
    switch (nId) {
    case ID_FO_HF_PAGE_NUMBER: return L"&p";
    case ID_FO_HF_PAGE_NAME: return L"&n";
    case ID_FO_HF_TOTAL_PAGES: return L"&P";
    case ID_FO_HF_TIME: return L"&t";
    case ID_FO_HF_SHORT_DATE: return L"&d";
    case ID_FO_HF_LONG_DATE: return L"&D";
    case ID_FO_HF_FILE_NAME: return L"&f";
    case ID_FO_HF_FILE_EXT: return L"&e";
    case ID_FO_HF_FILE_NAME_EXT: return L"&f&e";
    default: return nullptr;
    }
}
} // namespace

CFOPrintHeaderFooterDlg::CFOPrintHeaderFooterDlg(CWnd* pParent)
    : CDialog(IDD_FO_HEADER_FOOTER, pParent), m_logFont{}, m_crText(0), m_pModel(nullptr),
      m_bPageSetupChanged(FALSE), m_hInsertTarget(nullptr)
{
}

CFOPrintHeaderFooterDlg::~CFOPrintHeaderFooterDlg() = default;

void CFOPrintHeaderFooterDlg::SetFontInfo(const FO_FONT& font)
{
    FOFontToLogFont(font, m_logFont);
    // LOGFONTW has no colour, so the colour is kept beside it and joined again in GetFontInfo.
    m_crText = font.m_crColor;
}

void CFOPrintHeaderFooterDlg::GetFontInfo(FO_FONT& font) const
{
    FOLogFontToFont(m_logFont, font);
    font.m_crColor = m_crText;
}

CString CFOPrintHeaderFooterDlg::PageSizeText(const CSize& sizeTenthsMM)
{
    const CString strFormat = LangLoadFormat(IDS_FO_PAGE_SIZE_FORMAT, L"%u x %u mm");
    CString str;
    // Whole millimetres only, the rest is cut off: 2159 x 2794 tenths shows as 215 x 279.
    str.Format(strFormat, static_cast<unsigned>(sizeTenthsMM.cx / 10), static_cast<unsigned>(sizeTenthsMM.cy / 10));
    return str;
}

CSize CFOPrintHeaderFooterDlg::PaperTenthsMM(CFODataModel* pModel)
{
    if (!pModel)
        return CSize(0, 0);
    const PAGESETUPDLGW& psd = pModel->GetPageSetup();
    // An inch is 254 tenths of a millimetre, so 8500 thousandths of an inch become 2159. Otherwise
    // the size is in hundredths of a millimetre, and 21000 becomes 2100.
    if (psd.Flags & PSD_INTHOUSANDTHSOFINCHES)
        return CSize(::MulDiv(psd.ptPaperSize.x, 254, 1000), ::MulDiv(psd.ptPaperSize.y, 254, 1000));
    return CSize(psd.ptPaperSize.x / 10, psd.ptPaperSize.y / 10);
}

void CFOPrintHeaderFooterDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FO_HF_TEXT_COLOR, m_btnColor);
    for (int i = 0; i < 3; ++i) {
        DDX_Text(pDX, static_cast<int>(kHeaderEdits[i]), m_strHeader[i]);
        DDX_Text(pDX, static_cast<int>(kFooterEdits[i]), m_strFooter[i]);
    }
    // The picker exchange works on an int, so the colour passes through a local in both
    // directions.
    int nColor = static_cast<int>(m_crText);
    DDX_FOPickerValue(pDX, IDC_FO_HF_TEXT_COLOR, nColor);
    m_crText = static_cast<COLORREF>(nColor);
}

BOOL CFOPrintHeaderFooterDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    LangLocalizeDialog(m_hWnd, IDD_FO_HEADER_FOOTER);
    for (int i = 0; i < 6; ++i) {
        // Index 4, for example, pairs the footer centre button with kFooterEdits[1].
        const UINT nEdit = i < 3 ? kHeaderEdits[i] : kFooterEdits[i - 3];
        m_drops[i].Attach(kDrops[i], this, IDR_FO_HF_CODES, ::GetDlgItem(m_hWnd, static_cast<int>(nEdit)), 0, TRUE);
    }
    ShowFontText();
    ShowPageSize(PaperTenthsMM(m_pModel));
    return TRUE;
}

void CFOPrintHeaderFooterDlg::ShowFontText()
{
    FO_FONT font;
    GetFontInfo(font);
    CString str;
    str.Format(L"%u,%s", static_cast<unsigned>(font.m_nPointSize), static_cast<LPCWSTR>(font.m_strFaceName));
    SetDlgItemText(IDC_FO_HF_FONT, str);
}

void CFOPrintHeaderFooterDlg::ShowPageSize(const CSize& sizeTenthsMM)
{
    SetDlgItemText(IDC_FO_HF_PAGE_SIZE, PageSizeText(sizeTenthsMM));
}

BOOL CFOPrintHeaderFooterDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (const wchar_t* pszCode = CodeOf(nID)) {
        // A non-null pHandlerInfo only asks whether a handler exists, and other codes are not the
        // command itself, so neither may type text. TRUE is still returned for them, which marks
        // the command as handled. EM_REPLACESEL overwrites the selection or inserts at the caret,
        // and its TRUE makes the edit undoable.
        if (nCode == CN_COMMAND && pHandlerInfo == nullptr && m_hInsertTarget != nullptr) {
            ::SendMessageW(m_hInsertTarget, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pszCode));
            ::SetFocus(m_hInsertTarget);
        }
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFOPrintHeaderFooterDlg::AskFont(LOGFONTW& lf, COLORREF& cr)
{
    return FOChooseScreenFont(m_hWnd, lf, cr);
}

void CFOPrintHeaderFooterDlg::OnChooseFont()
{
    // Takes over what was typed and the colour picked so far; otherwise the UpdateData(FALSE) at
    // the end would put older values back into the controls.
    UpdateData(TRUE);
    // The font dialog works on copies, so cancelling it leaves the members unchanged.
    LOGFONTW lf = m_logFont;
    COLORREF cr = m_crText;
    if (!AskFont(lf, cr))
        return;
    m_logFont = lf;
    m_crText = cr;
    ShowFontText();
    UpdateData(FALSE);
}

INT_PTR CFOPrintHeaderFooterDlg::RunPageSetup(CFOPageSetupDialog& dlg)
{
    return dlg.DoModal();
}

void CFOPrintHeaderFooterDlg::OnPageSetup()
{
    // The last choice made here, or the page's own settings.
    std::unique_ptr<CFOPageSetupDialog> pDlg(new CFOPageSetupDialog(PSD_MARGINS, this));
    if (m_pPageSetup) {
        // The model is loaded first, then the scaling fields and margins of the last accepted
        // setup are laid over it.
        pDlg->LoadFromModel(m_pModel);
        pDlg->m_bFitToPages = m_pPageSetup->m_bFitToPages;
        pDlg->m_nAcross = m_pPageSetup->m_nAcross;
        pDlg->m_nDown = m_pPageSetup->m_nDown;
        pDlg->m_fWidth = m_pPageSetup->m_fWidth;
        pDlg->m_fHeight = m_pPageSetup->m_fHeight;
        pDlg->m_psd.rtMargin = m_pPageSetup->m_psd.rtMargin;
    } else {
        pDlg->LoadFromModel(m_pModel);
    }
    // On Cancel the new dialog object is destroyed and an earlier accepted setup stays in
    // m_pPageSetup.
    if (RunPageSetup(*pDlg) != IDOK)
        return;
    // Kept until OK: the page changes only when this dialog is confirmed.
    m_pPageSetup = std::move(pDlg);
    m_bPageSetupChanged = TRUE;
    const CSize paper = CFOPageSetupDialog::PaperTenthsMM(m_pPageSetup->m_nPaperCode, m_pPageSetup->m_nOrientation);
    // A paper width of 0 means no size came from the paper code, so the model's paper is shown
    // instead.
    ShowPageSize(paper.cx > 0 ? paper : PaperTenthsMM(m_pModel));
}

LRESULT CFOPrintHeaderFooterDlg::OnNcActivate(WPARAM, LPARAM)
{
    // Skipping the default handling while a pop-up is being created keeps the caption from being
    // redrawn as inactive; TRUE lets the activation change go on.
    if (FOIsCreatingPopup())
        return TRUE;
    return Default();
}
