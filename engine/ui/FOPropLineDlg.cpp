/*
 * Edits a line's colour, width, type and arrow heads on members the caller sets before the dialog
 * runs. DoDataExchange moves them to and from the controls, and OnInitDialog sets up the spins and
 * disables the arrow controls when m_bArrows is off. OnOK reads the controls back and compares the
 * result with the m_...Init... copies to decide m_bChanged.
 */
#include "engine/ui/FOPropLineDlg.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/res/PropDialogsRes.h"
#include "foundation/UiLanguage.h"
#include "framework/DataExchange.h"

namespace {
// Each arrow edit with its spin control.
const UINT kEdits[4] = {IDC_FO_LINE_START_WIDTH, IDC_FO_LINE_END_WIDTH, IDC_FO_LINE_START_LENGTH,
                        IDC_FO_LINE_END_LENGTH};
// Same order as kEdits: start width, end width, start length, end length. The value and position
// arrays below follow it too, so a change in one must be made in all four.
const UINT kSpins[4] = {IDC_FO_LINE_START_WIDTH_SPIN, IDC_FO_LINE_END_WIDTH_SPIN, IDC_FO_LINE_START_LENGTH_SPIN,
                        IDC_FO_LINE_END_LENGTH_SPIN};
} // namespace

IMPLEMENT_DYNAMIC(CFOPropLineDlg, CDialog)

BEGIN_MESSAGE_MAP(CFOPropLineDlg, CDialog)
    ON_MESSAGE(WM_NCACTIVATE, &CFOPropLineDlg::OnNcActivate)
END_MESSAGE_MAP()

CFOPropLineDlg::CFOPropLineDlg(CWnd* pParent)
    : CDialog(IDD_FO_LINE, pParent), m_crLine(0), m_nLineWidth(1), m_nLineType(0), m_nStartArrow(1), m_nEndArrow(1),
      m_nStartWidth(8), m_nEndWidth(8), m_nStartLength(16), m_nEndLength(16), m_crInitLine(0), m_nInitLineWidth(1),
      m_nInitLineType(0), m_nInitStartArrow(1), m_nInitEndArrow(1), m_nInitStartWidth(8), m_nInitEndWidth(8),
      m_nInitStartLength(16), m_nInitEndLength(16), m_bArrows(TRUE), m_bChanged(FALSE)
{
}

void CFOPropLineDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The buttons and spins are attached before values are exchanged, so that OnInitDialog can use
    // them as soon as the base call returns.
    DDX_Control(pDX, IDC_FO_LINE_COLOR, m_btnColor);
    DDX_Control(pDX, IDC_FO_LINE_WIDTH, m_btnWidth);
    DDX_Control(pDX, IDC_FO_LINE_TYPE, m_btnType);
    DDX_Control(pDX, IDC_FO_LINE_START_ARROW, m_btnStart);
    DDX_Control(pDX, IDC_FO_LINE_END_ARROW, m_btnEnd);
    for (int i = 0; i < 4; ++i)
        DDX_Control(pDX, static_cast<int>(kSpins[i]), m_spins[i]);
    int nColor = static_cast<int>(m_crLine);
    DDX_FOPickerValue(pDX, IDC_FO_LINE_COLOR, nColor);
    m_crLine = static_cast<COLORREF>(nColor);
    DDX_FOPickerValue(pDX, IDC_FO_LINE_WIDTH, m_nLineWidth);
    DDX_FOPickerValue(pDX, IDC_FO_LINE_TYPE, m_nLineType);
    DDX_FOPickerValue(pDX, IDC_FO_LINE_START_ARROW, m_nStartArrow);
    DDX_FOPickerValue(pDX, IDC_FO_LINE_END_ARROW, m_nEndArrow);
    int* values[4] = {&m_nStartWidth, &m_nEndWidth, &m_nStartLength, &m_nEndLength};
    for (int i = 0; i < 4; ++i) {
        DDX_Text(pDX, static_cast<int>(kEdits[i]), *values[i]);
        // Must follow the DDX_Text of the same edit, the control a failed check refers to. The
        // edits are checked even when the arrows are disabled, so the caller has to supply 1 to
        // 100 in that case as well.
        DDV_MinMaxInt(pDX, *values[i], 1, 100);
    }
}

BOOL CFOPropLineDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    LangLocalizeDialog(m_hWnd, IDD_FO_LINE);
    if (!m_bArrows) {
        m_btnStart.EnableWindow(FALSE);
        m_btnEnd.EnableWindow(FALSE);
        for (int i = 0; i < 4; ++i) {
            ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(kEdits[i])), FALSE);
            m_spins[i].EnableWindow(FALSE);
        }
    }
    const int positions[4] = {m_nStartWidth, m_nEndWidth, m_nStartLength, m_nEndLength};
    for (int i = 0; i < 4; ++i) {
        m_spins[i].SetBase(10);
        m_spins[i].SetRange32(0, 100);
        // Set after the range, because a spin control limits its position to the range in force.
        m_spins[i].SetPos(positions[i]);
    }
    return TRUE;
}

void CFOPropLineDlg::OnOK()
{
    // A failed exchange, such as an arrow width of 101, keeps the dialog open.
    if (!UpdateData(TRUE))
        return;
    // Compares values, not user actions: a width changed from 1 to 3 and back to 1 does not set
    // the flag. The flag is only ever raised here, so the caller must start with it FALSE.
    if (m_crLine != m_crInitLine || m_nLineWidth != m_nInitLineWidth || m_nLineType != m_nInitLineType ||
        m_nStartArrow != m_nInitStartArrow || m_nEndArrow != m_nInitEndArrow || m_nStartWidth != m_nInitStartWidth ||
        m_nEndWidth != m_nInitEndWidth || m_nStartLength != m_nInitStartLength || m_nEndLength != m_nInitEndLength)
        m_bChanged = TRUE;
    // Ends the dialog directly, since the data was already read above; CDialog::OnOK would
    // exchange it a second time.
    EndDialog(IDOK);
}

LRESULT CFOPropLineDlg::OnNcActivate(WPARAM, LPARAM)
{
    // Keeps this dialog's caption drawn as active while one of its drop buttons opens a pop-up.
    if (FOIsCreatingPopup())
        return TRUE;
    return Default();
}
