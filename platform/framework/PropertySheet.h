// CPropertySheet: a window that shows one of several property pages under
// a tab control. Only the form that lives as a child window of another
// window (a dialog) is offered: Create makes it, the pages are made when
// first shown, and the owner reads the pages' members after its own OK.
// The sheet asks the shown page (OnKillActive) before it changes tabs.
#pragma once

#include "framework/PropertyPage.h"
#include "framework/Wnd.h"

#include <vector>

class CPropertySheet : public CWnd
{
    DECLARE_DYNAMIC(CPropertySheet)
public:
    // iSelectPage: the page shown first.
    explicit CPropertySheet(LPCTSTR pszCaption = NULL, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    // The pages stay the caller's; add them before Create.
    void AddPage(CPropertyPage* pPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(const CPropertyPage* pPage) const;
    int GetActiveIndex() const { return m_nActive; }
    CPropertyPage* GetActivePage() const { return GetPage(m_nActive); }
    // FALSE when the shown page refuses to be left or the page cannot be made.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }
    CWnd* GetTabControl() const { return CWnd::FromHandle(m_hWndTab); }
    // The sheet has no wizard form; derived sheets ask.
    BOOL IsWizard() const { return FALSE; }

    // A child window of pParentWnd with the style (WS_CHILD | WS_VISIBLE when
    // dwStyle is (DWORD)-1), sized to hold the largest page made so far;
    // the tab control and the first page are made at once (OnInitDialog).
    virtual BOOL Create(CWnd* pParentWnd = NULL, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0);
    // Makes the tab control, one tab per page, and shows the first page.
    virtual BOOL OnInitDialog();

protected:
    // Places the tab control over the whole client area and the shown page
    // inside the tab control's display area.
    virtual void LayoutPages();
    // Where the shown page goes, in client coordinates.
    virtual CRect GetPageArea() const;
    // Shows the page at the rectangle; the first one made is measured for
    // the sheet's size.
    virtual BOOL CreatePage(CPropertyPage* pPage);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override;

    afx_msg void OnSize(UINT nType, int cx, int cy);

    std::vector<CPropertyPage*> m_pages;
    int m_nActive;
    UINT m_nStartPage;
    CString m_strCaption;
    CWnd* m_pParentWnd;
    HWND m_hWndTab;

    DECLARE_MESSAGE_MAP()
};
