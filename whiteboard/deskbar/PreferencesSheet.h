// The modal "Program Preferences" sheet: a tab for each page, OK applies
// every page, Cancel changes nothing.
#pragma once

#include "framework/Dialog.h"

#include <vector>

class CPreferencePage;

class CPreferencesSheet : public CDialog
{
public:
    explicit CPreferencesSheet(CWnd* pParent = nullptr);

    // The pages in tab order; the caller keeps them.
    void AddPage(CPreferencePage* pPage) { m_pages.push_back(pPage); }
    CPreferencePage* GetPage(int nIndex) const { return m_pages[static_cast<size_t>(nIndex)]; }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    void SetActivePage(int nIndex);
    int GetActiveIndex() const { return m_nActive; }

    BOOL OnInitDialog() override;

protected:
    void OnOK() override;
    afx_msg void OnTabChange(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    std::vector<CPreferencePage*> m_pages;
    int m_nActive;
};

// The General, Drawing and Parameter pages in the sheet, modal; TRUE when the options
// were applied (OK).
BOOL ShowPreferences(CWnd* pParent);
