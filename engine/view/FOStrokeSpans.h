// Plain pen strokes drawn straight into the rows of a page picture. A page
// of a presenter's ink is thousands of wide strokes, and GDI here builds a
// region for every segment of a wide pen, which costs several times what
// writing the picture to a file does. A solid, opaque, one-colour stroke
// with round caps and joins is a union of convex pieces (a band per segment,
// a round dot per point), each of them one run of pixels per row, so it is
// filled here row by row with the pen's colour; overlapping runs are
// harmless for one opaque colour.
//
// The pixels are GDI's own as closely as can be told: the round dot is
// measured once per width from what GDI draws for a stroke of two equal
// points, and the bands are the four-cornered pieces GDI fills between the
// points, cut at whole pixels as GDI cuts them. Only the rare pixel on a
// band's slanted edge may come out one pixel off.
#pragma once

#include "framework/Types.h"

#include <map>
#include <vector>

class CFOStrokeSpans
{
public:
    // Widths drawn here; thinner pens are GDI's cosmetic lines, wider ones
    // too rare to be worth a dot of their own.
    static const int kLeastWidth = 2;
    static const int kMostWidth = 512;
    // How far outside the picture a point may lie: farther points are cut
    // by the clipped polyline drawing before GDI sees them, which moves
    // them, so such strokes stay with GDI.
    static const LONG kFarthest = 4096;

    // pPixels: the picture's 32-bit pixels, rows top first, no padding.
    CFOStrokeSpans(DWORD* pPixels, int nWidth, int nHeight);

    // Draws the polyline as a solid pen of this width and colour (round
    // caps and joins, COPYPEN) draws it at 1:1 with no clipping but the
    // picture's edges. FALSE, with nothing drawn, when the stroke is not
    // one drawn here: a width outside [kLeastWidth, kMostWidth], a colour
    // that is not a plain RGB value, a point farther than kFarthest outside
    // the picture, or a dot GDI did not draw as one run per row.
    BOOL Draw(const POINT* pts, int n, int nPenWidth, COLORREF crPen);

private:
    // A round dot as runs per row, relative to the point it is drawn at.
    struct Dot
    {
        int top = 0;                  // first row, relative to the point
        std::vector<int> left, right; // per row, inclusive
        bool usable = false;
    };
    const Dot& DotOf(int nPenWidth);
    static Dot MeasureDot(int nPenWidth);

    void FillRun(LONG y, LONG left, LONG right, DWORD value);
    void FillDot(const Dot& dot, POINT at, DWORD value);
    void FillBand(POINT a, POINT b, int nPenWidth, DWORD value);
    void FillConvex(const POINT* corners, int n, DWORD value);

    DWORD* m_pPixels;
    int m_nWidth;
    int m_nHeight;
    std::map<int, Dot> m_dots;
};
