/*
 * Runs the program's main window, which covers the working monitor without a caption for drawing
 * on the screen and becomes a captioned or full-screen board for other pages. Commands come in
 * through the message map and go on to the active document or to the shared links for the view,
 * tools, drawing tool bar and desk bar. LayoutForPage picks the layout from the page id,
 * ApplyLayout changes styles, bars and size, and RecalcLayout fits the view into the space left.
 * OnCreate must have run before CreateToolbarAndTrayIcon, which needs the window handle, and
 * OnClose removes the icon and bars before the window is destroyed.
 */
#include "whiteboard/app/MainFrame.h"

#include "engine/model/FOFormProperties.h"
#include "engine/view/FOMultiPageView.h"
#include "foundation/FileMapping.h"
#include "foundation/DlgUpgrade.h"
#include "foundation/Guarded.h"
#include "foundation/Monitors.h"
#include "foundation/ShellOpen.h"
#include "foundation/UiLanguage.h"
#include "framework/BCGPSliderButton.h"
#include "framework/DocTemplate.h"
#include "framework/WinApp.h"
#include "framework/WndMessages.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/ColorMenuButton.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/ExtDataModel.h"
#include "whiteboard/app/FrameToolbarReset.h"
#include "whiteboard/app/HelpFile.h"
#include "whiteboard/app/OBackShape.h"
#include "whiteboard/app/PageImages.h"
#include "whiteboard/app/PageRemovalQuestion.h"
#include "whiteboard/app/SkelvinApp.h"
#include "whiteboard/app/SkelvinDoc.h"
#include "whiteboard/app/UpdateCheck.h"
#include "whiteboard/app/WorkMonitor.h"
#include "whiteboard/res/DrawToolBarRes.h"
#include "whiteboard/res/FrameRes.h"

#include <commctrl.h>
#include <commdlg.h>

#include <system_error>

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

namespace {

const UINT WM_OPEN_PENDING_FILE = WM_APP + 0x2034;
// Sent by the tool bars when one of them gives up the activation.
const UINT g_nToolbarDeactiveMessage = ::RegisterWindowMessageW(L"BCGM_TOOLBARDEACTIVE");
// Sent by a tool bar that has loaded its buttons.
const UINT g_nResetToolbarMessage = BCGPGetResetToolbarMessage();
const int kPageBarHeight = 30;
const int kPageComboWidth = 50;

// Null when there is no application object or it is of another class, so callers test the result.
CSkelvinApp* App()
{
    return dynamic_cast<CSkelvinApp*>(AfxGetApp());
}

// The path a second start wrote into the shared block: UTF-16 up to the
// first zero character (the block is at least one character longer than
// any path written into it).
CString ReadHandedOverPath()
{
    CString path;
    HANDLE mapping = ::OpenFileMappingW(FILE_MAP_READ, FALSE, SKELVIN_OPENFILE_MAPFILE);
    if (!mapping)
        return path;
    // A length of 0 maps the whole block, since the reader is not told how long it is.
    if (const void* view = ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0)) {
        MEMORY_BASIC_INFORMATION info = {};
        // The size of the mapped region bounds the search for the terminator: 4096 bytes give 2048
        // characters. If the query fails the size is 0, the loop does not run and the path stays
        // empty.
        const size_t bytes = ::VirtualQuery(view, &info, sizeof info) ? info.RegionSize : 0;
        const wchar_t* text = static_cast<const wchar_t*>(view);
        const size_t chars = bytes / sizeof(wchar_t);
        size_t length = 0;
        while (length < chars && text[length] != 0)
            ++length;
        // Only text whose zero character was found inside the region is taken; unterminated text
        // leaves the path empty.
        if (length < chars)
            path = CString(text, (int)length);
        ::UnmapViewOfFile(view);
    }
    ::CloseHandle(mapping);
    return path;
}

} // namespace

// Some command ranges below start and end at the same ID. Their handlers take the command ID as an
// argument, which ON_COMMAND does not pass, so one handler can serve several separate IDs.
BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_REGISTERED_MESSAGE(g_nInstanceSearchMessage, &CMainFrame::OnInstanceSearch)
    ON_REGISTERED_MESSAGE(g_nToolbarDeactiveMessage, &CMainFrame::OnToolbarDeactive)
    ON_REGISTERED_MESSAGE(g_nResetToolbarMessage, &CMainFrame::OnResetToolbar)
    ON_MESSAGE(WM_SKELVIN_OPENFILE, &CMainFrame::OnOpenFileHandedOver)
    ON_MESSAGE(WM_OPEN_PENDING_FILE, &CMainFrame::OnOpenPendingFile)
    ON_WM_CLOSE()
    ON_WM_QUERYENDSESSION()
    ON_WM_SYSCOMMAND()
    ON_WM_TIMER()
    ON_WM_DISPLAYCHANGE()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_HOTKEY()
    ON_WM_MEASUREITEM()
    ON_WM_DRAWITEM()
    ON_COMMAND_RANGE(CColorMenuButton::kFirstColourId, CColorMenuButton::kMoreColoursId, &CMainFrame::OnColourGrid)
    ON_MESSAGE(WM_TRAY_NOTIFY, &CMainFrame::OnTrayNotify)
    ON_MESSAGE(3024, &CMainFrame::OnUpdateVersion)
    ON_MESSAGE(3025, &CMainFrame::OnUpdateNotice)
    ON_MESSAGE(1218, &CMainFrame::OnColorBar)
    ON_COMMAND(ID_SHOW_DRAW_TOOLBAR, &CMainFrame::OnShowDrawToolBar)
    ON_COMMAND(ID_SHAPES_BAR, &CMainFrame::OnShapesBar)
    ON_UPDATE_COMMAND_UI(ID_SHAPES_BAR, &CMainFrame::OnUpdateShapesBar)
    ON_COMMAND(ID_TRANSPARENCY_SLIDER, &CMainFrame::OnTransparencySlider)
    ON_COMMAND(ID_SCREEN_DRAW, &CMainFrame::OnScreenDraw)
    ON_COMMAND_RANGE(ID_MAGNIFIER, ID_CURTAIN, &CMainFrame::OnToolCommand)
    ON_COMMAND_RANGE(ID_BLANK_SCREEN, ID_BLANK_SCREEN, &CMainFrame::OnToolCommand)
    ON_COMMAND_RANGE(ID_SCREEN_ZOOM, ID_SCREEN_ZOOM, &CMainFrame::OnToolCommand)
    ON_COMMAND_RANGE(ID_MEETING_TIMER, ID_MEETING_TIMER, &CMainFrame::OnToolCommand)
    ON_UPDATE_COMMAND_UI(ID_MAGNIFIER, &CMainFrame::OnUpdateMagnifier)
    ON_COMMAND_RANGE(ID_WHITEBOARD, ID_WHITEBOARD, &CMainFrame::OnDrawToolBarCommand)
    ON_COMMAND_RANGE(ID_OSK, ID_OSK, &CMainFrame::OnDrawToolBarCommand)
    ON_COMMAND_RANGE(ID_DESKTOP_CLOCK, ID_DESKTOP_CLOCK, &CMainFrame::OnDrawToolBarCommand)
    ON_COMMAND_RANGE(ID_ARROW_POINTER, ID_ARROW_POINTER, &CMainFrame::OnDrawToolBarCommand)
    ON_COMMAND_RANGE(ID_CAPTURE_SCREEN, ID_CAPTURE_REGION, &CMainFrame::OnDrawToolBarCommand)
    ON_COMMAND_RANGE(ID_POINTER_PICTURE, ID_POINTER_SETTINGS, &CMainFrame::OnPointerCommand)
    ON_COMMAND_RANGE(ID_POINTER_HIGHLIGHT, ID_POINTER_SPOTLIGHT, &CMainFrame::OnPointerCommand)
    ON_COMMAND(ID_SHOW_DESKBAR, &CMainFrame::OnShowDeskBar)
    ON_COMMAND(ID_PREFERENCES, &CMainFrame::OnPreferences)
    ON_COMMAND(ID_LEAVE_DRAWING, &CMainFrame::OnLeaveDrawing)
    ON_COMMAND(ID_NEXT_PAGE, &CMainFrame::OnNextPage)
    ON_COMMAND(ID_PREVIOUS_PAGE, &CMainFrame::OnPreviousPage)
    ON_UPDATE_COMMAND_UI(ID_NEXT_PAGE, &CMainFrame::OnUpdateNextPage)
    ON_UPDATE_COMMAND_UI(ID_PREVIOUS_PAGE, &CMainFrame::OnUpdatePreviousPage)
    ON_COMMAND(ID_ADD_PAGE, &CMainFrame::OnAddPage)
    ON_COMMAND(ID_REMOVE_PAGE, &CMainFrame::OnRemovePage)
    ON_UPDATE_COMMAND_UI(ID_REMOVE_PAGE, &CMainFrame::OnUpdateRemovePage)
    ON_COMMAND(ID_PAGE_BACKGROUND, &CMainFrame::OnPageBackground)
    ON_CONTROL(CBN_SELCHANGE, ID_PAGE_COMBO, &CMainFrame::OnPageComboChoice)
    ON_CONTROL(CBN_SELENDOK, ID_PAGE_COMBO, &CMainFrame::OnPageComboChoice)
    ON_CONTROL(CBN_CLOSEUP, ID_PAGE_COMBO, &CMainFrame::OnPageComboClosed)
    ON_COMMAND(ID_FULL_SCREEN, &CMainFrame::OnFullScreen)
    ON_UPDATE_COMMAND_UI(ID_FULL_SCREEN, &CMainFrame::OnUpdateFullScreen)
    ON_COMMAND_RANGE(ID_MONITOR_FIRST, ID_MONITOR_LAST, &CMainFrame::OnWorkOnMonitor)
    ON_UPDATE_COMMAND_UI_RANGE(ID_MONITOR_FIRST, ID_MONITOR_LAST, &CMainFrame::OnUpdateWorkOnMonitor)
    ON_COMMAND(ID_APP_HELP, &CMainFrame::OnHelp)
    ON_COMMAND(ID_APP_ABOUT, &CMainFrame::OnAppAbout)
    ON_COMMAND(ID_EXPORT_PAGE, &CMainFrame::OnExport)
    ON_UPDATE_COMMAND_UI(ID_EXPORT_PAGE, &CMainFrame::OnUpdateExport)
    ON_COMMAND(ID_SAVE_TO_BOARD, &CMainFrame::OnSaveToBoard)
    ON_UPDATE_COMMAND_UI(ID_SAVE_TO_BOARD, &CMainFrame::OnUpdateSaveToBoard)
    ON_COMMAND(ID_CHECK_UPGRADE, &CMainFrame::OnCheckUpgrade)
    ON_COMMAND(ID_WEB_PAGE, &CMainFrame::OnWebPage)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
    : m_hPageCombo(nullptr), m_hStatusBar(nullptr), m_hMenuBar(nullptr), m_trayIcon(), m_bTrayIcon(FALSE),
      m_bFullScreen(0), m_bManualUpdate(0), m_placement()
{
    // GetWindowPlacement needs the structure's length filled in before the call.
    m_placement.length = sizeof m_placement;
}

CMainFrame::~CMainFrame()
{
    // The thread uses members of this object, and destroying a std::thread that is still joinable
    // ends the program, so it is joined here even when RemoveTrayIcon did not run.
    if (m_trayAdder.joinable())
        m_trayAdder.join();
    // A menu bar on the window went with it.
    if (m_hMenuBar)
        ::DestroyMenu(m_hMenuBar);
    // The shared link is cleared only while it still points here, so a frame registered later
    // keeps its entry.
    if (g_pMainFrameLink == this)
        g_pMainFrameLink = nullptr;
}

HWND CMainFrame::GetDrawToolBarWnd() const
{
    return g_pDrawToolBarLink->GetHwnd();
}

void CMainFrame::ShowFormatBar(BOOL show, POINT at, const CString& face, int size)
{
    g_pDrawToolBarLink->ShowFormatBar(show, at, face, size);
}

// Null when there is no pop-up at nPos. The handle still belongs to m_menuMain, so a caller that
// wants to keep or change the menu needs a copy.
HMENU CMainFrame::GetPopupMenu(int nPos)
{
    CMenu* pPopup = m_menuMain.GetSubMenu(nPos);
    return pPopup ? pPopup->GetSafeHmenu() : nullptr;
}

// --- creation ---

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // The frame starts hidden, and only the windowed board shows the menu
    // bar (ShowMenuBar): made with the bar, the window would be measured and
    // laid out for a bar that is taken off before anyone sees it.
    if (cs.hMenu) {
        ::DestroyMenu(cs.hMenu);
        // The handle is cleared as well, or the window would be created with a menu that no longer
        // exists.
        cs.hMenu = nullptr;
    }
    return CFrameWnd::PreCreateWindow(cs);
}

// Builds the child windows and the pop-up menus. Returning -1 at any failed step makes Windows
// give up the creation of the frame.
int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_menuMain.LoadMenu(IDR_MAIN_POPUP))
        return -1;
    // Localised before any tool bar copies its pop-ups from this menu in OnResetToolbar, so the
    // copies carry the translated text too.
    LangLocalizeMenu(m_menuMain.GetSafeHmenu(), IDR_MAIN_POPUP);
    // The desk bar's main menu does not offer the upgrade check.
    if (CMenu* pFirst = m_menuMain.GetSubMenu(0))
        pFirst->DeleteMenu(ID_CHECK_UPGRADE, MF_BYCOMMAND);

    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);
    // Created with no size: on WM_SIZE, which RecalcLayout sends, a status bar places itself along
    // the bottom of its parent.
    m_hStatusBar = ::CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0,
                                     m_hWnd, (HMENU)(UINT_PTR)0xE801, AfxGetInstanceHandle(), nullptr);
    // Starts hidden and is shown by ShowPageBar. For a drop-down combo the height of 200 includes
    // the opened list, not just the closed box.
    m_hPageCombo = ::CreateWindowExW(0, WC_COMBOBOXW, L"", WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, 2, 2,
                                     kPageComboWidth, 200, m_hWnd, (HMENU)(UINT_PTR)ID_PAGE_COMBO,
                                     AfxGetInstanceHandle(), nullptr);
    if (!m_hStatusBar || !m_hPageCombo)
        return -1;
    if (!CreateShapesBar())
        return -1;
    ::SendMessageW(m_hPageCombo, WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), 0);
    ::GetWindowPlacement(m_hWnd, &m_placement);
    return 0;
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // Without a view class the frame is still created, only without a view; GetPageView then
    // returns null and its callers cope with that.
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr)
        return TRUE;
    CFODrawView* pView = dynamic_cast<CFODrawView*>(pContext->m_pNewViewClass->CreateObject());
    if (pView == nullptr)
        return FALSE;
    if (pContext->m_pCurrentDoc != nullptr)
        pContext->m_pCurrentDoc->AddView(pView);
    // The engine's view makes its own window (scroll bars, drop target).
    if (!pView->Create(this, CRect(0, 0, 0, 0), AFX_IDW_PANE_FIRST)) {
        // If no window was ever attached, no window destruction can dispose of the view object, so
        // it is deleted here.
        if (pView->m_hWnd == nullptr)
            delete pView;
        return FALSE;
    }
    // GetPageView finds the view through the active view, so the page commands depend on this
    // call.
    SetActiveView(pView, FALSE);
    return TRUE;
}

// Gives the view the client area that the visible bars leave. With a client area of 1280 by 800, a
// status bar 22 high and the page combo shown, the view starts at 30 and is 748 high.
void CMainFrame::RecalcLayout(BOOL)
{
    if (m_hWnd == nullptr)
        return;
    CRect rc;
    GetClientRect(&rc);
    if (m_hStatusBar && ::IsWindowVisible(m_hStatusBar)) {
        ::SendMessageW(m_hStatusBar, WM_SIZE, 0, 0);
        CRect rcBar;
        ::GetWindowRect(m_hStatusBar, &rcBar);
        rc.bottom -= rcBar.Height();
    }
    if (m_hPageCombo && ::IsWindowVisible(m_hPageCombo))
        rc.top += kPageBarHeight;
    // In a frame lower than its bars the height would turn negative: 40 high with bars of 22 and
    // 30 gives -12, which is raised to 0.
    if (HWND hView = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
        ::MoveWindow(hView, rc.left, rc.top, rc.Width(), std::max(0, (int)rc.Height()), TRUE);
}

void CMainFrame::ActivateFrame(int)
{
}

// The last call for this window. The frame deletes itself, so it must have been made with new, and
// nothing may use the object after this returns.
void CMainFrame::PostNcDestroy()
{
    // The program's main window: its end ends the program.
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == this) {
        // Cleared before the deletion so that the application does not keep a pointer to a dead
        // window.
        pApp->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    delete this;
}

// Makes the drawing tool bar and lifts it above other windows without activating it, restores the
// shapes bar as the options say, then fills in the tray icon's record and starts adding the icon.
void CMainFrame::CreateToolbarAndTrayIcon()
{
    Guarded(L"CMainFrame", L"CreateToolbarAndTrayIcon", [&] {
        if (g_pDrawToolBarLink->Create(this)) {
            if (HWND hBar = g_pDrawToolBarLink->GetHwnd()) {
                ::ShowWindow(hBar, SW_SHOW);
                ::SetWindowPos(hBar, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            }
        }
        ShowShapesBar(CCoreVantor::GetInstance().m_option.m_bShapesBarVisible);
        // Zeroed first, so fields that are not set below are not passed to the shell with stray
        // contents.
        m_trayIcon = {};
        // The size tells the shell which layout of the structure it is given.
        m_trayIcon.cbSize = NOTIFYICONDATAW_V3_SIZE;
        m_trayIcon.hWnd = m_hWnd;
        m_trayIcon.uID = kTrayIconId;
        m_trayIcon.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
        // The shell reports mouse events on the icon with this message, which the message map
        // leads to OnTrayNotify.
        m_trayIcon.uCallbackMessage = WM_TRAY_NOTIFY;
        m_trayIcon.hIcon = ::LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME));
        lstrcpynW(m_trayIcon.szTip, L"Quorvin Pro", ARRAYSIZE(m_trayIcon.szTip));
        AddTrayIcon();
    });
}

// The shell answers an added tray icon only once its tray has made the icon
// (the first icon of a session makes the tray window itself: about 100 ms
// under Wine). The icon is added from a thread of its own, so that the start
// goes on meanwhile; its clicks come to the frame's window all the same.
void CMainFrame::AddTrayIcon()
{
    // A joinable thread means that an add was already started, so the icon is not added twice.
    // RemoveTrayIcon joins it, after which a new add is possible.
    if (m_trayAdder.joinable())
        return;
    try {
        // From here until the join the thread reads m_trayIcon and writes m_bTrayIcon, so other
        // code must join before it touches either.
        m_trayAdder = std::thread([this] { m_bTrayIcon = ::Shell_NotifyIconW(NIM_ADD, &m_trayIcon); });
    } catch (const std::system_error&) {
        // std::thread throws system_error when no thread can be started. The icon is then added on
        // this thread, and the start waits for the shell.
        m_bTrayIcon = ::Shell_NotifyIconW(NIM_ADD, &m_trayIcon);
    }
}

// Waits for a pending add before it looks at m_bTrayIcon; otherwise the icon could be added just
// after the check and stay behind. Clearing the flag makes a second call do nothing.
void CMainFrame::RemoveTrayIcon()
{
    if (m_trayAdder.joinable())
        m_trayAdder.join();
    if (m_bTrayIcon)
        ::Shell_NotifyIconW(NIM_DELETE, &m_trayIcon);
    m_bTrayIcon = FALSE;
}

// --- the document and the view ---

CSkelvinDoc* CMainFrame::GetDocument()
{
    // Null while no document is active or when it is of another class; the page commands test for
    // that.
    return dynamic_cast<CSkelvinDoc*>(GetActiveDocument());
}

CFOMultiPageView* CMainFrame::GetPageView() const
{
    return dynamic_cast<CFOMultiPageView*>(GetActiveView());
}

void CMainFrame::RefreshViewLayout()
{
    // A hidden frame is left alone. ApplyLayout calls this again once the board is shown, so the
    // scroll layout is brought up to date then.
    if (!IsWindowVisible())
        return;
    if (CFOMultiPageView* pView = GetPageView())
        pView->UpdateScrollLayout();
}

// Runs a page change and the layout that follows it inside one repaint batch. The change itself
// runs in either case; only the batching depends on a visible view.
void CMainFrame::ChangePage(const std::function<void()>& change)
{
    // Activating a page renders it, and so does the layout after it: a
    // large page took twice as long to come up as to draw.
    CFOMultiPageView* pView = IsWindowVisible() ? GetPageView() : nullptr;
    if (!pView) {
        change();
        RefreshViewLayout();
        return;
    }
    // The batch has to be a named local: it lives until the function returns and so covers both
    // calls below. A temporary would end on this line.
    const CFODrawView::CRepaintBatch batch(*pView);
    change();
    RefreshViewLayout();
}

void CMainFrame::MakeCurrent(int nPageId)
{
    if (CSkelvinDoc* pDoc = GetDocument())
        pDoc->SelectPage(nPageId);
}

// Command strings hold the status text, a line break and the tool tip. Only the first part is
// returned: "Add a page\nAdd" gives "Add a page", and a string without a break is returned whole.
void CMainFrame::GetMessageString(UINT nID, CString& rMessage) const
{
    const CString text = LangLoadString(nID);
    const int nBreak = text.Find(L'\n');
    rMessage = nBreak < 0 ? text : text.Left(nBreak);
}

// --- instance search and hand-over ---

LRESULT CMainFrame::OnInstanceSearch(WPARAM, LPARAM)
{
    // Answers with the message's own number. A window that does not know the message normally
    // answers 0, so the searcher can tell this frame from others.
    return g_nInstanceSearchMessage;
}

LRESULT CMainFrame::OnOpenFileHandedOver(WPARAM, LPARAM)
{
    // The sender waits for this answer before it closes the block: read it
    // now, open later, so that no question of the open keeps it waiting.
    const CString path = ReadHandedOverPath();
    if (path.IsEmpty())
        return 0;
    m_strPendingFile = path;
    // Posted, not sent, so this handler returns before the file is opened.
    PostMessage(WM_OPEN_PENDING_FILE);
    return 0;
}

LRESULT CMainFrame::OnOpenPendingFile(WPARAM, LPARAM)
{
    // The path is copied and the slot emptied before the open starts. A question shown during the
    // open runs a message loop, in which another hand-over may fill the slot; emptying it
    // afterwards would lose that path.
    const CString path = m_strPendingFile;
    m_strPendingFile.Empty();
    if (CSkelvinApp* pApp = App())
        pApp->OpenHandedOverFile(path);
    return 0;
}

// --- closing ---

void CMainFrame::OnClose()
{
    // The order matters here: the tool bar's visibility is read while its window still exists, and
    // the tray icon, which is registered under this window's handle, is taken away before the
    // handle goes.
    Guarded(L"CMainFrame", L"OnClose", [&] {
        CSkelvinOption& option = CCoreVantor::GetInstance().m_option;
        if (g_pDrawToolBarLink->GetHwnd())
            option.m_bToolBoxVisible = ::IsWindowVisible(g_pDrawToolBarLink->GetHwnd()) ? 1 : 0;
        RemoveTrayIcon();
        CloseShapesBar();
        if (g_pDrawToolBarLink->GetHwnd())
            ::SendMessageW(g_pDrawToolBarLink->GetHwnd(), WM_CLOSE, 0, 0);
    });
    // Destroying the window leads to PostNcDestroy, which deletes this object, so no member may be
    // used after this call.
    DestroyWindow();
}

// The return value is the answer to Windows: FALSE asks it to keep the session running. Options
// are written first, so they are saved even when the user then declines to save the drawings.
BOOL CMainFrame::OnQueryEndSession()
{
    return Guarded(L"CMainFrame", L"OnQueryEndSession", TRUE, [&] {
        CCoreVantor& services = CCoreVantor::GetInstance();
        services.m_option.Save(services.m_strDataFolder);
        g_pViewLink->EndScreenDrawing();
        // Without the application object there is no profile to save, so the session may end.
        CSkelvinApp* pApp = App();
        if (pApp == nullptr)
            return TRUE;
        // Drawings that a save without a question cannot keep (a new
        // profile while Default.qvx holds another) are offered for saving
        // as Exit offers them; a save not made keeps the session.
        CSkelvinDoc* pDoc = GetDocument();
        const int ask = pDoc && pDoc->IsModified() ? CSkelvinDoc::SaveAskFirst : CSkelvinDoc::SaveWithoutQuestion;
        return pApp->SaveProfile(ask);
    });
}

void CMainFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Closing the frame leaves drawing; only Exit ends the program.
    if ((nID & 0xFFF0) == SC_CLOSE) {
        // Windows uses the low four bits of a system command itself, hence the mask in the test:
        // 0xF063 counts as SC_CLOSE, 0xF060, just as well.
        OnLeaveDrawing();
        return;
    }
    CFrameWnd::OnSysCommand(nID, lParam);
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    // Timer 1 shows the shapes bar after a delay and timer 2 starts the automatic update check.
    if (nIDEvent == 1)
        ShowShapesBar(TRUE);
    if (nIDEvent == 2)
        UpdateCheckStart();
    // A window timer repeats until it is killed, so both are stopped after their first tick and
    // each job is done once.
    if (nIDEvent == 1 || nIDEvent == 2)
        KillTimer(nIDEvent);
    CFrameWnd::OnTimer(nIDEvent);
}

void CMainFrame::OnDisplayChange(UINT, int, int)
{
    // The frame keeps covering the working monitor, wherever it lies.
    const CRect monitor = GetWorkMonitorRect();
    ::SetWindowPos(m_hWnd, nullptr, monitor.left, monitor.top, monitor.Width(), monitor.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMainFrame::OnHotKey(UINT nHotKeyId, UINT nKey1, UINT nKey2)
{
    // Packs the two words again as WM_HOTKEY delivers them, with the modifier keys in the low word
    // and the virtual key in the high word.
    g_pToolsLink->OnHookKeydown(nHotKeyId, MAKELPARAM(nKey1, nKey2));
}

LRESULT CMainFrame::OnUpdateNotice(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CMainFrame::OnResetToolbar(WPARAM wParam, LPARAM)
{
    // wParam carries the resource ID of the bar that has just loaded its buttons, so only bars of
    // that resource are changed. The slider starts at the stored transparency.
    ResetFrameToolbar(static_cast<UINT>(wParam), m_menuMain.GetSafeHmenu(),
                      CCoreVantor::GetInstance().m_option.m_nTransparency);
    return 0;
}

LRESULT CMainFrame::OnToolbarDeactive(WPARAM, LPARAM)
{
    // A tool bar that took the activation may have covered the ink layer.
    g_pViewLink->ReattachInkOverlay();
    return 0;
}

// --- update check and web page ---

void CMainFrame::UpdateCheckStart()
{
    Guarded(L"CMainFrame", L"UpdateCheckStart", [&] {
        CAutoUpdate& checker = TheUpdateChecker();
        // Set before the check starts, so the checker knows the window it works for from the
        // beginning. OnUpdateVersion later reads the result from this same checker object.
        checker.m_hOwner = m_hWnd;
        checker.Check(TRUE, kUpdateEdition, CCoreVantor::GetInstance().m_strUpdateAddress, RunningVersionText());
    });
}

void CMainFrame::OnCheckUpgrade()
{
    // Stops the delayed automatic check if it is still waiting, so that it does not follow the one
    // the user has just asked for.
    KillTimer(2);
    // Lets OnUpdateVersion tell a check the user asked for from an automatic one.
    m_bManualUpdate = 1;
    UpdateCheckStart();
}

void CMainFrame::OnWebPage()
{
    ShellOpen(m_hWnd, CCoreVantor::GetInstance().m_strWebPage, ShellOpenExecute);
}

LRESULT CMainFrame::OnUpdateVersion(WPARAM, LPARAM)
{
    Guarded(L"CMainFrame", L"OnUpdateVersion", [&] {
        const BOOL manual = m_bManualUpdate;
        // Taken and cleared before the dialog opens, so the result of a later automatic check is
        // not treated as one the user asked for.
        m_bManualUpdate = 0;
        CSkelvinOption& option = CCoreVantor::GetInstance().m_option;
        const CAutoUpdate& checker = TheUpdateChecker();
        // Whether to show the dialog depends on the result, on who asked for the check and on the
        // version the user chose to skip earlier.
        if (!ShouldOfferUpgrade(checker, manual, option.m_strUpdateVersion))
            return;
        CDlgUpgrade dialog(this);
        dialog.m_strProductName = kUpdateEdition;
        // The file's own page only over HTTPS; never its version file.
        dialog.m_strUpgradeLink =
            SecureDownloadPage(checker.m_strUpgradeLink, CCoreVantor::GetInstance().m_strWebPage);
        dialog.m_strHistoryLink = checker.m_strHistoryLink;
        dialog.m_strFeeText = checker.m_strUpgradeFee;
        dialog.m_bCloseOnLink = TRUE;
        dialog.m_hIcon = ::LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(2));
        dialog.DoModal();
        // Skipping remembers this latest version in the options, where the test above finds it at
        // the next check.
        if (dialog.m_bSkip)
            option.m_strUpdateVersion = checker.m_strLatestVersion;
    });
    return 0;
}

LRESULT CMainFrame::OnColorBar(WPARAM wParam, LPARAM lParam)
{
    g_pDrawToolBarLink->OnColorBar(wParam, lParam);
    return 0;
}

// --- tray ---

LRESULT CMainFrame::OnTrayNotify(WPARAM wParam, LPARAM lParam)
{
    // The icon's ID comes in wParam and the mouse message in the low word of lParam.
    if (wParam != kTrayIconId)
        return 0;
    Guarded(L"", L"OnTaskBarN", [&] {
        switch (LOWORD(lParam)) {
        // The first press already brings up the desk bar; a double click sends its own message
        // after that and simply does the same again.
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            OnShowDeskBar();
            break;
        case WM_RBUTTONUP:
            ShowTrayMenu();
            break;
        default:
            break;
        }
    });
    return 0;
}

void CMainFrame::ShowTrayMenu()
{
    CMenu* pPopup = m_menuMain.GetSubMenu(1);
    if (pPopup == nullptr)
        return;
    // Refilled each time the menu opens, because monitors may have been connected or removed since
    // the last time.
    FillMonitorMenu(pPopup, 2);
    POINT pt = {};
    ::GetCursorPos(&pt);
    // A tray menu closes on a click elsewhere only if its owner is the foreground window. The
    // empty message posted after the menu belongs to the same rule: it makes the switch of tasks
    // take effect, so the next opening works as well.
    SetForegroundWindow();
    ::TrackPopupMenu(pPopup->GetSafeHmenu(), TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, 0, m_hWnd, nullptr);
    PostMessage(WM_NULL);
}

void CMainFrame::FillMonitorMenu(CMenu* pMenu, int nPos)
{
    CMenu* pSub = pMenu != nullptr ? pMenu->GetSubMenu(nPos) : nullptr;
    if (pSub == nullptr)
        return;
    // Deletes position 0 each time, as the remaining items move up after every deletion.
    while (pSub->GetMenuItemCount() > 0)
        pSub->DeleteMenu(0, MF_BYPOSITION);
    // Cleared together with the items, so that no old command ID still leads to the handle of a
    // monitor that is gone.
    m_monitorCommands.RemoveAll();

    // The primary monitor gets the first ID after ID_MONITOR_FIRST and the others follow. The
    // number shown in an item is its ID minus ID_MONITOR_FIRST, so the primary monitor is number
    // 1.
    UINT nID = ID_MONITOR_FIRST + 1;
    CString text;
    text.Format(LangGetFormatEx(L"154", L"%d. Primary Monitor"), 1);
    pSub->AppendMenu(MF_STRING, nID, text);
    const CMonitor primary = CMonitors::GetPrimaryMonitor();
    m_monitorCommands.SetAt(nID, primary.GetHandle());
    CMonitors monitors;
    const int count = CMonitors::GetMonitorCount();
    // The ID is raised inside the loop, so testing it against ID_MONITOR_LAST first keeps the
    // highest one within the range that the message map handles.
    for (int i = 0; i < count && nID < ID_MONITOR_LAST; ++i) {
        const CMonitor monitor = monitors.GetMonitor(i);
        // Already listed first, wherever it stands in the enumeration.
        if (monitor == primary)
            continue;
        // The first external monitor gets ID_MONITOR_FIRST + 2 and reads "2. External Monitor 1";
        // the second number leaves out the primary one.
        ++nID;
        text.Format(LangGetFormatEx(L"155", L"%d. External Monitor %d"), (int)(nID - ID_MONITOR_FIRST),
                    (int)(nID - ID_MONITOR_FIRST - 1));
        pSub->AppendMenu(MF_STRING, nID, text);
        m_monitorCommands.SetAt(nID, monitor.GetHandle());
    }
}

HMONITOR CMainFrame::MonitorOfCommand(UINT nID) const
{
    HMONITOR monitor = nullptr;
    // An ID that the last fill did not assign gives null, which makes the command do nothing and
    // disables its item.
    return m_monitorCommands.Lookup(nID, monitor) ? monitor : nullptr;
}

void CMainFrame::OnWorkOnMonitor(UINT nID)
{
    HMONITOR monitor = MonitorOfCommand(nID);
    if (monitor == nullptr)
        return;
    g_pToolsLink->SwitchWorkMonitor(monitor, TRUE);
    g_pDeskBarLink->RefreshMonitorChoice();
}

void CMainFrame::OnUpdateWorkOnMonitor(CCmdUI* pCmdUI)
{
    HMONITOR monitor = MonitorOfCommand(pCmdUI->m_nID);
    const CRect work = GetWorkMonitorRect();
    MONITORINFO info = {sizeof info};
    // The working monitor is recognised by its full rectangle, not by its handle. A handle that
    // Windows no longer accepts makes GetMonitorInfoW fail, and the item stays unchecked.
    const BOOL bWorking = monitor && ::GetMonitorInfoW(monitor, &info) && CRect(info.rcMonitor) == work;
    pCmdUI->Enable(monitor != nullptr);
    pCmdUI->SetCheck(bWorking ? 1 : 0);
}

// --- tools, bars and panes ---

void CMainFrame::OnShowDrawToolBar()
{
    HWND hBar = g_pDrawToolBarLink->GetHwnd();
    if (hBar == nullptr)
        return;
    ::ShowWindow(hBar, SW_SHOW);
    // A bar hidden at its edge would show only its strip.
    g_pDrawToolBarLink->SlideIn();
    ::SetForegroundWindow(hBar);
    ::SetWindowPos(hBar, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// The colour grid of a pop-up menu this frame owns.
void CMainFrame::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // Items that do not belong to the colour grid are refused by the button class and go to the
    // base class.
    if (!CColorMenuButton::MeasureItem(lpMeasureItemStruct))
        CFrameWnd::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
}

void CMainFrame::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (!CColorMenuButton::DrawItem(lpDrawItemStruct))
        CFrameWnd::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

void CMainFrame::OnColourGrid(UINT nID)
{
    // The ID chosen in the grid is turned into the command it belongs to, which the frame then
    // sends to itself so that it is handled like any other command. A zero result sends nothing.
    if (const UINT nCommand = CColorMenuButton::OnColourCommand(nID, m_hWnd))
        SendMessage(WM_COMMAND, nCommand, 0);
}

// The drawing tool bar's transparency slider moved.
void CMainFrame::OnTransparencySlider()
{
    const int nPos = CBCGPSliderButton::GetPos(ID_TRANSPARENCY_SLIDER);
    // A negative position means there is no value to take over, so the stored transparency stays
    // as it is.
    if (nPos < 0)
        return;
    CCoreVantor::GetInstance().m_option.m_nTransparency = nPos;
    g_pViewLink->ApplyTransparency();
}

void CMainFrame::OnScreenDraw()
{
    // Drawing resumes with the tool the document remembers. Without a document only the tool bar
    // is shown.
    if (CSkelvinDoc* pDoc = GetDocument())
        g_pToolsLink->bDraw(pDoc->m_nLastDrawTool, FALSE);
    OnShowDrawToolBar();
}

void CMainFrame::OnToolCommand(UINT nID)
{
    // Spotlight, curtain and screen zoom share bDraw and differ only in its first argument: 0, 1
    // and 2. An ID within the mapped ranges that is not named here does nothing.
    if (nID == ID_MAGNIFIER)
        g_pToolsLink->bOnZoom();
    else if (nID == ID_SPOTLIGHT)
        g_pToolsLink->bDraw(0, FALSE);
    else if (nID == ID_CURTAIN)
        g_pToolsLink->bDraw(1, FALSE);
    else if (nID == ID_BLANK_SCREEN)
        g_pToolsLink->bOnBlankScreen();
    else if (nID == ID_SCREEN_ZOOM)
        g_pToolsLink->bDraw(2, FALSE);
    else if (nID == ID_MEETING_TIMER)
        g_pToolsLink->bStartCountDown();
}

void CMainFrame::OnUpdateMagnifier(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(g_pToolsLink->IsZoomOn() ? 1 : 0);
}

void CMainFrame::OnDrawToolBarCommand(UINT nID)
{
    // While the tool bar's window exists it receives the command, so the bar and the tray menu act
    // through the same handler.
    if (HWND hBar = g_pDrawToolBarLink->GetHwnd()) {
        ::SendMessageW(hBar, WM_COMMAND, nID, 0);
        return;
    }
    // Without the tool bar's window (not made yet, or never made) the tray
    // menu's commands still work: the controller does what the bar would ask.
    if (nID == ID_WHITEBOARD)
        g_pToolsLink->OnWhiteboard();
    else if (nID == ID_OSK)
        g_pToolsLink->OnScreenKeyboard();
    else if (nID == ID_DESKTOP_CLOCK)
        g_pToolsLink->OnDesktopClock();
    else if (nID == ID_ARROW_POINTER)
        g_pToolsLink->OnArrowPoint();
    else if (nID >= ID_CAPTURE_SCREEN && nID <= ID_CAPTURE_REGION)
        g_pToolsLink->OnCaptureScreen(static_cast<int>(nID - ID_CAPTURE_SCREEN));
}

void CMainFrame::OnPointerCommand(UINT nID)
{
    // The desk bar carries out the pointer commands; without its window they are dropped.
    if (HWND hBar = g_pDeskBarLink->GetDeskBarWnd())
        ::SendMessageW(hBar, WM_COMMAND, nID, 0);
}

void CMainFrame::OnShowDeskBar()
{
    HWND hBar = g_pDeskBarLink->GetDeskBarWnd();
    if (hBar == nullptr)
        return;
    g_pDeskBarLink->RestoreBar();
    g_pDeskBarLink->SlideAutohideBar();
    ::SetForegroundWindow(hBar);
    if (g_pDeskBarLink->IsDocked())
        ::SetWindowPos(hBar, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CMainFrame::OnPreferences()
{
    g_pDeskBarLink->ShowPreferences(this);
}

// --- layouts ---

void CMainFrame::StorePlacement()
{
    // Only a frame with a caption, the windowed board, has a placement worth keeping. The layouts
    // that cover the monitor have none, so they do not overwrite it. ApplyLayout must call this
    // before it removes the caption style.
    if (GetStyle() & WS_CAPTION) {
        m_placement.length = sizeof m_placement;
        ::GetWindowPlacement(m_hWnd, &m_placement);
    }
}

void CMainFrame::ShowPageBar(BOOL bShow)
{
    if (m_hPageCombo)
        ::ShowWindow(m_hPageCombo, bShow ? SW_SHOW : SW_HIDE);
}

// The bar is made when it first shows and kept while the frame shows
// without it, so each return to the windowed board puts the same bar back.
void CMainFrame::ShowMenuBar(BOOL bShow)
{
    // At any time the menu bar has one owner: the window while it is attached, or m_hMenuBar while
    // it is set aside. Windows destroys an attached menu with its window, and the destructor
    // destroys one set aside.
    HMENU hShown = ::GetMenu(m_hWnd);
    if (!bShow) {
        if (hShown && ::SetMenu(m_hWnd, nullptr)) {
            // A bar kept from before would be lost when the member takes over the one just
            // detached.
            if (m_hMenuBar)
                ::DestroyMenu(m_hMenuBar);
            m_hMenuBar = hShown;
        }
        return;
    }
    if (hShown)
        return;
    if (m_hMenuBar == nullptr)
        m_hMenuBar = ::LoadMenuW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME));
    // The window owns the bar now. Clearing the member keeps the destructor from destroying the
    // same menu a second time.
    if (m_hMenuBar && ::SetMenu(m_hWnd, m_hMenuBar))
        m_hMenuBar = nullptr;
}

// The screen page gets the drawing layout over the monitor; other pages get the board. The combo
// is refilled there because pages may have been added or removed since it was last shown.
void CMainFrame::LayoutForPage(int nPageId)
{
    if (nPageId == CSkelvinDoc::ScreenPageId) {
        ApplyLayout(FALSE);
        return;
    }
    ApplyLayout(TRUE);
    UpdatePageCombo(TRUE);
}

// Puts the frame into one of three forms: over the whole monitor for drawing on the screen, a
// full-screen board with the page combo, or a windowed board with caption, menu and status bar.
// Which board is used depends on m_bFullScreen. Each form sets styles first, then the bars, then
// position and size.
void CMainFrame::ApplyLayout(BOOL bBoard)
{
    Guarded(L"CMainFrame", L"ApplyLayout", [&] {
        const CRect monitor = GetWorkMonitorRect();
        const BOOL bTopmost = CCoreVantor::GetInstance().m_option.m_bTopmost;
        const DWORD popupStyle = WS_POPUP | WS_CLIPCHILDREN;
        const DWORD captionStyles = WS_OVERLAPPEDWINDOW;
        if (!bBoard) {
            // Saved while the caption is still there; after the style change the window's own
            // placement could no longer be told apart.
            StorePlacement();
            // The page takes the monitor's size but starts at 0,0: for a 1920 by 1080 monitor
            // lying at x 1920 the page is 0,0 to 1920,1080, while the window itself goes to
            // 1920,0.
            if (CSkelvinDoc* pDoc = GetDocument())
                if (CFOMultiPageModel* pPage = pDoc->GetManager()->GetCurrentPage())
                    pPage->SetFormRect(CRect(0, 0, monitor.Width(), monitor.Height()));
            // Windows caches the frame's metrics, so the new style takes full effect only with the
            // SWP_FRAMECHANGED call below.
            ModifyStyle(captionStyles, popupStyle);
            ModifyStyleEx(WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);
            ShowMenuBar(FALSE);
            ShowPageBar(FALSE);
            ::ShowWindow(m_hStatusBar, SW_HIDE);
            ::SetWindowPos(m_hWnd, bTopmost ? HWND_TOPMOST : HWND_NOTOPMOST, monitor.left, monitor.top,
                           monitor.Width(), monitor.Height(), SWP_FRAMECHANGED | SWP_NOACTIVATE);
            // The frame now covers the whole monitor, so the tool windows have to be raised above
            // it again.
            g_pToolsLink->KeepToolWindowsOnTop();
            RecalcLayout();
            return;
        }
        // The taskbar follows a change between the application and tool window styles only when
        // the window is shown again, so it is hidden while they change.
        ShowWindow(SW_HIDE);
        if (m_bFullScreen) {
            StorePlacement();
            ModifyStyle(captionStyles, popupStyle);
            ModifyStyleEx(WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);
            ShowMenuBar(FALSE);
            ShowPageBar(TRUE);
            ::ShowWindow(m_hStatusBar, SW_HIDE);
            ::SetWindowPos(m_hWnd, HWND_TOPMOST, monitor.left, monitor.top, monitor.Width(), monitor.Height(),
                           SWP_FRAMECHANGED);
        } else {
            // Only WS_POPUP is taken away here. WS_CLIPCHILDREN is masked out of the removal, so
            // the frame still does not paint over its child windows.
            ModifyStyle(popupStyle & ~WS_CLIPCHILDREN, captionStyles);
            ModifyStyleEx(WS_EX_TOOLWINDOW, WS_EX_APPWINDOW);
            ShowMenuBar(TRUE);
            ShowPageBar(TRUE);
            ::ShowWindow(m_hStatusBar, SW_SHOW);
            // A reference into m_placement, so moving it changes the placement that is restored
            // below.
            CRect& normal = *reinterpret_cast<CRect*>(&m_placement.rcNormalPosition);
            // A window whose left edge lies outside the working monitor is moved over at the same
            // width: with a monitor from 1920 to 3840, a window from 100 to 1100 goes to 1920 to
            // 2920. The vertical position stays.
            if (normal.left < monitor.left || normal.left >= monitor.right)
                normal.OffsetRect(monitor.left - normal.left, 0);
            // The board comes back at its normal size, even if the placement was stored while the
            // window was minimised or maximised.
            m_placement.showCmd = SW_SHOWNORMAL;
            ::SetWindowPlacement(m_hWnd, &m_placement);
            ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED);
        }
        RecalcLayout();
        ShowWindow(SW_SHOW);
        // Has to follow the showing, because it does nothing for a hidden frame.
        RefreshViewLayout();
    });
}

// Shown, raised or activated (a click on the drawing raises it too) while it
// shows a drawing, the frame covers the tool windows that drive the drawing:
// they go back above it.
void CMainFrame::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CFrameWnd::OnWindowPosChanged(lpwndpos);
    // A move or resize that keeps the window order does not count, so dragging the frame does not
    // raise the tool windows at each step.
    const BOOL raised = !(lpwndpos->flags & SWP_NOZORDER) || (lpwndpos->flags & SWP_SHOWWINDOW);
    // The frame's window also moves while it is made, before its view is
    // wired, and while it is destroyed, after its view went: no drawing then.
    if (raised && IsWindowVisible() && IsWired(g_pViewLink) && g_pViewLink->GetDisplayMode() != 1)
        g_pToolsLink->KeepToolWindowsOnTop();
}

// Ends drawing from the frame's close box, the command and the removal of the last page to show. A
// board page is left for the screen page, and its ID is remembered in the document.
void CMainFrame::OnLeaveDrawing()
{
    Guarded(L"CMainFrame", L"OnLeaveDrawing", [&] {
        g_pViewLink->bSwitchState(1, FALSE, 0);
        CSkelvinDoc* pDoc = GetDocument();
        CFOMultiPageModel* pPage = pDoc ? pDoc->GetManager()->GetCurrentPage() : nullptr;
        if (pPage && pPage->GetPageId() != CSkelvinDoc::ScreenPageId) {
            // Placement and page ID are recorded before the page changes: afterwards the current
            // page is the screen page, and the frame may have lost its caption.
            StorePlacement();
            pDoc->m_nLastBoardPage = pPage->GetPageId();
            MakeCurrent(CSkelvinDoc::ScreenPageId);
        }
        ShowPageBar(FALSE);
        g_pToolsLink->KeepToolWindowsOnTop();
    });
}

void CMainFrame::OnFullScreen()
{
    // ApplyLayout reads the flag, so it is switched first.
    m_bFullScreen = !m_bFullScreen;
    ApplyLayout(TRUE);
}

void CMainFrame::OnUpdateFullScreen(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bFullScreen ? 1 : 0);
}

// --- pages ---

void CMainFrame::UpdatePageCombo(BOOL bRefill)
{
    CSkelvinDoc* pDoc = GetDocument();
    if (m_hPageCombo == nullptr || pDoc == nullptr)
        return;
    if (bRefill) {
        ::SendMessageW(m_hPageCombo, CB_RESETCONTENT, 0, 0);
        const int count = pDoc->GetManager()->GetPageCount();
        // The page at index 0 is not offered, so each item's text is its page's index: four pages
        // give 1, 2 and 3.
        for (int i = 1; i < count; ++i) {
            CString text;
            text.Format(L"%d", i);
            ::SendMessageW(m_hPageCombo, CB_ADDSTRING, 0, (LPARAM)(LPCWSTR)text);
        }
    }
    ::SendMessageW(m_hPageCombo, CB_SETCURSEL, (WPARAM)(pDoc->GetCurrentPageIndex() - 1), 0);
}

// The combo is updated inside the change, after the step, so it shows the page that was actually
// reached.
void CMainFrame::OnNextPage()
{
    ChangePage([this] {
        if (CSkelvinDoc* pDoc = GetDocument())
            pDoc->StepPage(TRUE);
        UpdatePageCombo(FALSE);
    });
}

void CMainFrame::OnPreviousPage()
{
    ChangePage([this] {
        if (CSkelvinDoc* pDoc = GetDocument())
            pDoc->StepPage(FALSE);
        UpdatePageCombo(FALSE);
    });
}

void CMainFrame::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    CSkelvinDoc* pDoc = GetDocument();
    pCmdUI->Enable(pDoc && pDoc->HasNextPage());
}

void CMainFrame::OnUpdatePreviousPage(CCmdUI* pCmdUI)
{
    CSkelvinDoc* pDoc = GetDocument();
    pCmdUI->Enable(pDoc && pDoc->HasPreviousPage());
}

void CMainFrame::OnAddPage()
{
    CSkelvinDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    // Null means that no page was made; the document is then neither marked as changed nor
    // switched.
    CFOMultiPageModel* pPage = pDoc->GetManager()->AddNewPage(CString());
    if (pPage == nullptr)
        return;
    MakeCurrent(pPage->GetPageId());
    pDoc->SetModifiedFlag(TRUE);
    UpdatePageCombo(TRUE);
    RefreshViewLayout();
}

void CMainFrame::OnRemovePage()
{
    CSkelvinDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    CExtDataManager* pManager = pDoc->GetManager();
    CFOMultiPageModel* pPage = pManager->GetCurrentPage();
    // The screen page cannot be removed, and at least two pages must remain, so removal needs
    // three or more. OnUpdateRemovePage tests the same count.
    if (pPage == nullptr || pPage->GetPageId() == CSkelvinDoc::ScreenPageId || pManager->GetPageCount() < 3)
        return;
    if (!AskRemovePage(m_hWnd, pPage->GetCaption()))
        return;
    // Worked out before the removal, while the page still has its place among the others.
    const int nNext = pDoc->GetPageAfterRemoval(pPage->GetPageId());
    if (pManager->RemovePage(pPage) == nullptr)
        return;
    // Once the manager has given the page up, this method owns it and deletes it. A refused
    // removal returns earlier and leaves the page alone.
    delete pPage;
    pDoc->SetModifiedFlag(TRUE);
    if (nNext == CSkelvinDoc::ScreenPageId)
        OnLeaveDrawing();
    else
        MakeCurrent(nNext);
    UpdatePageCombo(TRUE);
}

void CMainFrame::OnUpdateRemovePage(CCmdUI* pCmdUI)
{
    CSkelvinDoc* pDoc = GetDocument();
    pCmdUI->Enable(pDoc && pDoc->GetManager()->GetPageCount() > 2);
}

void CMainFrame::OnPageComboChoice()
{
    CSkelvinDoc* pDoc = GetDocument();
    // One pick in the list can send both mapped notifications, so this may run twice for the same
    // page. With nothing selected the index is -1.
    const int sel = (int)::SendMessageW(m_hPageCombo, CB_GETCURSEL, 0, 0);
    if (pDoc == nullptr || sel < 0)
        return;
    wchar_t text[32] = {};
    // The length does not include the terminator: 31 characters just fit into the buffer and 32
    // are refused. An error gives -1, which passes here but leaves the text empty for the test
    // below.
    if ((int)::SendMessageW(m_hPageCombo, CB_GETLBTEXTLEN, sel, 0) >= (int)ARRAYSIZE(text))
        return;
    ::SendMessageW(m_hPageCombo, CB_GETLBTEXT, sel, (LPARAM)text);
    if (text[0] == 0)
        return;
    // The item's text is the page's index in the list: "3" selects the page at index 3. If the
    // list has no such index, the walk ends without a change.
    const int position = _wtoi(text);
    ChangePage([&] {
        int i = 0;
        const CFOPageList& pages = pDoc->GetManager()->GetPages();
        for (POSITION pos = pages.GetHeadPosition(); pos; ++i) {
            CFOMultiPageModel* pPage = pages.GetNext(pos);
            if (i == position) {
                pDoc->SelectPage(pPage->GetPageId());
                break;
            }
        }
    });
}

// Once its list closes the combo hands the keys back to the board, so the
// presenter's next key (P for the pen and the like) reaches the page chosen.
void CMainFrame::OnPageComboClosed()
{
    // Focus moves only when both windows are visible, so a list closing while the board is being
    // hidden does not send the keys to an unseen view.
    if (CFOMultiPageView* pView = GetPageView())
        if (IsWindowVisible() && pView->IsWindowVisible())
            pView->SetFocus();
}

void CMainFrame::OnPageBackground()
{
    CSkelvinDoc* pDoc = GetDocument();
    CFOMultiPageModel* pPage = pDoc ? pDoc->GetManager()->GetCurrentPage() : nullptr;
    // The screen page is refused, so only board pages can be given a colour here.
    if (pPage == nullptr || pPage->GetPageId() == CSkelvinDoc::ScreenPageId)
        return;
    // The dialog requires room for 16 custom colours. Being static, the array keeps the colours
    // mixed by the user until the program ends.
    static COLORREF custom[16] = {};
    CHOOSECOLORW cc = {};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = m_hWnd;
    cc.lpCustColors = custom;
    cc.Flags = CC_ANYCOLOR;
    // Zero means the user cancelled or the dialog failed; the page stays as it was.
    if (!::ChooseColorW(&cc))
        return;
    if (CFOFormProperties* pForm = pPage->GetFormProperties())
        pForm->SetPageColor(cc.rgbResult);
    if (CExtDataModel* pExt = dynamic_cast<CExtDataModel*>(pPage))
        if (OBackShape* pBack = pExt->GetBack())
            pBack->SetBackImage(1, CString());
    pDoc->SetModifiedFlag(TRUE);
    // Observers are told last, so they find the new colour and the cleared back image already in
    // place.
    pPage->NotifyObservers(1000, nullptr);
}

// --- help ---

void CMainFrame::OnAppAbout()
{
    CCoreVantor::GetInstance().ShowAboutBox();
}

void CMainFrame::OnHelp()
{
    // A hidden frame is not passed as owner, so a message about a missing help file does not hang
    // on an invisible window.
    OpenHelpFile(IsWindowVisible() ? m_hWnd : nullptr, 0);
}

// --- page images ---

void CMainFrame::OnExport()
{
    CFODrawView* pView = GetPageView();
    if (pView == nullptr)
        return;
    CString path;
    // A prompt without a path ends the command silently; only a failed write shows the warning.
    if (!PromptExportPath(m_hWnd, path))
        return;
    if (!ExportPage(pView, path))
        MessageBox(LangGetTextEx(L"28184", L"The page could not be written to this file."), nullptr,
                   MB_OK | MB_ICONWARNING);
}

void CMainFrame::OnUpdateExport(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsWindowVisible());
}

void CMainFrame::OnSaveToBoard()
{
    CSkelvinDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    HDC hFrozen = g_pViewLink->GetFrozenScreenDC();
    // Null means no page was made, and then neither the navigator nor the message claims a saved
    // board.
    CExtDataModel* pNew = SaveScreenToBoard(pDoc, hFrozen);
    if (pNew == nullptr)
        return;
    g_pDeskBarLink->RefreshNavigator(pNew->GetPageId());
    ::MessageBoxW(m_hWnd, LangGetTextEx(L"101", L"The screen have saved to a new board."), L"", MB_OK);
}

void CMainFrame::OnUpdateSaveToBoard(CCmdUI* pCmdUI)
{
    CSkelvinDoc* pDoc = GetDocument();
    CFOMultiPageModel* pPage = pDoc ? pDoc->GetManager()->GetCurrentPage() : nullptr;
    const int mode = g_pViewLink->GetDisplayMode();
    // Offered only while drawing on the screen page: display mode 1 is the state OnLeaveDrawing
    // switches to, and a board page is already part of the document.
    pCmdUI->Enable(mode != 1 && pPage && pPage->GetPageId() == CSkelvinDoc::ScreenPageId);
}
