/*
 * Edits two hot keys on the page's own copies and switches window hooks on and off. OnInitDialog
 * fills the copies from the option object; a check box click or a key press in an edit box changes
 * a copy, raises its changed flag and calls ApplyHotKeys, which registers and stores the flagged
 * keys. Switching runs apart from that: the companion program is told first, then the hook
 * library, and m_bSwitchingEnabled keeps the outcome for UpdateStatus to show. A timer repeats
 * UpdateStatus so that the monitor count stays current while the page is open.
 */
#include "whiteboard/deskbar/PgeMonitorSwitch.h"

#include "foundation/Guarded.h"
#include "foundation/MonitorApi.h"
#include "foundation/UiLanguage.h"
#include "framework/DC.h"
#include "framework/DataExchange.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/deskbar/MonitorSwitchHook.h"
#include "whiteboard/deskbar/PaneLook.h"
#include "whiteboard/res/DeskBarRes.h"

#include <shellapi.h>

namespace {
// In milliseconds, and shared by every instance of the page; DisableSwitching sleeps this long on
// the calling thread.
DWORD s_dwRemovalPause = 1000;
}

// Dynamic creation calls the constructor without arguments, so its parent parameter has to keep
// its default.
IMPLEMENT_DYNCREATE(CPgeMonitorSwitch, CDialog)

BEGIN_MESSAGE_MAP(CPgeMonitorSwitch, CDialog)
    ON_BN_CLICKED(IDC_MS_ENABLE, &CPgeMonitorSwitch::OnEnableButton)
    ON_BN_CLICKED(IDC_MS_DISABLE, &CPgeMonitorSwitch::OnDisableSwitching)
    ON_BN_CLICKED(IDC_MS_NEXT_CHECK, &CPgeMonitorSwitch::OnNextCheck)
    ON_BN_CLICKED(IDC_MS_PREV_CHECK, &CPgeMonitorSwitch::OnPreviousCheck)
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CPgeMonitorSwitch::SetRemovalPause(DWORD ms)
{
    s_dwRemovalPause = ms;
}

// With both changed flags FALSE, ApplyHotKeys leaves the stored keys alone until the user edits
// one. A zero m_uRemoveMessage means OnInitDialog has not run; DisableSwitching then registers the
// message itself.
CPgeMonitorSwitch::CPgeMonitorSwitch(CWnd* pParent)
    : CDialog(IDD_MONITOR_SWITCH, pParent), m_nNextEnabled(0), m_nPreviousEnabled(0), m_bNextChanged(FALSE),
      m_bPreviousChanged(FALSE), m_bSwitchingEnabled(FALSE), m_uRemoveMessage(0)
{
}

void CPgeMonitorSwitch::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_MS_NEXT_CHECK, m_nNextEnabled);
    DDX_Check(pDX, IDC_MS_PREV_CHECK, m_nPreviousEnabled);
}

BOOL CPgeMonitorSwitch::OnInitDialog()
{
    // The base shows the check boxes with the constructor's zeros; the second UpdateData(FALSE)
    // below is what brings in the stored state.
    CDialog::OnInitDialog();
    LangLocalizeDialog(m_hWnd, IDD_MONITOR_SWITCH);
    // Windows gives the same number for this string in every process of the session, so a
    // broadcast is recognised outside this program too.
    m_uRemoveMessage = ::RegisterWindowMessageW(L"MONITORSWITCH-REMOVEME");
    CSkelvinOption& option = CCoreVantor::GetInstance().m_option;
    m_hkNext = option.m_hkNextMonitor;
    m_hkPrevious = option.m_hkPrevMonitor;
    SetDlgItemText(IDC_MS_NEXT_EDIT, m_hkNext.GetDisplayText());
    SetDlgItemText(IDC_MS_PREV_EDIT, m_hkPrevious.GetDisplayText());
    m_nNextEnabled = m_hkNext.m_nEnabled ? 1 : 0;
    m_nPreviousEnabled = m_hkPrevious.m_nEnabled ? 1 : 0;
    UpdateData(FALSE);
    EnableControls();
    UpdateStatus();
    if (CWnd* pStatus = GetDlgItem(IDC_MS_STATUS)) {
        LOGFONTW lf = {};
        // WM_GETFONT answers null while a control uses the system font; the stock GUI font then
        // serves as the pattern for the bold one.
        HFONT hFont = reinterpret_cast<HFONT>(pStatus->SendMessage(WM_GETFONT));
        ::GetObjectW(hFont ? static_cast<HGDIOBJ>(hFont) : ::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
        lf.lfWeight = FW_BOLD;
        // The controls keep just the handle, so the font is a member and must live as long as they
        // use it.
        if (m_fontBold.CreateFontIndirect(&lf)) {
            pStatus->SetFont(&m_fontBold);
            if (CWnd* pCount = GetDlgItem(IDC_MS_COUNT))
                pCount->SetFont(&m_fontBold);
        }
    }
    m_resizer.Add(GetDlgItem(IDC_PANE_HEADER), AnchorLeft | AnchorRight | AnchorTop);
    SetTimer(kMonitorStatusTimer, 10000, nullptr);
    return TRUE;
}

void CPgeMonitorSwitch::RegisterStoredHotKeys()
{
    // Uses the same ids that ApplyHotKeys unregisters, so a key changed on the page replaces the
    // one taken here.
    CSkelvinOption& option = CCoreVantor::GetInstance().m_option;
    if (option.m_hkNextMonitor.m_nEnabled)
        option.m_hkNextMonitor.Register(kHotKeyNextMonitor);
    if (option.m_hkPrevMonitor.m_nEnabled)
        option.m_hkPrevMonitor.Register(kHotKeyPreviousMonitor);
}

void CPgeMonitorSwitch::StartCompanion(LPCWSTR parameter)
{
    if (!IsWow64())
        return;
    // The name is appended without a separator, so the folder must end in a backslash: "C:\App\"
    // gives "C:\App\Brennix.exe".
    const CString& folder = CCoreVantor::GetInstance().m_strProgramFolder;
    CString companion;
    companion.Format(L"%sBrennix.exe", (LPCWSTR)folder);
    ::ShellExecuteW(nullptr, L"open", companion, parameter, folder, SW_SHOWNORMAL);
}

void CPgeMonitorSwitch::OnEnableSwitching()
{
    StartCompanion(L"/Enable");
    // The flag takes the hook call's own result, so the status reads disabled when that is FALSE,
    // whatever became of the companion.
    m_bSwitchingEnabled = EnableMonitorSwitchHook();
    UpdateStatus();
}

// The order matters: the posted broadcast returns at once, the pause gives the receivers time to
// act on it, and only then is the hook itself cleared. The caller is blocked meanwhile, for one
// second unless SetRemovalPause changed it.
void CPgeMonitorSwitch::DisableSwitching()
{
    StartCompanion(L"/Disable");
    // Only hooks of our own library are told to go: without it loaded no
    // hook of ours can be in place.
    if (IsMonitorSwitchHookLoaded()) {
        ::PostMessageW(HWND_BROADCAST, m_uRemoveMessage ? m_uRemoveMessage
                                                        : ::RegisterWindowMessageW(L"MONITORSWITCH-REMOVEME"),
                       0, 0);
        ::Sleep(s_dwRemovalPause);
        DisableMonitorSwitchHook();
    }
    m_bSwitchingEnabled = FALSE;
    // May be called while the page has no window; the state is then reset without touching any
    // control.
    if (m_hWnd)
        UpdateStatus();
}

void CPgeMonitorSwitch::ApplyHotKeys()
{
    if (m_hWnd)
        UpdateData(TRUE);
    CSkelvinOption& option = CCoreVantor::GetInstance().m_option;
    // The members are references, so one loop body serves both keys and writes straight into the
    // page, the options and the flags.
    struct Key
    {
        CHotKey& page;
        CHotKey& stored;
        BOOL& changed;
        int id;
    } keys[] = {{m_hkNext, option.m_hkNextMonitor, m_bNextChanged, kHotKeyNextMonitor},
                {m_hkPrevious, option.m_hkPrevMonitor, m_bPreviousChanged, kHotKeyPreviousMonitor}};
    for (Key& key : keys) {
        if (!key.changed)
            continue;
        // The old combination is given up before the new one is stored, so a key that has just
        // been switched off stops working as well.
        CHotKey::Unregister(key.id);
        key.stored = key.page;
        // A key that is switched off keeps this 1; for an enabled one, whatever Register leaves
        // here is copied back to the page below.
        key.stored.m_nRegistered = 1;
        if (key.stored.m_nEnabled)
            key.stored.Register(key.id);
        key.page.m_nRegistered = key.stored.m_nRegistered;
        key.changed = FALSE;
    }
}

void CPgeMonitorSwitch::UpdateStatus()
{
    SetDlgItemText(IDC_MS_STATUS, m_bSwitchingEnabled ? LangGetText(L"130", L"Monitor Switch is Enabled")
                                                      : LangGetText(L"131", L"Monitor Switch is Disabled"));
    CString count;
    // With the built-in text and two monitors this gives "Current Monitor Count: 2".
    count.Format(L"%s%d", (LPCWSTR)LangGetText(L"132", L"Current Monitor Count: "),
                 MonitorApi().GetSystemMetrics(SM_CMONITORS));
    SetDlgItemText(IDC_MS_COUNT, count);
}

// Asks the buttons themselves rather than the members, so it is right even without a preceding
// UpdateData(TRUE).
void CPgeMonitorSwitch::EnableControls()
{
    if (CWnd* pNext = GetDlgItem(IDC_MS_NEXT_EDIT))
        pNext->EnableWindow(IsDlgButtonChecked(IDC_MS_NEXT_CHECK) ? TRUE : FALSE);
    if (CWnd* pPrevious = GetDlgItem(IDC_MS_PREV_EDIT))
        pPrevious->EnableWindow(IsDlgButtonChecked(IDC_MS_PREV_CHECK) ? TRUE : FALSE);
}

void CPgeMonitorSwitch::OnNextCheck()
{
    UpdateData(TRUE);
    m_hkNext.m_nEnabled = m_nNextEnabled;
    // Must be set before ApplyHotKeys, which skips a key whose flag is down.
    m_bNextChanged = TRUE;
    ApplyHotKeys();
    EnableControls();
}

void CPgeMonitorSwitch::OnPreviousCheck()
{
    UpdateData(TRUE);
    m_hkPrevious.m_nEnabled = m_nPreviousEnabled;
    m_bPreviousChanged = TRUE;
    ApplyHotKeys();
    EnableControls();
}

// Catches key presses before the edit boxes see them, so that a combination is recorded instead of
// typed as text.
BOOL CPgeMonitorSwitch::PreTranslateMessage(MSG* pMsg)
{
    // With Alt held, a key arrives as WM_SYSKEYDOWN, so both messages are needed to record Alt
    // combinations.
    if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) {
        // Only direct children of this page count; anything else yields 0 and goes on to the base.
        const int id = pMsg->hwnd && ::GetParent(pMsg->hwnd) == m_hWnd ? ::GetDlgCtrlID(pMsg->hwnd) : 0;
        if (id == IDC_MS_NEXT_EDIT || id == IDC_MS_PREV_EDIT) {
            CHotKey key;
            const int win = (::GetKeyState(VK_LWIN) < 0 || ::GetKeyState(VK_RWIN) < 0) ? 1 : 0;
            // GetKeyState is negative while a key is down. Ctrl+Alt+N becomes Set(1, 0, 1, 1, 78,
            // 0, 0). A modifier's own press passes through here too, and the key pressed after it
            // replaces that result.
            key.Set(::GetKeyState(VK_CONTROL) < 0 ? 1 : 0, ::GetKeyState(VK_SHIFT) < 0 ? 1 : 0,
                    ::GetKeyState(VK_MENU) < 0 ? 1 : 0, 1, static_cast<int>(pMsg->wParam), win, 0);
            CHotKey& target = id == IDC_MS_NEXT_EDIT ? m_hkNext : m_hkPrevious;
            target = key;
            target.m_nRegistered = 1;
            (id == IDC_MS_NEXT_EDIT ? m_bNextChanged : m_bPreviousChanged) = TRUE;
            ApplyHotKeys();
            ::SetWindowTextW(pMsg->hwnd, target.GetDisplayText());
            // Ends the message here: Tab, for instance, is recorded as a key and does not move the
            // focus.
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CPgeMonitorSwitch::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kMonitorStatusTimer)
        UpdateStatus();
    else
        CDialog::OnTimer(nIDEvent);
}

void CPgeMonitorSwitch::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    m_resizer.Resize(this);
}

BOOL CPgeMonitorSwitch::OnEraseBkgnd(CDC* pDC)
{
    ErasePaneBackground(this, pDC, IDC_PANE_HEADER);
    return TRUE;
}

void CPgeMonitorSwitch::OnPaint()
{
    // Constructing this validates the update region; without it Windows would keep sending
    // WM_PAINT.
    CPaintDC dc(this);
    Guarded(L"CPgeMonitorSwitch", L"OnPaint", [&] {
        PaintPaneHint(this, &dc,
                      LangGetText(L"128", L"Quickly move windows between monitors using the additional window buttons "
                                          L"or shortcut key."));
    });
}

void CPgeMonitorSwitch::OnDestroy()
{
    // Stopped while the window still exists, since the timer belongs to its handle.
    KillTimer(kMonitorStatusTimer);
    CDialog::OnDestroy();
}
