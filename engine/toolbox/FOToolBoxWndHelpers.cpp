/*
 * Small window chores for the tool box: asking for a file, taking over a dialog control's place,
 * and loading and tracking popup menus.
 */
#include "engine/toolbox/FOToolBoxWndHelpers.h"

#include "engine/res/ToolBoxRes.h"
#include "engine/ui/FOFileDialog.h"
#include "framework/Menu.h"

#include <commdlg.h>

BOOL FOToolBoxFileDialog(HWND hWndOwner, const CString& strFilter, BOOL bSave, CString& strPath)
{
    return FOFileDialog(hWndOwner, strFilter, bSave, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, strPath);
}

BOOL FOTakeControlPlace(UINT nID, CWnd* pDialog, DWORD& dwStyle, DWORD& dwExStyle, CRect& rc)
{
    CWnd* pControl = pDialog ? pDialog->GetDlgItem(nID) : nullptr;
    if (!pControl)
        return FALSE;
    // Style and place are read first because they are lost when the control is destroyed.
    dwStyle = pControl->GetStyle() | WS_BORDER;
    dwExStyle = pControl->GetExStyle();
    pControl->GetWindowRect(&rc);
    pDialog->ScreenToClient(&rc);
    pControl->DestroyWindow();
    return TRUE;
}

CMenu* FOLoadToolBoxMenu(CMenu*& pHolder, int nSub)
{
    // The returned popup belongs to the holder's menu, so the next call with this holder
    // invalidates it.
    delete pHolder;
    pHolder = new CMenu;
    if (!pHolder->LoadMenu(IDR_FO_TOOLBOX_MENU))
    {
        delete pHolder;
        pHolder = nullptr;
        return nullptr;
    }
    return pHolder->GetSubMenu(nSub);
}

void FOTrackToolBoxMenu(CWnd* pWnd, CMenu* pPopup, CPoint point)
{
    // WM_CONTEXTMENU reports the keyboard as (-1, -1); the menu then opens at client point (1, 1).
    if (point.x == -1 && point.y == -1)
    {
        point = CPoint(1, 1);
        pWnd->ClientToScreen(&point);
    }
    HCURSOR hOld = ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    if (pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, pWnd))
    {
        // Removes a left press still queued for the window, so it does not act there too.
        MSG msg;
        ::PeekMessageW(&msg, pWnd->GetSafeHwnd(), WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE);
    }
    ::SetCursor(hOld);
}
