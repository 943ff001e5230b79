// CWinApp: the program's one application object. Its constructor makes it
// the application (AfxGetApp) and the main thread's CWinThread; AfxWinMain
// runs it: InitInstance, the message loop, ExitInstance.
#pragma once

#include "framework/Types.h"
#include "framework/String.h"
#include "framework/WinThread.h"

#include <vector>

class CException;
class CCommandLineInfo;
class CDocTemplate;
class CDocument;

// The string the application name is loaded from when none is given.
#define AFX_IDS_APP_TITLE 0xE000
// The recent-file commands: one per entry of the list.
#define ID_FILE_MRU_FILE1 0xE110
#define ID_FILE_MRU_LAST 0xE11F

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

    // --- documents ---
    // The application owns its templates and deletes them at its exit.
    void AddDocTemplate(CDocTemplate* pTemplate);
    CDocTemplate* GetFirstDocTemplate() const;
    // Through the first template; NULL when it fails.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    // A new document through the first template.
    void OnFileNew();
    // The open-file dialog for the first template's files, then opens it.
    void OnFileOpen();
    // Opens entry nID - ID_FILE_MRU_FILE1 of the recent files; an entry
    // whose file no longer opens leaves the list. TRUE: handled.
    BOOL OnOpenRecentFile(UINT nID);

    // The command line (m_lpCmdLine) word by word into rCmdInfo; quotes
    // group words with blanks.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // New or Open as the command line asked; FALSE when that failed.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    // Nothing to set up here: a second start hands its file over by the
    // program's own means.
    void EnableShellOpen() {}
    // Names the first template's file type, its icon and its open command
    // under the user's classes.
    void RegisterShellFileTypes(BOOL bCompat = FALSE);

    // The recent-file list of at most nMaxMRU entries from the profile
    // section "Recent File List"; written back at the exit.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    // The path goes to the top of the recent files.
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    const std::vector<CString>& GetRecentFiles() const { return m_recentFiles; }

    // Writes the recent files and deletes the templates (and so their
    // documents), then the thread's exit.
    int ExitInstance() override;

protected:
    // The open-file dialog; FALSE on Cancel.
    virtual BOOL DoPromptFileName(CString& fileName, BOOL bOpenFileDialog);

private:
    void SetProfileName(LPCTSTR lpszName);

    // Standard containers: the framework's serialisable ones would bring the
    // archive into every program.
    std::vector<CDocTemplate*> m_templates;
    std::vector<CString> m_recentFiles;
    UINT m_nMaxMRU = 0;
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
