/*
 * Sends shell work through a replaceable table of function pointers, held in one static that
 * starts out with the system calls. FOShellOpen asks the shell first; only if that fails does it
 * look up the command registered for .htm files, put the target into it and run it. Results follow
 * the ShellExecute convention, where a value above 32 means success.
 */
#include "engine/shapes/FOShell.h"

#include <shellapi.h>

#include <string>

namespace {
const DWORD kMaxValueBytes = 260;

INT_PTR SystemExecute(HWND hParent, LPCWSTR lpszVerb, LPCWSTR lpszTarget, int nShow)
{
    return reinterpret_cast<INT_PTR>(::ShellExecuteW(hParent, lpszVerb, lpszTarget, nullptr, nullptr, nShow));
}

BOOL SystemExecuteDefault(HWND hParent, LPCWSTR lpszTarget, int nShow)
{
    SHELLEXECUTEINFOW sei = {};
    sei.cbSize = sizeof(sei);
    sei.fMask = SEE_MASK_INVOKEIDLIST;
    sei.hwnd = hParent;
    sei.lpFile = lpszTarget;
    sei.nShow = nShow;
    return ::ShellExecuteExW(&sei);
}

BOOL SystemReadClassValue(LPCWSTR lpszSubKey, CString& strValue)
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, lpszSubKey, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
        return FALSE;
    // Room for 130 characters and one more: a registry string may be stored without its
    // terminator, so the last element is kept for a zero. A longer value makes the query fail, and
    // the function returns FALSE.
    WCHAR buffer[kMaxValueBytes / sizeof(WCHAR) + 1] = {};
    DWORD cb = kMaxValueBytes;
    DWORD type = 0;
    const LONG result = ::RegQueryValueExW(hKey, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &cb);
    ::RegCloseKey(hKey);
    if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return FALSE;
    buffer[kMaxValueBytes / sizeof(WCHAR)] = 0;
    strValue = buffer;
    return TRUE;
}

INT_PTR SystemRun(LPCWSTR lpszCommandLine, int nShow)
{
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = static_cast<WORD>(nShow);
    PROCESS_INFORMATION pi = {};
    std::wstring line(lpszCommandLine); // CreateProcessW may write into it
    if (!::CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    {
        const DWORD error = ::GetLastError();
        // Codes below 32 pass through as failures, so 2 stays 2. Larger ones, such as 740, would
        // read as success and become 0.
        return error != 0 && error < 32 ? static_cast<INT_PTR>(error) : 0;
    }
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return 33;
}

FOShellCalls& Calls()
{
    static FOShellCalls calls = FOSystemShellCalls();
    return calls;
}
}

FOShellCalls FOSystemShellCalls()
{
    return FOShellCalls{SystemExecute, SystemExecuteDefault, SystemReadClassValue, SystemRun};
}

const FOShellCalls& FOGetShellCalls()
{
    return Calls();
}

FOShellCalls FOSetShellCalls(const FOShellCalls& calls)
{
    FOShellCalls old = Calls();
    Calls() = calls;
    return old;
}

INT_PTR FOShellOpen(LPCWSTR lpszTarget, int nShow)
{
    const FOShellCalls& calls = FOGetShellCalls();
    const INT_PTR nResult = calls.Execute(nullptr, L"open", lpszTarget, nShow);
    if (nResult > 32)
        return nResult;

    CString strClass, strCommand;
    if (!calls.ReadClassValue(L".htm", strClass) || strClass.IsEmpty())
        return nResult;
    if (!calls.ReadClassValue(strClass + L"\\shell\\open\\command", strCommand))
        return nResult;
    // The target goes in as one quoted argument; one that holds a quote
    // itself could not stay one argument, so it is not passed on.
    CString strTarget(lpszTarget);
    if (strTarget.Find(L'"') >= 0)
        return nResult;

    // The quoted form is tried first, since cutting at the bare %1 would leave its opening quote
    // behind. Whatever follows the placeholder goes too: b.exe -u "%1" -x becomes b.exe -u
    // "target".
    int nCut = strCommand.Find(L"\"%1\"");
    if (nCut < 0)
        nCut = strCommand.Find(L"%1");
    if (nCut >= 0)
        strCommand = strCommand.Left(nCut);
    strCommand.TrimRight();
    strCommand += L" \"" + strTarget + L"\"";
    return calls.Run(strCommand, nShow);
}
