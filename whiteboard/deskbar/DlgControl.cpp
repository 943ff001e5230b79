/*
 * Builds the desk bar's window with its title buttons, tabs, panes and monitor combo, and routes
 * its commands to the frame, the tools controller and the pointer pane. OnInitDialog lays out the
 * controls, makes the panes in the pane area and only then hands the bar to the app-bar logic of
 * the base class. A chosen tab arrives in OnSelectPane, which hides the other panes and shows its
 * own. The window handles in m_hPanes tie these steps together: a null slot means a pane that was
 * never made. m_bInitialized is set only between the end of start-up and OnClose, and it gates the
 * tips and the monitor combo.
 */
#include "whiteboard/deskbar/DlgControl.h"

#include "foundation/Guarded.h"
#include "foundation/MonitorApi.h"
#include "foundation/Monitors.h"
#include "foundation/UiLanguage.h"
#include "framework/CmdUI.h"
#include "framework/DC.h"
#include "framework/Menu.h"
#include "framework/ResourceHandle.h"
#include "framework/WinApp.h"
#include "whiteboard/app/AppLinks.h"
#include "whiteboard/app/AppWiring.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/VqVisualManager.h"
#include "whiteboard/deskbar/DeskBarHelp.h"
#include "whiteboard/res/DeskBarRes.h"
#include "whiteboard/res/FrameRes.h"
#include "whiteboard/res/TimerRes.h"

#include <algorithm>
#include <commctrl.h>

// The one desk bar of the program. The desk bar link creates and deletes it, and the destructor
// clears the pointer, so a bar deleted elsewhere leaves no dangling pointer behind.
CDlgControl* g_pDeskBar = nullptr;

namespace {

const UINT kIdleUpdateCmdUI = 0x0363;

// The tabs: icon, tool-tip key and text, help topic, tool id of the tip.
struct PaneTab
{
    UINT nIcon;
    LPCWSTR key;
    LPCWSTR tip;
    DWORD nHelp;
    UINT nToolId;
};

// Row i belongs to the tab and the pane with index i: InitControls takes the icon from it,
// MakeTips the tip and OnHelp the topic. A new or moved row therefore has to follow the order of
// the pane indexes.
const PaneTab kTabs[PaneCount] = {
    {IDB_TAB_TIMER, L"40", L"Timer", 4003, 509},
    {IDB_TAB_HOTKEYS, L"41", L"Screen Zoom and Annotation Tool", 4004, 116},
    {IDB_TAB_NAVIGATOR, L"42", L"Electronic Whiteboard", 4015, 510},
    {IDB_TAB_QUICK_LAUNCH, L"43", L"Tasks Shortcut", 4016, 511},
    {IDB_TAB_MUSIC, L"44", L"Play Music", 4005, 512},
    {IDB_TAB_MONITOR, L"127", L"Monitor Switch", 4017, 523},
    {IDB_TAB_POINTER, L"146", L"Pointer", 4018, 540},
};
const DWORD kNoTabHelp = 4008;

// Gives a child's rectangle in the parent's client coordinates, the ones SetWindowPos and
// MoveWindow expect for children. A child that does not exist gives an empty rectangle, which
// callers can use without a check.
CRect ChildRect(CWnd* pParent, int nID)
{
    CRect rc(0, 0, 0, 0);
    if (CWnd* pChild = pParent->GetDlgItem(nID)) {
        pChild->GetWindowRect(&rc);
        pParent->ScreenToClient(&rc);
    }
    return rc;
}

// Zero by zero for a window that was not made, so in the title row a missing button takes up no
// width, only its gap.
CSize WindowSize(CWnd& wnd)
{
    CRect rc(0, 0, 0, 0);
    if (wnd.GetSafeHwnd())
        wnd.GetWindowRect(&rc);
    return rc.Size();
}

} // namespace

IMPLEMENT_DYNAMIC(CDlgControl, CDeskBarDlg)

BEGIN_MESSAGE_MAP(CDlgControl, CDeskBarDlg)
    ON_REGISTERED_MESSAGE(CDlgControl::AppBarNotifyMessage(), &CDlgControl::OnAppBarNotify)
    ON_MESSAGE(kSkinTabSelectMessage, &CDlgControl::OnSelectPane)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_MESSAGE(kIdleUpdateCmdUI, &CDlgControl::OnAnswerNothing)
    ON_MESSAGE(WM_DISPLAYCHANGE, &CDlgControl::OnAnswerNothing)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_HELP, &CDlgControl::OnHelp)
    ON_WM_HOTKEY()
    ON_BN_CLICKED(IDC_DESKBAR_EXIT, &CDlgControl::OnExitButton)
    ON_BN_CLICKED(IDC_DESKBAR_TO_TRAY, &CDlgControl::OnToTray)
    ON_BN_CLICKED(IDC_DESKBAR_MAIN, &CDlgControl::OnMainButton)
    ON_BN_CLICKED(IDC_DOCK_TOP, &CDlgControl::OnDockTop)
    ON_BN_CLICKED(IDC_DOCK_BOTTOM, &CDlgControl::OnDockBottom)
    ON_BN_CLICKED(IDC_DOCK_LEFT, &CDlgControl::OnDockLeft)
    ON_BN_CLICKED(IDC_DOCK_RIGHT, &CDlgControl::OnDockRight)
    ON_COMMAND_RANGE(ID_SPOTLIGHT, ID_CURTAIN, &CDlgControl::OnDrawCommand)
    ON_COMMAND_RANGE(ID_SCREEN_ZOOM, ID_SCREEN_ZOOM, &CDlgControl::OnDrawCommand)
    ON_COMMAND(ID_MAGNIFIER, &CDlgControl::OnMagnifier)
    ON_COMMAND(ID_BLANK_SCREEN, &CDlgControl::OnBlankScreen)
    ON_COMMAND(ID_MEETING_TIMER, &CDlgControl::OnTimerCommand)
    ON_COMMAND_RANGE(ID_SCREEN_DRAW, ID_WEB_PAGE, &CDlgControl::OnFrameCommand)
    ON_COMMAND_RANGE(ID_OSK, ID_DESKTOP_CLOCK, &CDlgControl::OnFrameCommand)
    ON_COMMAND_RANGE(ID_ARROW_POINTER, ID_ARROW_POINTER, &CDlgControl::OnFrameCommand)
    ON_COMMAND_RANGE(ID_WHITEBOARD, ID_WHITEBOARD, &CDlgControl::OnFrameCommand)
    ON_COMMAND_RANGE(ID_CAPTURE_REGION, ID_CAPTURE_REGION, &CDlgControl::OnFrameCommand)
    ON_COMMAND_RANGE(ID_SHOW_DRAW_TOOLBAR, ID_SHOW_DRAW_TOOLBAR, &CDlgControl::OnFrameCommand)
    ON_COMMAND_RANGE(ID_APP_ABOUT, ID_APP_ABOUT, &CDlgControl::OnFrameCommand)
    ON_COMMAND_RANGE(ID_PREFERENCES, ID_PREFERENCES, &CDlgControl::OnFrameCommand)
    ON_COMMAND_RANGE(ID_CHECK_UPGRADE, ID_CHECK_UPGRADE, &CDlgControl::OnFrameCommand)
    ON_COMMAND(ID_SHAPES_BAR, &CDlgControl::OnShapesBar)
    ON_UPDATE_COMMAND_UI(ID_SHAPES_BAR, &CDlgControl::OnUpdateShapesBar)
    ON_UPDATE_COMMAND_UI(ID_MAGNIFIER, &CDlgControl::OnUpdateFrameCommand)
    ON_UPDATE_COMMAND_UI(ID_DESKTOP_CLOCK, &CDlgControl::OnUpdateFrameCommand)
    ON_UPDATE_COMMAND_UI(ID_ARROW_POINTER, &CDlgControl::OnUpdateFrameCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_POINTER_PICTURE, ID_POINTER_SETTINGS, &CDlgControl::OnUpdateFrameCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_POINTER_HIGHLIGHT, ID_POINTER_SPOTLIGHT, &CDlgControl::OnUpdateFrameCommand)
    ON_COMMAND(ID_APP_HELP, &CDlgControl::OnHelpContents)
    ON_COMMAND_RANGE(ID_POINTER_PICTURE, ID_POINTER_SETTINGS, &CDlgControl::OnPointerEffect)
    ON_COMMAND_RANGE(ID_POINTER_HIGHLIGHT, ID_POINTER_SPOTLIGHT, &CDlgControl::OnPointerEffect)
    ON_CBN_SELCHANGE(IDC_MONITOR_COMBO, &CDlgControl::OnMonitorSelChange)
    ON_CONTROL(CBN_DROPDOWN, IDC_MONITOR_COMBO, &CDlgControl::OnMonitorDropDown)
END_MESSAGE_MAP()

UINT CDlgControl::AppBarNotifyMessage()
{
    // The system gives the same number for the same string, and the static keeps it after the
    // first call. The message map and m_uCallbackMsg both take it from here, so the number the
    // shell sends is the number the map answers.
    static const UINT msg = ::RegisterWindowMessageW(L"MorvaneAppBarNotify");
    return msg;
}

// The starting values carry meaning for EnsurePane: a null slot in m_hPanes is a pane still to be
// made, and -1 in m_nNavigatorPage says that no page has been asked for yet.
CDlgControl::CDlgControl(CWnd* pParent)
    : CDeskBarDlg(IDD_DESKBAR, pParent), m_bInitialized(FALSE), m_hIcon(nullptr), m_toolsWnd(this),
      m_pgeMonitorSwitch(this), m_hPanes{}, m_pPanesDoc(nullptr), m_bPanesLoaded(FALSE), m_nNavigatorPage(-1)
{
}

CDlgControl::~CDlgControl()
{
    // The pointer pane is a member and dies with the bar, so the link to it must be taken away
    // before that, even when neither OnClose nor OnDestroy ran.
    UnwirePointerPane(&m_dlgPointer);
    if (g_pDeskBar == this)
        g_pDeskBar = nullptr;
}

BOOL CDlgControl::OnInitDialog()
{
    CDeskBarDlg::OnInitDialog();
    LangLocalizeDialog(m_hWnd, IDD_DESKBAR);
    // LR_SHARED leaves the icon with the system: it must not be destroyed here, and OnPaint can
    // use the handle for as long as the bar lives.
    m_hIcon = static_cast<HICON>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON, 0,
                                              0, LR_DEFAULTSIZE | LR_SHARED));
    if (m_hIcon) {
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    }
    InitControls();
    if (!CreatePanes())
        return FALSE;

    m_resizer.Add(GetDlgItem(IDC_DESKBAR_TABS), AnchorLeft | AnchorTop);
    m_resizer.Add(&m_btnMain, AnchorLeft | AnchorBottom);
    m_resizer.Add(GetDlgItem(IDC_MONITOR_LABEL), AnchorLeft | AnchorBottom);
    m_resizer.Add(GetDlgItem(IDC_MONITOR_COMBO), AnchorLeft | AnchorRight | AnchorBottom);
    for (CGlassButton* pButton : {&m_btnToTray, &m_btnExit, &m_btnDockTop, &m_btnDockBottom, &m_btnDockLeft,
                                  &m_btnDockRight})
        m_resizer.Add(pButton, AnchorRight | AnchorTop);
    m_resizer.Add(GetDlgItem(IDC_PANE_AREA), AnchorLeft | AnchorRight | AnchorTop | AnchorBottom);

    vAdjustLayout();
    m_tabs.SelectTab(PaneTimer);

    // These fields of the base class are filled before InitAppBar is called below, so that the bar
    // enters its stored edge and docked state with its callback message, saved rectangle and strip
    // sizes already in place.
    m_uCallbackMsg = AppBarNotifyMessage();
    CSkelvinOption& option = CCoreVantor::GetInstance().m_option;
    m_rcSaved = option.m_rcDeskBar;
    m_bClickMode = option.m_bReshowOnHover ? FALSE : TRUE;
    m_nStripWidth = ::GetSystemMetrics(SM_CXDLGFRAME);
    m_nStripHeight = ::GetSystemMetrics(SM_CYDLGFRAME);
    static const LPCWSTR kCursorFiles[4] = {L"htleft.ani", L"httop.ani", L"htright.ani", L"htbottom.ani"};
    // Index i matches the edge values AppBarLeft (0) to AppBarBottom (3), so the file names must
    // keep that order. A file that cannot be loaded leaves null in its slot.
    for (int i = 0; i < 4; ++i) {
        CString path;
        path.Format(L"%sres\\%s", (LPCWSTR)CCoreVantor::GetInstance().m_strProgramFolder, kCursorFiles[i]);
        m_hEdgeCursor[i] = ::LoadCursorFromFileW(path);
    }
    PlaceWindow();

    m_bAutoHideArmed = FALSE;
    InitAppBar(option.m_nDeskBarEdge, option.m_bDeskBarDocked);
    // Must come before FillMonitorCombo, which returns at once while the flag is off. From here on
    // the pointer may also bring up the tips.
    m_bInitialized = TRUE;
    FillMonitorCombo();
    return TRUE;
}

// Puts the bar at its saved rectangle, or at the left edge, centred vertically, when the saved one
// has no width. With a screen height of 1080 and a window 600 high the top becomes (1080 - 600) /
// 2 = 240.
void CDlgControl::PlaceWindow()
{
    // A slide still running would move the window again after it was placed, and the size read
    // below should be that of a bar at rest.
    FinishSlide();
    CRect window;
    GetWindowRect(&window);
    const int W = MonitorApi().GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int H = GetScreenHeight();
    CRect rc;
    if (m_rcSaved.left == m_rcSaved.right) {
        rc = CRect(CPoint(0, (H - window.Height()) / 2), window.Size());
    } else {
        rc = m_rcSaved;
        if (rc.left < 0)
            rc.OffsetRect(-rc.left, 0);
        if (rc.top < 0)
            rc.OffsetRect(0, -rc.top);
        // Only a bar whose left edge lies past the screen is pulled back, until its right edge
        // touches the screen's. With W = 1920, a bar 300 wide saved at 2000 moves by 1920 - 300 -
        // 2000 = -380 to 1620; one saved at 1900 stays where it is. The height below works the
        // same way.
        if (rc.left > W)
            rc.OffsetRect(W - rc.Width() - rc.left, 0);
        if (rc.top > H)
            rc.OffsetRect(0, H - rc.Height() - rc.top);
    }
    // Placing it does not activate it: the bar is still hidden here and its
    // first show activates it. Activated hidden, it went through activation,
    // focus and input-method set-up once more for nothing.
    SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// Places the controls by the real sizes of their pictures: each button is created first, then
// measured with WindowSize and moved. CreatePanes and the resizer rely on the positions set here,
// so this runs before both.
void CDlgControl::InitControls()
{
    CRect client;
    GetClientRect(&client);
    m_btnLogo.CreatePictureButton(this, IDC_DESKBAR_LOGO, 3, 3, IDB_DESKBAR_LOGO, nullptr);
    if (CWnd* pTitle = GetDlgItem(IDC_DESKBAR_TITLE)) {
        pTitle->SetWindowText(L"Quorvin Pro");
        LOGFONTW lf = {};
        HFONT hFont = reinterpret_cast<HFONT>(pTitle->SendMessage(WM_GETFONT));
        ::GetObjectW(hFont ? static_cast<HGDIOBJ>(hFont) : ::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
        lf.lfWeight = FW_BOLD;
        // The control only borrows the font, so it has to be a member that lives as long as the
        // title. When the bold font cannot be made, the title keeps the font it had.
        if (m_fontTitle.CreateFontIndirect(&lf))
            pTitle->SetFont(&m_fontTitle);
        const CRect title = ChildRect(this, IDC_DESKBAR_TITLE);
        pTitle->SetWindowPos(nullptr, WindowSize(m_btnLogo).cx + 6, 3, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        (void)title;
    }
    // Their tips are the bar's (MakeTips), not each button's own.
    m_btnExit.CreatePictureButton(this, IDC_DESKBAR_EXIT, 0, 3, IDB_EXIT, nullptr);
    // The title row is laid out from the right, x being the left side of the button placed last.
    // With a client width of 300 and an exit button 20 wide, x is 300 - 20 - 5 = 275; a tray
    // button 16 wide then goes to 275 - 21 = 254. Changing one gap shifts every button to its
    // left.
    int x = client.Width() - WindowSize(m_btnExit).cx - 5;
    m_btnExit.SetWindowPos(nullptr, x, 3, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_btnToTray.CreatePictureButton(this, IDC_DESKBAR_TO_TRAY, 0, 5, IDB_TO_TRAY, nullptr);
    x -= WindowSize(m_btnToTray).cx + 5;
    m_btnToTray.SetWindowPos(nullptr, x, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_btnDockRight.CreatePictureButton(this, IDC_DOCK_RIGHT, 0, 5, IDB_DOCK_RIGHT, nullptr);
    x -= WindowSize(m_btnDockRight).cx + 5;
    m_btnDockRight.SetWindowPos(nullptr, x, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_btnDockTop.CreatePictureButton(this, IDC_DOCK_TOP, 0, 3, IDB_DOCK_TOP, nullptr);
    x -= WindowSize(m_btnDockTop).cx + 2;
    m_btnDockTop.SetWindowPos(nullptr, x, 3, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Shares x with the dock-top button and sits below it; the dock-left button then goes to the
    // left of this pair.
    m_btnDockBottom.CreatePictureButton(this, IDC_DOCK_BOTTOM, x, WindowSize(m_btnDockTop).cy + 5, IDB_DOCK_BOTTOM,
                                        nullptr);
    m_btnDockLeft.CreatePictureButton(this, IDC_DOCK_LEFT, 0, 5, IDB_DOCK_LEFT, nullptr);
    m_btnDockLeft.SetWindowPos(nullptr, x - WindowSize(m_btnDockLeft).cx - 2, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

    m_btnMain.CreatePictureButton(this, IDC_DESKBAR_MAIN, 3, 0, IDB_DESKBAR_MAIN, nullptr);
    const CSize main = WindowSize(m_btnMain);
    const int mainY = client.Height() - main.cy - 3;
    m_btnMain.SetWindowPos(nullptr, 3, mainY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // The monitor combo sits on the bar's bottom edge with its label above
    // it; the pane ends above whichever of them and the menu button is higher.
    const CRect label = ChildRect(this, IDC_MONITOR_LABEL);
    const CRect combo = ChildRect(this, IDC_MONITOR_COMBO);
    const int comboTop = client.Height() - 3 - combo.Height();
    const int labelTop = comboTop - 2 - label.Height();
    // With a client height of 400, a menu button 32 high starts at 365. A combo 21 high starts at
    // 376 and a label 13 high above it at 361, so the row starts at 361. The pane area, placed at
    // 26 with a height of 361 - 29 = 332, ends at 358 and leaves three pixels free.
    const int bottomRowTop = std::min(mainY, labelTop);
    if (CWnd* pLabel = GetDlgItem(IDC_MONITOR_LABEL))
        pLabel->SetWindowPos(nullptr, 3 + main.cx + 4, labelTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    if (CWnd* pCombo = GetDlgItem(IDC_MONITOR_COMBO)) {
        const int left = 3 + main.cx + 4;
        pCombo->SetWindowPos(nullptr, left, comboTop, client.Width() - 10 - left, combo.Height(), SWP_NOZORDER);
        pCombo->SendMessage(CB_SETDROPPEDWIDTH, 100);
    }

    if (m_tabs.SubclassDlgItem(IDC_DESKBAR_TABS, this)) {
        m_tabs.SetWindowPos(nullptr, 3, 26, 27, 236, SWP_NOZORDER);
        m_tabs.SetTabCount(PaneCount);
        for (int i = 0; i < PaneCount; ++i) {
            // Tabs are 33 high and stacked without gaps: the seventh covers 198 to 231, within the
            // 236 given to the control above. An eighth would need a taller control.
            m_tabs.SetTabRect(i, CRect(0, i * 33, 27, i * 33 + 33));
            m_tabs.SetTabImages(i, IDB_TAB_NORMAL, IDB_TAB_HOVER, IDB_TAB_SELECTED);
            m_tabs.SetTabIcon(i, kTabs[i].nIcon);
        }
    }
    if (CWnd* pArea = GetDlgItem(IDC_PANE_AREA))
        pArea->SetWindowPos(nullptr, 30, 26, client.Width() - 33, bottomRowTop - 29, SWP_NOZORDER);

}

// The tips' windows are made when the pointer first comes over one of their
// tools, so the bar starts without them: the program's tip (with the tool's
// description and picture) over the Main button and the tabs, the kit's
// plain one over the title row's buttons.
BOOL CDlgControl::MakeTips()
{
    // PreTranslateMessage asks on a mouse move, so a second call must not create the windows or
    // add the tools again.
    if (m_toolTip.GetSafeHwnd())
        return TRUE;
    CBCGPToolTipParams params;
    params.m_nMaxDescrWidth = 200;
    for (CBCGPToolTipCtrl* pTip : {static_cast<CBCGPToolTipCtrl*>(&m_toolTip), &m_kitToolTip}) {
        if (!pTip->Create(this, TTS_ALWAYSTIP))
            return FALSE;
        pTip->SetParams(&params);
        pTip->SetMaxTipWidth(200);
        pTip->Activate(TRUE);
    }
    m_toolTip.AddTool(&m_btnMain, LangGetText(L"31", L"Menu"));
    // All tabs are one window to the tip control, so each is added as a rectangle of its own with
    // its own tool id. The rectangles are those set in InitControls.
    for (int i = 0; i < PaneCount; ++i) {
        const CRect tab = m_tabs.GetTabRect(i);
        m_toolTip.AddTool(&m_tabs, LangGetText(kTabs[i].key, kTabs[i].tip), &tab, kTabs[i].nToolId);
    }
    const CString exitTip = LangLoadString(IDS_APP_EXIT);
    m_kitToolTip.AddTool(&m_btnToTray, LangGetText(L"46", L"Minimize to Tray"));
    m_kitToolTip.AddTool(&m_btnExit, exitTip.IsEmpty() ? CString(L"Quit the application") : exitTip);
    m_kitToolTip.AddTool(&m_btnDockTop, LangGetText(L"11", L"Hide it on the top of the screen"));
    m_kitToolTip.AddTool(&m_btnDockBottom, LangGetText(L"12", L"Hide it on the bottom of the screen"));
    m_kitToolTip.AddTool(&m_btnDockLeft, LangGetText(L"13", L"Hide it on the left of the screen"));
    m_kitToolTip.AddTool(&m_btnDockRight, LangGetText(L"14", L"Hide it on the right of the screen"));
    return TRUE;
}

// Tells whether the pointer is over a window that has a tip. The list has to name the windows
// MakeTips adds: one left out would not bring the tips up when the pointer reaches it first.
BOOL CDlgControl::IsTipTool(HWND hWnd) const
{
    // A button that was not made has a null handle too and would otherwise match a null window.
    if (hWnd == nullptr)
        return FALSE;
    for (const CWnd* pTool : {static_cast<const CWnd*>(&m_btnMain), static_cast<const CWnd*>(&m_tabs),
                              static_cast<const CWnd*>(&m_btnToTray), static_cast<const CWnd*>(&m_btnExit),
                              static_cast<const CWnd*>(&m_btnDockTop), static_cast<const CWnd*>(&m_btnDockBottom),
                              static_cast<const CWnd*>(&m_btnDockLeft), static_cast<const CWnd*>(&m_btnDockRight)})
        if (pTool->GetSafeHwnd() == hWnd)
            return TRUE;
    return FALSE;
}

CRect CDlgControl::PaneRect() const
{
    return ChildRect(const_cast<CDlgControl*>(this), IDC_PANE_AREA);
}

// Creates a dialog pane as a child of the bar and fits it to the pane area. The slot is filled
// only on success, so a failed pane stays null and the layout and the tab switch pass over it.
BOOL CDlgControl::CreateDialogPane(CDialog& pane, UINT nTemplate, int nIndex, const CRect& rc)
{
    if (!pane.Create(nTemplate, this))
        return FALSE;
    pane.SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_hPanes[nIndex] = pane.GetSafeHwnd();
    return TRUE;
}

// Runs once from OnInitDialog, when no document has been handed over yet, so it calls MakePane
// directly and needs none of the late loading in EnsurePane.
BOOL CDlgControl::CreatePanes()
{
    // All seven are made at start, so a tab never waits for its pane and a
    // pane that cannot be made ends the start here rather than at a click.
    // The hot keys, the play list and the quick-launch list are the bar's
    // own work: without one of them the bar does not start. The others
    // only leave their tab empty.
    const CRect rc = PaneRect();
    if (!MakePane(PaneHotKeys, rc))
        return FALSE;
    MakePane(PaneMonitorSwitch, rc);
    // The monitor-switch keys work from the start, page made or not.
    CPgeMonitorSwitch::RegisterStoredHotKeys();
    MakePane(PaneTimer, rc);
    if (!MakePane(PaneMusic, rc) || !MakePane(PaneQuickLaunch, rc))
        return FALSE;
    MakePane(PanePointer, rc);
    MakePane(PaneNavigator, rc);
    return TRUE;
}

// Every slot of m_hPanes is filled through here. It does not look whether the pane exists already:
// that is the caller's part, as in EnsurePane.
BOOL CDlgControl::MakePane(int nIndex, const CRect& rc)
{
    switch (nIndex) {
    case PaneHotKeys: return CreateDialogPane(m_toolsWnd, IDD_HOTKEY_PANE, PaneHotKeys, rc);
    case PaneMonitorSwitch: return CreateDialogPane(m_pgeMonitorSwitch, IDD_MONITOR_SWITCH, PaneMonitorSwitch, rc);
    case PaneTimer: return CreateDialogPane(m_beginMeeting, IDD_BEGIN_MEETING, PaneTimer, rc);
    case PaneMusic:
        if (!m_musicWnd.CreatePane(this, rc))
            return FALSE;
        m_hPanes[PaneMusic] = m_musicWnd.GetSafeHwnd();
        return TRUE;
    case PaneQuickLaunch:
        if (!m_tasksWnd.CreatePane(this, rc))
            return FALSE;
        m_hPanes[PaneQuickLaunch] = m_tasksWnd.GetSafeHwnd();
        return TRUE;
    case PanePointer:
        if (!m_dlgPointer.CreatePane(this, CDlgPointer::ConnectAfterPaint))
            return FALSE;
        // The link is wired only once the pane has its window, so callers that test for a wired
        // link never reach a pane that failed. CreatePane is given no rectangle here, hence the
        // separate move below.
        WirePointerPane(&m_dlgPointer);
        m_dlgPointer.SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        m_hPanes[PanePointer] = m_dlgPointer.GetSafeHwnd();
        return TRUE;
    case PaneNavigator:
        if (!m_navPane.CreatePane(this, rc))
            return FALSE;
        m_hPanes[PaneNavigator] = m_navPane.GetSafeHwnd();
        return TRUE;
    default: return FALSE;
    }
}

// Makes a pane on demand and brings it to the state the others have: if the document was already
// handed out by vLoadPanes, the new pane loads it now. Returns TRUE at once when the slot is
// filled, and FALSE for an index out of range, a bar without a window or a pane that cannot be
// made.
BOOL CDlgControl::EnsurePane(int nIndex)
{
    if (nIndex < 0 || nIndex >= PaneCount)
        return FALSE;
    // Made once: a pane closed with the bar is not made again.
    if (m_hPanes[nIndex] != nullptr)
        return TRUE;
    if (m_hWnd == nullptr || GetDlgItem(IDC_PANE_AREA) == nullptr)
        return FALSE;
    // Loading a list puts the keyboard focus into it; a pane made late
    // leaves the focus where the user had it.
    const HWND hFocus = ::GetFocus();
    if (!MakePane(nIndex, PaneRect()))
        return FALSE;
    if (m_bPanesLoaded) {
        switch (nIndex) {
        case PaneTimer: m_beginMeeting.vUpdateData(m_pPanesDoc); break;
        case PaneNavigator:
            m_navPane.LoadFromDocument(m_pPanesDoc);
            // RefreshNavigator notes the page even while this pane is missing. If page 7 was asked
            // for then, the pane first loads the document and then shows page 7; -1 means nothing
            // was asked.
            if (m_nNavigatorPage >= 0)
                m_navPane.Refresh(m_nNavigatorPage);
            break;
        case PaneQuickLaunch: m_tasksWnd.LoadFromDocument(m_pPanesDoc); break;
        case PaneMusic: m_musicWnd.LoadFromDocument(m_pPanesDoc); break;
        default: break;
        }
    }
    // The focus is given back only if it really moved and its old window still exists.
    if (::GetFocus() != hFocus && hFocus != nullptr && ::IsWindow(hFocus))
        ::SetFocus(hFocus);
    return TRUE;
}

// Both tests are needed: OnClose closes the panes but leaves their handles in the slots, so a
// filled slot alone does not prove a live window.
BOOL CDlgControl::HasPane(int nIndex) const
{
    return nIndex >= 0 && nIndex < PaneCount && m_hPanes[nIndex] != nullptr && ::IsWindow(m_hPanes[nIndex]);
}

void CDlgControl::RefreshNavigator(int nPageId)
{
    // Noted before the check, so a navigator made later by EnsurePane can catch up.
    m_nNavigatorPage = nPageId;
    if (HasPane(PaneNavigator))
        m_navPane.Refresh(nPageId);
}

// IsWindowVisible also looks at the parents, so the answer is -1 while the bar itself is hidden,
// even though a tab is selected.
int CDlgControl::GetVisiblePane() const
{
    for (int i = 0; i < PaneCount; ++i) {
        if (m_hPanes[i] && ::IsWindowVisible(m_hPanes[i]))
            return i;
    }
    return -1;
}

void CDlgControl::vAdjustLayout()
{
    Guarded(L"CDlgControl", L"vAdjustLayout", [&] {
        // Without the pane area PaneRect would be empty and the loop below would shrink every pane
        // to nothing. Hidden panes are moved as well, so switching tabs needs no layout.
        if (GetDlgItem(IDC_PANE_AREA) == nullptr)
            return;
        const CRect rc = PaneRect();
        for (HWND hPane : m_hPanes) {
            if (hPane)
                ::MoveWindow(hPane, rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
        }
    });
}

LRESULT CDlgControl::OnAppBarNotify(WPARAM wParam, LPARAM lParam)
{
    return OnAppBarCallbackMsg(wParam, lParam);
}

// Hides every pane before showing the chosen one, so two are never seen together. An index out of
// range, or a pane that cannot be made, leaves the area empty.
LRESULT CDlgControl::OnSelectPane(WPARAM, LPARAM lParam)
{
    for (HWND hPane : m_hPanes) {
        if (hPane)
            ::ShowWindow(hPane, SW_HIDE);
    }
    if (lParam >= 0 && lParam < PaneCount && EnsurePane(static_cast<int>(lParam)))
        ::ShowWindow(m_hPanes[lParam], SW_SHOW);
    // The mixer is connected when the music tab is chosen, after EnsurePane has had its chance to
    // make the pane.
    if (lParam == PaneMusic && m_hPanes[PaneMusic])
        m_musicWnd.GetControls().ConnectMixer();
    return 0;
}

void CDlgControl::OnSize(UINT nType, int cx, int cy)
{
    CDeskBarDlg::OnSize(nType, cx, cy);
    // The resizer moves the pane area first, then vAdjustLayout copies that rectangle to the
    // panes. The other way round the panes would get the size from before.
    m_resizer.Resize(this);
    vAdjustLayout();
    Invalidate();
    UpdateWindow();
}

void CDlgControl::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    lpMMI->ptMinTrackSize.x = kDeskBarMinWidth;
    lpMMI->ptMinTrackSize.y = kDeskBarMinHeight;
}

void CDlgControl::OnLButtonDown(UINT, CPoint point)
{
    // The bar is dragged by its body, and the drag goes through the app-bar
    // logic like a drag by a caption.
    ClientToScreen(&point);
    // This message carries screen coordinates, hence the conversion above. It is posted, so this
    // handler has returned before the system starts its move loop.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

void CDlgControl::OnRButtonDown(UINT nFlags, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    ShowMainMenu(screen, FALSE);
    CDeskBarDlg::OnRButtonDown(nFlags, point);
}

BOOL CDlgControl::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    CVqVisualManager::GetInstance().DrawPaneBackground(pDC, this, client);
    // TRUE says the background is drawn, which keeps the default erase from painting over it.
    return TRUE;
}

void CDlgControl::OnPaint()
{
    // A minimized bar draws just its icon, centred: in a client area 40 wide, a 32 wide icon
    // starts at (40 - 32 + 1) / 2 = 4.
    if (IsIconic()) {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        const int cx = ::GetSystemMetrics(SM_CXICON), cy = ::GetSystemMetrics(SM_CYICON);
        ::DrawIcon(dc.GetSafeHdc(), (client.Width() - cx + 1) / 2, (client.Height() - cy + 1) / 2, m_hIcon);
        return;
    }
    CDeskBarDlg::OnPaint();
}

// Ends the idle-update and display-change messages here, so that neither goes on to the base
// class.
LRESULT CDlgControl::OnAnswerNothing(WPARAM, LPARAM)
{
    return 0;
}

BOOL CDlgControl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        // Enter in a pane's list opens or plays its row: the list gets the
        // key itself, past the dialog manager, which would make it the bar's
        // OK. Anywhere else Enter and Escape never close the bar.
        if (pMsg->wParam == VK_RETURN && IsPaneList(pMsg->hwnd)) {
            ::TranslateMessage(pMsg);
            ::DispatchMessageW(pMsg);
        }
        return TRUE;
    }
    switch (pMsg->message) {
    case WM_KEYDOWN: case WM_SYSKEYDOWN: case WM_MOUSEMOVE: case WM_LBUTTONDOWN: case WM_LBUTTONUP:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_MBUTTONDOWN: case WM_MBUTTONUP:
        // The tips are made before the relay below, so the very move that created them already
        // counts for them. The m_bInitialized test keeps a late mouse move from making them again
        // after OnClose destroyed them.
        if (m_toolTip.GetSafeHwnd() == nullptr && m_bInitialized && pMsg->message == WM_MOUSEMOVE &&
            IsTipTool(pMsg->hwnd))
            MakeTips();
        for (CWnd* pTip : {static_cast<CWnd*>(&m_toolTip), static_cast<CWnd*>(&m_kitToolTip)})
            if (pTip->GetSafeHwnd())
                pTip->SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
        break;
    default:
        break;
    }
    return CDeskBarDlg::PreTranslateMessage(pMsg);
}

// IsChild accepts descendants at any depth, so a list inside a pane is found, while the bar itself
// is not. The class name then tells a list view from the other controls.
BOOL CDlgControl::IsPaneList(HWND hWnd) const
{
    // The key goes to the window with the focus: a list of a pane.
    if (hWnd == nullptr || !::IsChild(m_hWnd, hWnd))
        return FALSE;
    wchar_t className[32] = {};
    ::GetClassNameW(hWnd, className, 32);
    return ::lstrcmpiW(className, WC_LISTVIEWW) == 0;
}

// The bar's own message map comes first and the application gets just what the bar left
// unanswered. A command handled in both places therefore ends in the bar.
BOOL CDlgControl::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CDeskBarDlg::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The profile commands of its menu (New, Open, Save) are the application's.
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Stores the place, edge and docked state that OnInitDialog reads at the next creation, then
// closes the panes before the base class takes its turn. The options are written first, while the
// bar still has its window and its state.
void CDlgControl::OnClose()
{
    RestoreBar();
    // Stored where the bar ends, not at a step of its slide out.
    FinishSlide();
    CSkelvinOption& option = CCoreVantor::GetInstance().m_option;
    CRect window;
    GetWindowRect(&window);
    option.m_rcDeskBar = window;
    option.m_nDeskBarEdge = GetState();
    option.m_bDeskBarDocked = m_bDocked;
    // Turned off before anything is taken down: from here neither a mouse move nor a refill of the
    // monitor combo has any effect.
    m_bInitialized = FALSE;
    m_pgeMonitorSwitch.DisableSwitching();
    // SendMessage returns only after a pane has dealt with its close, so the panes close one after
    // the other in this order, the pointer pane last.
    for (int pane : {PaneHotKeys, PaneMonitorSwitch, PaneTimer, PaneMusic, PaneQuickLaunch, PaneNavigator, PanePointer}) {
        if (m_hPanes[pane])
            ::SendMessageW(m_hPanes[pane], WM_CLOSE, 0, 0);
    }
    // The pointer pane's window is gone with its close.
    UnwirePointerPane(&m_dlgPointer);
    for (CWnd* pTip : {static_cast<CWnd*>(&m_toolTip), static_cast<CWnd*>(&m_kitToolTip)})
        if (pTip->GetSafeHwnd())
            pTip->DestroyWindow();
    CDeskBarDlg::OnClose();
}

void CDlgControl::OnDestroy()
{
    // Also when the bar goes without closing first: its panes go with it.
    UnwirePointerPane(&m_dlgPointer);
    CDeskBarDlg::OnDestroy();
}

// Opens the topic of the selected tab, or the general topic when the tab control is missing or has
// no valid selection.
LRESULT CDlgControl::OnHelp(WPARAM, LPARAM)
{
    const int tab = m_tabs.GetSafeHwnd() ? m_tabs.GetSelectedTab() : -1;
    ShowDeskBarHelp(tab >= 0 && tab < PaneCount ? kTabs[tab].nHelp : kNoTabHelp);
    return TRUE;
}

void CDlgControl::OnHotKey(UINT nHotKeyId, UINT nKey1, UINT nKey2)
{
    // Puts the two halves back into one value as WM_HOTKEY delivers them, modifiers low and key
    // high: Ctrl (2) with F1 (0x70) gives 0x00700002.
    g_pToolsLink->OnHookKeydown(static_cast<int>(nHotKeyId), MAKELPARAM(nKey1, nKey2));
}

void CDlgControl::OnExitButton()
{
    // Goes straight to the application's command handling; the bar does not close itself here.
    if (CWinApp* pApp = AfxGetApp())
        pApp->OnCmdMsg(57665, CN_COMMAND, nullptr, nullptr);
}

void CDlgControl::OnToTray()
{
    // Only hides the window: its panes stay alive, and nothing is stored or closed.
    ShowWindow(SW_HIDE);
}

// Prefers the popup the frame supplies and loads one from the resources when there is none. The
// bar's window owns the menu, so the chosen command arrives in the bar's message map.
void CDlgControl::ShowMainMenu(CPoint at, BOOL bAboveButton)
{
    HMENU hLoaded = nullptr;
    HMENU hPopup = g_pMainFrameLink->GetPopupMenu(0);
    if (hPopup == nullptr) {
        hLoaded = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MAIN_POPUP));
        if (hLoaded)
            LangLocalizeMenu(hLoaded, IDR_MAIN_POPUP);
        hPopup = hLoaded ? ::GetSubMenu(hLoaded, 0) : nullptr;
    }
    if (hPopup) {
        // Above the Main button: the menu's bottom edge touches the button's
        // top, and the system keeps it on the screen.
        const UINT align = bAboveButton ? TPM_BOTTOMALIGN : TPM_TOPALIGN;
        ::TrackPopupMenu(hPopup, TPM_LEFTALIGN | align | TPM_LEFTBUTTON, at.x, at.y, 0, m_hWnd, nullptr);
    }
    // Destroys just the menu loaded here, whose popup goes with it. The frame's popup belongs to
    // the frame and is left alone.
    if (hLoaded)
        ::DestroyMenu(hLoaded);
}

void CDlgControl::OnMainButton()
{
    CRect button;
    m_btnMain.GetWindowRect(&button);
    ShowMainMenu(button.TopLeft(), TRUE);
}

// Registers the bar with the shell if it is not docked yet, then moves it to the edge. Auto-hide
// is disarmed during the registration and armed again before SetState. A bar already at that edge
// is only armed, not moved.
void CDlgControl::DockToEdge(int nEdge)
{
    m_bAutoHideArmed = FALSE;
    if (!m_bDocked) {
        m_bDocked = TRUE;
        AppBarDocking(TRUE);
    }
    m_bAutoHideArmed = TRUE;
    if (GetState() != nEdge) {
        m_nProposedState = nEdge;
        SetState(nEdge);
    }
    CCoreVantor::GetInstance().m_option.DisableTip(TipDeskBarHidden);
}

void CDlgControl::OnDrawCommand(UINT nID)
{
    // Spotlight is tool 0 and curtain tool 1; every other command mapped to this handler, such as
    // the screen zoom, becomes tool 2.
    const int tool = nID == ID_SPOTLIGHT ? 0 : nID == ID_CURTAIN ? 1 : 2;
    g_pToolsLink->bDraw(tool, FALSE);
}

void CDlgControl::OnMagnifier()
{
    g_pToolsLink->bOnZoom();
}

void CDlgControl::OnBlankScreen()
{
    g_pToolsLink->bOnBlankScreen();
}

void CDlgControl::OnTimerCommand()
{
    g_pToolsLink->bStartCountDown();
}

// Hands a command to the frame, or to the application's main window when there is no frame window.
void CDlgControl::ForwardToFrame(UINT nID)
{
    HWND hFrame = g_pMainFrameLink->GetFrameWnd();
    if (hFrame == nullptr && AfxGetMainWnd() != nullptr)
        hFrame = AfxGetMainWnd()->GetSafeHwnd();
    // The bar may itself be the main window. Sending the command to itself would lead back through
    // OnFrameCommand to this line without end.
    if (hFrame != nullptr && hFrame != m_hWnd)
        ::SendMessageW(hFrame, WM_COMMAND, nID, 0);
}

void CDlgControl::OnFrameCommand(UINT nID)
{
    ForwardToFrame(nID);
}

void CDlgControl::OnShapesBar()
{
    HWND hBar = g_pMainFrameLink->GetShapesBarWnd();
    // Toggles: a bar that is missing or hidden is shown, a visible one is hidden.
    g_pMainFrameLink->ShowShapesBar(hBar == nullptr || !::IsWindowVisible(hBar));
}

void CDlgControl::OnUpdateShapesBar(CCmdUI* pCmdUI)
{
    HWND hBar = g_pMainFrameLink->GetShapesBarWnd();
    pCmdUI->SetCheck(hBar != nullptr && ::IsWindowVisible(hBar) ? 1 : 0);
}

// Lets the frame set the state of the item. FromHandlePermanent finds only a frame that has a
// window object in this program; without one, or when the frame does not answer, the item is
// enabled so that it can still be chosen.
void CDlgControl::OnUpdateFrameCommand(CCmdUI* pCmdUI)
{
    HWND hFrame = g_pMainFrameLink->GetFrameWnd();
    CWnd* pFrame = hFrame ? CWnd::FromHandlePermanent(hFrame) : nullptr;
    if (pFrame == nullptr || !pCmdUI->DoUpdate(pFrame, FALSE))
        pCmdUI->Enable(TRUE);
}

void CDlgControl::OnHelpContents()
{
    ShowDeskBarHelp(0);
}

// Both ranges of pointer commands end here. Three of them toggle an effect by its number, the
// others have calls of their own, and an id without a case is ignored.
void CDlgControl::OnPointerEffect(UINT nID)
{
    switch (nID) {
    case ID_POINTER_PICTURE: g_pPointerPaneLink->TogglePointerEffect(3); break;
    case ID_POINTER_HIGHLIGHT: g_pPointerPaneLink->TogglePointerEffect(2); break;
    case ID_POINTER_SPOTLIGHT: g_pPointerPaneLink->TogglePointerEffect(1); break;
    case ID_POINTER_CLICKS: g_pPointerPaneLink->OnMouseClicks(); break;
    case ID_POINTER_KEYSTROKES: g_pPointerPaneLink->OnKeystrokes(); break;
    case ID_POINTER_LIVE_DRAW: g_pPointerPaneLink->OnLiveDrawing(); break;
    case ID_POINTER_SETTINGS: g_pPointerPaneLink->OnChangeSettings(); break;
    default: break;
    }
}

// --- panes and the document ---

void CDlgControl::vLoadPanes(CSkelvinDoc* pDoc)
{
    // A pane that could not be made loads nothing; its entries stay in the
    // document and are saved from there unchanged.
    m_pPanesDoc = pDoc;
    // Tells EnsurePane that a document was handed out, so a pane made after this loads the one
    // kept in m_pPanesDoc.
    m_bPanesLoaded = TRUE;
    // The monitor-switch page has nothing to load.
    if (m_beginMeeting.GetSafeHwnd())
        m_beginMeeting.vUpdateData(pDoc);
    if (m_navPane.GetSafeHwnd())
        m_navPane.LoadFromDocument(pDoc);
    if (m_tasksWnd.GetSafeHwnd())
        m_tasksWnd.LoadFromDocument(pDoc);
    if (m_musicWnd.GetSafeHwnd())
        m_musicWnd.LoadFromDocument(pDoc);
}

void CDlgControl::vSavePanes(CSkelvinDoc* pDoc)
{
    (void)pDoc;
    // Each pane is asked only if it has a window. Just the timer pane writes to the document
    // passed in; the two lists renumber their records.
    if (m_pgeMonitorSwitch.GetSafeHwnd())
        m_pgeMonitorSwitch.ApplyHotKeys();
    if (m_beginMeeting.GetSafeHwnd())
        m_beginMeeting.SaveData(pDoc);
    // The order the user gave the lists is what the document keeps; a list
    // never made was never reordered.
    if (m_tasksWnd.GetSafeHwnd())
        m_tasksWnd.RenumberRecords();
    if (m_musicWnd.GetSafeHwnd())
        m_musicWnd.RenumberRecords();
}

// --- monitors ---

int CDlgControl::GetScreenHeight()
{
    // The height of the monitor nearest to the bar, not of the whole desktop: a monitor from 200
    // to 1280 gives 1080. The base class answers while there is no window or the monitor cannot be
    // queried.
    CMonitorApi& api = MonitorApi();
    MONITORINFOEXW info = {};
    info.cbSize = sizeof(info);
    if (m_hWnd && api.GetMonitorInfo(api.MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &info))
        return info.rcMonitor.bottom - info.rcMonitor.top;
    return CDeskBarDlg::GetScreenHeight();
}

void CDlgControl::GetAllowedSideEdges(BOOL* pRight, BOOL* pLeft)
{
    *pRight = TRUE;
    *pLeft = TRUE;
    CMonitors monitors;
    const int count = CMonitors::GetMonitorCount();
    if (count <= 1)
        return;
    // With several monitors the primary one allows only the left edge, the last one in the list
    // only the right, and one in between neither. With three, the first being primary, that gives
    // left, none, right. A primary monitor that is also last still allows only the left.
    const HMONITOR nearest = CMonitors::GetNearestMonitor(m_hWnd).GetHandle();
    const BOOL bPrimary = nearest == CMonitors::GetPrimaryMonitor().GetHandle();
    const BOOL bLast = nearest == monitors.GetMonitor(count - 1).GetHandle();
    *pLeft = bPrimary;
    *pRight = !bPrimary && bLast;
}

// Points the balloon at the middle of the side that still shows: a bar hidden at the left from
// -280 to 4 gives x = 4. The tip is disabled right after, so it does not come up at each hide.
void CDlgControl::OnHiddenAtEdge(int nEdge)
{
    CRect rc;
    GetWindowRect(&rc);
    CPoint at(-1, -1);
    switch (nEdge) {
    case AppBarLeft: at = CPoint(rc.right, rc.CenterPoint().y); break;
    case AppBarTop: at = CPoint(rc.CenterPoint().x, rc.bottom); break;
    case AppBarRight: at = CPoint(rc.left, rc.CenterPoint().y); break;
    case AppBarBottom: at = CPoint(rc.CenterPoint().x, rc.top); break;
    default: break;
    }
    CCoreVantor& services = CCoreVantor::GetInstance();
    if (nEdge >= AppBarLeft && nEdge <= AppBarBottom)
        services.ShowBalloon(TipDeskBarHidden, at.x, at.y, FALSE, m_hWnd, 15000);
    services.m_option.DisableTip(TipDeskBarHidden);
}

// Finds the monitor by the centre of the work rectangle: 1920 to 3840 by 0 to 1080 gives the point
// (2880, 540). When the rectangle is empty or no monitor covers that point the result is null, not
// a neighbouring monitor, and callers must check for it.
HMONITOR CDlgControl::WorkMonitor() const
{
    const RECT rc = g_pToolsLink->GetWorkMonitorRect();
    if (::IsRectEmpty(&rc))
        return nullptr;
    const POINT centre = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    return MonitorApi().MonitorFromPoint(centre, MONITOR_DEFAULTTONULL);
}

// Rebuilds the list with the primary monitor first, whatever its place in the system's order, and
// keeps each monitor's handle as item data. The first other monitor reads "2. External Monitor 1",
// as n starts at 2.
void CDlgControl::FillMonitorCombo()
{
    if (!m_bInitialized)
        return;
    HWND hCombo = ::GetDlgItem(m_hWnd, IDC_MONITOR_COMBO);
    if (hCombo == nullptr)
        return;
    ::SendMessageW(hCombo, CB_RESETCONTENT, 0, 0);
    const HMONITOR primary = CMonitors::GetPrimaryMonitor().GetHandle();
    CString text;
    text.Format(LangGetFormat(L"154", L"%d. Primary Monitor"), 1);
    int item = static_cast<int>(::SendMessageW(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>((LPCWSTR)text)));
    ::SendMessageW(hCombo, CB_SETITEMDATA, item, reinterpret_cast<LPARAM>(primary));
    CMonitors monitors;
    int n = 2;
    for (int i = 0; i < CMonitors::GetMonitorCount(); ++i) {
        const HMONITOR monitor = monitors.GetMonitor(i).GetHandle();
        if (monitor == primary)
            continue;
        text.Format(LangGetFormat(L"155", L"%d. External Monitor %d"), n, n - 1);
        item = static_cast<int>(::SendMessageW(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>((LPCWSTR)text)));
        ::SendMessageW(hCombo, CB_SETITEMDATA, item, reinterpret_cast<LPARAM>(monitor));
        ++n;
    }
    HMONITOR working = WorkMonitor();
    BOOL bSwitch = FALSE;
    // When the work monitor is gone, the primary one takes over. The selection set below sends no
    // notification to the bar, so OnMonitorSelChange is called by hand to make the switch happen.
    if (working == nullptr || !IsMonitorAttached(working)) {
        working = primary;
        bSwitch = TRUE;
    }
    const int count = static_cast<int>(::SendMessageW(hCombo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        if (reinterpret_cast<HMONITOR>(::SendMessageW(hCombo, CB_GETITEMDATA, i, 0)) == working)
            ::SendMessageW(hCombo, CB_SETCURSEL, i, 0);
    }
    if (bSwitch)
        OnMonitorSelChange();
}

void CDlgControl::OnMonitorSelChange()
{
    HWND hCombo = ::GetDlgItem(m_hWnd, IDC_MONITOR_COMBO);
    const int sel = static_cast<int>(::SendMessageW(hCombo, CB_GETCURSEL, 0, 0));
    if (sel < 0)
        return;
    const HMONITOR monitor = reinterpret_cast<HMONITOR>(::SendMessageW(hCombo, CB_GETITEMDATA, sel, 0));
    // The list may be older than the present set of monitors. A monitor unplugged since then is
    // not switched to; the list is rebuilt instead.
    if (IsMonitorAttached(monitor)) {
        g_pToolsLink->SwitchWorkMonitor(monitor, TRUE);
    } else {
        FillMonitorCombo();
    }
}

void CDlgControl::OnMonitorDropDown()
{
    HWND hCombo = ::GetDlgItem(m_hWnd, IDC_MONITOR_COMBO);
    // Refills the list as it opens, but only when the number of monitors changed. A stale entry
    // that slips through is caught in OnMonitorSelChange.
    if (static_cast<int>(::SendMessageW(hCombo, CB_GETCOUNT, 0, 0)) != CMonitors::GetMonitorCount())
        FillMonitorCombo();
}

// Makes the combo follow a work monitor chosen elsewhere. It only moves the selection, which
// raises no change notification, so no further switch starts from here. A monitor that is not in
// the list leaves the selection as it was.
void CDlgControl::SelectWorkMonitor()
{
    HWND hCombo = ::GetDlgItem(m_hWnd, IDC_MONITOR_COMBO);
    const HMONITOR working = WorkMonitor();
    if (hCombo == nullptr || working == nullptr)
        return;
    const int count = static_cast<int>(::SendMessageW(hCombo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        if (reinterpret_cast<HMONITOR>(::SendMessageW(hCombo, CB_GETITEMDATA, i, 0)) == working) {
            ::SendMessageW(hCombo, CB_SETCURSEL, i, 0);
            return;
        }
    }
}
