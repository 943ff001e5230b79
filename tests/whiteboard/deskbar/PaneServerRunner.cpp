/*
 * Runs the pointer program as a separate process and watches it from outside, through its exit
 * code, its answer to a registered message, and the registry. The search covers the top-level
 * windows, so it also finds an instance this code did not start.
 */
#include "PaneServerRunner.h"

#include <shlobj.h>

#include <vector>

namespace panetest {

namespace {

// The question a second start of the program asks every window.
const UINT s_instanceMessage = ::RegisterWindowMessageW(L"TESSALY-3F098ACD-FD5A-43bc-BC6F-3166297881A3");

BOOL CALLBACK AskWindow(HWND hwnd, LPARAM lParam)
{
    // A match must answer with the message's own number; the 0 of a window that does not know it
    // fails. The 200 ms limit keeps a hung window from stalling the search.
    DWORD_PTR answer = 0;
    if (::SendMessageTimeoutW(hwnd, s_instanceMessage, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG, 200, &answer)
        && answer == s_instanceMessage) {
        *reinterpret_cast<HWND*>(lParam) = hwnd;
        return FALSE;
    }
    return TRUE;
}

} // namespace

std::wstring ExePath()
{
    // For example, /a/b.exe becomes Z:\a\b.exe.
    std::wstring path = L"Z:";
    for (const char* p = TESSALEX_EXE; *p; ++p)
        path += (*p == '/') ? L'\\' : static_cast<wchar_t>(*p);
    return path;
}

int RunTessalex(const std::wstring& arguments, DWORD timeoutMs)
{
    std::wstring command = L"\"" + ExePath() + L"\" " + arguments;
    // CreateProcessW may write to its command line, so it gets a mutable copy ending in a null.
    std::vector<wchar_t> buffer(command.begin(), command.end());
    buffer.push_back(0);
    STARTUPINFOW si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return -2;
    ::CloseHandle(pi.hThread);
    DWORD code = 0;
    if (::WaitForSingleObject(pi.hProcess, timeoutMs) != WAIT_OBJECT_0) {
        ::TerminateProcess(pi.hProcess, 99);
        ::CloseHandle(pi.hProcess);
        return -1;
    }
    ::GetExitCodeProcess(pi.hProcess, &code);
    ::CloseHandle(pi.hProcess);
    return static_cast<int>(code);
}

HWND FindInstance()
{
    HWND found = nullptr;
    ::EnumWindows(AskWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

bool WaitNoInstance(DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    while (FindInstance()) {
        // Unsigned subtraction survives the tick count's wrap: 0x10 - 0xFFFFFFF0 is 32 ms.
        if (::GetTickCount() - start >= timeoutMs)
            return false;
        ::Sleep(50);
    }
    return true;
}

std::wstring DataFolder()
{
    wchar_t path[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path);
    return std::wstring(path) + L"\\Morvane";
}

bool KeyExists(HKEY root, const std::wstring& key)
{
    HKEY opened = nullptr;
    // Any failure to open counts as absent, a denied read included.
    if (::RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(opened);
    return true;
}

} // namespace panetest
