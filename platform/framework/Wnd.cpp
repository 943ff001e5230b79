/*
 * Ties CWnd objects to window handles and turns window messages into calls on those objects. A
 * per-thread handle map links the two; creation goes through a CBT hook that attaches the waiting
 * object and installs AfxWndProc before the window gets its first messages. From there AfxWndProc
 * finds the object, AfxCallWndProc records the message and guards against exceptions, and
 * WindowProc tries the message map before the former window procedure. Commands and notifications
 * are offered to the child control first, then to this window. On WM_NCDESTROY the object is
 * detached, and PostNcDestroy runs last because it may delete the object.
 */
#include "framework/Wnd.h"

#include "framework/DC.h"
#include "framework/Exceptions.h"
#include "framework/GdiObjects.h"
#include "framework/HandleMap.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "framework/WinApp.h"
#include "framework/WinThread.h"
#include "framework/WndState.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <string>

namespace {

typedef CHandleMap<CWnd, HWND, &CWnd::m_hWnd> WindowMap;

// Answers "is this command enabled?" before a menu or accelerator command
// runs: the item may have been disabled since the menu was shown.
class CTestCmdUI : public CCmdUI
{
public:
    BOOL m_bEnabled = TRUE;
    // Only records the answer. m_bEnabled starts as TRUE, so a command whose update handler never
    // calls Enable, or that has none, counts as enabled.
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    // There is no real menu item behind this object, so the other changes a handler makes are
    // dropped.
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
};

const wchar_t kDefaultClass[] = L"AfxWnd";

// The class of windows created without one: double clicks, the arrow cursor,
// the window colour behind.
LPCTSTR DefaultWindowClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASSEXW wc = {sizeof(wc)};
        wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        // The plain default procedure is enough for the class: the creation hook puts AfxWndProc
        // in front of it for each window and keeps this one as m_pfnSuper.
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        // A system colour used as a class brush is given as its index plus one.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kDefaultClass;
        ::RegisterClassExW(&wc);
    });
    return kDefaultClass;
}

// Windows of the input method that the system makes during a thread's first
// window creation; they are not the window CreateEx asked for.
bool IsImeWindow(HWND hWnd, const CREATESTRUCTW* lpcs)
{
    if (::GetClassLongPtrW(hWnd, GCL_STYLE) & CS_IME)
        return true;
    wchar_t name[8] = L"";
    // The class may be given as an atom in place of a string pointer. Eight characters are enough:
    // a longer name is cut to seven and still can't equal IME. If the atom lookup fails, the name
    // stays empty and doesn't match.
    if (IS_INTRESOURCE(lpcs->lpszClass))
        ::GlobalGetAtomNameW(static_cast<ATOM>(reinterpret_cast<UINT_PTR>(lpcs->lpszClass)), name, _countof(name));
    else
        lstrcpynW(name, lpcs->lpszClass, _countof(name));
    return lstrcmpiW(name, L"IME") == 0;
}

// Visits the children in Z order and, with bDeep, each child's own children after it. With
// bOnlyPerm, windows that have no permanent object on this thread are passed over, but their
// children are still visited.
void SendToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    for (HWND hChild = ::GetTopWindow(hWnd); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (bOnlyPerm) {
            // Calls the object directly, so the message does not pass through the window procedure
            // installed on the handle.
            if (CWnd* pWnd = CWnd::FromHandlePermanent(hChild))
                AfxCallWndProc(pWnd, hChild, message, wParam, lParam);
        } else {
            ::SendMessageW(hChild, message, wParam, lParam);
        }
        if (bDeep && ::GetTopWindow(hChild) != nullptr)
            SendToDescendants(hChild, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

} // namespace

namespace qvwnd {

ThreadState& State()
{
    // Zeroed for each thread. It holds the creation hook, the object waiting for its window, the
    // message being handled and the window whose notifications are locked out, so none of these
    // cross threads.
    thread_local ThreadState state = {};
    return state;
}

CDC* DCFromHandle(HDC hDC)
{
    return CDC::FromHandle(hDC);
}

CMenu* MenuFromHandle(HMENU hMenu)
{
    return CMenu::FromHandle(hMenu);
}

size_t TemporaryWindowCount()
{
    return WindowMap::ForThread().TemporaryCount();
}

} // namespace qvwnd

// --- hooking window creation ---

LRESULT CALLBACK CWnd::CbtFilterHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    // An object is waiting only between AfxHookWindowCreate and the first window made after it
    // that isn't an input method window. Other hook calls are just passed on.
    qvwnd::ThreadState& state = qvwnd::State();
    if (nCode != HCBT_CREATEWND || state.pWndInit == nullptr)
        return ::CallNextHookEx(state.hHookCbt, nCode, wParam, lParam);
    HWND hWnd = reinterpret_cast<HWND>(wParam);
    if (IsImeWindow(hWnd, reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs))
        return ::CallNextHookEx(state.hHookCbt, nCode, wParam, lParam);

    CWnd* pWnd = state.pWndInit;
    // Cleared before the object's code runs, so that a window created from PreSubclassWindow is
    // not bound to this object as well. It is also how AfxUnhookWindowCreate knows that a window
    // came into being.
    state.pWndInit = nullptr;
    pWnd->Attach(hWnd);
    pWnd->PreSubclassWindow();
    WNDPROC oldProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // AfxWndProc must not become its own m_pfnSuper, or DefWindowProc would call back into it
    // without end.
    if (oldProc != &AfxWndProc)
        pWnd->m_pfnSuper = oldProc;
    return ::CallNextHookEx(state.hHookCbt, nCode, wParam, lParam);
}

void AFXAPI AfxHookWindowCreate(CWnd* pWnd)
{
    qvwnd::ThreadState& state = qvwnd::State();
    // One hook per thread, left in place: Windows removes it with the thread.
    if (state.hHookCbt == nullptr)
        state.hHookCbt = ::SetWindowsHookExW(WH_CBT, &CWnd::CbtFilterHook, nullptr, ::GetCurrentThreadId());
    // Must be followed directly by the window's creation and then by AfxUnhookWindowCreate;
    // otherwise a later, unrelated window would be attached to pWnd.
    state.pWndInit = pWnd;
}

// Withdraws the waiting object, not the hook itself. TRUE means that the hook has already taken
// the object.
BOOL AFXAPI AfxUnhookWindowCreate()
{
    qvwnd::ThreadState& state = qvwnd::State();
    if (state.pWndInit != nullptr) {
        state.pWndInit = nullptr;
        return FALSE; // no window was created for it
    }
    return TRUE;
}

// The class name is built from all the arguments and the instance, so equal arguments share one
// class and different ones never collide. Returns nullptr if the class can't be registered.
LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    static std::mutex lock;
    static std::set<std::wstring>* names = new std::set<std::wstring>; // outlives every window
    HINSTANCE hInst = AfxGetInstanceHandle();
    wchar_t name[128];
    // A style of 8 with null handles, for example, gives a name whose second field is 8 and whose
    // last three are null pointers.
    wsprintfW(name, L"Afx:%p:%x:%p:%p:%p", static_cast<void*>(hInst), nClassStyle, static_cast<void*>(hCursor),
              static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    std::lock_guard<std::mutex> guard(lock);
    auto it = names->find(name);
    if (it != names->end())
        return it->c_str();
    WNDCLASSW wc = {};
    // The class may exist already although the set doesn't know its name; then only the name is
    // added.
    if (!::GetClassInfoW(hInst, name, &wc)) {
        wc.style = nClassStyle;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = hInst;
        wc.hIcon = hIcon;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.lpszClassName = name;
        if (!::RegisterClassW(&wc))
            return nullptr;
    }
    // The set never moves its elements and none are erased here, so the returned pointer stays
    // valid while other names are added.
    return names->insert(name).first->c_str();
}

// --- the window procedure ---

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // The map belongs to the calling thread, and temporary objects don't count: only an attached
    // object gets the message.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr)
        return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    qvwnd::ThreadState& state = qvwnd::State();
    // A handler may send further messages that come through here before it returns. Putting the
    // old value back at the end lets Default in the outer handler still see its own message.
    const MSG saved = state.lastSentMsg; // messages nest
    state.lastSentMsg.hwnd = hWnd;
    state.lastSentMsg.message = nMsg;
    state.lastSentMsg.wParam = wParam;
    state.lastSentMsg.lParam = lParam;
    LRESULT lResult = 0;
    try {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (CException* e) {
        // A framework exception must not unwind through the system's frames.
        lResult = AfxProcessWndProcException(e, &state.lastSentMsg);
        e->Delete();
    }
    // A WM_NCDESTROY handler that did not chain to CWnd's left the object
    // on a dead handle.
    if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd)
        pWnd->FinishNcDestroy();
    state.lastSentMsg = saved;
    return lResult;
}

// --- CWnd ---

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
// These markers hold special handle values for use as an insertion position. They are never in the
// map, so their destructors don't call DestroyWindow.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::CWnd() : m_hWnd(nullptr), m_pfnSuper(nullptr), m_hWndOwner(nullptr), m_nFlags(0), m_nModalResult(0) {}

CWnd::CWnd(HWND hWndMarker) : CWnd()
{
    m_hWnd = hWndMarker;
}

CWnd::~CWnd()
{
    // Only a window this object owns; the insert-after markers and temporary
    // objects own nothing.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) {
        ::DestroyWindow(m_hWnd);
        if (m_hWnd != nullptr) // destroyed on another thread's behalf, or refused
            Detach();
    }
}

// Unlike FromHandlePermanent, this can return a temporary object. DeleteTempMap frees those during
// idle work, so the pointer must not be stored beyond the current message.
CWnd* PASCAL CWnd::FromHandle(HWND hWnd)
{
    return WindowMap::ForThread().FromHandle(hWnd);
}

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    return WindowMap::ForThread().LookupPermanent(hWnd);
}

void PASCAL CWnd::DeleteTempMap()
{
    WindowMap::ForThread().DeleteTemporary();
}

// Only links the object to the handle; the window procedure stays as it was. Fails on a null
// handle, on an object that already has a window and on a window that already has an object.
BOOL CWnd::Attach(HWND hWndNew)
{
    if (hWndNew == nullptr || m_hWnd != nullptr)
        return FALSE;
    WindowMap& map = WindowMap::ForThread();
    if (map.LookupPermanent(hWndNew) != nullptr)
        return FALSE; // two objects for one window would both handle its messages
    m_hWnd = hWndNew;
    map.SetPermanent(hWndNew, this);
    return TRUE;
}

// Breaks the link without destroying the window and returns the handle, or null if there was none.
// It doesn't restore the window procedure; UnsubclassWindow does that as well.
HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd != nullptr)
        WindowMap::ForThread().RemovePermanent(hWnd, this);
    m_hWnd = nullptr;
    return hWnd;
}

// Takes over an existing window. The object is attached before the procedure is swapped, because
// AfxWndProc needs the map entry to find it.
BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    WNDPROC oldProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    if (oldProc == nullptr) { // not a window of this process
        Detach();
        return FALSE;
    }
    // The former procedure is kept for messages the object doesn't handle. A window that already
    // had AfxWndProc leaves m_pfnSuper null, so such messages go to the system's default.
    if (oldProc != &AfxWndProc)
        m_pfnSuper = oldProc;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(pParent->GetSafeHwnd(), static_cast<int>(nID));
    return hWndControl != nullptr && SubclassWindow(hWndControl);
}

// The reverse of SubclassWindow: the former procedure goes back first, while m_hWnd is still
// known, and the window lives on without the object.
HWND CWnd::UnsubclassWindow()
{
    if (m_hWnd == nullptr)
        return nullptr;
    if (m_pfnSuper != nullptr)
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

void CWnd::PreSubclassWindow() {}

// The last chance to change the creation values: CreateEx passes on what this leaves in cs.
// Returning FALSE cancels the creation.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = DefaultWindowClass();
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // The rectangle is turned into a position and a size: left 10 and right 110 give a width of
    // 100. For a child window the menu argument carries the control id.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    CREATESTRUCTW cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    // PostNcDestroy is called on this path too, so an object that deletes itself there is freed
    // even though no window was made.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                  cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // Creation failed before the window existed: nobody called PostNcDestroy yet.
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    // Looks only at the local handle. If creation failed after the hook attached the object,
    // WM_NCDESTROY has already run PostNcDestroy, and the object may be gone.
    return hWnd != nullptr;
}

BOOL CWnd::DestroyWindow()
{
    // The object may be deleted by PostNcDestroy inside the call.
    HWND hWnd = m_hWnd;
    return hWnd != nullptr && ::DestroyWindow(hWnd);
}

void CWnd::PostNcDestroy() {}

// Puts the former procedure back only while AfxWndProc is still the installed one, so that a
// procedure put on top later isn't thrown out.
void CWnd::FinishNcDestroy()
{
    if (m_pfnSuper != nullptr &&
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC)) == &AfxWndProc)
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr; // the next window (a dialog run again) has its own
    Detach();
    // Must stay last, because an override may delete the object.
    PostNcDestroy();
}

// --- message processing ---

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A handled message gets its result from the message map. The others go on to DefWindowProc
    // with the same arguments.
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// Repeats the default processing with the message as it arrived, from the thread's record. A
// handler that wants changed arguments to count must call DefWindowProc with them.
LRESULT CWnd::Default()
{
    const MSG& msg = qvwnd::State().lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

// Handlers may destroy the window and delete this object: nothing here
// touches the object after a handler ran.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    BOOL bHandled = FALSE;
    if (message == WM_COMMAND) {
        bHandled = OnCommand(wParam, lParam);
        // The result for a handled command; an unhandled one leaves pResult alone.
        lResult = 1;
    } else if (message == WM_NOTIFY) {
        const NMHDR* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
        bHandled = pNMHDR != nullptr && pNMHDR->hwndFrom != nullptr && OnNotify(wParam, lParam, &lResult);
    } else if (message == WM_SETCURSOR && LOWORD(lParam) == HTCLIENT && AfxGetApp() != nullptr &&
               AfxGetApp()->m_nWaitCursorCount > 0) {
        // The wait cursor stays while the pointer moves over our windows.
        AfxGetApp()->DoWaitCursor(0);
        bHandled = TRUE;
        // A TRUE result for WM_SETCURSOR stops further cursor handling, so the window doesn't set
        // its own cursor again.
        lResult = TRUE;
    } else {
        // The colour messages of all control kinds share one entry, told apart by nCode.
        UINT nKey = message;
        UINT nCtlType = 0;
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
            nKey = WM_CTLCOLOR;
            // The kinds follow one another from the message box on: WM_CTLCOLOREDIT is one above
            // it and gives 1, WM_CTLCOLORSTATIC six above and gives 6.
            nCtlType = message - WM_CTLCOLORMSGBOX;
        } else if (message >= WM_REFLECT_BASE + WM_CTLCOLORMSGBOX && message <= WM_REFLECT_BASE + WM_CTLCOLORSTATIC) {
            nKey = WM_REFLECT_BASE + WM_CTLCOLOR;
            nCtlType = message - (WM_REFLECT_BASE + WM_CTLCOLORMSGBOX);
        }
        AFX_MSGCALL call = {message, wParam, lParam, 0, nCtlType, nullptr, 0};
        bHandled = DispatchMessageMap(nKey, 0, 0, call);
        lResult = call.lResult;
    }
    if (bHandled && pResult != nullptr)
        *pResult = lResult;
    return bHandled;
}

// Tells menu items and accelerators, which come without a control handle, from control
// notifications. An id of 0 is not routed, though a control's notification is still offered to the
// control first.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (hWndCtrl == nullptr) {
        if (nID == 0)
            return FALSE;
        // A menu item or accelerator: its command may have been disabled
        // since the menu was last updated.
        CTestCmdUI state;
        state.m_nID = nID;
        // Asks the update handlers along the same route that the command itself will take.
        OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        // TRUE marks the command as handled, so a disabled one ends here without running.
        if (!state.m_bEnabled)
            return TRUE;
        nCode = CN_COMMAND;
    } else {
        // While this window is locked out, notifications from its controls are swallowed, so that
        // filling a control doesn't look like input from the user.
        if (qvwnd::State().hLockoutNotifyWindow == m_hWnd)
            return TRUE; // UpdateData is filling the controls
        if (ReflectToChild(hWndCtrl, WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
        if (nID == 0)
            return FALSE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

// Relies on OnWndMsg having checked that the header and its sender are not null.
BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    HWND hWndCtrl = pNMHDR->hwndFrom;
    // The sender's own id: some controls put something else in idFrom.
    UINT nID = static_cast<UINT>(::GetDlgCtrlID(hWndCtrl));
    int nCode = static_cast<int>(pNMHDR->code);
    if (qvwnd::State().hLockoutNotifyWindow == m_hWnd)
        return TRUE;
    // The control's own object is asked first; if it handles the notification, the parent's
    // handlers don't see it.
    if (ReflectToChild(hWndCtrl, WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    AFX_NOTIFY notify = {pResult, pNMHDR};
    // The code and the message share one value, with the code's low 16 bits below. NM_CLICK, which
    // is -2, gives 0x004EFFFE.
    return OnCmdMsg(nID, MAKELONG(nCode, WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::ReflectToChild(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    CWnd* pChild = FromHandlePermanent(hWndChild);
    return pChild != nullptr && pChild->OnChildNotify(message, wParam, lParam, pResult);
}

// For a parent that wants to hand the message it is handling to the control it concerns. The
// arguments come from the thread's record, so this works only while that message is being
// processed.
BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* pChild = FromHandlePermanent(hWndChild);
    return pChild != nullptr && pChild->SendChildNotifyLastMsg(pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    const MSG& msg = qvwnd::State().lastSentMsg;
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Offers a parent's message to the child's own message map, moved up by WM_REFLECT_BASE so that it
// can't be taken for a message sent to the child itself. The calls named with CWnd:: stay with
// CWnd's routing whatever a derived class overrides.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
        return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND:
        // The id is 0 because the control handles its own notification and needs no id to tell
        // itself apart.
        if (CWnd::OnCmdMsg(0, MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr)) {
            if (pResult != nullptr)
                *pResult = 1;
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY: {
        NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        // Gives the handler a place for its result even when the caller, as for a command, wants
        // none.
        LRESULT lIgnored = 0;
        AFX_NOTIFY notify = {pResult != nullptr ? pResult : &lIgnored, pNMHDR};
        return CWnd::OnCmdMsg(0, MAKELONG(static_cast<int>(pNMHDR->code), WM_REFLECT_BASE + WM_NOTIFY), &notify,
                              nullptr);
    }
    default:
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
            LRESULT lBrush = 0;
            // A NULL brush leaves the colours to the parent.
            if (!CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, &lBrush) || lBrush == 0)
                return FALSE;
            if (pResult != nullptr)
                *pResult = lBrush;
            return TRUE;
        }
        return FALSE;
    }
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

// Starts at the message's target and climbs towards hWndStop, which still gets its turn. The first
// object to return TRUE ends the walk. With a null hWndStop it goes on until there is no parent;
// windows without a permanent object are stepped over.
BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        if (CWnd* pWnd = FromHandlePermanent(hWnd)) {
            if (pWnd->PreTranslateMessage(pMsg))
                return TRUE;
        }
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    SendToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

// Lets each direct child update itself through a CCmdUI that carries its control id. This window's
// own map comes first, and only then pTarget, with bDisable saying what to do if no handler is
// found.
void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    CCmdUI state;
    CWnd wndTemp; // stands for each child in turn, never in the map
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != nullptr;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        wndTemp.m_hWnd = hWndChild;
        state.m_nID = static_cast<UINT>(::GetDlgCtrlID(hWndChild));
        state.m_pOther = &wndTemp;
        // This window's own update handler first.
        if (CWnd::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr))
            continue;
        // Only push buttons are disabled for want of a handler: check boxes,
        // radio buttons, group boxes and other controls do not send commands.
        BOOL bDisable = bDisableIfNoHndler;
        if (bDisable) {
            if ((::SendMessageW(hWndChild, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) == 0) {
                bDisable = FALSE;
            } else {
                // The low four bits of a button's style hold its type.
                UINT nStyle = static_cast<UINT>(::GetWindowLongPtrW(hWndChild, GWL_STYLE) & 0x0F);
                if (nStyle == BS_AUTOCHECKBOX || nStyle == BS_AUTO3STATE || nStyle == BS_GROUPBOX ||
                    nStyle == BS_AUTORADIOBUTTON)
                    bDisable = FALSE;
            }
        }
        state.DoUpdate(pTarget, bDisable);
    }
    // Leaves the helper without a handle before its destructor runs.
    wndTemp.m_hWnd = nullptr;
}

// --- modal loops ---

int CWnd::RunModalLoop(DWORD dwFlags)
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    // An already visible window needs no showing later.
    BOOL bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND hWndParent = ::GetParent(m_hWnd);
    m_nFlags |= (WF_MODALLOOP | WF_CONTINUEMODAL);
    MSG msg;
    for (;;) {
        // Idle: show the window once the queue is empty, then let the owner
        // and the window itself do idle work.
        while (bIdle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (bShowIdle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            // The owner hears of the idle state once per idle spell, when the count is 0.
            // WM_KICKIDLE is then sent to this window with a rising count until it returns 0, or
            // not at all with MLF_NOKICKIDLE.
            if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent != nullptr && lIdleCount == 0)
                ::SendMessageW(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
            if ((dwFlags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
                bIdle = FALSE;
        }
        do {
            if (!AfxPumpMessage()) {
                // The quit belongs to the outer loop.
                ::PostQuitMessage(static_cast<int>(AfxGetCurrentMessage()->wParam));
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                // Posting the quit again lets the enclosing loop end too, with the same exit code.
                return -1;
            }
            const MSG* pMsg = AfxGetCurrentMessage();
            // Under a steady flow of messages the queue may not run empty, so the caret timer or a
            // system key also brings the window up.
            if (bShowIdle && (pMsg->message == 0x0118 /* WM_SYSTIMER */ || pMsg->message == WM_SYSKEYDOWN)) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            // Checked after each message, so a handler that calls EndModalLoop ends the loop
            // before anything else is dispatched.
            if (!ContinueModal()) {
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return m_nModalResult;
            }
            if (AfxIsIdleMessage(const_cast<MSG*>(pMsg))) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

void CWnd::EndModalLoop(int nResult)
{
    // The result is stored before the flag is cleared. A second call replaces the result, but
    // posts no second wake-up.
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        PostMessage(WM_NULL); // wakes the loop
    }
}

// --- operations ---

BOOL PASCAL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD dwStyle = static_cast<DWORD>(::GetWindowLongPtrW(hWnd, GWL_STYLE));
    // Removal comes first, so a bit named in both dwRemove and dwAdd ends up set. FALSE means that
    // nothing changed, not that the call failed.
    DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongPtrW(hWnd, GWL_STYLE, static_cast<LONG_PTR>(dwNewStyle));
    // The window is repositioned in place, without a move, a resize or activation, only if the
    // caller passes extra flags such as SWP_FRAMECHANGED.
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL PASCAL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD dwStyle = static_cast<DWORD>(::GetWindowLongPtrW(hWnd, GWL_EXSTYLE));
    // The same order as in ModifyStyle: an extended style bit given in both masks ends up set.
    DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongPtrW(hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(dwNewStyle));
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags);
}

// Both corners are mapped in one call, which lets the system keep left and right in order for
// mirrored windows.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

// Centres over pAlternateOwner, else over the parent or owner. A top-level window is kept within
// the work area of the monitor, a child within its parent's client area.
void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    const DWORD dwStyle = GetStyle();
    HWND hWndCenter = pAlternateOwner->GetSafeHwnd();
    if (hWndCenter == nullptr)
        hWndCenter = (dwStyle & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    CRect rcDlg;
    GetWindowRect(&rcDlg);
    CRect rcArea;
    CRect rcCenter;
    if (!(dwStyle & WS_CHILD)) {
        // Not against a hidden or minimised owner.
        if (hWndCenter != nullptr) {
            DWORD dwCenterStyle = static_cast<DWORD>(::GetWindowLongPtrW(hWndCenter, GWL_STYLE));
            if (!(dwCenterStyle & WS_VISIBLE) || (dwCenterStyle & WS_MINIMIZE))
                hWndCenter = nullptr;
        }
        MONITORINFO mi = {sizeof(mi)};
        ::GetMonitorInfoW(::MonitorFromWindow(hWndCenter != nullptr ? hWndCenter : m_hWnd, MONITOR_DEFAULTTONEAREST),
                          &mi);
        rcArea = mi.rcWork;
        if (hWndCenter != nullptr)
            ::GetWindowRect(hWndCenter, &rcCenter);
        else
            rcCenter = rcArea;
    } else {
        // A child is positioned in its parent's client coordinates, so all three rectangles are
        // brought into that system.
        HWND hWndParent = ::GetParent(m_hWnd);
        ::GetClientRect(hWndParent, &rcArea);
        ::GetClientRect(hWndCenter, &rcCenter);
        ::MapWindowPoints(hWndCenter, hWndParent, reinterpret_cast<LPPOINT>(&rcCenter), 2);
        ::ScreenToClient(hWndParent, &rcDlg.TopLeft());
        ::ScreenToClient(hWndParent, &rcDlg.BottomRight());
    }
    // A centre running from 100 to 500 and a width of 200 give x = 300 - 100 = 200.
    int x = (rcCenter.left + rcCenter.right) / 2 - rcDlg.Width() / 2;
    int y = (rcCenter.top + rcCenter.bottom) / 2 - rcDlg.Height() / 2;
    // Keep it inside the area.
    x = std::max(std::min(x, static_cast<int>(rcArea.right) - rcDlg.Width()), static_cast<int>(rcArea.left));
    // The upper limit is applied first and the lower one last, so a window larger than the area
    // keeps its top left corner in view.
    y = std::max(std::min(y, static_cast<int>(rcArea.bottom) - rcDlg.Height()), static_cast<int>(rcArea.top));
    ::SetWindowPos(m_hWnd, nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::GetWindowText(CString& rString) const
{
    // The reported length can be larger than the text, so the string is cut to the count actually
    // copied. The size passed includes the terminating null.
    int nLen = ::GetWindowTextLengthW(m_hWnd);
    int nGot = ::GetWindowTextW(m_hWnd, rString.GetBuffer(nLen), nLen + 1);
    rString.ReleaseBuffer(nGot);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so a missing control gives an empty string and 0 instead of the old contents.
    rString.Empty();
    HWND hWnd = ::GetDlgItem(m_hWnd, nID);
    if (hWnd == nullptr)
        return 0;
    int nLen = ::GetWindowTextLengthW(hWnd);
    int nGot = ::GetWindowTextW(hWnd, rString.GetBuffer(nLen), nLen + 1);
    rString.ReleaseBuffer(nGot);
    return nGot;
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont->GetSafeHandle()), bRedraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
}

// Each call must be matched by ReleaseDC on the same window. The returned object comes from the
// handle and should not be kept.
CDC* CWnd::GetDC()
{
    return CDC::FromHandle(::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC()
{
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC)
{
    return ::ReleaseDC(m_hWnd, pDC->GetSafeHdc());
}

void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase)
{
    ::InvalidateRgn(m_hWnd, static_cast<HRGN>(pRgn->GetSafeHandle()), bErase);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    return ::RedrawWindow(m_hWnd, lpRectUpdate, static_cast<HRGN>(prgnUpdate->GetSafeHandle()), flags);
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

// An owner set explicitly wins over the parent window.
CWnd* CWnd::GetOwner() const
{
    return m_hWndOwner != nullptr ? FromHandle(m_hWndOwner) : GetParent();
}

// Climbs by parent from a child and by owner from other windows, until a window has neither.
CWnd* CWnd::GetTopLevelParent() const
{
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    HWND hWnd = m_hWnd;
    for (;;) {
        HWND hWndUp = (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(hWnd)
                                                                        : ::GetWindow(hWnd, GW_OWNER);
        if (hWndUp == nullptr)
            break;
        hWnd = hWndUp;
    }
    return FromHandle(hWnd);
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    return ::SetMenu(m_hWnd, pMenu->GetSafeHmenu());
}

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

// Fills in the size and mask itself, so the caller can pass a structure with nothing set.
BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    lpScrollInfo->cbSize = sizeof(*lpScrollInfo);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

int CWnd::GetScrollLimit(int nBar)
{
    int nMin = 0;
    int nMax = 0;
    GetScrollRange(nBar, &nMin, &nMax);
    SCROLLINFO info;
    // The highest position the thumb can reach is the maximum less the page size plus one. A range
    // of 0 to 99 with a page of 10 gives 99 - 9 = 90; a page of 0 or 1 changes nothing.
    if (GetScrollInfo(nBar, &info, SIF_PAGE))
        nMax -= std::max(static_cast<int>(info.nPage) - 1, 0);
    return nMax;
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    // Without a caption the application's name is used.
    return qvwnd::ShowMessageBox(GetSafeHwnd(), lpszText, lpszCaption != nullptr ? lpszCaption : AfxGetAppName(),
                                 nType);
}

LRESULT CWnd::OnSetMessageString(WPARAM, LPARAM)
{
    return 0;
}

void CWnd::DoDataExchange(CDataExchange*) {}
