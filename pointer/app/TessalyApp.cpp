#include "pointer/app/TessalyApp.h"

#include "foundation/FatalExceptionFilter.h"
#include "foundation/Guarded.h"
#include "foundation/UiLanguage.h"
#include "pointer/app/CommandLine.h"
#include "pointer/app/DlgToolbar.h"
#include "pointer/app/MainPane.h"
#include "pointer/app/CoreVantor.h"
#include "pointer/app/RunAtLogon.h"
#include "pointer/app/TessalyMain.h"
#include "pointer/res/TessalyRes.h"

#include <gdiplus.h>
#include <ole2.h>

const wchar_t CTessalyApp::kMutexName[] = L"Tessaly-46E5F037-5C31-4fbf-8265-2F0AA7A4A547";

namespace {

struct InstanceSearch
{
    UINT message;
    HWND found;
};

} // namespace

CTessalyApp::CTessalyApp()
    : CWinApp(L"Tessaly"), m_hMutex(nullptr), m_gdiplusToken(0), m_bOleStarted(FALSE), m_nExitCode(0)
{
}

BOOL CALLBACK CTessalyApp::EnumInstanceWindowsProc(HWND hwnd, LPARAM lParam)
{
    InstanceSearch* search = reinterpret_cast<InstanceSearch*>(lParam);
    DWORD_PTR answer = 0;
    if (::SendMessageTimeoutW(hwnd, search->message, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG, 200, &answer)
        && answer == search->message) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND CTessalyApp::FindRunningInstance()
{
    InstanceSearch search = {CTessalyMain::GetInstanceMessage(), nullptr};
    ::EnumWindows(EnumInstanceWindowsProc, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BOOL CTessalyApp::StartGdiPlus()
{
    Gdiplus::GdiplusStartupInput input;
    return Gdiplus::GdiplusStartup(&m_gdiplusToken, &input, nullptr) == Gdiplus::Ok;
}

BOOL CTessalyApp::InitInstance()
{
    InstallFatalExceptionFilter();
    m_module.Attach();
    // OLE for this thread; the program goes on without it (COM then fails
    // on its own terms).
    m_bOleStarted = SUCCEEDED(::OleInitialize(nullptr));

    const TessalyCommandLine command = ParseTessalyCommandLine(::GetCommandLineW());

    // The registration switches end the start at once, also while another
    // instance runs: an installer or the pointer pane only wants the entries.
    if (command.registration == RegistrationUnregister) {
        m_nExitCode = FAILED(m_module.UnregisterServer()) ? 1 : 0;
        return FALSE;
    }
    if (command.registration == RegistrationRegister) {
        m_nExitCode = FAILED(m_module.RegisterServer()) ? 1 : 0;
        return FALSE;
    }
    // An ordinary start repairs a registration that is missing or names
    // another copy of the program (one that was moved), so that clients
    // reach this one. Entries that are right are left alone: rewriting them
    // at every start fails for a user who may not write them, and changes
    // nothing.
    HRESULT registration = S_OK;
    if (!m_module.IsRegisteredHere())
        registration = m_module.RegisterServer();

    // One instance per desktop: the running one owns the mutex until the
    // end of its exit, after its hot keys and options are let go. The check
    // comes before the class objects are handed to COM: a second process
    // must not take the clients.
    m_hMutex = ::CreateMutexW(nullptr, TRUE, kMutexName);
    const DWORD mutexError = ::GetLastError();
    BOOL anotherRuns = mutexError == ERROR_ALREADY_EXISTS || mutexError == ERROR_ACCESS_DENIED;
    // A program that COM started ends when its last client lets go, and
    // withdraws its class objects first; a client that comes meanwhile makes
    // COM start this process while that one is still on its way out. Left
    // at once, the client would get no object at all: wait for that
    // instance to end and serve the client instead.
    if (anotherRuns && command.forClient && m_hMutex) {
        const DWORD waited = ::WaitForSingleObject(m_hMutex, kEndingInstanceWaitMs);
        if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED)
            anotherRuns = FALSE;
    }
    HWND running = anotherRuns ? FindRunningInstance() : nullptr;

    if (command.first == SwitchClean || command.first == SwitchClose) {
        if (command.first == SwitchClean)
            RemoveRunAtLogon();
        if (running)
            ::PostMessageW(running, WM_QUIT, 0, 0);
        return FALSE;
    }
    if (anotherRuns) {
        if (running) {
            DWORD_PTR ignored = 0;
            ::SendMessageTimeoutW(running, WM_COMMAND, ID_SHOW_SETTINGS, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
            ::SetForegroundWindow(running);
            if (::IsIconic(running))
                ::ShowWindow(running, SW_RESTORE);
        }
        return FALSE;
    }

    StartGdiPlus();
    CCoreVantor& services = CCoreVantor::GetInstance();
    if (!services.bInitialize())
        return FALSE;
    LangInitialize(50000, 50000, L"Language", nullptr, services.m_strDataFolder);
    if (FAILED(registration)) {
        CString code;
        code.Format(L"0x%08lX", (unsigned long)registration);
        services.Log(LogCallFail, L"the automation server could not be registered", L"CTessalyApp", L"InitInstance",
                     nullptr, -1, code);
    }

    CTessalyMain* main = new CTessalyMain;
    main->UseProgramEffects();
    g_pTessalyMain = main;
    m_pMainWnd = main;
    if (!main->CreateHidden())
        return FALSE;

    // Clients reach the program only now that the window that carries out
    // their calls and fires their events exists.
    if (command.forClient) {
        m_module.SetLastReleaseAction([this] {
            // No new client may reach a program that is about to end: COM
            // starts a fresh one for it instead.
            m_module.RevokeClassObjects();
            if (g_pTessalyMain && g_pTessalyMain->GetSafeHwnd())
                ::PostMessageW(g_pTessalyMain->GetSafeHwnd(), CTessalyMain::kClientsGoneMessage, 0, 0);
        });
    }
    if (FAILED(m_module.RegisterClassObjects()))
        return FALSE;
    return TRUE;
}

int CTessalyApp::ExitInstance()
{
    m_module.RevokeClassObjects();
    m_module.SetLastReleaseAction(nullptr);
    if (g_pTessalyMain) {
        CCoreVantor::GetInstance().bUninitialize();
        if (g_pTessalyMain->GetSafeHwnd())
            g_pTessalyMain->DestroyWindow();
    }
    if (m_hMutex) {
        // Lets a start that waits for this instance go on (fails harmlessly
        // in a start that never owned it).
        ::ReleaseMutex(m_hMutex);
        ::CloseHandle(m_hMutex);
        m_hMutex = nullptr;
    }
    if (g_pTessalyMain) {
        CTessalyMain* main = g_pTessalyMain;
        g_pTessalyMain = nullptr;
        m_pMainWnd = nullptr;
        delete main;
    }
    if (m_gdiplusToken) {
        Gdiplus::GdiplusShutdown(m_gdiplusToken);
        m_gdiplusToken = 0;
    }
    m_module.Detach();
    if (m_bOleStarted) {
        ::OleUninitialize();
        m_bOleStarted = FALSE;
    }
    const int code = CWinApp::ExitInstance();
    return m_nExitCode ? m_nExitCode : code;
}

BOOL CTessalyApp::OnIdle(LONG lCount)
{
    if (lCount <= 0 && g_pTessalyMain && g_pTessalyMain->GetSafeHwnd()) {
        if (CMainPane* pane = GetMainPane()) {
            CDlgToolbar& bar = pane->GetToolBar();
            if (bar.GetSafeHwnd()) {
                bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
                bar.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
            }
        }
    }
    return CWinApp::OnIdle(lCount);
}

void CTessalyApp::OnAppExit()
{
    if (g_pTessalyMain)
        g_pTessalyMain->ExitProgram();
}
