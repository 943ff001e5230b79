// Message boxes, and a seam through which tests answer them without a person.
#pragma once

#include "framework/Types.h"
#include <functional>

#ifndef AFXAPI
#define AFXAPI __stdcall
#endif

// When set, replaces every message box of the framework (AfxMessageBox,
// CWnd::MessageBox, the data-exchange warnings): it gets what the box would
// show and its answer is the button "pressed".
typedef std::function<int(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)> AFX_MESSAGEBOX_HOOK;
// An empty function restores the real message box.
void AFXAPI AfxSetMessageBoxHook(AFX_MESSAGEBOX_HOOK hook);

// Through the application's DoMessageBox (caption: the application's name).
int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text is string nIDPrompt of the resource handle's module.
int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);

namespace qvwnd {
// The one place a framework message box is shown.
int ShowMessageBox(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType);
} // namespace qvwnd
