#include "engine/view/FOStrokeSpans.h"

#include "engine/base/FODibSection.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
LONG RoundHalfUp(double v)
{
    return static_cast<LONG>(std::floor(v + 0.5));
}

// The pixel value GDI stores for a colour in a 32-bit picture of plain RGB
// rows: blue in the lowest byte, the top byte left 0.
DWORD PixelOf(COLORREF cr)
{
    return (DWORD(GetRValue(cr)) << 16) | (DWORD(GetGValue(cr)) << 8) | DWORD(GetBValue(cr));
}
} // namespace

CFOStrokeSpans::CFOStrokeSpans(DWORD* pPixels, int nWidth, int nHeight)
    : m_pPixels(pPixels), m_nWidth(std::max(nWidth, 0)), m_nHeight(std::max(nHeight, 0))
{
}

CFOStrokeSpans::Dot CFOStrokeSpans::MeasureDot(int nPenWidth)
{
    // GDI draws the dot of a stroke of two equal points: its caps, which
    // are also its round joins.
    Dot dot;
    const int side = nPenWidth + 8, centre = side / 2;
    void* pBits = nullptr;
    HBITMAP hBitmap = FOCreateDibSection32(nullptr, side, side, TRUE, &pBits);
    HDC hdc = ::CreateCompatibleDC(nullptr);
    HPEN hPen = ::CreatePen(PS_SOLID, nPenWidth, RGB(255, 255, 255));
    bool bDrawn = false;
    if (hBitmap && pBits && hdc && hPen) {
        std::fill_n(static_cast<DWORD*>(pBits), size_t(side) * side, DWORD(0));
        const HGDIOBJ hOldBitmap = ::SelectObject(hdc, hBitmap);
        const HGDIOBJ hOldPen = ::SelectObject(hdc, hPen);
        const POINT pts[2] = {{centre, centre}, {centre, centre}};
        bDrawn = ::Polyline(hdc, pts, 2) != FALSE;
        ::SelectObject(hdc, hOldPen);
        ::SelectObject(hdc, hOldBitmap);
        ::GdiFlush();
    }
    if (bDrawn) {
        const DWORD* pPixels = static_cast<const DWORD*>(pBits);
        bool bOneRun = true;
        for (int y = 0; y < side && bOneRun; ++y) {
            const DWORD* row = pPixels + size_t(y) * side;
            int left = -1, right = -1, count = 0;
            for (int x = 0; x < side; ++x)
                if (row[x]) {
                    if (left < 0)
                        left = x;
                    right = x;
                    ++count;
                }
            if (left < 0)
                continue;
            if (dot.left.empty())
                dot.top = y - centre;
            else if (y - centre != dot.top + int(dot.left.size()))
                bOneRun = false; // a row left out inside the dot
            bOneRun = bOneRun && count == right - left + 1;
            dot.left.push_back(left - centre);
            dot.right.push_back(right - centre);
        }
        dot.usable = bOneRun && !dot.left.empty();
    }
    if (hPen)
        ::DeleteObject(hPen);
    if (hdc)
        ::DeleteDC(hdc);
    if (hBitmap)
        ::DeleteObject(hBitmap);
    return dot;
}

const CFOStrokeSpans::Dot& CFOStrokeSpans::DotOf(int nPenWidth)
{
    auto found = m_dots.find(nPenWidth);
    if (found == m_dots.end())
        found = m_dots.emplace(nPenWidth, MeasureDot(nPenWidth)).first;
    return found->second;
}

BOOL CFOStrokeSpans::Draw(const POINT* pts, int n, int nPenWidth, COLORREF crPen)
{
    if (!m_pPixels || !pts || n < 0 || nPenWidth < kLeastWidth || nPenWidth > kMostWidth || (crPen >> 24) != 0)
        return FALSE;
    for (int i = 0; i < n; ++i)
        if (pts[i].x < -kFarthest || pts[i].y < -kFarthest || pts[i].x > m_nWidth + kFarthest ||
            pts[i].y > m_nHeight + kFarthest)
            return FALSE;
    const Dot& dot = DotOf(nPenWidth);
    if (!dot.usable)
        return FALSE;
    // A polyline of one point draws nothing.
    if (n < 2)
        return TRUE;
    const DWORD value = PixelOf(crPen);
    for (int i = 0; i < n; ++i) {
        FillDot(dot, pts[i], value);
        if (i + 1 < n)
            FillBand(pts[i], pts[i + 1], nPenWidth, value);
    }
    return TRUE;
}

void CFOStrokeSpans::FillRun(LONG y, LONG left, LONG right, DWORD value)
{
    if (y < 0 || y >= m_nHeight)
        return;
    left = std::max<LONG>(left, 0);
    right = std::min<LONG>(right, m_nWidth - 1);
    if (left > right)
        return;
    DWORD* row = m_pPixels + size_t(y) * m_nWidth;
    std::fill(row + left, row + right + 1, value);
}

void CFOStrokeSpans::FillDot(const Dot& dot, POINT at, DWORD value)
{
    const LONG first = at.y + dot.top;
    const LONG rows = LONG(dot.left.size());
    // Only the rows inside the picture.
    const LONG from = std::max<LONG>(0, -first), to = std::min<LONG>(rows, m_nHeight - first);
    for (LONG i = from; i < to; ++i)
        FillRun(first + i, at.x + dot.left[size_t(i)], at.x + dot.right[size_t(i)], value);
}

void CFOStrokeSpans::FillBand(POINT a, POINT b, int nPenWidth, DWORD value)
{
    const LONG dx = b.x - a.x, dy = b.y - a.y;
    if (dx == 0 && dy == 0)
        return;
    const LONG half = nPenWidth / 2;
    if (dy == 0) {
        // Rows from half a width above the line, columns from the left
        // point up to the right one, that one left out.
        const LONG top = a.y - half;
        const LONG left = std::min(a.x, b.x), right = std::max(a.x, b.x) - 1;
        for (LONG y = std::max<LONG>(top, 0); y < std::min<LONG>(top + nPenWidth, m_nHeight); ++y)
            FillRun(y, left, right, value);
        return;
    }
    if (dx == 0) {
        const LONG left = a.x - half;
        const LONG top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
        for (LONG y = std::max<LONG>(top, 0); y < std::min<LONG>(bottom, m_nHeight); ++y)
            FillRun(y, left, left + nPenWidth - 1, value);
        return;
    }
    // A slanted band: its four corners lie half a width to either side of
    // the points, across the segment, rounded to whole pixels, the wider
    // half on the upper (or, going up, the lower) side.
    const double length = std::hypot(double(dx), double(dy));
    const double widthX = nPenWidth * std::fabs(double(dy)) / length;
    const double widthY = nPenWidth * std::fabs(double(dx)) / length;
    POINT narrow = {RoundHalfUp(widthX / 2), RoundHalfUp(widthY / 2)};
    POINT wide = {RoundHalfUp((widthX + 1) / 2), RoundHalfUp((widthY + 1) / 2)};
    if (dx < 0) {
        narrow.y = -narrow.y;
        wide.y = -wide.y;
    }
    if (dy < 0) {
        std::swap(narrow, wide);
        narrow.x = -narrow.x;
        wide.x = -wide.x;
    }
    const POINT corners[4] = {{a.x - narrow.x, a.y + narrow.y},
                              {a.x + wide.x, a.y - wide.y},
                              {b.x + wide.x, b.y - wide.y},
                              {b.x - narrow.x, b.y + narrow.y}};
    FillConvex(corners, 4, value);
}

void CFOStrokeSpans::FillConvex(const POINT* corners, int n, DWORD value)
{
    // The edges that cross rows, each as the rows it crosses [top, bottom),
    // going down from (x0, top) by dx over dy rows.
    struct Edge
    {
        LONG top, bottom;
        long long x0, dx, dy;
    };
    Edge edges[8];
    int nEdges = 0;
    LONG top = corners[0].y, bottom = corners[0].y;
    for (int i = 0; i < n && nEdges < 8; ++i) {
        const POINT& p = corners[i];
        const POINT& q = corners[(i + 1) % n];
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
        const POINT& upper = p.y < q.y ? p : q;
        const POINT& lower = p.y < q.y ? q : p;
        if (p.y != q.y)
            edges[nEdges++] = {upper.y, lower.y, upper.x, lower.x - upper.x, lower.y - upper.y};
    }
    // A row's pixels are those whose centres lie inside, or on the left
    // edge; the bottom row of corners is left out, as GDI leaves it. Where
    // an edge crosses a row is worked out in whole numbers, so that a
    // crossing right on a pixel's centre is never taken for one beside it.
    for (LONG y = std::max<LONG>(top, 0); y < std::min<LONG>(bottom, m_nHeight); ++y) {
        long long left = LLONG_MAX, right = LLONG_MIN;
        for (int i = 0; i < nEdges; ++i) {
            const Edge& e = edges[i];
            if (y < e.top || y >= e.bottom)
                continue;
            // The first whole x at or right of the crossing.
            const long long num = (y - e.top) * e.dx;
            const long long x = e.x0 + (num >= 0 ? (num + e.dy - 1) / e.dy : -(-num / e.dy));
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (left <= right)
            FillRun(y, LONG(std::max<long long>(left, LONG_MIN)), LONG(std::min<long long>(right - 1, LONG_MAX)),
                    value);
    }
}
