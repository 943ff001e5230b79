/*
 * Shows the framework's message boxes, or lets a hook answer them. AfxMessageBox goes through the
 * application object when there is one and otherwise straight to ShowMessageBox, which asks the
 * hook before it turns to Windows.
 */
#include "framework/MessageBox.h"

#include "framework/String.h"
#include "framework/WinApp.h"

#include <mutex>

namespace {

std::mutex& HookLock()
{
    // Allocated on first use and never freed, so a box shown during static destruction still finds
    // a live mutex; Hook does the same.
    static std::mutex* lock = new std::mutex;
    return *lock;
}

AFX_MESSAGEBOX_HOOK& Hook()
{
    static AFX_MESSAGEBOX_HOOK* hook = new AFX_MESSAGEBOX_HOOK;
    return *hook;
}

} // namespace

void AFXAPI AfxSetMessageBoxHook(AFX_MESSAGEBOX_HOOK hook)
{
    std::lock_guard<std::mutex> guard(HookLock());
    Hook() = std::move(hook);
}

int qvwnd::ShowMessageBox(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    // The hook is copied under the lock and called outside it, so it may show a box or set another
    // hook without deadlocking.
    AFX_MESSAGEBOX_HOOK hook;
    {
        std::lock_guard<std::mutex> guard(HookLock());
        hook = Hook();
    }
    if (hook)
        return hook(lpszText != nullptr ? lpszText : L"", lpszCaption != nullptr ? lpszCaption : L"", nType);
    return ::MessageBoxW(hWndOwner, lpszText, lpszCaption, nType);
}

int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    if (CWinApp* pApp = AfxGetApp())
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    return qvwnd::ShowMessageBox(::GetActiveWindow(), lpszText, AfxGetAppName(), nType);
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString strText;
    strText.LoadString(nIDPrompt);
    if (nIDHelp == static_cast<UINT>(-1))
        nIDHelp = nIDPrompt;
    return AfxMessageBox(strText, nType, nIDHelp);
}
