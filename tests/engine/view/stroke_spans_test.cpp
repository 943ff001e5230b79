// Plain pen strokes filled as runs of pixels, set against the same strokes
// drawn by GDI with a solid pen of the same width and colour.
#include "PictureCompare.h"

#include "engine/view/FOStrokeSpans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
// Draws the same points on two white pictures, one with a GDI pen and one with CFOStrokeSpans, and
// takes GDI's pixels as the reference. The two may differ only along the edges of a stroke.
// Strokes that the span drawer refuses must make Draw return FALSE and leave the picture white.
const int kWidth = 300, kHeight = 200;
const COLORREF kInk = RGB(200, 30, 60);

// CreatePen gives a pen with round ends and joins, so that is the look the runs have to match.
void DrawWithGdi(HDC hdc, const std::vector<POINT>& pts, int nPenWidth, COLORREF cr)
{
    HPEN hPen = ::CreatePen(PS_SOLID, nPenWidth, cr);
    // The old pen is kept and selected back before the deletion, because a pen must not be deleted
    // while it is selected into a device context.
    const HGDIOBJ hOld = ::SelectObject(hdc, hPen);
    ::Polyline(hdc, pts.data(), static_cast<int>(pts.size()));
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hPen);
}

struct Shape
{
    const char* name;
    std::vector<POINT> pts;
};

std::vector<Shape> Shapes()
{
    // The zigzag goes from x 20 to 262 in steps of 22, between y 160 and 40. The wiggle's offsets
    // stay within -5 to 5 and start -2, 5, 1, so its first points are (40, 98), (42, 105) and (44,
    // 101). Being computed and not random, they are the same in each run.
    std::vector<POINT> zigzag, wiggle;
    for (int k = 0; k < 12; ++k)
        zigzag.push_back({20 + k * 22, (k % 2) ? 40 : 160});
    // A hand's short stroke: 24 points 2 pixels apart, jittering up and down.
    for (int k = 0; k < 24; ++k)
        wiggle.push_back({40 + k * 2, 100 + (k * 7 + 3) % 11 - 5});
    // Several shapes leave the 300 x 200 picture on purpose, to test the cutting at its borders; y
    // 199 is the last row.
    return {
        {"horizontal", {{20, 50}, {250, 50}}},
        {"vertical", {{100, 10}, {100, 180}}},
        {"diagonal", {{20, 20}, {200, 170}}},
        {"steep, turning back", {{150, 10}, {170, 190}, {30, 180}, {280, 20}}},
        {"zigzag with sharp turns", zigzag},
        {"short jittering stroke", wiggle},
        {"two equal points", {{150, 100}, {150, 100}}},
        {"one point", {{150, 100}}},
        {"crossing every edge", {{-30, -10}, {150, 100}, {330, 40}, {280, 230}, {-5, 199}}},
        {"very long", {{-3000, -2000}, {3300, 2100}}},
        {"along the bottom row", {{-10, 199}, {310, 199}}},
    };
}
} // namespace

TEST(StrokeSpans, StrokesLookAsGdiDrawsThemButForEdgePixels)
{
    // The widths start at 2, because Draw refuses a width of 1 or 0.
    for (int width : {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 16})
        for (const Shape& shape : Shapes()) {
            const std::string what = std::string(shape.name) + ", " + std::to_string(width) + " px";
            // New pictures for each pair of shape and width, so no earlier stroke can hide a
            // difference.
            viewtest::WhitePicture gdi(kWidth, kHeight), runs(kWidth, kHeight);
            ASSERT_TRUE(gdi.Ready() && runs.Ready());
            DrawWithGdi(gdi.Dc(), shape.pts, width, kInk);
            CFOStrokeSpans spans(runs.Pixels(), kWidth, kHeight);
            ASSERT_TRUE(spans.Draw(shape.pts.data(), static_cast<int>(shape.pts.size()), width, kInk)) << what;
            const viewtest::EdgeDifference d = viewtest::CompareAtEdges(gdi.Copy(), runs.Copy(), kWidth, kHeight);
            EXPECT_TRUE(viewtest::OnlyAtEdges(d)) << what << ": " << d.differing << " of " << d.drawn
                                                  << " pixels differ, " << d.strayed << " away from the edge";
            // A single point is left out, since Polyline needs at least two and GDI draws nothing
            // for it. Otherwise the check keeps two blank pictures from passing as equal.
            if (shape.pts.size() > 1) {
                EXPECT_GT(d.drawn, 0) << what << ": GDI drew it";
            }
        }
}

TEST(StrokeSpans, AStrokeOfItsOwnColourOverOthersCoversThem)
{
    // The page's order: a later stroke covers an earlier one where they
    // cross, in GDI's pixel values.
    viewtest::WhitePicture gdi(kWidth, kHeight), runs(kWidth, kHeight);
    ASSERT_TRUE(gdi.Ready() && runs.Ready());
    const std::vector<POINT> under = {{20, 100}, {280, 100}}, over = {{150, 20}, {150, 180}};
    DrawWithGdi(gdi.Dc(), under, 9, RGB(0, 0, 255));
    DrawWithGdi(gdi.Dc(), over, 5, RGB(0, 160, 0));
    // One drawer takes both strokes in turn, on the same pixels.
    CFOStrokeSpans spans(runs.Pixels(), kWidth, kHeight);
    ASSERT_TRUE(spans.Draw(under.data(), 2, 9, RGB(0, 0, 255)));
    ASSERT_TRUE(spans.Draw(over.data(), 2, 5, RGB(0, 160, 0)));
    // (150, 100) is where the strokes cross and (60, 100) lies on the lower one alone.
    EXPECT_EQ(gdi.At(150, 100), runs.At(150, 100));
    EXPECT_EQ(gdi.At(60, 100), runs.At(60, 100));
    // Without this the two checks above could also hold if the upper stroke had not covered the
    // lower one.
    EXPECT_NE(gdi.At(150, 100), gdi.At(60, 100));
    EXPECT_TRUE(viewtest::OnlyAtEdges(viewtest::CompareAtEdges(gdi.Copy(), runs.Copy(), kWidth, kHeight)));
}

TEST(StrokeSpans, StrokesNotDrawnHereLeaveThePictureAlone)
{
    // The limit rows lie one step past kMostWidth and kFarthest. The distance counts from the
    // picture's border: from x 0 on the left, from kHeight at the bottom.
    const struct
    {
        const char* what;
        std::vector<POINT> pts;
        int width;
        COLORREF cr;
    } cases[] = {
        {"a cosmetic line", {{10, 10}, {100, 100}}, 1, kInk},
        {"a line of width 0", {{10, 10}, {100, 100}}, 0, kInk},
        {"a pen wider than drawn here", {{10, 10}, {100, 100}}, CFOStrokeSpans::kMostWidth + 1, kInk},
        {"a palette colour", {{10, 10}, {100, 100}}, 4, PALETTEINDEX(3)},
        {"a point far left", {{-CFOStrokeSpans::kFarthest - 1, 10}, {100, 100}}, 4, kInk},
        {"a point far below", {{10, 10}, {100, kHeight + CFOStrokeSpans::kFarthest + 1}}, 4, kInk},
        {"no points", {}, 4, kInk},
    };
    for (const auto& c : cases) {
        viewtest::WhitePicture runs(kWidth, kHeight);
        ASSERT_TRUE(runs.Ready());
        CFOStrokeSpans spans(runs.Pixels(), kWidth, kHeight);
        // The count is 0 for the empty row, and null is passed outright because data() of an empty
        // vector may or may not be null.
        EXPECT_FALSE(spans.Draw(c.pts.empty() ? nullptr : c.pts.data(), static_cast<int>(c.pts.size()), c.width,
                                c.cr))
            << c.what;
        // The picture starts white, so a pixel of another value is a trace of the refused stroke.
        const std::vector<DWORD> after = runs.Copy();
        EXPECT_EQ(0, std::count_if(after.begin(), after.end(), [](DWORD px) { return px != viewtest::kWhitePixel; }))
            << c.what;
    }
}
