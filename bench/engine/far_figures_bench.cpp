// Figures whose coordinates lie at the engine's coordinate edges against the
// same figures reaching just past the visible area: a rectangle with a
// dashed 8-pixel pen and a gradient, and an ellipse, each crossing a
// 1920x1080 memory DC. Both sides are timed in alternating rounds of the
// same run; what lies outside the clip box must not make drawing slower
// than drawing what is visible.
#include "BenchReport.h"
#include "engine/base/FOBrushCache.h"
#include "engine/shapes/FOClippedFigures.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOCoordRange.h"
#include "engine/shapes/FORectShape.h"
#include "framework/DC.h"

#include <cstdio>

namespace {
const int kWidth = 1920;
const int kHeight = 1080;
const int kRounds = 21;
const LONG kEdge = kFOCoordLimit;

CFORectShape* NewStyledRect(const CRect& rc, int fillType)
{
    CFORectShape* p = new CFORectShape;
    p->Create(rc, L"");
    CFOCompProperties* r = p->GetDefaultProperty();
    r->SetFillType(fillType);
    r->SetFillColor(RGB(255, 0, 0));
    r->SetPatternColor(RGB(0, 0, 255));
    r->SetPenColor(RGB(0, 0, 0));
    r->SetPenStyle(1);
    r->SetPenWidth(8);
    p->AddRef();
    return p;
}
} // namespace

int main()
{
    CClientDC screen(nullptr);
    CDC mem;
    mem.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, kWidth, kHeight);
    CBitmap* pOld = mem.SelectObject(&bitmap);
    HDC hdc = mem.m_hDC;

    // Far: from the coordinate edges to a border across the middle of the
    // DC. Near: the same visible part, from just outside the DC.
    CFORectShape* farShapes[2] = {NewStyledRect(CRect(-kEdge, -kEdge, kEdge, kHeight / 2), 1),
                                  NewStyledRect(CRect(-kEdge, -kEdge, kEdge, kHeight / 2), FO_FILL_FIRST_GRADIENT)};
    CFORectShape* nearShapes[2] = {NewStyledRect(CRect(-20, -20, kWidth + 20, kHeight / 2), 1),
                                   NewStyledRect(CRect(-20, -20, kWidth + 20, kHeight / 2), FO_FILL_FIRST_GRADIENT)};
    HBRUSH brush = ::CreateSolidBrush(RGB(0, 160, 0));
    LOGBRUSH penBrush = {BS_SOLID, RGB(0, 0, 0), 0};
    HPEN dashed = ::ExtCreatePen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT, 8, &penBrush, 0, nullptr);

    auto draw = [&](CFORectShape* const* shapes, bool bAtEdges) {
        mem.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
        ::GdiFlush();
        const double t0 = bench::NowMs();
        for (int i = 0; i < 2; ++i)
            shapes[i]->OnDraw(&mem);
        HGDIOBJ oldBrush = ::SelectObject(hdc, brush);
        HGDIOBJ oldPen = ::SelectObject(hdc, dashed);
        if (bAtEdges)
            FOEllipseClipped(hdc, -kEdge, -kEdge, kEdge, kHeight / 2);
        else
            ::Ellipse(hdc, -kWidth, -kHeight, kWidth * 2, kHeight / 2);
        ::SelectObject(hdc, oldPen);
        ::SelectObject(hdc, oldBrush);
        ::GdiFlush();
        return bench::NowMs() - t0;
    };
    draw(farShapes, true); // warm-up: pens and brushes made once
    draw(nearShapes, false);
    const bench::Ratios ratio =
        bench::Interleave(kRounds, [&] { return draw(farShapes, true); }, [&] { return draw(nearShapes, false); });
    std::printf("figures at the coordinate edges vs the same visible part from just outside, %dx%d memory DC\n",
                kWidth, kHeight);
    bench::Describe("  far / near", ratio);
    bench::Metric("far_figures_vs_visible", ratio.Median(), "ratio", "<=", 1.5);

    mem.SelectObject(pOld);
    for (int i = 0; i < 2; ++i) {
        farShapes[i]->Release();
        nearShapes[i]->Release();
    }
    ::DeleteObject(brush);
    ::DeleteObject(dashed);
    return 0;
}
