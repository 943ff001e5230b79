/*
 * Lets the user choose a click action with its text, and a cursor, in a modal dialog. The members
 * set before it opens supply the first state. Radio clicks update m_nAction or m_nCursor at once
 * and enable the matching controls, while the text and the exact cursor are read in OnOK, which
 * also compares the result with the m_nInit and m_strInit members.
 */
#include "engine/ui/FOHyLinkProp.h"

#include "engine/res/PropDialogsRes.h"
#include "foundation/UiLanguage.h"

#include <commdlg.h>
#include <vector>

IMPLEMENT_DYNAMIC(CFOHyLinkProp, CDialog)

BEGIN_MESSAGE_MAP(CFOHyLinkProp, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FO_EVENT_NONE, IDC_FO_EVENT_RUN, &CFOHyLinkProp::OnActionRadio)
    ON_BN_CLICKED(IDC_FO_EVENT_ACTUAL_CURSOR, &CFOHyLinkProp::OnActualCursor)
    ON_BN_CLICKED(IDC_FO_EVENT_CUSTOM_CURSOR, &CFOHyLinkProp::OnCustomCursor)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FO_EVENT_FILE_BROWSE, IDC_FO_EVENT_RUN_BROWSE, &CFOHyLinkProp::OnBrowse)
END_MESSAGE_MAP()

namespace {
const wchar_t* const kCursorNames[] = {L"HANDLE", L"CROSS", L"HANDLE1", L"ROUND"};
}

CFOHyLinkProp::CFOHyLinkProp(CWnd* pParent)
    : CDialog(IDD_FO_EVENT, pParent), m_nAction(0), m_nCursor(0), m_nInitAction(0), m_nInitCursor(0),
      m_bChanged(FALSE)
{
}

// Maps an action to its edit control. The 0 for action 0 lets callers skip the text when there is
// nothing to enter.
UINT CFOHyLinkProp::EditOf(int nAction)
{
    switch (nAction) {
    case 1: return IDC_FO_EVENT_MAIL_EDIT;
    case 2: return IDC_FO_EVENT_URL_EDIT;
    case 3: return IDC_FO_EVENT_FILE_EDIT;
    case 4: return IDC_FO_EVENT_RUN_EDIT;
    default: return 0;
    }
}

UINT CFOHyLinkProp::BrowseOf(int nAction)
{
    return nAction == 3 ? IDC_FO_EVENT_FILE_BROWSE : nAction == 4 ? IDC_FO_EVENT_RUN_BROWSE : 0;
}

// Enables the edit and browse button of the current action and disables those of the other kinds.
// Action 0 matches no kind, so all of them go grey.
void CFOHyLinkProp::EnableActionControls()
{
    for (int nKind = 1; nKind <= 4; ++nKind) {
        ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(EditOf(nKind))), nKind == m_nAction);
        if (UINT nBrowse = BrowseOf(nKind))
            ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(nBrowse)), nKind == m_nAction);
    }
}

BOOL CFOHyLinkProp::OnInitDialog()
{
    CDialog::OnInitDialog();
    LangLocalizeDialog(m_hWnd, IDD_FO_EVENT);
    if (m_nAction < 0 || m_nAction > 4)
        m_nAction = 0;
    // The radio buttons' ids must stay consecutive and in action order: action 3 checks
    // IDC_FO_EVENT_NONE + 3, and OnActionRadio subtracts the same base.
    CheckRadioButton(IDC_FO_EVENT_NONE, IDC_FO_EVENT_RUN, IDC_FO_EVENT_NONE + m_nAction);
    if (UINT nEdit = EditOf(m_nAction))
        SetDlgItemText(static_cast<int>(nEdit), m_strAction);
    EnableActionControls();

    HWND hList = ::GetDlgItem(m_hWnd, IDC_FO_EVENT_CURSOR_LIST);
    for (int i = 0; i < 4; ++i) {
        // The item data hold the cursor number, 1 to 4, and are set at the index the list returns.
        const LRESULT nIndex = ::SendMessageW(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kCursorNames[i]));
        ::SendMessageW(hList, CB_SETITEMDATA, static_cast<WPARAM>(nIndex), i + 1);
    }
    // A number outside 1 to 4 shows as the shape's own cursor, with the list greyed but a row
    // already selected for a later switch to custom.
    if (m_nCursor <= 0 || m_nCursor > 4) {
        CheckRadioButton(IDC_FO_EVENT_ACTUAL_CURSOR, IDC_FO_EVENT_CUSTOM_CURSOR, IDC_FO_EVENT_ACTUAL_CURSOR);
        ::EnableWindow(hList, FALSE);
        ::SendMessageW(hList, CB_SETCURSEL, 0, 0);
    } else {
        CheckRadioButton(IDC_FO_EVENT_ACTUAL_CURSOR, IDC_FO_EVENT_CUSTOM_CURSOR, IDC_FO_EVENT_CUSTOM_CURSOR);
        ::SendMessageW(hList, CB_SETCURSEL, static_cast<WPARAM>(m_nCursor - 1), 0);
    }
    return TRUE;
}

void CFOHyLinkProp::OnActionRadio(UINT nId)
{
    m_nAction = static_cast<int>(nId - IDC_FO_EVENT_NONE);
    EnableActionControls();
}

void CFOHyLinkProp::OnActualCursor()
{
    m_nCursor = 0;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FO_EVENT_CURSOR_LIST), FALSE);
}

void CFOHyLinkProp::OnCustomCursor()
{
    // A provisional value; OnOK replaces it with the number of the selected row.
    m_nCursor = 1;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FO_EVENT_CURSOR_LIST), TRUE);
}

BOOL CFOHyLinkProp::AskFile(int nAction, CString& strPath)
{
    const wchar_t* pszFilter = nAction == 3 ? L"Open Files(*.*)|*.*||" : L"Exe Files(*.exe)|*.exe|All Files(*.*)|*.*||";
    // The file dialog wants its filter parts split by null characters and closed by two of them.
    // The + 1 copies the terminator, and the final bars become nulls as well.
    std::vector<wchar_t> filter(pszFilter, pszFilter + wcslen(pszFilter) + 1);
    for (wchar_t& c : filter)
        if (c == L'|')
            c = L'\0';
    // Zeroed because the dialog reads this buffer as the initial file name before writing its
    // result there.
    std::vector<wchar_t> file(32768, L'\0');
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = m_hWnd;
    ofn.lpstrFilter = filter.data();
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER;
    if (!::GetOpenFileNameW(&ofn))
        return FALSE;
    strPath = file.data();
    return TRUE;
}

void CFOHyLinkProp::OnBrowse(UINT nId)
{
    // The browse button is enabled just for the current action, so the path lands in the edit that
    // OnOK will read.
    const int nAction = nId == IDC_FO_EVENT_FILE_BROWSE ? 3 : 4;
    CString strPath;
    if (!AskFile(nAction, strPath))
        return;
    m_strAction = strPath;
    SetDlgItemText(static_cast<int>(EditOf(nAction)), m_strAction);
}

void CFOHyLinkProp::OnOK()
{
    // For action 0 there is no edit to read, and m_strAction keeps its earlier text.
    if (UINT nEdit = EditOf(m_nAction))
        GetDlgItemText(static_cast<int>(nEdit), m_strAction);
    // Any action but 0 needs text. Returning before EndDialog leaves the dialog open for another
    // try.
    if (m_nAction != 0 && m_strAction.IsEmpty()) {
        MessageBox(LangLoadString(IDS_FO_EMPTY_EVENT), nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (IsDlgButtonChecked(IDC_FO_EVENT_CUSTOM_CURSOR)) {
        HWND hList = ::GetDlgItem(m_hWnd, IDC_FO_EVENT_CURSOR_LIST);
        const LRESULT nSel = ::SendMessageW(hList, CB_GETCURSEL, 0, 0);
        // Without a selected row m_nCursor keeps the value it had.
        if (nSel >= 0)
            m_nCursor = static_cast<int>(::SendMessageW(hList, CB_GETITEMDATA, static_cast<WPARAM>(nSel), 0));
    }
    // m_bChanged is set here but not cleared, so a TRUE from before the dialog would remain.
    if (m_nAction != m_nInitAction || m_strAction != m_strInitAction || m_nCursor != m_nInitCursor)
        m_bChanged = TRUE;
    EndDialog(IDOK);
}
