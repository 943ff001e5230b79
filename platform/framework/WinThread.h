// CWinThread: a thread of the program with its own main window, message loop
// and idle processing; AfxBeginThread starts a worker thread.
#pragma once

#include "framework/Types.h"
#include "framework/Geometry.h"
#include "framework/CmdTarget.h"

class CWnd;

#ifndef AFX_CDECL
#define AFX_CDECL __cdecl
#endif
typedef UINT(AFX_CDECL* AFX_THREADPROC)(LPVOID);

class CWinThread : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    // A worker thread running pfnThreadProc(pParam), started by CreateThread.
    CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
    ~CWinThread() override; // closes m_hThread

    // This thread's main window: its destruction ends the loop, it gets the
    // idle command update, and AfxGetMainWnd returns it. A worker thread
    // starts with the application's main window.
    CWnd* m_pMainWnd;
    CWnd* m_pActiveWnd;
    // Deleted (with its handle closed) when the thread ends. Set it FALSE,
    // before the thread can end, to wait on m_hThread.
    BOOL m_bAutoDelete;
    HANDLE m_hThread;
    DWORD m_nThreadID;
    operator HANDLE() const { return m_hThread; }

    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);
    int GetThreadPriority() { return ::GetThreadPriority(m_hThread); }
    BOOL SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }
    DWORD SuspendThread() { return ::SuspendThread(m_hThread); }
    DWORD ResumeThread() { return ::ResumeThread(m_hThread); }

    virtual CWnd* GetMainWnd();
    virtual BOOL InitInstance();
    // The message loop: pumps messages and, whenever the queue runs empty,
    // calls OnIdle with a rising count until it returns FALSE. Returns
    // ExitInstance() once WM_QUIT arrives.
    virtual int Run();
    // Offers the message to the windows from its target up to the main
    // window (each one's PreTranslateMessage). TRUE: it is not dispatched.
    // Messages posted to the thread itself go to its message map first
    // (ON_THREAD_MESSAGE).
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // The thread's own handler of a window-less message; TRUE when handled.
    BOOL DispatchThreadMessageEx(MSG* pMsg);
    // One message: get, pre-translate, dispatch. FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    // lCount 0: the main window and its descendants update the commands
    // they show (WM_IDLEUPDATECMDUI); 1: temporary window, menu and drawing
    // objects are deleted. TRUE while there is more idle work.
    virtual BOOL OnIdle(LONG lCount);
    // FALSE for messages that do not make the program idle again afterwards
    // (paint, caret timer, a mouse move that did not move).
    virtual BOOL IsIdleMessage(MSG* pMsg);
    // The loop's exit code (WM_QUIT's wParam).
    virtual int ExitInstance();
    // Deletes the object when m_bAutoDelete.
    virtual void Delete();

    MSG m_msgCur;
    AFX_THREADPROC m_pfnThreadProc;
    LPVOID m_pThreadParams;

protected:
    CPoint m_ptCursorLast;
    UINT m_nMsgLast;
};

// Starts pfnThreadProc(pParam) on a new thread. NULL when it could not start.
CWinThread* AFXAPI AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam,
                                  int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                                  DWORD dwCreateFlags = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);
// The calling thread's object: the application on the main thread, the
// CWinThread on a thread AfxBeginThread started, else NULL.
CWinThread* AFXAPI AfxGetThread();
// The calling thread's main window, or NULL.
CWnd* AFXAPI AfxGetMainWnd();
// One message through the calling thread's PumpMessage.
BOOL AFXAPI AfxPumpMessage();
// The message PumpMessage took last.
MSG* AFXAPI AfxGetCurrentMessage();
BOOL AFXAPI AfxIsIdleMessage(MSG* pMsg);

namespace qvwnd {
// The application (CWinApp) makes itself the constructing thread's object.
void SetCurrentThread(CWinThread* pThread);
} // namespace qvwnd
