#include "engine/toolbox/FOToolBoxWndHelpers.h"

#include "engine/res/ToolBoxRes.h"
#include "framework/Menu.h"

#include <commdlg.h>

#include <vector>

BOOL FOToolBoxFileDialog(HWND hWndOwner, const CString& strFilter, BOOL bSave, CString& strPath)
{
    std::vector<wchar_t> filter(strFilter.GetLength() + 2, L'\0');
    for (int i = 0; i < strFilter.GetLength(); ++i)
        filter[i] = strFilter[i] == L'|' ? L'\0' : strFilter[i];
    wchar_t szFile[MAX_PATH] = {};
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = hWndOwner;
    ofn.lpstrFilter = filter.data();
    ofn.lpstrFile = szFile;
    ofn.nMaxFile = MAX_PATH;
    ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    if (!(bSave ? ::GetSaveFileNameW(&ofn) : ::GetOpenFileNameW(&ofn)))
        return FALSE;
    strPath = szFile;
    return TRUE;
}

BOOL FOTakeControlPlace(UINT nID, CWnd* pDialog, DWORD& dwStyle, DWORD& dwExStyle, CRect& rc)
{
    CWnd* pControl = pDialog ? pDialog->GetDlgItem(nID) : nullptr;
    if (!pControl)
        return FALSE;
    dwStyle = pControl->GetStyle() | WS_BORDER;
    dwExStyle = pControl->GetExStyle();
    pControl->GetWindowRect(&rc);
    pDialog->ScreenToClient(&rc);
    pControl->DestroyWindow();
    return TRUE;
}

CMenu* FOLoadToolBoxMenu(CMenu*& pHolder, int nSub)
{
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
    if (point.x == -1 && point.y == -1)
    {
        point = CPoint(1, 1);
        pWnd->ClientToScreen(&point);
    }
    HCURSOR hOld = ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    if (pPopup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, pWnd))
    {
        MSG msg;
        ::PeekMessageW(&msg, pWnd->GetSafeHwnd(), WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE);
    }
    ::SetCursor(hOld);
}
