// Starts the real Quorvin program, waits for its main window, closes it and
// expects a clean exit: catches a program that fails to start or to quit.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

// Under Wine drive Z: is by default the Unix root, so "/opt/app" becomes "Z:\opt\app". The path
// must be absolute and plain ASCII, as each char is widened by itself.
std::wstring WindowsPath(const char* unixPath)
{
    std::wstring path = L"Z:";
    for (const char* p = unixPath; *p; ++p)
        path += (*p == '/') ? L'\\' : static_cast<wchar_t>(*p);
    return path;
}

struct Found {
    DWORD pid;
    HWND hwnd;
};

// Returning FALSE ends the enumeration at the first match; hwnd stays null when there is none.
BOOL CALLBACK FindVisibleWindowOf(HWND hwnd, LPARAM lp)
{
    Found* f = reinterpret_cast<Found*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == f->pid && IsWindowVisible(hwnd)) {
        f->hwnd = hwnd;
        return FALSE;
    }
    return TRUE;
}

} // namespace

TEST(QuorvinProgram, StartsShowsItsWindowAndQuits)
{
    std::wstring exe = WindowsPath(QUORVIN_EXE);
    STARTUPINFOW si = {sizeof(si)};
    PROCESS_INFORMATION pi = {};
    ASSERT_TRUE(CreateProcessW(exe.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        << GetLastError();

    Found found = {pi.dwProcessId, nullptr};
    // The window takes time to appear, so look every 50 ms, 200 times at most: about ten seconds.
    for (int i = 0; i < 200 && !found.hwnd; ++i) {
        Sleep(50);
        EnumWindows(FindVisibleWindowOf, reinterpret_cast<LPARAM>(&found));
    }
    ASSERT_NE(found.hwnd, nullptr) << "no visible window";
    wchar_t title[64] = {};
    GetWindowTextW(found.hwnd, title, 64);
    EXPECT_STREQ(title, L"Quorvin");

    // Posted, not sent: a send would wait for the other process without a limit, while the wait
    // below ends after ten seconds.
    PostMessageW(found.hwnd, WM_CLOSE, 0, 0);
    // Starts as a failure, so an exit code that cannot be read does not pass for 0.
    DWORD exitCode = 1;
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 10000), WAIT_OBJECT_0);
    GetExitCodeProcess(pi.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u);
    if (exitCode == STILL_ACTIVE)
        TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}
