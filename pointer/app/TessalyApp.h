// The pointer program's application object: an out-of-process automation
// server that answers the registration switches, keeps to one running
// instance per desktop, carries out the uninstaller's switches, and builds
// the hidden main window that owns everything else.
#pragma once

#include "framework/WinApp.h"
#include "pointer/app/TessalyModule.h"

class CTessalyMain;

class CTessalyApp : public CWinApp
{
public:
    CTessalyApp();
    BOOL InitInstance() override;
    int ExitInstance() override;
    // The live-zoom tool bar is not a child of the (hidden) main window, so
    // the framework's idle update never reaches it: it is sent there too.
    BOOL OnIdle(LONG lCount) override;

    // The Exit command: hot keys off, every effect off, the window closes.
    void OnAppExit();

    // The running instance's main window: every top-level window is asked
    // with the instance message; null when none answers.
    static HWND FindRunningInstance();

    static const wchar_t kMutexName[];
    // How long a start for a client waits for an instance that is ending.
    static const DWORD kEndingInstanceWaitMs = 20000;

private:
    static BOOL CALLBACK EnumInstanceWindowsProc(HWND hwnd, LPARAM lParam);
    BOOL StartGdiPlus();

    HANDLE m_hMutex;
    ULONG_PTR m_gdiplusToken;
    BOOL m_bOleStarted;
    int m_nExitCode;
    CTessalyModule m_module;
};
