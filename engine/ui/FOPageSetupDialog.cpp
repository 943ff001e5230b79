/*
 * Lets the user set the printer's paper, orientation and margins together with the size of the
 * drawing canvas. LoadFromModel copies the page's state into the members, the dialog edits them,
 * and ApplyToModel writes them back, so they are called in that order around showing the dialog.
 * The printer paper list and the canvas size list are separate: the first holds DMPAPER codes, the
 * second holds ids that GetPaperSizeMM turns into a width and height. m_bFitToPages decides which
 * size fields are enabled, which are range-checked and which are applied.
 */
#include "engine/ui/FOPageSetupDialog.h"

#include "engine/model/FODataModel.h"
#include "engine/model/FOPaperSize.h"
#include "engine/res/PropDialogsRes.h"
#include "engine/shapes/FOScaleUint.h"
#include "framework/DataExchange.h"

#include <algorithm>
#include <cmath>
#include <cstring>

IMPLEMENT_DYNAMIC(CFOPageSetupDialog, CDialog)

BEGIN_MESSAGE_MAP(CFOPageSetupDialog, CDialog)
    ON_BN_CLICKED(IDC_FO_SETUP_FIT, &CFOPageSetupDialog::OnFit)
    ON_BN_CLICKED(IDC_FO_SETUP_CUSTOM, &CFOPageSetupDialog::OnCustom)
    ON_CBN_SELCHANGE(IDC_FO_SETUP_PAPER, &CFOPageSetupDialog::OnPaperSize)
END_MESSAGE_MAP()

namespace {
// The printer papers offered, by their DEVMODE codes.
struct PrinterPaper
{
    // Stored as the list item's data and read back into m_nPaperCode on OK.
    int nCode;
    const wchar_t* pszName;
    int cx; // tenths of a millimetre, portrait
    int cy;
};
// Sizes are portrait, in tenths of a millimetre: Letter is 8.5 by 11 inches, so 215.9 by 279.4 mm,
// stored as 2159 and 2794.
const PrinterPaper kPrinterPapers[] = {
    {DMPAPER_LETTER, L"Letter", 2159, 2794}, {DMPAPER_LEGAL, L"Legal", 2159, 3556},
    {DMPAPER_TABLOID, L"Tabloid", 2794, 4318}, {DMPAPER_A3, L"A3", 2970, 4200},
    {DMPAPER_A4, L"A4", 2100, 2970},           {DMPAPER_A5, L"A5", 1480, 2100},
};

// A canvas size in the unit bInches names: inches when it is true, millimetres otherwise.
struct PaperMM
{
    int nId;
    float fWidth;
    float fHeight;
    bool bInches;
};
const PaperMM kPaperMM[] = {
    {100, 148, 210, false}, {101, 210, 297, false}, {102, 297, 420, false},  {103, 420, 594, false},
    {104, 594, 841, false}, {105, 841, 1189, false}, {106, 8.5f, 11, true},  {107, 8.5f, 13, true},
    {108, 8.5f, 14, true},  {109, 11, 17, true},
};

// Same order as m_dMargins: left, top, right, bottom. DoDataExchange pairs the two arrays by
// index.
const UINT kMarginIds[4] = {IDC_FO_SETUP_MARGIN_LEFT, IDC_FO_SETUP_MARGIN_TOP, IDC_FO_SETUP_MARGIN_RIGHT,
                            IDC_FO_SETUP_MARGIN_BOTTOM};
} // namespace

CFOPageSetupDialog::CFOPageSetupDialog(DWORD dwFlags, CWnd* pParent)
    : CDialog(IDD_FO_PAGE_SETUP, pParent), m_nPaperCode(0), m_nOrientation(DMORIENT_PORTRAIT), m_fWidth(1.0f),
      m_fHeight(1.0f), m_nAcross(1), m_nDown(1), m_bFitToPages(FALSE), m_dMargins{0, 0, 0, 0}, m_bOwnBlocks(FALSE)
{
    // Zeroing leaves both printer block handles null, which the destructor and OnInitDialog test
    // for.
    std::memset(&m_psd, 0, sizeof(m_psd));
    m_psd.lStructSize = sizeof(m_psd);
    m_psd.Flags = dwFlags;
}

CFOPageSetupDialog::~CFOPageSetupDialog()
{
    // Blocks that the caller put into m_psd itself are not freed here; only LoadFromModel sets the
    // flag.
    if (!m_bOwnBlocks)
        return;
    if (m_psd.hDevNames)
        ::GlobalFree(m_psd.hDevNames);
    if (m_psd.hDevMode)
        ::GlobalFree(m_psd.hDevMode);
}

void CFOPageSetupDialog::LoadFromModel(CFODataModel* pModel)
{
    if (!pModel)
        return;
    // The model fills the whole record, so the flags given to the constructor are saved first and
    // added back afterwards.
    const DWORD dwFlags = m_psd.Flags;
    pModel->GetPrintSettings(m_psd);
    m_psd.Flags |= dwFlags;
    m_bOwnBlocks = TRUE;
    m_bFitToPages = pModel->GetPagedCanvas();
    // Page counts below 1 are raised to 1, the lower limit DoDataExchange accepts.
    m_nAcross = std::max(1, pModel->GetPagesAcross());
    m_nDown = std::max(1, pModel->GetPagesDown());
    const CRect rcCanvas = pModel->GetCanvasRect();
    m_fWidth = static_cast<float>(CFOScaleUint::PixelsToUnits(FO_UNIT_MM, rcCanvas.Width(), FALSE));
    m_fHeight = static_cast<float>(CFOScaleUint::PixelsToUnits(FO_UNIT_MM, rcCanvas.Height(), TRUE));
}

void CFOPageSetupDialog::ApplyToModel(CFODataModel* pModel) const
{
    if (!pModel)
        return;
    // The stored settings go in first, so that the paper and orientation chosen in the dialog are
    // set on top of them.
    pModel->SetPrintSettings(m_psd);
    // Code 0 means that no paper is known, and the model then keeps its own.
    if (m_nPaperCode != 0)
        pModel->SetPaperSize(m_nPaperCode);
    pModel->SetPaperOrientation(m_nOrientation);
    // Follows the paper and orientation changes and precedes the page counts or canvas size.
    pModel->UpdatePageRect();
    pModel->SetPagedCanvas(m_bFitToPages);
    if (m_bFitToPages) {
        pModel->SetPageCounts(m_nAcross, m_nDown);
    } else {
        // The method is const, so the model is handed local copies instead of the members.
        float fWidth = m_fWidth, fHeight = m_fHeight;
        pModel->SetCanvasSizeInMM(fWidth, fHeight);
    }
    pModel->ApplyPrinterToApp();
    pModel->SetModifiedFlag();
}

BOOL CFOPageSetupDialog::GetPaperSizeMM(int nId, float& fWidth, float& fHeight)
{
    for (const PaperMM& p : kPaperMM) {
        if (p.nId != nId)
            continue;
        // Inches through the unit converter's single-precision factor.
        fWidth = p.bInches ? static_cast<float>(CFOScaleUint::FromInches(FO_UNIT_MM, p.fWidth)) : p.fWidth;
        fHeight = p.bInches ? static_cast<float>(CFOScaleUint::FromInches(FO_UNIT_MM, p.fHeight)) : p.fHeight;
        return TRUE;
    }
    return FALSE;
}

// Landscape swaps the two sides: A4 gives 2100 by 2970 upright and 2970 by 2100 turned.
CSize CFOPageSetupDialog::PaperTenthsMM(int nPaperCode, int nOrientation)
{
    for (const PrinterPaper& p : kPrinterPapers)
        if (p.nCode == nPaperCode)
            return nOrientation == DMORIENT_LANDSCAPE ? CSize(p.cy, p.cx) : CSize(p.cx, p.cy);
    return CSize(0, 0);
}

double CFOPageSetupDialog::ToMM(int nValue) const
{
    // With this flag a value of 1000 is one inch, 25.4 mm. Without it the unit is taken as
    // hundredths of a millimetre, so 2500 is 25 mm.
    if (m_psd.Flags & PSD_INTHOUSANDTHSOFINCHES)
        return nValue * 25.4 / 1000.0;
    return nValue / 100.0;
}

// Rounds to the nearest whole unit, so inches may not return exactly: 25 mm becomes 984
// thousandths, which reads back as 24.9936 mm.
int CFOPageSetupDialog::FromMM(double dMM) const
{
    if (m_psd.Flags & PSD_INTHOUSANDTHSOFINCHES)
        return static_cast<int>(std::lround(dMM * 1000.0 / 25.4));
    return static_cast<int>(std::lround(dMM * 100.0));
}

void CFOPageSetupDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < 4; ++i) {
        DDX_Text(pDX, static_cast<int>(kMarginIds[i]), m_dMargins[i]);
        // Each range check directly follows the exchange of its own field, so that a failure
        // refers to that field.
        DDV_MinMaxDouble(pDX, m_dMargins[i], 0.0, 1000.0);
    }
    DDX_Text(pDX, IDC_FO_SETUP_WIDTH, m_fWidth);
    // Both size modes are exchanged, but limits apply only to the active one. OnFit and OnCustom
    // keep m_bFitToPages current, so it already matches the radio buttons here.
    if (!m_bFitToPages)
        DDV_MinMaxFloat(pDX, m_fWidth, 1.0f, 10000.0f);
    DDX_Text(pDX, IDC_FO_SETUP_HEIGHT, m_fHeight);
    if (!m_bFitToPages)
        DDV_MinMaxFloat(pDX, m_fHeight, 1.0f, 10000.0f);
    DDX_Text(pDX, IDC_FO_SETUP_ACROSS, m_nAcross);
    if (m_bFitToPages)
        DDV_MinMaxInt(pDX, m_nAcross, 1, 50);
    DDX_Text(pDX, IDC_FO_SETUP_DOWN, m_nDown);
    if (m_bFitToPages)
        DDV_MinMaxInt(pDX, m_nDown, 1, 50);
    // The orientation and printer paper are only read here; OnInitDialog sets those controls.
    if (pDX->m_bSaveAndValidate) {
        m_nOrientation = IsDlgButtonChecked(IDC_FO_SETUP_LANDSCAPE) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        HWND hPaper = ::GetDlgItem(m_hWnd, IDC_FO_SETUP_PRINTER_PAPER);
        const LRESULT nSel = ::SendMessageW(hPaper, CB_GETCURSEL, 0, 0);
        // With nothing selected the index is negative and m_nPaperCode stays, so a printer paper
        // that is not in the list survives OK.
        if (nSel >= 0)
            m_nPaperCode = static_cast<int>(::SendMessageW(hPaper, CB_GETITEMDATA, static_cast<WPARAM>(nSel), 0));
        m_psd.rtMargin = {FromMM(m_dMargins[0]), FromMM(m_dMargins[1]), FromMM(m_dMargins[2]),
                          FromMM(m_dMargins[3])};
    }
}

BOOL CFOPageSetupDialog::OnInitDialog()
{
    // The margins must be converted before the base OnInitDialog, whose data exchange puts them
    // into the fields.
    m_dMargins[0] = ToMM(m_psd.rtMargin.left);
    m_dMargins[1] = ToMM(m_psd.rtMargin.top);
    m_dMargins[2] = ToMM(m_psd.rtMargin.right);
    m_dMargins[3] = ToMM(m_psd.rtMargin.bottom);
    // The printer's paper and orientation, when it names them.
    if (m_psd.hDevMode != nullptr) {
        if (const DEVMODEW* pMode = static_cast<const DEVMODEW*>(::GlobalLock(m_psd.hDevMode))) {
            // A block smaller than DEVMODEW is not read, and the paper and orientation keep their
            // earlier values.
            if (::GlobalSize(m_psd.hDevMode) >= sizeof(DEVMODEW)) {
                m_nPaperCode = pMode->dmPaperSize;
                m_nOrientation = pMode->dmOrientation == DMORIENT_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
            }
            ::GlobalUnlock(m_psd.hDevMode);
        }
    }
    HWND hPrinterPaper = ::GetDlgItem(m_hWnd, IDC_FO_SETUP_PRINTER_PAPER);
    for (const PrinterPaper& p : kPrinterPapers) {
        // The returned index is used for the item data, so the code stays with its name even if
        // the list sorts its entries.
        const LRESULT n = ::SendMessageW(hPrinterPaper, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p.pszName));
        ::SendMessageW(hPrinterPaper, CB_SETITEMDATA, static_cast<WPARAM>(n), p.nCode);
        if (p.nCode == m_nPaperCode)
            ::SendMessageW(hPrinterPaper, CB_SETCURSEL, static_cast<WPARAM>(n), 0);
    }
    CheckRadioButton(IDC_FO_SETUP_PORTRAIT, IDC_FO_SETUP_LANDSCAPE,
                     m_nOrientation == DMORIENT_LANDSCAPE ? IDC_FO_SETUP_LANDSCAPE : IDC_FO_SETUP_PORTRAIT);

    CDialog::OnInitDialog();
    int nCount = 0;
    const FOPaperSize* pSizes = FOGetPaperSizes(&nCount);
    HWND hPaper = ::GetDlgItem(m_hWnd, IDC_FO_SETUP_PAPER);
    // The first entry is selected after the loop. CB_SETCURSEL sends no CBN_SELCHANGE, so
    // OnPaperSize does not run and the loaded canvas size stays in the fields.
    for (int i = 0; i < nCount; ++i) {
        const LRESULT n = ::SendMessageW(hPaper, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pSizes[i].m_lpszText));
        ::SendMessageW(hPaper, CB_SETITEMDATA, static_cast<WPARAM>(n), pSizes[i].m_nId);
    }
    ::SendMessageW(hPaper, CB_SETCURSEL, 0, 0);
    CheckRadioButton(IDC_FO_SETUP_FIT, IDC_FO_SETUP_CUSTOM, m_bFitToPages ? IDC_FO_SETUP_FIT : IDC_FO_SETUP_CUSTOM);
    EnableSizeControls();
    return TRUE;
}

// Needs m_bFitToPages set beforehand: the width, height and size list are enabled for a custom
// size, the page counts for fitting to pages.
void CFOPageSetupDialog::EnableSizeControls()
{
    for (UINT nId : {IDC_FO_SETUP_WIDTH, IDC_FO_SETUP_HEIGHT, IDC_FO_SETUP_PAPER})
        ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(nId)), !m_bFitToPages);
    for (UINT nId : {IDC_FO_SETUP_ACROSS, IDC_FO_SETUP_DOWN})
        ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(nId)), m_bFitToPages);
}

void CFOPageSetupDialog::OnFit()
{
    m_bFitToPages = TRUE;
    EnableSizeControls();
}

void CFOPageSetupDialog::OnCustom()
{
    m_bFitToPages = FALSE;
    EnableSizeControls();
}

void CFOPageSetupDialog::OnPaperSize()
{
    HWND hPaper = ::GetDlgItem(m_hWnd, IDC_FO_SETUP_PAPER);
    const LRESULT nSel = ::SendMessageW(hPaper, CB_GETCURSEL, 0, 0);
    // A negative index means no selection, and the fields are left alone.
    if (nSel < 0)
        return;
    const int nId = static_cast<int>(::SendMessageW(hPaper, CB_GETITEMDATA, static_cast<WPARAM>(nSel), 0));
    GetPaperSizeMM(nId, m_fWidth, m_fHeight);
    // Only the two size fields are written: what else was typed stays.
    CString str;
    // Six significant digits hide the single-precision tail: 8.5 inches shows as 215.9, not
    // 215.899994.
    str.Format(L"%.*g", 6, static_cast<double>(m_fWidth));
    SetDlgItemText(IDC_FO_SETUP_WIDTH, str);
    str.Format(L"%.*g", 6, static_cast<double>(m_fHeight));
    SetDlgItemText(IDC_FO_SETUP_HEIGHT, str);
}
