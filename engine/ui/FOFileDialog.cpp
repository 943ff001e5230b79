/*
 * Wraps the system's file dialogs, turning the bar-separated filter into their null-separated form
 * and leaving strPath untouched on failure.
 */
#include "engine/ui/FOFileDialog.h"

#include <commdlg.h>

#include <vector>

BOOL FOFileDialog(HWND hWndOwner, const CString& strFilter, BOOL bSave, DWORD dwFlags, CString& strPath,
                  LPCWSTR lpszDefExt)
{
    // The system wants the filter's parts ended by nulls.
    std::vector<wchar_t> filter(strFilter.GetLength() + 2, L'\0');
    // The buffer has two spare nulls, so the list is properly ended even when the filter lacks its
    // closing bars.
    for (int i = 0; i < strFilter.GetLength(); ++i)
        filter[i] = strFilter[i] == L'|' ? L'\0' : strFilter[i];
    wchar_t szFile[MAX_PATH] = {};
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = hWndOwner;
    ofn.lpstrFilter = filter.data();
    ofn.lpstrFile = szFile;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrDefExt = lpszDefExt;
    ofn.Flags = dwFlags;
    if (!(bSave ? ::GetSaveFileNameW(&ofn) : ::GetOpenFileNameW(&ofn)))
        return FALSE;
    strPath = szFile;
    return TRUE;
}
