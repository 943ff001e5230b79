// The tool box must keep up with a large page: a page of 500 items opens,
// lays itself out and paints within a few times the same window opened with
// an empty page (which paints only its background), and its .trs file of
// 500 items loads within 50 ms beside a raw read of its bytes.
#include "BenchReport.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/base/FOScreenDepth.h"
#include "engine/toolbox/FOToolBoxPage.h"
#include "engine/toolbox/FOToolBoxPageWnd.h"
#include "framework/File.h"
#include "framework/Wnd.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {
const int kItems = 500;
const int kRounds = 21;
// The page of 500 items opened, laid out and painted, over the same window
// opened with an empty page: the window's making is the machine's, the rest
// the tool box's.
const double kOpenOverEmpty = 3;

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void Fill(CFOToolBoxPage& page)
{
    HICON hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    for (int i = 0; i < kItems; ++i)
    {
        CFOToolBoxItem* pItem = new CFOToolBoxItem;
        pItem->m_strCaption.Format(L"Item %d", i);
        pItem->GetIcon().CreateFromIcon(hIcon, RGB(255, 255, 255));
        page.m_items.AddTail(pItem);
    }
}
}

int main()
{
    FOInit();
    wchar_t szTemp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, szTemp);
    const CString strPath = CString(szTemp) + L"toolbox_bench.trs";
    {
        CFOToolBoxPage page;
        Fill(page);
        if (!page.SaveToFile(strPath))
        {
            std::printf("the page could not be saved\n");
            return 1;
        }
    }

    // Loading the file, beside reading its bytes raw.
    std::vector<double> load, raw;
    for (int r = 0; r < kRounds; ++r)
    {
        double t0 = bench::NowMs();
        {
            CFile file;
            if (file.Open(strPath, CFile::modeRead | CFile::shareDenyWrite))
            {
                std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
                file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
            }
        }
        raw.push_back(bench::NowMs() - t0);
        t0 = bench::NowMs();
        CFOToolBoxPage page;
        const BOOL bLoaded = page.LoadFromFile(strPath);
        load.push_back(bench::NowMs() - t0);
        if (!bLoaded || page.m_items.GetCount() != kItems)
        {
            std::printf("the page did not load whole\n");
            return 1;
        }
        page.m_strPath.Empty();
    }
    std::printf("raw read of the file (floor): %.3f ms\n", bench::Quantile(raw, 0.5));
    for (int pinned = 0; pinned < 2; ++pinned)
    {
        // Where the load's time goes: making the items alone, each reading
        // the screen's depth for its icon, and as a load makes them, all
        // taking one reading.
        std::unique_ptr<CFOScreenDepthScope> pScope(pinned ? new CFOScreenDepthScope : nullptr);
        const double t0 = bench::NowMs();
        std::vector<CFOToolBoxItem*> items;
        for (int i = 0; i < kItems; ++i)
            items.push_back(new CFOToolBoxItem);
        const double t1 = bench::NowMs();
        for (CFOToolBoxItem* p : items)
            delete p;
        std::printf("making %d empty items%s: %.3f ms, deleting them: %.3f ms\n", kItems,
                    pinned ? " under one screen reading" : "", t1 - t0, bench::NowMs() - t1);
    }

    // Opening, laying out and painting, beside an empty page in the same window.
    CWnd host;
    host.CreateEx(0, AfxRegisterWndClass(0), L"bench", WS_POPUP | WS_VISIBLE, 0, 0, 400, 600, nullptr, nullptr);
    CFOToolBoxPage page;
    Fill(page);
    CFOToolBoxPage empty;
    std::vector<double> open, floor;
    for (int r = 0; r < kRounds; ++r)
    {
        for (int side = 0; side < 2; ++side)
        {
            const bool bFull = (side == 0) == (r % 2 == 0);
            CFOToolBoxPageWnd wnd;
            const double t0 = bench::NowMs();
            wnd.CreateChild(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 600), &host, 1);
            wnd.SetPage(bFull ? &page : &empty);
            wnd.UpdateWindow();
            Pump();
            (bFull ? open : floor).push_back(bench::NowMs() - t0);
            wnd.DestroyWindow();
        }
    }
    std::printf("an empty page in the same window (floor): %.3f ms\n", bench::Quantile(floor, 0.5));
    host.DestroyWindow();
    ::DeleteFileW(strPath);
    bench::Metric("toolbox_load_500", bench::Quantile(load, 0.5), "ms", "<=", 50);
    bench::TimeAgainstFloor("toolbox_open_paint_500", bench::Quantile(open, 0.5), "toolbox_open_paint_empty_floor",
                            bench::Quantile(floor, 0.5), "toolbox_open_paint_500_vs_empty", kOpenOverEmpty);
    return 0;
}
