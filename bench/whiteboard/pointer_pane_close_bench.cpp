// Quitting the real Quorvin while its pointer program hangs at start: the
// desk bar's pointer pane starts the program at Quorvin's start, and here
// that start never ends (a stand-in program that COM runs but that never
// serves the class). From the Exit command until the window is gone, another
// process keeps asking the whiteboard's window for an answer (WM_NULL); the
// slowest answer must stay within 100 ms. The same answer on the idle
// program is the yardstick of the ratio.
#include "QuorvinProcess.h"
#include "bench/support/BenchReport.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const wchar_t kServerKey[] = L"CLSID\\{647DBEDD-CA0C-4E3A-94D4-E43DC7E35500}\\LocalServer32";
const double kAnswerLimitMs = 100.0;

// One answer of the window's thread; a negative time when none came within
// the wait (or the window went away meanwhile).
double AnswerMs(HWND window, DWORD waitMs)
{
    DWORD_PTR result = 0;
    const double start = bench::NowMs();
    if (!::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, waitMs, &result))
        return ::IsWindow(window) ? bench::NowMs() - start : -1.0;
    return bench::NowMs() - start;
}

// The class's server, as COM finds it, for this benchmark's prefix: the
// registration is put back as it was at the end.
bool ReadServer(std::wstring& value)
{
    wchar_t text[1024] = {};
    DWORD size = sizeof text - sizeof(wchar_t);
    if (::RegGetValueW(HKEY_CLASSES_ROOT, kServerKey, nullptr, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
        return false;
    value = text;
    return true;
}

bool WriteServer(const std::wstring& value)
{
    return ::RegSetKeyValueW(HKEY_CLASSES_ROOT, kServerKey, nullptr, REG_SZ, value.c_str(),
                             static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

} // namespace

int wmain()
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const CString folder = CString(temp) + L"qv-pointer-pane-close-bench";
    ::CreateDirectoryW(folder, nullptr);
    const CString exe = QuorvinProcess::InstallIn(folder);
    // The pane must start the held stand-in: a Tessalex an earlier
    // benchmark's Quorvin left running would answer it instead.
    EndTessalexLeftBehind();

    HANDLE started = ::CreateEventW(nullptr, TRUE, FALSE, L"QvHeldServerStarted");
    HANDLE release = ::CreateEventW(nullptr, TRUE, FALSE, L"QvHeldServerRelease");
    std::wstring previous;
    const bool hadServer = ReadServer(previous);
    const std::wstring held = L"\"" + std::wstring((LPCWSTR)WindowsPath(HELD_SERVER_EXE)) + L"\"";
    if (!started || !release || !WriteServer(held)) {
        std::printf("the held pointer program could not be set up\n");
        return 1;
    }
    int status = 0;
    {
        QuorvinProcess quorvin;
        HWND frame = nullptr;
        if (!quorvin.Start(exe) || !(frame = quorvin.WaitForFrame(60000))) {
            std::printf("Quorvin did not start\n");
            status = 1;
        } else if (::WaitForSingleObject(started, 60000) != WAIT_OBJECT_0) {
            std::printf("the pointer pane did not start the pointer program\n");
            status = 1;
        } else {
            // The idle answer, with the pointer program's start hanging.
            std::vector<double> idle;
            for (int i = 0; i < 200; ++i)
                idle.push_back(AnswerMs(frame, 5000));
            const double idleMs = bench::Quantile(idle, 0.5);

            ::PostMessageW(frame, WM_COMMAND, 57665, 0); // Exit
            double slowest = 0;
            int answers = 0;
            while (quorvin.IsRunning()) {
                const double ms = AnswerMs(frame, 10000);
                if (ms < 0)
                    break;
                slowest = ms > slowest ? ms : slowest;
                ++answers;
            }
            const DWORD code = quorvin.WaitForExit(30000);
            std::printf("idle answer %.3f ms; %d answers while closing, slowest %.3f ms; exit code %lu\n", idleMs,
                        answers, slowest, static_cast<unsigned long>(code));
            if (code != 0) {
                std::printf("Quorvin did not end cleanly\n");
                status = 1;
            }
            bench::Metric("pointer_pane_close_slowest_answer", slowest, "ms", "<=", kAnswerLimitMs);
            // The same limit as a ratio to the idle answer.
            const double floorMs = idleMs > 0.001 ? idleMs : 0.001;
            bench::Metric("pointer_pane_close_answer_ratio", slowest / floorMs, "x", "<=", kAnswerLimitMs / floorMs);
        }
    }
    ::SetEvent(release);
    if (hadServer)
        WriteServer(previous);
    else
        ::RegDeleteKeyW(HKEY_CLASSES_ROOT, kServerKey);
    ::CloseHandle(started);
    ::CloseHandle(release);
    return status;
}
