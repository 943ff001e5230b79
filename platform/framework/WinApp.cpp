/*
 * Runs the application object: start and exit, settings in the registry, cursors and icons,
 * message boxes, and exceptions that leave window handlers. Constructing a CWinApp puts it in
 * g_pApp, which the global functions and CWaitCursor read, so the object must exist before
 * AfxWinMain stores the start arguments and calls InitApplication, InitInstance and Run. The
 * profile functions reach the registry through GetAppRegistryKey, mostly by way of GetSectionKey,
 * and close the handles they get. The name strings are malloc copies, freed in the destructor.
 */
#include "framework/WinApp.h"

#include "framework/Exceptions.h"
#include "framework/MessageBox.h"
#include "framework/ResourceHandle.h"
#include "framework/Wnd.h"

#include <cstdlib>
#include <vector>

namespace {

// Constant-initialised: valid while the application object is constructed
// during static initialisation.
CWinApp* g_pApp = nullptr;

LPTSTR Duplicate(LPCTSTR psz)
{
    return psz != nullptr ? _wcsdup(psz) : nullptr;
}

// Frees the old string before copying the new one, so pszNew must not point into the string rpsz
// holds. A null pszNew leaves rpsz null.
void Replace(LPCTSTR& rpsz, LPCTSTR pszNew)
{
    free(const_cast<LPTSTR>(rpsz));
    rpsz = Duplicate(pszNew);
}

// Cuts the path after its last backslash and before its last dot: C:\Tools\edit.v2.exe gives
// edit.v2. A name whose only dot comes first is kept whole, since cutting there would leave
// nothing.
CString ExeBaseName()
{
    wchar_t path[MAX_PATH] = L"";
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    CString name(path);
    int nSlash = name.ReverseFind(L'\\');
    if (nSlash >= 0)
        name = name.Mid(nSlash + 1);
    int nDot = name.ReverseFind(L'.');
    if (nDot > 0)
        name = name.Left(nDot);
    return name;
}

// The owner a message box should have: the active popup of the main window,
// else the active window of this thread.
HWND MessageBoxOwner()
{
    HWND hWnd = AfxGetMainWnd()->GetSafeHwnd();
    if (hWnd == nullptr)
        hWnd = ::GetActiveWindow();
    if (hWnd != nullptr) {
        // An owner must be a top-level window, so climb out of child windows first.
        // GetLastActivePopup then gives the window itself when it has no popup, or the dialog now
        // open over it, so that a new box stacks on top of that dialog.
        while (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD)
            hWnd = ::GetParent(hWnd);
        hWnd = ::GetLastActivePopup(hWnd);
    }
    return hWnd;
}

} // namespace

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_hInstance(nullptr), m_lpCmdLine(nullptr), m_nCmdShow(SW_SHOWNORMAL), m_pszAppName(nullptr),
      m_pszExeName(nullptr), m_pszRegistryKey(nullptr), m_pszProfileName(nullptr), m_nWaitCursorCount(0),
      m_hcurWaitCursorRestore(nullptr)
{
    g_pApp = this;
    qvwnd::SetCurrentThread(this);
    m_hThread = nullptr; // the main thread is not ours to close
    m_nThreadID = ::GetCurrentThreadId();

    CString strExe = ExeBaseName();
    m_pszExeName = Duplicate(strExe);
    if (lpszAppName != nullptr) {
        m_pszAppName = Duplicate(lpszAppName);
    } else {
        CString strTitle;
        m_pszAppName = Duplicate(strTitle.LoadString(AFX_IDS_APP_TITLE) ? strTitle : strExe);
    }
    // The profile name starts as the exe's name; SetRegistryKey later switches it to the
    // application name.
    m_pszProfileName = Duplicate(m_pszExeName);
}

CWinApp::~CWinApp()
{
    free(const_cast<LPTSTR>(m_pszAppName));
    free(const_cast<LPTSTR>(m_pszExeName));
    free(const_cast<LPTSTR>(m_pszRegistryKey));
    free(const_cast<LPTSTR>(m_pszProfileName));
    // Cleared only while they still refer to this object, so that a later application object or
    // current thread is not unregistered.
    if (g_pApp == this)
        g_pApp = nullptr;
    if (AfxGetThread() == this)
        qvwnd::SetCurrentThread(nullptr);
}

BOOL CWinApp::InitApplication()
{
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    // WM_QUIT is queued rather than returning here, so a program without a window still leaves
    // through the base class's Run.
    if (m_pMainWnd == nullptr)
        ::PostQuitMessage(0);
    return CWinThread::Run();
}

// --- settings ---

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    Replace(m_pszRegistryKey, lpszRegistryKey);
    // Copies the application name as it is now: key Demo and name Editor give
    // Software\Demo\Editor. Changing m_pszAppName afterwards does not move the settings.
    SetProfileName(m_pszAppName);
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString strKey;
    strKey.LoadString(nIDRegistryKey);
    SetRegistryKey(strKey);
}

void CWinApp::SetProfileName(LPCTSTR lpszName)
{
    Replace(m_pszProfileName, lpszName);
}

HKEY CWinApp::GetAppRegistryKey()
{
    if (m_pszRegistryKey == nullptr || m_pszProfileName == nullptr)
        return nullptr;
    CString strPath;
    strPath.Format(L"Software\\%s\\%s", m_pszRegistryKey, m_pszProfileName);
    HKEY hKey = nullptr;
    DWORD dwDisposition = 0;
    // Opens the key or creates it, so even reading a setting can leave new, empty keys behind.
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, strPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                          nullptr, &hKey, &dwDisposition) != ERROR_SUCCESS)
        return nullptr;
    return hKey;
}

HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    HKEY hAppKey = GetAppRegistryKey();
    if (hAppKey == nullptr)
        return nullptr;
    HKEY hSectionKey = nullptr;
    DWORD dwDisposition = 0;
    // The section handle stays valid after its parent is closed, so the caller has just one handle
    // to close.
    LONG lResult = ::RegCreateKeyExW(hAppKey, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     KEY_READ | KEY_WRITE, nullptr, &hSectionKey, &dwDisposition);
    ::RegCloseKey(hAppKey);
    return lResult == ERROR_SUCCESS ? hSectionKey : nullptr;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    HKEY hKey = GetSectionKey(lpszSection);
    if (hKey == nullptr)
        return static_cast<UINT>(nDefault);
    DWORD dwValue = 0;
    DWORD dwType = 0;
    DWORD dwCount = sizeof(dwValue);
    LONG lResult = ::RegQueryValueExW(hKey, lpszEntry, nullptr, &dwType, reinterpret_cast<LPBYTE>(&dwValue), &dwCount);
    ::RegCloseKey(hKey);
    // A value of another type or size counts as absent. A longer one already fails the query with
    // ERROR_MORE_DATA, and a shorter one is caught by the count.
    if (lResult == ERROR_SUCCESS && dwType == REG_DWORD && dwCount == sizeof(dwValue))
        return dwValue;
    return static_cast<UINT>(nDefault);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    HKEY hKey = GetSectionKey(lpszSection);
    if (hKey == nullptr)
        return FALSE;
    // Negative numbers keep their bits: -1 is stored as 0xFFFFFFFF, and GetProfileInt returns that
    // as a UINT, which is -1 again once cast to int.
    DWORD dwValue = static_cast<DWORD>(nValue);
    LONG lResult = ::RegSetValueExW(hKey, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue),
                                    sizeof(dwValue));
    ::RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    CString strValue(lpszDefault);
    HKEY hKey = GetSectionKey(lpszSection);
    if (hKey == nullptr)
        return strValue;
    DWORD dwType = 0;
    DWORD dwCount = 0;
    // The first query passes no buffer and only learns the type and the size in bytes; the second
    // fetches the text. REG_EXPAND_SZ text comes back with its %variables% unexpanded.
    LONG lResult = ::RegQueryValueExW(hKey, lpszEntry, nullptr, &dwType, nullptr, &dwCount);
    if (lResult == ERROR_SUCCESS && (dwType == REG_SZ || dwType == REG_EXPAND_SZ)) {
        // The stored value need not end in a terminator: room for one more.
        std::vector<wchar_t> buffer(dwCount / sizeof(wchar_t) + 1, L'\0');
        // Offers the query all but the last element, which stays zero and ends the string. For abc
        // stored with its terminator, 8 bytes make a buffer of 5 and a count of 8. If the value
        // has grown since the first query, the second fails and the default stands.
        dwCount = static_cast<DWORD>((buffer.size() - 1) * sizeof(wchar_t));
        if (::RegQueryValueExW(hKey, lpszEntry, nullptr, &dwType, reinterpret_cast<LPBYTE>(buffer.data()),
                               &dwCount) == ERROR_SUCCESS)
            strValue = buffer.data();
    }
    ::RegCloseKey(hKey);
    return strValue;
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (lpszEntry == nullptr) {
        HKEY hAppKey = GetAppRegistryKey();
        if (hAppKey == nullptr)
            return FALSE;
        // Works from the application key, as GetSectionKey would create the section just to delete
        // it. RegDeleteKeyW refuses a key that has subkeys, and a section that does not exist
        // gives FALSE.
        LONG lResult = ::RegDeleteKeyW(hAppKey, lpszSection);
        ::RegCloseKey(hAppKey);
        return lResult == ERROR_SUCCESS;
    }
    HKEY hKey = GetSectionKey(lpszSection);
    if (hKey == nullptr)
        return FALSE;
    LONG lResult;
    // The size is in bytes and includes the terminator: abc takes (3 + 1) * 2 = 8. Deleting an
    // entry that is not there returns FALSE.
    if (lpszValue == nullptr)
        lResult = ::RegDeleteValueW(hKey, lpszEntry);
    else
        lResult = ::RegSetValueExW(hKey, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                                   static_cast<DWORD>((lstrlenW(lpszValue) + 1) * sizeof(wchar_t)));
    ::RegCloseKey(hKey);
    return lResult == ERROR_SUCCESS;
}

// --- cursors and icons ---

HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const
{
    return ::LoadCursorW(AfxGetResourceHandle(), lpszResourceName);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return LoadCursor(MAKEINTRESOURCEW(nIDResource));
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const
{
    return ::LoadCursorW(nullptr, lpszCursorName);
}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    return ::LoadIconW(AfxGetResourceHandle(), lpszResourceName);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return LoadIcon(MAKEINTRESOURCEW(nIDResource));
}

// Counts nested waits so that only the outermost pair changes the cursor back. Two begins and two
// ends take the count through 1, 2, 1, 0: the first begin saves the old cursor, the first end
// still shows the wait cursor, and the last restores the saved one.
void CWinApp::DoWaitCursor(int nCode)
{
    m_nWaitCursorCount += nCode;
    if (m_nWaitCursorCount > 0) {
        HCURSOR hcurPrev = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        // Saved only on the step from 0 to 1; later calls would get the wait cursor itself as the
        // previous one.
        if (nCode > 0 && m_nWaitCursorCount == 1)
            m_hcurWaitCursorRestore = hcurPrev;
    } else {
        m_nWaitCursorCount = 0; // an extra End must not go negative
        ::SetCursor(m_hcurWaitCursorRestore != nullptr ? m_hcurWaitCursorRestore : ::LoadCursorW(nullptr, IDC_ARROW));
    }
}

// --- errors ---

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    // Without an icon: a warning for plain notices, a question for choices.
    if ((nType & MB_ICONMASK) == 0) {
        switch (nType & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL:
            nType |= MB_ICONEXCLAMATION;
            break;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            nType |= MB_ICONQUESTION;
            break;
        // Other button sets, such as MB_RETRYCANCEL, stay without an icon.
        default:
            break;
        }
    }
    return qvwnd::ShowMessageBox(MessageBoxOwner(), lpszPrompt, m_pszAppName, nType);
}

// Does not delete e. Whether or not the exception was reported, the answer depends only on the
// message that failed.
LRESULT CWinApp::ProcessWndProcException(CException* e, const MSG* pMsg)
{
    if (!e->IsKindOf(RUNTIME_CLASS(CUserException)))
        e->ReportError(MB_ICONEXCLAMATION);
    if (pMsg->message == WM_CREATE)
        return -1; // the window is not created
    if (pMsg->message == WM_PAINT)
        ::ValidateRect(pMsg->hwnd, nullptr); // else it paints, and fails, forever
    return 0;
}

LRESULT AFXAPI AfxProcessWndProcException(CException* e, const MSG* pMsg)
{
    // The virtual call lets a program's override decide. The lines below repeat the default for
    // when no application object exists, so a change to one belongs in the other too.
    if (CWinApp* pApp = AfxGetApp())
        return pApp->ProcessWndProcException(e, pMsg);
    if (!e->IsKindOf(RUNTIME_CLASS(CUserException)))
        e->ReportError(MB_ICONEXCLAMATION);
    if (pMsg->message == WM_CREATE)
        return -1;
    if (pMsg->message == WM_PAINT)
        ::ValidateRect(pMsg->hwnd, nullptr);
    return 0;
}

// --- globals ---

CWinApp* AFXAPI AfxGetApp()
{
    return g_pApp;
}

HINSTANCE AFXAPI AfxGetInstanceHandle()
{
    // m_hInstance is null until AfxWinInit has run, for instance during static construction; the
    // exe's module serves until then.
    if (g_pApp != nullptr && g_pApp->m_hInstance != nullptr)
        return g_pApp->m_hInstance;
    return ::GetModuleHandleW(nullptr);
}

LPCTSTR AFXAPI AfxGetAppName()
{
    if (g_pApp != nullptr && g_pApp->m_pszAppName != nullptr)
        return g_pApp->m_pszAppName;
    // Built on first use and never deleted, so the returned pointer stays valid even while other
    // static objects are being destroyed.
    static const CString* name = new CString(ExeBaseName());
    return *name;
}

BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return FALSE;
    pApp->m_hInstance = hInstance;
    // Keeps the pointer, not a copy, so the command line must outlive its use by the application.
    pApp->m_lpCmdLine = lpCmdLine;
    pApp->m_nCmdShow = nCmdShow;
    return TRUE;
}

int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow))
        return -1;
    // A FALSE from InitApplication skips InitInstance. Either failure also skips Run, so the main
    // window, if one was made, is destroyed here before ExitInstance, whose result becomes the
    // exit code.
    if (!pApp->InitApplication() || !pApp->InitInstance()) {
        if (pApp->m_pMainWnd != nullptr)
            pApp->m_pMainWnd->DestroyWindow();
        return pApp->ExitInstance();
    }
    return pApp->Run();
}

// --- CWaitCursor ---

CWaitCursor::CWaitCursor()
{
    // Without an application object this does nothing. Otherwise it adds one to the count that the
    // destructor takes off again, so these objects can be nested.
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(1);
}

CWaitCursor::~CWaitCursor()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(-1);
}

void CWaitCursor::Restore()
{
    // Zero leaves the count alone and, while a wait is pending, just sets the wait cursor again.
    if (CWinApp* pApp = AfxGetApp())
        pApp->DoWaitCursor(0);
}
