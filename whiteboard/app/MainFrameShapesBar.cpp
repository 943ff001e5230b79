// The main frame's part of the shapes-and-gallery bar: the bar is made, kept
// and filled by the drawing tool bar's link; the frame decides where it
// floats, when it shows and what the next start remembers of it.
#include "whiteboard/app/MainFrame.h"

#include "foundation/UiLanguage.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/res/FrameRes.h"

namespace {
const int kShapesBarWidth = 200;
const int kShapesBarHeight = 300;
// From the working monitor's right edge, and from the top.
const int kShapesBarRightGap = 220;
const int kShapesBarTop = 100;

int WorkingMonitorWidth()
{
    const RECT rc = g_pToolsLink->GetWorkMonitorRect();
    if (rc.right > rc.left)
        return rc.right - rc.left;
    return ::GetSystemMetrics(SM_CXSCREEN);
}
} // namespace

BOOL CMainFrame::CreateShapesBar()
{
    const int x = WorkingMonitorWidth() - kShapesBarRightGap;
    const RECT rc = {x, kShapesBarTop, x + kShapesBarWidth, kShapesBarTop + kShapesBarHeight};
    if (!g_pDrawToolBarLink->CreateShapesBar(this, LangGetText(L"134", L"Shapes, Gallery"), rc))
        return FALSE;
    g_pDrawToolBarLink->LoadGalleryFolders();
    return TRUE;
}

HWND CMainFrame::GetShapesBarWnd() const
{
    return g_pDrawToolBarLink->GetShapesBarHwnd();
}

void CMainFrame::ShowShapesBar(BOOL bShow)
{
    if (HWND hBar = GetShapesBarWnd())
        ::ShowWindow(hBar, bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CMainFrame::OnShapesBar()
{
    HWND hBar = GetShapesBarWnd();
    ShowShapesBar(hBar == nullptr || !::IsWindowVisible(hBar));
}

void CMainFrame::OnUpdateShapesBar(CCmdUI* pCmdUI)
{
    HWND hBar = GetShapesBarWnd();
    pCmdUI->SetCheck(hBar && ::IsWindowVisible(hBar) ? 1 : 0);
}

void CMainFrame::CloseShapesBar()
{
    HWND hBar = GetShapesBarWnd();
    if (hBar == nullptr)
        return;
    CCoreVantor::GetInstance().m_option.m_bShapesBarVisible = ::IsWindowVisible(hBar) ? 1 : 0;
    g_pDrawToolBarLink->OnShapesBarFrameClose();
    ::SendMessageW(hBar, WM_CLOSE, 0, 0);
}
