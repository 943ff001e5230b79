// The application object: its message loop and idle processing, the main
// window per thread, worker threads, the status-line message, settings and
// the wait cursor.
#include "ScratchRegistry.h"
#include "WindowTestSupport.h"
#include "windows_test_resource.h"

#include "framework/WinThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {
// The tests here share this one object. Its main window pointer, hooks and registry key outlive a
// test, so a test that sets them has to clear them again.
CTestApp theApp;
}

// Defined outside the unnamed namespace, so that other test sources can link to it.
CTestApp& TestApp()
{
    return theApp;
}

// Runs this thread's messages for about ms milliseconds. The body runs before the time is checked,
// so PumpFor(0) still empties the queue once.
void PumpFor(int ms)
{
    const DWORD end = ::GetTickCount() + static_cast<DWORD>(ms);
    bool sawQuit = false;
    int quitCode = 0;
    do {
        MSG msg;
        // The message is left in the queue, so that AfxPumpMessage takes it out itself and it
        // passes through the framework's pre-translation and dispatch.
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!AfxPumpMessage()) {
                sawQuit = true;
                // A false result means that WM_QUIT was taken. Its wParam carries the exit code,
                // which is kept for posting again below.
                quitCode = static_cast<int>(AfxGetCurrentMessage()->wParam);
                break;
            }
        }
        if (sawQuit)
            break;
        ::Sleep(1);
    } while (static_cast<LONG>(::GetTickCount() - end) < 0);
    // The quit message was consumed by the pump, so it is posted again with the same code for
    // whoever waits for it: an outer loop or DiscardQuit.
    if (sawQuit)
        ::PostQuitMessage(quitCode);
}

// Pumps in slices of about 5 ms until pred holds. The predicate is tested before the deadline, so
// a condition met during the last slice still counts as success.
bool PumpUntil(const std::function<bool()>& pred, int timeoutMs)
{
    const DWORD end = ::GetTickCount() + static_cast<DWORD>(timeoutMs);
    while (!pred()) {
        // The signed difference stays right when the tick count wraps past zero. With end at 5 and
        // the current tick 10 before it, the subtraction gives -10 and the wait goes on.
        if (static_cast<LONG>(::GetTickCount() - end) >= 0)
            return false;
        PumpFor(5);
    }
    return true;
}

void DiscardQuit()
{
    MSG msg;
    // The call in the condition does the removing, so the body is empty. The filter leaves other
    // posted messages in the queue.
    while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

namespace {

// Numbers from WM_APP upwards are reserved for applications, so these do not collide with messages
// of system controls.
const UINT WM_TEST_START = WM_APP + 1;
const UINT WM_TEST_WORKER = WM_APP + 2;

// A main window that counts the idle command updates it and its child get.
class CLoopWnd : public CWnd
{
public:
    int idleUpdates = 0;
    // Taken right after the foreign handle was wrapped, to prove that a temporary object existed
    // before the idle time removed it.
    size_t tempsAfterStart = 0;
    bool sawTempsGone = false;
    HWND hForeign = nullptr;
    LPARAM workerValue = 0;
    bool workerPosted = false;

protected:
    afx_msg LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        ++idleUpdates;
        return 0;
    }
    afx_msg LRESULT OnStart(WPARAM, LPARAM)
    {
        CWnd::FromHandle(hForeign); // a temporary object until the next idle time
        tempsAfterStart = qvwnd::TemporaryWindowCount();
        // Timer 1 polls every 50 ms for the result of idle processing. Between its ticks the queue
        // can run empty, which gives the loop its idle time.
        SetTimer(1, 50, nullptr);
        SetTimer(2, 5000, nullptr); // the test must not hang
        return 0;
    }
    afx_msg void OnTimer(UINT_PTR nIDEvent)
    {
        // Both effects of idle time must have happened: the temporary objects are gone and at
        // least one command update has arrived. The exit code tells the outcomes apart, 7 for
        // success and 99 for the timeout.
        if (nIDEvent == 1 && qvwnd::TemporaryWindowCount() == 0 && idleUpdates > 0) {
            sawTempsGone = true;
            KillTimer(1);
            KillTimer(2);
            ::PostQuitMessage(7);
        } else if (nIDEvent == 2) {
            KillTimer(1);
            KillTimer(2);
            ::PostQuitMessage(99);
        }
    }
    afx_msg LRESULT OnWorker(WPARAM, LPARAM lParam)
    {
        workerValue = lParam;
        // Set by the handler on the main thread, so the test sees it only after pumping messages.
        workerPosted = true;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLoopWnd, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CLoopWnd::OnIdleUpdate)
    ON_MESSAGE(WM_TEST_START, &CLoopWnd::OnStart)
    ON_MESSAGE(WM_TEST_WORKER, &CLoopWnd::OnWorker)
    ON_WM_TIMER()
END_MESSAGE_MAP()

// Makes w the application's main window for one test, and lets it go again
// without the quit message its destruction would post.
struct MainWindowScope
{
    // Declare the scope after the window. Locals are destroyed in reverse order, so the pointer is
    // cleared before the window goes.
    explicit MainWindowScope(CWnd* w) { theApp.m_pMainWnd = w; }
    ~MainWindowScope()
    {
        theApp.m_pMainWnd = nullptr;
        // Removes a quit message left by the test itself, which would otherwise end the loop of a
        // later test.
        DiscardQuit();
    }
};

// Visible only where a test needs it: hiding a window costs Wine two
// seconds when there is no window manager.
bool CreateTopLevel(CWnd& wnd, bool bVisible = false)
{
    return wnd.CreateEx(0, nullptr, L"test", WS_POPUP | (bVisible ? WS_VISIBLE : 0), 200, 200, 160, 120, nullptr,
                        nullptr) != FALSE;
}

} // namespace

TEST(WinApp, IsTheApplicationAndTheMainThread)
{
    EXPECT_EQ(AfxGetApp(), &theApp);
    EXPECT_EQ(AfxGetThread(), &theApp);
    EXPECT_STREQ(AfxGetAppName(), L"QvFrameworkTests");
    EXPECT_EQ(AfxGetInstanceHandle(), ::GetModuleHandleW(nullptr));
    // Holds as long as no earlier test has left its main window set.
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST(WinApp, RunUpdatesCommandsAtIdleAndDropsTemporaryObjects)
{
    // Created through the plain API, so no framework object belongs to it and FromHandle has to
    // make a temporary one.
    HWND hForeign = ::CreateWindowExW(0, L"STATIC", L"foreign", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hForeign, nullptr);
    CLoopWnd main;
    ASSERT_TRUE(CreateTopLevel(main, true)); // idle updates are for visible main windows
    CLoopWnd child;
    ASSERT_TRUE(child.Create(nullptr, L"child", WS_VISIBLE, CRect(0, 0, 50, 50), &main, 5));
    MainWindowScope scope(&main);
    main.hForeign = hForeign;
    CWnd::DeleteTempMap(); // what earlier tests left
    // Posted rather than sent, so that the handler runs inside Run and the temporary object is
    // made while the loop is active.
    main.PostMessage(WM_TEST_START);

    EXPECT_EQ(theApp.Run(), 7);

    EXPECT_EQ(main.tempsAfterStart, 1u);
    EXPECT_TRUE(main.sawTempsGone);
    EXPECT_GT(main.idleUpdates, 0);
    EXPECT_GT(child.idleUpdates, 0) << "descendants get the idle update too";
    ::DestroyWindow(hForeign);
}

TEST(WinApp, RunWithoutMainWindowQuitsAtOnce)
{
    ASSERT_EQ(theApp.m_pMainWnd, nullptr);
    // With no main window to wait for, the loop must end by itself with code 0; nothing here posts
    // a quit message.
    EXPECT_EQ(theApp.Run(), 0);
}

TEST(WinApp, DestroyingTheMainWindowEndsTheLoop)
{
    CLoopWnd main;
    ASSERT_TRUE(CreateTopLevel(main));
    // Set directly instead of through MainWindowScope, because the test checks that destroying the
    // window clears the pointer.
    theApp.m_pMainWnd = &main;
    main.DestroyWindow();
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    MSG msg;
    // PM_REMOVE also takes the quit message away, so it does not reach the next test.
    EXPECT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST(WinApp, WinMainRunsInitInstanceAndTheLoop)
{
    struct Case
    {
        bool initSucceeds;
        int expected;
    };
    // A successful start runs the loop and returns the posted 3. A failed start skips the loop and
    // returns 0.
    for (const Case& c : {Case{true, 3}, Case{false, 0}}) {
        CLoopWnd* created = nullptr;
        HWND hCreated = nullptr;
        theApp.onInitInstance = [&]() -> BOOL {
            created = new CLoopWnd;
            EXPECT_TRUE(CreateTopLevel(*created));
            hCreated = created->m_hWnd;
            theApp.m_pMainWnd = created;
            // Posted before the loop starts, so the loop ends as soon as it has drained the queue.
            if (c.initSucceeds)
                ::PostQuitMessage(3);
            return c.initSucceeds;
        };
        theApp.m_msgCur = MSG(); // the exit code of a failed start is the last quit's
        EXPECT_EQ(AfxWinMain(::GetModuleHandleW(nullptr), nullptr, const_cast<LPWSTR>(L"-x"), SW_SHOW), c.expected);
        // The lambda refers to locals of this iteration and must not stay installed.
        theApp.onInitInstance = nullptr;
        EXPECT_STREQ(theApp.m_lpCmdLine, L"-x");
        // A failed start destroys the main window.
        EXPECT_EQ(::IsWindow(hCreated) != FALSE, c.initSucceeds);
        // The pointer is cleared before the object is deleted, so the application does not keep a
        // dangling main window.
        theApp.m_pMainWnd = nullptr;
        delete created;
        DiscardQuit();
    }
}

namespace {

// Filled by the worker and read by the test after the wait on the thread handle, so the plain
// fields need no lock.
struct WorkerData
{
    CWinThread* seenThread = nullptr;
    HWND seenMainWnd = nullptr;
    CWnd* seenMainObject = nullptr;
};

UINT AFX_CDECL WorkerProc(LPVOID pParam)
{
    WorkerData* data = static_cast<WorkerData*>(pParam);
    data->seenThread = AfxGetThread();
    data->seenMainObject = AfxGetMainWnd();
    data->seenMainWnd = AfxGetMainWnd()->GetSafeHwnd();
    // Posting returns at once, so the worker does not depend on the main thread pumping at that
    // moment.
    AfxGetMainWnd()->PostMessage(WM_TEST_WORKER, 0, 42);
    return 5;
}

} // namespace

TEST(WinThread, WorkerRunsAndPostsBackToTheMainWindow)
{
    CLoopWnd main;
    ASSERT_TRUE(CreateTopLevel(main));
    MainWindowScope scope(&main);
    WorkerData data;
    // Started suspended, so that auto-deletion can be switched off before the thread runs.
    // Otherwise a quick worker could delete its object while the test still uses it.
    CWinThread* pThread = AfxBeginThread(&WorkerProc, &data, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(pThread, nullptr);
    ASSERT_NE(pThread->m_hThread, nullptr);
    pThread->m_bAutoDelete = FALSE; // to wait on it
    pThread->ResumeThread();

    // The worker's message is handled on this thread, so the test has to pump; blocking on the
    // handle first would not deliver it.
    EXPECT_TRUE(PumpUntil([&] { return main.workerPosted; }));
    EXPECT_EQ(main.workerValue, 42);
    ASSERT_EQ(::WaitForSingleObject(pThread->m_hThread, 5000), WAIT_OBJECT_0);
    DWORD code = 0;
    ::GetExitCodeThread(pThread->m_hThread, &code);
    EXPECT_EQ(code, 5u);
    EXPECT_EQ(data.seenThread, pThread);
    EXPECT_EQ(data.seenMainWnd, main.m_hWnd) << "a worker inherits the main window";
    // The window handle is the same, but the object differs, because window objects are mapped per
    // thread.
    EXPECT_NE(data.seenMainObject, &main) << "through an object of its own thread";
    // With auto-deletion off, the test owns the object.
    delete pThread;
}

TEST(WinThread, AutoDeletedWorkerRuns)
{
    // Static because the thread procedure is a lambda without captures, as its conversion to a
    // plain function pointer requires. It is reset to 0 for repeated runs in one process.
    static std::atomic<int> runs{0};
    runs = 0;
    CWinThread* pThread = AfxBeginThread([](LPVOID) -> UINT { ++runs; return 0; }, nullptr);
    ASSERT_NE(pThread, nullptr);
    // pThread is not used from here on, since the object can already have deleted itself. The
    // counter is the only sign of completion.
    EXPECT_TRUE(PumpUntil([] { return runs.load() == 1; }));
}

namespace {

// A frame-like main window that shows status-line texts.
class CStatusWnd : public CWnd
{
public:
    std::vector<std::wstring> shown;
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam) override
    {
        CString text;
        // A nonzero wParam is a string resource id; with 0, lParam points to the text itself.
        if (wParam != 0)
            text.LoadString(static_cast<UINT>(wParam));
        else
            text = reinterpret_cast<LPCTSTR>(lParam);
        shown.push_back(text.GetString());
        return 0;
    }
};

} // namespace

TEST(WinApp, StatusLineMessageReachesTheMainWindow)
{
    CStatusWnd main;
    ASSERT_TRUE(CreateTopLevel(main));
    MainWindowScope scope(&main);
    AfxGetMainWnd()->SendMessage(WM_SETMESSAGESTRING, IDS_STATUS);
    AfxGetMainWnd()->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(L"Saving"));
    ASSERT_EQ(main.shown.size(), 2u);
    EXPECT_EQ(main.shown[0], L"Ready to draw\nDraw");
    EXPECT_EQ(main.shown[1], L"Saving");
}

namespace {

// Points to a log local to the running test and is null otherwise, so windows record keys only
// while a test asks for it.
std::vector<std::wstring>* g_preLog = nullptr;

class CPreWnd : public CWnd
{
public:
    std::wstring name;
    bool trap = false;
    int keyDowns = 0;
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN && g_preLog != nullptr)
            g_preLog->push_back(name);
        // TRUE claims the key: the walk stops and the message is not dispatched, so keyDowns stays
        // as it was.
        return trap && pMsg->message == WM_KEYDOWN;
    }

protected:
    afx_msg void OnKeyDown(UINT, UINT, UINT) { ++keyDowns; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPreWnd, CWnd)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

} // namespace

TEST(WinApp, PreTranslateWalksFromTargetToMainWindowThenTheApp)
{
    std::vector<std::wstring> log;
    g_preLog = &log;
    CPreWnd main;
    main.name = L"main";
    ASSERT_TRUE(CreateTopLevel(main));
    CPreWnd child;
    child.name = L"child";
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 80, 80), &main, 1));
    CPreWnd grandchild;
    grandchild.name = L"grandchild";
    ASSERT_TRUE(grandchild.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 40, 40), &child, 2));
    MainWindowScope scope(&main);
    // The hook adds its entry to the same log as the windows, which makes the order between them
    // visible.
    theApp.onAppPreTranslate = [&](MSG* pMsg) {
        if (pMsg->message == WM_KEYDOWN)
            log.push_back(L"app");
    };

    // It has to go through the queue, because a sent message would go straight to the window
    // procedure without pre-translation.
    grandchild.PostMessage(WM_KEYDOWN, 'A', 1);
    PumpFor(0);
    EXPECT_EQ(log, (std::vector<std::wstring>{L"grandchild", L"child", L"main", L"app"}));
    EXPECT_EQ(grandchild.keyDowns, 1);

    // A window that takes the message ends the walk, and it is not dispatched.
    log.clear();
    child.trap = true;
    grandchild.PostMessage(WM_KEYDOWN, 'B', 1);
    PumpFor(0);
    EXPECT_EQ(log, (std::vector<std::wstring>{L"grandchild", L"child"}));
    EXPECT_EQ(grandchild.keyDowns, 1);

    // Both hooks refer to the local log and must be cleared before it goes out of scope.
    theApp.onAppPreTranslate = nullptr;
    g_preLog = nullptr;
}

TEST(WinApp, ProfileSettingsLiveUnderTheRegistryKey)
{
    ScratchRegistry registry;
    ASSERT_TRUE(registry.Ok());
    // Without a registry key nothing is stored.
    ASSERT_EQ(theApp.m_pszRegistryKey, nullptr);
    EXPECT_FALSE(theApp.WriteProfileInt(L"Pen", L"Width", 3));
    EXPECT_EQ(theApp.GetProfileInt(L"Pen", L"Width", 9), 9u);

    theApp.SetRegistryKey(L"QvFrameworkTestKey");
    EXPECT_STREQ(theApp.m_pszProfileName, L"QvFrameworkTests");
    theApp.WriteProfileString(L"Pen", nullptr, nullptr); // a clean section

    EXPECT_EQ(theApp.GetProfileInt(L"Pen", L"Width", 9), 9u);
    EXPECT_EQ(theApp.GetProfileString(L"Pen", L"Colour", L"none"), L"none");
    EXPECT_EQ(theApp.GetProfileString(L"Pen", L"Colour"), L"");

    EXPECT_TRUE(theApp.WriteProfileInt(L"Pen", L"Width", -4));
    EXPECT_TRUE(theApp.WriteProfileString(L"Pen", L"Colour", L"Grün"));
    // The getter returns an unsigned value, so the stored -4 comes back as 0xFFFFFFFC and needs
    // the cast.
    EXPECT_EQ(static_cast<int>(theApp.GetProfileInt(L"Pen", L"Width", 9)), -4);
    EXPECT_EQ(theApp.GetProfileString(L"Pen", L"Colour"), L"Grün");
    // A string is not a number.
    EXPECT_EQ(theApp.GetProfileInt(L"Pen", L"Colour", 9), 9u);

    // Where it went.
    HKEY hKey = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\QvFrameworkTestKey\\QvFrameworkTests\\Pen", 0, KEY_READ, &hKey),
              ERROR_SUCCESS);
    DWORD value = 0;
    DWORD size = sizeof(value);
    EXPECT_EQ(::RegQueryValueExW(hKey, L"Width", nullptr, nullptr, reinterpret_cast<LPBYTE>(&value), &size), ERROR_SUCCESS);
    EXPECT_EQ(value, static_cast<DWORD>(-4));
    ::RegCloseKey(hKey);

    // A null value deletes the one entry, and a null entry name below deletes the whole section.
    // In both cases the default comes back afterwards.
    EXPECT_TRUE(theApp.WriteProfileString(L"Pen", L"Colour", nullptr));
    EXPECT_EQ(theApp.GetProfileString(L"Pen", L"Colour", L"gone"), L"gone");
    EXPECT_TRUE(theApp.WriteProfileString(L"Pen", nullptr, nullptr));
    EXPECT_EQ(theApp.GetProfileInt(L"Pen", L"Width", 9), 9u);

    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\QvFrameworkTestKey");
    free(const_cast<LPTSTR>(theApp.m_pszRegistryKey));
    // Null again, as this test itself expects at its start, so it can run more than once in a
    // process.
    theApp.m_pszRegistryKey = nullptr;
}

TEST(WinApp, CursorsAndTheWaitCursor)
{
    EXPECT_EQ(theApp.LoadStandardCursor(IDC_ARROW), ::LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(theApp.LoadCursor(4242), nullptr);
    {
        // The block makes the destructor run before the count is checked. The count goes 0, 1, 2,
        // back to 1 through EndWaitCursor, and to 0 when wait is destroyed.
        CWaitCursor wait;
        EXPECT_EQ(theApp.m_nWaitCursorCount, 1);
        theApp.BeginWaitCursor();
        EXPECT_EQ(theApp.m_nWaitCursorCount, 2);
        theApp.EndWaitCursor();
    }
    EXPECT_EQ(theApp.m_nWaitCursorCount, 0);
    theApp.EndWaitCursor(); // one too many
    // A surplus call stops at 0. A negative count would swallow the next BeginWaitCursor.
    EXPECT_EQ(theApp.m_nWaitCursorCount, 0);
}
