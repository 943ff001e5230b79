/*
 * Runs message loops and worker threads, with a thread-local pointer that lets free functions find
 * the calling thread's object. Run alternates between idle work and PumpMessage, which stores each
 * message in m_msgCur, offers it to PreTranslateMessage and dispatches it if nobody took it. A
 * worker goes from AfxBeginThread through CreateThread to ThreadEntry, which sets the pointer,
 * lends the thread a main window, calls the thread function and finally lets the object delete
 * itself. Threads without an object use a thread-local message and a simpler pump.
 */
#include "framework/WinThread.h"

#include "framework/DC.h"
#include "framework/GdiObjects.h"
#include "framework/Menu.h"
#include "framework/WinApp.h"
#include "framework/Wnd.h"

#include <process.h>

namespace {

thread_local CWinThread* t_pCurrentThread = nullptr;
// The current message of a thread that has no CWinThread.
thread_local MSG t_msgCur = {};

// Runs on the new thread. The function's result is kept in a local because Delete may free pThread
// before it is returned.
unsigned __stdcall ThreadEntry(void* pParam)
{
    CWinThread* pThread = static_cast<CWinThread*>(pParam);
    t_pCurrentThread = pThread;
    // The application's main window, as this thread's own object: the
    // application's CWnd belongs to the main thread's map.
    CWnd threadWnd;
    CWinApp* pApp = AfxGetApp();
    if (pThread->m_pMainWnd == nullptr && pApp != nullptr && pApp->m_pMainWnd != nullptr &&
        pApp->m_pMainWnd->m_hWnd != nullptr && threadWnd.Attach(pApp->m_pMainWnd->m_hWnd))
        pThread->m_pMainWnd = &threadWnd;

    UINT nResult = pThread->m_pfnThreadProc(pThread->m_pThreadParams);

    if (pThread->m_pMainWnd == &threadWnd)
        pThread->m_pMainWnd = nullptr;
    // Without this, threadWnd's destructor would find itself in the map and destroy the
    // application's main window.
    threadWnd.Detach();
    // The window and menu maps are freed with the thread. The drawing
    // wrappers' temporary maps clean up after themselves; asking them here
    // would only create them for a thread that never drew.
    t_pCurrentThread = nullptr;
    pThread->Delete();
    return nResult;
}

// The last window up the chain of parents and owners, without making
// temporary objects for every message on the way.
HWND TopLevelOf(HWND hWnd)
{
    // A child window's way up is its parent; for other windows it is the owner.
    for (;;) {
        HWND hWndUp = (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(hWnd)
                                                                        : ::GetWindow(hWnd, GW_OWNER);
        if (hWndUp == nullptr)
            return hWnd;
        hWnd = hWndUp;
    }
}

} // namespace

namespace qvwnd {
void SetCurrentThread(CWinThread* pThread)
{
    t_pCurrentThread = pThread;
}
} // namespace qvwnd

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread::CWinThread() : CWinThread(nullptr, nullptr) {}

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_pMainWnd(nullptr), m_pActiveWnd(nullptr), m_bAutoDelete(TRUE), m_hThread(nullptr), m_nThreadID(0),
      m_msgCur(), m_pfnThreadProc(pfnThreadProc), m_pThreadParams(pParam), m_ptCursorLast(-1, -1), m_nMsgLast(0)
{
}

CWinThread::~CWinThread()
{
    if (m_hThread != nullptr)
        ::CloseHandle(m_hThread);
    if (t_pCurrentThread == this)
        t_pCurrentThread = nullptr;
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    if (m_pfnThreadProc == nullptr || m_hThread != nullptr)
        return FALSE; // only worker threads; and only once
    // Suspended until the handle and id are stored: the thread may use them at once.
    unsigned nThreadID = 0;
    uintptr_t h = _beginthreadex(lpSecurityAttrs, nStackSize, &ThreadEntry, this, CREATE_SUSPENDED, &nThreadID);
    if (h == 0)
        return FALSE;
    m_hThread = reinterpret_cast<HANDLE>(h);
    m_nThreadID = nThreadID;
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        ::ResumeThread(m_hThread);
    return TRUE;
}

CWnd* CWinThread::GetMainWnd()
{
    // The active window takes precedence, so AfxGetMainWnd may return something other than
    // m_pMainWnd.
    if (m_pActiveWnd != nullptr)
        return m_pActiveWnd;
    return m_pMainWnd;
}

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

int CWinThread::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    MSG msg;
    for (;;) {
        // On an empty queue OnIdle runs with 0, which updates commands, then with 1, which cleans
        // up and returns FALSE. The thread then blocks in PumpMessage.
        while (bIdle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        // Drains the queue before more idle work. A message that IsIdleMessage accepts restarts
        // the count at 0.
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::DispatchThreadMessageEx(MSG* pMsg)
{
    AFX_MSGCALL call = {pMsg->message, pMsg->wParam, pMsg->lParam, 0, 0, nullptr, 0};
    return DispatchMessageMap(pMsg->message, 0, 0, call);
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->hwnd == nullptr && pMsg->message != WM_QUIT && DispatchThreadMessageEx(pMsg))
        return TRUE;
    CWnd* pMainWnd = AfxGetMainWnd();
    if (CWnd::WalkPreTranslateTree(pMainWnd->GetSafeHwnd(), pMsg))
        return TRUE;
    // A modeless window outside the main window's tree still gets the main
    // window's translation (its accelerators).
    if (pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr && pMsg->hwnd != nullptr &&
        TopLevelOf(pMsg->hwnd) != pMainWnd->m_hWnd)
        return pMainWnd->PreTranslateMessage(pMsg);
    return FALSE;
}

BOOL CWinThread::PumpMessage()
{
    if (::GetMessageW(&m_msgCur, nullptr, 0, 0) <= 0)
        return FALSE; // WM_QUIT (or a broken queue)
    // WM_KICKIDLE is taken from the queue but neither translated nor dispatched.
    if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageW(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        CWnd* pMainWnd = m_pMainWnd;
        // The map lookup makes sure the object is this thread's permanent one before its window
        // procedure is called directly.
        if (pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr && pMainWnd->IsWindowVisible() &&
            CWnd::FromHandlePermanent(pMainWnd->m_hWnd) == pMainWnd) {
            AfxCallWndProc(pMainWnd, pMainWnd->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
            pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
    } else {
        CWnd::DeleteTempMap();
        CMenu::DeleteTempMap();
        CDC::DeleteTempMap();
        CGdiObject::DeleteTempMap();
    }
    return lCount < 1;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        // Windows can report a mouse move without motion. The same point and message as last time
        // must not restart idle work.
        if (m_ptCursorLast == pMsg->pt && pMsg->message == m_nMsgLast)
            return FALSE;
        m_ptCursorLast = pMsg->pt;
        m_nMsgLast = pMsg->message;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118; // WM_SYSTIMER: the caret
}

int CWinThread::ExitInstance()
{
    return static_cast<int>(m_msgCur.wParam);
}

void CWinThread::Delete()
{
    // With m_bAutoDelete set, callers must not touch the object after this call.
    if (m_bAutoDelete)
        delete this;
}

// With m_bAutoDelete set, the returned pointer dies with the thread. To keep it, pass
// CREATE_SUSPENDED and clear the flag before resuming.
CWinThread* AFXAPI AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                                  DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    CWinThread* pThread = new CWinThread(pfnThreadProc, pParam);
    // Created suspended in either case, so that the priority is in place before the thread
    // function runs.
    if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
        delete pThread;
        return nullptr;
    }
    pThread->SetThreadPriority(nPriority);
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        pThread->ResumeThread();
    return pThread;
}

CWinThread* AFXAPI AfxGetThread()
{
    return t_pCurrentThread;
}

CWnd* AFXAPI AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    return pThread != nullptr ? pThread->GetMainWnd() : nullptr;
}

BOOL AFXAPI AfxPumpMessage()
{
    if (CWinThread* pThread = AfxGetThread())
        return pThread->PumpMessage();
    if (::GetMessageW(&t_msgCur, nullptr, 0, 0) <= 0)
        return FALSE;
    // With no thread object there is no main window to stop at, so the walk goes to the top of the
    // chain.
    if (t_msgCur.message != WM_KICKIDLE && !CWnd::WalkPreTranslateTree(nullptr, &t_msgCur)) {
        ::TranslateMessage(&t_msgCur);
        ::DispatchMessageW(&t_msgCur);
    }
    return TRUE;
}

MSG* AFXAPI AfxGetCurrentMessage()
{
    if (CWinThread* pThread = AfxGetThread())
        return &pThread->m_msgCur;
    return &t_msgCur;
}

BOOL AFXAPI AfxIsIdleMessage(MSG* pMsg)
{
    if (CWinThread* pThread = AfxGetThread())
        return pThread->IsIdleMessage(pMsg);
    // No cursor position is remembered here, so a WM_MOUSEMOVE does not count as idle even if the
    // pointer moved.
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118 && pMsg->message != WM_MOUSEMOVE;
}
