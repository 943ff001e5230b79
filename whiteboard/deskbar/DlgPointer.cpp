/*
 * Drives the separate pointer program over COM and shows its state on the pane's buttons. A press
 * goes through CallServer, which connects on demand, makes the call and, if the program has gone
 * away, reconnects and repeats it once. A failed connection may lead to one registration attempt,
 * with the press kept in m_pendingCall until the launcher reports back by window message. State
 * travels the other way through the event sink, whose handlers store it and refresh the captions.
 * Closing the pane detaches the sink before the program is told to switch everything off.
 */
#include "whiteboard/deskbar/DlgPointer.h"

#include "TessalyIdl.h"
#include "foundation/FAppVantor.h"
#include "foundation/Guarded.h"
#include "foundation/HotKey.h"
#include "foundation/SystemData.h"
#include "foundation/UiLanguage.h"
#include "framework/DC.h"
#include "framework/MessageBox.h"
#include "framework/ResourceHandle.h"
#include "whiteboard/app/VqVisualManager.h"
#include "whiteboard/deskbar/PointerEventSink.h"
#include "whiteboard/res/PointerPaneRes.h"

IMPLEMENT_DYNAMIC(CDlgPointer, CDialog)

DWORD CDlgPointer::s_nRegisterWaitMs = 1000;
// Shared by all panes of the process, so registration is attempted once per run and not once per
// pane.
BOOL CDlgPointer::s_bRegistrationAsked = FALSE;

namespace {

#ifndef BCN_DROPDOWN
// This is BCN_FIRST + 2, for SDK headers that lack the name; as a 32-bit unsigned value it is
// 4294966048, or -1248 when read as signed.
#define BCN_DROPDOWN (0U - 1250U + 0x0002)
#endif

// Empty means the folder of the running executable. A folder set here must end in a backslash,
// because the file name is appended directly.
CString s_programFolder;

// The pane's first connection when it is made during the start: the timer
// that waits for the paints, and the launcher's report.
const UINT_PTR kConnectTimer = 1;
// The message is only a signal; OnLaunched collects the interface and the result code from
// m_launcher.
const UINT kLaunchedMessage = WM_APP + 1;
// The registration a press asked for ended (wParam: the program ran).
const UINT kRegisteredMessage = WM_APP + 2;

// Marks a connection under way for as long as it runs.
struct Connecting
{
    // Holding the flag by reference lets the destructor clear it on every way out of the scope,
    // early returns and exceptions included.
    explicit Connecting(BOOL& flag) : m_flag(flag) { m_flag = TRUE; }
    ~Connecting() { m_flag = FALSE; }
    Connecting(const Connecting&) = delete;
    Connecting& operator=(const Connecting&) = delete;
    BOOL& m_flag;
};

// Live zoom needs a system of the Vista family or later.
BOOL LiveZoomOfferedHere()
{
    // Vista reports major version 6 and passes; Windows XP reports 5 and doesn't.
    return g_SystemData.osVersion.dwMajorVersion > 5;
}

// A call that failed because the server process is gone (ended, killed or
// no longer reachable), as opposed to one the server refused.
bool ServerWentAway(HRESULT hr)
{
    // Only these codes make CallServer reconnect. Any other failure comes from a call that a fresh
    // process would not necessarily answer differently, so it isn't repeated.
    switch (hr) {
    case RPC_E_DISCONNECTED:
    case RPC_E_SERVER_DIED:
    case RPC_E_SERVER_DIED_DNE:
    case CO_E_OBJNOTCONNECTED:
    case HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE):
    case HRESULT_FROM_WIN32(RPC_S_CALL_FAILED):
    case HRESULT_FROM_WIN32(RPC_S_CALL_FAILED_DNE):
        return true;
    default:
        return false;
    }
}

// Copies the server's record field by field into a CHotKey so that its GetDisplayText can produce
// the caption text.
CString DisplayTextOf(const tHotkey& record)
{
    CHotKey key;
    key.m_nEnabled = record.m_bIsActive;
    key.m_nCtrl = record.m_bControl;
    key.m_nShift = record.m_bShift;
    key.m_nAlt = record.m_bAlt;
    key.m_nWin = record.m_bWin;
    key.m_nVirtualKey = (int)record.m_nVirtualCode;
    key.m_nExtended = record.m_bIsExtendedKey;
    key.m_nRegistered = record.m_bRegisterSuc;
    return key.GetDisplayText();
}

} // namespace

// Until the program reports, everything counts as off, with live zoom mode -1 standing for off.
// The standalone flags start TRUE, so their three buttons are enabled and a press can make the
// first connection.
CDlgPointer::CDlgPointer()
    : CDialog(IDD_POINTER_PANE), m_bLiveZoomOffered(LiveZoomOfferedHere()), m_pPointer(nullptr),
      m_connectTime(ConnectNow), m_bConnecting(FALSE), m_pSink(nullptr),
      m_bPointerOn(FALSE), m_bClicksOn(FALSE), m_bKeystrokesOn(FALSE), m_bLiveDrawOn(FALSE), m_nLiveZoomMode(-1),
      m_nPointerType(3), m_bClicksStandalone(TRUE), m_bKeystrokesStandalone(TRUE), m_bLiveDrawStandalone(TRUE)
{
}

CDlgPointer::~CDlgPointer()
{
    // Destroying the window here, while the object is still a CDlgPointer, lets its own WM_DESTROY
    // handling run. The call after it covers a pane that never had a window; otherwise it finds
    // the sink and the interface already released.
    if (m_hWnd)
        DestroyWindow();
    OnClosePane();
}

BOOL CDlgPointer::CreatePane(CWnd* pParent, ConnectTime when)
{
    // Must be stored before Create, because OnInitDialog runs inside that call and reads it.
    m_connectTime = when;
    return Create(IDD_POINTER_PANE, pParent);
}

void CDlgPointer::SetProgramFolder(const CString& folder)
{
    s_programFolder = folder;
}

CString CDlgPointer::GetProgramFolder()
{
    if (!s_programFolder.IsEmpty())
        return s_programFolder;
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A result equal to the buffer size means the path was cut off, so it is rejected rather than
    // used in part.
    if (length == 0 || length >= MAX_PATH)
        return CString();
    CString folder(path);
    const int slash = folder.ReverseFind(L'\\');
    // The backslash is kept: "C:\App\Board.exe" gives "C:\App\".
    return slash >= 0 ? folder.Left(slash + 1) : CString();
}

// --- the connection ---

HRESULT CDlgPointer::ConnectServer()
{
    // S_OK means m_pPointer is usable, and E_PENDING means another connection is running further
    // up the stack. Callers treat E_PENDING as a reason to stay quiet, not as a failure.
    if (m_pPointer)
        return S_OK;
    // A press or the deferred first connection arriving while COM waits
    // for the program must not start a second one beside it.
    if (m_bConnecting)
        return E_PENDING;
    // A named object is essential: a temporary would clear the flag before StartConnection runs.
    const Connecting connecting(m_bConnecting);
    return StartConnection();
}

HRESULT CDlgPointer::StartConnection()
{
    IMvPointer* pointer = nullptr;
    const HRESULT hr = CPointerServerLauncher::CreateServer(&pointer);
    if (FAILED(hr))
        return hr;
    // The reference obtained from the launcher passes to Attach, which either keeps or releases
    // it.
    return Attach(pointer);
}

HRESULT CDlgPointer::Attach(IMvPointer* pointer)
{
    // Takes over the caller's reference to pointer: it ends up in m_pPointer on success and is
    // released on failure. A failed connection also discards the sink, so the next attempt starts
    // with a new one.
    if (!m_pSink)
        m_pSink = new OPointerEventSink;
    // The sink knows its pane before it connects, so an event that arrives during Connect already
    // has a receiver.
    m_pSink->SetPane(this);
    const HRESULT hr = m_pSink->Connect(pointer);
    if (FAILED(hr)) {
        m_pSink->SetPane(nullptr);
        m_pSink->Release();
        m_pSink = nullptr;
        pointer->Release();
        return hr;
    }
    // Assigned before GetAllInfo so that handlers which need the interface, such as
    // OnLiveZoomOptionsChanged, find it if events arrive during that call.
    m_pPointer = pointer;
    m_pPointer->GetAllInfo();
    return S_OK;
}

// The deferred first connection ran on the launcher's thread; without a
// program to reach the pane stays unconnected and says nothing (nobody
// pressed anything): the next press tries again.
void CDlgPointer::OnLaunched()
{
    HRESULT hr = S_OK;
    IMvPointer* pointer = m_launcher.TakeCreated(&hr);
    // A press may have connected, or be connecting, while the launcher's thread was working. The
    // extra interface is then released and the existing connection stays.
    if (pointer && !m_pPointer && !m_bConnecting) {
        const Connecting connecting(m_bConnecting);
        hr = Attach(pointer);
    } else if (pointer) {
        pointer->Release();
    }
    // Reported only to the log, and not at all if a press has connected in the meantime.
    if (FAILED(hr) && !m_pPointer && g_pAppVantor) {
        CString code;
        code.Format(L"0x%08lX", (unsigned long)hr);
        g_pAppVantor->Log(LogCallFail, L"the pointer program could not be started", L"CDlgPointer", L"OnLaunched",
                          nullptr, -1, code);
    }
}

void CDlgPointer::Disconnect()
{
    // The sink leaves first, so that nothing arrives for a pane that let go.
    if (m_pSink) {
        // Clearing the pane comes before Disconnect and Release, as the sink object may outlive
        // this reference. Both members become null, so repeating the call does nothing.
        m_pSink->SetPane(nullptr);
        m_pSink->Disconnect();
        m_pSink->Release();
        m_pSink = nullptr;
    }
    if (m_pPointer) {
        m_pPointer->Release();
        m_pPointer = nullptr;
    }
}

template<class F> void CDlgPointer::CallServer(F call)
{
    Guarded(L"CDlgPointer", L"CallServer", [&] {
        if (!m_pPointer) {
            const HRESULT hr = ConnectServer();
            // E_PENDING: this press came while another one connects.
            if (!m_pPointer) {
                // The test is on m_pPointer, not on hr, because messages handled during the
                // connection can change the pane's state.
                if (hr != E_PENDING)
                    OnConnectFailed(hr, call);
                return;
            }
        }
        // A refusal by a living program ends here without any message to the user.
        const HRESULT hr = call(m_pPointer);
        if (!ServerWentAway(hr))
            return;
        // A program that ended leaves a dead interface: start a new one and
        // ask it once more.
        Disconnect();
        // The second result isn't examined, which limits a press to one repeat instead of a
        // restart loop.
        const HRESULT again = ConnectServer();
        if (m_pPointer)
            call(m_pPointer);
        else if (again != E_PENDING)
            OnConnectFailed(again, call);
    });
}

// Decides between registering the program and telling the user. The call is taken as a
// std::function, a copy that can outlive the press that made it.
void CDlgPointer::OnConnectFailed(HRESULT hr, std::function<HRESULT(IMvPointer*)> call)
{
    // While a registration runs, further presses are dropped; the first one stays in m_pendingCall
    // and is made when the registration ends.
    if (m_launcher.IsRegistering())
        return;
    const CString folder = GetProgramFolder();
    const CString exe = folder + L"Tessalex.exe";
    const BOOL present = !folder.IsEmpty() && ::GetFileAttributesW(exe) != INVALID_FILE_ATTRIBUTES;
    // The program may be there but not registered (never started, or moved):
    // it registers itself when asked. That may need the user's consent, so
    // it is asked once, and only for a press.
    if (present && !s_bRegistrationAsked) {
        // Set before the attempt, so a registration that can't even start also uses up the one try
        // and falls through to the message below.
        s_bRegistrationAsked = TRUE;
        if (m_launcher.StartRegister(m_hWnd, kRegisteredMessage, exe, folder, s_nRegisterWaitMs)) {
            m_pendingCall = std::move(call);
            return;
        }
    }
    // A missing file replaces the COM error with the code that makes TellCannotStart name the
    // folder.
    TellCannotStart(present ? hr : HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
}

void CDlgPointer::OnRegistered(BOOL ran)
{
    m_launcher.RegistrationReported();
    std::function<HRESULT(IMvPointer*)> call;
    // Swapping empties m_pendingCall before connecting, so the kept press can't be made twice,
    // even if another message is handled during the connection.
    call.swap(m_pendingCall);
    if (!ran && g_pAppVantor)
        g_pAppVantor->Log(LogCallFail, L"the pointer program could not be asked to register", L"CDlgPointer",
                          L"OnRegistered");
    // Tried even when the program couldn't be run. A further failure goes straight to the message,
    // not back to OnConnectFailed.
    const HRESULT hr = ConnectServer();
    if (m_pPointer) {
        if (call)
            call(m_pPointer);
        vUpdateButtons();
    } else if (hr != E_PENDING) {
        TellCannotStart(hr);
    }
}

void CDlgPointer::TellCannotStart(HRESULT hr)
{
    const CString folder = GetProgramFolder();
    CString text;
    if (hr == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)) {
        text.Format(L"The pointer program Tessalex.exe was not found in the folder \"%s\".", (LPCWSTR)folder);
    } else {
        // FormatMessageW allocates this buffer, and LocalFree must release it. The CString copy is
        // taken first; its trailing line break is trimmed, and a code without a system text
        // appears as eight hex digits, such as 0x8004ABCD.
        wchar_t* reason = nullptr;
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, (DWORD)hr, 0, reinterpret_cast<LPWSTR>(&reason), 0, nullptr);
        CString why = reason ? CString(reason) : CString();
        if (reason)
            ::LocalFree(reason);
        why.TrimRight();
        if (why.IsEmpty())
            why.Format(L"0x%08lX", (unsigned long)hr);
        text.Format(L"The pointer program Tessalex could not be started: %s", (LPCWSTR)why);
    }
    // Logged first, because the message box blocks until the user closes it.
    if (g_pAppVantor)
        g_pAppVantor->Log(LogCallFail, text, L"CDlgPointer", L"TellCannotStart");
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
}

// --- the window ---

BOOL CDlgPointer::OnInitDialog()
{
    CDialog::OnInitDialog();
    Guarded(L"CDlgPointer", L"OnInitDialog", [&] {
        LangLocalizeDialog(m_hWnd, IDD_POINTER_PANE);
        // A timer message comes only once no paint is waiting; the
        // program is then started beside the message loop.
        if (m_connectTime == ConnectAfterPaint)
            ::SetTimer(m_hWnd, kConnectTimer, 0, nullptr);
        else
            ConnectServer();
        // The label gets a bold copy of the dialog's own font. It is kept in m_fontBold because
        // WM_SETFONT doesn't hand ownership to the control, so the font must outlive its use
        // there.
        LOGFONTW font = {};
        HFONT dialogFont = (HFONT)::SendMessageW(m_hWnd, WM_GETFONT, 0, 0);
        if (dialogFont && ::GetObjectW(dialogFont, sizeof font, &font)) {
            font.lfWeight = FW_BOLD;
            if (m_fontBold.CreateFontIndirect(&font))
                ::SendDlgItemMessageW(m_hWnd, IDC_POINTER_SETTINGS_LABEL, WM_SETFONT,
                                      (WPARAM)m_fontBold.GetSafeHandle(), FALSE);
        }
        // Set once here; vUpdateButtons changes the Live Zoom caption but not its enabled state.
        if (!m_bLiveZoomOffered)
            ::EnableWindow(::GetDlgItem(m_hWnd, IDC_POINTER_LIVE_ZOOM), FALSE);
        m_resizer.Add(::GetDlgItem(m_hWnd, IDC_POINTER_SETTINGS_STRIP), AnchorLeft | AnchorRight | AnchorTop);
        m_resizer.Add(::GetDlgItem(m_hWnd, IDC_POINTER_HEADER), AnchorLeft | AnchorRight | AnchorTop);
        vUpdateButtons();
    });
    return TRUE;
}

BOOL CDlgPointer::PreTranslateMessage(MSG* pMsg)
{
    // Keeps the dialog's standard handling from turning Esc into a cancel command and Enter into a
    // press of the default button. Keys for windows outside the pane pass on.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN)
        && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CDlgPointer::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_COMMAND:
        // BN_CLICKED is 0, which is also the notification code of a menu choice; lParam 0
        // additionally admits accelerators, whose code is 1.
        if (HIWORD(wParam) == BN_CLICKED || lParam == 0) {
            switch (LOWORD(wParam)) {
            case IDC_POINTER_EFFECT: OnPointerEffect(); return TRUE;
            case IDC_POINTER_MOUSE_CLICKS: OnMouseClicks(); return TRUE;
            case IDC_POINTER_KEYSTROKES: OnKeystrokes(); return TRUE;
            case IDC_POINTER_LIVE_DRAWING: OnLiveDrawing(); return TRUE;
            case IDC_POINTER_LIVE_ZOOM: OnLiveZoom(); return TRUE;
            case IDC_POINTER_CHANGE_SETTINGS: OnChangeSettings(); return TRUE;
            case ID_POINTER_PICTURE:
            case ID_POINTER_HIGHLIGHT:
            case ID_POINTER_SPOTLIGHT: OnPointerChoice(LOWORD(wParam)); return TRUE;
            case ID_LIVE_ZOOM_FULL_SCREEN:
            case ID_LIVE_ZOOM_WINDOW:
            case ID_LIVE_ZOOM_LENS: OnLiveZoomChoice(LOWORD(wParam)); return TRUE;
            default: break;
            }
        }
        break;
    case WM_NOTIFY: {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        // Only the two split buttons have menus. A click on a button's face arrives as WM_COMMAND
        // instead.
        if (header && header->code == BCN_DROPDOWN
            && (header->idFrom == IDC_POINTER_EFFECT || header->idFrom == IDC_POINTER_LIVE_ZOOM)) {
            ShowSplitMenu((UINT)header->idFrom);
            if (pResult)
                *pResult = 0;
            return TRUE;
        }
        break;
    }
    case WM_ERASEBKGND:
        // Reported as erased because Paint draws the background itself.
        if (pResult)
            *pResult = TRUE;
        return TRUE;
    case WM_PAINT:
        Paint();
        if (pResult)
            *pResult = 0;
        return TRUE;
    case WM_TIMER:
        // Other timers go on to the base class.
        if (wParam != kConnectTimer)
            break;
        ::KillTimer(m_hWnd, kConnectTimer);
        Guarded(L"CDlgPointer", L"OnTimer", [&] {
            // Nothing is started if a press has connected meanwhile. If the launcher can't start
            // its thread, the connection is made directly on this one.
            if (!m_pPointer && !m_launcher.StartCreate(m_hWnd, kLaunchedMessage))
                ConnectServer();
        });
        if (pResult)
            *pResult = 0;
        return TRUE;
    case kLaunchedMessage:
        Guarded(L"CDlgPointer", L"OnLaunched", [&] {
            OnLaunched();
            vUpdateButtons();
        });
        if (pResult)
            *pResult = 0;
        return TRUE;
    case kRegisteredMessage:
        Guarded(L"CDlgPointer", L"OnRegistered", [&] { OnRegistered((BOOL)wParam); });
        if (pResult)
            *pResult = 0;
        return TRUE;
    case WM_SIZE:
        m_resizer.Resize(m_hWnd);
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        break;
    case WM_CLOSE:
        // DestroyWindow sends WM_DESTROY, so OnClosePane runs a second time; by then the sink and
        // the interface are gone and those steps are skipped.
        OnClosePane();
        DestroyWindow();
        if (pResult)
            *pResult = 0;
        return TRUE;
    case WM_DESTROY:
        // Also when the desk bar goes without closing the pane first.
        OnClosePane();
        break;
    default:
        break;
    }
    return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}

void CDlgPointer::OnClosePane()
{
    // A start or registration still under way is left to finish on its
    // own thread: waiting for it here would hold up the whole whiteboard.
    m_launcher.Abandon();
    // A press still waiting for registration is forgotten, as no pane remains to make it for.
    m_pendingCall = nullptr;
    // Detached before DeActivateAll, so that state changes caused by switching off don't reach a
    // closing pane. The interface is still needed for that call, which is why Disconnect comes
    // last.
    if (m_pSink)
        m_pSink->SetPane(nullptr);
    if (m_pPointer)
        m_pPointer->DeActivateAll();
    Disconnect();
}

void CDlgPointer::ShowSplitMenu(UINT buttonId)
{
    // The frame keeps these menus loaded in the chosen language.
    const int nPos = buttonId == IDC_POINTER_EFFECT ? POPUP_POINTER_TOOLS : POPUP_LIVE_ZOOM;
    // The frame keeps ownership of the menu, so it isn't destroyed after use.
    HMENU menu = g_pMainFrameLink->GetPopupMenu(nPos);
    if (!menu)
        return;
    RECT button = {};
    ::GetWindowRect(::GetDlgItem(m_hWnd, buttonId), &button);
    // TPM_RETURNCMD returns the chosen id instead of sending WM_COMMAND, so the choice is passed
    // on by hand below. Zero means the menu was dismissed.
    const UINT choice = (UINT)::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_LEFTBUTTON,
                                               button.left, button.bottom, 0, m_hWnd, nullptr);
    if (choice == 0)
        return;
    if (buttonId == IDC_POINTER_EFFECT)
        OnPointerChoice(choice);
    else
        OnLiveZoomChoice(choice);
}

void CDlgPointer::Paint()
{
    Guarded(L"CDlgPointer", L"OnPaint", [&] {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        CRect header;
        ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_POINTER_HEADER), &header);
        ScreenToClient(&header);
        CRect strip;
        ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_POINTER_SETTINGS_STRIP), &strip);
        ScreenToClient(&strip);
        CVqVisualManager& looks = CVqVisualManager::GetInstance();
        CRect below = client;
        // The background begins where the header ends: in a 200 by 300 client with a 40 high
        // header it covers y 40 to 300. The strip is painted last because it would otherwise be
        // covered.
        below.top = header.bottom;
        looks.DrawPaneBackground(&dc, this, below);
        looks.DrawPaneHeader(&dc, this, header);
        CRect hint = header;
        hint.DeflateRect(5, 5);
        looks.DrawPaneHintText(&dc, hint,
                               LangGetText(L"145", L"Adds cursor highlighting abilities and mouse click effects. "
                                                   L"Displays keystrokes and allows you to live draw on screen. "));
        looks.DrawTwoHalfGradient(&dc, strip);
    });
}

// --- commands ---

void CDlgPointer::OnPointerEffect()
{
    // The face of the button: the running kind goes off, else the pointer
    // picture comes on.
    TogglePointerEffect(m_bPointerOn ? m_nPointerType : 3);
}

void CDlgPointer::OnPointerChoice(UINT menuId)
{
    // The kinds are numbered 3 for picture, 2 for highlight and 1 for spotlight, the same
    // numbering that m_nPointerType uses for the face of the button.
    switch (menuId) {
    case ID_POINTER_PICTURE: TogglePointerEffect(3); break;
    case ID_POINTER_HIGHLIGHT: TogglePointerEffect(2); break;
    case ID_POINTER_SPOTLIGHT: TogglePointerEffect(1); break;
    default: break;
    }
}

void CDlgPointer::TogglePointerEffect(int nType)
{
    // By value: a press that waits for the program's registration runs later.
    CallServer([nType](IMvPointer* p) { return p->TogglePointer(nType); });
}

void CDlgPointer::OnMouseClicks()
{
    CallServer([](IMvPointer* p) { return p->ToggleMouseClicks(); });
}

void CDlgPointer::OnKeystrokes()
{
    CallServer([](IMvPointer* p) { return p->ToggleKeystroke(); });
}

void CDlgPointer::OnLiveDrawing()
{
    CallServer([](IMvPointer* p) { return p->ToggleScreenDraw(); });
}

void CDlgPointer::OnChangeSettings()
{
    CallServer([](IMvPointer* p) { return p->OpenSettings(); });
}

void CDlgPointer::OnLiveZoom()
{
    // The face of the button names no mode and passes -1; the menu choices pass a specific one.
    CallServer([](IMvPointer* p) { return p->ToggleLiveZoom(-1, -1); });
}

void CDlgPointer::OnLiveZoomChoice(UINT menuId)
{
    // The mode numbers don't follow the menu order: window is 2 and lens is 1. An unknown id
    // returns without a call, since -1 would act like the button's face.
    long mode = -1;
    switch (menuId) {
    case ID_LIVE_ZOOM_FULL_SCREEN: mode = 0; break;
    case ID_LIVE_ZOOM_WINDOW: mode = 2; break;
    case ID_LIVE_ZOOM_LENS: mode = 1; break;
    default: return;
    }
    CallServer([mode](IMvPointer* p) { return p->ToggleLiveZoom(mode, -1); });
}

void CDlgPointer::SwitchToMonitor(HMONITOR hMonitor)
{
    // Only on the interface the pane holds: moving the presentation must
    // not start the pointer program.
    if (m_pPointer)
        m_pPointer->SwitchToMonitor((long)(LONG_PTR)hMonitor);
}

// --- events ---

void CDlgPointer::OnStateChanged(BOOL pointerOn, BOOL clicksOn, BOOL keystrokesOn, BOOL liveDrawOn,
                                 long liveZoomMode, long pointerType)
{
    // Everything is stored before the refresh, because vUpdateButtons builds the captions from
    // these members. The pointer type is also what the next press on the effect button toggles.
    m_bPointerOn = pointerOn;
    m_bClicksOn = clicksOn;
    m_bKeystrokesOn = keystrokesOn;
    m_bLiveDrawOn = liveDrawOn;
    m_nLiveZoomMode = (int)liveZoomMode;
    m_nPointerType = (int)pointerType;
    vUpdateButtons();
}

void CDlgPointer::OnActivationChanged(BOOL clicksStandalone, BOOL keystrokesStandalone, BOOL liveDrawStandalone)
{
    // Each flag directly enables or disables its button in vUpdateButtons.
    m_bClicksStandalone = clicksStandalone;
    m_bKeystrokesStandalone = keystrokesStandalone;
    m_bLiveDrawStandalone = liveDrawStandalone;
    vUpdateButtons();
}

void CDlgPointer::OnHotkeyTextsChanged(const CString texts[7])
{
    // The array must hold seven entries. The captions use slots 3 to 6, for clicks, keystrokes,
    // live draw and live zoom in that order.
    for (int i = 0; i < 7; ++i)
        m_strHotkeyTexts[i] = texts[i];
    vUpdateButtons();
}

void CDlgPointer::OnLiveZoomOptionsChanged()
{
    if (!m_pPointer)
        return;
    int level = 0;
    char drawWithZoom = 0;
    tHotkey key = {};
    // The call returns all the options together, but only the hot key is kept, in the slot the
    // Live Zoom caption reads. A failed call leaves the previous text.
    if (SUCCEEDED(m_pPointer->GetOptLiveZoom(&level, &drawWithZoom, &key)))
        m_strHotkeyTexts[6] = DisplayTextOf(key);
}

void CDlgPointer::OnLiveDrawOptionsChanged()
{
    if (!m_pPointer)
        return;
    long colour = 0;
    int penSize = 0, opacity = 0;
    tHotkey clear = {}, toggle = {};
    // Of the two hot keys returned, the toggle is the one shown in slot 5; the clear key isn't
    // used by the captions.
    if (SUCCEEDED(m_pPointer->GetOptLiveDraw(&colour, &penSize, &opacity, &clear, &toggle)))
        m_strHotkeyTexts[5] = DisplayTextOf(toggle);
}

void CDlgPointer::vUpdateButtons()
{
    // Events can update the members of a pane that has no window; OnInitDialog brings the buttons
    // up to date when one is made.
    if (!m_hWnd)
        return;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_POINTER_KEYSTROKES), m_bKeystrokesStandalone);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_POINTER_LIVE_DRAWING), m_bLiveDrawStandalone);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_POINTER_MOUSE_CLICKS), m_bClicksStandalone);

    const struct
    {
        int id;
        BOOL on;
        LPCWSTR key;
        LPCWSTR name;
        // The number is an index into m_strHotkeyTexts. Live zoom counts as on for any mode except
        // -1, so mode 0, full screen, shows as active.
        int text; // -1: no hot-key part
    } buttons[] = {
        {IDC_POINTER_EFFECT, m_bPointerOn, L"149", L"Pointer Effect", -1},
        {IDC_POINTER_MOUSE_CLICKS, m_bClicksOn, L"150", L"Mouse Clicks", 3},
        {IDC_POINTER_KEYSTROKES, m_bKeystrokesOn, L"151", L"Keystrokes", 4},
        {IDC_POINTER_LIVE_DRAWING, m_bLiveDrawOn, L"152", L"Live Draw", 5},
        {IDC_POINTER_LIVE_ZOOM, m_nLiveZoomMode != -1, L"156", L"Live Zoom", 6},
    };
    for (const auto& button : buttons) {
        const CString state = button.on ? LangGetText(L"148", L"DeActivate") : LangGetText(L"147", L"Activate");
        CString keyPart;
        if (button.text >= 0 && !m_strHotkeyTexts[button.text].IsEmpty())
            keyPart.Format(L"(%s)", (LPCWSTR)m_strHotkeyTexts[button.text]);
        CString caption;
        // With clicks on and the hot-key text "Ctrl+1", the English caption is "DeActivate Mouse
        // Clicks (Ctrl+1)". An empty key part just leaves a space at the end.
        caption.Format(L"%s %s %s", (LPCWSTR)state, (LPCWSTR)LangGetText(button.key, button.name), (LPCWSTR)keyPart);
        ::SetDlgItemTextW(m_hWnd, button.id, caption);
    }
}
