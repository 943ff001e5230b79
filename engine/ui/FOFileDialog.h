// The system's open and save dialogs for the engine's windows, with a filter
// written the usual way ("text|pattern|...||").
#pragma once

#include "framework/String.h"

// TRUE with the chosen path in strPath; FALSE when the user cancelled. A
// name typed without an extension takes lpszDefExt, when given.
BOOL FOFileDialog(HWND hWndOwner, const CString& strFilter, BOOL bSave, DWORD dwFlags, CString& strPath,
                  LPCWSTR lpszDefExt = nullptr);
