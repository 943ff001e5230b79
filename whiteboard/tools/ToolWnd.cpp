/*
 * Helpers shared by the tool windows: closing on Escape, the pop-up menu at the cursor, constant
 * alpha, and the pull back into the working monitor.
 */
#include "whiteboard/tools/ToolWnd.h"

#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/WorkMonitorFit.h"
#include "whiteboard/tools/ControlCenter.h"

BEGIN_MESSAGE_MAP(CToolWnd, CWnd)
    AFX_WM_KEY_ENTRY(WM_KEYDOWN, OnEscapeClose)
END_MESSAGE_MAP()

void CToolWnd::OnEscapeClose(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    if (nChar == VK_ESCAPE)
        SendMessage(WM_CLOSE);
}

void CToolWnd::TrackFramePopup(int nPos)
{
    HMENU hMenu = g_pMainFrameLink->GetPopupMenu(nPos);
    if (!hMenu)
        return;
    // This window, not the main frame, owns the pop-up while it is tracked, so the chosen command
    // arrives in the tool's own message map.
    POINT pt;
    ::GetCursorPos(&pt);
    ::TrackPopupMenu(hMenu, TPM_LEFTALIGN | TPM_LEFTBUTTON, pt.x, pt.y, 0, GetSafeHwnd(), nullptr);
}

BOOL ApplyLayeredAlpha(HWND hWnd, BYTE alpha, BOOL bAddStyle)
{
    using SetAttributes = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
    HMODULE user = ::GetModuleHandleW(L"User32.DLL");
    auto fn = user ? reinterpret_cast<SetAttributes>(
                         reinterpret_cast<void*>(::GetProcAddress(user, "SetLayeredWindowAttributes")))
                   : nullptr;
    if (!fn || !::IsWindow(hWnd))
        return FALSE;
    // The style has to be set before the call below, which fails on a window that is not layered.
    // Leaving it out suits only a window that already has it.
    if (bAddStyle)
        ::SetWindowLongPtrW(hWnd, GWL_EXSTYLE, ::GetWindowLongPtrW(hWnd, GWL_EXSTYLE) | WS_EX_LAYERED);
    return fn(hWnd, 0, alpha, LWA_ALPHA);
}

void KeepInsideWorkMonitor(HWND hWnd)
{
    if (!hWnd || !::IsWindow(hWnd))
        return;
    RECT mon, w;
    g_ControlCenter.GetWorkMonitorRect(&mon);
    ::GetWindowRect(hWnd, &w);
    const POINT pt = PulledInsideMonitor(w, mon, {0, 0});
    ::SetWindowPos(hWnd, nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
