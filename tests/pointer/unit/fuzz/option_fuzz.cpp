// Feeds damaged option files ("pointeroption.data") to the pointer
// program's option reader: the seed record (with hidden key combinations
// and a picture path), every int32 of it set to the edges in turn, and
// random byte damage. An accepted file goes through the clamps the program
// applies before it uses the options, and is written back (counted when the
// bytes differ); a refused one must leave the record as it was.
//
// C++ allocations go to a checked heap (CheckedHeap), validated after every
// input. A crash, a heap error or an input that takes longer than the time
// limit ends the run with the input saved beside the program.
//
//     option_fuzz [inputs (300)] [random seed (1)] [limit ms (10000)]
#include "ByteMutations.h"
#include "CheckedHeap.h"

#include "foundation/HotKey.h"
#include "framework/MessageBox.h"
#include "pointer/TessalyOption.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

typedef fuzz::Bytes Bytes;

CString g_folder;
Bytes g_input;
unsigned long long g_index = 0;
bool g_accepted = false, g_sameBack = false, g_keptWhenRefused = true;
HANDLE g_start = nullptr, g_done = nullptr;

CString Sub(LPCWSTR name)
{
    return g_folder + L"\\" + name;
}

void WriteFile(const CString& path, const Bytes& bytes)
{
    HANDLE h = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    if (!bytes.empty())
        ::WriteFile(h, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    ::CloseHandle(h);
}

Bytes ReadFile(const CString& path)
{
    Bytes bytes;
    HANDLE h = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(::GetFileSize(h, nullptr));
    DWORD read = 0;
    if (!bytes.empty())
        ::ReadFile(h, bytes.data(), DWORD(bytes.size()), &read, nullptr);
    ::CloseHandle(h);
    return bytes;
}

Bytes MakeSeed()
{
    CTessalyOption option;
    CHotKey key;
    key.m_nVirtualKey = 'A';
    key.m_nShift = 0;
    option.AddHiddenCombo(key);
    key.m_nVirtualKey = VK_F4;
    key.m_nAlt = 1;
    option.AddHiddenCombo(key);
    option.Save(Sub(L"seed"));
    return ReadFile(CTessalyOption::FilePath(Sub(L"seed")));
}

void RunInput()
{
    WriteFile(CTessalyOption::FilePath(Sub(L"in")), g_input);
    CTessalyOption* option = new CTessalyOption;
    const Bytes before = [&] {
        option->Save(Sub(L"before"));
        return ReadFile(CTessalyOption::FilePath(Sub(L"before")));
    }();
    g_accepted = option->Load(Sub(L"in")) != FALSE;
    if (g_accepted) {
        option->ClampToMonitor();
        option->ClampClickOptions();
        option->ClampKeystrokeOptions();
        option->ClampLiveDrawOptions();
        option->ClampLiveZoomOptions();
        g_sameBack = option->Save(Sub(L"out")) && ReadFile(CTessalyOption::FilePath(Sub(L"out"))) == g_input;
    } else {
        option->Save(Sub(L"after"));
        g_keptWhenRefused = ReadFile(CTessalyOption::FilePath(Sub(L"after"))) == before;
    }
    delete option;
}

DWORD WINAPI Worker(LPVOID)
{
    for (;;) {
        ::WaitForSingleObject(g_start, INFINITE);
        RunInput();
        ::SetEvent(g_done);
    }
}

void SaveInput(const char* why)
{
    if (FILE* f = std::fopen("option_fuzz_input.bin", "wb")) {
        std::fwrite(g_input.data(), 1, g_input.size(), f);
        std::fclose(f);
    }
    std::printf("FAILED: %s at input %llu; input (%zu bytes) saved as option_fuzz_input.bin\n", why, g_index,
                g_input.size());
    std::fflush(stdout);
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* info)
{
    char why[64];
    std::snprintf(why, sizeof(why), "crash 0x%08lx", info->ExceptionRecord->ExceptionCode);
    SaveInput(why);
    ::ExitProcess(3);
}

} // namespace

int main(int argc, char** argv)
{
    ::SetUnhandledExceptionFilter(OnCrash);
    const unsigned long long inputs = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 300;
    const unsigned seed = argc > 2 ? unsigned(std::strtoul(argv[2], nullptr, 10)) : 1;
    const DWORD limitMs = argc > 3 ? DWORD(std::strtoul(argv[3], nullptr, 10)) : 10000;

    // A failed save shows a message: answered, never waited for.
    AfxSetMessageBoxHook([](LPCTSTR, LPCTSTR, UINT) { return IDOK; });
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    g_folder.Format(L"%soption_fuzz_%lu", temp, ::GetCurrentProcessId());
    ::CreateDirectoryW(g_folder, nullptr);
    for (LPCWSTR name : {L"seed", L"in", L"out", L"before", L"after"})
        ::CreateDirectoryW(Sub(name), nullptr);
    const Bytes seedBytes = MakeSeed();

    g_start = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    g_done = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    ::CreateThread(nullptr, 0, Worker, nullptr, 0, nullptr);

    std::mt19937 rng(seed);
    unsigned long long accepted = 0, changed = 0, refused = 0, failures = 0;
    const DWORD started = ::GetTickCount();
    for (unsigned long long i = 0; i < inputs; ++i) {
        g_index = i;
        const unsigned long long j = i / 5;
        switch (i % 5) {
        case 0: g_input = seedBytes; break;
        case 1:
        case 2: g_input = fuzz::EdgeEdit(seedBytes, j * 2 + (i % 5) - 1); break;
        case 3: g_input = fuzz::ByteDamage(seedBytes, rng); break;
        default: g_input = fuzz::ByteDamage(fuzz::EdgeEdit(seedBytes, rng()), rng); break;
        }
        g_keptWhenRefused = true;
        ::SetEvent(g_start);
        if (::WaitForSingleObject(g_done, limitMs) != WAIT_OBJECT_0) {
            SaveInput("time limit exceeded");
            ::ExitProcess(4);
        }
        if (!fuzz::HeapIsSound()) {
            SaveInput("heap damaged");
            ::ExitProcess(5);
        }
        if (fuzz::BadFrees() != 0) {
            SaveInput("a block freed twice or never allocated");
            ::ExitProcess(5);
        }
        if (g_accepted) {
            ++accepted;
            changed += !g_sameBack;
        } else {
            ++refused;
        }
        if (!g_keptWhenRefused) {
            SaveInput("a refused file changed the record");
            ++failures;
        }
        if ((i + 1) % 10000 == 0 && i + 1 < inputs) {
            std::printf("%llu inputs so far (%lu ms)\n", i + 1, ::GetTickCount() - started);
            std::fflush(stdout);
        }
        if (i % 5 == 0 && (!g_accepted || !g_sameBack)) {
            SaveInput(g_accepted ? "the seed wrote back changed" : "the seed was refused");
            ++failures;
        }
    }
    std::printf("reader pointer-options inputs %8llu accepted %8llu (written back changed %llu) refused %8llu "
                "(%lu ms, seed %u)\n",
                inputs, accepted, changed, refused, ::GetTickCount() - started, seed);
    std::printf("%llu inputs, %llu failures\n", inputs, failures);
    return failures == 0 ? 0 : 1;
}
