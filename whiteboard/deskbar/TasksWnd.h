// The quick-launch pane of the desk bar: the document's list of files,
// programs, folders and web addresses to open during a presentation, in a
// two-column list under a hint band and a tool bar. Entries are added with
// a file dialog, by dropping files on the pane or as a web address.
#pragma once

#include "whiteboard/deskbar/FileListPane.h"
#include "whiteboard/deskbar/UpDownListCtrl.h"

#include <vector>

class CSkelvinDoc;
class CTaskData;

class CTasksWnd : public CFileListPane
{
    DECLARE_DYNCREATE(CTasksWnd)
public:
    CTasksWnd();

    void AddRow(CTaskData* pTask);
    // Out of the document's list, and deleted.
    void vRemoveTask(CTaskData* pTask);
    // New entries for the paths at the end of the list and the document.
    void AddPaths(const std::vector<CString>& paths) override;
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

protected:
    // Asks whether to run the program; TRUE to go on.
    virtual BOOL ConfirmRun(const CString& target);
    virtual void ShellOpen(const CString& target);

    OUpDownListCtrl& PaneList() override { return m_list; }
    void SetUpList() override;
    void SizeColumns(int nWidth) override;
    CString HintText() const override;
    void AddDocumentRows(CSkelvinDoc& doc) override;
    void OpenFocusedRow() override;

    afx_msg void OnAddURL();
    afx_msg void OnRemove();
    afx_msg void OnUpdateRemove(CCmdUI* pCmdUI);
    afx_msg void OnOpen();
    afx_msg void OnGetInfoTip(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnItemChangedList(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void AttachShellImages();

    OUpDownListCtrl m_list;
    bool m_bShellImages = false;
};
