#include "whiteboard/tools/ScreenCoverWnd.h"

#include "foundation/UiLanguage.h"
#include "framework/DC.h"
#include "whiteboard/tools/ControlCenter.h"
#include "whiteboard/tools/ToolsPeers.h"
#include "whiteboard/tools/ToolsRes.h"

BEGIN_MESSAGE_MAP(CScreenCoverWnd, CToolWnd)
    ON_WM_ERASEBKGND()
    ON_WM_DISPLAYCHANGE()
    ON_WM_SIZE()
    ON_COMMAND(ID_TRANSPARENCY_OPAQUE, &CScreenCoverWnd::OnOpaque)
    ON_COMMAND(ID_TRANSPARENCY_30, &CScreenCoverWnd::On30)
    ON_COMMAND(ID_TRANSPARENCY_50, &CScreenCoverWnd::On50)
    ON_COMMAND(ID_TRANSPARENCY_80, &CScreenCoverWnd::On80)
    ON_COMMAND(ID_TOOL_COLOR_BLACK, &CScreenCoverWnd::OnBlack)
    ON_COMMAND(ID_COLOR_GRAY, &CScreenCoverWnd::OnGray)
    ON_COMMAND(ID_COLOR_NAVY, &CScreenCoverWnd::OnNavy)
    ON_COMMAND(ID_TOOL_CLOSE, &CScreenCoverWnd::OnCloseCommand)
    ON_COMMAND(IDC_TOOL_CLOSE, &CScreenCoverWnd::OnCloseCommand)
END_MESSAGE_MAP()

BOOL CScreenCoverWnd::CreateCover()
{
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, nullptr, nullptr, nullptr);
    int w = 0, h = 0;
    g_ControlCenter.GetWorkMonitorSize(&w, &h);
    m_rcWindow.SetRect(0, 0, w, h);
    if (!CreateEx(0, cls, L"", WS_POPUP, 0, 0, w, h, ToolsFrameWnd(), nullptr))
        return FALSE;
    g_ControlCenter.CenterOnWorkMonitor(GetSafeHwnd());
    return TRUE;
}

void CScreenCoverWnd::CreateCloseButton()
{
    m_btnClose.CreatePictureButton(this, IDC_TOOL_CLOSE, m_rcWindow.Width() - 58, 5, IDB_TOOL_CLOSE,
                                   LangGetText(L"36", L"Close the window"));
}

void CScreenCoverWnd::CloseCover()
{
    g_ControlCenter.ResetTool();
    m_btnClose.DestroyButton();
    DestroyWindow();
}

void CScreenCoverWnd::SetTransparency(int nPercent)
{
    ApplyLayeredAlpha(GetSafeHwnd(), AlphaFromTransparency(nPercent), FALSE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CScreenCoverWnd::ChangeTransparency(int nPercent)
{
    Transparency() = nPercent;
    SetTransparency(nPercent);
}

void CScreenCoverWnd::ChangeColor(COLORREF color)
{
    Color() = color;
    vUpdateRgn();
}

BOOL CScreenCoverWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, Color());
    return TRUE;
}

void CScreenCoverWnd::OnDisplayChange(UINT /*nImageDepth*/, int /*cxScreen*/, int /*cyScreen*/)
{
    RECT rc;
    g_ControlCenter.GetWorkMonitorRect(&rc);
    m_rcWindow.SetRect(0, 0, rc.right - rc.left, rc.bottom - rc.top);
    SetWindowPos(nullptr, rc.left, rc.top, m_rcWindow.Width(), m_rcWindow.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_btnClose.GetSafeHwnd())
        m_btnClose.SetWindowPos(nullptr, m_rcWindow.Width() - 58, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    vUpdateRgn();
}

void CScreenCoverWnd::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) {}
