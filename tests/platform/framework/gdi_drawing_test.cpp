// Drawing through CDC with the framework's pens and brushes, read back pixel
// by pixel from a memory DC.
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// A row drawn with the dash array repeated from the first pixel.
std::string DashRow(const std::vector<DWORD>& dashes, int width)
{
    // Entries with an even index are ink and the others gaps: {4, 2} at width 12 gives
    // "####..####..". The index returns to 0 after the last entry, so ink and gaps alternate only
    // if the count is even. The last entry may overshoot the width, hence the cut at the end.
    std::string row;
    for (size_t i = 0; static_cast<int>(row.size()) < width; i = (i + 1) % dashes.size())
        row.append(dashes[i], i % 2 == 0 ? '#' : '.');
    return row.substr(0, width);
}

int NonWhite(const Canvas& canvas, int width, int height)
{
    // Counts what was drawn on a canvas that starts out white. The size passed in has to be the
    // canvas's own, or the difference means nothing.
    return width * height - canvas.Count(kWhite);
}

bool Near(COLORREF a, COLORREF b, int tolerance)
{
    // The channel values are bytes that widen to int before the subtraction, so a negative
    // difference reaches abs intact. All three channels have to lie within the tolerance.
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

} // namespace

TEST(DrawingTest, ExtendedPenDrawsItsUserDashes)
{
    const std::vector<std::vector<DWORD>> arrays = {{4, 2}, {1, 3}, {5, 1, 2, 1}, {3, 3}};
    for (const auto& dashes : arrays) {
        SCOPED_TRACE(DashRow(dashes, 12));
        Canvas canvas(40, 3);
        // A geometric pen takes its colour from a brush description instead of a COLORREF.
        LOGBRUSH lb = {BS_SOLID, kRed, 0};
        CPen pen;
        // Flat caps matter here: round or square ones would lengthen each dash and eat into the
        // gaps.
        ASSERT_TRUE(pen.CreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 1, &lb,
                                  static_cast<int>(dashes.size()), dashes.data()));
        CPen* old = canvas.dc.SelectObject(&pen);
        canvas.dc.MoveTo(0, 1);
        canvas.dc.LineTo(40, 1);
        // The pen is destroyed before the canvas, so it has to be out of the DC by then.
        canvas.dc.SelectObject(old);
        EXPECT_EQ(canvas.Row(1, kRed), DashRow(dashes, 40));
    }
}

TEST(DrawingTest, HatchBrushesPaintOneLineInEight)
{
    struct Case
    {
        int style;
        bool rows, columns;
    } cases[] = {{HS_HORIZONTAL, true, false}, {HS_VERTICAL, false, true}, {HS_CROSS, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Canvas canvas(16, 16);
        CBrush brush(c.style, kBlue);
        canvas.dc.SetBkColor(kGreen); // opaque background fills the gaps
        canvas.dc.FillRect(CRect(0, 0, 16, 16), &brush);
        std::vector<int> fullRows, fullColumns;
        // Collects the lines that are blue from edge to edge. Where in the eight-pixel cell the
        // line falls is left open; only the number of lines and their distance are checked.
        for (int i = 0; i < 16; ++i) {
            if (canvas.Row(i, kBlue) == std::string(16, '#'))
                fullRows.push_back(i);
            if (canvas.Column(i, kBlue) == std::string(16, '#'))
                fullColumns.push_back(i);
        }
        // Has to be an ASSERT, since the elements are indexed just below.
        ASSERT_EQ(fullRows.size(), c.rows ? 2u : 0u);
        ASSERT_EQ(fullColumns.size(), c.columns ? 2u : 0u);
        if (c.rows) {
            EXPECT_EQ(fullRows[1] - fullRows[0], 8);
        }
        if (c.columns) {
            EXPECT_EQ(fullColumns[1] - fullColumns[0], 8);
        }
        int lines = static_cast<int>(fullRows.size() + fullColumns.size());
        // Pixels where a row meets a column are counted twice in the lines, so they are taken off
        // once. The cross has 4 lines of 16 with 4 crossings, 64 - 4 = 60; a single direction has
        // 2 * 16 = 32.
        int ink = lines * 16 - static_cast<int>(fullRows.size() * fullColumns.size());
        EXPECT_EQ(canvas.Count(kBlue), ink);
        // The canvas has 16 * 16 = 256 pixels, and what is not line must be background.
        EXPECT_EQ(canvas.Count(kGreen), 256 - ink);
    }
}

TEST(DrawingTest, PatternBrushesRepeatTheirBitmap)
{
    // 3 x 2 pattern, as COLORREFs.
    const COLORREF pattern[2][3] = {{kRed, kGreen, kBlue}, {kBlack, kWhite, kRed}};
    // A COLORREF keeps red in its lowest byte, while a 32-bit bitmap pixel keeps blue there, so
    // the two are swapped: 0x000000FF becomes 0x00FF0000.
    auto quad = [](COLORREF c) { return static_cast<DWORD>(GetBValue(c) | GetGValue(c) << 8 | GetRValue(c) << 16); };

    // Device-dependent bitmap, top row first.
    DWORD ddbBits[6];
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            ddbBits[y * 3 + x] = quad(pattern[y][x]);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(3, 2, 1, 32, ddbBits));

    // Packed DIB: header, then the rows from the bottom up.
    struct
    {
        BITMAPINFOHEADER header;
        DWORD bits[6];
    } packed = {};
    packed.header.biSize = sizeof(BITMAPINFOHEADER);
    packed.header.biWidth = 3;
    // A positive height means that the rows are stored from the bottom up. The fields left at zero
    // include the compression, which is then BI_RGB, and with 32 bits there is no colour table
    // between header and pixels.
    packed.header.biHeight = 2;
    packed.header.biPlanes = 1;
    packed.header.biBitCount = 32;
    // Row y goes to row 1 - y, so the top row of the pattern lands in bits[3] to bits[5].
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            packed.bits[(1 - y) * 3 + x] = quad(pattern[y][x]);
    // Movable memory is known by a handle, which must be locked to obtain a pointer. This feeds
    // the overload that takes the handle, while the struct itself feeds the one that takes a
    // pointer.
    HGLOBAL hPacked = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(packed));
    memcpy(::GlobalLock(hPacked), &packed, sizeof(packed));
    ::GlobalUnlock(hPacked);

    struct Case
    {
        const char* name;
        std::function<BOOL(CBrush&)> create;
    } cases[] = {
        {"bitmap", [&](CBrush& b) { return b.CreatePatternBrush(&bitmap); }},
        {"packed DIB", [&](CBrush& b) { return b.CreateDIBPatternBrush(&packed, DIB_RGB_COLORS); }},
        {"packed DIB in global memory", [&](CBrush& b) { return b.CreateDIBPatternBrush(hPacked, DIB_RGB_COLORS); }},
        {"indirect", [&](CBrush& b) {
             // For BS_PATTERN the last field of the LOGBRUSH carries the bitmap handle.
             LOGBRUSH lb = {BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(bitmap.m_hObject)};
             return b.CreateBrushIndirect(&lb);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBrush brush;
        ASSERT_TRUE(c.create(brush));
        Canvas canvas(9, 4);
        canvas.dc.FillRect(CRect(0, 0, 9, 4), &brush);
        // The pattern repeats every 3 columns and 2 rows from the corner. Pixel (4, 3), for
        // example, must match pattern[1][1], which is white.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 9; ++x)
                EXPECT_EQ(canvas.dc.GetPixel(x, y), pattern[y % 2][x % 3]) << x << "," << y;
    }
    ::GlobalFree(hPacked);
}

TEST(DrawingTest, PathIsFilledStrokedAndTurnedIntoARegion)
{
    Canvas canvas(20, 20);
    CDC& dc = canvas.dc;
    CBrush red(kRed);
    CBrush* oldBrush = dc.SelectObject(&red);
    // Without a pen no outline is drawn, so the pixels checked come from the brush alone.
    CGdiObject* oldPen = dc.SelectStockObject(NULL_PEN);
    // Most operations on a path consume it, so the same triangle is recorded anew before each of
    // them.
    auto triangle = [&] {
        EXPECT_TRUE(dc.BeginPath());
        dc.MoveTo(2, 2);
        dc.LineTo(17, 2);
        dc.LineTo(2, 17);
        // Closing adds the edge back to (2, 2) as a flag on the last point rather than as a fourth
        // point, which is why the count below is 3.
        EXPECT_TRUE(dc.CloseFigure());
        EXPECT_TRUE(dc.EndPath());
    };

    triangle();
    // With a size of 0 GetPath only reports how many points there are, so that buffers can be
    // sized.
    EXPECT_EQ(dc.GetPath(nullptr, nullptr, 0), 3);
    POINT points[3];
    BYTE types[3];
    EXPECT_EQ(dc.GetPath(points, types, 3), 3);
    EXPECT_EQ(types[0], PT_MOVETO);
    EXPECT_EQ(types[2], PT_LINETO | PT_CLOSEFIGURE);
    EXPECT_TRUE(dc.FillPath());
    // The slanted edge runs along x + y = 19. (5, 5) adds up to 10 and is inside; (14, 14) adds up
    // to 28 and is outside.
    EXPECT_EQ(dc.GetPixel(5, 5), kRed);
    EXPECT_EQ(dc.GetPixel(14, 14), kWhite);
    EXPECT_FALSE(dc.FillPath()); // filling used the path up

    triangle();
    CRgn region;
    ASSERT_TRUE(region.CreateFromPath(&dc));
    EXPECT_TRUE(region.PtInRegion(5, 5));
    EXPECT_FALSE(region.PtInRegion(14, 14));

    triangle();
    // Returns a bare handle that no object owns, so the test deletes it itself.
    HRGN hRgn = dc.PathToRegion();
    ASSERT_NE(hRgn, nullptr);
    EXPECT_TRUE(::EqualRgn(hRgn, region));
    ::DeleteObject(hRgn);

    triangle();
    EXPECT_TRUE(dc.AbortPath());
    // Fails because the aborted path is gone, not because it was already filled.
    EXPECT_FALSE(dc.FillPath());

    // The path as the clip: a fill of everything only lands inside it.
    triangle();
    EXPECT_TRUE(dc.SelectClipPath(RGN_COPY));
    dc.FillSolidRect(0, 0, 20, 20, kBlue);
    EXPECT_EQ(dc.GetPixel(3, 3), kBlue);
    EXPECT_EQ(dc.GetPixel(16, 16), kWhite);
    // The clip would otherwise go on limiting what this DC draws.
    dc.SelectClipRgn(nullptr);

    // Outline only, with a pen.
    Canvas outline(20, 20);
    CPen green(PS_SOLID, 1, kGreen);
    CPen* old = outline.dc.SelectObject(&green);
    outline.dc.BeginPath();
    outline.dc.MoveTo(2, 2);
    outline.dc.LineTo(17, 2);
    outline.dc.EndPath();
    EXPECT_TRUE(outline.dc.StrokePath());
    // The stroke runs from column 2 up to but not including the end point 17, which makes 15
    // pixels.
    EXPECT_EQ(outline.Row(2, kGreen), "..###############...");
    // Widened by a thick pen, the stroke becomes an area to fill.
    CPen thick(PS_SOLID, 5, kGreen);
    // The return value is ignored because old already holds the pen to restore at the end.
    outline.dc.SelectObject(&thick);
    outline.dc.BeginPath();
    outline.dc.MoveTo(2, 10);
    outline.dc.LineTo(17, 10);
    outline.dc.EndPath();
    // Replaces the line by the outline of its stroke. Five pixels around row 10 are rows 8 to 12,
    // which the brush, not the pen, then fills.
    EXPECT_TRUE(outline.dc.WidenPath());
    CBrush blue(kBlue);
    CBrush* oldOutlineBrush = outline.dc.SelectObject(&blue);
    EXPECT_TRUE(outline.dc.FillPath());
    // Seven pixels from row 7 on, so one clear row shows on either side of the band.
    EXPECT_EQ(outline.Column(10, kBlue).substr(7, 7), ".#####.");
    // A curve flattens into line segments.
    POINT curve[] = {{0, 0}, {10, 20}, {20, 0}};
    outline.dc.BeginPath();
    outline.dc.MoveTo(0, 0);
    outline.dc.PolyBezierTo(curve, 3);
    outline.dc.EndPath();
    // The starting point and the three Bezier points; flattening must replace them by more, as a
    // curve needs several segments.
    EXPECT_EQ(outline.dc.GetPath(nullptr, nullptr, 0), 4);
    EXPECT_TRUE(outline.dc.FlattenPath());
    EXPECT_GT(outline.dc.GetPath(nullptr, nullptr, 0), 4);
    EXPECT_TRUE(outline.dc.StrokeAndFillPath());
    // The pens and the brush are declared after the canvas and destroyed before it, so both
    // selections are undone first.
    outline.dc.SelectObject(oldOutlineBrush);
    outline.dc.SelectObject(old);

    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

TEST(DrawingTest, FilledShapesCoverTheirInside)
{
    CBrush red(kRed);
    CBrush black(kBlack);
    CRgn square;
    square.CreateRectRgn(5, 5, 15, 15);
    POINT triangle[] = {{0, 0}, {20, 0}, {0, 20}};
    POINT squares[] = {{0, 0}, {5, 0}, {5, 5}, {0, 5}, {10, 10}, {15, 10}, {15, 15}, {10, 15}};
    // Splits the eight points into two closed squares of four. The point (7, 7) between them must
    // stay white.
    INT counts[] = {4, 4};
    struct Case
    {
        const char* name;
        std::function<BOOL(CDC&)> draw;
        // One pixel that must turn red and one that must stay white. Pie and Chord run
        // counter-clockwise from the first end point to the second: from (20, 10) to (10, 0) is
        // the upper right quarter, holding (14, 6). With the ends swapped, Pie covers the other
        // three quarters and (14, 6) becomes the outside pixel.
        POINT in, out;
    } cases[] = {
        {"Rectangle", [](CDC& dc) { return dc.Rectangle(2, 2, 18, 18); }, {10, 10}, {1, 1}},
        {"Rectangle rect", [](CDC& dc) { return dc.Rectangle(CRect(2, 2, 18, 18)); }, {3, 3}, {18, 18}},
        {"Ellipse", [](CDC& dc) { return dc.Ellipse(0, 0, 20, 20); }, {10, 10}, {1, 1}},
        {"Ellipse rect", [](CDC& dc) { return dc.Ellipse(CRect(0, 0, 20, 10)); }, {10, 5}, {10, 15}},
        {"RoundRect", [](CDC& dc) { return dc.RoundRect(0, 0, 20, 20, 10, 10); }, {10, 1}, {0, 0}},
        {"RoundRect rect", [](CDC& dc) { return dc.RoundRect(CRect(0, 0, 20, 20), CPoint(10, 10)); }, {1, 10}, {0, 19}},
        {"Polygon", [&](CDC& dc) { return dc.Polygon(triangle, 3); }, {4, 4}, {15, 15}},
        {"PolyPolygon", [&](CDC& dc) { return dc.PolyPolygon(squares, counts, 2); }, {12, 12}, {7, 7}},
        {"Pie", [](CDC& dc) { return dc.Pie(0, 0, 20, 20, 20, 10, 10, 0); }, {14, 6}, {6, 14}},
        {"Pie rect", [](CDC& dc) { return dc.Pie(CRect(0, 0, 20, 20), CPoint(10, 0), CPoint(20, 10)); }, {6, 14}, {14, 6}},
        {"Chord", [](CDC& dc) { return dc.Chord(0, 0, 20, 20, 20, 10, 10, 0); }, {16, 4}, {9, 9}},
        {"Chord rect", [](CDC& dc) { return dc.Chord(CRect(0, 0, 20, 20), CPoint(20, 10), CPoint(10, 0)); }, {16, 4}, {9, 9}},
        {"FillRect", [&](CDC& dc) { dc.FillRect(CRect(5, 5, 6, 6), &red); return TRUE; }, {5, 5}, {6, 6}},
        {"FillRgn", [&](CDC& dc) { return dc.FillRgn(&square, &red); }, {5, 5}, {15, 15}},
        {"PaintRgn", [&](CDC& dc) { return dc.PaintRgn(&square); }, {14, 14}, {4, 4}},
        {"PatBlt", [](CDC& dc) { return dc.PatBlt(1, 1, 2, 2, PATCOPY); }, {2, 2}, {3, 3}},
        {"FloodFill", [&](CDC& dc) {
             // The black frame on the edge pixels 2 and 17 is the barrier; the fill started at
             // (10, 10) must not get past it to (0, 0).
             dc.FrameRect(CRect(2, 2, 18, 18), &black);
             return dc.FloodFill(10, 10, kBlack);
         }, {10, 10}, {0, 0}},
        // (Wine fails FLOODFILLSURFACE on a DIB.)
        {"ExtFloodFill", [&](CDC& dc) {
             dc.FrameRect(CRect(2, 2, 18, 18), &black);
             // Same as FloodFill: everything up to the border colour is filled, whatever colour it
             // had.
             return dc.ExtFloodFill(10, 10, kBlack, FLOODFILLBORDER);
         }, {3, 3}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(20, 20);
        // Shapes that take no brush argument paint with the selected one, so red is the expected
        // colour in either case.
        CBrush* oldBrush = canvas.dc.SelectObject(&red);
        CGdiObject* oldPen = canvas.dc.SelectStockObject(NULL_PEN);
        EXPECT_TRUE(c.draw(canvas.dc));
        EXPECT_EQ(canvas.dc.GetPixel(c.in), kRed);
        EXPECT_EQ(canvas.dc.GetPixel(c.out), kWhite);
        canvas.dc.SelectObject(oldBrush);
        canvas.dc.SelectObject(oldPen);
    }
}

TEST(DrawingTest, LinesAndTheCurrentPosition)
{
    Canvas canvas(20, 20);
    CDC& dc = canvas.dc;
    CPen red(PS_SOLID, 1, kRed);
    CPen* old = dc.SelectObject(&red);

    EXPECT_EQ(dc.MoveTo(1, 1), CPoint(0, 0)); // the previous position
    EXPECT_TRUE(dc.LineTo(CPoint(6, 1)));
    // A line leaves out its end point: columns 1 to 5 are drawn, while the position moves on to 6.
    EXPECT_EQ(canvas.Row(1, kRed).substr(0, 8), ".#####..");
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(6, 1));
    EXPECT_EQ(dc.MoveTo(CPoint(0, 3)), CPoint(6, 1));

    POINT line[] = {{0, 5}, {10, 5}};
    EXPECT_TRUE(dc.Polyline(line, 2));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(0, 3)); // Polyline does not move it
    POINT to[] = {{5, 3}, {5, 8}};
    // Starts at the current position (0, 3), so two points make two segments. Columns 0 to 5 of
    // row 3 are drawn, the last one being the corner at (5, 3).
    EXPECT_TRUE(dc.PolylineTo(to, 2));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(5, 8));
    EXPECT_EQ(canvas.Row(3, kRed).substr(0, 7), "######."); // the corner is drawn once

    POINT both[] = {{0, 10}, {4, 10}, {10, 10}, {14, 10}};
    // Two separate lines of two points each; columns 4 to 9 stay clear because they are not
    // joined.
    DWORD lengths[] = {2, 2};
    EXPECT_TRUE(dc.PolyPolyline(both, lengths, 2));
    EXPECT_EQ(canvas.Row(10, kRed).substr(0, 15), "####......####.");

    // Three points suffice because the current position is the start. PolyBezier below takes its
    // start from the array and so needs four.
    POINT bezier[] = {{10, 12}, {12, 12}, {14, 12}};
    EXPECT_TRUE(dc.PolyBezierTo(bezier, 3));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(14, 12));
    POINT curve[] = {{0, 15}, {3, 15}, {6, 15}, {9, 15}};
    EXPECT_TRUE(dc.PolyBezier(curve, 4));
    // All control points lie on row 15, so the curve is a straight line and this pixel is certain
    // to be on it.
    EXPECT_EQ(dc.GetPixel(4, 15), kRed);

    POINT drawn[] = {{0, 18}, {8, 18}};
    BYTE types[] = {PT_MOVETO, PT_LINETO};
    EXPECT_TRUE(dc.PolyDraw(drawn, types, 2));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(8, 18));
    EXPECT_EQ(canvas.Row(18, kRed).substr(0, 9), "########.");

    // Angles count counter-clockwise from the x axis, y pointing down.
    EXPECT_TRUE(dc.AngleArc(10, 10, 5, 0.0f, 90.0f));
    // The arc starts at (15, 10) and a quarter turn takes it to the point 5 above the centre.
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(10, 5));
    // Runs counter-clockwise from the right end over the top to the left one. The second call goes
    // on through the bottom, back to where this one began.
    EXPECT_TRUE(dc.ArcTo(CRect(0, 0, 20, 20), CPoint(20, 10), CPoint(0, 10)));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(0, 10));
    EXPECT_TRUE(dc.ArcTo(0, 0, 20, 20, 0, 10, 20, 10));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(20, 10));

    // A clean canvas, since the lines drawn so far could already cover the pixels tested here.
    Canvas arc(20, 20);
    CPen* oldArcPen = arc.dc.SelectObject(&red);
    EXPECT_TRUE(arc.dc.Arc(CRect(0, 0, 20, 20), CPoint(20, 10), CPoint(0, 10))); // upper half
    EXPECT_EQ(arc.dc.GetPixel(10, 0), kRed);
    EXPECT_EQ(arc.dc.GetPixel(10, 19), kWhite);
    EXPECT_TRUE(arc.dc.Arc(0, 0, 20, 20, 0, 10, 20, 10)); // lower half
    EXPECT_EQ(arc.dc.GetPixel(10, 19), kRed);
    EXPECT_EQ(arc.dc.GetCurrentPosition(), CPoint(0, 0)); // Arc does not move it
    arc.dc.SelectObject(oldArcPen);

    dc.SelectObject(old);
}

TEST(DrawingTest, BlocksOfPixels)
{
    Canvas source(2, 2);
    source.dc.SetPixelV(0, 0, kRed);
    // SetPixel answers with the colour actually set, while SetPixelV only tells whether it worked.
    EXPECT_EQ(source.dc.SetPixel(CPoint(1, 0), kGreen), kGreen);
    EXPECT_TRUE(source.dc.SetPixelV(CPoint(0, 1), kBlue));
    source.dc.SetPixel(1, 1, kBlack);
    EXPECT_EQ(source.dc.GetPixel(CPoint(1, 0)), kGreen);

    Canvas copy(4, 4);
    // Lands at (1, 1), so each source pixel is found one further right and down, and the border
    // stays white.
    EXPECT_TRUE(copy.dc.BitBlt(1, 1, 2, 2, &source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(copy.dc.GetPixel(1, 1), kRed);
    EXPECT_EQ(copy.dc.GetPixel(2, 1), kGreen);
    EXPECT_EQ(copy.dc.GetPixel(1, 2), kBlue);
    EXPECT_EQ(copy.dc.GetPixel(2, 2), kBlack);
    EXPECT_EQ(copy.dc.GetPixel(0, 0), kWhite);
    EXPECT_TRUE(copy.dc.BitBlt(0, 0, 4, 4, nullptr, 0, 0, BLACKNESS)); // no source needed
    EXPECT_EQ(copy.Count(kBlack), 16);

    Canvas stretched(4, 4);
    // This mode repeats pixels instead of averaging them, so the colours stay exact and can be
    // compared.
    stretched.dc.SetStretchBltMode(COLORONCOLOR);
    EXPECT_TRUE(stretched.dc.StretchBlt(0, 0, 4, 4, &source.dc, 0, 0, 2, 2, SRCCOPY));
    // Every source pixel becomes a 2 x 2 block, so red fills the first two columns of rows 0 and
    // 1.
    EXPECT_EQ(stretched.Row(0, kRed), "##..");
    EXPECT_EQ(stretched.Row(1, kGreen), "..##");
    EXPECT_EQ(stretched.Row(3, kBlack), "..##");

    Canvas keyed(2, 2);
    EXPECT_TRUE(keyed.dc.TransparentBlt(0, 0, 2, 2, &source.dc, 0, 0, 2, 2, kGreen));
    EXPECT_EQ(keyed.dc.GetPixel(0, 0), kRed);
    EXPECT_EQ(keyed.dc.GetPixel(1, 0), kWhite); // the key colour let the white through

    Canvas blended(2, 2);
    // A constant weight of 128 out of 255 for the whole source, with no alpha per pixel.
    BLENDFUNCTION half = {AC_SRC_OVER, 0, 128, 0};
    EXPECT_TRUE(blended.dc.AlphaBlend(0, 0, 2, 2, &source.dc, 0, 0, 2, 2, half));
    // Red over white at half weight keeps red at 255 and leaves about 255 * 127 / 255 = 127 of
    // green and blue; the tolerance of 2 allows for rounding.
    EXPECT_PRED3(Near, blended.dc.GetPixel(0, 0), RGB(255, 127, 127), 2);

    // The mask picks per pixel: 1 takes the source, 0 keeps the destination.
    const BYTE maskBits[] = {0x80, 0, 0x40, 0};
    CBitmap mask;
    // Rows of such a bitmap are padded to 16 bits, hence two bytes each, with the leftmost pixel
    // in the highest bit. 0x80 marks column 0 of the first row and 0x40 column 1 of the second.
    ASSERT_TRUE(mask.CreateBitmap(2, 2, 1, 1, maskBits));
    Canvas masked(2, 2);
    // The first operation applies where the mask is 1, the second where it is 0.
    EXPECT_TRUE(masked.dc.MaskBlt(0, 0, 2, 2, &source.dc, 0, 0, mask, 0, 0, MAKEROP4(SRCCOPY, 0x00AA0029)));
    EXPECT_EQ(masked.dc.GetPixel(0, 0), kRed);
    EXPECT_EQ(masked.dc.GetPixel(1, 0), kWhite);
    EXPECT_EQ(masked.dc.GetPixel(0, 1), kWhite);
    EXPECT_EQ(masked.dc.GetPixel(1, 1), kBlack);

    Canvas gradient(10, 1);
    // Vertex colours have 16 bits per channel, so 0xFF00 is 255 in the upper byte.
    TRIVERTEX vertices[] = {{0, 0, 0, 0, 0, 0}, {10, 1, 0xFF00, 0, 0, 0}};
    // Holds indexes into the vertex array, not coordinates.
    GRADIENT_RECT rect = {0, 1};
    EXPECT_TRUE(gradient.dc.GradientFill(vertices, 2, &rect, 1, GRADIENT_FILL_RECT_H));
    // Over 10 columns red climbs by about 25 each, so the ends are only near 0 and 255, and the
    // loop below just requires that it never falls.
    EXPECT_LT(GetRValue(gradient.dc.GetPixel(0, 0)), 30);
    EXPECT_GT(GetRValue(gradient.dc.GetPixel(9, 0)), 225);
    for (int x = 1; x < 10; ++x)
        EXPECT_GE(GetRValue(gradient.dc.GetPixel(x, 0)), GetRValue(gradient.dc.GetPixel(x - 1, 0)));
    EXPECT_EQ(GetGValue(gradient.dc.GetPixel(5, 0)), 0);

    Canvas inverted(4, 1);
    inverted.dc.InvertRect(CRect(0, 0, 2, 1));
    CRgn last;
    last.CreateRectRgn(3, 0, 4, 1);
    EXPECT_TRUE(inverted.dc.InvertRgn(&last));
    // White inverts to black in columns 0 and 1 and, through the region, in column 3. Column 2
    // belongs to neither.
    EXPECT_EQ(inverted.Row(0, kBlack), "##.#");
}

TEST(DrawingTest, DecorationsDrawSomething)
{
    CBrush blue(kBlue);
    CRgn square;
    square.CreateRectRgn(2, 2, 18, 18);
    // A stock icon shared by the system, so the test does not destroy it.
    HICON icon = ::LoadIcon(nullptr, IDI_APPLICATION);
    struct Case
    {
        const char* name;
        // Methods without a result are wrapped to return TRUE, so that one check serves them all.
        std::function<BOOL(CDC&)> draw;
    } cases[] = {
        {"DrawEdge", [](CDC& dc) { CRect r(0, 0, 20, 20); return dc.DrawEdge(&r, EDGE_RAISED, BF_RECT); }},
        {"DrawFrameControl", [](CDC& dc) {
             CRect r(0, 0, 20, 20);
             return dc.DrawFrameControl(&r, DFC_BUTTON, DFCS_BUTTONPUSH);
         }},
        {"DrawFocusRect", [](CDC& dc) { dc.DrawFocusRect(CRect(1, 1, 19, 19)); return TRUE; }},
        {"DrawIcon", [&](CDC& dc) { return dc.DrawIcon(CPoint(0, 0), icon); }},
        {"FrameRect", [&](CDC& dc) { dc.FrameRect(CRect(1, 1, 19, 19), &blue); return TRUE; }},
        {"FrameRgn", [&](CDC& dc) { return dc.FrameRgn(&square, &blue, 2, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(20, 20);
        EXPECT_TRUE(c.draw(canvas.dc));
        // The exact look depends on system colours and settings, so the test asks only that some
        // pixel changed.
        EXPECT_GT(NonWhite(canvas, 20, 20), 0);
    }
}
