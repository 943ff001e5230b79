// The report-style shape list of the Shapes dialogs: the system list view
// with full-row selection and grid lines, one row per shape with the shape
// as the row's data.
#pragma once

#include "framework/Wnd.h"

class CFODrawShape;

class CFOBaseGridListCtrl : public CWnd
{
    DECLARE_DYNAMIC(CFOBaseGridListCtrl)
public:
    CFOBaseGridListCtrl() = default;

    void InsertColumn(int nColumn, LPCTSTR lpszText, int nFormat, int nWidth);
    // A row at the end; its index.
    int AddRow(LPCTSTR lpszFirst, LPCTSTR lpszSecond, CFODrawShape* pShape);
    void SetRowTexts(int nRow, LPCTSTR lpszFirst, LPCTSTR lpszSecond);
    CString GetRowText(int nRow, int nColumn) const;
    CFODrawShape* GetRowShape(int nRow) const;
    void DeleteRow(int nRow);
    void DeleteAllRows();
    int GetRowCount() const;
    int GetSelectedCount() const;
    // The first selected row, or -1.
    int GetSelectedRow() const;
    void SelectRow(int nRow);
};
