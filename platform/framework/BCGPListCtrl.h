// A report-view list control of the tool-bar kit: a header click sorts the
// rows through an item-comparison hook (a second click on the same column
// reverses the order), and each cell can be coloured through two colour
// hooks. The rest is a thin wrapper over the system's list view.
#pragma once

#include "framework/String.h"
#include "framework/Wnd.h"
#include <commctrl.h>

class CBCGPListCtrl : public CWnd
{
    DECLARE_DYNAMIC(CBCGPListCtrl)
public:
    CBCGPListCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetItemCount() const;
    int InsertColumn(int nCol, LPCTSTR lpszHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1);
    // The header's item count: the columns, also while the header is hidden.
    int GetColumnCount() const;
    BOOL SetColumnWidth(int nCol, int cx);
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage);
    int InsertItem(const LVITEMW* pItem);
    BOOL SetItem(const LVITEMW* pItem);
    BOOL GetItem(LVITEMW* pItem) const;
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    CString GetItemText(int nItem, int nSubItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetNextItem(int nItem, int nFlags) const;
    UINT GetSelectedCount() const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    UINT GetItemState(int nItem, UINT nMask) const;
    HIMAGELIST SetImageList(HIMAGELIST hImages, int nImageList);
    DWORD SetExtendedStyle(DWORD dwNewStyle);
    DWORD GetExtendedStyle() const;
    // Shades the sorted column's cells.
    void EnableMarkSortedColumn(BOOL bMark = TRUE, BOOL bRedraw = TRUE);

    // Sorts the rows by the comparison hook; descending reverses it.
    virtual void Sort(int nColumn, BOOL bAscending = TRUE);
    int GetSortColumn() const { return m_nSortColumn; }
    BOOL IsAscending() const { return m_bAscending; }

protected:
    // The order of two rows' item data for a column: -1, 0 or 1.
    virtual int OnCompareItems(LPARAM lParam1, LPARAM lParam2, int nColumn);
    // CLR_DEFAULT keeps the list's own colour.
    virtual COLORREF OnGetCellTextColor(int nRow, int nColumn);
    virtual COLORREF OnGetCellBkColor(int nRow, int nColumn);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static int CALLBACK CompareThunk(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

    int m_nSortColumn = -1;
    BOOL m_bAscending = TRUE;
    BOOL m_bMarkSortedColumn = FALSE;
};
