/*
 * Keeps one string value under the current user's Run key: tests it, writes it or deletes it. The
 * command names the folder of the executable that is running, so each write points at the present
 * location.
 */
#include "pointer/app/RunAtLogon.h"

#include "foundation/FFileVantor.h"

namespace {

const wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t kValueName[] = L"Tessaly";

CString ProgramFolder()
{
    wchar_t exe[MAX_PATH + 1] = {};
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    CFFileVantor files;
    return files.SplitPath(exe, CFFileVantor::PathDrive | CFFileVantor::PathDir);
}

} // namespace

CString RunAtLogonCommand(const CString& programFolder)
{
    CString command;
    command.Format(L"\"%sTessalex.exe\" /m", (LPCWSTR)programFolder);
    return command;
}

BOOL IsRunAtLogonSet()
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return FALSE;
    wchar_t value[MAX_PATH] = {};
    // Holds back one character of the zeroed buffer, since the registry may return a string
    // without its terminator.
    DWORD size = sizeof value - sizeof(wchar_t);
    DWORD type = 0;
    const LONG status = ::RegQueryValueExW(key, kValueName, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    ::RegCloseKey(key);
    return status == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ) && value[0] != L'\0';
}

void WriteRunAtLogon(BOOL on)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    if (on) {
        // The size passed below is in bytes and counts the terminator, as REG_SZ requires.
        const CString command = RunAtLogonCommand(ProgramFolder());
        ::RegSetValueExW(key, kValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>((LPCWSTR)command),
                         (command.GetLength() + 1) * sizeof(wchar_t));
    } else {
        ::RegDeleteValueW(key, kValueName);
    }
    ::RegCloseKey(key);
}

void RemoveRunAtLogon()
{
    WriteRunAtLogon(FALSE);
}
