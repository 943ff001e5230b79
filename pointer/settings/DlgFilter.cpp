/*
 * Edits the keystroke filter on a copy: OnInitDialog fills the controls and m_listed from the
 * shared options, the buttons work on m_listed and m_held, and OnOK writes the result back.
 * m_listed and the list box must keep the same order, because OnRemove uses one index for both.
 */
#include "pointer/settings/DlgFilter.h"

#include "foundation/UiLanguage.h"
#include "pointer/app/CoreVantor.h"
#include "pointer/res/SettingsRes.h"
#include "pointer/settings/SettingsPage.h"


CDlgFilter::CDlgFilter() : CSkinDialog(IDD_KEYSTROKE_FILTER)
{
    // A zero m_nEnabled means that no combination is held, which is what OnAdd checks.
    m_held.m_nEnabled = 0;
}

BOOL CDlgFilter::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    LangLocalizeDialog(m_hWnd, IDD_KEYSTROKE_FILTER);
    SetControlSkin(1307, kSkinNoColor, &m_fontLabel, kSkinNoColor);
    SetControlSkin(1308, kSkinNoColor, &m_fontLabel, kSkinNoColor);
    const CTessalyOption& option = CCoreVantor::GetInstance().m_option;
    // A stored value outside 0 to 2 falls back to 0. The sum below, like the loop in OnOK, needs
    // the three radio buttons to have consecutive ids.
    const int filter = option.m_nKeystrokeFilter >= 0 && option.m_nKeystrokeFilter <= 2 ? option.m_nKeystrokeFilter : 0;
    ::CheckRadioButton(m_hWnd, IDC_FILTER_ALL, IDC_FILTER_COMPLETE, IDC_FILTER_ALL + filter);
    ::CheckDlgButton(m_hWnd, IDC_FILTER_OWN_KEYS, (option.m_nKeystrokeHide & 1) ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_FILTER_CUSTOM, (option.m_nKeystrokeHide & 2) ? BST_CHECKED : BST_UNCHECKED);
    m_listed = option.m_mapHiddenCombos;
    for (const CHotKey& key : m_listed)
        ::SendDlgItemMessageW(m_hWnd, IDC_FILTER_LIST, LB_ADDSTRING, 0, (LPARAM)(LPCWSTR)key.GetDisplayText());
    // Only held: nothing is registered for a combination to hide.
    CSettingsPage::CaptureKeysIn(::GetDlgItem(m_hWnd, IDC_FILTER_CAPTURE), [this](HWND edit, const CHotKey& key) {
        // Each capture replaces the one before, and it joins the list only through OnAdd.
        m_held = key;
        ::SetWindowTextW(edit, key.GetDisplayText());
    });
    return TRUE;
}

void CDlgFilter::EnableCustom(BOOL on)
{
    for (int id : {IDC_FILTER_LIST, IDC_FILTER_CAPTURE, IDC_FILTER_ADD, IDC_FILTER_REMOVE})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), on);
}

void CDlgFilter::OnAdd()
{
    if (!m_held.m_nEnabled)
        return;
    m_listed.push_back(m_held);
    ::SendDlgItemMessageW(m_hWnd, IDC_FILTER_LIST, LB_ADDSTRING, 0, (LPARAM)(LPCWSTR)m_held.GetDisplayText());
    ::SetFocus(::GetDlgItem(m_hWnd, IDC_FILTER_CAPTURE));
    // Cleared so that a second click does not add the same combination again.
    m_held.m_nEnabled = 0;
    ::SetDlgItemTextW(m_hWnd, IDC_FILTER_CAPTURE, L"");
}

void CDlgFilter::OnRemove()
{
    const LRESULT selected = ::SendDlgItemMessageW(m_hWnd, IDC_FILTER_LIST, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL gives -1 when nothing is selected.
    if (selected < 0 || (size_t)selected >= m_listed.size())
        return;
    ::SendDlgItemMessageW(m_hWnd, IDC_FILTER_LIST, LB_DELETESTRING, (WPARAM)selected, 0);
    m_listed.erase(m_listed.begin() + selected);
    if (!m_listed.empty()) {
        // Keeps a selection for repeated removal: with three entries, removing index 1 selects the
        // one that moved up to 1, and removing index 2 selects 0.
        const LRESULT next = (size_t)selected < m_listed.size() ? selected : 0;
        ::SendDlgItemMessageW(m_hWnd, IDC_FILTER_LIST, LB_SETCURSEL, (WPARAM)next, 0);
    }
    EnableCustom(::IsDlgButtonChecked(m_hWnd, IDC_FILTER_CUSTOM) == BST_CHECKED);
}

void CDlgFilter::OnOK()
{
    CTessalyOption& option = CCoreVantor::GetInstance().m_option;
    for (int i = 0; i < 3; ++i)
        if (::IsDlgButtonChecked(m_hWnd, IDC_FILTER_ALL + i) == BST_CHECKED)
            option.m_nKeystrokeFilter = i;
    // Only the two low bits belong to this dialog and the others are kept: a stored 6 with just
    // the own-keys box checked becomes 4 + 1 = 5.
    option.m_nKeystrokeHide = (option.m_nKeystrokeHide & ~3)
                            | (::IsDlgButtonChecked(m_hWnd, IDC_FILTER_OWN_KEYS) == BST_CHECKED ? 1 : 0)
                            | (::IsDlgButtonChecked(m_hWnd, IDC_FILTER_CUSTOM) == BST_CHECKED ? 2 : 0);
    option.m_mapHiddenCombos.clear();
    for (const CHotKey& key : m_listed)
        option.AddHiddenCombo(key);
    EndDialog(IDOK);
}

BOOL CDlgFilter::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_FILTER_CUSTOM:
            EnableCustom(::IsDlgButtonChecked(m_hWnd, IDC_FILTER_CUSTOM) == BST_CHECKED);
            return TRUE;
        case IDC_FILTER_ADD: OnAdd(); return TRUE;
        case IDC_FILTER_REMOVE: OnRemove(); return TRUE;
        default: break;
        }
    }
    return CSkinDialog::OnWndMsg(message, wParam, lParam, pResult);
}
