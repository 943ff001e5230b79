/*
 * Creates dialogs from templates and runs them modeless or modal. Both ways meet in
 * CreateDlgIndirect; DoModal adds a disabled owner and a message loop of its own around a window
 * created as modeless. During creation WM_INITDIALOG reaches OnInitDialog, which fills the
 * controls, and OnOK reads them back before EndDialog. The flag WF_CONTINUEMODAL and
 * m_nModalResult carry the outcome from EndDialog to DoModal. A process-wide hook, guarded by a
 * mutex, can be called once per modal run when the loop first goes idle.
 */
#include "framework/Dialog.h"

#include "framework/CommonControls.h"
#include "framework/Exceptions.h"
#include "framework/ResourceHandle.h"
#include "framework/WinThread.h"

#include <mutex>

namespace {

// The dialog procedure under the framework's window procedure: only
// WM_INITDIALOG needs it, everything else goes through the message map.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    // Returning TRUE lets the dialog manager set the initial focus; FALSE from OnInitDialog keeps
    // it where the handler put it. The lookup needs the object to be attached to hWnd by now,
    // otherwise OnInitDialog is skipped.
    if (message == WM_INITDIALOG) {
        CDialog* pDlg = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
        return pDlg != nullptr ? pDlg->OnInitDialog() : TRUE;
    }
    return FALSE;
}

std::mutex& HookLock()
{
    // Created on first use and not deleted, so the lock stays usable while static objects are
    // being destroyed at exit. ModalHook does the same.
    static std::mutex* lock = new std::mutex;
    return *lock;
}

std::function<void(CDialog*)>& ModalHook()
{
    static auto* hook = new std::function<void(CDialog*)>;
    return *hook;
}

// Returns a copy, so the caller runs the hook without holding the lock. A hook may therefore call
// SetModalTestHook without blocking on the mutex.
std::function<void(CDialog*)> CurrentModalHook()
{
    std::lock_guard<std::mutex> guard(HookLock());
    return ModalHook();
}

} // namespace

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog()
    : m_lpszTemplateName(nullptr), m_lpDialogTemplate(nullptr), m_hDialogTemplate(nullptr), m_pParentWnd(nullptr),
      m_nIDHelp(0), m_bModalHookPending(FALSE)
{
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : CDialog()
{
    SetTemplateName(lpszTemplateName);
    m_pParentWnd = pParentWnd;
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog()
{
    m_lpszTemplateName = MAKEINTRESOURCEW(nIDTemplate);
    m_nIDHelp = nIDTemplate;
    m_pParentWnd = pParentWnd;
}

CDialog::~CDialog() = default;

// Null and resource ids are kept as they are, since an id is a number in pointer form and must not
// be read as text.
void CDialog::SetTemplateName(LPCTSTR lpszTemplateName)
{
    // A name is copied: the caller's string need not outlive the object.
    if (lpszTemplateName == nullptr || IS_INTRESOURCE(lpszTemplateName)) {
        m_lpszTemplateName = lpszTemplateName;
    } else {
        m_strTemplateName = lpszTemplateName;
        m_lpszTemplateName = m_strTemplateName;
    }
}

// Returns null if the resource is missing. The memory belongs to the module, so the caller has
// nothing to free; phInst is filled in either case.
LPCDLGTEMPLATE CDialog::LoadTemplate(LPCTSTR lpszTemplateName, HINSTANCE* phInst) const
{
    HINSTANCE hInst = AfxGetResourceHandle();
    *phInst = hInst;
    HRSRC hResource = ::FindResourceW(hInst, lpszTemplateName, RT_DIALOG);
    if (hResource == nullptr)
        return nullptr;
    HGLOBAL hTemplate = ::LoadResource(hInst, hResource);
    return hTemplate != nullptr ? static_cast<LPCDLGTEMPLATE>(::LockResource(hTemplate)) : nullptr;
}

void PASCAL CDialog::SetModalTestHook(std::function<void(CDialog*)> hook)
{
    std::lock_guard<std::mutex> guard(HookLock());
    ModalHook() = std::move(hook);
}

BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst)
{
    // Templates may name common controls (sliders, spin buttons).
    qvwnd::InitCommonControlsOnce();
    // Both are set before the window is created because OnInitDialog runs inside that call and may
    // already end the dialog; setting them afterwards would wipe out its result.
    m_nModalResult = -1;
    m_nFlags |= WF_CONTINUEMODAL;
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamW(hInst, lpDialogTemplate, pParentWnd->GetSafeHwnd(), &AfxDlgProc, 0);
    if (!AfxUnhookWindowCreate())
        PostNcDestroy(); // failed before the window existed
    // EndDialog during OnInitDialog: the dialog is not wanted.
    if (hWnd != nullptr && !(m_nFlags & WF_CONTINUEMODAL)) {
        ::DestroyWindow(hWnd);
        hWnd = nullptr;
    }
    return hWnd != nullptr;
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    SetTemplateName(lpszTemplateName);
    if (pParentWnd == nullptr)
        pParentWnd = AfxGetMainWnd();
    m_pParentWnd = pParentWnd;
    HINSTANCE hInst = nullptr;
    // Uses the member, not the argument, so the name is the copy this object owns.
    LPCDLGTEMPLATE lpTemplate = LoadTemplate(m_lpszTemplateName, &hInst);
    return lpTemplate != nullptr && CreateDlgIndirect(lpTemplate, pParentWnd, hInst);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    // Also recorded as the help id, as the constructor taking an id does.
    m_nIDHelp = nIDTemplate;
    return Create(MAKEINTRESOURCEW(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void*)
{
    if (pParentWnd == nullptr)
        pParentWnd = AfxGetMainWnd();
    m_pParentWnd = pParentWnd;
    return CreateDlgIndirect(lpDialogTemplate, pParentWnd, AfxGetResourceHandle());
}

BOOL CDialog::CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd)
{
    LPCDLGTEMPLATE lpTemplate = static_cast<LPCDLGTEMPLATE>(::LockResource(hDialogTemplate));
    return lpTemplate != nullptr && CreateIndirect(lpTemplate, pParentWnd);
}

INT_PTR CDialog::DoModal()
{
    HINSTANCE hInst = AfxGetResourceHandle();
    // A template name wins over a template handle, and the handle over the plain template pointer.
    LPCDLGTEMPLATE lpTemplate = m_lpDialogTemplate;
    if (m_lpszTemplateName != nullptr)
        lpTemplate = LoadTemplate(m_lpszTemplateName, &hInst);
    else if (m_hDialogTemplate != nullptr)
        lpTemplate = static_cast<LPCDLGTEMPLATE>(::LockResource(m_hDialogTemplate));
    // Leaves before the owner is disabled, so there is nothing to undo.
    if (lpTemplate == nullptr)
        return -1;

    // The owner is a top-level window: the parent's, else the main window's
    // active popup (a dialog over a dialog).
    HWND hWndOwner = m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : AfxGetMainWnd()->GetSafeHwnd();
    // A child window cannot own a dialog, so a view inside a frame leads up to the frame.
    while (hWndOwner != nullptr && (::GetWindowLongPtrW(hWndOwner, GWL_STYLE) & WS_CHILD))
        hWndOwner = ::GetParent(hWndOwner);
    if (m_pParentWnd == nullptr && hWndOwner != nullptr)
        hWndOwner = ::GetLastActivePopup(hWndOwner);
    BOOL bEnableOwner = FALSE;
    // An owner that is already disabled is left alone and not enabled at the end, since whoever
    // disabled it still counts on that.
    if (hWndOwner != nullptr && hWndOwner != ::GetDesktopWindow() && ::IsWindowEnabled(hWndOwner)) {
        ::EnableWindow(hWndOwner, FALSE);
        bEnableOwner = TRUE;
    }

    m_bModalHookPending = static_cast<bool>(CurrentModalHook());
    try {
        if (CreateDlgIndirect(lpTemplate, CWnd::FromHandle(hWndOwner), hInst)) {
            if (m_nFlags & WF_CONTINUEMODAL) {
                // The window is shown at the loop's first idle moment, if it is not visible by
                // then. DS_NOIDLEMSG in the template stops WM_ENTERIDLE messages to the owner.
                DWORD dwFlags = MLF_SHOWONIDLE;
                if (GetStyle() & DS_NOIDLEMSG)
                    dwFlags |= MLF_NOIDLEMSG;
                RunModalLoop(dwFlags);
            }
            // Hidden before the owner is enabled, so the owner becomes active, not some other window.
            if (m_hWnd != nullptr)
                SetWindowPos(nullptr, 0, 0, 0, 0,
                             SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        }
    } catch (CException* e) {
        // The exception ends here, so the code below still enables the owner and destroys the
        // window; the caller sees -1.
        e->Delete();
        m_nModalResult = -1;
    }
    m_bModalHookPending = FALSE;

    if (bEnableOwner)
        ::EnableWindow(hWndOwner, TRUE);
    if (hWndOwner != nullptr && m_hWnd != nullptr && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndOwner);
    // m_nModalResult is read after the window is gone, so a dialog run by DoModal must not delete
    // itself in PostNcDestroy.
    DestroyWindow();
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    // WF_CONTINUEMODAL covers a call from OnInitDialog, before the loop has started.
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(nResult);
    ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog()
{
    // If a control is missing, for example, PrepareCtrl throws, UpdateData reports it and returns
    // FALSE, and the dialog ends with -1 before it is shown.
    if (!UpdateData(FALSE)) {
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return; // the user was told; the dialog stays open
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    // No UpdateData here, so edits still in the controls do not reach the member variables.
    EndDialog(IDCANCEL);
}

void CDialog::NextDlgCtrl() const
{
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const
{
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->GetSafeHwnd()), 1);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // The base class goes first, so a message it handles does not reach the dialog manager.
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Only input goes through the dialog manager: Tab, arrows, Enter, Escape.
    if ((pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) &&
        (pMsg->message < WM_MOUSEFIRST || pMsg->message > WM_MOUSELAST))
        return FALSE;
    // IsDialogMessageW dispatches what it handles, so TRUE tells the caller not to dispatch the
    // message again.
    return ::IsDialogMessageW(m_hWnd, pMsg);
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The modal loop's first idle moment: the dialog is up and painted.
    if (message == WM_KICKIDLE && m_bModalHookPending && (m_nFlags & WF_MODALLOOP)) {
        // Cleared before the call: if the hook runs a message loop of its own, further idle
        // messages must not start it again. The hook is fetched anew because it may have been
        // replaced or removed since DoModal looked.
        m_bModalHookPending = FALSE;
        if (std::function<void(CDialog*)> hook = CurrentModalHook())
            hook(this);
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}
