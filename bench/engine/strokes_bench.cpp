// Many strokes through the archive: pages of 1,000, 10,000 and 100,000
// free lines of 50 points each (free-hand-like walks) stored into a memory
// file and loaded back into a new shape list, as saving and opening a page
// does.
//
// First, in a process that has freed nothing yet, the largest page is built,
// stored and loaded once, the built page kept, so that the load takes memory
// nobody used before: the working set the loaded page adds, over the shape
// count, is its memory per shape (touched pages only, as a user's page takes
// them).
//
// The load is compared with its floor: the same page, stored in a file, read
// in large pieces and every stroke's points copied into an array of its
// own. Both sides run in fresh processes of their own (the benchmark starts
// itself again with "--open <file> <strokes>" or "--floor <file> <strokes>"),
// alternating, and the median of the per-round ratios counts: each side then
// pays a fresh process's first writes to its memory, which on a virtual
// machine cost many times a write to memory used before. The same pair runs
// again with those first writes taken out of both sides ("--open-again",
// "--floor-again": each child does its work three times, each run giving its
// memory back, and times the last, the program's load arenas taken up front;
// see bench/support/FreshProcess.h), so that the ratio holds whatever fresh
// memory costs on the machine. The floor as it runs in this process (in the
// memory the first load gave back) is shown beside them.
//
// A page of ten times the largest is written by a child of its own
// ("--write <file> <strokes>", so that no page larger than the largest ever
// lives in this process) and loaded in fresh processes against ten loads of
// the largest page: the load's cost per stroke must stay flat however large
// the page.
//
// The largest page's store is compared with its floor in this process: the
// page stored through an archive into a file, against the same number of
// bytes, every stroke's points copied into one buffer and written in large
// pieces (bench/support/FileFloors.h), both through the temporary file a save
// takes, alternating over interleaved rounds.
//
// Then the three sizes run in interleaved rounds, so that every size meets a
// heap the others have used and freed; each round loads 100,000 strokes in
// pages of its size (see Round). The load time per stroke of the largest
// page over that of the smallest, per round, shows whether loading stays flat
// however long the program has run and however large the page; times are
// medians over the rounds.
//
// An optional argument caps the largest page (a slow heap needs minutes for
// 100,000 shapes).
#include "bench/support/BenchReport.h"
#include "bench/support/FileFloors.h"
#include "bench/support/FreshProcess.h"
#include "engine/lines/FOFreeLineShape.h"
#include "engine/base/FOCompList.h"
#include "engine/base/FOObjectFile.h"
#include "framework/Archive.h"
#include "framework/File.h"
#include "framework/MemFile.h"

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {
const int kPoints = 50;
const int kRounds = 5;
// Rounds of the fresh-process comparison (one load and one floor each).
const int kFreshRounds = 7;
// Rounds of the store's comparison with its floor.
const int kStoreRounds = 9;
// Rounds of the load of ten times the largest page against ten loads of it.
const int kMillionRounds = 3;
// The most memory a loaded stroke may take.
const double kStrokeMemoryTarget = 800;
// What the document's reader asks of the file at a time.
const int kReadBufferSize = 1 << 20;
const int kPageWidth = 1920;
const int kPageHeight = 1080;

double NowSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

PROCESS_MEMORY_COUNTERS Memory()
{
    PROCESS_MEMORY_COUNTERS pmc = {};
    pmc.cb = sizeof(pmc);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof(pmc));
    return pmc;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A page of n strokes, each a walk of small random steps as a pen makes.
void BuildPage(CFOCompList& page, int n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> startX(100, kPageWidth - 100), startY(100, kPageHeight - 100), step(-6, 6);
    POINT pts[kPoints];
    for (int i = 0; i < n; ++i)
    {
        POINT p = {startX(rng), startY(rng)};
        for (POINT& q : pts)
        {
            p.x += step(rng);
            p.y += step(rng);
            q = p;
        }
        CFOFreeLineShape* pShape = new CFOFreeLineShape;
        pShape->SetPoints(pts, kPoints);
        pShape->UpdateComp();
        page.AddTail(pShape);
    }
}

double Store(const CFOCompList& page, CMemFile& file)
{
    file.SetLength(0);
    const double start = NowSeconds();
    {
        CArchive ar(&file, CArchive::store);
        const_cast<CFOCompList&>(page).Serialize(ar);
        ar.Close();
    }
    return NowSeconds() - start;
}

double Load(CFOCompList& page, CMemFile& file)
{
    file.SeekToBegin();
    const double start = NowSeconds();
    {
        CArchive ar(&file, CArchive::load);
        page.Serialize(ar);
        ar.Close();
    }
    return NowSeconds() - start;
}

// The floor a load is compared with (bench/support/FileFloors.h), timed
// from the file's start.
double ReadAndCopy(CFile& file, int nStrokes, std::vector<std::vector<POINT>>& out)
{
    const double start = NowSeconds();
    bench::ReadAndCopy(file, nStrokes, kPoints, out);
    return NowSeconds() - start;
}

// The page stored through an archive into a file, through the temporary file
// a save takes: what the store's floor is compared with.
double StoreToFile(const CFOCompList& page, const CString& path, bool& ok)
{
    const double start = bench::NowMs();
    CMirrorFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive))
    {
        ok = false;
        return 0;
    }
    {
        CArchive ar(&file, CArchive::store, kReadBufferSize);
        const_cast<CFOCompList&>(page).Serialize(ar);
        ar.Close();
    }
    file.Close();
    return bench::NowMs() - start;
}

// The store against the write floor, alternating in this process, both
// reading the page's warm strokes; each writes a file of its own.
bench::Ratios CompareStore(const CFOCompList& page, int nStrokes, const std::wstring& folder, bool& ok)
{
    const CString storePath = (folder + L"qv_strokes_bench_store.page").c_str();
    const CString floorPath = (folder + L"qv_strokes_bench_store.floor").c_str();
    StoreToFile(page, storePath, ok); // untimed: the file's size, and warm caches on both sides
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    ok = ok && ::GetFileAttributesExW(storePath, GetFileExInfoStandard, &data);
    const size_t bytes = data.nFileSizeLow | (static_cast<size_t>(data.nFileSizeHigh) << 32);
    std::vector<BYTE> buffer;
    const auto floor = [&] {
        return bench::WriteFloor(floorPath, bytes, nStrokes,
                                 [&](auto copy) {
                                     for (POSITION pos = page.GetHeadPosition(); pos;)
                                     {
                                         CFODrawShape* shape = static_cast<CFODrawShape*>(page.GetNext(pos));
                                         copy(shape->GetPointData(), shape->GetPointCount());
                                     }
                                 },
                                 buffer);
    };
    ok = floor() && ok;
    const bench::Ratios r = bench::Interleave(
        kStoreRounds, [&] { return StoreToFile(page, storePath, ok); },
        [&] {
            const double start = bench::NowMs();
            ok = floor() && ok;
            return bench::NowMs() - start;
        });
    ::DeleteFileW(storePath);
    ::DeleteFileW(floorPath);
    return r;
}

// The child's side of the comparisons: the page file loaded into a shape
// list as the document's reader loads it, or read and copied, timed from
// just before the file is opened to just after the read. With again, the
// work runs bench::kWarmRuns times and only the last run is timed: the runs
// before give their memory back, so the last finds it resident and what is
// timed is the work itself, not the system's first writes to fresh memory.
int RunChild(bool load, bool again, const std::wstring& path, int nStrokes)
{
    if (again)
        bench::KeepMemoryWarm();
    double seconds = 0;
    for (int run = again ? bench::kWarmRuns : 1; run > 0; --run)
    {
        CFile file;
        const double start = NowSeconds();
        if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite))
            return 1;
        if (!load)
        {
            std::vector<std::vector<POINT>> copies;
            ReadAndCopy(file, nStrokes, copies);
            seconds = NowSeconds() - start;
            if (static_cast<int>(copies.size()) != nStrokes)
                return 1;
            continue;
        }
        CFOCompList* page = new CFOCompList;
        FOSerializeFile(*page, &file, FALSE); // the engine's reader of object files
        seconds = NowSeconds() - start;
        if (page->GetCount() != nStrokes)
            return 1;
        // The last page is left to the process's end, as a closing program
        // leaves it; an earlier one gives its memory back.
        if (run > 1)
            delete page;
    }
    bench::PrintChildSeconds(seconds);
    return 0;
}

// The child that writes a page of n strokes to path, so that the parent's
// working set never holds a page larger than its own.
int WritePageChild(const std::wstring& path, int nStrokes)
{
    CFOCompList page;
    BuildPage(page, nStrokes, 7);
    bool ok = true;
    StoreToFile(page, path.c_str(), ok);
    if (!ok)
        return 1;
    bench::PrintChildSeconds(0);
    return 0;
}

// Writes what a memory file holds into a new file at path.
bool WriteOut(CMemFile& from, const std::wstring& path)
{
    CFile to;
    if (!to.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite))
        return false;
    from.SeekToBegin();
    std::vector<BYTE> piece(1 << 20);
    for (UINT n; (n = from.Read(piece.data(), static_cast<UINT>(piece.size()))) > 0;)
        to.Write(piece.data(), n);
    to.Close();
    return true;
}

struct Times
{
    std::vector<double> store; // seconds per shape, one per round
    std::vector<double> load;
};

// One round at one size: 100,000 strokes in pages of n, each page built,
// stored into its own memory file and freed, then every page loaded, the
// loaded pages kept until the round ends. A small page thus loads as one of
// many pages a program holds, from a file and into memory that the caches
// no longer hold, just as the one large page does: what differs is only
// the page's size. Times are per stroke, medians over the pages.
//
// The memory files are grown before anything is timed: what is timed is the
// archive and the shapes, not a memory file growing into fresh pages.
void Round(int n, unsigned seed, Times& t)
{
    const int nPages = std::max(1, 100000 / n);
    std::vector<std::unique_ptr<CMemFile>> files;
    for (int i = 0; i < nPages; ++i)
    {
        files.emplace_back(new CMemFile(1 << 16));
        files.back()->SetLength(static_cast<ULONGLONG>(n) * 1024 + 4096);
    }
    std::vector<double> store, load;
    for (int i = 0; i < nPages; ++i)
    {
        CFOCompList page;
        BuildPage(page, n, seed + i);
        store.push_back(Store(page, *files[i]) / n);
    }
    std::vector<std::unique_ptr<CFOCompList>> loaded;
    for (int i = 0; i < nPages; ++i)
    {
        loaded.emplace_back(new CFOCompList);
        load.push_back(Load(*loaded.back(), *files[i]) / n);
        if (loaded.back()->GetCount() != n)
        {
            std::printf("loaded %d shapes of %d\n", loaded.back()->GetCount(), n);
            std::exit(1);
        }
    }
    t.store.push_back(Median(store));
    t.load.push_back(Median(load));
}
}

int main(int argc, char** argv)
{
    const bench::ChildRole role = bench::ChildRoleOf(argc > 3 ? argv[1] : nullptr);
    if (role.bChild)
        return role.bWrite ? WritePageChild(bench::Widen(argv[2]), std::atoi(argv[3]))
                           : RunChild(role.bOpen, role.bAgain, bench::Widen(argv[2]), std::atoi(argv[3]));

    const int nLargest = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 100000;
    const int sizes[] = {1000, std::min(10000, nLargest), nLargest};

    // Memory of a built and a loaded page, before anything was freed.
    double bytesPerShape = 0, builtPerShape = 0, storedPerShape = 0, firstStore = 0, firstLoad = 0;
    double fileMB = 0, floorLoad = 0;
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring pagePath = std::wstring(temp) + L"qv_strokes_bench.page";
    bool written = false;
    bench::Ratios storeVsFloor;
    bool storedOk = true;
    {
        CMemFile file(1 << 16);
        file.SetLength(static_cast<ULONGLONG>(nLargest) * 1024 + 4096);
        fileMB = file.GetLength() / (1024.0 * 1024.0);
        const SIZE_T beforeBuild = Memory().WorkingSetSize;
        CFOCompList page;
        BuildPage(page, nLargest, 1);
        builtPerShape = static_cast<double>(Memory().WorkingSetSize - beforeBuild) / nLargest;
        firstStore = Store(page, file);
        storedPerShape = static_cast<double>(file.GetLength()) / nLargest;
        {
            const SIZE_T before = Memory().WorkingSetSize;
            CFOCompList loaded;
            firstLoad = Load(loaded, file);
            const SIZE_T after = Memory().WorkingSetSize;
            bytesPerShape = static_cast<double>(after - before) / nLargest;
        }
        // The floor runs in the memory the loaded page gave back, which is
        // quicker to use than the fresh memory the load had: the comparison
        // leans against the load, and the peak stays the load's.
        {
            std::vector<std::vector<POINT>> copies;
            floorLoad = ReadAndCopy(file, nLargest, copies);
        }
        written = WriteOut(file, pagePath);
        // The store's comparison keeps only the built page beside its own
        // buffer: the peak stays the load's.
        file.Close();
        storeVsFloor = CompareStore(page, nLargest, temp, storedOk);
    }
    if (!written || !storedOk)
    {
        std::printf("the page could not be written to %ls, or stored beside it\n", pagePath.c_str());
        return 1;
    }
    // The load against its floor, each in a fresh process of its own.
    const std::wstring args = L"\"" + pagePath + L"\" " + std::to_wstring(nLargest);
    bool childrenOk = true;
    const auto child = [&](const wchar_t* side) {
        const double seconds = bench::RunSelfForSeconds(std::wstring(side) + L" " + args);
        childrenOk = childrenOk && seconds > 0;
        return seconds * 1000;
    };
    const bench::Ratios fresh = bench::Interleave(
        kFreshRounds, [&] { return child(L"--open"); }, [&] { return child(L"--floor"); });
    // The same with the first writes to fresh memory taken out of both.
    const bench::Ratios warm = bench::Interleave(
        kFreshRounds, [&] { return child(L"--open-again"); }, [&] { return child(L"--floor-again"); });

    // A page of ten times the strokes against ten loads of the largest.
    const int nMillion = 10 * nLargest;
    const bench::Ratios million = bench::TenTimesAgainstTenOpens(
        kMillionRounds, std::wstring(temp) + L"qv_strokes_bench_million.page", nMillion, pagePath, nLargest,
        childrenOk);
    ::DeleteFileW(pagePath.c_str());
    if (!childrenOk)
        return 1;
    std::printf("first page of %d strokes in a fresh process: store %.3f s, load %.3f s, %.0f bytes stored and "
                "%.0f bytes of working set per stroke loaded (%.0f built)\n",
                nLargest, firstStore, firstLoad, storedPerShape, bytesPerShape, builtPerShape);

    Times times[3];
    std::vector<double> ratios;
    for (int r = 0; r < kRounds; ++r)
    {
        for (int s = 0; s < 3; ++s)
            Round(sizes[s], 1000u * (r * 3 + s), times[s]);
        ratios.push_back(times[2].load.back() / times[0].load.back());
    }
    for (int s = 0; s < 3; ++s)
        std::printf("%7d strokes of %d points: store %.2f us, load %.2f us per stroke (%.3f s and %.3f s)\n", sizes[s],
                    kPoints, Median(times[s].store) * 1e6, Median(times[s].load) * 1e6,
                    Median(times[s].store) * sizes[s], Median(times[s].load) * sizes[s]);
    const double peakMB = Memory().PeakWorkingSetSize / (1024.0 * 1024.0);
    std::printf("load time per stroke, %d against 1,000 strokes: %.2f (median of %d interleaved rounds)\n", nLargest,
                Median(ratios), kRounds);
    std::printf("peak working set %.0f MB\n", peakMB);

    const double coordinates = kPoints * 8.0;
    bench::Describe("load of the page file against reading it in large pieces and copying every stroke's points, "
                    "each in a fresh process",
                    fresh);
    std::printf("first load against the floor in this process, in memory the load gave back: %.3f s and %.3f s\n",
                firstLoad, floorLoad);
    bench::Describe("the same, each run three times in its fresh process and the last run timed (memory given back "
                    "by the runs before, so no first writes to fresh memory)",
                    warm);
    char millionWhat[160];
    std::snprintf(millionWhat, sizeof millionWhat,
                  "load of %d strokes against ten loads of %d strokes, each in a fresh process", nMillion, nLargest);
    bench::Describe(millionWhat, million);
    bench::Describe("store of the largest page into a file against the write floor (the same bytes, every stroke's "
                    "points copied into one buffer, written in large pieces through the same temporary file)",
                    storeVsFloor);
    bench::Metric("strokes_store_vs_write", storeVsFloor.Median(), "ratio", "<=", 2);
    // Absolute times move with the machine's load: shown, not judged.
    std::printf("metric strokes_store_largest %.3f s target >= 0\n", Median(times[2].store) * nLargest);
    std::printf("metric strokes_load_largest %.3f s target >= 0\n", Median(times[2].load) * nLargest);
    std::printf("metric strokes_load_vs_read_and_copy %.2f ratio target <= 2\n", fresh.Median());
    std::printf("metric strokes_load_vs_read_and_copy_warm %.2f ratio target <= 2\n", warm.Median());
    std::printf("metric strokes_load_fresh_process %.3f s target >= 0\n", bench::Quantile(fresh.a, 0.5) / 1000);
    std::printf("metric strokes_load_warm %.3f s target >= 0\n", bench::Quantile(warm.a, 0.5) / 1000);
    std::printf("metric strokes_load_ten_times_vs_ten_loads %.2f ratio target <= 1.2\n", million.Median());
    std::printf("metric strokes_load_vs_warm_read_and_copy %.2f ratio target >= 0\n", firstLoad / floorLoad);
    std::printf("metric strokes_memory_per_stroke %.0f bytes target <= %.0f\n", bytesPerShape, kStrokeMemoryTarget);
    std::printf("metric strokes_load_flatness %.2f ratio target <= 1.2\n", Median(ratios));
    std::printf("metric strokes_memory_beyond_coordinates %.0f bytes target <= 1000\n", bytesPerShape - coordinates);
    // At most the built page (at the per-stroke target), its memory file and
    // the loaded page live at once, beside the program's own 64 MB: the
    // archive and the benchmark must hold nothing more.
    std::printf("metric strokes_peak_working_set %.0f MB target <= %.0f\n", peakMB,
                (kStrokeMemoryTarget + 1400.0) * nLargest / (1024.0 * 1024.0) + fileMB + 64);
    return 0;
}
