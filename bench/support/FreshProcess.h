// Measurements in a fresh process. A program whose memory was never used
// pays for every first write to a page (on a virtual machine many times a
// write to memory used before), and a heap that has just freed a large
// structure hands its warm pages to the next one. Two ways of doing the same
// work therefore compare fairly only when each runs in a process of its own:
// the benchmark starts itself again with arguments that name one side, the
// child times just that work and prints "seconds <value>", and the parent
// reads the line back.
#pragma once

#include "bench/support/BenchReport.h"
#include "framework/LoadArena.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

// A command-line argument (the system's code page) as a wide string.
inline std::wstring Widen(const char* text)
{
    const int n = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring wide(n > 0 ? n : 1, L'\0');
    if (n > 0)
        ::MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], n);
    wide.resize(wide.size() - 1);
    return wide;
}

// The line a child prints for its parent, flushed at once.
inline void PrintChildSeconds(double seconds)
{
    std::printf("seconds %.6f\n", seconds);
    std::fflush(stdout);
}

// Starts this program again with args (the command line after the program's
// name) and answers the seconds the child printed, or -1 when it could not
// be started, failed, or printed no time within the limit. What the child
// printed goes to output when one is given.
inline double RunSelfForSeconds(const std::wstring& args, std::string* output = nullptr, DWORD limitMs = 120000)
{
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!::CreatePipe(&readEnd, &writeEnd, &sa, 0))
        return -1;
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    std::wstring line = L"\"" + std::wstring(self) + L"\" " + args;
    // A child that runs its work again keeps what a run frees committed (see
    // kWarmRuns): the allocator reads the setting as the process starts.
    const std::wstring side = args.substr(0, args.find(L' '));
    const bool warm = side.size() > 6 && side.compare(side.size() - 6, 6, L"-again") == 0;
    if (warm)
        ::SetEnvironmentVariableW(L"MIMALLOC_ALLOW_DECOMMIT", L"0");
    STARTUPINFOW si = {sizeof si};
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = writeEnd;
    si.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    si.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi = {};
    const BOOL started = ::CreateProcessW(self, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    if (warm)
        ::SetEnvironmentVariableW(L"MIMALLOC_ALLOW_DECOMMIT", nullptr);
    ::CloseHandle(writeEnd); // the child holds the only write end: the read below ends with it
    if (!started) {
        ::CloseHandle(readEnd);
        return -1;
    }
    std::string out;
    char buffer[4096];
    DWORD n = 0;
    while (::ReadFile(readEnd, buffer, sizeof buffer, &n, nullptr) && n > 0)
        out.append(buffer, n);
    ::CloseHandle(readEnd);
    DWORD code = 1;
    if (::WaitForSingleObject(pi.hProcess, limitMs) == WAIT_OBJECT_0)
        ::GetExitCodeProcess(pi.hProcess, &code);
    else
        ::TerminateProcess(pi.hProcess, 1);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    if (output)
        *output = out;
    const size_t at = out.rfind("seconds ");
    if (code != 0 || at == std::string::npos) {
        std::printf("child %ls failed (exit %lu): %s\n", args.c_str(), static_cast<unsigned long>(code), out.c_str());
        return -1;
    }
    return std::atof(out.c_str() + at + 8);
}

// How a child with "-again" takes the first writes to fresh memory out of
// its side of a comparison: it does its work kWarmRuns times in its one
// process, each run giving its memory back to the allocator before the next,
// and times the last. Measured on both sides, a second run still meets fresh
// memory (the allocator does not hand all that the first run gave back out
// again at once: the floor's second run took 1.4 to 1.9 times its third, the
// open's about 1.6 times); from the third on the runs take the same time.
// Both sides call KeepMemoryWarm first, and both are started with the
// allocator told to keep what a run frees committed (RunSelfForSeconds): by
// itself it gives a freed segment's pages back to the system a few
// milliseconds later, so a run that freed many objects (a loaded page's
// shapes) left the next to fill its memory afresh, while the floor's freed
// blocks stayed in pages the allocator keeps, and only one side had its
// first writes taken out.
const int kWarmRuns = 3;

// Takes the program's load arenas (framework/LoadArena.h) up front, as small
// as they come: a read that gets an arena fills fresh memory by design
// (helper threads touch it ahead of the parse), so the open's second run,
// which would get the second arena, would fill fresh memory again while the
// first run's warm memory lay free. Called by "-again" children of both
// sides before their first run.
inline void KeepMemoryWarm()
{
    for (int i = 0; i < CLoadArena::kMostArenas; ++i)
        CLoadArena arena(CLoadArena::kSmallestRead);
}

// What a child is asked to do by its first argument: the side that opens
// (openName, "--open" in most benchmarks) or the floor ("--floor"), each
// with "-again" to run its work kWarmRuns times and time the last, or "--write"
// to write the large file of TenTimesAgainstTenOpens.
struct ChildRole
{
    bool bChild = false;
    bool bWrite = false;
    bool bOpen = false;
    bool bAgain = false;
};

inline ChildRole ChildRoleOf(const char* arg, const char* openName = "--open")
{
    const std::string side = arg ? arg : "";
    const std::string open = openName;
    ChildRole role;
    role.bWrite = side == "--write";
    role.bOpen = side == open || side == open + "-again";
    role.bAgain = side == open + "-again" || side == "--floor-again";
    role.bChild = role.bWrite || role.bOpen || role.bAgain || side == "--floor";
    return role;
}

// How long a child may take over a file of ten times the usual strokes.
const DWORD kTenTimesLimitMs = 600000;

// An open of ten times the strokes against ten opens of the usual file,
// each in a fresh process of its own, alternating over rounds. The large
// file is written first by a child of its own ("--write <file> <strokes>"),
// so that the parent never holds what it holds, and deleted at the end; the
// children open with "--open <file> <strokes>". ok turns false when a child
// fails.
inline Ratios TenTimesAgainstTenOpens(int rounds, const std::wstring& largePath, int nLargeStrokes,
                                      const std::wstring& usualPath, int nUsualStrokes, bool& ok)
{
    const std::wstring large = L"\"" + largePath + L"\" " + std::to_wstring(nLargeStrokes);
    const std::wstring usual = L"--open \"" + usualPath + L"\" " + std::to_wstring(nUsualStrokes);
    ok = RunSelfForSeconds(L"--write " + large, nullptr, kTenTimesLimitMs) >= 0 && ok;
    const Ratios r = Interleave(
        rounds,
        [&] {
            const double seconds = RunSelfForSeconds(L"--open " + large, nullptr, kTenTimesLimitMs);
            ok = seconds > 0 && ok;
            return seconds * 1000;
        },
        [&] {
            double ms = 0;
            for (int i = 0; i < 10; ++i) {
                const double seconds = RunSelfForSeconds(usual);
                ok = seconds > 0 && ok;
                ms += seconds * 1000;
            }
            return ms;
        });
    ::DeleteFileW(largePath.c_str());
    return r;
}

} // namespace bench
