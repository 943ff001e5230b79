// The tool box as a whole: the headers of its pages stacked from top to
// bottom, the open page's items shown under its header by one shared page
// window. Headers above the open page stay at the top, those below it move
// to the bottom. Also the file commands of the pages and the view modes.
#pragma once

#include "engine/toolbox/FOToolBoxPage.h"
#include "engine/toolbox/FOToolBoxPageWnd.h"
#include "framework/Array.h"
#include "framework/GdiObjects.h"
#include "framework/Menu.h"
#include "framework/Wnd.h"

// The page window's control id.
#define FO_TOOLBOX_PAGE_WND_ID 21321

// Owns the page window, the background brush and the context menu, and gives up each page in its
// array through Release.
class CFOMultiToolBoxWnd : public CWnd
{
    DECLARE_DYNAMIC(CFOMultiToolBoxWnd)
public:
    CFOMultiToolBoxWnd();
    ~CFOMultiToolBoxWnd() override;

    // A negative index closes the open page; an index past the last page is ignored.
    virtual void ActivatePage(int nIndex);
    virtual void SelectPage(int nIndex) { ActivatePage(nIndex); }
    virtual BOOL RecalcLayout();
    virtual BOOL DisablePage(int nIndex);
    virtual void EnablePage(int nIndex);
    virtual void OnItemDragStart(CFOToolBoxItem* pItem) { (void)pItem; }
    virtual void OnItemDoubleClick(CFOToolBoxItem* pItem) { (void)pItem; }
    virtual void OnPrepareItemMenu(CMenu* pMenu) { (void)pMenu; }
    // The returned page stays with the tool box and must not be deleted by the caller. It is null
    // when CanAddPage refuses.
    virtual CFOToolBoxPage* AddPage(LPCTSTR lpszCaption, BOOL bRedraw = TRUE);
    // Takes 0 up to the page count; any other index gives null.
    virtual CFOToolBoxPage* InsertPage(int nIndex, LPCTSTR lpszCaption, BOOL bRedraw = TRUE);
    // FALSE when the index is invalid or CanClosePage refuses. The page pointer should not be used
    // after a TRUE unless the caller holds its own reference.
    virtual BOOL ClosePage(int nIndex);
    virtual void SetPageCaption(int nIndex, const CString& strCaption);
    virtual void SetViewMode(const int& nMode);
    virtual CMenu* CreateContextMenu();
    // Disables and checks the items of the "ToolBox" menu for the moment.
    virtual void PrepareContextMenu(CMenu* pPopup);
    virtual BOOL Create(DWORD dwStyle, DWORD dwExStyle, const RECT& rect, CWnd* pParent, UINT nID,
                        LPVOID lpParam = NULL);
    virtual BOOL CreateChild(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID, LPVOID lpParam = NULL);
    virtual BOOL CreateFromControl(UINT nID, CWnd* pDialog);
    virtual void CreateBackBrush();
    virtual void DeleteBackBrush();
    virtual void DrawHeaders(CDC* pDC);
    virtual void InvalidatePage(CFOToolBoxPage* pPage);
    virtual void InvalidatePageAt(int nIndex);
    virtual void ComputeContentHeight(int nHeight);
    virtual void LayoutHeaders(const RECT& rcClient);
    virtual void PositionPageWindow();
    virtual CFOToolBoxPage* CreatePage();
    virtual void ShowPage(int nIndex);
    // Called in place of ShowPage, and only when m_bSwitchEffect is set and a different page is
    // open.
    virtual void OnSwitchPage(int nOld, int nNew) { (void)nOld; (void)nNew; }
    // Both searches test nIndex itself first and change it as they go.
    virtual BOOL FindPrevEnabled(int& nIndex) const;
    virtual BOOL FindNextEnabled(int& nIndex) const;
    // An override returning FALSE stops the operation before anything has changed.
    virtual BOOL CanClosePage(int nIndex) { (void)nIndex; return TRUE; }
    virtual BOOL CanDisablePage(int nIndex) { (void)nIndex; return TRUE; }
    virtual BOOL CanEnablePage(int nIndex) { (void)nIndex; return TRUE; }
    virtual void OnFocusMark(UINT nOldFlags, UINT nNewFlags);
    virtual BOOL IsPageEnabled(int nIndex) const;
    // AddPage deletes a refused page, so an override must not keep the pointer.
    virtual BOOL CanAddPage(CFOToolBoxPage* pPage) { (void)pPage; return TRUE; }
    virtual void SetViewModeAll(int nMode);
    virtual CFOToolBoxPageWnd* CreatePageWnd();
    // The file dialogs of the page commands; a derived window or a test may
    // answer them.
    virtual BOOL AskOpenPath(CString& strPath);
    // The path in strPath is used only when the answer is TRUE, and OnPageSaveAs may still append
    // an extension to it.
    virtual BOOL AskSavePath(CString& strPath);

    BOOL IsPageOpen() const { return m_nOpenPage != -1; }
    BOOL IsValidIndex(int nIndex) const { return nIndex >= 0 && nIndex < m_pages.GetSize(); }
    // Null for any index out of range, -1 included, so GetCurrentPage gives null when no page is
    // open.
    CFOToolBoxPage* GetPage(int nIndex) const { return IsValidIndex(nIndex) ? m_pages[nIndex] : nullptr; }
    CFOToolBoxPage* GetCurrentPage() const { return GetPage(m_nOpenPage); }
    int GetPageCount() const { return static_cast<int>(m_pages.GetSize()); }
    int GetOpenPage() const { return m_nOpenPage; }
    int HitTestHeader(POINT pt) const;
    int ClearHotPage();
    void CalcHeaders(int nIndex);
    CFOToolBoxPageWnd* GetPageWnd() const { return m_pPageWnd; }
    int GetViewMode() const { return m_nViewMode; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg UINT OnGetDlgCode();
    afx_msg LRESULT OnSysColorChange(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPageClose();
    afx_msg void OnPageNew();
    afx_msg void OnPageOpen();
    afx_msg void OnPageSave();
    afx_msg void OnPageSaveAs();
    afx_msg void OnViewIconsNames();
    afx_msg void OnViewNamesOnly();
    afx_msg void OnViewIconsDetails();
    DECLARE_MESSAGE_MAP()

    BOOL m_bPageOpen;
    // The last client size that was neither minimized nor empty.
    int m_nClientWidth;
    int m_nClientHeight;
    CBrush* m_pBackBrush;
    // In screen order, index 0 being the top header.
    CArray<CFOToolBoxPage*, CFOToolBoxPage*> m_pages;
    CMenu* m_pContextMenu;
    // The page whose header was last under a right button press, or -1.
    int m_nMenuPage;
    // Index of the open page, or -1. InsertPage and ClosePage shift it so that it keeps naming the
    // same page when others come or go before it.
    int m_nOpenPage;
    // Must not be 0, since a nonzero content height is what marks the open page.
    int m_nOpenPlaceholder;
    // Null before CreatePageWnd and again after OnDestroy, so it is tested before use.
    CFOToolBoxPageWnd* m_pPageWnd;
    // FALSE from the constructor on; a derived class that sets it has to override OnSwitchPage as
    // well.
    BOOL m_bSwitchEffect;
    // The mode given to new pages and checked in the menu.
    int m_nViewMode;
    // TRUE while a WM_MOUSELEAVE request is pending.
    BOOL m_bTrackingLeave;
};
