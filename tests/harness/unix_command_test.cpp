// Commands of the X side return only once they have ended: a test that
// drags with xdotool and then saves must find the drag over.
#include "UnixCommand.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

double MillisecondsSince(const LARGE_INTEGER& start)
{
    LARGE_INTEGER now = {}, frequency = {};
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    // Multiplying by 1000.0 first moves the sum into floating point, so fractions survive:
    // 25,000,000 ticks at 10,000,000 per second give 2500.0.
    return (now.QuadPart - start.QuadPart) * 1000.0 / frequency.QuadPart;
}

// Reads the first line only, at most 63 characters, and keeps its line end. A file that is missing
// or empty gives an empty string.
std::string ReadText(const wchar_t* path)
{
    std::string text;
    if (FILE* f = _wfopen(path, L"r")) {
        char buffer[64] = {};
        if (fgets(buffer, sizeof buffer, f))
            text = buffer;
        fclose(f);
    }
    return text;
}

} // namespace

TEST(HarnessUnixCommand, ReturnsTheExitStatusOfTheEndedCommand)
{
    const struct
    {
        // Each command is shell text: 127 is the shell's status for a program it can't find, and
        // the last case returns 0 only if both kinds of quotes and the space arrive intact.
        const wchar_t* command;
        int status;
    } cases[] = {
        {L"true", 0},
        {L"exit 3", 3},
        {L"false", 1},
        {L"/no/such/program", 127},
        {L"test \"a b\" = 'a b'", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.status, RunUnixCommand(c.command)) << std::string(c.command, c.command + wcslen(c.command));
}

TEST(HarnessUnixCommand, WaitsForASlowCommandAndWhatItWrites)
{
    wchar_t unixPath[96];
    // Process id and tick count keep runs from sharing a file.
    swprintf(unixPath, 96, L"/tmp/qv-unix-test-%lu-%lu.txt", ::GetCurrentProcessId(), ::GetTickCount());
    // Wine maps drive Z: to the Unix root by default, so both paths name one file.
    std::wstring windowsPath = std::wstring(L"Z:") + unixPath;
    for (wchar_t& c : windowsPath)
        if (c == L'/')
            c = L'\\';
    LARGE_INTEGER start = {};
    ::QueryPerformanceCounter(&start);
    // The text is written only after the sleep, so a call that returned early would fail both the
    // time check and the content check.
    ASSERT_EQ(0, RunUnixCommand(std::wstring(L"sleep 2 && echo written > ") + unixPath));
    EXPECT_GE(MillisecondsSince(start), 2000.0);
    EXPECT_EQ("written\n", ReadText(windowsPath.c_str()));
    ::DeleteFileW(windowsPath.c_str());
}

// The caller's windows keep answering while it waits: input the command
// gives to them must not wait for the command's end.
TEST(HarnessUnixCommand, HandlesTheCallersMessagesWhileItWaits)
{
    // Static, because a lambda used as a window procedure can't capture locals.
    static int handled = 0;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
        if (msg == WM_APP)
            ++handled;
        return ::DefWindowProcW(hwnd, msg, wp, lp);
    };
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"HarnessUnixCommandWindow";
    ::RegisterClassW(&wc);
    HWND window = ::CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    wc.hInstance, nullptr);
    ASSERT_NE(nullptr, window);
    ::PostMessageW(window, WM_APP, 0, 0);
    // The message was posted, not sent, and this test never pumps, so it can be handled only
    // inside this call.
    EXPECT_EQ(0, RunUnixCommand(L"sleep 0.2"));
    EXPECT_EQ(1, handled);
    ::DestroyWindow(window);
}
