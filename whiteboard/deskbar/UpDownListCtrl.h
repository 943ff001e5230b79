// The list of the music and quick-launch panes: a report list whose rows
// carry a document record each. It moves the selected rows up or down by one
// place, sorts on a header click by the records' shown texts, and passes
// files dropped on it to the pane that owns it. The records belong to the
// document; the list never deletes them.
#pragma once

#include "framework/BCGPListCtrl.h"
#include "framework/ObjectCollections.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

class CVqItemData;

// A selected row as it was before a move.
struct MovedRow
{
    int nRow = -1;
    CVqItemData* pData = nullptr;
    int nImage = -1;
    std::vector<std::pair<CString, int>> columns; // text and image, column by column
};

class OUpDownListCtrl : public CBCGPListCtrl
{
    DECLARE_DYNAMIC(OUpDownListCtrl)
public:
    OUpDownListCtrl() = default;

    // A run of selected rows at the top (bottom) stays; every other
    // selected row changes places with its neighbour, and stays selected.
    void MoveSelectedUp();
    void MoveSelectedDown();
    // Appends a snapshot of every selected row, in ascending row order.
    void CollectSelectedRows(std::vector<MovedRow>& rows) const;
    void ReselectRows(const std::vector<MovedRow>& rows);
    int GetItemImage(int nRow, int nColumn) const;
    CVqItemData* GetRecord(int nRow) const;
    std::vector<int> GetSelectedRows() const;
    // Hands each selected row's record to forget (in ascending order), then
    // deletes those rows from the highest down.
    void RemoveSelectedRows(const std::function<void(CVqItemData*)>& forget);
    // The keys the panes' lists share: Insert and Delete send the pane's
    // add and remove commands, Ctrl+A selects every row.
    void OnPaneKey(WORD nKey, CWnd* pPane, UINT nAddCommand, UINT nRemoveCommand);
    // Each row's record takes its row as its stored position: the order the
    // user gave the list is what the document keeps.
    void RenumberRecords();

    // Column 0 compares the records' second strings, other columns their
    // third, code unit by code unit (case matters).
    static int CompareKeys(const CString& a, const CString& b);

protected:
    int OnCompareItems(LPARAM lParam1, LPARAM lParam2, int nColumn) override;
    // Re-creates the row of the snapshot at nRow; FALSE when the list
    // refused the new row.
    BOOL PutRow(MovedRow& row, int nRow);

    afx_msg void OnDropFiles(HDROP hDropInfo);
    DECLARE_MESSAGE_MAP()
};

// The records of type T in a document's list, ordered by stored position
// (records of equal position keep the list's order).
template <class T>
std::vector<T*> RecordsInPositionOrder(const CObArray& list)
{
    std::vector<T*> records;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (T* pRecord = dynamic_cast<T*>(list.GetAt(i)))
            records.push_back(pRecord);
    std::stable_sort(records.begin(), records.end(),
                     [](const T* a, const T* b) { return a->m_nPosition < b->m_nPosition; });
    return records;
}
