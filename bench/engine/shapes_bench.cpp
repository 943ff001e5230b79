// Drawing and hit-testing a page of 10,000 filled rectangles with shadows.
// The drawing is timed two ways in alternating rounds of the same run:
// through the engine's shapes, and as the same GDI calls issued directly with
// no shapes at all; the median of the per-round ratios is the engine's
// overhead. Hit-testing sends 100,000 points at all 10,000 shapes, rejecting
// by bounding rectangle before the exact test.
#include "BenchReport.h"
#include "engine/base/FOCompList.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FORectShape.h"
#include "framework/DC.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {
const int kPageWidth = 1920;
const int kPageHeight = 1080;
const int kShapes = 10000;
const int kPoints = 100000;
const int kRounds = 31;
const int kTolerance = 8;

using bench::NowMs;

struct ShapeSample
{
    CRect rect;
    COLORREF fill;
};

// What the engine's rectangle issues for one shape with a solid shadow.
struct DirectShape
{
    POINT pts[4];
    HPEN pen;
    HBRUSH brush;
    COLORREF fill;
};

void DrawDirect(HDC hdc, const std::vector<DirectShape>& shapes, HBRUSH shadowBrush, COLORREF shadowColor)
{
    for (const DirectShape& s : shapes)
    {
        POINT shadow[4];
        for (int i = 0; i < 4; ++i)
            shadow[i] = POINT{s.pts[i].x + 4, s.pts[i].y + 4};
        ::SaveDC(hdc);
        ::SelectObject(hdc, shadowBrush);
        ::SelectObject(hdc, ::GetStockObject(NULL_PEN));
        ::SetBkColor(hdc, shadowColor);
        ::SetTextColor(hdc, 0);
        ::Polygon(hdc, shadow, 4);
        ::RestoreDC(hdc, -1);
        ::SaveDC(hdc);
        ::SelectObject(hdc, s.pen);
        ::SetBkMode(hdc, TRANSPARENT);
        ::SelectObject(hdc, s.brush);
        ::SetBkColor(hdc, s.fill);
        ::SetTextColor(hdc, 0);
        ::SetBkMode(hdc, TRANSPARENT);
        ::Polygon(hdc, s.pts, 4);
        ::RestoreDC(hdc, -1);
    }
}
}

int main()
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> x(0, kPageWidth - 130), y(0, kPageHeight - 130), size(20, 120),
        colour(0, 7);
    const COLORREF palette[8] = {RGB(255, 0, 0),   RGB(0, 160, 0),   RGB(0, 0, 255),   RGB(255, 200, 0),
                                 RGB(0, 200, 200), RGB(200, 0, 200), RGB(128, 64, 0), RGB(90, 90, 90)};
    const COLORREF shadowColor = RGB(160, 160, 160);

    std::vector<ShapeSample> samples;
    for (int i = 0; i < kShapes; ++i)
    {
        const int l = x(rng), t = y(rng);
        samples.push_back(ShapeSample{CRect(l, t, l + size(rng), t + size(rng)), palette[colour(rng)]});
    }

    // The engine's page: a shape list of rectangles.
    CFOCompList page;
    for (const ShapeSample& s : samples)
    {
        CFORectShape* rect = new CFORectShape;
        rect->Create(s.rect, L"");
        CFOCompProperties* p = rect->GetDefaultProperty();
        p->SetFillType(1);
        p->SetFillColor(s.fill);
        p->SetPenWidth(1);
        p->SetPenColor(RGB(0, 0, 0));
        p->SetShadow(TRUE);
        p->SetShadowFillType(1);
        p->SetShadowColor(shadowColor);
        page.AddTail(rect);
    }

    // The same drawing objects for the direct calls, made once as the
    // engine's caches make them once.
    HBRUSH shadowBrush = ::CreateSolidBrush(shadowColor);
    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HBRUSH brushes[8];
    for (int i = 0; i < 8; ++i)
        brushes[i] = ::CreateSolidBrush(palette[i]);
    std::vector<DirectShape> direct;
    for (const ShapeSample& s : samples)
    {
        DirectShape d;
        d.pts[0] = POINT{s.rect.left, s.rect.top};
        d.pts[1] = POINT{s.rect.right, s.rect.top};
        d.pts[2] = POINT{s.rect.right, s.rect.bottom};
        d.pts[3] = POINT{s.rect.left, s.rect.bottom};
        d.pen = pen;
        d.brush = brushes[std::find(palette, palette + 8, s.fill) - palette];
        d.fill = s.fill;
        direct.push_back(d);
    }

    CClientDC screen(nullptr);
    CDC mem;
    mem.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, kPageWidth, kPageHeight);
    CBitmap* pOld = mem.SelectObject(&bitmap);

    // Warm-up: the records fetch their pens and brushes from the caches once.
    for (POSITION pos = page.GetHeadPosition(); pos;)
        static_cast<CFODrawShape*>(page.GetNext(pos))->OnDraw(&mem);
    DrawDirect(mem.m_hDC, direct, shadowBrush, shadowColor);

    auto engine = [&] {
        mem.FillSolidRect(0, 0, kPageWidth, kPageHeight, RGB(255, 255, 255));
        ::GdiFlush();
        const double t0 = NowMs();
        for (POSITION pos = page.GetHeadPosition(); pos;)
            static_cast<CFODrawShape*>(page.GetNext(pos))->OnDraw(&mem);
        ::GdiFlush();
        return NowMs() - t0;
    };
    auto directly = [&] {
        mem.FillSolidRect(0, 0, kPageWidth, kPageHeight, RGB(255, 255, 255));
        ::GdiFlush();
        const double t0 = NowMs();
        DrawDirect(mem.m_hDC, direct, shadowBrush, shadowColor);
        ::GdiFlush();
        return NowMs() - t0;
    };
    const bench::Ratios draw = bench::Interleave(kRounds, engine, directly);
    std::printf("draw %d rectangles with fill and shadow, %dx%d memory DC\n", kShapes, kPageWidth, kPageHeight);
    bench::Describe("  engine / direct GDI", draw);

    // Hit-testing: every point against every shape, the bounding rectangle
    // first, the exact area only for shapes whose rectangle holds the point.
    std::vector<POINT> points;
    std::uniform_int_distribution<int> px(0, kPageWidth - 1), py(0, kPageHeight - 1);
    for (int i = 0; i < kPoints; ++i)
        points.push_back(POINT{px(rng), py(rng)});
    std::vector<CFODrawShape*> shapes;
    for (POSITION pos = page.GetHeadPosition(); pos;)
        shapes.push_back(static_cast<CFODrawShape*>(page.GetNext(pos)));
    auto outside = [](const CRect& rc, const POINT& pt) {
        return pt.x < rc.left - kTolerance || pt.x >= rc.right + kTolerance || pt.y < rc.top - kTolerance ||
               pt.y >= rc.bottom + kTolerance;
    };
    std::printf("hit-test %d points against %d shapes\n", kPoints, kShapes);

    // Walking the shape list, each shape's own rectangle first (read inline
    // from the shape, compared without branches).
    long long hits = 0;
    double h0 = NowMs();
    for (const POINT& pt : points)
    {
        for (POSITION pos = page.GetHeadPosition(); pos;)
        {
            CFODrawShape* shape = static_cast<CFODrawShape*>(page.GetNext(pos));
            if (!shape->IsFarFrom(pt, kTolerance) && shape->GetArea()->PtInArea(pt.x, pt.y, kTolerance))
                ++hits;
        }
    }
    std::printf("  list walk:    %.4f ms per point, %lld hits\n", (NowMs() - h0) / kPoints, hits);

    // The rectangles side by side in one array, as a page keeps them for
    // hit-testing: the rejection runs through memory in order.
    std::vector<CRect> bounds;
    for (CFODrawShape* shape : shapes)
        bounds.push_back(shape->GetPositionRect());
    hits = 0;
    h0 = NowMs();
    for (const POINT& pt : points)
    {
        for (size_t i = 0; i < bounds.size(); ++i)
            if (!outside(bounds[i], pt) && shapes[i]->GetArea()->PtInArea(pt.x, pt.y, kTolerance))
                ++hits;
    }
    const double boundsMs = (NowMs() - h0) / kPoints;
    std::printf("  bounds array: %.4f ms per point, %lld hits\n", boundsMs, hits);

    mem.SelectObject(pOld);
    for (HBRUSH b : brushes)
        ::DeleteObject(b);
    ::DeleteObject(shadowBrush);
    ::DeleteObject(pen);

    bench::RatioMetrics("shapes.draw_ratio", draw, "<=", 1.2);
    bench::Metric("shapes.hit_test", boundsMs, "ms/point", "<", 0.1);
    return 0;
}
