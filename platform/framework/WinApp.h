// CWinApp: the program's one application object. Its constructor makes it
// the application (AfxGetApp) and the main thread's CWinThread; AfxWinMain
// runs it: InitInstance, the message loop, ExitInstance.
#pragma once

#include "framework/Types.h"
#include "framework/String.h"
#include "framework/WinThread.h"

class CException;

// The string the application name is loaded from when none is given.
#define AFX_IDS_APP_TITLE 0xE000

class CWinApp : public CWinThread
{
    DECLARE_DYNAMIC(CWinApp)
public:
    // lpszAppName NULL: the AFX_IDS_APP_TITLE string, else the exe's name.
    explicit CWinApp(LPCTSTR lpszAppName = NULL);
    ~CWinApp() override;

    HINSTANCE m_hInstance;
    LPTSTR m_lpCmdLine;
    int m_nCmdShow;
    // Strings from malloc (_tcsdup): a program may free one and put its own.
    LPCTSTR m_pszAppName;
    LPCTSTR m_pszExeName;     // without path and extension
    LPCTSTR m_pszRegistryKey; // set by SetRegistryKey
    LPCTSTR m_pszProfileName; // the application's key under it

    virtual BOOL InitApplication();
    BOOL InitInstance() override;
    // Quits at once when InitInstance made no main window.
    int Run() override;

    // Settings live in HKEY_CURRENT_USER\Software\<key>\<profile name>\<section>.
    // Without a registry key the Get functions give the default and the
    // Write functions fail.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    // Both keys are created as needed; the caller closes them. NULL on failure.
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCTSTR lpszSection);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = NULL);
    // lpszEntry NULL removes the section; lpszValue NULL removes the entry.
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);

    // From the resource handle's module; the standard ones (IDC_ARROW ...) from the system.
    HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;
    HICON LoadIcon(LPCTSTR lpszResourceName) const;
    HICON LoadIcon(UINT nIDResource) const;

    // nCode 1 starts (counts up), -1 ends, 0 shows the wait cursor again
    // while any is pending.
    virtual void DoWaitCursor(int nCode);
    void BeginWaitCursor() { DoWaitCursor(1); }
    void EndWaitCursor() { DoWaitCursor(-1); }
    int m_nWaitCursorCount;
    HCURSOR m_hcurWaitCursorRestore;

    // The box behind AfxMessageBox, with the application's name as caption.
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    // A framework exception left a window's handler: reported unless it is a
    // CUserException. The result is the message's answer (-1 fails WM_CREATE).
    virtual LRESULT ProcessWndProcException(CException* e, const MSG* pMsg);

private:
    void SetProfileName(LPCTSTR lpszName);
};

CWinApp* AFXAPI AfxGetApp();
// The application's module (the exe's when there is no application yet).
HINSTANCE AFXAPI AfxGetInstanceHandle();
// The application's name, or the exe's name when there is no application.
LPCTSTR AFXAPI AfxGetAppName();
// Stores the wWinMain arguments in the application.
BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
// The body of wWinMain: runs the application object and returns its exit code.
int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
// The application's ProcessWndProcException, or the same without one.
LRESULT AFXAPI AfxProcessWndProcException(CException* e, const MSG* pMsg);

// The wait cursor for the life of the object.
class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    // After something (a message box) changed the cursor.
    void Restore();
};
