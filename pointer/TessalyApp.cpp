#include "pointer/TessalyApp.h"

#include "foundation/FatalExceptionFilter.h"
#include "framework/Wnd.h"

CTessalyApp::CTessalyApp() : CWinApp(L"Tessaly") {}

BOOL CTessalyApp::InitInstance()
{
    InstallFatalExceptionFilter();
    // The hidden window that will own the effects, hot keys and tray icon.
    CWnd* hidden = new CWnd;
    if (!hidden->CreateEx(0, AfxRegisterWndClass(0), L"Tessaly", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr)) {
        delete hidden;
        return FALSE;
    }
    m_pMainWnd = hidden;
    return TRUE;
}
