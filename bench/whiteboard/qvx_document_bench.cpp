// Saving and opening the whiteboard's own document: 200 pages holding 100,000
// pen strokes (free lines) of 50 points each, with the program's page records
// (background, ink bytes) and the document's lists, written as a .qvx file
// through the document's safe save and opened into a new document. Each is
// timed over several rounds and the median reported.
//
// The save is compared with its floor (bench/support/FileFloors.h): the same
// number of bytes, every stroke's points copied from the shapes into one
// buffer and written in large pieces through the same temporary file, the
// two alternating in this process over interleaved rounds, the median of the
// per-round ratios counting.
//
// The open is compared with its floor: the same file read in large pieces
// and every stroke's points copied into an array of its own. Both sides run
// in fresh processes of their own (the benchmark starts itself again with
// "--open <file> <strokes>" or "--floor <file> <strokes>"), alternating,
// and the median of the per-round ratios counts: each side then pays a fresh
// process's first writes to its memory, which on a virtual machine cost many
// times a write to memory used before. The same pair runs again with those
// first writes taken out of both sides ("--open-again", "--floor-again":
// each child does its work three times, each run giving its memory back,
// and times the last, the program's load arenas taken up front; see
// bench/support/FreshProcess.h), so that the ratio holds whatever fresh
// memory costs on the machine. The floor as it runs in this process (in the memory the
// previous round's vectors gave back) is shown beside them.
//
// A document of ten times the strokes on ten times the pages is saved by a
// child of its own ("--write <file> <strokes>") and opened in fresh
// processes against ten opens of the document above: the open's cost per
// stroke must stay flat however large the document.
//
// Memory: every open in this process builds all its pages and strokes in
// fresh memory (the document of the previous round is deleted first, so the
// heap may reuse its blocks); every save reads objects that are warm from
// the build or open.
#include "bench/support/BenchReport.h"
#include "bench/support/FileFloors.h"
#include "bench/support/FreshProcess.h"
#include "bench/whiteboard/StrokedDocument.h"
#include "engine/lines/FOFreeLineShape.h"
#include "framework/File.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/SkelvinDoc.h"

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
const int kPoints = 50;
const int kPages = 200;
const int kStrokesPerPage = 500;
const int kRounds = 3;
// Rounds of the fresh-process comparison (one open and one floor each).
const int kFreshRounds = 7;
// Rounds of the open of ten times the document against ten opens of it.
const int kMillionRounds = 3;
// Rounds of the save's comparison with its floor.
const int kSaveRounds = 9;

double NowS()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A document that never asks anything.
class QuietDoc : public CSkelvinDoc
{
protected:
    void ReportFileProblem(const CString& text) override { std::printf("problem: %ls\n", (LPCWSTR)text); }
};

void Fill(CSkelvinDoc& doc, int pages = kPages)
{
    FillWithStrokes(doc, pages, kStrokesPerPage, kPoints,
                    [](CFOMultiPageModel* page, const std::vector<POINT>& pts, int) {
                        CFOFreeLineShape* stroke = new CFOFreeLineShape;
                        stroke->AddRef();
                        stroke->SetPointArray(pts.data(), kPoints);
                        page->InsertShape(stroke);
                        stroke->Release();
                    });
}

// Opens the file and reads and copies it (see bench/support/FileFloors.h).
double ReadAndCopy(const CString& path, int nStrokes, std::vector<std::vector<POINT>>& out)
{
    const double start = NowS();
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return 0;
    bench::ReadAndCopy(file, nStrokes, kPoints, out);
    file.Close();
    return NowS() - start;
}

// The child's side of the comparisons: one open of the file, or one read and
// copy, timed from just before the read to just after it. With again, the
// work runs bench::kWarmRuns times and only the last run is timed: the runs
// before give their memory back, so that what is timed is the work itself,
// not the system's first writes to fresh memory.
int RunChild(bool open, bool again, const CString& path, int nStrokes)
{
    if (again)
        bench::KeepMemoryWarm();
    const int runs = again ? bench::kWarmRuns : 1;
    if (!open) {
        double seconds = 0;
        for (int run = runs; run > 0; --run) {
            std::vector<std::vector<POINT>> copies;
            seconds = ReadAndCopy(path, nStrokes, copies);
            if (static_cast<int>(copies.size()) != nStrokes)
                return 1;
        }
        bench::PrintChildSeconds(seconds);
        return 0;
    }
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    CCoreVantor::GetInstance().m_strDataFolder = temp;
    const int pages = nStrokes / kStrokesPerPage;
    for (int run = runs; run > 1; --run) {
        QuietDoc* first = new QuietDoc;
        const BOOL read = first->OnOpenDocument(path);
        delete first;
        if (!read)
            return 1;
    }
    QuietDoc* doc = new QuietDoc;
    PROCESS_MEMORY_COUNTERS before = {sizeof before}, after = {sizeof after};
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &before, sizeof before);
    const double start = NowS();
    const BOOL read = doc->OnOpenDocument(path);
    const double seconds = NowS() - start;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &after, sizeof after);
    if (!read || doc->GetManager()->GetPageCount() != pages ||
        doc->GetManager()->GetPages().GetTail()->GetShapeCount() != kStrokesPerPage)
        return 1;
    // Touched memory only, as a user's open document takes it.
    std::printf("bytes_per_stroke %.0f\n",
                (static_cast<double>(after.WorkingSetSize) - static_cast<double>(before.WorkingSetSize)) / nStrokes);
    bench::PrintChildSeconds(seconds);
    return 0; // the document is left to the process's end, as a closing program leaves it
}

// The child that saves a document of nStrokes strokes to path, so that the
// parent never holds a document larger than its own.
int WriteChild(const CString& path, int nStrokes)
{
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    CCoreVantor::GetInstance().m_strDataFolder = temp;
    QuietDoc* doc = new QuietDoc;
    Fill(*doc, nStrokes / kStrokesPerPage);
    if (!doc->OnSaveDocument(path))
        return 1;
    bench::PrintChildSeconds(0);
    return 0; // the document is left to the process's end
}

long long FileSize(const CString& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExW(path, GetFileExInfoStandard, &data))
        return -1;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}
} // namespace

int main(int argc, char** argv)
{
    const bench::ChildRole role = bench::ChildRoleOf(argc > 3 ? argv[1] : nullptr);
    if (role.bChild) {
        const CString childPath(bench::Widen(argv[2]).c_str());
        return role.bWrite ? WriteChild(childPath, std::atoi(argv[3]))
                           : RunChild(role.bOpen, role.bAgain, childPath, std::atoi(argv[3]));
    }

    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    const CString path = CString(temp) + L"qv_qvx_bench.qvx";
    CCoreVantor::GetInstance().m_strDataFolder = temp;

    QuietDoc* source = new QuietDoc;
    Fill(*source);
    std::vector<double> saves, opens, floors;
    std::vector<std::vector<POINT>> copies;
    bool ok = true;
    QuietDoc* opened = nullptr;
    for (int round = 0; round < kRounds; ++round) {
        double t = NowS();
        ok = source->OnSaveDocument(path) && ok;
        saves.push_back(NowS() - t);

        delete opened;
        opened = new QuietDoc;
        t = NowS();
        ok = opened->OnOpenDocument(path) && ok;
        opens.push_back(NowS() - t);
        copies = std::vector<std::vector<POINT>>();
        floors.push_back(ReadAndCopy(path, kPages * kStrokesPerPage, copies));
        ok = ok && opened->GetManager()->GetPageCount() == kPages
             && opened->GetManager()->GetPages().GetTail()->GetShapeCount() == kStrokesPerPage;
    }
    const long long bytes = FileSize(path);
    delete opened;

    // The save against its floor, both reading the warm strokes of source.
    const CString floorPath = path + L".floor";
    std::vector<BYTE> buffer;
    const auto writeFloor = [&] {
        return bench::WriteFloor(floorPath, static_cast<size_t>(std::max(0LL, bytes)), kPages * kStrokesPerPage,
                                 [&](auto copy) { bench::ForEachPageStroke(*source->GetManager(), copy); }, buffer);
    };
    ok = writeFloor() && ok; // untimed: the buffer's pages are touched once
    const bench::Ratios saveVsFloor = bench::Interleave(
        kSaveRounds,
        [&] {
            const double t = bench::NowMs();
            ok = source->OnSaveDocument(path) && ok;
            return bench::NowMs() - t;
        },
        [&] {
            const double t = bench::NowMs();
            ok = writeFloor() && ok;
            return bench::NowMs() - t;
        });
    ::DeleteFileW(floorPath);
    delete source;

    // The open against its floor, each in a fresh process of its own.
    const std::wstring file = L"\"" + std::wstring(static_cast<LPCWSTR>(path)) + L"\" " +
                              std::to_wstring(kPages * kStrokesPerPage);
    bool childrenOk = true;
    std::vector<double> openBytes;
    const auto child = [&](const wchar_t* side) {
        std::string output;
        const double seconds = bench::RunSelfForSeconds(std::wstring(side) + L" " + file, &output);
        childrenOk = childrenOk && seconds > 0;
        const size_t at = output.find("bytes_per_stroke ");
        if (at != std::string::npos)
            openBytes.push_back(std::atof(output.c_str() + at + 17));
        return seconds * 1000;
    };
    const bench::Ratios fresh = bench::Interleave(
        kFreshRounds, [&] { return child(L"--open"); }, [&] { return child(L"--floor"); });
    // The same with the first writes to fresh memory taken out of both.
    const bench::Ratios warm = bench::Interleave(
        kFreshRounds, [&] { return child(L"--open-again"); }, [&] { return child(L"--floor-again"); });

    // Ten times the strokes on ten times the pages against ten opens of the
    // document above.
    const int nMillion = 10 * kPages * kStrokesPerPage;
    const bench::Ratios million =
        bench::TenTimesAgainstTenOpens(kMillionRounds, std::wstring(temp) + L"qv_qvx_bench_million.qvx", nMillion,
                                       static_cast<LPCWSTR>(path), kPages * kStrokesPerPage, childrenOk);
    ok = ok && childrenOk;
    ::DeleteFileW(path);

    const double save = Median(saves), open = Median(opens);
    std::printf("qvx document: %d pages, %d strokes of %d points, file %.2f MB%s\n", kPages,
                kPages * kStrokesPerPage, kPoints, bytes / 1e6, ok ? "" : " (FAILED to save or open)");
    std::printf("  save %.3f s, open %.3f s (median of %d rounds)\n", save, open, kRounds);
    bench::Describe("save against the write floor (the same bytes, every stroke's points copied into one buffer, "
                    "written in large pieces through the same temporary file)",
                    saveVsFloor);
    bench::Metric("qvx_document_save_vs_write", saveVsFloor.Median(), "ratio", "<=", 2);
    // Absolute times move with the machine's load: shown, not judged.
    std::printf("metric qvx_document_save %.3f s target >= 0\n", save);
    std::printf("metric qvx_document_open %.3f s target >= 0\n", open);
    bench::Describe("open against reading the file in large pieces and copying every stroke's points, each in a "
                    "fresh process",
                    fresh);
    std::printf("metric qvx_document_open_vs_read_and_copy %.2f ratio target <= 2\n", fresh.Median());
    std::printf("metric qvx_document_open_fresh_process %.3f s target >= 0\n", bench::Quantile(fresh.a, 0.5) / 1000);
    bench::Describe("the same, each run three times in its fresh process and the last run timed (memory given back "
                    "by the runs before, so no first writes to fresh memory)",
                    warm);
    std::printf("metric qvx_document_open_vs_read_and_copy_warm %.2f ratio target <= 2\n", warm.Median());
    std::printf("metric qvx_document_open_warm %.3f s target >= 0\n", bench::Quantile(warm.a, 0.5) / 1000);
    char millionWhat[160];
    std::snprintf(millionWhat, sizeof millionWhat,
                  "open of %d strokes on %d pages against ten opens of the document above, each in a fresh process",
                  nMillion, 10 * kPages);
    bench::Describe(millionWhat, million);
    std::printf("metric qvx_document_open_ten_times_vs_ten_opens %.2f ratio target <= 1.2\n", million.Median());
    // The working set an open in a fresh process adds, over the strokes.
    std::printf("metric qvx_document_open_memory_per_stroke %.0f bytes target >= 0\n", bench::Quantile(openBytes, 0.5));
    std::printf("  the floor in this process, in memory freed just before: %.3f s\n", Median(floors));
    std::printf("metric qvx_document_open_vs_warm_read_and_copy %.2f ratio target >= 0\n", open / Median(floors));
    std::printf("metric qvx_document_file_size %.2f MB target >= 0\n", bytes / 1e6);
    return ok ? 0 : 1;
}
