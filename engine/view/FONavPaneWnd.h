// The page navigator: a scrolling child window that shows every page of a
// page manager as an item (a page picture over a numbered caption) in a grid,
// marks the selected page, activates the page the user clicks or reaches
// with the arrow keys, and adds, removes and renames pages from its context
// menu or the Delete key. It observes the manager so that it lets go of it
// when the manager is destroyed.
//
// Each page keeps its own item rectangle and selection flag in its page
// record; the navigator keeps the pages' order in a copy of the manager's
// list, taken when the manager is attached and renewed whenever the manager
// announces a change of its pages.
#pragma once

#include "engine/model/FOMultiPageModelManager.h"
#include "engine/model/FOObserver.h"
#include "engine/ui/FOItemGridWnd.h"
#include "framework/GdiObjects.h"

class CDC;
class CMenu;

// The navigator's commands (its context menu is pop-up 2 of menu 28046).
#define ID_FO_NAV_ADD_PAGE 41067
#define ID_FO_NAV_REMOVE_PAGE 41068
#define ID_FO_NAV_PAGE_CAPTION 41069

class CFONavPaneWnd : public CFOItemGridWnd, public CFOObserver
{
    DECLARE_DYNAMIC(CFONavPaneWnd)
public:
    CFONavPaneWnd();
    ~CFONavPaneWnd() override;

    // --- creation ---
    // A child window with the client edge added to dwExStyle.
    virtual BOOL CreateNavWindow(DWORD dwStyle, DWORD dwExStyle, const RECT& rect, CWnd* pParent, UINT nID,
                                 CCreateContext* pContext = NULL);
    using CWnd::Create;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID, CCreateContext* pContext = NULL);
    // Takes the place, style (plus a border) and identifier of a dialog's control.
    virtual BOOL CreateFromControl(UINT nControlId, CWnd* pDialog);

    // --- the manager ---
    // Observes the manager and shows its pages; null is ignored.
    void SetModelManager(CFOMultiPageModelManager* pManager);
    CFOMultiPageModelManager* GetModelManager() const { return m_pManager; }
    // Hint 3084 empties the navigator; every other hint goes to OnManagerNotify.
    void OnUpdate(CObject* pSender, int nHint, CObject* pParam) override;

    // --- queries ---
    const CFOPageList& GetPageList() const { return m_pages; }
    // The first listed page whose selection flag is set, or null.
    CFOMultiPageModel* GetCurrentPage() const;
    // The first page whose item holds the client point, flagged selected; null when none.
    virtual CFOMultiPageModel* HitTest(int x, int y);
    // Item columns for the client width (at least 1); *pLeftMargin gets
    // the margin that centres them.
    UINT GetColumnCount(int* pLeftMargin = nullptr) const;
    // The size of "X" in the navigator font, 4 added to the height; 0 by 0
    // before the window exists.
    CSize GetCharSize() const;
    int GetItemHeight() const;
    CRect GetViewRect() const { return m_rcView; }
    const CString& GetTitle() const { return m_strTitle; }

    // --- page operations, through the manager ---
    // A new page at the end, selected; null without a manager.
    virtual CFOMultiPageModel* AddPage();
    // Removes the page and selects the neighbour the manager makes current;
    // the last page is never removed.
    virtual void RemovePage(CFOMultiPageModel* pPage);
    // Selects the page under the client point and activates it; null when none.
    CFOMultiPageModel* SelectPageAt(CPoint point);

    virtual void ClearPageList();
    // Lays the items out, sets the scroll range and repaints.
    virtual void Refresh(BOOL bMoveToEnd);
    virtual void EnsurePageVisible(CFOMultiPageModel* pPage);

    // Sizes of the layout, in pixels.
    static constexpr int kItemWidth = 100;
    static constexpr int kPictureHeight = 100;
    static constexpr int kSpacing = 20;
    static constexpr COLORREF kBackColor = RGB(0xE7, 0xE7, 0xE7);

protected:
    virtual void CreateNavFont(CDC* pDC);
    // Pop-up 2 of menu 28046, owned by the navigator until the menu closes.
    virtual CMenu* LoadContextMenu();
    virtual void UpdateScrollBars(BOOL bMoveToEnd);
    virtual void DrawItems(CDC* pDC, const CRect& rcClip);
    virtual void CalcItemPosition();
    // The off-screen buffer for a paint, or null to draw on the screen.
    virtual CDC* CreateMemDC(CDC* pDC, const CRect& rcClient);
    virtual void OnDraw(CDC* pDC);
    virtual void PrepareDC(CDC* pDC);
    virtual void DrawClipped(CDC* pDC);
    virtual void RestoreDC(CDC* pDC);
    void DrawGridItems(CDC* pDC, const CRect& rcClip) override { DrawItems(pDC, rcClip); }
    // Every manager notification but its destruction.
    virtual void OnManagerNotify(int nHint, CObject* pParam)
    {
        (void)nHint;
        (void)pParam;
    }

    // Flags pTarget as the selection, unflagging the page that had it, and
    // repaints both items.
    void MoveSelection(CFOMultiPageModel* pTarget, CFOMultiPageModel* pOld);
    void InvalidateItem(CFOMultiPageModel* pPage);
    void CopyManagerPages();
    BOOL SameAsManagerPages() const;
    void ScrollTo(int nPos);
    int ListPosition(CFOMultiPageModel* pPage) const;

    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnAddPage();
    afx_msg void OnRemovePage();
    afx_msg void OnPageCaption();
    afx_msg void OnUpdatePageCommand(CCmdUI* pCmdUI);

    CFOMultiPageModelManager* m_pManager; // not owned
    CFOPageList m_pages;                  // the pages, not owned
    UINT m_nColumns;
    CString m_strTitle;
    CMenu* m_pContextMenu; // only while the menu is shown
    int m_nScrollBarWidth;
    int m_nItemWidth;
    int m_nPictureHeight;
    int m_nSpacing;
    COLORREF m_crBack;
    CWnd* m_pParent; // not owned
    // The font description.
    CString m_strFaceName;
    int m_nFontHeight;
    int m_nPointSize;
    int m_nWeight;
    BOOL m_bItalic, m_bUnderline, m_bStrikeOut;
    COLORREF m_crText;
    CFont* m_pFont; // made while painting
    CRect m_rcView;

    DECLARE_MESSAGE_MAP()
};
