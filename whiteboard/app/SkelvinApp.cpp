#include "whiteboard/app/SkelvinApp.h"

#include "foundation/FatalExceptionFilter.h"
#include "whiteboard/app/MainFrame.h"

CSkelvinApp::CSkelvinApp() : CWinApp(L"Quorvin") {}

BOOL CSkelvinApp::InitInstance()
{
    InstallFatalExceptionFilter();
    CMainFrame* frame = new CMainFrame;
    // A frame whose window could not be made (no display yet, say) has
    // already deleted itself in PostNcDestroy.
    if (!frame->CreateFrame())
        return FALSE;
    m_pMainWnd = frame;
    frame->ShowWindow(m_nCmdShow);
    frame->UpdateWindow();
    return TRUE;
}
