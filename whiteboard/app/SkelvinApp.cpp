#include "whiteboard/app/SkelvinApp.h"

#include "foundation/FatalExceptionFilter.h"
#include "whiteboard/app/MainFrame.h"

CSkelvinApp::CSkelvinApp() : CWinApp(L"Quorvin") {}

BOOL CSkelvinApp::InitInstance()
{
    InstallFatalExceptionFilter();
    CMainFrame* frame = new CMainFrame;
    if (!frame->CreateFrame()) {
        delete frame;
        return FALSE;
    }
    m_pMainWnd = frame;
    frame->ShowWindow(m_nCmdShow);
    frame->UpdateWindow();
    return TRUE;
}
