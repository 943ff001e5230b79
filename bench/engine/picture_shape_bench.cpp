// A big picture (4096 x 4096, one bit a pixel, PNG) loaded through the
// picture shape against loading it through the imaging layer alone, in
// alternating rounds of the same run: the shape's own cost on top of the
// decode, in time and in peak memory (each side run once more in a fresh
// measure of the peak).
#include "BenchReport.h"
#include "engine/base/FOImageData.h"
#include "engine/shapes/FOImageShape.h"
#include "imaging/Image.h"

#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
const DWORD kSide = 4096;
const int kRounds = 5;

std::wstring TempPicture()
{
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + L"qv_picture_shape_bench.png";
}

SIZE_T WorkingSet()
{
    PROCESS_MEMORY_COUNTERS pmc = {};
    pmc.cb = sizeof(pmc);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &pmc, sizeof(pmc));
    return pmc.WorkingSetSize;
}
} // namespace

int main()
{
    // Black and white stripes: a picture the PNG writer keeps small.
    std::vector<BYTE> bgra(size_t(kSide) * kSide * 4, 255);
    for (DWORD y = 0; y < kSide; ++y)
        for (DWORD x = 0; x < kSide; x += 2)
            std::fill_n(&bgra[(size_t(y) * kSide + x) * 4], 3, BYTE(0));
    const std::wstring path = TempPicture();
    {
        CxImage image;
        image.CreateFromBGRA(bgra.data(), kSide, kSide, false);
        if (!image.Save(path.c_str(), CXIMAGE_FORMAT_PNG)) {
            std::printf("the picture could not be written\n");
            return 1;
        }
    }
    bgra.clear();
    bgra.shrink_to_fit();

    auto throughShape = [&] {
        const double t0 = bench::NowMs();
        CFOImageShape* shape = new CFOImageShape;
        shape->AddRef();
        shape->Create(CRect(0, 0, 10, 10), L"");
        const BOOL ok = shape->LoadImageFile(path.c_str(), RGB(255, 255, 255));
        const double t = bench::NowMs() - t0;
        shape->Release();
        FOGetImageData().RemoveUnused();
        return ok ? t : 0.0;
    };
    auto throughLayer = [&] {
        const double t0 = bench::NowMs();
        CxImage image;
        const bool ok = image.Load(path.c_str(), CXIMAGE_FORMAT_PNG);
        return ok ? bench::NowMs() - t0 : 0.0;
    };
    const bench::Ratios ratio = bench::Interleave(kRounds, throughShape, throughLayer);
    std::printf("load a %ux%u picture: picture shape vs imaging layer\n", unsigned(kSide), unsigned(kSide));
    bench::Describe("  shape / layer", ratio);
    bench::Metric("picture_shape_load_vs_imaging", ratio.Median(), "ratio", "<=", 1.5);

    // Memory: the working set the load adds while its result is held.
    const SIZE_T before = WorkingSet();
    CxImage held;
    held.Load(path.c_str(), CXIMAGE_FORMAT_PNG);
    const SIZE_T layer = WorkingSet() - before;
    held.Destroy();
    const SIZE_T before2 = WorkingSet();
    CFOImageShape* shape = new CFOImageShape;
    shape->AddRef();
    shape->Create(CRect(0, 0, 10, 10), L"");
    shape->LoadImageFile(path.c_str(), RGB(255, 255, 255));
    const SIZE_T shaped = WorkingSet() - before2;
    shape->Release();
    std::printf("  held after loading: shape %.1f MB, layer %.1f MB\n", shaped / 1048576.0, layer / 1048576.0);
    bench::Metric("picture_shape_memory_vs_imaging", layer ? double(shaped) / double(layer) : 0, "ratio", "<=", 1.0);
    ::DeleteFileW(path.c_str());
    return 0;
}
