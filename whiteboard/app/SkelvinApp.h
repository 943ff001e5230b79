// The whiteboard program's application object: the start-up (single
// instance, services, language, document template, first document, desk bar,
// tray, tools), the file commands, the idle command update of the floating
// bars, the thread messages that redraw the page, and the exit.
#pragma once

#include "framework/WinApp.h"
#include "whiteboard/app/AppWiring.h"

class CCommandLineInfo;
class CSkelvinDoc;
class CView;

// The message a running instance's main frame answers with its own number,
// and the block and message a second start hands its file over with.
extern const UINT g_nInstanceSearchMessage;
#define SKELVIN_OPENFILE_MAPFILE L"SKELVIN_OPENFILE_MapFile"
const UINT WM_SKELVIN_OPENFILE = 2034;
const DWORD kOpenFileBlockSize = 512;

// Set once the presentation tools' windows exist; the exit saves the
// options only then.
extern int g_nStarted;

class CSkelvinApp : public CWinApp
{
public:
    // The parts that live for the whole run, wired as the start begins.
    explicit CSkelvinApp(const WhiteboardParts& parts = WhiteboardParts());

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnIdle(LONG lCount) override;

    // Stores the desk bar's panes and saves the document; ask 1 may ask the
    // user (New, Open, Exit), 0 never does (Save). FALSE when a save was to
    // be made and was not: the caller keeps the drawings.
    BOOL SaveProfile(int nAsk);
    // Saves the profile, then opens the file a second start handed over.
    void OpenHandedOverFile(const CString& path);

    CSkelvinDoc* GetActiveDocument() const;
    CView* GetActiveView() const;

    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnFileSave();
    afx_msg void OnAppExit();
    afx_msg BOOL OnOpenRecentFile(UINT nID);
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    afx_msg void OnRefreshPage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnRedrawPageRect(WPARAM wParam, LPARAM lParam);

protected:
    // Finds the running instance, shows its desk bar and hands it the
    // command line's file. The caller ends the process.
    virtual void SignalRunningInstance(const CCommandLineInfo& cmdInfo);
    // Opens the command line's file, else "Default.qvx", else a new
    // document; FALSE when not even a new document could be made.
    virtual BOOL OpenFirstDocument(CCommandLineInfo& cmdInfo);
    // Tells the user once that the profile could not be read.
    virtual void ReportUnreadableProfile(const CString& path);
    // Ends screen drawing on the active view, if there is one.
    void EndScreenDrawing();

    WhiteboardParts m_parts;
    HANDLE m_hMutex;
    // The text the recent-file item was made with, shown while the list is
    // empty.
    CString m_strRecentFilePlaceholder;

    DECLARE_MESSAGE_MAP()
};

// Finds the top-level window that answers the instance search within
// 200 ms; null when none does.
HWND FindRunningInstance();
