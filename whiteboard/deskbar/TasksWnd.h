// The quick-launch pane of the desk bar: the document's list of files,
// programs, folders and web addresses to open during a presentation, in a
// two-column list under a hint band and a tool bar. Entries are added with
// a file dialog, by dropping files on the pane or as a web address.
#pragma once

#include "framework/Wnd.h"
#include "whiteboard/deskbar/DrawToolBars.h"
#include "whiteboard/deskbar/UpDownListCtrl.h"

#include <vector>

class CSkelvinDoc;
class CTaskData;

class CTasksWnd : public CWnd
{
    DECLARE_DYNCREATE(CTasksWnd)
public:
    CTasksWnd() = default;

    // A child of the desk bar in rc; FALSE when the window, its bar or its
    // list cannot be made.
    BOOL CreatePane(CWnd* pParent, const CRect& rc);

    // The rows of the document's entries by their order index; the pane
    // works on this document from now on.
    void LoadFromDocument(CSkelvinDoc* pDoc);
    // Each row's position into its entry's order index.
    void RenumberRecords();
    void AddRow(CTaskData* pTask);
    // Out of the document's list, and deleted.
    void vRemoveTask(CTaskData* pTask);
    // New entries for the paths at the end of the list and the document.
    void AddPaths(const std::vector<CString>& paths);
    // Opens the entry of the row (after asking, for a program).
    void OpenRow(int nRow);

    // What the shell says of a path: its display and type names (left
    // empty when it knows none) and its small icon (-1 for none).
    static void GetShellNames(const CString& path, CString& name, CString& type);
    static int GetSmallIconIndex(const CString& path);
    static HIMAGELIST GetSystemImageList(BOOL bLarge);
    // Opening the target runs a program, not a document, folder or web
    // page: such targets are shown and confirmed before they are opened.
    static BOOL RunsProgram(const CString& target);

    OUpDownListCtrl& GetList() { return m_list; }
    CExtToolBar& GetToolBar() { return m_toolBar; }
    CSkelvinDoc* GetDocument() const { return m_pDoc; }

protected:
    // Asks whether to run the program; TRUE to go on.
    virtual BOOL ConfirmRun(const CString& target);
    virtual void ShellOpen(const CString& target);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnClose();
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg void OnAddNew();
    afx_msg void OnAddURL();
    afx_msg void OnRemove();
    afx_msg void OnUpdateRemove(CCmdUI* pCmdUI);
    afx_msg void OnOpen();
    afx_msg void OnMoveUp();
    afx_msg void OnMoveDown();
    afx_msg void OnUpdateAlways(CCmdUI* pCmdUI);
    afx_msg void OnDblClkList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnKeyDownList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRClickList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGetInfoTip(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnItemChangedList(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void AttachShellImages();

    CExtToolBar m_toolBar;
    OUpDownListCtrl m_list;
    CSkelvinDoc* m_pDoc = nullptr;
    bool m_bShellImages = false;
};
