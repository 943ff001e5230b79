// A desk bar pane that keeps a list of the document's files: a hint band,
// a tool bar of the pane's commands and a report list of one record per
// row. Files come in from a multiple-selection open dialog or dropped on
// the list; rows move up and down, Insert and Delete add and remove, a
// double click or Enter opens the focused row, a right click shows the
// pane's menu. The music and quick-launch panes are such panes; each says
// what its rows hold and what opening one does.
#pragma once

#include "framework/Wnd.h"
#include "whiteboard/deskbar/DrawToolBars.h"

#include <vector>

class CSkelvinDoc;
class OUpDownListCtrl;

// What tells one pane from another: its controls, commands and texts.
struct FileListPaneLook
{
    UINT nBarId;
    const UINT* pBarButtons; // 0 a separator
    int nBarButtons;
    UINT nBarImages;
    UINT nBarHotImages;
    UINT nListId;
    DWORD dwListStyle;
    UINT nAddCommand;    // Insert sends it
    UINT nRemoveCommand; // Delete sends it
    UINT nFilterId;      // the open dialog's filter
    int nMenu;           // the pop-up of the panes' menu
};

class CFileListPane : public CWnd
{
    DECLARE_DYNAMIC(CFileListPane)
public:
    explicit CFileListPane(const FileListPaneLook& look);

    // A child of the desk bar in rc; FALSE when the window, its bar or its
    // list cannot be made.
    BOOL CreatePane(CWnd* pParent, const CRect& rc);
    // The rows of the document's records by their order index, the first
    // selected; the pane works on this document from now on.
    void LoadFromDocument(CSkelvinDoc* pDoc);
    // Each row's position into its record's order index.
    void RenumberRecords();
    // New records for the paths at the end of the list and the document.
    virtual void AddPaths(const std::vector<CString>& paths) = 0;

    CExtToolBar& GetToolBar() { return m_toolBar; }
    CSkelvinDoc* GetDocument() const { return m_pDoc; }

protected:
    virtual OUpDownListCtrl& PaneList() = 0;
    // What the pane makes between its tool bar and its list.
    virtual BOOL CreateAboveList() { return TRUE; }
    // The list's columns and images, once it exists.
    virtual void SetUpList() = 0;
    // Places what the pane keeps below the list; the list's bottom.
    virtual int PlaceBelowList(int cx, int cy, int top);
    virtual void SizeColumns(int nWidth) = 0;
    virtual CString HintText() const = 0;
    // A row for each of the document's records, in their stored order.
    virtual void AddDocumentRows(CSkelvinDoc& doc) = 0;
    // A double click or Enter on the list.
    virtual void OpenFocusedRow() = 0;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnClose();
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg void OnAddNew();
    afx_msg void OnMoveUp();
    afx_msg void OnMoveDown();
    afx_msg void OnUpdateAlways(CCmdUI* pCmdUI);
    afx_msg void OnDblClkList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnKeyDownList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRClickList(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    CExtToolBar m_toolBar;
    CSkelvinDoc* m_pDoc = nullptr;

private:
    const FileListPaneLook m_look;
};
