#include "whiteboard/app/MainFrame.h"

#include "framework/DC.h"
#include "framework/WinApp.h"

BEGIN_MESSAGE_MAP(CMainFrame, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CMainFrame::CreateFrame()
{
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                      reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return CreateEx(0, cls, AfxGetAppName(), WS_OVERLAPPEDWINDOW, 40, 40, 800, 600, nullptr, nullptr);
}

void CMainFrame::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(AfxGetAppName(), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CMainFrame::PostNcDestroy()
{
    // The frame is the last window: ending it ends the program.
    PostQuitMessage(0);
    delete this;
}
