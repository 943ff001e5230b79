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
// Memory: every load builds all its pages and strokes in fresh memory (the
// manager of the previous round is deleted first, so the heap may reuse its
// blocks); every save reads objects that are warm from the build or load.
#include "engine/lines/FOFreeLineShape.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/model/FOMultiPageModelManager.h"
#include "framework/Archive.h"
#include "framework/MemFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {
const int kPoints = 50;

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

Result Measure(int nPages, int nStrokesPerPage, int nRounds, const CString& path)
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

int main()
{
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    const CString path = CString(temp) + L"qv_document_bench.qvp";

    const Result small = Measure(25, 200, 9, path);
    const Result large = Measure(200, 500, 3, path);
    ::DeleteFileW(path);

    Print("small document", 25, 25 * 200, small);
    Print("whole document", 200, 200 * 500, large);
    std::printf("metric document_save %.3f s target <= 0.5\n", large.save);
    std::printf("metric document_load %.3f s target <= 0.5\n", large.load);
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
