/*
 * Keeps one pane object for the program and registers a link through which live zoom can ask for
 * the pane's and the tool bar's windows. Creation places the window from the stored rectangle,
 * makes it layered and top-most, and leaves it hidden until Follow shows it. Mouse moves and
 * activation raise the opacity through SetNear and start a timer, whose ticks fade the pane once
 * the cursor is away. A left click hands the place to the tool bar. DestroyMainPane goes through
 * WM_CLOSE, which closes the tool bar before the pane.
 */
#include "pointer/app/MainPane.h"

#include "foundation/Guarded.h"
#include "pointer/app/CoreVantor.h"
#include "pointer/app/MainPaneLink.h"
#include "pointer/app/TessalyMain.h"
#include "pointer/res/SettingsRes.h"
#include "pointer/res/TessalyRes.h"

#include <memory>

UINT CMainPane::s_nNearTimerMs = 1000;

namespace {

const UINT_PTR kNearTimer = 1;
const UINT_PTR kTopTimer = 3;
const UINT kTopMs = 5000;

std::unique_ptr<CMainPane> s_pane;

// Lets live zoom keep the pane and its tool bar above a full-screen picture.
class CMainPaneLinkImpl : public IMainPaneLink
{
public:
    HWND GetPaneWindow() override { return s_pane ? s_pane->GetSafeHwnd() : nullptr; }
    HWND GetToolBarWindow() override { return s_pane ? s_pane->GetToolBar().GetSafeHwnd() : nullptr; }
};

CMainPaneLinkImpl s_paneLink;

CTessalyOption& Option()
{
    return CCoreVantor::GetInstance().m_option;
}

} // namespace

void CreateMainPane()
{
    // A second call replaces the pane: the old window and its link go before the new object is
    // made.
    DestroyMainPane();
    s_pane.reset(new CMainPane);
    // A pane without a window is dropped at once, and the link is then left unset.
    if (!s_pane->CreatePane())
        s_pane.reset();
    else
        g_pMainPaneLink = &s_paneLink;
}

void DestroyMainPane()
{
    // The link is withdrawn before the window closes, so nobody is handed a window that is going
    // away. The comparison leaves another object's registration alone.
    if (g_pMainPaneLink == &s_paneLink)
        g_pMainPaneLink = nullptr;
    if (s_pane && s_pane->GetSafeHwnd())
        s_pane->SendMessage(WM_CLOSE);
    s_pane.reset();
}

CMainPane* GetMainPane()
{
    return s_pane.get();
}

CMainPane::CMainPane() : CDialog(IDD_MAIN_PANE), m_hIcon(nullptr)
{
}

CMainPane::~CMainPane()
{
    // Covers an object that goes away without WM_CLOSE. The windows are destroyed while the
    // members they use still exist, the icon last because painting draws it.
    if (m_toolBar.GetSafeHwnd())
        m_toolBar.DestroyWindow();
    if (m_hWnd)
        DestroyWindow();
    if (m_hIcon)
        ::DestroyIcon(m_hIcon);
}

BOOL CMainPane::CreatePane()
{
    if (!Create(IDD_MAIN_PANE, CWnd::GetDesktopWindow()))
        return FALSE;
    ShowWindow(SW_HIDE);
    return TRUE;
}

CPoint CMainPane::PlaceOnScreen(const CRect& stored, int width, int height)
{
    CPoint at(stored.left, stored.top);
    // Zero width means no position was stored. On a 1920 by 1080 screen the corner becomes 1920 -
    // 384 = 1536 across and 1080 / 5 = 216 down. A left edge of 2500 also comes back to 1536, a
    // negative one to 0.
    if (stored.right == stored.left) {
        at.x = width - width / 5;
        at.y = height / 5;
    }
    if (at.x < 0)
        at.x = 0;
    if (at.x > width)
        at.x = width - width / 5;
    if (at.y < 0)
        at.y = 0;
    if (at.y > height)
        at.y = height / 5;
    return at;
}

BOOL CMainPane::OnInitDialog()
{
    CDialog::OnInitDialog();
    Guarded(L"CMainPane", L"OnInitDialog", [&] {
        const int width = ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
        const int height = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
        CRect& stored = Option().m_rcToolBar;
        const CPoint at = PlaceOnScreen(stored, width, height);
        // The corrected corner is written back; a rectangle never stored
        // keeps its empty width, so the next start places it again.
        const int w = stored.Width(), h = stored.Height();
        stored.left = at.x;
        stored.top = at.y;
        stored.right = at.x + w;
        stored.bottom = at.y + h;

        m_hIcon = (HICON)::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_TESSALY), IMAGE_ICON, 24, 24, 0);
        if (m_toolTip.Create(this)) {
            m_toolTip.Activate(TRUE);
            m_toolTip.AddTool(this, L"Morvane Pro");
        }
        m_toolBar.CreateBar(this);

        // The layered style has to be set before SetNear, because SetLayeredWindowAttributes fails
        // on a window without it.
        ModifyStyleEx(WS_EX_APPWINDOW, WS_EX_LAYERED | WS_EX_TOOLWINDOW);
        // The 28 is the icon's 24 pixels plus the 2-pixel offset used in WM_PAINT on either side;
        // the frames come on top.
        const int cx = 2 * ::GetSystemMetrics(SM_CXDLGFRAME) + 28;
        const int cy = 2 * ::GetSystemMetrics(SM_CYDLGFRAME) + 30;
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, at.x, at.y, cx, cy, SWP_NOACTIVATE);
        SetNear(FALSE);
        SetTimer(kTopTimer, kTopMs);
    });
    return TRUE;
}

// The near timer runs only in the near state. Setting it again under the same identifier restarts
// its period, so steady mouse movement over the pane keeps postponing the away test.
void CMainPane::SetNear(BOOL isNear)
{
    if (!m_hWnd)
        return;
    ::SetLayeredWindowAttributes(m_hWnd, 0, isNear ? kNearAlpha : kFadedAlpha, LWA_ALPHA);
    if (isNear)
        SetTimer(kNearTimer, s_nNearTimerMs);
    else
        KillTimer(kNearTimer);
}

void CMainPane::Follow(BOOL fullScreenZoomOn)
{
    if (!m_hWnd)
        return;
    if (fullScreenZoomOn) {
        // Not while the tool bar stands in its place.
        if (!m_toolBar.GetSafeHwnd() || !m_toolBar.IsWindowVisible())
            ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    } else {
        ShowWindow(SW_HIDE);
    }
}

// The tool bar appears at the pane's own corner with its size unchanged. Its away timer starts
// here. Timer identifiers belong to a window, so this 3 does not clash with the pane's kTopTimer.
void CMainPane::ShowToolBar()
{
    if (!m_toolBar.GetSafeHwnd())
        return;
    CRect pane;
    GetWindowRect(&pane);
    ::SetWindowPos(m_toolBar.GetSafeHwnd(), HWND_TOPMOST, pane.left, pane.top, 0, 0, SWP_NOSIZE);
    m_toolBar.ShowWindow(SW_SHOW);
    m_toolBar.SetTimer(3, CDlgToolbar::s_nAwayTimerMs);
    ShowWindow(SW_HIDE);
}

BOOL CMainPane::IsCursorNear(HWND window)
{
    CRect around;
    ::GetWindowRect(window, &around);
    // With a double-click size of 4 by 4, the rectangle grows by 8 pixels on each side.
    around.InflateRect(2 * ::GetSystemMetrics(SM_CXDOUBLECLK), 2 * ::GetSystemMetrics(SM_CYDOUBLECLK));
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    return around.PtInRect(cursor);
}

void CMainPane::OnNearTimer()
{
    // While the pane is the foreground window it stays near wherever the cursor is; WM_ACTIVATE
    // fades it when it loses activation.
    if (::GetForegroundWindow() != m_hWnd && !IsCursorNear(m_hWnd))
        SetNear(FALSE);
}

BOOL CMainPane::PreTranslateMessage(MSG* pMsg)
{
    // Escape and Enter are swallowed here and get no further dialog handling.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN))
        return TRUE;
    if (m_toolTip.GetSafeHwnd()) {
        MSG copy = *pMsg;
        m_toolTip.SendMessage(TTM_RELAYEVENT, 0, (LPARAM)&copy);
    }
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CMainPane::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(m_hWnd, &paint);
        if (m_hIcon)
            ::DrawIconEx(dc, 2, 2, m_hIcon, 24, 24, 0, nullptr, DI_NORMAL);
        ::EndPaint(m_hWnd, &paint);
        if (pResult)
            *pResult = 0;
        return TRUE;
    }
    case WM_SETCURSOR:
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        if (pResult)
            *pResult = TRUE;
        return TRUE;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        // Leaves the switch instead of returning, so the base class still handles the message.
        SetNear(TRUE);
        break;
    case WM_ACTIVATE:
        SetNear(LOWORD(wParam) != WA_INACTIVE);
        break;
    case WM_LBUTTONDOWN:
        ShowToolBar();
        if (pResult)
            *pResult = 0;
        return TRUE;
    case WM_TIMER:
        if (wParam == kNearTimer) {
            OnNearTimer();
            return TRUE;
        }
        // Goes on top again every 5 seconds, in case another top-most window has covered the pane;
        // position, size and activation stay as they are.
        if (wParam == kTopTimer) {
            ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0,
                           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
            return TRUE;
        }
        break;
    case WM_CLOSE:
        if (m_toolBar.GetSafeHwnd())
            m_toolBar.SendMessage(WM_CLOSE);
        // Destroyed directly: a dialog's default answer to WM_CLOSE is a cancel command, and
        // OnCancel is empty here.
        DestroyWindow();
        if (pResult)
            *pResult = 0;
        return TRUE;
    default:
        break;
    }
    return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}
