// A property sheet that lives as a child control inside an ordinary dialog:
// the fill dialogs place one over a hidden static and keep their own OK and
// Cancel. Every page is shown where the first one was, Enter and Esc go to
// hooks (never into a multi-line edit's way), and commands reach the shown
// page before the sheet's parent.
#pragma once

#include "framework/PropertySheet.h"

// Posted to itself to put the shown page back at the page rectangle.
#define FO_WM_PLACE_PAGE 33868

class CFOPropertySheetCtrl : public CPropertySheet
{
    DECLARE_DYNAMIC(CFOPropertySheetCtrl)
public:
    explicit CFOPropertySheetCtrl(LPCTSTR pszCaption = NULL, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    ~CFOPropertySheetCtrl() override;

    // dwStyle (DWORD)-1: WS_CHILD | WS_VISIBLE | DS_CONTEXTHELP | DS_SETFONT.
    // The control-parent bit is always added.
    BOOL Create(CWnd* pParentWnd = NULL, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Data exchange with the shown page first, then with every other page
    // that has a window; FALSE at the first that fails.
    virtual BOOL UpdatePages(BOOL bSaveAndValidate);
    virtual void OnKickIdle(BOOL bFlag);
    // Records the tab control's and the shown page's rectangles.
    virtual void InitLayout();
    virtual BOOL OnSheetCancel() { return TRUE; }
    virtual BOOL OnSheetOK() { return TRUE; }
    virtual BOOL OnEscapeKey() { return FALSE; }
    virtual BOOL OnEnterKey() { return FALSE; }
    // TRUE when the key message was consumed.
    virtual BOOL TranslateKey(MSG* pMsg);
    virtual void UpdateControls(CWnd* pTarget, BOOL bDisableIfNoHandler);
    virtual void OnTabChanged(NMHDR* pNotify);
    virtual BOOL RouteToParent(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    CRect GetPageRect() const { return m_rcPage; }
    BOOL IsChildSheet() const { return m_bChild; }

    BOOL m_bDisableIfNoHandler;
    BOOL m_bKeepButtons;

protected:
    // Moves the shown page there unless it is there already.
    void PlacePage(const CRect& rc);
    CRect GetPageArea() const override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnPlacePage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnKickIdleMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    BOOL m_bChild;
    CRect m_rcPage;
    CRect m_rcTab;
    CRect m_rcFirstPage;
    BOOL m_bInitialised;
    BOOL m_bRouting;

    DECLARE_MESSAGE_MAP()
};
