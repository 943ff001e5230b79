/*
 * Starts the built program, finds or ends its running instance, and reads the folder path and
 * registry values the tests look at. An instance is looked for in two ways: by the window a second
 * start would find, and by the executable's name in the process list. The waits poll one of these
 * until it answers as wanted or the time is up. RunTessalex builds on Start and closes the process
 * handle itself, while a direct caller of Start owns it.
 */
#include "TessalexRunner.h"

#include "pointer/app/TessalyApp.h"

#include <shlobj.h>
#include <tlhelp32.h>

#include <cstdio>
#include <vector>

namespace tessalex {

namespace {

// Asked as a second start asks.
HWND AskOnce()
{
    return CTessalyApp::FindRunningInstance();
}

// Goes by the file name alone, ignoring case, so a copy in another folder counts too; a failed
// snapshot counts as not running.
bool ProcessRuns(const wchar_t* exeName)
{
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    // The size must be set first, or Process32FirstW fails.
    PROCESSENTRY32W entry = {sizeof entry};
    bool found = false;
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more && !found; more = ::Process32NextW(snapshot, &entry))
        found = ::lstrcmpiW(entry.szExeFile, exeName) == 0;
    ::CloseHandle(snapshot);
    return found;
}

} // namespace

std::wstring ExePath()
{
    // Wine's Z: drive stands for the Unix root, so /a/b becomes Z:\a\b.
    std::wstring path = L"Z:";
    for (const char* p = TESSALEX_EXE; *p; ++p)
        path += (*p == '/') ? L'\\' : static_cast<wchar_t>(*p);
    return path;
}

HANDLE Start(const std::wstring& arguments)
{
    std::wstring command = L"\"" + ExePath() + L"\"";
    if (!arguments.empty())
        command += L" " + arguments;
    // CreateProcessW may write into its command line, so it gets a writable copy with its own
    // terminator.
    std::vector<wchar_t> buffer(command.begin(), command.end());
    buffer.push_back(0);
    STARTUPINFOW si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    // On a busy machine Wine now and then refuses a process creation outright
    // (error 1359) before the program runs at all: such a start is made
    // again, as the test runner does; what the program does is never retried.
    BOOL started = FALSE;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
        started = ::CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
        if (!started)
            std::fprintf(stderr, "Tessalex %ls could not be started: error %lu\n", arguments.c_str(), ::GetLastError());
    }
    if (!started)
        return nullptr;
    ::CloseHandle(pi.hThread);
    return pi.hProcess;
}

// Returns -2 when the program could not be started at all, apart from the -1 of a timeout.
int RunTessalex(const std::wstring& arguments, DWORD timeoutMs)
{
    HANDLE process = Start(arguments);
    if (!process)
        return -2;
    DWORD code = 0;
    if (::WaitForSingleObject(process, timeoutMs) != WAIT_OBJECT_0) {
        ::TerminateProcess(process, 99);
        ::CloseHandle(process);
        return -1;
    }
    ::GetExitCodeProcess(process, &code);
    ::CloseHandle(process);
    return static_cast<int>(code);
}

HWND FindInstance(DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        if (HWND found = AskOnce())
            return found;
        // The unsigned difference stays right when the tick count wraps to 0. A timeout of 0 asks
        // exactly once.
        if (::GetTickCount() - start >= timeoutMs)
            return nullptr;
        ::Sleep(50);
    }
}

bool WaitNoInstance(DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    while (AskOnce()) {
        if (::GetTickCount() - start >= timeoutMs)
            return false;
        ::Sleep(50);
    }
    return true;
}

bool WaitForProcess(bool running, DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    // The state is looked at before the clock, so one already reached succeeds even with a timeout
    // of 0.
    while (ProcessRuns(L"Tessalex.exe") != running) {
        if (::GetTickCount() - start >= timeoutMs)
            return false;
        ::Sleep(20);
    }
    return true;
}

void CloseRunningInstance()
{
    HWND running = AskOnce();
    if (!running)
        return;
    DWORD pid = 0;
    ::GetWindowThreadProcessId(running, &pid);
    // Opened before the program is told to quit: the handle keeps meaning this process after it
    // has ended, when its id could be given to another.
    HANDLE process = ::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
    RunTessalex(L"/u");
    if (process) {
        if (::WaitForSingleObject(process, 10000) != WAIT_OBJECT_0)
            ::TerminateProcess(process, 99);
        ::CloseHandle(process);
    }
    // When the process could not be opened, this is the only wait for the instance to go.
    WaitNoInstance(5000);
}

std::wstring DataFolder()
{
    wchar_t path[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path);
    return std::wstring(path) + L"\\Morvane";
}

std::wstring ReadString(HKEY root, const std::wstring& key, const wchar_t* name, bool* found)
{
    if (found)
        *found = false;
    wchar_t value[1024] = {};
    // Counted in bytes: 2046 of the 2048 are offered. A longer value, or one that is not REG_SZ,
    // fails and reads as not found.
    DWORD size = sizeof value - sizeof(wchar_t);
    if (::RegGetValueW(root, key.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return std::wstring();
    if (found)
        *found = true;
    return value;
}

bool KeyExists(HKEY root, const std::wstring& key)
{
    HKEY h = nullptr;
    // A key that exists but may not be opened for reading also gives false.
    if (::RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(h);
    return true;
}

} // namespace tessalex
