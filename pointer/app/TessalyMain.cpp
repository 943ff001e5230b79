/*
 * Holds the on/off state of the five effects and carries each change to the effect, its settings
 * page and the connected automation clients. Hot keys, timers, window commands and outside callers
 * meet in the Toggle methods, which clamp the options first, then activate the effect, update the
 * page and fire one event. The effects must be set before the window is created, because its
 * initialisation hands them to the input watcher and creates them. Shutdown runs the other way:
 * the watcher stops before any effect is destroyed, and that step may be reached more than once.
 */
#include "pointer/app/TessalyMain.h"

#include "com/ComServerModule.h"
#include "foundation/Guarded.h"
#include "foundation/HotKey.h"
#include "foundation/SystemData.h"
#include "foundation/UiLanguage.h"
#include "framework/MessageBox.h"
#include "pointer/app/CoreVantor.h"
#include "pointer/app/MainPane.h"
#include "pointer/app/MvPointer.h"
#include "pointer/app/RunAtLogon.h"
#include "pointer/app/TessalyEffects.h"
#include "pointer/res/TessalyRes.h"
#include "pointer/settings/PageLiveDraw.h"
#include "pointer/settings/SettingsPage.h"

#include <algorithm>

// The application sets this after the effects are chosen and before the window is created; the
// destructor clears it only if it still points to the object being destroyed.
CTessalyMain* g_pTessalyMain = nullptr;

namespace {

// The auto-off timer is stopped when it first fires; the monitor timer keeps repeating, once a
// minute.
const UINT_PTR kAutoOffTimer = 3;
const UINT_PTR kMonitorTimer = 4;
const UINT kMonitorCheckMs = 60000;

// Registered when the program loads, so that a second start can find us.
const UINT s_instanceMessage = ::RegisterWindowMessageW(L"TESSALY-3F098ACD-FD5A-43bc-BC6F-3166297881A3");

// An effect not built (yet): it has no window and ignores everything.
class CNoEffect : public CLiveZoomImplementBase
{
public:
    // Reports success, so that an empty slot is not logged as an effect that failed to start.
    BOOL Create() override { return TRUE; }
    void Destroy() override {}
    void ApplyOptions() override {}
    BOOL Activate(BOOL) override { return FALSE; }
    void OnMouseMove(int, int, int) override {}
    void OnLButtonDown(int, int, int) override {}
    void OnLButtonUp(int, int, int) override {}
    void OnRButtonDown(int, int, int) override {}
    void OnRButtonUp(int, int, int) override {}
    void OnKeyDown(int, DWORD) override {}
    void OnKeyUp(int, DWORD) override {}
    // Switching on fails and switching off succeeds, which makes ToggleLiveZoom leave the zoom
    // state off in both cases.
    BOOL ActivateMode(int, BOOL on) override { return !on; }
    int GetMode() override { return LiveZoomFullScreen; }
    void ChangeMode(int) override {}
    void SetZoomLevel(int) override {}
};

// One object can fill every empty slot because it holds no state. Thanks to it the effect pointers
// are never null and callers need no test.
CNoEffect s_noEffect;

LPCWSTR EffectName(int index)
{
    static const LPCWSTR names[EffectCount] = {L"pointer", L"mouse clicks", L"keystrokes", L"live draw",
                                               L"live zoom"};
    return index >= 0 && index < EffectCount ? names[index] : L"";
}

void WorkingMonitorSize(int& width, int& height)
{
    // Until the global is set, and after it is cleared, the primary monitor serves as the working
    // monitor.
    if (g_pTessalyMain) {
        g_pTessalyMain->GetMonitorSize(width, height);
        return;
    }
    CRect rect;
    CMonitors::GetPrimaryMonitor().GetMonitorRect(&rect);
    width = rect.Width();
    height = rect.Height();
}

// Live zoom needs a system of the Vista family or later.
BOOL LiveZoomAvailableHere()
{
    // Windows XP reports major version 5 and is refused; Vista reports 6 and passes.
    return g_SystemData.osVersion.dwMajorVersion > 5;
}

void OpenHelp(LPCWSTR file, DWORD context)
{
    typedef HWND(WINAPI * HtmlHelpFn)(HWND, LPCWSTR, UINT, DWORD_PTR);
    // Loaded on demand, so a system without HTML Help merely shows no help. The library is not
    // freed here, since the help window goes on running its code after this function returns.
    HMODULE module = ::LoadLibraryW(L"hhctrl.ocx");
    HtmlHelpFn htmlHelp = module ? (HtmlHelpFn)(void*)::GetProcAddress(module, "HtmlHelpW") : nullptr;
    if (htmlHelp)
        htmlHelp(::GetDesktopWindow(), file, 0x000F /* HH_HELP_CONTEXT */, context);
}

} // namespace

// The instance message gets its number from the system at run time and so needs the registered
// form of entry. The tab range takes in every id from the pointer tab to the live-zoom tab, so
// these ids must stay consecutive.
BEGIN_MESSAGE_MAP(CTessalyMain, CSkinDialog)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SYSCOMMAND()
    ON_WM_HOTKEY()
    ON_WM_TIMER()
    ON_WM_QUERYENDSESSION()
    ON_REGISTERED_MESSAGE(s_instanceMessage, OnInstanceMessage)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_HELP, OnHelp)
    ON_MESSAGE(kClientsGoneMessage, OnClientsGone)
    ON_COMMAND(ID_SHOW_SETTINGS, OnShowSettings)
    ON_COMMAND(ID_APP_EXIT_TESSALY, OnExitButton)
    ON_COMMAND(ID_APP_ABOUT_TESSALY, OnAbout)
    ON_BN_CLICKED(IDC_RUN_AT_LOGON, OnRunAtLogon)
    ON_BN_CLICKED(IDC_REVERT_DEFAULTS, OnRevertDefaults)
    ON_BN_CLICKED(IDC_EXIT_BUTTON, OnExitButton)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_TAB_POINTER, IDC_TAB_LIVEZOOM, OnTabButton)
    ON_CBN_SELCHANGE(IDC_MONITOR_LIST, OnMonitorSelected)
    ON_CONTROL(CBN_DROPDOWN, IDC_MONITOR_LIST, OnMonitorListOpening)
END_MESSAGE_MAP()

CTessalyMain::CTessalyMain()
    : CSkinDialog(IDD_TESSALY_MAIN), m_nAutoOffUnitMs(1000), m_bPointerOn(FALSE), m_nPointerType(PointerNone),
      m_bClicksOn(FALSE), m_bKeystrokesOn(FALSE), m_bLiveDrawOn(FALSE), m_bLiveZoomOn(FALSE), m_nPageShown(0),
      m_bRunAtLogon(FALSE), m_pLiveZoom(&s_noEffect), m_bWatcherStarted(FALSE), m_bEffectsCreated(FALSE),
      m_bLiveZoomAvailable(LiveZoomAvailableHere()), m_hMenu(nullptr), m_hIcon(nullptr)
{
    for (CFunImplementBase*& effect : m_pEffects)
        effect = &s_noEffect;
    for (ISettingsPageLink*& page : m_pPages)
        page = nullptr;
    // The provider is a plain function that finds this object through the global pointer; the
    // destructor withdraws it again.
    SetWorkingMonitorSizeProvider(WorkingMonitorSize);
}

CTessalyMain::~CTessalyMain()
{
    // Does nothing to the effects if closing the window has already ended them. It must come
    // first, while the effect objects that this window owns still exist.
    EndEffects();
    if (g_pTessalyMain == this)
        DestroySettingsPages();
    SetWorkingMonitorSizeProvider(nullptr);
    if (m_hMenu)
        ::DestroyMenu(m_hMenu);
    if (g_pTessalyMain == this)
        g_pTessalyMain = nullptr;
}

UINT CTessalyMain::GetInstanceMessage()
{
    return s_instanceMessage;
}

// Creating the dialog runs OnInitDialog before Create returns, so effects set after this call
// would miss both the input watcher and their own Create.
BOOL CTessalyMain::CreateHidden()
{
    if (!Create(IDD_TESSALY_MAIN, CWnd::GetDesktopWindow()))
        return FALSE;
    ShowWindow(SW_HIDE);
    return TRUE;
}

void CTessalyMain::SetEffect(int index, CFunImplementBase* effect)
{
    // Live zoom is refused here because it is also held through a second, typed pointer;
    // SetLiveZoomEffect changes both together. A null effect empties the slot, and the caller
    // keeps ownership of what it passes.
    if (index >= 0 && index < EffectCount && index != EffectLiveZoom)
        m_pEffects[index] = effect ? effect : &s_noEffect;
}

void CTessalyMain::SetLiveZoomEffect(CLiveZoomImplementBase* effect)
{
    m_pLiveZoom = effect ? effect : &s_noEffect;
    m_pEffects[EffectLiveZoom] = m_pLiveZoom;
}

void CTessalyMain::UseProgramEffects()
{
    // The set is made once and reused by later calls; the slots only borrow pointers into it.
    if (!m_pProgramEffects)
        m_pProgramEffects.reset(new CTessalyEffects);
    SetEffect(EffectPointer, &m_pProgramEffects->m_pointer);
    SetEffect(EffectClicks, &m_pProgramEffects->m_clicks);
    SetEffect(EffectKeystrokes, &m_pProgramEffects->m_keystrokes);
    SetEffect(EffectLiveDraw, &m_pProgramEffects->m_liveDraw);
    SetLiveZoomEffect(&m_pProgramEffects->m_liveZoom);
}

void CTessalyMain::SetPage(int index, ISettingsPageLink* page)
{
    // Null is a valid page: it empties the slot, and the code that uses the slots tests for it.
    if (index >= 0 && index < PageCount)
        m_pPages[index] = page;
}

CTessalyOption& CTessalyMain::Option()
{
    return CCoreVantor::GetInstance().m_option;
}

CFunImplementBase& CTessalyMain::Effect(int index)
{
    return *m_pEffects[index];
}

void CTessalyMain::ReloadPage(int index)
{
    if (m_pPages[index])
        m_pPages[index]->LoadOptions();
}

void CTessalyMain::UpdatePage(int index)
{
    if (m_pPages[index])
        m_pPages[index]->UpdateActivateButtons();
}

BOOL CTessalyMain::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    // The order inside matters: monitor and layout, then pages, watcher, effects, pane and, last
    // of all, the hot keys. An early return leaves only this block, so the dialog still comes up,
    // but without effects, pane or hot keys.
    Guarded(L"CTessalyMain", L"OnInitDialog", [&] {
        LangLocalizeDialog(m_hWnd, IDD_TESSALY_MAIN);
        m_hIcon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_TESSALY));
        if (m_hIcon) {
            SetIcon(m_hIcon, TRUE);
            SetIcon(m_hIcon, FALSE);
        }
        m_hMenu = ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_TESSALY_MENU));
        if (m_hMenu)
            LangLocalizeMenu(m_hMenu, IDR_TESSALY_MENU);
        // The first call finds no working monitor yet and takes the primary one. With the list
        // present it also passes that monitor's rectangle to the effects, before their Create has
        // run.
        UpdateMonitorList();
        LayOut();
        // Follows LayOut because that call moves the frame window the pages are given.
        CreateSettingsPages(this, ::GetDlgItem(m_hWnd, IDC_PAGE_FRAME));

        m_bWatcherStarted = m_watcher.Start(m_hWnd, CInputWatcher::WatchMouse | CInputWatcher::WatchKeyboard);
        if (!m_bWatcherStarted) {
            m_watcher.Stop();
            // Logged before the box, which waits for the user: the reason is
            // on record even when nobody is there to answer.
            if (g_pAppVantor)
                g_pAppVantor->Log(LogCallFail, L"the input watcher cannot start; no effect runs", L"CTessalyMain",
                                  L"OnInitDialog");
            qvwnd::ShowMessageBox(m_hWnd, LangGetText(L"908", L"Fatal Error Occur!"), L"", MB_OK | MB_ICONERROR);
            return;
        }
        // Live zoom has the highest effect number, so using that number as the loop's end leaves
        // out just this one. A new effect must be placed before it.
        const int count = m_bLiveZoomAvailable ? EffectCount : EffectLiveZoom;
        for (int i = 0; i < count; ++i)
            m_watcher.AddListener(m_pEffects[i]);
        for (int i = 0; i < count; ++i) {
            // A failure is logged and the loop goes on, so one effect that cannot start does not
            // take the others with it.
            const BOOL created = Guarded(L"CTessalyMain", L"OnInitDialog", FALSE, [&] { return Effect(i).Create(); });
            if (!created && g_pAppVantor)
                g_pAppVantor->Log(LogCallFail, L"an effect could not be created", L"CTessalyMain", L"OnInitDialog",
                                  nullptr, -1, EffectName(i));
            // Live zoom that cannot magnify is not offered: no hot key, no
            // commands, and the pages and tool bar read this one flag.
            if (!created && i == EffectLiveZoom)
                m_bLiveZoomAvailable = FALSE;
        }
        // Set even when single effects failed; from here on EndEffects has something to destroy.
        m_bEffectsCreated = TRUE;
        // The pane offers the effects: without a watcher there are none.
        CreateMainPane();

        m_bRunAtLogon = IsRunAtLogonSet();
        ::CheckDlgButton(m_hWnd, IDC_RUN_AT_LOGON, m_bRunAtLogon ? BST_CHECKED : BST_UNCHECKED);
        SetTimer(kMonitorTimer, kMonitorCheckMs);
        // Comes after the effects are created, because a failed live zoom changes the flag passed
        // here and its hot key must then not be claimed.
        Option().RegisterHotKeys(m_bLiveZoomAvailable);
    });
    return TRUE;
}

void CTessalyMain::LayOut()
{
    // Hides the header row and closes the gap it leaves: the tabs, the page frame and the defaults
    // button move up, and the window becomes shorter by the same amount.
    const int hidden[] = {IDC_RUN_AT_LOGON, IDC_HEADER_ICON,   IDC_HEADER_TITLE, IDC_HEADER_TEXT1,  IDC_HEADER_TEXT2,
                          IDC_HEADER_TEXT3, IDC_HEADER_BUTTON, IDC_HELP_BUTTON,  IDC_MONITOR_LABEL, IDC_MONITOR_LIST};
    for (int id : hidden)
        ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);

    CRect icon, firstTab;
    ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_HEADER_ICON), &icon);
    ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_TAB_POINTER), &firstTab);
    // The distance from the header icon to the first tab, in screen pixels. With the icon's top at
    // 100 and the tab's at 160, everything moves up by 60.
    const int up = firstTab.top - icon.top;
    const int tabs[] = {IDC_TAB_POINTER, IDC_TAB_CLICKS, IDC_TAB_KEYSTROKES, IDC_TAB_LIVEDRAW, IDC_TAB_LIVEZOOM};
    const int width = firstTab.Width();
    // Places the tabs side by side, each as wide as the first: with a width of 80 the third starts
    // 160 to the right of the first. The first tab's rectangle was read before the loop, so moving
    // that tab does not shift the rest.
    for (int i = 0; i < 5; ++i) {
        HWND tab = ::GetDlgItem(m_hWnd, tabs[i]);
        CRect rect;
        ::GetWindowRect(tab, &rect);
        ScreenToClient(&rect);
        CPoint origin(firstTab.left, firstTab.top);
        ::ScreenToClient(m_hWnd, &origin);
        ::SetWindowPos(tab, nullptr, origin.x + i * width, rect.top - up, width, rect.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (int id : {IDC_PAGE_FRAME, IDC_REVERT_DEFAULTS}) {
        HWND control = ::GetDlgItem(m_hWnd, id);
        CRect rect;
        ::GetWindowRect(control, &rect);
        ScreenToClient(&rect);
        ::SetWindowPos(control, nullptr, rect.left, rect.top - up, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    SetWindowText(LangGetText(L"1001", L"Pointer Settings"));
    // Only the outer height changes; 500 becomes 440 when the controls moved up by 60.
    CRect window;
    GetWindowRect(&window);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, window.Width(), window.Height() - up,
                   SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    ::CheckRadioButton(m_hWnd, IDC_TAB_POINTER, IDC_TAB_LIVEZOOM, IDC_TAB_POINTER);
    m_nPageShown = 0;
}

BOOL CTessalyMain::PreTranslateMessage(MSG* pMsg)
{
    // Escape and Enter would end a dialog; this window lives for the run.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN)
        && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
        return TRUE;
    return CSkinDialog::PreTranslateMessage(pMsg);
}

// --- switching ---

void CTessalyMain::SetFollower(int effect, BOOL on)
{
    // Records the state, clamps the options and reloads the page if the clamp asks for it, and
    // only then activates the effect, so it starts with options in range. No event is fired here:
    // callers may switch several effects and then report them all at once.
    CTessalyOption& option = Option();
    switch (effect) {
    case EffectClicks:
        m_bClicksOn = on;
        if (option.ClampClickOptions())
            ReloadPage(PageClicks);
        break;
    case EffectKeystrokes:
        m_bKeystrokesOn = on;
        if (option.ClampKeystrokeOptions())
            ReloadPage(PageKeystrokes);
        break;
    case EffectLiveDraw:
        m_bLiveDrawOn = on;
        if (option.ClampLiveDrawOptions())
            ReloadPage(PageLiveDraw);
        break;
    default:
        // The pointer and live zoom have their own paths and are left untouched.
        return;
    }
    Effect(effect).Activate(on);
    UpdatePage(effect == EffectClicks ? PageClicks : effect == EffectKeystrokes ? PageKeystrokes : PageLiveDraw);
}

void CTessalyMain::MinimizeWhenVisible()
{
    if (m_hWnd && IsWindowVisible())
        ShowWindow(SW_MINIMIZE);
}

BOOL CTessalyMain::TogglePointer(int pointerType)
{
    return Guarded(L"CTessalyMain", L"TogglePointer", FALSE, [&] {
        // Asking for the type already in use flips it; asking for another type always switches on.
        // With the spotlight showing, a request for the highlight changes the type and stays on,
        // and a second one switches it off.
        if (pointerType == m_nPointerType) {
            m_bPointerOn = !m_bPointerOn;
        } else {
            m_bPointerOn = TRUE;
            m_nPointerType = pointerType;
        }
        CTessalyOption& option = Option();
        // Clamped before the effect is activated, so that sizes fit the monitor in use at that
        // moment.
        if (option.ClampToMonitor())
            ReloadPage(PagePointer);
        if (m_pPages[PagePointer])
            m_pPages[PagePointer]->EnableAutoOffControls();
        Effect(EffectPointer).Activate(m_bPointerOn);
        // Effects that are not standalone take the pointer's new state, whatever state they had
        // before.
        if (!option.m_bClicksStandalone)
            SetFollower(EffectClicks, m_bPointerOn);
        if (!option.m_bKeystrokesStandalone)
            SetFollower(EffectKeystrokes, m_bPointerOn);
        if (!option.m_bLiveDrawStandalone)
            SetFollower(EffectLiveDraw, m_bPointerOn);
        // Setting a timer that is already running starts its countdown again, so changing the type
        // gives the full time anew. With the unit of 1000, an option of 30 seconds makes 30000 ms.
        if (m_bPointerOn && option.m_bAutoOff && m_hWnd)
            SetTimer(kAutoOffTimer, (UINT)option.m_nAutoOffSeconds * m_nAutoOffUnitMs);
        UpdatePage(PagePointer);
        if (m_bPointerOn)
            MinimizeWhenVisible();
        // Fired once, after the pointer and its followers have all changed, so clients see the
        // final state.
        FireStateChanged();
        return m_bPointerOn;
    });
}

// Flips the effect whether or not it is set to be standalone. That option is tested in OnHotKey,
// so other callers can still switch an effect that normally follows the pointer.
BOOL CTessalyMain::ToggleMouseClicks()
{
    SetFollower(EffectClicks, !m_bClicksOn);
    if (m_bClicksOn)
        MinimizeWhenVisible();
    FireStateChanged();
    return m_bClicksOn;
}

BOOL CTessalyMain::ToggleKeystrokes()
{
    SetFollower(EffectKeystrokes, !m_bKeystrokesOn);
    if (m_bKeystrokesOn)
        MinimizeWhenVisible();
    FireStateChanged();
    return m_bKeystrokesOn;
}

// Changes live draw alone; a running live zoom keeps its state.
BOOL CTessalyMain::ToggleLiveDraw()
{
    SetFollower(EffectLiveDraw, !m_bLiveDrawOn);
    if (m_bLiveDrawOn)
        MinimizeWhenVisible();
    FireStateChanged();
    return m_bLiveDrawOn;
}

BOOL CTessalyMain::ToggleLiveZoom(int mode)
{
    if (!m_bLiveZoomAvailable)
        return FALSE;
    return Guarded(L"CTessalyMain", L"ToggleLiveZoom", FALSE, [&] {
        const BOOL on = !m_bLiveZoomOn;
        // The options are clamped before the magnifier starts, which reads them from then on.
        if (Option().ClampLiveZoomOptions())
            ReloadPage(PageLiveZoom);
        const BOOL done = m_pLiveZoom->ActivateMode(mode, on);
        // The state follows the magnifier: a zoom that did not start is off.
        if (on && !done)
            m_bLiveZoomOn = FALSE;
        else
            m_bLiveZoomOn = on;
        UpdatePage(PageLiveZoom);
        // Live draw follows full-screen zoom only, and only when the two states differ, so an
        // effect already in the right state is not activated a second time.
        if (Option().m_bDrawWithZoom && mode == LiveZoomFullScreen && m_bLiveDrawOn != m_bLiveZoomOn)
            SetFollower(EffectLiveDraw, m_bLiveZoomOn);
        FireStateChanged();
        return m_bLiveZoomOn;
    });
}

// Starts, changes or ends the zoom depending on what is running. A level of -1 means that the
// caller names none. While the zoom is on, its own mode or the off mode ends it and a different
// mode changes it in place; while it is off, the off mode starts the mode from the options.
void CTessalyMain::ToggleLiveZoomFor(int mode, int level)
{
    if (!m_bLiveZoomAvailable)
        return;
    CTessalyOption& option = Option();
    if (m_bLiveZoomOn) {
        if (mode == LiveZoomOff || mode == m_pLiveZoom->GetMode()) {
            // Off as full screen, so that live draw goes off with it.
            ToggleLiveZoom(LiveZoomFullScreen);
            return;
        }
        // The mode changes before the event, because FireStateChanged asks the zoom for its mode.
        // Without a named level the one in the options applies.
        m_pLiveZoom->ChangeMode(mode);
        FireStateChanged();
        m_pLiveZoom->SetZoomLevel(level == -1 ? option.m_nZoomLevel : level);
        return;
    }
    ToggleLiveZoom(mode == LiveZoomOff ? option.m_nZoomMode : mode);
    // Tests the state again, since the zoom may have failed to start.
    if (level != -1 && m_bLiveZoomOn)
        m_pLiveZoom->SetZoomLevel(level);
}

void CTessalyMain::CloseLiveZoom()
{
    // Brings the state into line with a zoom that is no longer on, without calling the zoom effect
    // itself. The flag is cleared first, so a repeated call ends here.
    if (!m_bLiveZoomOn)
        return;
    m_bLiveZoomOn = FALSE;
    UpdatePage(PageLiveZoom);
    if (Option().m_bDrawWithZoom && m_bLiveDrawOn)
        SetFollower(EffectLiveDraw, FALSE);
    FireStateChanged();
}

void CTessalyMain::DeActivateAll()
{
    // Read before the flags are cleared; with nothing on, no event is fired.
    const BOOL wasOn = m_bPointerOn || m_bClicksOn || m_bKeystrokesOn || m_bLiveDrawOn || m_bLiveZoomOn;
    m_bPointerOn = m_bClicksOn = m_bKeystrokesOn = m_bLiveDrawOn = FALSE;
    // The same number selects both the effect and its page, so the two enumerations must agree
    // from the pointer to live draw.
    for (int i = EffectPointer; i <= EffectLiveDraw; ++i) {
        Effect(i).Activate(FALSE);
        UpdatePage(i);
    }
    m_bLiveZoomOn = FALSE;
    if (m_bLiveZoomAvailable)
        m_pLiveZoom->Activate(FALSE);
    UpdatePage(PageLiveZoom);
    if (m_pPages[PagePointer])
        m_pPages[PagePointer]->EnableAutoOffControls();
    // The client's buttons must not go on showing effects that are off.
    if (wasOn)
        FireStateChanged();
}

void CTessalyMain::ExitProgram()
{
    // The hot keys go first, so none can switch an effect on again during the exit. Clients are
    // told of the switch-off while the window still exists, and the close message is sent rather
    // than posted, so it has been handled when this returns.
    CTessalyOption::UnregisterHotKeys();
    DeActivateAll();
    if (m_hWnd)
        SendMessage(WM_CLOSE);
}

// --- options ---

void CTessalyMain::ApplyPointerOptions()
{
    // The clamp runs first and the page is reloaded when values were corrected, so the page and
    // the effect work from the same numbers. The other Apply methods keep this order.
    if (Option().ClampToMonitor())
        ReloadPage(PagePointer);
    Effect(EffectPointer).ApplyOptions();
}

void CTessalyMain::ApplyClickOptions()
{
    if (Option().ClampClickOptions())
        ReloadPage(PageClicks);
    Effect(EffectClicks).ApplyOptions();
}

void CTessalyMain::ApplyKeystrokeOptions()
{
    if (Option().ClampKeystrokeOptions())
        ReloadPage(PageKeystrokes);
    Effect(EffectKeystrokes).ApplyOptions();
}

void CTessalyMain::ApplyLiveDrawOptions()
{
    if (Option().ClampLiveDrawOptions())
        ReloadPage(PageLiveDraw);
    Effect(EffectLiveDraw).ApplyOptions();
    FireLiveDrawOptionsChanged();
}

void CTessalyMain::ApplyLiveZoomOptions()
{
    if (Option().ClampLiveZoomOptions())
        ReloadPage(PageLiveZoom);
    if (m_bLiveZoomAvailable)
        m_pLiveZoom->ApplyOptions();
    // Fired also where live zoom is unavailable: the event is about the options, not about a
    // running zoom.
    FireLiveZoomOptionsChanged();
}

void CTessalyMain::ApplyLiveZoomLevel()
{
    if (m_bLiveZoomAvailable && m_bLiveZoomOn)
        m_pLiveZoom->ApplyZoomLevel();
}

void CTessalyMain::ShowLiveDrawAdvanced()
{
    CDlgAdvLiveDraw advanced;
    advanced.DoModal();
    // Reloaded however the dialog ended, as its result is not looked at.
    ReloadPage(PageLiveDraw);
}

void CTessalyMain::RevertToDefaults()
{
    CTessalyOption& option = Option();
    // The hot keys are released before the option record is reset and claimed again afterwards, so
    // the registration uses the default keys. The on/off flags are left as they are.
    CTessalyOption::UnregisterHotKeys();
    option.SetDefaults();
    option.RegisterHotKeys(m_bLiveZoomAvailable);
    for (int page : {PageLiveDraw, PagePointer, PageKeystrokes, PageClicks, PageLiveZoom})
        ReloadPage(page);
    for (int effect : {EffectPointer, EffectLiveDraw, EffectKeystrokes, EffectClicks})
        Effect(effect).ApplyOptions();
    if (m_bLiveZoomAvailable)
        m_pLiveZoom->ApplyOptions();
}

// --- events ---

void CTessalyMain::AddEventClient(CMvPointer* client)
{
    // The list takes no reference, so an object must remove itself before it is destroyed. A
    // second entry for the same object would give it each event twice.
    if (client && std::find(m_eventClients.begin(), m_eventClients.end(), client) == m_eventClients.end())
        m_eventClients.push_back(client);
}

void CTessalyMain::RemoveEventClient(CMvPointer* client)
{
    // Removing an object that is not in the list does nothing.
    m_eventClients.erase(std::remove(m_eventClients.begin(), m_eventClients.end(), client), m_eventClients.end());
}

template<class F> void CTessalyMain::FireToClients(F fire)
{
    // A call into a client's sink lets other calls in: a client may release
    // its object, or a new one may connect, before the call returns. Fire to
    // the objects that existed when the event began, each kept alive until
    // every one has had it.
    std::vector<CMvPointer*> clients = m_eventClients;
    for (CMvPointer* client : clients)
        client->AddRef();
    for (CMvPointer* client : clients)
        fire(*client);
    for (CMvPointer* client : clients)
        client->Release();
}

void CTessalyMain::FireStateChanged()
{
    // Every switch reports here: the main pane follows full-screen zoom.
    if (CMainPane* pane = GetMainPane())
        pane->Follow(m_bLiveZoomOn && m_pLiveZoom->GetMode() == LiveZoomFullScreen);
    if (m_eventClients.empty())
        return;
    // The state is copied before the first call goes out: a client may switch an effect from
    // inside its handler, and the remaining clients must still get the values this event stands
    // for. A zoom that is off is reported as the off mode, whatever mode it last had.
    const long zoomMode = m_bLiveZoomOn ? m_pLiveZoom->GetMode() : LiveZoomOff;
    const BOOL pointerOn = m_bPointerOn, clicksOn = m_bClicksOn, keystrokesOn = m_bKeystrokesOn;
    const BOOL liveDrawOn = m_bLiveDrawOn;
    const long pointerType = m_nPointerType;
    FireToClients([&](CMvPointer& client) {
        client.Fire_StateChanged(pointerOn, clicksOn, keystrokesOn, liveDrawOn, zoomMode, pointerType);
    });
}

void CTessalyMain::FireActivationChanged()
{
    if (m_eventClients.empty())
        return;
    CTessalyOption& option = Option();
    const BOOL clicks = option.m_bClicksStandalone, keystrokes = option.m_bKeystrokesStandalone;
    const BOOL liveDraw = option.m_bLiveDrawStandalone;
    FireToClients([&](CMvPointer& client) { client.Fire_ActivationChanged(clicks, keystrokes, liveDraw); });
}

void CTessalyMain::FireHotkeyTexts()
{
    if (m_eventClients.empty())
        return;
    CTessalyOption& option = Option();
    // The order is the order of the event's arguments, which clients read by position.
    const int ids[7] = {HotKeyPointer, HotKeyHighlight, HotKeySpotlight, HotKeyMouseClicks,
                        HotKeyKeystrokes, HotKeyLiveDraw, HotKeyLiveZoom};
    CString texts[7];
    LPCWSTR args[7];
    for (int i = 0; i < 7; ++i) {
        texts[i] = option.GetHotKey(ids[i])->GetDisplayText();
        // Points into the string beside it, so that array must outlive the firing and must not
        // change during it.
        args[i] = texts[i];
    }
    FireToClients([&](CMvPointer& client) { client.Fire_HotkeyTextsChanged(args); });
}

void CTessalyMain::FireLiveZoomOptionsChanged()
{
    FireToClients([](CMvPointer& client) { client.Fire_LiveZoomOptionsChanged(); });
}

void CTessalyMain::FireLiveDrawOptionsChanged()
{
    FireToClients([](CMvPointer& client) { client.Fire_LiveDrawOptionsChanged(); });
}

// --- monitors ---

void CTessalyMain::UpdateMonitorList()
{
    // Works without a window too: the list steps are then skipped and only the working monitor is
    // checked.
    HWND list = m_hWnd ? ::GetDlgItem(m_hWnd, IDC_MONITOR_LIST) : nullptr;
    if (list)
        ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
    const CMonitor primary = CMonitors::GetPrimaryMonitor();
    auto add = [&](const CString& text, HMONITOR handle) {
        if (!list)
            return;
        const LRESULT item = ::SendMessageW(list, CB_ADDSTRING, 0, (LPARAM)(LPCWSTR)text);
        if (item >= 0)
            ::SendMessageW(list, CB_SETITEMDATA, item, (LPARAM)handle);
    };
    CString text;
    text.Format(LangGetFormat(L"912", L"%d. Primary Monitor"), 1);
    add(text, primary.GetHandle());
    CMonitors monitors;
    // Counts only the monitors that are not primary, wherever the primary one stands in the
    // system's order. Three monitors give "1. Primary Monitor", "2. External Monitor 1" and "3.
    // External Monitor 2".
    int number = 2;
    for (int i = 0; i < CMonitors::GetMonitorCount(); ++i) {
        CMonitor monitor;
        try {
            monitor = monitors.GetMonitor(i);
        } catch (CException* e) {
            e->Delete();
            // A monitor that cannot be read ends the listing; the entries added so far remain.
            break;
        }
        if (monitor == primary)
            continue;
        text.Format(LangGetFormat(L"919", L"%d. External Monitor %d"), number, number - 1);
        add(text, monitor.GetHandle());
        ++number;
    }
    BOOL changed = FALSE;
    // An unplugged working monitor is replaced by the primary one, and so is the empty one of the
    // first call.
    if (!m_monitor.GetHandle() || !m_monitor.IsValid()) {
        m_monitor = primary;
        changed = TRUE;
    }
    if (list) {
        // Refilling the list lost its selection; it is found again by handle, as positions may
        // have changed.
        const LRESULT count = ::SendMessageW(list, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            if ((HMONITOR)::SendMessageW(list, CB_GETITEMDATA, i, 0) == m_monitor.GetHandle()) {
                ::SendMessageW(list, CB_SETCURSEL, i, 0);
                break;
            }
        }
    }
    // Selecting an entry by message sends no change notification, so the handler is called
    // directly to move the effects to the new monitor.
    if (changed && list)
        OnMonitorSelected();
}

void CTessalyMain::OnMonitorSelected()
{
    HWND list = ::GetDlgItem(m_hWnd, IDC_MONITOR_LIST);
    const LRESULT selected = ::SendMessageW(list, CB_GETCURSEL, 0, 0);
    // The list answers -1 when nothing is selected.
    if (selected < 0)
        return;
    HMONITOR handle = (HMONITOR)::SendMessageW(list, CB_GETITEMDATA, selected, 0);
    // The monitor may have been unplugged since the list was filled; the list is then rebuilt
    // instead of moving the effects to it.
    if (!IsMonitorAttached(handle))
        UpdateMonitorList();
    else
        SwitchToMonitor(handle);
}

void CTessalyMain::OnMonitorListOpening()
{
    const LRESULT items = ::SendDlgItemMessageW(m_hWnd, IDC_MONITOR_LIST, CB_GETCOUNT, 0, 0);
    // Compares counts only. One monitor exchanged for another passes here and is caught when its
    // entry is selected.
    if (items != CMonitors::GetMonitorCount())
        UpdateMonitorList();
}

void CTessalyMain::SwitchToMonitor(HMONITOR monitor)
{
    m_monitor = CMonitor(monitor);
    CRect rect;
    m_monitor.GetMonitorRect(&rect);
    // The click effect is not told of the change; the others get the new monitor's rectangle.
    const int moved[] = {EffectPointer, EffectKeystrokes, EffectLiveDraw, EffectLiveZoom};
    for (int effect : moved) {
        if (effect == EffectLiveZoom && !m_bLiveZoomAvailable)
            continue;
        Effect(effect).MoveToMonitor(rect);
    }
}

void CTessalyMain::GetMonitorRect(CRect& rect)
{
    // Checked on each request, so an unplugged monitor is replaced at once and not only at the
    // next timer tick.
    if (!m_monitor.IsValid())
        UpdateMonitorList();
    m_monitor.GetMonitorRect(&rect);
}

void CTessalyMain::GetMonitorSize(int& width, int& height)
{
    CRect rect;
    GetMonitorRect(rect);
    width = rect.Width();
    height = rect.Height();
}

// --- pages and the window ---

int CTessalyMain::ShowPage(int index)
{
    // Returns the index of the page shown before, or -1 for an index out of range, which changes
    // nothing.
    if (index < 0 || index >= PageCount)
        return -1;
    const int previous = m_nPageShown;
    if (index == previous)
        return previous;
    if (m_pPages[previous] && m_pPages[previous]->GetPageWindow())
        ::ShowWindow(m_pPages[previous]->GetPageWindow(), SW_HIDE);
    m_nPageShown = index;
    if (m_pPages[index] && m_pPages[index]->GetPageWindow()) {
        ::ShowWindow(m_pPages[index]->GetPageWindow(), SW_SHOW);
        ::SetFocus(m_pPages[index]->GetPageWindow());
    }
    // Indexed by page number, so the order must match the page enumeration.
    const int tabs[] = {IDC_TAB_POINTER, IDC_TAB_CLICKS, IDC_TAB_KEYSTROKES, IDC_TAB_LIVEDRAW, IDC_TAB_LIVEZOOM};
    if (m_hWnd)
        ::CheckRadioButton(m_hWnd, IDC_TAB_POINTER, IDC_TAB_LIVEZOOM, tabs[index]);
    return previous;
}

void CTessalyMain::OnTabButton(UINT nID)
{
    switch (nID) {
    case IDC_TAB_POINTER: ShowPage(PagePointer); break;
    case IDC_TAB_CLICKS: ShowPage(PageClicks); break;
    case IDC_TAB_KEYSTROKES: ShowPage(PageKeystrokes); break;
    case IDC_TAB_LIVEDRAW: ShowPage(PageLiveDraw); break;
    case IDC_TAB_LIVEZOOM: ShowPage(PageLiveZoom); break;
    default: break;
    }
}

void CTessalyMain::OpenSettings()
{
    if (!m_hWnd)
        return;
    if (IsIconic() || !IsWindowVisible()) {
        ShowWindow(SW_RESTORE);
        // The settings open in the middle of the monitor the effects work
        // on, not where the hidden window was made.
        if (!m_monitor.IsValid())
            UpdateMonitorList();
        // Centred after the restore, because a minimised window does not have its normal position
        // and size.
        m_monitor.CenterWindowToMonitor(m_hWnd, FALSE);
    }
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
}

void CTessalyMain::OnShowSettings()
{
    OpenSettings();
}

void CTessalyMain::SetRunAtLogon(BOOL on)
{
    WriteRunAtLogon(on);
}

void CTessalyMain::OnRunAtLogon()
{
    m_bRunAtLogon = ::IsDlgButtonChecked(m_hWnd, IDC_RUN_AT_LOGON) == BST_CHECKED;
    SetRunAtLogon(m_bRunAtLogon);
}

void CTessalyMain::OnRevertDefaults()
{
    RevertToDefaults();
}

void CTessalyMain::OnAbout()
{
    CCoreVantor::GetInstance().ShowAboutBox();
}

void CTessalyMain::OnExitButton()
{
    ExitProgram();
}

LRESULT CTessalyMain::OnInstanceMessage(WPARAM, LPARAM)
{
    // FindRunningInstance accepts a window only if the answer equals the message number; windows
    // that do not know the message normally answer 0.
    return s_instanceMessage;
}

LRESULT CTessalyMain::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // The live-zoom tool bar's buttons follow the zoom's state.
    if (CMainPane* pane = GetMainPane()) {
        CDlgToolbar& bar = pane->GetToolBar();
        if (bar.GetSafeHwnd())
            bar.SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
    }
    return 0;
}

LRESULT CTessalyMain::OnHelp(WPARAM, LPARAM)
{
    OpenHelp(CCoreVantor::GetInstance().m_strHelpFile, 4008);
    return TRUE;
}

LRESULT CTessalyMain::OnClientsGone(WPARAM, LPARAM)
{
    // The class objects are withdrawn already; the clients that still hold
    // a lock (none, unless one locked the server directly) keep it alive.
    CComServerModule* module = CComServerModule::Current();
    if (module && module->GetLockCount() > 0)
        return 0;
    // This path does not pass through OnClose; OnDestroy ends the effects and removes the pane.
    DestroyWindow();
    return 0;
}

void CTessalyMain::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Windows uses the low four bits of the command itself, so they are masked off: 0xF063 still
    // counts as SC_CLOSE, 0xF060.
    if ((nID & 0xFFF0) != SC_CLOSE) {
        Default();
        return;
    }
    CCoreVantor::GetInstance().m_option.Save(CCoreVantor::GetInstance().m_strDataFolder);
    // Closing the settings window only hides it: the effects and hot keys
    // go on.
    if (IsWindowVisible()) {
        ShowWindow(SW_MINIMIZE);
        ShowWindow(SW_HIDE);
    } else {
        // The close command on a hidden window shows it, so the command works as a switch.
        ShowWindow(SW_SHOWNORMAL);
    }
    (void)lParam;
}

BOOL CTessalyMain::OnQueryEndSession()
{
    // Saved now because the process may be ended with the session, without a close message. The
    // answer TRUE lets the session end.
    CCoreVantor::GetInstance().m_option.Save(CCoreVantor::GetInstance().m_strDataFolder);
    return TRUE;
}

void CTessalyMain::OnHotKey(UINT nHotKeyId, UINT, UINT)
{
    CTessalyOption& option = Option();
    switch (nHotKeyId) {
    case HotKeySpotlight: TogglePointer(PointerSpotlight); break;
    case HotKeyHighlight: TogglePointer(PointerHighlight); break;
    case HotKeyPointer: TogglePointer(PointerPicture); break;
    case HotKeySizeIncrease:
    case HotKeySizeDecrease: {
        // Both sides change by the same step: 100 by 60 becomes 110 by 70. The last chosen type
        // decides which pair changes, even while the pointer is off.
        const int step = nHotKeyId == HotKeySizeIncrease ? 10 : -10;
        if (m_nPointerType == PointerSpotlight) {
            option.m_nSpotlightWidth += step;
            option.m_nSpotlightHeight += step;
        } else if (m_nPointerType == PointerHighlight) {
            option.m_nHighlightWidth += step;
            option.m_nHighlightHeight += step;
        } else {
            // Leaves the whole switch, as the other pointer types have no size to change here.
            break;
        }
        ApplyPointerOptions();
        // ApplyPointerOptions reloads the page only when it had to clamp, so the ordinary step
        // needs this call.
        ReloadPage(PagePointer);
        break;
    }
    case HotKeyMouseClicks:
        // While the effect follows the pointer, its own hot key does nothing; the next two cases
        // hold to the same rule.
        if (option.m_bClicksStandalone)
            ToggleMouseClicks();
        break;
    case HotKeyKeystrokes:
        if (option.m_bKeystrokesStandalone)
            ToggleKeystrokes();
        break;
    case HotKeyLiveDraw:
        if (option.m_bLiveDrawStandalone)
            ToggleLiveDraw();
        break;
    case HotKeyLiveDrawClear:
        // Clearing is not part of the common effect interface, so it goes to the program's own
        // live-draw object, which exists only after UseProgramEffects.
        if (m_pProgramEffects)
            m_pProgramEffects->m_liveDraw.ClearDrawing();
        break;
    case HotKeyLiveZoom:
        if (m_bLiveZoomAvailable)
            ToggleLiveZoom(option.m_nZoomMode);
        break;
    default:
        break;
    }
}

void CTessalyMain::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kAutoOffTimer) {
        KillTimer(kAutoOffTimer);
        // The pointer may have been switched off by hand meanwhile, and a toggle would then switch
        // it on. Passing the current type makes this a switch-off.
        if (m_bPointerOn)
            TogglePointer(m_nPointerType);
    } else if (nIDEvent == kMonitorTimer) {
        UpdateMonitorList();
    }
}

void CTessalyMain::EndEffects()
{
    // No input may reach an effect once it is gone: the watcher first.
    m_watcher.Stop();
    m_bWatcherStarted = FALSE;
    if (!m_bEffectsCreated)
        return;
    // Cleared before the effects are destroyed, so a later call from OnDestroy or the destructor
    // stops at the test above.
    m_bEffectsCreated = FALSE;
    const int count = m_bLiveZoomAvailable ? EffectCount : EffectLiveZoom;
    for (int i = 0; i < count; ++i)
        Guarded(L"CTessalyMain", L"EndEffects", [&] { Effect(i).Destroy(); });
}

void CTessalyMain::OnClose()
{
    Guarded(L"CTessalyMain", L"OnClose", [&] {
        EndEffects();
        DestroyMainPane();
        for (int page : {PageClicks, PageKeystrokes, PagePointer, PageLiveDraw, PageLiveZoom})
            if (m_pPages[page] && m_pPages[page]->GetPageWindow())
                ::SendMessageW(m_pPages[page]->GetPageWindow(), WM_CLOSE, 0, 0);
        // Saved after the pages have handled their close message, so option changes made while
        // they close are included.
        CCoreVantor::GetInstance().m_option.Save(CCoreVantor::GetInstance().m_strDataFolder);
    });
    // Stands outside the guarded block and leads to OnDestroy, which repeats the clean-up for
    // windows that end without this handler.
    DestroyWindow();
}

void CTessalyMain::OnDestroy()
{
    // Also when the window ends without its close handler (the last client
    // of a program that COM started has let go).
    EndEffects();
    DestroyMainPane();
    KillTimer(kAutoOffTimer);
    KillTimer(kMonitorTimer);
    CSkinDialog::OnDestroy();
}
