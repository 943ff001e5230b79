// Feeds damaged option files ("pointeroption.data") to the pointer
// program's option reader: the seed record (with hidden key combinations
// and a picture path), every int32 of it set to the edges in turn, and
// random byte damage. An accepted file goes through the clamps the program
// applies before it uses the options, and is written back (counted when the
// bytes differ); a refused one must leave the record as it was but for
// the hidden key combinations read whole before the damage.
//
// C++ allocations go to a checked heap (CheckedHeap), validated after every
// input. A crash, a heap error or an input that takes longer than the time
// limit ends the run with the input saved beside the program.
//
//     option_fuzz [inputs (300)] [random seed (1)] [limit ms (10000)]
#include "ByteMutations.h"
#include "FuzzSupport.h"

#include "foundation/HotKey.h"
#include "framework/MessageBox.h"
#include "pointer/app/TessalyOption.h"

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
    return fuzz::ReadFileBytes(CTessalyOption::FilePath(Sub(L"seed")));
}

void RunInput()
{
    fuzz::WriteFileBytes(CTessalyOption::FilePath(Sub(L"in")), g_input);
    CTessalyOption* option = new CTessalyOption;
    const Bytes before = [&] {
        option->Save(Sub(L"before"));
        return fuzz::ReadFileBytes(CTessalyOption::FilePath(Sub(L"before")));
    }();
    g_accepted = option->Load(Sub(L"in")) != FALSE;
    if (g_accepted) {
        option->ClampToMonitor();
        option->ClampClickOptions();
        option->ClampKeystrokeOptions();
        option->ClampLiveDrawOptions();
        option->ClampLiveZoomOptions();
        g_sameBack = option->Save(Sub(L"out")) && fuzz::ReadFileBytes(CTessalyOption::FilePath(Sub(L"out"))) == g_input;
    } else {
        // A refused file keeps the hidden combinations it held before it
        // broke off (the record started with none); nothing else changes.
        option->m_mapHiddenCombos.clear();
        option->Save(Sub(L"after"));
        g_keptWhenRefused = fuzz::ReadFileBytes(CTessalyOption::FilePath(Sub(L"after"))) == before;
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
    fuzz::KeepInput("option_fuzz_input.bin", g_input);
    std::printf("FAILED: %s at input %llu; input (%zu bytes) saved as option_fuzz_input.bin\n", why, g_index,
                g_input.size());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    fuzz::ReportCrashesThrough(SaveInput);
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
        fuzz::RunOneInput(g_start, g_done, limitMs, SaveInput);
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
