// The child window that shows the items of one tool-box page in a scrolling
// grid or list: selection by mouse and arrow keys, a tip for the item under
// the mouse, the drag of an item onto an editing view, and the item and file
// commands of its page. It never owns the page it shows.
#pragma once

#include "engine/toolbox/FOToolBoxPage.h"
#include "engine/toolbox/FOToolTipsWnd.h"
#include "engine/ui/FOItemGridWnd.h"
#include "framework/Menu.h"

class CFODropSource;
class CFOMultiToolBoxWnd;
class CScrollBar;

// The timer that shows the tip of the item under the mouse.
#define FO_TOOLBOX_HOVER_TIMER 1214
// Sent to the active editing view when an item drag starts.
#define FO_TOOLBOX_DRAG_START_MSG 1234

class CFOToolBoxPageWnd : public CFOItemGridWnd
{
    DECLARE_DYNAMIC(CFOToolBoxPageWnd)
public:
    CFOToolBoxPageWnd();
    ~CFOToolBoxPageWnd() override;

    virtual BOOL Create(DWORD dwStyle, DWORD dwExStyle, const RECT& rect, CWnd* pParent, UINT nID,
                        LPVOID lpParam = NULL);
    virtual BOOL CreateChild(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID, LPVOID lpParam = NULL);
    virtual BOOL CreateFromControl(UINT nID, CWnd* pDialog);
    virtual void SetPage(CFOToolBoxPage* pPage);
    virtual CFOToolBoxPage* GetPage() const { return m_pPage; }
    virtual void OpenWithMessage(const CString& strPath);
    virtual void AddItem(CFOToolBoxItem* pItem);
    virtual CFOToolBoxItem* AddItemFromIconFile(const CString& strPath);
    virtual CFOToolBoxItem* AddItemFromIconResource(UINT nId);
    virtual CFOToolBoxItem* AddNewItem();
    virtual BOOL RemoveItemByType(int nType);
    virtual void RemoveItem(CFOToolBoxItem* pItem);
    virtual void RemoveAllItems();
    virtual void Relayout(BOOL bScrollToEnd);
    // Empties the page and loads the file into it.
    virtual BOOL Open(const CString& strPath);
    virtual BOOL Save();
    virtual BOOL SaveAs(const CString& strPath);
    // Asks for a file and saves the page there; FALSE when cancelled or the
    // save failed (then said to the user, the caption unchanged).
    virtual BOOL SaveWithDialog();
    virtual void UpdateScrollBars(BOOL bScrollToEnd);
    virtual void DrawItems(CDC* pDC, const RECT& rcClip);
    virtual void LayoutItems();
    virtual CMenu* CreateContextMenu();
    // Disables the items of the "Items" menu that cannot run now.
    virtual void PrepareContextMenu(CMenu* pPopup);
    virtual BOOL CreateMemDC(CDC* pDC, CDC** ppMemDC, const RECT& rc);
    virtual void OnDraw(CDC* pDC);
    virtual void DragItem(CFOToolBoxItem* pItem);
    virtual CFODropSource* CreateDropSource();
    virtual void EnsureVisible(CFOToolBoxItem* pItem, BOOL bPartialOK = FALSE);
    virtual void GetViewRect(RECT& rc);
    virtual void PrepareItemDC(CDC* pDC);
    virtual void DrawAll(CDC* pDC);
    virtual void EndItemDC(CDC* pDC);
    // The file dialogs; a derived window or a test may answer them.
    virtual BOOL AskOpenPath(const CString& strFilter, CString& strPath);
    virtual BOOL AskSavePath(const CString& strFilter, CString& strPath);

    void SetViewMode(int nMode);
    int GetViewMode() const { return m_nViewMode; }
    int GetColumns() const { return m_nColumns; }
    int GetItemWidth() const { return m_nItemWidth; }
    int GetRowHeight();
    // The first item whose rectangle, shrunk by 3, holds the point.
    CFOToolBoxItem* HoverTest(CPoint pt) const;
    CFOToolBoxItem* GetSelectedItem() const;
    int GetScrollPosition() const;
    BOOL IsHoverArmed() const { return m_bHoverArmed; }
    CFOToolTipsWnd& GetTipWnd() { return m_tip; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

    BOOL m_bPasteAllowed;
    BOOL m_bEditingKeys;
    BOOL m_bTipsEnabled;

protected:
    void CalcColumns(int& nMargin);
    int TextLineHeight();
    void SelectAt(CPoint pt);
    void InvalidateItem(CFOToolBoxItem* pItem);
    void ScrollTo(int nPos);
    void HideTip();
    void KillHover();
    void AddToPage(CFOToolBoxItem* pItem);
    CFOMultiToolBoxWnd* GetMultiParent() const;
    BOOL EnsureFileForNewItems();
    void SetItemWidthForMode();

    void DrawGridItems(CDC* pDC, const CRect& rcClip) override { DrawItems(pDC, rcClip); }

    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnItemNew();
    afx_msg void OnItemCopy();
    afx_msg void OnItemPaste();
    afx_msg void OnItemDelete();
    afx_msg void OnItemFromIcon();
    afx_msg void OnItemExtraData();
    afx_msg void OnItemLoadIcon();
    afx_msg void OnItemEditIcon();
    afx_msg void OnItemTypeName();
    afx_msg void OnPageOpen();
    afx_msg void OnPageNew();
    afx_msg void OnPageSave();
    afx_msg void OnUpdateItemSelected(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePaste(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    CFOToolTipsWnd m_tip;
    CPoint m_ptLastMouse;
    BOOL m_bHoverArmed;
    UINT_PTR m_nHoverTimer;
    int m_nColumns;
    CMenu* m_pContextMenu;
    int m_nScrollBarWidth;
    int m_nItemWidth;
    int m_nItemHeight;
    int m_nSpacing;
    CWnd* m_pOwnerWnd;
    CFOToolBoxPage* m_pPage;
    int m_nViewMode;
    CRect m_rcView;
};
