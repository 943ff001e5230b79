// Starts the real Quorvin program, waits for its main window, closes it as a
// user would (WM_CLOSE to the window) and checks that it ends with exit code 0,
// as many times as asked on the display it runs on. scripts/start-stress.sh
// runs it on one fresh display after another.
//
//   quorvin_start_stop.exe <path of Quorvin.exe> [rounds]
//
// Prints one line per failed round and a summary. Exits 0 when every round
// showed the window and quit cleanly, 3 when the only failures were starts
// that ended cleanly (code 0) without a window, as on a display that is not
// ready yet, and 1 for anything else: a crash, a hang, another exit code.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

struct Found
{
    DWORD pid;
    HWND hwnd;
};

BOOL CALLBACK FindVisibleWindowOf(HWND hwnd, LPARAM lp)
{
    Found* f = reinterpret_cast<Found*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == f->pid && IsWindowVisible(hwnd))
    {
        f->hwnd = hwnd;
        return FALSE;
    }
    return TRUE;
}

// Unix paths (as CMake hands them out) become Wine's Z: drive paths.
std::wstring WindowsPath(const wchar_t* path)
{
    std::wstring out = path;
    if (!out.empty() && out[0] == L'/')
        out = L"Z:" + out;
    for (wchar_t& c : out)
        if (c == L'/')
            c = L'\\';
    return out;
}

enum Outcome
{
    Shown = 0,      // showed its window, closed with code 0
    Failed = 1,     // crashed, hung or ended with another code
    Windowless = 3, // ended with code 0 before it showed a window
};

// What one start did; a short reason in `why` unless it was Shown.
Outcome OneRound(const std::wstring& exe, std::wstring& why, DWORD& startMs)
{
    STARTUPINFOW si = {sizeof(si)};
    PROCESS_INFORMATION pi = {};
    std::wstring cmd = L"\"" + exe + L"\"";
    if (!CreateProcessW(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    {
        why = L"cannot start, error " + std::to_wstring(GetLastError());
        return Failed;
    }
    const DWORD t0 = GetTickCount();
    Found found = {pi.dwProcessId, nullptr};
    DWORD exitCode = STILL_ACTIVE;
    for (int i = 0; i < 400 && !found.hwnd; ++i)
    {
        if (WaitForSingleObject(pi.hProcess, 25) == WAIT_OBJECT_0)
            break;
        EnumWindows(FindVisibleWindowOf, reinterpret_cast<LPARAM>(&found));
    }
    startMs = GetTickCount() - t0;
    Outcome result = Shown;
    if (!found.hwnd)
    {
        GetExitCodeProcess(pi.hProcess, &exitCode);
        why = exitCode == STILL_ACTIVE ? L"no window within 10 s"
                                       : L"ended before its window showed, exit code " + std::to_wstring(exitCode);
        result = exitCode == 0 ? Windowless : Failed;
    }
    else
    {
        PostMessageW(found.hwnd, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0)
        {
            why = L"still running 10 s after WM_CLOSE";
            result = Failed;
        }
        else
        {
            GetExitCodeProcess(pi.hProcess, &exitCode);
            if (exitCode != 0)
            {
                why = L"exit code " + std::to_wstring(exitCode);
                result = Failed;
            }
        }
    }
    if (WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0)
        TerminateProcess(pi.hProcess, 99);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return result;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
    {
        fwprintf(stderr, L"usage: quorvin_start_stop <Quorvin.exe> [rounds]\n");
        return 2;
    }
    const std::wstring exe = WindowsPath(argv[1]);
    const int rounds = argc > 2 ? _wtoi(argv[2]) : 1;
    int failed = 0;
    int windowless = 0;
    DWORD slowest = 0;
    for (int i = 1; i <= rounds; ++i)
    {
        std::wstring why;
        DWORD ms = 0;
        const Outcome outcome = OneRound(exe, why, ms);
        if (outcome == Failed)
            ++failed;
        else if (outcome == Windowless)
            ++windowless;
        if (outcome != Shown)
            wprintf(L"round %d: %ls\n", i, why.c_str());
        if (ms > slowest)
            slowest = ms;
    }
    wprintf(L"%d of %d starts showed the window and quit cleanly, %d ended without a window, %d failed; "
            L"slowest window %lu ms\n",
            rounds - failed - windowless, rounds, windowless, failed, slowest);
    fflush(stdout);
    return failed ? Failed : windowless ? Windowless : Shown;
}
