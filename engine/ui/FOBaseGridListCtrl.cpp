/*
 * Drives a system list view by sending it messages. The class has no data of its own: texts,
 * selection and shape pointers live in the control, so the window must exist before any call. A
 * row is two texts plus a shape pointer in the item's lParam, written by AddRow and read back by
 * GetRowShape.
 */
#include "engine/ui/FOBaseGridListCtrl.h"

#include <commctrl.h>

IMPLEMENT_DYNAMIC(CFOBaseGridListCtrl, CWnd)

void CFOBaseGridListCtrl::InsertColumn(int nColumn, LPCTSTR lpszText, int nFormat, int nWidth)
{
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
    column.fmt = nFormat;
    column.cx = nWidth;
    column.pszText = const_cast<LPWSTR>(lpszText);
    SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(nColumn), reinterpret_cast<LPARAM>(&column));
}

int CFOBaseGridListCtrl::AddRow(LPCTSTR lpszFirst, LPCTSTR lpszSecond, CFODrawShape* pShape)
{
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    // The row count is the index after the last row: with rows 0 to 2 the new one asks for 3.
    item.iItem = GetRowCount();
    item.pszText = const_cast<LPWSTR>(lpszFirst);
    // The bare pointer is stored and the list never deletes the shape, so a row should go before
    // its shape does.
    item.lParam = reinterpret_cast<LPARAM>(pShape);
    const int nRow = static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    // An insert fills the first column alone; the second text needs the row to exist. A failed
    // insert returns -1 and is passed on.
    if (nRow >= 0)
        SetRowTexts(nRow, lpszFirst, lpszSecond);
    return nRow;
}

void CFOBaseGridListCtrl::SetRowTexts(int nRow, LPCTSTR lpszFirst, LPCTSTR lpszSecond)
{
    LPCTSTR texts[2] = {lpszFirst, lpszSecond};
    for (int nColumn = 0; nColumn < 2; ++nColumn) {
        LVITEMW item = {};
        item.iSubItem = nColumn;
        item.pszText = const_cast<LPWSTR>(texts[nColumn]);
        SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&item));
    }
}

CString CFOBaseGridListCtrl::GetRowText(int nRow, int nColumn) const
{
    // Longer texts are cut to 511 characters and the terminator. The zeroed buffer gives an empty
    // string when nothing is copied.
    wchar_t sz[512] = {};
    LVITEMW item = {};
    item.iSubItem = nColumn;
    item.pszText = sz;
    item.cchTextMax = 512;
    SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&item));
    return sz;
}

CFODrawShape* CFOBaseGridListCtrl::GetRowShape(int nRow) const
{
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nRow;
    // The message fails for a row that does not exist, so the -1 of an empty selection gives null.
    if (!SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)))
        return nullptr;
    return reinterpret_cast<CFODrawShape*>(item.lParam);
}

void CFOBaseGridListCtrl::DeleteRow(int nRow)
{
    // Later rows move up by one, so delete several from the highest index down.
    SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(nRow));
}

void CFOBaseGridListCtrl::DeleteAllRows()
{
    SendMessage(LVM_DELETEALLITEMS);
}

int CFOBaseGridListCtrl::GetRowCount() const
{
    return static_cast<int>(SendMessage(LVM_GETITEMCOUNT));
}

int CFOBaseGridListCtrl::GetSelectedCount() const
{
    return static_cast<int>(SendMessage(LVM_GETSELECTEDCOUNT));
}

int CFOBaseGridListCtrl::GetSelectedRow() const
{
    // Starting at -1 makes the search include row 0.
    return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void CFOBaseGridListCtrl::SelectRow(int nRow)
{
    LVITEMW item = {};
    // The mask limits the change to these two states. The control takes a row of -1 to mean every
    // item.
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&item));
}
