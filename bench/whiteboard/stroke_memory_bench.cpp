// The memory of an opened whiteboard document of 100,000 pen strokes of 50
// points (200 pages of 500), for three mixes of pens, each document made by
// the program's own classes and saved as a .qvx file:
//   one pen     every stroke drawn with the same pen;
//   15 pens     the pen tool's strokes (the page names them), the colour and
//               width changing from stroke to stroke over 15 pens;
//   numbered    every stroke's name a number of its own ("Free Line1" ...).
// Each document is opened in a fresh process of its own (the benchmark starts
// itself again with "--open <file> <strokes>"): the working set the open
// adds, over the strokes, is the memory per stroke; then every page is drawn
// once and every stroke hit once at one of its points, as a presenter going
// through the pages does, and the working set after that is set against the
// one after the open. QV_HEAP_CENSUS=1 in the environment adds where the
// bytes go (see PrintCensus).
#include "bench/support/BenchReport.h"
#include "bench/support/FreshProcess.h"
#include "bench/whiteboard/StrokedDocument.h"
#include "engine/lines/FOFreeLineShape.h"
#include "engine/shapes/FOCompProperties.h"
#include "framework/DC.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/SkelvinDoc.h"

#include <mimalloc.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {
const int kPoints = 50;
const int kPages = 200;
const int kStrokesPerPage = 500;
const int kFreeLineType = 37;
const int kPens = 15;

enum class Mix
{
    OnePen,
    FifteenPens,
    Numbered,
};

class QuietDoc : public CSkelvinDoc
{
protected:
    void ReportFileProblem(const CString& text) override { std::printf("problem: %ls\n", (LPCWSTR)text); }
};

SIZE_T WorkingSet()
{
    PROCESS_MEMORY_COUNTERS counters = {sizeof counters};
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
    return counters.WorkingSetSize;
}

void Fill(CSkelvinDoc& doc, Mix mix)
{
    FillWithStrokes(doc, kPages, kStrokesPerPage, kPoints,
                    [mix](CFOMultiPageModel* page, const std::vector<POINT>& points, int seed) {
                        CArray<CPoint> pts;
                        for (const POINT& pt : points)
                            pts.Add(CPoint(pt.x, pt.y));
                        // The pen tool's own creation: the page names the stroke.
                        page->CreateFreeLine(kFreeLineType, pts, FALSE);
                        CFODrawShape* stroke = page->GetShapes().GetTail();
                        CFOCompProperties* record = stroke->GetDefaultProperty();
                        if (mix == Mix::FifteenPens) {
                            const int pen = seed % kPens;
                            record->SetPenColor(RGB(pen * 16, 200 - pen * 8, (pen * 53) % 256));
                            record->SetPenWidth(2 + pen % 4);
                        } else if (mix == Mix::Numbered) {
                            CString name;
                            name.Format(L"Free Line%d", seed + 1);
                            record->SetName(name);
                        }
                    });
}

// With QV_HEAP_CENSUS in the environment, where a stroke's bytes go: the
// blocks the allocator holds for this thread after the open and after the
// use, by block size, per stroke (sizes with fewer than one block for 20
// strokes only in the total). Off by default: the walk reads the heap's
// pages between the two measurements.
bool CountBlock(const mi_heap_t*, const mi_heap_area_t* area, void* block, size_t, void* arg)
{
    if (block)
        ++(*static_cast<std::map<size_t, size_t>*>(arg))[area->block_size];
    return true;
}

void PrintCensus(const char* when, int nStrokes)
{
    if (!std::getenv("QV_HEAP_CENSUS"))
        return;
    std::map<size_t, size_t> blocks;
    mi_heap_visit_blocks(mi_heap_get_default(), true, CountBlock, &blocks);
    double total = 0;
    for (const auto& size : blocks) {
        const double bytes = static_cast<double>(size.first) * size.second / nStrokes;
        total += bytes;
        if (size.second * 20 >= static_cast<size_t>(nStrokes))
            std::printf("census %s: %zu-byte blocks %.3f a stroke, %.1f bytes\n", when, size.first,
                        static_cast<double>(size.second) / nStrokes, bytes);
    }
    std::printf("census %s: %.1f bytes a stroke in all blocks\n", when, total);
}

// One open in this fresh process: the memory per stroke it adds, then every
// page drawn once and every stroke hit once.
int RunChild(const CString& path, int nStrokes)
{
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    CCoreVantor::GetInstance().m_strDataFolder = temp;
    QuietDoc* doc = new QuietDoc;
    const SIZE_T before = WorkingSet();
    const double start = bench::NowMs();
    if (!doc->OnOpenDocument(path) || doc->GetManager()->GetPageCount() != kPages)
        return 1;
    const double seconds = (bench::NowMs() - start) / 1000;
    const SIZE_T opened = WorkingSet();
    PrintCensus("open", nStrokes);

    CWindowDC screen(nullptr);
    CDC dc;
    CBitmap bitmap;
    if (!dc.CreateCompatibleDC(&screen) || !bitmap.CreateCompatibleBitmap(&screen, 1920, 1080))
        return 1;
    CBitmap* old = dc.SelectObject(&bitmap);
    int hit = 0, strokes = 0;
    for (POSITION pos = doc->GetManager()->GetPages().GetHeadPosition(); pos;) {
        CFOMultiPageModel* page = doc->GetManager()->GetPages().GetNext(pos);
        page->DrawShapes(&dc, CRect(0, 0, 5000, 1000));
        for (POSITION at = page->GetShapes().GetHeadPosition(); at;) {
            CFODrawShape* shape = page->GetShapes().GetNext(at);
            if (!dynamic_cast<CFOFreeLineShape*>(shape))
                continue;
            ++strokes;
            hit += page->HitTestShape(shape->GetPoint(kPoints / 2)) != nullptr ? 1 : 0;
        }
    }
    dc.SelectObject(old);
    const SIZE_T used = WorkingSet();
    PrintCensus("used", nStrokes);
    if (strokes != nStrokes || hit != nStrokes)
        return 1;
    std::printf("open_bytes_per_stroke %.1f\n", (static_cast<double>(opened) - before) / nStrokes);
    std::printf("used_vs_open %.4f\n", static_cast<double>(used - before) / static_cast<double>(opened - before));
    bench::PrintChildSeconds(seconds);
    return 0; // the document is left to the process's end, as a closing program leaves it
}

double Figure(const std::string& output, const char* name)
{
    const size_t at = output.find(std::string(name) + " ");
    return at == std::string::npos ? -1 : std::atof(output.c_str() + at + std::strlen(name) + 1);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc > 3 && std::strcmp(argv[1], "--open") == 0)
        return RunChild(CString(bench::Widen(argv[2]).c_str()), std::atoi(argv[3]));

    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    CCoreVantor::GetInstance().m_strDataFolder = temp;
    struct Document
    {
        Mix mix;
        const char* name;
    };
    const Document documents[] = {
        {Mix::OnePen, "one_pen"},
        {Mix::FifteenPens, "15_pens"},
        {Mix::Numbered, "numbered"},
    };
    const int nStrokes = kPages * kStrokesPerPage;
    bool ok = true;
    for (const Document& d : documents) {
        const CString path = CString(temp) + L"qv_stroke_memory.qvx";
        {
            QuietDoc* source = new QuietDoc;
            Fill(*source, d.mix);
            ok = source->OnSaveDocument(path) && ok;
            delete source;
        }
        std::string output;
        const double seconds = bench::RunSelfForSeconds(
            L"--open \"" + std::wstring(static_cast<LPCWSTR>(path)) + L"\" " + std::to_wstring(nStrokes), &output,
            600000);
        ::DeleteFileW(path);
        if (std::getenv("QV_HEAP_CENSUS"))
            std::printf("%s", output.c_str());
        const double perStroke = Figure(output, "open_bytes_per_stroke"), used = Figure(output, "used_vs_open");
        if (seconds <= 0 || perStroke < 0 || used < 0) {
            std::printf("%s: the open failed\n", d.name);
            ok = false;
            continue;
        }
        std::printf("%s: %d strokes, %.0f bytes a stroke after the open, %.3f x that after drawing and hitting "
                    "every stroke\n",
                    d.name, nStrokes, perStroke, used);
        const std::string memory = std::string("stroke_memory_") + d.name;
        bench::Metric(memory.c_str(), perStroke, "bytes", "<=", 800);
        bench::Metric((memory + "_used_vs_open").c_str(), used, "x", "<=", 1.1);
    }
    return ok ? 0 : 1;
}
