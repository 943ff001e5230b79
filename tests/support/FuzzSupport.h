// What the fuzzers share beside their mutations: inputs written and results
// read whole, a failing input kept in a file, and crashes reported through
// the fuzzer's own report before the process ends.
#pragma once

#include "CheckedHeap.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace fuzz {

inline void WriteFileBytes(LPCWSTR path, const std::vector<BYTE>& bytes)
{
    HANDLE h = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    if (!bytes.empty())
        ::WriteFile(h, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    ::CloseHandle(h);
}

inline std::vector<BYTE> ReadFileBytes(LPCWSTR path)
{
    std::vector<BYTE> bytes;
    HANDLE h = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(::GetFileSize(h, nullptr));
    DWORD read = 0;
    if (!bytes.empty())
        ::ReadFile(h, bytes.data(), DWORD(bytes.size()), &read, nullptr);
    ::CloseHandle(h);
    bytes.resize(read);
    return bytes;
}

// The input in fileName (beside the program), for a run by hand.
inline void KeepInput(const char* fileName, const std::vector<BYTE>& input)
{
    if (FILE* f = std::fopen(fileName, "wb")) {
        std::fwrite(input.data(), 1, input.size(), f);
        std::fclose(f);
    }
}

// A crash anywhere in the process calls report with "crash 0x<code>", then
// ends the process with exit code 3.
inline void ReportCrashesThrough(void (*report)(const char* why))
{
    static void (*s_report)(const char*) = nullptr;
    s_report = report;
    ::SetUnhandledExceptionFilter([](EXCEPTION_POINTERS* info) -> LONG {
        char why[64];
        std::snprintf(why, sizeof(why), "crash 0x%08lx", info->ExceptionRecord->ExceptionCode);
        s_report(why);
        ::ExitProcess(3);
    });
}

// Lets the worker run one input (start is its event, done the worker's
// answer) and checks what it left: an input that takes longer than limitMs
// ends the process with exit code 4, a heap problem with 5, each reported
// first.
inline void RunOneInput(HANDLE start, HANDLE done, DWORD limitMs, void (*report)(const char* why))
{
    ::SetEvent(start);
    if (::WaitForSingleObject(done, limitMs) != WAIT_OBJECT_0) {
        report("time limit exceeded");
        ::ExitProcess(4);
    }
    if (const char* why = HeapProblem()) {
        report(why);
        ::ExitProcess(5);
    }
}

} // namespace fuzz
