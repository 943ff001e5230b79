// Saving and loading a whole document: 200 pages holding 100,000 pen strokes
// (free lines) of 50 points each, written through the page manager's
// safe-save file and read back into a new manager; and a small document of
// 25 pages of 200 strokes each. Each is timed over several rounds and the
// median reported, with the file size and the rate.
//
// The same document is also written to and read from memory (an archive
// over a memory file), which leaves out the disk and the safe-save file and
// shows what the archive and the objects themselves cost.
//
// The whole document's save and load are compared with their floors (see
// bench/support/FileFloors.h), side by side in the same run: the save and the
// write floor alternate in this process, both reading warm strokes; the load
// and the read-and-copy floor each run in a fresh process of their own (the
// benchmark starts itself again with "--load <file> <strokes>" or "--floor
// <file> <strokes>"), alternating, so that both pay a fresh process's first
// writes to its memory. The load pair runs again with those first writes
// taken out of both sides ("--load-again", "--floor-again": each child works
// three times, each run giving its memory back, and times the last, the
// program's load arenas taken up front; see bench/support/FreshProcess.h),
// so that the ratio holds whatever fresh memory costs on the machine. The median of the per-round ratios counts, so
// that a busy machine moves both sides of a round alike.
//
// Memory: every load builds all its pages and strokes in fresh memory (the
// manager of the previous round is deleted first, so the heap may reuse its
// blocks); every save reads objects that are warm from the build or load.
#include "bench/support/BenchReport.h"
#include "bench/support/FileFloors.h"
#include "bench/support/FreshProcess.h"
#include "engine/lines/FOFreeLineShape.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/model/FOMultiPageModelManager.h"
#include "framework/Archive.h"
#include "framework/MemFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {
const int kPoints = 50;
// Rounds of each comparison with a floor (one of each side per round).
const int kCompareRounds = 9;
const int kFreshRounds = 7;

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

// A wavy stroke of 50 points starting at (x, y).
CFOFreeLineShape* NewStroke(int x, int y, int nSeed)
{
    POINT pts[kPoints];
    for (int i = 0; i < kPoints; ++i)
    {
        pts[i].x = x + i * 4;
        pts[i].y = y + ((i * 7 + nSeed) % 13) - 6;
    }
    CFOFreeLineShape* p = new CFOFreeLineShape;
    p->AddRef();
    p->SetPointArray(pts, kPoints);
    return p;
}

CFOMultiPageModelManager* BuildDocument(int nPages, int nStrokesPerPage)
{
    CFOMultiPageModelManager* pManager = new CFOMultiPageModelManager;
    for (int page = 0; page < nPages; ++page)
    {
        CFOMultiPageModel* pPage = pManager->AddNewPage(CString());
        for (int i = 0; i < nStrokesPerPage; ++i)
        {
            CFOFreeLineShape* p = NewStroke((i % 20) * 220, (i / 20) * 30, i);
            pPage->InsertShape(p);
            p->Release();
        }
        pPage->ClearUndoRedo();
    }
    return pManager;
}

long long FileSize(const CString& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExW(path, GetFileExInfoStandard, &data))
        return -1;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

struct Result
{
    double save = 0;
    double load = 0;
    double memSave = 0;
    double memLoad = 0;
    double areas = 0;
    long long bytes = 0;
    bool ok = true;
};

// The save against the write floor, alternating in this process; the floor
// writes a file of its own beside the document's, of the same size.
bench::Ratios CompareSave(const CFOMultiPageModelManager& document, int nStrokes, const CString& path, bool& ok)
{
    const size_t bytes = static_cast<size_t>(std::max(0LL, FileSize(path)));
    const CString floorPath = path + L".floor";
    std::vector<BYTE> buffer;
    const auto floor = [&] {
        return bench::WriteFloor(floorPath, bytes, nStrokes,
                                 [&](auto copy) { bench::ForEachPageStroke(document, copy); }, buffer);
    };
    ok = floor() && ok; // untimed: the buffer's pages are touched once, as the save's objects were
    const bench::Ratios r = bench::Interleave(
        kCompareRounds,
        [&] {
            const double t = bench::NowMs();
            ok = const_cast<CFOMultiPageModelManager&>(document).SaveToFile(path) && ok;
            return bench::NowMs() - t;
        },
        [&] {
            const double t = bench::NowMs();
            ok = floor() && ok;
            return bench::NowMs() - t;
        });
    ::DeleteFileW(floorPath);
    return r;
}

// The child's side of the load comparison: the file loaded into a new
// manager, or read and copied, timed from just before the file is opened to
// just after the read. With again, the work runs bench::kWarmRuns times and
// only the last run is timed: the runs before give their memory back, so
// that what is timed is the work, not the first writes to fresh memory.
int RunChild(bool load, bool again, const CString& path, int nStrokes)
{
    if (again)
        bench::KeepMemoryWarm();
    double seconds = 0;
    for (int run = again ? bench::kWarmRuns : 1; run > 0; --run)
    {
        const double start = NowS();
        if (!load)
        {
            CFile file;
            if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
                return 1;
            std::vector<std::vector<POINT>> copies;
            bench::ReadAndCopy(file, nStrokes, kPoints, copies);
            file.Close();
            seconds = NowS() - start;
            if (static_cast<int>(copies.size()) != nStrokes)
                return 1;
            continue;
        }
        CFOMultiPageModelManager* pLoaded = new CFOMultiPageModelManager;
        if (!pLoaded->LoadFromFile(path))
            return 1;
        seconds = NowS() - start;
        int nShapes = 0;
        for (POSITION pos = pLoaded->GetPages().GetHeadPosition(); pos;)
            nShapes += pLoaded->GetPages().GetNext(pos)->GetShapeCount();
        if (nShapes != nStrokes)
            return 1;
        // The last manager is left to the process's end, as a closing
        // program leaves it.
        if (run > 1)
            delete pLoaded;
    }
    bench::PrintChildSeconds(seconds);
    return 0;
}

Result Measure(int nPages, int nStrokesPerPage, int nRounds, const CString& path, bench::Ratios* saveVsFloor = nullptr)
{
    CFOMultiPageModelManager* pDocument = BuildDocument(nPages, nStrokesPerPage);
    std::vector<double> saves, loads, memSaves, memLoads;
    Result r;
    CFOMultiPageModelManager* pLoaded = nullptr;
    for (int round = 0; round < nRounds; ++round)
    {
        double t = NowS();
        r.ok = pDocument->SaveToFile(path) && r.ok;
        saves.push_back(NowS() - t);

        delete pLoaded;
        pLoaded = new CFOMultiPageModelManager;
        t = NowS();
        r.ok = pLoaded->LoadFromFile(path) && r.ok;
        loads.push_back(NowS() - t);
        r.ok = r.ok && pLoaded->GetPageCount() == nPages &&
               pLoaded->GetPages().GetTail()->GetShapeCount() == nStrokesPerPage;

        CMemFile memory(1 << 20);
        t = NowS();
        {
            CArchive ar(&memory, CArchive::store);
            pDocument->Serialize(ar);
            ar.Close();
        }
        memSaves.push_back(NowS() - t);

        delete pLoaded;
        pLoaded = new CFOMultiPageModelManager;
        memory.SeekToBegin();
        t = NowS();
        {
            CArchive ar(&memory, CArchive::load);
            pLoaded->Serialize(ar);
            ar.Close();
        }
        memLoads.push_back(NowS() - t);
    }
    // Loading leaves every stroke's hit area to its first use; this is what
    // building them all would cost.
    const double t = NowS();
    for (POSITION pos = pLoaded->GetPages().GetHeadPosition(); pos;)
    {
        const CFOShapeList& shapes = pLoaded->GetPages().GetNext(pos)->GetShapes();
        for (POSITION at = shapes.GetHeadPosition(); at;)
            shapes.GetNext(at)->UpdateComp();
    }
    r.areas = NowS() - t;
    delete pLoaded;
    if (saveVsFloor)
        *saveVsFloor = CompareSave(*pDocument, nPages * nStrokesPerPage, path, r.ok);
    delete pDocument;
    r.save = Median(saves);
    r.load = Median(loads);
    r.memSave = Median(memSaves);
    r.memLoad = Median(memLoads);
    r.bytes = FileSize(path);
    return r;
}

void Print(const char* what, int nPages, int nStrokes, const Result& r)
{
    const double mb = r.bytes / 1e6;
    std::printf("%s: %d pages, %d strokes of %d points, file %.2f MB%s\n", what, nPages, nStrokes, kPoints, mb,
                r.ok ? "" : " (FAILED to save or load)");
    std::printf("  file:   save %.3f s (%.1f MB/s), load %.3f s (%.1f MB/s)\n", r.save, mb / r.save, r.load,
                mb / r.load);
    std::printf("  memory: save %.3f s (%.1f MB/s), load %.3f s (%.1f MB/s)\n", r.memSave, mb / r.memSave,
                r.memLoad, mb / r.memLoad);
    std::printf("  building every stroke's hit area afterwards (left to first use): %.3f s\n", r.areas);
}
}

int main(int argc, char** argv)
{
    const bench::ChildRole role = bench::ChildRoleOf(argc > 3 ? argv[1] : nullptr, "--load");
    if (role.bChild && !role.bWrite)
        return RunChild(role.bOpen, role.bAgain, CString(bench::Widen(argv[2]).c_str()), std::atoi(argv[3]));

    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    const CString path = CString(temp) + L"qv_document_bench.qvp";

    const Result small = Measure(25, 200, 9, path);
    bench::Ratios saveVsFloor;
    Result large = Measure(200, 500, 3, path, &saveVsFloor);

    // The load against its floor, each in a fresh process of its own; the
    // file is the whole document's, as its last save left it.
    const int nLargeStrokes = 200 * 500;
    const std::wstring args =
        L"\"" + std::wstring(static_cast<LPCWSTR>(path)) + L"\" " + std::to_wstring(nLargeStrokes);
    const auto child = [&](const wchar_t* side) {
        const double seconds = bench::RunSelfForSeconds(std::wstring(side) + L" " + args);
        large.ok = large.ok && seconds > 0;
        return seconds * 1000;
    };
    const bench::Ratios loadVsFloor = bench::Interleave(
        kFreshRounds, [&] { return child(L"--load"); }, [&] { return child(L"--floor"); });
    // The same with the first writes to fresh memory taken out of both.
    const bench::Ratios warmVsFloor = bench::Interleave(
        kFreshRounds, [&] { return child(L"--load-again"); }, [&] { return child(L"--floor-again"); });
    ::DeleteFileW(path);

    Print("small document", 25, 25 * 200, small);
    Print("whole document", 200, 200 * 500, large);
    bench::Describe("whole document's save against the write floor (the same bytes, every stroke's points copied "
                    "into one buffer, written in large pieces through the same temporary file)",
                    saveVsFloor);
    bench::Describe("whole document's load against reading the file in large pieces and copying every stroke's "
                    "points, each in a fresh process",
                    loadVsFloor);
    bench::Describe("the same, each run three times in its fresh process and the last run timed (memory given back "
                    "by the runs before, so no first writes to fresh memory)",
                    warmVsFloor);
    bench::Metric("document_save_vs_write", saveVsFloor.Median(), "ratio", "<=", 2);
    bench::Metric("document_load_vs_read_and_copy", loadVsFloor.Median(), "ratio", "<=", 2);
    bench::Metric("document_load_vs_read_and_copy_warm", warmVsFloor.Median(), "ratio", "<=", 2);
    // Absolute times move with the machine's load: shown, not judged.
    std::printf("metric document_save %.3f s target >= 0\n", large.save);
    std::printf("metric document_load %.3f s target >= 0\n", large.load);
    std::printf("metric document_load_fresh_process %.3f s target >= 0\n", bench::Quantile(loadVsFloor.a, 0.5) / 1000);
    std::printf("metric document_file_size %.2f MB target >= 0\n", large.bytes / 1e6);
    std::printf("metric document_save_rate %.1f MB/s target >= 0\n", large.bytes / 1e6 / large.save);
    std::printf("metric document_load_rate %.1f MB/s target >= 0\n", large.bytes / 1e6 / large.load);
    std::printf("metric document_memory_save %.3f s target >= 0\n", large.memSave);
    std::printf("metric document_memory_load %.3f s target >= 0\n", large.memLoad);
    std::printf("metric document_load_area_rebuild %.3f s target >= 0\n", large.areas);
    std::printf("metric small_document_save %.4f s target <= 0.05\n", small.save);
    std::printf("metric small_document_load %.4f s target <= 0.05\n", small.load);
    return small.ok && large.ok ? 0 : 1;
}
