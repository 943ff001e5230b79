// What the two tool-box windows share: the file dialog of their commands
// and taking the place of a dialog's control.
#pragma once

#include "framework/String.h"
#include "framework/Wnd.h"

// The framework's file dialog with "|" separated filter text, this owner,
// OFN_HIDEREADONLY and OFN_OVERWRITEPROMPT; FALSE when cancelled.
BOOL FOToolBoxFileDialog(HWND hWndOwner, const CString& strFilter, BOOL bSave, CString& strPath);

// The style (plus WS_BORDER), extended style and rectangle of the dialog's
// control nID, which is destroyed; FALSE when there is no such control.
BOOL FOTakeControlPlace(UINT nID, CWnd* pDialog, DWORD& dwStyle, DWORD& dwExStyle, CRect& rc);

class CMenu;

// Pop-up nSub of the tool box's menus, loaded into a new menu held in
// pHolder (the old one deleted); null when the menu cannot be loaded.
CMenu* FOLoadToolBoxMenu(CMenu*& pHolder, int nSub);
// Shows the pop-up at the screen point ((-1, -1): the window's client
// point (1, 1), as from the keyboard) with the arrow cursor, the window
// receiving the command; a click that closed it does not reach the window.
void FOTrackToolBoxMenu(CWnd* pWnd, CMenu* pPopup, CPoint point);
