// Drawing and hit-testing a page of 10,000 mixed geometric shapes: every
// outline shape, the cube, bevel, corner and can, ellipses and rounded
// rectangles, solid-filled with a one-pixel pen. The drawing is timed two
// ways in alternating rounds: through the shapes, and as the same GDI calls
// made directly from the same points; the median of the per-round ratios is
// the shapes' overhead. Hit-testing asks the page for the shape under each
// of 10,000 points, as a click does.
#include "BenchReport.h"
#include "engine/model/FODataModel.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"
#include "framework/DC.h"

#include <cstdio>
#include <random>
#include <vector>

namespace {
const int kPageWidth = 1920;
const int kPageHeight = 1080;
const int kShapes = 10000;
const int kPoints = 10000;
const int kRounds = 31;

using bench::NowMs;

// Shape types dealt out in turn to the page. A type added here is drawn by DrawDirect as one
// closed polygon unless it gets a case of its own there, so the two sides would stop drawing the
// same figure for any type built from curves or several faces.
const int kTypes[] = {23, 40, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71};

// The faces of the cube, bevel and corner by point index, -1 between faces.
const std::vector<int> kCubeFaces = {0, 1, 5, 4, -1, 4, 5, 6, 7, -1, 5, 1, 2, 6, -1};
// Faces draws only on reaching a -1, so every list has to end with one or its last face is lost.
const std::vector<int> kBevelFaces = {0, 4, 7, 3, -1, 0, 1, 5, 4, -1, 1, 2, 6, 5, -1, 2, 3, 7, 6, -1, 4, 5, 6, 7, -1};
const std::vector<int> kCornerFaces = {0, 1, 2, 3, 4, 5, -1, 2, 4, 3, -1};

// What the direct side needs of one shape, with no object behind it. The brush is one of main's
// eight shared ones, so it is not owned here.
struct DirectShape
{
    int type;
    std::vector<POINT> pts;
    HBRUSH brush;
    COLORREF fill;
};

// Gathers points until a -1, then draws them as one polygon. For kCornerFaces that is a six-point
// face from 0 to 5, then the triangle 2, 4, 3. Later faces paint over earlier ones, so the order
// in the lists matters.
void Faces(HDC hdc, const std::vector<POINT>& pts, const std::vector<int>& faces)
{
    // Nothing checks this bound: a face may have at most 8 points. The longest in the lists has
    // six.
    POINT face[8];
    int n = 0;
    for (int i : faces)
    {
        if (i >= 0)
        {
            face[n++] = pts[i];
            continue;
        }
        ::Polygon(hdc, face, n);
        n = 0;
    }
}

// Expects 20 points: 0 to 12 are a curve of four Bezier segments (1 + 4 * 3), 13 to 19 one of two
// (1 + 2 * 3). The body goes first, so that the fill of the four-segment curve covers the part of
// the body beneath it.
void Can(HDC hdc, const std::vector<POINT>& p)
{
    ::BeginPath(hdc);
    ::MoveToEx(hdc, p[19].x, p[19].y, nullptr);
    ::LineTo(hdc, p[12].x, p[12].y);
    ::LineTo(hdc, p[6].x, p[6].y);
    ::LineTo(hdc, p[13].x, p[13].y);
    ::LineTo(hdc, p[19].x, p[19].y);
    ::PolyBezier(hdc, p.data() + 13, 7);
    ::EndPath(hdc);
    ::StrokeAndFillPath(hdc);
    ::BeginPath(hdc);
    ::PolyBezier(hdc, p.data(), 13);
    ::EndPath(hdc);
    ::StrokeAndFillPath(hdc);
}

// Sets the whole drawing state again for each shape, and that cost counts in the direct time.
// RestoreDC also takes the brush out of the DC, which lets main delete the brushes afterwards.
void DrawDirect(HDC hdc, const std::vector<DirectShape>& shapes, HPEN pen)
{
    for (const DirectShape& s : shapes)
    {
        ::SaveDC(hdc);
        ::SelectObject(hdc, pen);
        ::SetBkMode(hdc, TRANSPARENT);
        ::SelectObject(hdc, s.brush);
        ::SetBkColor(hdc, s.fill);
        ::SetTextColor(hdc, 0);
        ::SetBkMode(hdc, TRANSPARENT);
        switch (s.type)
        {
        // PolyBezier needs a start point plus three for each segment, so the count must be one
        // more than a multiple of three.
        case 23:
            ::BeginPath(hdc);
            ::PolyBezier(hdc, s.pts.data(), static_cast<DWORD>(s.pts.size()));
            ::EndPath(hdc);
            ::StrokeAndFillPath(hdc);
            break;
        case 59: Faces(hdc, s.pts, kCubeFaces); break;
        case 60: Faces(hdc, s.pts, kBevelFaces); break;
        case 61: Faces(hdc, s.pts, kCornerFaces); break;
        case 70: Can(hdc, s.pts); break;
        default: ::Polygon(hdc, s.pts.data(), static_cast<int>(s.pts.size())); break;
        }
        ::RestoreDC(hdc, -1);
    }
}
}

int main()
{
    // The fixed seed repeats the same page and the same hit points from run to run.
    std::mt19937 rng(11);
    // The margin of 330 exceeds the largest size of 320, so every shape stays on the page: the
    // rightmost edge is at most 1590 + 320 = 1910.
    std::uniform_int_distribution<int> x(0, kPageWidth - 330), y(0, kPageHeight - 330), size(20, 320), colour(0, 7);
    const COLORREF palette[8] = {RGB(255, 0, 0),   RGB(0, 160, 0),   RGB(0, 0, 255),   RGB(255, 200, 0),
                                 RGB(0, 200, 200), RGB(200, 0, 200), RGB(128, 64, 0), RGB(90, 90, 90)};
    HBRUSH brushes[8];
    for (int i = 0; i < 8; ++i)
        brushes[i] = ::CreateSolidBrush(palette[i]);
    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));

    CFODataModel page;
    page.SetCanvasRect(CRect(0, 0, kPageWidth, kPageHeight));
    std::vector<CFODrawShape*> shapes;
    std::vector<DirectShape> direct;
    for (int i = 0; i < kShapes; ++i)
    {
        const int nType = kTypes[i % (sizeof(kTypes) / sizeof(kTypes[0]))];
        const int l = x(rng), t = y(rng);
        const int nColour = colour(rng);
        CFODrawShape* pShape = page.DoCreateShapeByType(nType, CRect(l, t, l + size(rng), t + size(rng)), CString());
        if (!pShape)
        {
            std::printf("type %d made no shape\n", nType);
            return 1;
        }
        // These settings must match the pen and brush of the direct side, or the ratio would
        // compare different drawing.
        CFOCompProperties* p = pShape->GetDefaultProperty();
        p->SetFillType(1);
        p->SetFillColor(palette[nColour]);
        p->SetPenWidth(1);
        p->SetPenStyle(PS_SOLID);
        p->SetPenColor(RGB(0, 0, 0));
        p->SetShadow(FALSE);
        p->SetFlat(FALSE);
        page.InsertShape(pShape);
        // Used long after the Release below, so the page must keep its shapes for as long as this
        // list is drawn from.
        shapes.push_back(pShape);
        DirectShape d;
        d.type = nType;
        d.pts.assign(pShape->GetPointData(), pShape->GetPointData() + pShape->GetPointCount());
        d.brush = brushes[nColour];
        d.fill = palette[nColour];
        direct.push_back(d);
        pShape->Release();
    }

    CClientDC screen(nullptr);
    CDC mem;
    mem.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would give
    // another one.
    bitmap.CreateCompatibleBitmap(&screen, kPageWidth, kPageHeight);
    CBitmap* pOld = mem.SelectObject(&bitmap);

    // Warm-up: the records fetch their pens and brushes from the caches once.
    for (CFODrawShape* pShape : shapes)
        pShape->OnDraw(&mem);
    DrawDirect(mem.m_hDC, direct, pen);

    auto engine = [&] {
        mem.FillSolidRect(0, 0, kPageWidth, kPageHeight, RGB(255, 255, 255));
        ::GdiFlush();
        // GDI batches its calls; the flush before this keeps the clearing out of the time, and the
        // one after the loop brings the queued drawing into it.
        const double t0 = NowMs();
        for (CFODrawShape* pShape : shapes)
            pShape->OnDraw(&mem);
        ::GdiFlush();
        return NowMs() - t0;
    };
    auto directly = [&] {
        mem.FillSolidRect(0, 0, kPageWidth, kPageHeight, RGB(255, 255, 255));
        ::GdiFlush();
        const double t0 = NowMs();
        DrawDirect(mem.m_hDC, direct, pen);
        ::GdiFlush();
        return NowMs() - t0;
    };
    const bench::Ratios draw = bench::Interleave(kRounds, engine, directly);
    std::printf("draw %d mixed geometric shapes, %dx%d memory DC\n", kShapes, kPageWidth, kPageHeight);
    bench::Describe("  shapes / direct GDI", draw);

    std::uniform_int_distribution<int> px(0, kPageWidth - 1), py(0, kPageHeight - 1);
    std::vector<CPoint> points;
    for (int i = 0; i < kPoints; ++i)
        points.push_back(CPoint(px(rng), py(rng)));
    int hits = 0;
    const double h0 = NowMs();
    for (const CPoint& pt : points)
        if (page.HitTestShape(pt))
            ++hits;
    // A mean over a single pass, unlike the drawing's median: 500 ms in all would give 0.05 ms per
    // point.
    const double hitMs = (NowMs() - h0) / kPoints;
    std::printf("hit-test %d points on the page of %d shapes: %.4f ms per point, %d hits\n", kPoints, kShapes, hitMs,
                hits);

    // The bitmap is declared after mem and so is destroyed first; it has to be out of the DC by
    // then.
    mem.SelectObject(pOld);
    for (HBRUSH b : brushes)
        ::DeleteObject(b);
    ::DeleteObject(pen);

    bench::RatioMetrics("geometric.draw_ratio", draw, "<=", 1.2);
    bench::Metric("geometric.hit_test", hitMs, "ms/point", "<", 0.1);
    return 0;
}
