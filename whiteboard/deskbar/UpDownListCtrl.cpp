/*
 * Keeps a list whose item data points at document records, and changes the order of its rows. A
 * move takes snapshots of the selected rows, deletes each one that can move, inserts it again one
 * place away through PutRow and then restores the selection. Sorting compares the records behind
 * the rows. Neither writes the new order into the records: RenumberRecords does that and has to be
 * called afterwards for the order to be kept.
 */
#include "whiteboard/deskbar/UpDownListCtrl.h"

#include "framework/WndMessages.h"
#include "whiteboard/app/ItemData.h"

#include <shellapi.h>

IMPLEMENT_DYNAMIC(OUpDownListCtrl, CBCGPListCtrl)

BEGIN_MESSAGE_MAP(OUpDownListCtrl, CBCGPListCtrl)
    ON_WM_DROPFILES()
END_MESSAGE_MAP()

CVqItemData* OUpDownListCtrl::GetRecord(int nRow) const
{
    return reinterpret_cast<CVqItemData*>(GetItemData(nRow));
}

std::vector<int> OUpDownListCtrl::GetSelectedRows() const
{
    std::vector<int> rows;
    for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0; row = GetNextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    return rows;
}

void OUpDownListCtrl::RemoveSelectedRows(const std::function<void(CVqItemData*)>& forget)
{
    const std::vector<int> rows = GetSelectedRows();
    for (int row : rows) {
        CVqItemData* pRecord = GetRecord(row);
        // The row drops its pointer before forget runs, since forget may free the record and the
        // list must not reach it again.
        SetItemData(row, 0);
        if (pRecord)
            forget(pRecord);
    }
    // Deleting from the end keeps the remaining indexes right: with rows 1 and 3, deleting 1 first
    // would shift 3 to 2.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        DeleteItem(*it);
}

void OUpDownListCtrl::OnPaneKey(WORD nKey, CWnd* pPane, UINT nAddCommand, UINT nRemoveCommand)
{
    switch (nKey) {
    case VK_INSERT:
        pPane->SendMessage(WM_COMMAND, nAddCommand);
        break;
    case VK_DELETE:
        pPane->SendMessage(WM_COMMAND, nRemoveCommand);
        break;
    case 'A':
        if (::GetKeyState(VK_CONTROL) < 0) {
            for (int row = 0; row < GetItemCount(); ++row)
                SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        }
        break;
    default:
        break; // F2 among them: the lists keep no edited text
    }
}

int OUpDownListCtrl::GetItemImage(int nRow, int nColumn) const
{
    LVITEMW item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = nRow;
    item.iSubItem = nColumn;
    return GetItem(&item) ? item.iImage : -1;
}

void OUpDownListCtrl::CollectSelectedRows(std::vector<MovedRow>& rows) const
{
    const int columns = GetColumnCount();
    for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0; row = GetNextItem(row, LVNI_SELECTED)) {
        MovedRow moved;
        moved.nRow = row;
        moved.pData = GetRecord(row);
        moved.nImage = GetItemImage(row, 0);
        for (int column = 0; column < columns; ++column)
            moved.columns.emplace_back(GetItemText(row, column), GetItemImage(row, column));
        rows.push_back(std::move(moved));
    }
}

void OUpDownListCtrl::ReselectRows(const std::vector<MovedRow>& rows)
{
    for (const MovedRow& row : rows)
        SetItemState(row.nRow, LVIS_SELECTED, LVIS_SELECTED);
}

BOOL OUpDownListCtrl::PutRow(MovedRow& row, int nRow)
{
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = nRow;
    item.pszText = const_cast<LPWSTR>(L"");
    item.iImage = row.nImage;
    // The control may place the row elsewhere than asked, as a sorted list does, so the cells, the
    // item data and the snapshot use the index it returns.
    const int inserted = InsertItem(&item);
    if (inserted < 0)
        return FALSE;
    for (size_t column = 0; column < row.columns.size(); ++column) {
        LVITEMW cell = {};
        cell.mask = LVIF_TEXT | LVIF_IMAGE;
        cell.iItem = inserted;
        cell.iSubItem = static_cast<int>(column);
        cell.pszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(row.columns[column].first));
        cell.iImage = row.columns[column].second;
        SetItem(&cell);
    }
    SetItemData(inserted, reinterpret_cast<DWORD_PTR>(row.pData));
    row.nRow = inserted;
    return TRUE;
}

void OUpDownListCtrl::MoveSelectedUp()
{
    std::vector<MovedRow> rows;
    CollectSelectedRows(rows);
    if (rows.empty())
        return;
    // Counts the selected rows already passed, which is also the topmost place the current one can
    // take. With 0, 1 and 3 selected, rows 0 and 1 stay (0 < 0 and 1 < 1 fail) and row 3 moves to
    // 2 (2 < 3). Ascending order keeps the later snapshots' row numbers valid, as each move
    // changes only places above them.
    int handled = 0;
    for (MovedRow& row : rows) {
        if (handled < row.nRow) {
            const int from = row.nRow;
            DeleteItem(from);
            PutRow(row, from - 1);
        }
        ++handled;
    }
    ReselectRows(rows);
}

void OUpDownListCtrl::MoveSelectedDown()
{
    std::vector<MovedRow> rows;
    CollectSelectedRows(rows);
    if (rows.empty())
        return;
    // The lowest place the current row can take. In a list of five with 1 and 4 selected, 4 stays,
    // the limit drops to 3 and 1 moves to 2.
    int limit = GetItemCount() - 1;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (it->nRow < limit) {
            const int from = it->nRow;
            DeleteItem(from);
            // After the delete the neighbour sits at from, so from + 1 puts the row behind it.
            PutRow(*it, from + 1);
        }
        --limit;
    }
    ReselectRows(rows);
}

int OUpDownListCtrl::CompareKeys(const CString& a, const CString& b)
{
    const int la = a.GetLength(), lb = b.GetLength();
    for (int i = 0; i < la || i < lb; ++i) {
        // A string that ends first is the smaller.
        const unsigned ca = i < la ? static_cast<unsigned>(static_cast<unsigned short>(a[i])) : 0u;
        const unsigned cb = i < lb ? static_cast<unsigned>(static_cast<unsigned short>(b[i])) : 0u;
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return 0;
}

int OUpDownListCtrl::OnCompareItems(LPARAM lParam1, LPARAM lParam2, int nColumn)
{
    const CVqItemData* a = reinterpret_cast<const CVqItemData*>(lParam1);
    const CVqItemData* b = reinterpret_cast<const CVqItemData*>(lParam2);
    // Rows without a record sort before those with one, and two such rows are equal, which keeps
    // the ordering consistent.
    if (a == nullptr || b == nullptr)
        return a == b ? 0 : (a == nullptr ? -1 : 1);
    return nColumn == 0 ? CompareKeys(a->m_strExtra1, b->m_strExtra1) : CompareKeys(a->m_strExtra2, b->m_strExtra2);
}

void OUpDownListCtrl::OnDropFiles(HDROP hDropInfo)
{
    // The pane reads the paths and finishes the drop.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(hDropInfo), 0);
}

void OUpDownListCtrl::RenumberRecords()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // A row without a record still uses up its number, so records in rows 0 and 2 get positions 0
    // and 2.
    for (int row = 0; row < GetItemCount(); ++row)
        if (CVqItemData* pRecord = GetRecord(row))
            pRecord->m_nPosition = row;
}
