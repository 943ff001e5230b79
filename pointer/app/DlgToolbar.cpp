/*
 * Runs the live-zoom tool bar window: it builds the buttons and their drop-down menus, works out
 * command states and carries commands out on the main window object. WM_COMMAND messages go from
 * OnWndMsg through RunChosen to RunCommand, which refreshes the buttons after a command it
 * handled. GetCommandState supplies the states for buttons and loaded menus alike, reading
 * g_pTessalyMain and the option record. A timer started on activation hides the bar once the
 * cursor is away and puts the main pane in its place.
 */
#include "pointer/app/DlgToolbar.h"

#include "foundation/AutoUpdate.h"
#include "foundation/Guarded.h"
#include "foundation/WebLink.h"
#include "pointer/app/CoreVantor.h"
#include "pointer/app/HelpViewer.h"
#include "pointer/app/MainPane.h"
#include "pointer/app/TessalyMain.h"
#include "pointer/res/SettingsRes.h"
#include "pointer/res/TessalyRes.h"

#include <commctrl.h>
#include <shellapi.h>

// Read each time the window is activated, so a new value takes effect at the next activation, not
// on a timer already running.
UINT CDlgToolbar::s_nAwayTimerMs = 5000;

namespace {

const UINT_PTR kAwayTimer = 3;
const UINT kIdleUpdateMessage = 0x0363;
// StepZoom's step and limits: 100 goes up to 150, while 980 stops at 1000 rather than reaching
// 1030.
const int kZoomStep = 50;
const int kZoomMin = 100;
const int kZoomMax = 1000;

const UINT kBarId = 0xE800;

// A button whose arrow (Menu: its whole face) drops down the menu of its
// command's identifier, loaded afresh each time with the commands' states
// and pictures.
class CLiveZoomMenuButton : public CBCGPToolbarMenuButton
{
public:
    CLiveZoomMenuButton(UINT id, HMENU shape, BOOL defaultCommand)
        : CBCGPToolbarMenuButton(id, shape, -1, defaultCommand)
    {
    }

    // TRUE means the menu was shown, not that something was chosen: TrackPopupMenu returns 0 when
    // the user dismisses it, and *pnCmd is then 0. Callers have to test both.
    BOOL OpenPopupMenu(CWnd* pWnd, UINT* pnCmd) override
    {
        *pnCmd = 0;
        if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
            return FALSE;
        HMENU menu = CDlgToolbar::LoadCommandMenu(m_nID);
        // The popup belongs to the loaded menu, so destroying the menu frees both. It must not be
        // destroyed before tracking ends.
        HMENU popup = menu ? ::GetSubMenu(menu, 0) : nullptr;
        if (popup == nullptr) {
            if (menu)
                ::DestroyMenu(menu);
            return FALSE;
        }
        CBCGPToolBar::SetMenuImages(popup);
        // A copy, because ClientToScreen converts in place and m_rect has to stay in the bar's
        // coordinates.
        CRect rc = m_rect;
        pWnd->ClientToScreen(&rc);
        *pnCmd = static_cast<UINT>(::TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_LEFTBUTTON,
                                                    rc.left, rc.bottom, 0, pWnd->GetSafeHwnd(), nullptr));
        ::DestroyMenu(menu);
        return TRUE;
    }
};

CTessalyOption& Option()
{
    return CCoreVantor::GetInstance().m_option;
}

// The mode of the running magnifier, -1 while it is off.
int RunningZoomMode()
{
    if (!g_pTessalyMain || !g_pTessalyMain->m_bLiveZoomOn || !g_pTessalyMain->GetLiveZoomEffect())
        return -1;
    return g_pTessalyMain->GetLiveZoomEffect()->GetMode();
}

} // namespace

CDlgToolbar::CDlgToolbar()
    : CDialog(IDD_LIVEZOOM_TOOLBAR), m_pPane(nullptr), m_hIcon(nullptr), m_nBalloonKind(1),
      m_bManualCheck(FALSE), m_bTrayIcon(FALSE)
{
}

CDlgToolbar::~CDlgToolbar()
{
    // The icon was loaded without LR_SHARED, so this object owns it and has to destroy it.
    if (m_hIcon)
        ::DestroyIcon(m_hIcon);
}

// Create runs OnInitDialog, which builds and places the bar; the window then stays hidden until
// something shows it. The pane is only referred to, and the destructor does not delete it.
BOOL CDlgToolbar::CreateBar(CMainPane* pane)
{
    m_pPane = pane;
    if (!Create(IDD_LIVEZOOM_TOOLBAR, CWnd::GetDesktopWindow()))
        return FALSE;
    ShowWindow(SW_HIDE);
    return TRUE;
}

BOOL CDlgToolbar::OnInitDialog()
{
    CDialog::OnInitDialog();
    Guarded(L"CDlgToolbar", L"OnInitDialog", [&] {
        m_hIcon = (HICON)::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_TESSALY), IMAGE_ICON, 0, 0,
                                      LR_DEFAULTSIZE);
        if (m_hIcon) {
            // The same image serves as the large icon (TRUE) and the small one (FALSE).
            SetIcon(m_hIcon, TRUE);
            SetIcon(m_hIcon, FALSE);
        }
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        CreateToolBar();
        ModifyStyle(WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0);
        SetWindowText(L"Live Zoom");
        UpdateButtons();
    });
    return TRUE;
}

void CDlgToolbar::CreateToolBar()
{
    // On failure m_bar has no window. The dialog still opens, and UpdateButtons tests for this
    // case.
    if (!m_bar.CreateEx(this, 0, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS, CRect(1, 1, 1, 1), kBarId)) {
        if (g_pAppVantor)
            g_pAppVantor->Log(LogCallFail, L"the tool bar cannot be created", L"CDlgToolbar", L"CreateToolBar");
        return;
    }
    m_bar.SetWindowText(L"Standard");
    // Pictures with alpha where the system blends them; else the opaque
    // set of every command, for the bar and the menus alike.
    BOOL loaded = FALSE;
    if (CBCGPToolBar::Is32BitTransparencySupported()) {
        loaded = m_bar.LoadToolBar(IDR_LZ_TOOLBAR);
        CBCGPToolBar::AddToolBarForImageCollection(IDR_LZ_MENU_IMAGES, IDB_LZ_MENU_IMAGES);
    } else {
        loaded = m_bar.LoadToolBarImagesOf(IDR_LZ_TOOLBAR, IDR_LZ_TOOLBAR_ALL);
        CBCGPToolBar::AddToolBarForImageCollection(IDR_LZ_TOOLBAR_ALL);
    }
    if (!loaded && g_pAppVantor)
        g_pAppVantor->Log(LogCallFail, L"the tool bar's buttons cannot be loaded", L"CDlgToolbar", L"CreateToolBar");
    // Zoom In and Pointer keep their own command on the face; Menu has none.
    const struct
    {
        UINT id;
        BOOL defaultCommand;
    } drops[] = {{ID_LZ_ZOOM_IN, TRUE}, {ID_LZ_POINTER, TRUE}, {ID_LZ_MENU, FALSE}};
    // The loaded menu only supplies a copied shape and is destroyed at once. If it cannot be
    // loaded, the plain button stays in the bar.
    for (const auto& drop : drops) {
        HMENU menu = ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(drop.id));
        HMENU shape = menu ? CBCGPToolbarMenuButton::CopyMenu(::GetSubMenu(menu, 0)) : nullptr;
        if (menu)
            ::DestroyMenu(menu);
        if (shape)
            m_bar.ReplaceButton(drop.id, new CLiveZoomMenuButton(drop.id, shape, drop.defaultCommand));
    }
    // The client area holds exactly the bar.
    const CSize size = m_bar.CalcFixedLayout(FALSE, TRUE);
    m_bar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // The difference between window and client size is the frame, which is added to the bar's
    // size. With a bar 300 wide, a window of 216 and a client area of 200, the new width is 300 +
    // 216 - 200 = 316. Only the position comes from the stored rectangle, not the size.
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    const CRect& stored = Option().m_rcToolBar;
    ::SetWindowPos(m_hWnd, nullptr, stored.left, stored.top, size.cx + window.Width() - client.Width(),
                   size.cy + window.Height() - client.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_bar.AdjustLayout();
}

// The callback's wParam is the icon's identifier and its lParam the mouse or balloon message. A
// left click goes through the pane when that has a window, and otherwise shows the bar directly.
void CDlgToolbar::OnTaskBarN(WPARAM iconId, LPARAM mouseMessage)
{
    if (iconId != ID_LZ_TASKBAR_ICON)
        return;
    switch (mouseMessage) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (m_pPane && m_pPane->GetSafeHwnd())
            m_pPane->ShowToolBar();
        else
            ShowWindow(SW_SHOW);
        break;
    case WM_RBUTTONUP: ShowTrayMenu(); break;
    case NIN_BALLOONUSERCLICK: OnBalloonClick(); break;
    default: break;
    }
}

// Only the items directly in the first popup are updated. Returns null when the menu resource
// cannot be loaded.
HMENU CDlgToolbar::LoadCommandMenu(UINT menuId)
{
    HMENU menu = ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(menuId));
    HMENU popup = menu ? ::GetSubMenu(menu, 0) : nullptr;
    const int count = popup ? ::GetMenuItemCount(popup) : 0;
    for (int i = 0; i < count; ++i) {
        const UINT id = ::GetMenuItemID(popup, i);
        BOOL enabled = TRUE, checked = FALSE;
        // GetMenuItemID gives -1 for an item that opens a submenu. Such items, and commands
        // GetCommandState does not know, keep the state the resource gave them.
        if (id == UINT(-1) || !GetCommandState(id, enabled, checked))
            continue;
        ::EnableMenuItem(popup, i, MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
        ::CheckMenuItem(popup, i, MF_BYPOSITION | (checked ? MF_CHECKED : MF_UNCHECKED));
    }
    return menu;
}

// The owner must be in the foreground, or the menu would stay open when the user clicks elsewhere;
// the WM_NULL posted afterwards completes that known arrangement for tray menus. Without
// TPM_RETURNCMD the choice arrives at the owner as WM_COMMAND. The bar is the owner only when
// there is no main window.
void CDlgToolbar::ShowTrayMenu()
{
    HMENU menu = LoadCommandMenu(IDR_TESSALY_MENU);
    if (!menu)
        return;
    if (HMENU tray = ::GetSubMenu(menu, 0)) {
        POINT at;
        ::GetCursorPos(&at);
        // The menu's commands reach the main window, which owns them.
        HWND owner = g_pTessalyMain && g_pTessalyMain->GetSafeHwnd() ? g_pTessalyMain->GetSafeHwnd() : m_hWnd;
        ::SetForegroundWindow(owner);
        ::TrackPopupMenu(tray, TPM_RIGHTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr);
        ::PostMessageW(owner, WM_NULL, 0, 0);
    }
    ::DestroyMenu(menu);
}

// The cast gives null when the button is absent or is a plain one, and then nothing opens. A
// choice goes back through RunChosen, just like a click in the bar.
void CDlgToolbar::ShowDropDown(UINT buttonId)
{
    auto* button = dynamic_cast<CBCGPToolbarMenuButton*>(m_bar.GetButton(m_bar.CommandToIndex(buttonId)));
    UINT choice = 0;
    if (button && button->OpenPopupMenu(&m_bar, &choice) && choice != 0)
        RunChosen(choice);
}

// Exit is posted rather than sent, so this handler returns before the main window acts on it.
void CDlgToolbar::RunChosen(UINT id)
{
    if (RunCommand(id))
        return;
    // Exit belongs to the main window, which ends the program.
    if (id == ID_APP_EXIT_TESSALY && g_pTessalyMain && g_pTessalyMain->GetSafeHwnd())
        ::PostMessageW(g_pTessalyMain->GetSafeHwnd(), WM_COMMAND, id, 0);
}

BOOL CDlgToolbar::PaintIcon()
{
    // Leaving before BeginPaint keeps the update region intact, so the base class can paint a
    // window that is not minimised.
    if (!IsIconic())
        return FALSE;
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    ::SendMessageW(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    CRect client;
    GetClientRect(&client);
    // Half the spare room goes on each side, with one added before halving: a client width of 40
    // and an icon of 32 give (40 - 32 + 1) / 2 = 4.
    const int cx = ::GetSystemMetrics(SM_CXICON), cy = ::GetSystemMetrics(SM_CYICON);
    if (m_hIcon)
        ::DrawIcon(dc, (client.Width() - cx + 1) / 2, (client.Height() - cy + 1) / 2, m_hIcon);
    ::EndPaint(m_hWnd, &ps);
    return TRUE;
}

void CDlgToolbar::OpenWebPage(UINT stringId)
{
    // The pages are settings of the build: still, only a web address is
    // handed to the shell.
    CString address;
    address.LoadString(stringId);
    OpenWebLink(m_hWnd, address);
}

BOOL CDlgToolbar::GetCommandState(UINT id, BOOL& enabled, BOOL& checked)
{
    // The outputs are preset to enabled and unchecked, so each case below sets only what differs.
    // They keep these values when the function returns FALSE.
    enabled = TRUE;
    checked = FALSE;
    if (!g_pTessalyMain)
        return FALSE;
    const CTessalyMain& main = *g_pTessalyMain;
    const CTessalyOption& option = Option();
    const BOOL available = main.IsLiveZoomAvailable();
    switch (id) {
    // Clicks, keystrokes and drawing are each enabled only while their own standalone option is
    // set.
    case ID_LZ_MOUSE_CLICKS: checked = main.m_bClicksOn; enabled = option.m_bClicksStandalone != 0; break;
    case ID_LZ_KEYSTROKES: checked = main.m_bKeystrokesOn; enabled = option.m_bKeystrokesStandalone != 0; break;
    case ID_LZ_LIVE_DRAW: checked = main.m_bLiveDrawOn; enabled = option.m_bLiveDrawStandalone != 0; break;
    // One flag and one type describe the pointer effect, so at most one of these three is checked.
    // With the spotlight on, ID_LZ_SPOTLIGHT and ID_LZ_POINTER are checked and the other two are
    // not.
    case ID_LZ_SPOTLIGHT: checked = main.m_bPointerOn && main.m_nPointerType == PointerSpotlight; break;
    case ID_LZ_HIGHLIGHT: checked = main.m_bPointerOn && main.m_nPointerType == PointerHighlight; break;
    case ID_LZ_POINTER_PICTURE: checked = main.m_bPointerOn && main.m_nPointerType == PointerPicture; break;
    case ID_LZ_POINTER: checked = main.m_bPointerOn; break;
    case ID_LZ_FULL_SCREEN: checked = RunningZoomMode() == LiveZoomFullScreen; enabled = available; break;
    case ID_LZ_LENS: checked = RunningZoomMode() == LiveZoomLens; enabled = available; break;
    case ID_LZ_WINDOW: checked = RunningZoomMode() == LiveZoomWindow; enabled = available; break;
    // Zooming in is offered while the magnifier is off, because RunCommand then starts it. Zooming
    // out needs a running one.
    case ID_LZ_ZOOM_IN: enabled = available; break;
    case ID_LZ_ZOOM_OUT: enabled = main.m_bLiveZoomOn; break;
    case ID_LZ_CLOSE:
    case ID_LZ_MENU: break;
    default: return FALSE;
    }
    return TRUE;
}

void CDlgToolbar::UpdateButtons()
{
    // RunCommand can get here without a window, and CreateToolBar may have failed, so the bar's
    // window is tested first.
    if (m_bar.GetSafeHwnd())
        m_bar.UpdateButtons(FALSE);
}

BOOL CDlgToolbar::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // As in MFC, this code with a CCmdUI in pExtra and no handler info asks for a command's state.
    // TRUE tells the caller the state is set; other requests, and commands not known here, go on
    // to the base class.
    if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI) && pExtra && !pHandlerInfo) {
        BOOL enabled = TRUE, checked = FALSE;
        if (GetCommandState(nID, enabled, checked)) {
            CCmdUI* state = static_cast<CCmdUI*>(pExtra);
            state->Enable(enabled);
            state->SetCheck(checked ? 1 : 0);
            return TRUE;
        }
    }
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDlgToolbar::StepZoom(int delta)
{
    CLiveZoomImplementBase* zoom = g_pTessalyMain ? g_pTessalyMain->GetLiveZoomEffect() : nullptr;
    if (!zoom)
        return;
    // A level of zero or less from the effect is replaced by the stored one before stepping.
    int level = zoom->GetZoomLevel();
    if (level <= 0)
        level = Option().m_nZoomLevel;
    level += delta;
    if (level < kZoomMin)
        level = kZoomMin;
    if (level > kZoomMax)
        level = kZoomMax;
    // The limited level is applied before the switch-off test. From 120, a step of -50 gives 70,
    // which is raised to 100, and the magnifier is then turned off.
    zoom->SetZoomLevel(level);
    // Zoomed all the way out there is nothing left to magnify.
    if (delta < 0 && level <= kZoomMin)
        g_pTessalyMain->ToggleLiveZoomFor(LiveZoomOff, -1);
}

// TRUE means the identifier is known, even if the command had nothing to do, such as zooming out
// with the magnifier off. FALSE lets RunChosen try the exit command.
BOOL CDlgToolbar::RunCommand(UINT id)
{
    if (!g_pTessalyMain)
        return FALSE;
    CTessalyMain& main = *g_pTessalyMain;
    switch (id) {
    case ID_LZ_ZOOM_OUT:
        if (main.m_bLiveZoomOn)
            StepZoom(-kZoomStep);
        break;
    // With the magnifier off this starts it in the stored mode and takes no zoom step.
    case ID_LZ_ZOOM_IN:
        if (main.m_bLiveZoomOn)
            StepZoom(kZoomStep);
        else
            main.ToggleLiveZoom(Option().m_nZoomMode);
        break;
    case ID_LZ_LIVE_DRAW: main.ToggleLiveDraw(); break;
    case ID_LZ_CLOSE: CloseBar(); break;
    case ID_LZ_MOUSE_CLICKS: main.ToggleMouseClicks(); break;
    case ID_LZ_KEYSTROKES: main.ToggleKeystrokes(); break;
    case ID_LZ_SPOTLIGHT: main.TogglePointer(PointerSpotlight); break;
    case ID_LZ_HIGHLIGHT: main.TogglePointer(PointerHighlight); break;
    case ID_LZ_POINTER_PICTURE:
        main.TogglePointer(PointerPicture);
        if (m_hWnd)
            RedrawWindow();
        break;
    // While an effect is on, its own type is passed, so the toggle applies to the running effect.
    // While none is on, the picture pointer is asked for.
    case ID_LZ_POINTER: main.TogglePointer(main.m_bPointerOn ? main.m_nPointerType : PointerPicture); break;
    case ID_LZ_FULL_SCREEN:
    case ID_LZ_LENS:
    case ID_LZ_WINDOW: {
        // RunCommand does not consult the enable state, so availability is tested here as well.
        if (!main.IsLiveZoomAvailable())
            break;
        const int mode = id == ID_LZ_FULL_SCREEN ? LiveZoomFullScreen : id == ID_LZ_LENS ? LiveZoomLens : LiveZoomWindow;
        if (!main.m_bLiveZoomOn) {
            main.ToggleLiveZoom(mode);
        } else if (RunningZoomMode() == mode) {
            main.ToggleLiveZoom(mode);
        } else {
            // Switching to another mode goes to the running effect directly rather than through
            // ToggleLiveZoom, so the state change is announced here by hand.
            main.GetLiveZoomEffect()->ChangeMode(mode);
            main.FireStateChanged();
        }
        break;
    }
    case ID_SHOW_SETTINGS: main.OpenSettings(); break;
    case ID_LZ_HELP_CONTENTS: OpenTessalyHelp(0x0000 /* HH_DISPLAY_TOPIC */, 0); break;
    case ID_APP_ABOUT_TESSALY: CCoreVantor::GetInstance().ShowAboutBox(); break;
    case ID_LZ_WEB_SITE: OpenWebPage(IDS_LZ_PRODUCT_PAGE); break;
    case ID_LZ_EDITION_COMPARISON: OpenWebPage(IDS_LZ_COMPARISON_PAGE); break;
    case ID_LZ_CHECK_UPGRADE: CheckForUpgrade(); break;
    case ID_LZ_MENU:
        // The button has no command of its own: its face drops the menu too.
        if (m_hWnd)
            ShowDropDown(ID_LZ_MENU);
        break;
    default: return FALSE;
    }
    // Runs after each handled command, so checks and greying follow the new state at once.
    UpdateButtons();
    return TRUE;
}

// The window is only hidden and can be shown again; WM_CLOSE is what destroys it.
void CDlgToolbar::CloseBar()
{
    if (g_pTessalyMain && g_pTessalyMain->m_bLiveZoomOn)
        g_pTessalyMain->ToggleLiveZoomFor(LiveZoomOff, -1);
    if (m_hWnd)
        ShowWindow(SW_HIDE);
}

// The timer repeats until a tick finds the cursor away. With a period of 5000 ms, a cursor that
// leaves just after a tick has almost five seconds to return, and one that leaves just before a
// tick hardly any.
void CDlgToolbar::OnAwayTimer()
{
    if (CMainPane::IsCursorNear(m_hWnd))
        return;
    KillTimer(kAwayTimer);
    ShowWindow(SW_HIDE);
    if (!m_pPane || !m_pPane->GetSafeHwnd())
        return;
    // A hidden window keeps its rectangle, so it can still be read here. The pane is moved to the
    // bar's corner before it is shown, which keeps it from appearing at its old place, and it is
    // shown without taking the focus.
    CRect bar;
    GetWindowRect(&bar);
    ::SetWindowPos(m_pPane->GetSafeHwnd(), HWND_TOPMOST, bar.left, bar.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    if (g_pTessalyMain && g_pTessalyMain->m_bLiveZoomOn)
        ::ShowWindow(m_pPane->GetSafeHwnd(), SW_SHOWNOACTIVATE);
    m_pPane->SetNear(FALSE);
}

// CreateToolBar reads the position back from this option when the window is next built.
void CDlgToolbar::StoreRect()
{
    CRect rect;
    GetWindowRect(&rect);
    Option().m_rcToolBar = rect;
}

// Swallows Escape and Enter for the window and its children, so the dialog's default key handling
// does not see them.
BOOL CDlgToolbar::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN)
        && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

// TRUE ends the handling here; a case that breaks out goes on to the base class. pResult may be
// null, so it is tested before each write.
BOOL CDlgToolbar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_COMMAND:
        // The bar's buttons and menus send their commands without a control.
        if (lParam == 0) {
            // The low word is the command's identifier; the high word only tells an accelerator
            // from a menu.
            RunChosen(LOWORD(wParam));
            if (pResult)
                *pResult = 0;
            return TRUE;
        }
        break;
    case kIdleUpdateMessage:
        UpdateButtons();
        if (pResult)
            *pResult = 0;
        return TRUE;
    case WM_ACTIVATE:
        // Setting a timer that already runs restarts it, so each activation gives a full period
        // before the first away test.
        if (LOWORD(wParam) != WA_INACTIVE)
            SetTimer(kAwayTimer, s_nAwayTimerMs);
        break;
    case WM_TIMER:
        if (wParam == kAwayTimer) {
            OnAwayTimer();
            return TRUE;
        }
        break;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of wParam itself, so they are masked off: 0xF063 becomes
        // 0xF060, SC_CLOSE. Handling both commands here makes the caption's close button hide the
        // bar rather than destroy it.
        if ((wParam & 0xFFF0) == SC_MINIMIZE || (wParam & 0xFFF0) == SC_CLOSE) {
            KillTimer(kAwayTimer);
            CloseBar();
            if (pResult)
                *pResult = 0;
            return TRUE;
        }
        break;
    case WM_AUTOUPDATE_VERSION:
        Guarded(L"CDlgToolbar", L"OnUpdateVersion", [&] { OnUpdateVersion(); });
        if (pResult)
            *pResult = 0;
        return TRUE;
    case WM_AUTOUPDATE_NOTICE:
        Guarded(L"CDlgToolbar", L"OnUpdateNotice", [&] { OnUpdateNotice(); });
        if (pResult)
            *pResult = 0;
        return TRUE;
    case WM_LZ_TASKBAR_NOTIFY:
        Guarded(L"CDlgToolbarBase", L"OnTaskBarN", [&] { OnTaskBarN(wParam, lParam); });
        if (pResult)
            *pResult = 0;
        return TRUE;
    case WM_PAINT:
        // Only a minimised window is painted here; otherwise the base class handles the message.
        if (PaintIcon()) {
            if (pResult)
                *pResult = 0;
            return TRUE;
        }
        break;
    case WM_CLOSE: {
        // The window and identifier together name the tray icon, so it is removed while the window
        // still exists. For an icon that was never added the call merely fails.
        NOTIFYICONDATAW icon = {};
        icon.cbSize = sizeof(icon);
        icon.hWnd = m_hWnd;
        icon.uID = ID_LZ_TASKBAR_ICON;
        ::Shell_NotifyIconW(NIM_DELETE, &icon);
        // Must come before DestroyWindow, after which there is no rectangle left to read.
        StoreRect();
        DestroyWindow();
        if (pResult)
            *pResult = 0;
        return TRUE;
    }
    default:
        break;
    }
    return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}
