// The open dialog for pictures: the system's file dialog with a preview
// panel beside it that shows the selected picture with its width, height
// and file size. The panel can be switched off; that choice holds for the
// rest of the run.
#pragma once

#include "framework/String.h"
#include "framework/Types.h"

#include <commdlg.h>

#include <vector>

class CWnd;
class CxImage;

class CBmpDialog
{
public:
    // As the framework's file dialog: open (TRUE) or save, the default
    // extension, the initial file name, extra OFN_ flags, the filter as
    // "text|pattern|...||" and the owner (may be null).
    CBmpDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt = nullptr, LPCWSTR lpszFileName = nullptr,
               DWORD dwFlags = 0, LPCWSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr);
    CBmpDialog(const CBmpDialog&) = delete;
    CBmpDialog& operator=(const CBmpDialog&) = delete;

    // IDOK with a chosen file, IDCANCEL otherwise.
    INT_PTR DoModal();
    CString GetPathName() const { return CString(m_fileName.data()); }

    OPENFILENAMEW m_ofn;

private:
    BOOL m_bOpenFileDialog;
    CString m_strDefExt;
    std::vector<wchar_t> m_filter;
    std::vector<wchar_t> m_fileName;
};

// The picture the preview shows, shared by every such dialog of the run.
extern CxImage g_imgPreview;
// The "Show Preview" check box as last left; on at start.
extern BOOL g_bShowPreview;

// The preview panel's hook; always 0, so the system's own handling goes on.
UINT_PTR CALLBACK BmpPreviewHookProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
