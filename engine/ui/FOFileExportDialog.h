// The system save-file dialog built from a short list of entries, each a
// display name with its file pattern in parentheses ("Bitmap File
// (*.bmp)|Dib File (*.dib)"): it keeps the file name's extension in step
// with the chosen type and reports which entry was chosen.
#pragma once

#include "framework/String.h"
#include "framework/Wnd.h"

#include <vector>

class CFOFileExportDialog
{
public:
    // The name may be empty ("*" and the first entry's extension then) and
    // of any length: it is copied whole.
    CFOFileExportDialog(LPCTSTR lpszTitle, LPCTSTR lpszEntries, LPCTSTR lpszFileName, CWnd* pParent = NULL);
    virtual ~CFOFileExportDialog();

    // IDOK or IDCANCEL.
    virtual INT_PTR DoModal();
    CString GetPathName() const { return m_strPath; }
    // 1-based entry chosen.
    int GetChosenType() const { return m_nType; }
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    CString GetEntry(int nIndex) const { return m_entries[static_cast<size_t>(nIndex)]; }
    CString GetFileName() const { return CString(m_fileName.data()); }
    // The double-null-terminated filter handed to the system dialog.
    const std::vector<wchar_t>& GetFilter() const { return m_filter; }

    // The extension of an entry: its pattern without the leading "*"
    // (".bmp" for "Bitmap File (*.bmp)").
    static CString EntryExtension(const CString& strEntry);
    // A file name rewritten for a new extension: "*" plus it when empty,
    // the part before the first "." plus it when there is a dot, else the
    // name plus it.
    static CString RenameForExtension(const CString& strName, const CString& strExtension);
    // The user picked entry nType (1-based): the name in the dialog follows.
    void OnTypeChange(int nType, CString& strName);

    enum { kMaxEntries = 20 };

protected:
    static UINT_PTR CALLBACK HookProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

    CString m_strTitle;
    std::vector<CString> m_entries;
    std::vector<wchar_t> m_filter;
    std::vector<wchar_t> m_fileName;
    int m_nType;
    CString m_strPath;
    CWnd* m_pParent;
};
