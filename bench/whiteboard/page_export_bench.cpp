// The export of a page to a picture file: a 1920 x 1080 board of 10,000 pen
// strokes written as PNG by the page view's export (render the page, hand
// the pixels to the imaging layer, write), against the imaging layer's own
// PNG write of the same pixels, in alternating rounds.
#include "BenchReport.h"
#include "PageViewHost.h"

#include "imaging/Image.h"
#include "whiteboard/app/PageImages.h"

namespace {
const int kRounds = 9;

// The page's strokes drawn with nothing but GDI: a pen of each stroke's
// colour and width and one polyline, on a white 1920 x 1080 bitmap. What any
// program pays to draw these pixels here.
double DrawWithGdiAlone(CFODataModel* page, bool saveEachStroke)
{
    const double t0 = bench::NowMs();
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 1920, 1080);
    HGDIOBJ oldBitmap = ::SelectObject(mem, bitmap);
    RECT all = {0, 0, 1920, 1080};
    ::FillRect(mem, &all, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    CArray<CPoint> points;
    for (POSITION pos = page->GetShapes().GetHeadPosition(); pos;) {
        CFODrawShape* shape = page->GetShapes().GetNext(pos);
        const CFOCompProperties* record = shape->GetDefaultProperty();
        shape->GetPoints(points);
        HPEN pen = ::CreatePen(PS_SOLID, record ? record->GetPenWidth() : 1, record ? record->GetPenColor() : 0);
        if (saveEachStroke)
            ::SaveDC(mem);
        HGDIOBJ oldPen = ::SelectObject(mem, pen);
        ::Polyline(mem, points.GetData(), (int)points.GetSize());
        ::SelectObject(mem, oldPen);
        if (saveEachStroke)
            ::RestoreDC(mem, -1);
        ::DeleteObject(pen);
    }
    ::SelectObject(mem, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
    return bench::NowMs() - t0;
}
} // namespace

int main()
{
    bench::PageViewHost host;
    if (!host.Open(0, 0, 960, 700, 10000, 1920, 1080)) {
        std::printf("the page view could not be made\n");
        return 1;
    }
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    const CString exported = CString(temp) + L"qv_export_bench_page.png";
    const CString plain = CString(temp) + L"qv_export_bench_plain.png";

    // The same pixels the export renders, once, for the imaging layer alone.
    CBitmap bitmap;
    CxImage image;
    if (!host.View().RenderToBitmap(bitmap, nullptr) || !image.CreateFromHBITMAP((HBITMAP)bitmap.GetSafeHandle())) {
        std::printf("the page could not be rendered\n");
        return 1;
    }
    std::printf("page picture %u x %u\n", (unsigned)image.GetWidth(), (unsigned)image.GetHeight());
    const DWORD png = CxImage::GetTypeIdFromName(L"png");

    bool ok = true;
    double render = 0;
    const bench::Ratios r = bench::Interleave(
        kRounds,
        [&] {
            const double t0 = bench::NowMs();
            ok = ExportPage(&host.View(), exported) && ok;
            return bench::NowMs() - t0;
        },
        [&] {
            const double t0 = bench::NowMs();
            ok = image.Save(plain, png) && ok;
            return bench::NowMs() - t0;
        });
    // What the export spends before the imaging layer: drawing the page into
    // the picture it keeps.
    std::vector<double> renders;
    for (int i = 0; i < 5; ++i) {
        CSize size;
        const double t0 = bench::NowMs();
        host.View().RenderPagePixels(size);
        renders.push_back(bench::NowMs() - t0);
    }
    render = bench::Quantile(renders, 0.5);
    // The export with its writer waiting for the whole page, as on a
    // machine of one core: what writing while drawing saves.
    std::vector<double> inTurn;
    host.View().GetPagePicture().SetOverlap(CFOPagePicture::OverlapNever);
    for (int i = 0; i < 5; ++i) {
        const double t0 = bench::NowMs();
        ok = ExportPage(&host.View(), exported) && ok;
        inTurn.push_back(bench::NowMs() - t0);
    }
    host.View().GetPagePicture().SetOverlap(CFOPagePicture::OverlapAuto);
    // The same, with the device context saved and restored around each
    // stroke, as the shapes' drawing does.
    std::vector<double> gdi, gdiSaving;
    for (int i = 0; i < 5; ++i) {
        gdi.push_back(DrawWithGdiAlone(host.View().GetModel(), false));
        gdiSaving.push_back(DrawWithGdiAlone(host.View().GetModel(), true));
    }
    ::DeleteFileW(exported);
    ::DeleteFileW(plain);

    bench::Describe("PNG export of a 10,000-stroke 1920x1080 page against the imaging layer's PNG write", r);
    std::printf("the export with the writer waiting for the whole page: %.1f ms (median of 5)\n",
                bench::Quantile(inTurn, 0.5));
    std::printf("drawing the page alone: %.1f ms; the same strokes with GDI alone: %.1f ms, with a saved and restored "
                "device context per stroke %.1f ms (medians of 5)%s\n",
                render, bench::Quantile(gdi, 0.5), bench::Quantile(gdiSaving, 0.5), ok ? "" : "; a write FAILED");
    bench::RatioMetrics("page_export_png_vs_imaging", r, "<=", 1.5);
    bench::Metric("page_export_png", bench::Quantile(r.a, 0.5), "ms", ">=", 0);
    bench::Metric("page_export_imaging_png_floor", bench::Quantile(r.b, 0.5), "ms", ">=", 0);
    bench::Metric("page_export_gdi_strokes_floor", bench::Quantile(gdi, 0.5), "ms", ">=", 0);
    return ok ? 0 : 1;
}
