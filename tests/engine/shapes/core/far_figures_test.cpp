// Figures reaching to the engine's coordinate edges are cut to the clip box
// before GDI draws them: what shows is the figure's visible part, inside
// filled, outside untouched, the border where it belongs; figures near the
// box give GDI's own pixels.
#include "engine/shapes/FOClippedFigures.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOCoordRange.h"
#include "engine/base/FOBrushCache.h"

#include "tests/engine/shapes/core/Canvas.h"
#include "tests/engine/shapes/core/HeldShape.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlack = RGB(0, 0, 0);
// Figures below span -L to L, the whole range of coordinates, while the canvas shows only 0 to
// 199.
const LONG L = kFOCoordLimit;
const int kSide = 200;

// A pixel and the exact colour it must have. Probes keep clear of the border, where rounding could
// decide the colour.
struct Probe
{
    int x, y;
    COLORREF colour;
};

// Whether a pixel of the colour lies within two pixels of (x, y).
bool ColourNear(Canvas& canvas, int x, int y, COLORREF colour)
{
    // The search covers 5 by 5 pixels, because cutting a huge figure may round its edge a pixel or
    // so off. Points passed in should be at least 2 pixels inside the canvas.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (canvas.at(x + dx, y + dy) == colour)
                return true;
    return false;
}

// Draws with a red brush and a black one-pixel pen selected.
void DrawStyled(Canvas& canvas, const std::function<void(HDC)>& draw)
{
    HDC hdc = canvas.dc()->m_hDC;
    HBRUSH brush = ::CreateSolidBrush(kRed);
    // The old objects are kept and selected again after drawing, as GDI does not delete a brush
    // that is still selected.
    HGDIOBJ oldBrush = ::SelectObject(hdc, brush);
    HGDIOBJ oldPen = ::SelectObject(hdc, ::GetStockObject(BLACK_PEN));
    draw(hdc);
    ::SelectObject(hdc, oldPen);
    ::SelectObject(hdc, oldBrush);
    ::DeleteObject(brush);
}
} // namespace

TEST(FarFigures, TheVisiblePartOfFiguresAtTheCoordinateEdgesIsDrawnRight)
{
    struct Case
    {
        const char* what;
        std::function<void(HDC)> draw;
        std::vector<Probe> probes;
        POINT border; // a point on the border (black near it), or {-1, -1}
    };
    // The base runs along y = 150 and the other sides lie far outside, so the canvas is red above
    // that line and white below it.
    const POINT triangle[3] = {{-L, 150}, {L, 150}, {0, -L}};
    // Fills the side where y is greater than x: (50, 150) is red, (150, 50) is white, and (100,
    // 100) lies on the border.
    const POINT diagonal[3] = {{-L, -L}, {L, L}, {-L, L}};
    // Lies wholly in the last 9 units of the range, so nothing of it may show.
    const POINT beyond[3] = {{L - 9, L - 9}, {L, L - 9}, {L, L}};
    // On ellipses this large the curve is almost straight across 200 pixels, so the border can be
    // expected at y = 100 or x = 50. In the cases beyond the canvas, (198, 198) is near the corner
    // facing the figure, where points merely clamped to the box would gather and leave a mark.
    const Case cases[] = {
        {"ellipse whose bottom crosses the canvas", [](HDC h) { FOEllipseClipped(h, -L, -L, L, 100); },
         {{100, 90, kRed}, {100, 110, kWhite}, {5, 5, kRed}, {195, 195, kWhite}},
         {100, 100}},
        {"ellipse whose left side crosses the canvas", [](HDC h) { FOEllipseClipped(h, 50, -L, L, L); },
         {{40, 100, kWhite}, {60, 100, kRed}, {190, 10, kRed}},
         {50, 100}},
        {"ellipse holding the whole canvas", [](HDC h) { FOEllipseClipped(h, -L, -L, L, L); },
         {{1, 1, kRed}, {198, 198, kRed}, {100, 100, kRed}},
         {-1, -1}},
        {"ellipse far beyond the canvas", [](HDC h) { FOEllipseClipped(h, L - 100, L - 100, L, L); },
         {{1, 1, kWhite}, {198, 198, kWhite}},
         {-1, -1}},
        {"triangle whose base crosses the canvas", [&](HDC h) { FOPolygonClipped(h, triangle, 3); },
         {{100, 140, kRed}, {100, 160, kWhite}, {5, 5, kRed}},
         {100, 150}},
        {"triangle cut along the diagonal", [&](HDC h) { FOPolygonClipped(h, diagonal, 3); },
         {{50, 150, kRed}, {150, 50, kWhite}, {10, 190, kRed}},
         {100, 100}},
        {"triangle far beyond the canvas", [&](HDC h) { FOPolygonClipped(h, beyond, 3); },
         {{1, 1, kWhite}, {198, 198, kWhite}},
         {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas(kSide, kSide);
        DrawStyled(canvas, c.draw);
        for (const Probe& p : c.probes) {
            EXPECT_EQ(p.colour, canvas.at(p.x, p.y)) << "at " << p.x << "," << p.y;
        }
        // Cases whose border does not cross the canvas carry -1 and skip this check.
        if (c.border.x >= 0) {
            EXPECT_TRUE(ColourNear(canvas, c.border.x, c.border.y, kBlack));
        }
    }
}

TEST(FarFigures, FiguresNearTheCanvasGiveGdisOwnPixels)
{
    // The sides of the star cross each other, so its middle depends on the fill mode. GDI's
    // default mode leaves it empty, and the clipped version has to do the same.
    const POINT star[5] = {{100, 5}, {160, 190}, {10, 70}, {190, 70}, {40, 190}};
    const POINT wide[4] = {{-3000, 20}, {3000, 40}, {2500, 180}, {-2000, 150}}; // within the margin
    const std::function<void(HDC)> ours[] = {
        [](HDC h) { FOEllipseClipped(h, 20, 30, 180, 150); },
        [](HDC h) { FOEllipseClipped(h, -1000, -50, 120, 90); },
        [&](HDC h) { FOPolygonClipped(h, star, 5); },
        [&](HDC h) { FOPolygonClipped(h, wide, 4); },
    };
    // Must list the same figures in the same order as the array above, since the two are paired by
    // index.
    const std::function<void(HDC)> gdis[] = {
        [](HDC h) { ::Ellipse(h, 20, 30, 180, 150); },
        [](HDC h) { ::Ellipse(h, -1000, -50, 120, 90); },
        [&](HDC h) { ::Polygon(h, star, 5); },
        [&](HDC h) { ::Polygon(h, wide, 4); },
    };
    for (size_t i = 0; i < std::size(ours); ++i) {
        Canvas a(kSide, kSide), b(kSide, kSide);
        DrawStyled(a, ours[i]);
        DrawStyled(b, gdis[i]);
        bool same = true;
        // Both loops stop at the first difference; going on would let a later matching pixel set
        // the result back to true.
        for (int y = 0; y < kSide && same; ++y)
            for (int x = 0; x < kSide && same; ++x)
                same = a.at(x, y) == b.at(x, y);
        EXPECT_TRUE(same) << "figure " << i;
    }
}

TEST(FarFigures, ShapesAtTheCoordinateEdgesDrawTheirVisiblePart)
{
    struct Case
    {
        const char* what;
        int fillType;
        int penStyle;
        int penWidth;
    };
    // The pen style and the gradient may take other drawing paths than the plain polygon, so the
    // far rectangle is tried with each of them.
    const Case cases[] = {
        {"solid fill, solid pen", 1, 0, 1},
        {"solid fill, dashed wide pen", 1, 1, 8},
        {"gradient fill, solid pen", FO_FILL_FIRST_GRADIENT, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A rectangle from the far left and top edge down to y = 100 across
        // the canvas.
        Held held(NewRect(-L, -L, L, 100));
        CFOCompProperties* p = held.shape->GetDefaultProperty();
        p->SetFillType(c.fillType);
        p->SetFillColor(kRed);
        p->SetPatternColor(RGB(0, 0, 255));
        p->SetPenColor(kBlack);
        p->SetPenStyle(c.penStyle);
        p->SetPenWidth(c.penWidth);
        Canvas canvas(kSide, kSide);
        held.shape->OnDraw(canvas.dc());
        // The fill is checked as neither white nor black rather than as red, because a gradient
        // may show any mix at this point.
        EXPECT_NE(kWhite, canvas.at(100, 50));
        EXPECT_NE(kBlack, canvas.at(100, 50));
        // 50 pixels below the edge, well out of reach of the 8-wide pen.
        EXPECT_EQ(kWhite, canvas.at(100, 150));
        // A dashed pen can have a gap at one of the two points, so black near either is enough.
        EXPECT_TRUE(ColourNear(canvas, 100, 100, kBlack) || ColourNear(canvas, 60, 100, kBlack));
    }
}
