/*
 * Builds a modal dialog whose child page dialogs share the display area of one tab control, with
 * one shown at a time. ShowPreferences adds the pages before DoModal, since OnInitDialog creates
 * their windows and tabs from the list as it stands then. Start-up and tab clicks both go through
 * SetActivePage, and OK asks the pages in tab order to apply before the dialog ends.
 */
#include "whiteboard/deskbar/PreferencesSheet.h"

#include "foundation/UiLanguage.h"
#include "whiteboard/deskbar/DlgParameter.h"
#include "whiteboard/deskbar/PgeOptions.h"
#include "whiteboard/res/DeskBarRes.h"

#include <commctrl.h>

BEGIN_MESSAGE_MAP(CPreferencesSheet, CDialog)
    ON_NOTIFY(TCN_SELCHANGE, IDC_PREF_TABS, &CPreferencesSheet::OnTabChange)
END_MESSAGE_MAP()

CPreferencesSheet::CPreferencesSheet(CWnd* pParent) : CDialog(IDD_PREFERENCES, pParent), m_nActive(-1) {}

BOOL CPreferencesSheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(LangLoadString(IDS_PREFERENCES_TITLE));
    HWND tabs = ::GetDlgItem(m_hWnd, IDC_PREF_TABS);
    RECT display;
    ::GetClientRect(tabs, &display);
    for (int i = 0; i < GetPageCount(); ++i) {
        CPreferencePage* pPage = m_pages[static_cast<size_t>(i)];
        if (!pPage->Create(pPage->GetTemplateId(), this))
            continue;
        pPage->ModifyStyle(WS_CAPTION, 0);
        CString title = pPage->GetTitle();
        if (title.IsEmpty())
            pPage->GetWindowText(title);
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(title));
        ::SendMessageW(tabs, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    ::SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    ::MapWindowPoints(tabs, m_hWnd, reinterpret_cast<POINT*>(&display), 2);
    // The display area is measured after the tabs are in, because the tab row's height is taken
    // off it. SWP_FRAMECHANGED makes the removal of the caption take effect.
    for (CPreferencePage* pPage : m_pages) {
        if (pPage->GetSafeHwnd())
            pPage->SetWindowPos(nullptr, display.left, display.top, display.right - display.left,
                                display.bottom - display.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    SetActivePage(0);
    return TRUE;
}

void CPreferencesSheet::SetActivePage(int nIndex)
{
    // TCM_GETCURSEL gives -1 when no tab is selected; such an index leaves the current page
    // showing.
    if (nIndex < 0 || nIndex >= GetPageCount())
        return;
    m_nActive = nIndex;
    ::SendDlgItemMessageW(m_hWnd, IDC_PREF_TABS, TCM_SETCURSEL, nIndex, 0);
    for (int i = 0; i < GetPageCount(); ++i) {
        if (HWND h = m_pages[static_cast<size_t>(i)]->GetSafeHwnd())
            ::ShowWindow(h, i == nIndex ? SW_SHOW : SW_HIDE);
    }
}

void CPreferencesSheet::OnTabChange(NMHDR*, LRESULT* pResult)
{
    SetActivePage(static_cast<int>(::SendDlgItemMessageW(m_hWnd, IDC_PREF_TABS, TCM_GETCURSEL, 0, 0)));
    *pResult = 0;
}

// A page that returns FALSE from OnApply keeps the sheet open, and the pages after it are not
// asked.
void CPreferencesSheet::OnOK()
{
    for (CPreferencePage* pPage : m_pages) {
        if (!pPage->OnApply())
            return;
    }
    EndDialog(IDOK);
}

BOOL ShowPreferences(CWnd* pParent)
{
    // The sheet holds bare pointers to the pages, so they are declared before it and destroyed
    // after it.
    CPgeOptGenral general;
    CPgeOptDrawing drawing;
    CDlgParameter parameter;
    CPreferencesSheet sheet(pParent);
    sheet.AddPage(&general);
    sheet.AddPage(&drawing);
    sheet.AddPage(&parameter);
    return sheet.DoModal() == IDOK;
}
