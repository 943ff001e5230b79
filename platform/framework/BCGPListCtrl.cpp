/*
 * Wraps the Windows list view: most methods pack their arguments into one LVM_ message and return
 * the control's answer. Two paths do more. A header click reaches WindowProc, which calls Sort;
 * the control then calls CompareThunk for pairs of items, and that asks OnCompareItems.
 * Custom-draw notifications reach OnChildNotify, which asks the two colour hooks about each cell.
 * Sort stores the column and direction that CompareThunk and the next header click read.
 */
#include "framework/BCGPListCtrl.h"

#include "framework/CommonControls.h"

#include <vector>

IMPLEMENT_DYNAMIC(CBCGPListCtrl, CWnd)

BOOL CBCGPListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The list view window class must be registered before a window of it can be created.
    qvwnd::InitCommonControlsOnce();
    return CWnd::Create(WC_LISTVIEWW, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CBCGPListCtrl::GetItemCount() const
{
    return static_cast<int>(SendMessage(LVM_GETITEMCOUNT));
}

int CBCGPListCtrl::InsertColumn(int nCol, LPCTSTR lpszHeading, int nFormat, int nWidth)
{
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_FMT | LVCF_SUBITEM;
    column.fmt = nFormat;
    column.pszText = const_cast<LPWSTR>(lpszHeading);
    // Ties the column to the subitem of the same number, the one to pass to SetItemText.
    column.iSubItem = nCol;
    // A negative width leaves LVCF_WIDTH out of the mask, so the control chooses the width.
    if (nWidth >= 0) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(&column)));
}

int CBCGPListCtrl::GetColumnCount() const
{
    HWND hHeader = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    // A list without a header control reports 0 columns.
    return hHeader ? static_cast<int>(::SendMessageW(hHeader, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

BOOL CBCGPListCtrl::SetColumnWidth(int nCol, int cx)
{
    // The width travels in the low word, so only its low 16 bits reach the list.
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), MAKELPARAM(cx, 0)));
}

// Returns the index the item really got, or -1 on failure. It can differ from nItem, for instance
// when nItem lies past the end, so later calls should use the result. The item data is not set
// here, and Sort compares items by that data, so call SetItemData before sorting.
int CBCGPListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = nItem;
    item.pszText = const_cast<LPWSTR>(lpszItem);
    item.iImage = nImage;
    return InsertItem(&item);
}

int CBCGPListCtrl::InsertItem(const LVITEMW* pItem)
{
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
}

BOOL CBCGPListCtrl::SetItem(const LVITEMW* pItem)
{
    return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
}

BOOL CBCGPListCtrl::GetItem(LVITEMW* pItem) const
{
    return static_cast<BOOL>(SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
}

BOOL CBCGPListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    // This message takes the row from wParam and reads just the subitem and text, so no mask is
    // needed.
    LVITEMW item = {};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPWSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

CString CBCGPListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // The list copies at most the buffer's size: grow it until the text fits.
    for (int size = 256;; size *= 2) {
        // Zero-filled, so a call that copies nothing yields an empty string.
        std::vector<wchar_t> buffer(static_cast<size_t>(size), 0);
        LVITEMW item = {};
        item.iSubItem = nSubItem;
        item.pszText = buffer.data();
        item.cchTextMax = size;
        const int length = static_cast<int>(
            SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
        // A buffer of 256 holds 255 characters and the terminator. A returned length of 255 may
        // therefore mean a cut text, and the loop tries again with 512. At 65536 it stops growing
        // and returns what fitted.
        if (length < size - 1 || size >= 65536)
            return CString(buffer.data());
    }
}

BOOL CBCGPListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&item);
}

DWORD_PTR CBCGPListCtrl::GetItemData(int nItem) const
{
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // A failed read also gives 0, so callers cannot tell it from an item whose data is 0.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CBCGPListCtrl::DeleteItem(int nItem)
{
    return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(nItem)));
}

BOOL CBCGPListCtrl::DeleteAllItems()
{
    return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS));
}

int CBCGPListCtrl::GetNextItem(int nItem, int nFlags) const
{
    // The search starts after nItem, and -1 starts it at the top. Feeding each result back in
    // walks through the matches until -1 comes back.
    return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), MAKELPARAM(nFlags, 0)));
}

UINT CBCGPListCtrl::GetSelectedCount() const
{
    return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT));
}

BOOL CBCGPListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    // Just the bits set in nMask change; an nItem of -1 applies the change to all items.
    LVITEMW item = {};
    item.state = nState;
    item.stateMask = nMask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

UINT CBCGPListCtrl::GetItemState(int nItem, UINT nMask) const
{
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), static_cast<LPARAM>(nMask)));
}

HIMAGELIST CBCGPListCtrl::SetImageList(HIMAGELIST hImages, int nImageList)
{
    // Returns the image list that was replaced, or null if there was none. The control destroys
    // its current lists along with itself unless it has the LVS_SHAREIMAGELISTS style.
    return reinterpret_cast<HIMAGELIST>(
        SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(nImageList), reinterpret_cast<LPARAM>(hImages)));
}

DWORD CBCGPListCtrl::SetExtendedStyle(DWORD dwNewStyle)
{
    // The zero mask makes dwNewStyle replace the whole set of extended styles. To add one, combine
    // it with GetExtendedStyle first. The previous set is returned.
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(dwNewStyle)));
}

DWORD CBCGPListCtrl::GetExtendedStyle() const
{
    return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
}

void CBCGPListCtrl::EnableMarkSortedColumn(BOOL bMark, BOOL bRedraw)
{
    // Stores the flag; the marked column itself is set in Sort.
    m_bMarkSortedColumn = bMark;
    if (bRedraw && m_hWnd)
        Invalidate();
}

// Static because the control calls it as a plain function; the object comes back through
// lParamSort. The first two arguments are the items' data, not their row numbers.
int CALLBACK CBCGPListCtrl::CompareThunk(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort)
{
    CBCGPListCtrl* self = reinterpret_cast<CBCGPListCtrl*>(lParamSort);
    const int order = self->OnCompareItems(lParam1, lParam2, self->m_nSortColumn);
    // Negating the order reverses the sort, while equal items stay 0 in both directions.
    return self->m_bAscending ? order : -order;
}

void CBCGPListCtrl::Sort(int nColumn, BOOL bAscending)
{
    // Column and direction must be stored before the message is sent, because CompareThunk reads
    // them while SendMessage is still running. Row numbers kept from before the sort may
    // afterwards point to other items.
    m_nSortColumn = nColumn;
    m_bAscending = bAscending;
    SendMessage(LVM_SORTITEMS, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(&CompareThunk));
    if (m_bMarkSortedColumn)
        SendMessage(LVM_SETSELECTEDCOLUMN, static_cast<WPARAM>(nColumn));
    Invalidate();
}

int CBCGPListCtrl::OnCompareItems(LPARAM lParam1, LPARAM lParam2, int nColumn)
{
    (void)lParam1;
    (void)lParam2;
    (void)nColumn;
    // Treats every pair as equal, so this version gives the sort no order to apply.
    return 0;
}

COLORREF CBCGPListCtrl::OnGetCellTextColor(int nRow, int nColumn)
{
    (void)nRow;
    (void)nColumn;
    // CLR_DEFAULT tells OnChildNotify to leave the colour in the draw structure alone; the
    // background hook uses the same signal.
    return CLR_DEFAULT;
}

COLORREF CBCGPListCtrl::OnGetCellBkColor(int nRow, int nColumn)
{
    (void)nRow;
    (void)nColumn;
    return CLR_DEFAULT;
}

BOOL CBCGPListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == NM_CUSTOMDRAW) {
        NMLVCUSTOMDRAW* pDraw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
        LRESULT result = CDRF_DODEFAULT;
        switch (pDraw->nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            // Drawing is opted into step by step: this answer asks for a notification per item,
            // and the item's answer asks for one per subitem. Without both, the cell stage below
            // would not be reached.
            result = CDRF_NOTIFYITEMDRAW;
            break;
        case CDDS_ITEMPREPAINT:
            result = CDRF_NOTIFYSUBITEMDRAW;
            break;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
            const int row = static_cast<int>(pDraw->nmcd.dwItemSpec);
            const COLORREF text = OnGetCellTextColor(row, pDraw->iSubItem);
            const COLORREF back = OnGetCellBkColor(row, pDraw->iSubItem);
            if (text != CLR_DEFAULT)
                pDraw->clrText = text;
            if (back != CLR_DEFAULT)
                pDraw->clrTextBk = back;
            // Tells the control that the draw attributes were changed, so it uses the colours set
            // above.
            result = CDRF_NEWFONT;
            break;
        }
        default:
            break;
        }
        if (pResult)
            *pResult = result;
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT CBCGPListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
        // The header is a child of the list, so its notifications arrive here and not at the
        // list's parent. Comparing the sender keeps out those from other children.
        HWND hHeader = reinterpret_cast<HWND>(::SendMessageW(m_hWnd, LVM_GETHEADER, 0, 0));
        if (pHdr->hwndFrom == hHeader && (pHdr->code == HDN_ITEMCLICKW || pHdr->code == HDN_ITEMCLICKA)) {
            // iItem lies at the same place in the narrow and wide forms of the structure, so one
            // cast serves both codes.
            const int column = reinterpret_cast<const NMHEADERW*>(lParam)->iItem;
            // Normal handling of the click finishes before the rows are reordered, and its result
            // is what the header receives.
            const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
            // A click on the current sort column flips the direction; another column starts
            // ascending. With column 0 current, a click on column 2 sorts it ascending and a
            // second click descending.
            Sort(column, column == m_nSortColumn ? !m_bAscending : TRUE);
            return result;
        }
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
