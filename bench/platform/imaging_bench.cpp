// Imaging layer speed: decoding a screen-sized PNG and JPEG, and drawing a
// picture smoothed into a screen-sized memory DC (the page background is
// drawn so on every paint), set against GDI's own halftone stretch of the
// same pixels in interleaved rounds.
#include "imaging/Image.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const int kRounds = 9;

// Returns seconds as a double, so callers scale differences by 1000 to get milliseconds. The
// counter's frequency stays fixed while the system runs, so one query on the first call serves all
// later ones.
double Now()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) / double(frequency.QuadPart);
}

// Takes its own copy, so sorting leaves the caller's samples in round order. The vector must not
// be empty; with 9 rounds the result is v[4], the true middle sample.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

CxImage Picture(DWORD width, DWORD height)
{
    // Four bytes a pixel with no padding between rows. Widening to size_t first keeps the product
    // out of 32-bit arithmetic.
    std::vector<BYTE> px(size_t(width) * height * 4);
    for (DWORD y = 0; y < height; ++y)
        for (DWORD x = 0; x < width; ++x) {
            BYTE* p = &px[(size_t(y) * width + x) * 4];
            p[0] = BYTE(x * 255 / width);
            p[1] = BYTE(y * 255 / height);
            // Squares of 40 pixels give hard edges on top of the two gradients: at y = 0, x = 39
            // gives 0 and the value 40, x = 40 gives 1 and the value 200.
            p[2] = BYTE(((x / 40) + (y / 40)) % 2 ? 200 : 40);
            p[3] = 255;
        }
    CxImage image;
    image.CreateFromBGRA(px.data(), width, height, false);
    return image;
}

struct Target
{
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    Target(int w, int h)
    {
        BITMAPINFO info = {};
        // The negative height makes the rows run from the top down.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB};
        void* bits = nullptr;
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // The bitmap the DC came with is kept, because the destructor must select it back before
        // deleting ours: GDI does not delete a bitmap still selected into a DC.
        old = SelectObject(dc, bitmap);
    }
    ~Target()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

} // namespace

int main()
{
    const CxImage screen = Picture(1280, 800);
    const CxImage large = Picture(1920, 1200);
    std::vector<BYTE> png, jpeg;
    screen.Encode(png, CXIMAGE_FORMAT_PNG);
    screen.Encode(jpeg, CXIMAGE_FORMAT_JPG);
    Target target(1280, 800);
    const RECT all = {0, 0, 1280, 800};

    std::vector<double> pngMs, jpegMs, sameMs, againMs, ownMs, gdiMs, ratio;
    BITMAPINFO info = {};
    // Describes the pixels of the large picture for StretchDIBits: 1920 x 1200, top row first, 32
    // bits each.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 1920, -1200, 1, 32, BI_RGB};
    for (int round = 0; round < kRounds; ++round) {
        double t = Now();
        CxImage a(png.data(), png.size(), CXIMAGE_FORMAT_PNG);
        pngMs.push_back((Now() - t) * 1000);
        t = Now();
        CxImage b(jpeg.data(), jpeg.size(), CXIMAGE_FORMAT_JPG);
        jpegMs.push_back((Now() - t) * 1000);
        // A fresh copy each round: the first drawing, not the cached one.
        CxImage fresh = screen;
        fresh.CreateFromBGRA(screen.GetBits(), 1280, 800, false);
        t = Now();
        // Source and target are both 1280 x 800, so this draw involves no change of size.
        fresh.Draw(target.dc, all, nullptr, true);
        sameMs.push_back((Now() - t) * 1000);
        t = Now();
        fresh.Draw(target.dc, all, nullptr, true);
        againMs.push_back((Now() - t) * 1000);
        // Interleaved: our smoothed shrink, then GDI's halftone shrink.
        CxImage big;
        big.CreateFromBGRA(large.GetBits(), 1920, 1200, false);
        t = Now();
        big.Draw(target.dc, all, nullptr, true);
        const double own = (Now() - t) * 1000;
        t = Now();
        SetStretchBltMode(target.dc, HALFTONE);
        StretchDIBits(target.dc, 0, 0, 1280, 800, 0, 0, 1920, 1200, large.GetBits(), &info, DIB_RGB_COLORS, SRCCOPY);
        // GDI may batch calls; flushing before the clock is read counts the stretch itself, not
        // just its queuing.
        GdiFlush();
        const double gdi = (Now() - t) * 1000;
        ownMs.push_back(own);
        gdiMs.push_back(gdi);
        // Both times come from the same round, so a slow spell of the machine tends to weigh on
        // both: 30 ms against 15 ms gives 2.
        ratio.push_back(own / gdi);
        // Checked outside the timed stretches; a failed decode ends the run with code 1 before any
        // metric is printed.
        if (!a.IsValid() || !b.IsValid())
            return 1;
    }
    std::printf("decode PNG %zu KB, JPEG %zu KB of 1280 x 800; draw smoothed into a 1280 x 800 DIB; median of %d\n",
                png.size() / 1024, jpeg.size() / 1024, kRounds);
    std::printf("shrink 1920 x 1200 to 1280 x 800: own %.1f ms, GDI halftone %.1f ms\n", Median(ownMs), Median(gdiMs));
    std::printf("metric decode_png_1280x800 %.1f ms target <= 60\n", Median(pngMs));
    std::printf("metric decode_jpeg_1280x800 %.1f ms target <= 30\n", Median(jpegMs));
    std::printf("metric draw_first_1280x800 %.1f ms target <= 40\n", Median(sameMs));
    std::printf("metric draw_again_1280x800 %.1f ms target <= 10\n", Median(againMs));
    std::printf("metric draw_smooth_shrink_1920x1200 %.1f ms target <= 60\n", Median(ownMs));
    std::printf("metric shrink_own_vs_gdi_halftone %.2f ratio target <= 3\n", Median(ratio));
    return 0;
}
