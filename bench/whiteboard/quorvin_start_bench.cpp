// How long the real Quorvin takes to start, against the least a Windows
// program can do: a program that registers a class, opens one window, paints
// it and enters its message loop, built on its own so that it loads only the
// DLLs a window needs. Each start counts from CreateProcess until the
// program's window answers the instance-search message: Quorvin answers it
// only once its start-up has run (the profile read, the frame created, the
// tray icon added) and its message loop turns; the minimal program once its
// window has painted and its loop turns.
//
// Five kinds of start alternate in every round, in a rotating order: the
// minimal program, the same window shown by this benchmark started again
// with "--window" (a program that loads every library Quorvin links, as it
// did before it bound its rarely used DLLs on first call: what loading them
// costs a start), the windows Quorvin shows at start made by a program that
// does nothing else (the least a program showing them can take here; the
// benchmark counts the real program's windows beside that program's),
// Quorvin with no profile, and Quorvin with a "Default.qvx" of 200 pages and
// 100,000 strokes. Each Quorvin start is ended with its Exit command before
// the next starts (one instance at a time), outside the timing.
#include "BenchReport.h"
#include "MinimalWindow.h"
#include "ShownWindows.h"

#include "engine/lines/FOFreeLineShape.h"
#include "engine/model/FOMultiPageModel.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/ExtDataManager.h"
#include "whiteboard/app/SkelvinDoc.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const int kRounds = 20;
const UINT kExit = 57665;

// --- starting and timing ---

struct Search
{
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindAnswering(HWND hwnd, LPARAM lp)
{
    Search* s = reinterpret_cast<Search*>(lp);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    if (pid != s->pid)
        return TRUE;
    DWORD_PTR answer = 0;
    if (::SendMessageTimeoutW(hwnd, InstanceSearchMessage(), 0, 0, SMTO_ABORTIFHUNG, 2000, &answer) &&
        answer == InstanceSearchMessage()) {
        s->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

CString WindowsPath(const char* unixPath)
{
    CString path = unixPath[0] == '/' ? L"Z:" : L"";
    for (const char* p = unixPath; *p; ++p)
        path += (*p == '/') ? L'\\' : static_cast<wchar_t>(*p);
    return path;
}

// Starts exe in folder and returns the milliseconds until its window
// answered (a negative number when it never did), then ends it with
// closeCommand posted to that window (WM_CLOSE when 0). When census is
// given, the program's windows are counted once it answered, before it is
// ended.
double TimedStart(const CString& exe, const CString& args, const CString& folder, UINT closeCommand,
                  WindowCensus* census = nullptr)
{
    CString line = L"\"" + exe + L"\"";
    if (!args.IsEmpty())
        line += L" " + args;
    std::vector<wchar_t> buffer((LPCWSTR)line, (LPCWSTR)line + line.GetLength() + 1);
    STARTUPINFOW si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    const double t0 = bench::NowMs();
    if (!::CreateProcessW(exe, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, folder, &si, &pi))
        return -1;
    Search s = {pi.dwProcessId, nullptr};
    double ms = -1;
    while (bench::NowMs() - t0 < 30000) {
        ::EnumWindows(FindAnswering, reinterpret_cast<LPARAM>(&s));
        if (s.found) {
            ms = bench::NowMs() - t0;
            break;
        }
        if (::WaitForSingleObject(pi.hProcess, 1) == WAIT_OBJECT_0)
            break;
    }
    if (s.found) {
        if (census)
            *census = CountWindows(pi.dwProcessId);
        if (closeCommand)
            ::PostMessageW(s.found, WM_COMMAND, closeCommand, 0);
        else
            ::PostMessageW(s.found, WM_CLOSE, 0, 0);
    }
    if (::WaitForSingleObject(pi.hProcess, 60000) != WAIT_OBJECT_0) {
        ::TerminateProcess(pi.hProcess, 99);
        ::WaitForSingleObject(pi.hProcess, 5000);
        ms = -1;
    }
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return ms;
}

CString MakeFolder(const CString& name)
{
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    const CString folder = CString(temp) + name;
    ::CreateDirectoryW(folder, nullptr);
    return folder;
}

// 200 pages of 500 strokes of 24 points each.
bool WriteBigProfile(const CString& path)
{
    CSkelvinDoc doc;
    if (!doc.OnNewDocument())
        return false;
    CExtDataManager* manager = doc.GetManager();
    while (manager->GetPageCount() < 200)
        manager->AddNewPage(CString());
    int seed = 0;
    for (POSITION pos = manager->GetPages().GetHeadPosition(); pos;) {
        CFOMultiPageModel* page = manager->GetPages().GetNext(pos);
        for (int i = 0; i < 500; ++i, ++seed) {
            POINT pts[24];
            const int x = (i % 20) * 60, y = (i / 20) * 30;
            for (int k = 0; k < 24; ++k)
                pts[k] = {x + k * 2, y + ((k * 7 + seed) % 13) - 6};
            CFOFreeLineShape* stroke = new CFOFreeLineShape;
            stroke->AddRef();
            stroke->SetPointArray(pts, 24);
            page->InsertShape(stroke);
            stroke->Release();
        }
        page->ClearUndoRedo();
    }
    return doc.OnSaveDocument(path) != FALSE;
}

} // namespace

// Reads the profile at path in this fresh process and answers the
// milliseconds it took as the exit code (negative: it could not be read).
int ReadProfileFresh(const char* path)
{
    CString widePath;
    for (const char* p = path; *p; ++p)
        widePath += static_cast<wchar_t>(*p);
    CSkelvinDoc* doc = new CSkelvinDoc;
    const double t0 = bench::NowMs();
    const BOOL read = doc->OnOpenDocument(widePath);
    const double ms = bench::NowMs() - t0;
    return read ? static_cast<int>(ms) : -1; // the document is left to the process's end
}

// The exit code of this program started with args, or -1.
int RunSelf(const CString& self, const CString& args)
{
    CString line = L"\"" + self + L"\" " + args;
    std::vector<wchar_t> buffer((LPCWSTR)line, (LPCWSTR)line + line.GetLength() + 1);
    STARTUPINFOW si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessW(self, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return -1;
    DWORD code = (DWORD)-1;
    if (::WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0)
        ::GetExitCodeProcess(pi.hProcess, &code);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return (int)code;
}

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--window") == 0)
        return RunMinimalWindow();
    if (argc > 2 && std::strcmp(argv[1], "--read") == 0)
        return ReadProfileFresh(argv[2]);

    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    const CString emptyFolder = MakeFolder(L"qv_start_bench_empty");
    const CString bigFolder = MakeFolder(L"qv_start_bench_big");
    const CString emptyExe = emptyFolder + L"\\Quorvin.exe";
    const CString bigExe = bigFolder + L"\\Quorvin.exe";
    const CString emptyProfile = emptyFolder + L"\\Default.qvx";
    const CString bigProfile = bigFolder + L"\\Default.qvx";
    if (!::CopyFileW(WindowsPath(QUORVIN_EXE), emptyExe, FALSE) ||
        !::CopyFileW(WindowsPath(QUORVIN_EXE), bigExe, FALSE)) {
        std::printf("Quorvin.exe could not be copied\n");
        return 1;
    }
    CCoreVantor::GetInstance().m_strDataFolder = bigFolder + L"\\";
    if (!WriteBigProfile(bigProfile)) {
        std::printf("the 200-page profile could not be written\n");
        return 1;
    }
    // What reading that profile costs a fresh process (its memory all new,
    // as in a start): the part of the extra start time that is the
    // document's own.
    std::vector<double> reads;
    for (int i = 0; i < 5; ++i) {
        const int ms = RunSelf(self, L"--read \"" + bigProfile + L"\"");
        if (ms < 0) {
            std::printf("the 200-page profile could not be read back\n");
            return 1;
        }
        reads.push_back(ms);
    }
    const double readMs = bench::Quantile(reads, 0.5);
    const CString savedBig = bigFolder + L"\\Default.qvx.keep";
    ::CopyFileW(bigProfile, savedBig, FALSE);

    const CString minimalExe = WindowsPath(MINIMAL_WINDOW_EXE);
    const CString shownExe = WindowsPath(SHOWN_WINDOWS_EXE);
    // One start of each before anything counts: the system's files are then
    // as warm for the first round as for the last. Quorvin's windows and
    // those of the program that only shows them are counted here.
    WindowCensus quorvinWindows, shownWindows;
    TimedStart(minimalExe, L"", emptyFolder, 0);
    TimedStart(self, L"--window", emptyFolder, 0);
    TimedStart(shownExe, L"", emptyFolder, 0, &shownWindows);
    TimedStart(emptyExe, L"", emptyFolder, kExit, &quorvinWindows);
    TimedStart(bigExe, L"", bigFolder, kExit);

    std::vector<double> minimal, linked, shown, empty, big, ratios, shownRatios, extras;
    bool ok = true;
    for (int round = 0; round < kRounds; ++round) {
        double t[5] = {};
        for (int k = 0; k < 5; ++k) {
            const int which = (round + k) % 5;
            if (which == 0) {
                t[0] = TimedStart(minimalExe, L"", emptyFolder, 0);
            } else if (which == 1) {
                t[1] = TimedStart(self, L"--window", emptyFolder, 0);
            } else if (which == 4) {
                t[4] = TimedStart(shownExe, L"", emptyFolder, 0);
            } else if (which == 2) {
                ::DeleteFileW(emptyProfile); // an exit writes the profile
                t[2] = TimedStart(emptyExe, L"", emptyFolder, kExit);
            } else {
                ::CopyFileW(savedBig, bigProfile, FALSE);
                t[3] = TimedStart(bigExe, L"", bigFolder, kExit);
            }
        }
        if (t[0] <= 0 || t[1] <= 0 || t[2] <= 0 || t[3] <= 0 || t[4] <= 0) {
            std::printf("round %d: a start failed (%.1f, %.1f, %.1f, %.1f, %.1f ms)\n", round, t[0], t[1], t[2], t[3],
                        t[4]);
            ok = false;
            continue;
        }
        minimal.push_back(t[0]);
        linked.push_back(t[1]);
        empty.push_back(t[2]);
        big.push_back(t[3]);
        shown.push_back(t[4]);
        ratios.push_back(t[2] / t[0]);
        shownRatios.push_back(t[4] / t[0]);
        extras.push_back((t[3] - t[2]) / 1000.0);
    }
    ::DeleteFileW(emptyProfile);
    ::DeleteFileW(bigProfile);
    ::DeleteFileW(savedBig);

    bench::Ratios r;
    r.perRound = ratios;
    r.a = empty;
    r.b = minimal;
    bench::Describe("Quorvin's start (no profile) against a minimal one-window program", r);
    std::printf("median starts: minimal window %.1f ms, the same window with every library Quorvin links %.1f ms, "
                "Quorvin %.1f ms, Quorvin with 200 pages and 100,000 strokes %.1f ms; per-round extra of the big "
                "profile: median %.3f s (quartiles %.3f..%.3f)\n",
                bench::Quantile(minimal, 0.5), bench::Quantile(linked, 0.5), bench::Quantile(empty, 0.5),
                bench::Quantile(big, 0.5), bench::Quantile(extras, 0.5), bench::Quantile(extras, 0.25),
                bench::Quantile(extras, 0.75));
    bench::RatioMetrics("quorvin_start_vs_minimal_window", r, "<=", 1.5);
    bench::Metric("quorvin_start_big_profile_extra", bench::Quantile(extras, 0.5), "s", "<=", 0.5);
    std::printf("reading the big profile alone in a fresh process: %.1f ms (median of 5)\n", readMs);
    bench::Metric("quorvin_start_big_profile_read_alone", readMs / 1000.0, "s", ">=", 0);
    bench::Metric("quorvin_start_minimal_window_floor", bench::Quantile(minimal, 0.5), "ms", ">=", 0);
    bench::Metric("quorvin_start_window_with_all_libraries", bench::Quantile(linked, 0.5), "ms", ">=", 0);

    // The floor: Quorvin's shown windows alone, against the same minimal
    // window in the same rounds.
    std::printf("windows once started: Quorvin %d shown top-level and %d shown children (%d and %d hidden); the "
                "program that only shows them %d and %d (%d and %d hidden)\n",
                quorvinWindows.shownTopLevel, quorvinWindows.shownChildren, quorvinWindows.hiddenTopLevel,
                quorvinWindows.hiddenChildren, shownWindows.shownTopLevel, shownWindows.shownChildren,
                shownWindows.hiddenTopLevel, shownWindows.hiddenChildren);
    bench::Ratios floor;
    floor.perRound = shownRatios;
    floor.a = shown;
    floor.b = minimal;
    bench::Describe("Quorvin's shown windows alone against the minimal one-window program", floor);
    bench::Metric("quorvin_start_shown_windows_alone_ms", bench::Quantile(shown, 0.5), "ms", ">=", 0);
    bench::Metric("quorvin_start_shown_windows_alone_vs_minimal_window", floor.Median(), "x", ">=", 0);
    return ok ? 0 : 1;
}
