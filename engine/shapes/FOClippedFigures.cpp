/*
 * Draws ellipses and polygons through GDI directly when they lie near the clip box, and otherwise
 * as a cut fill plus a separately stroked border. Both entry points test their points against the
 * grown box first; a far ellipse is turned into a polygon, and both then meet in FODrawCutOutline.
 * The fill is cut here side by side, while the border goes uncut to FOPolylineClipped, which does
 * its own cutting. Coordinates are logical units throughout.
 */
#include "engine/shapes/FOClippedFigures.h"

#include "engine/shapes/FOClippedLines.h"

#include <algorithm>
#include <cmath>

namespace {
// Room around the clip box, as for lines: pens drawn along the cut edges lie
// outside what shows.
const double kMargin = 4096;
// Most points an ellipse is flattened into.
const double kMaxEllipsePoints = 65536;

struct Box
{
    double left, top, right, bottom;
};

// False means no box to cut to, and callers must not read box then. The sides are doubles, so
// adding the margin cannot overflow a LONG.
bool GrownClipBox(HDC hdc, Box& box)
{
    const DWORD nType = ::GetObjectType(hdc);
    RECT rc;
    if (nType == OBJ_ENHMETADC || nType == OBJ_METADC || ::GetClipBox(hdc, &rc) == ERROR)
        return false;
    box = {rc.left - kMargin, rc.top - kMargin, rc.right + kMargin, rc.bottom + kMargin};
    return true;
}

// Sutherland-Hodgman against one side of the box: inside(p) and the crossing
// of a segment with the side.
template<class Inside, class Cross>
void CutBySide(const std::vector<POINT>& in, std::vector<POINT>& out, Inside inside, Cross cross)
{
    out.clear();
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        // At i = 0 this is the last point, so the closing edge is cut too. An edge coming in adds
        // the crossing and its end; one going out adds only the crossing.
        const POINT& a = in[(i + n - 1) % n];
        const POINT& b = in[i];
        const bool ia = inside(a), ib = inside(b);
        if (ib) {
            if (!ia)
                out.push_back(cross(a, b));
            out.push_back(b);
        } else if (ia) {
            out.push_back(cross(a, b));
        }
    }
}

// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2.
LONG Round(double v)
{
    return static_cast<LONG>(std::floor(v + 0.5));
}

// Device pixels per logical unit along the larger axis.
double DeviceScale(HDC hdc)
{
    // A long span keeps fractions that whole device pixels would lose: at a quarter scale 1000
    // units give 250 pixels, hence 0.25.
    POINT p[2] = {{0, 0}, {1000, 1000}};
    if (!::LPtoDP(hdc, p, 2))
        return 1;
    const double s = std::max(std::fabs(double(p[1].x - p[0].x)), std::fabs(double(p[1].y - p[0].y))) / 1000;
    return s > 0 ? s : 1;
}
} // namespace

bool FOFigureFarOutside(HDC hdc, const POINT* pts, int n)
{
    Box box;
    if (!pts || n <= 0 || !GrownClipBox(hdc, box))
        return false;
    // Testing the points is enough: the box is convex, so edges between points inside it stay
    // inside.
    for (int i = 0; i < n; ++i)
        if (pts[i].x < box.left || pts[i].x > box.right || pts[i].y < box.top || pts[i].y > box.bottom)
            return true;
    return false;
}

void FOCutPolygonToClip(HDC hdc, const POINT* pts, int n, std::vector<POINT>& out)
{
    // Cleared before pts is read, so pts must not point into out.
    out.clear();
    Box box;
    if (!pts || n < 3 || !GrownClipBox(hdc, box)) {
        if (pts && n > 0)
            out.assign(pts, pts + n);
        return;
    }
    std::vector<POINT> a(pts, pts + n), b;
    // Called only for edges with one end on each side, so the divisor is never zero. From (0, 0)
    // to (10000, 5000), x = 5000 gives y = 2500.
    auto atX = [](const POINT& p, const POINT& q, double x) {
        return POINT{Round(x), Round(p.y + (q.y - double(p.y)) * (x - p.x) / (double(q.x) - p.x))};
    };
    auto atY = [](const POINT& p, const POINT& q, double y) {
        return POINT{Round(p.x + (q.x - double(p.x)) * (y - p.y) / (double(q.y) - p.y)), Round(y)};
    };
    // Each pass cuts the previous result, so crossings made at one side are themselves cut by the
    // next. The two vectors swap roles because CutBySide clears its output first.
    CutBySide(a, b, [&](const POINT& p) { return p.x >= box.left; },
              [&](const POINT& p, const POINT& q) { return atX(p, q, box.left); });
    CutBySide(b, a, [&](const POINT& p) { return p.x <= box.right; },
              [&](const POINT& p, const POINT& q) { return atX(p, q, box.right); });
    CutBySide(a, b, [&](const POINT& p) { return p.y >= box.top; },
              [&](const POINT& p, const POINT& q) { return atY(p, q, box.top); });
    CutBySide(b, out, [&](const POINT& p) { return p.y <= box.bottom; },
              [&](const POINT& p, const POINT& q) { return atY(p, q, box.bottom); });
}

void FODrawCutOutline(HDC hdc, const std::vector<POINT>& outline, bool bFill, bool bClosed)
{
    if (outline.empty())
        return;
    if (bFill) {
        std::vector<POINT> cut;
        FOCutPolygonToClip(hdc, outline.data(), static_cast<int>(outline.size()), cut);
        if (cut.size() >= 3) {
            // With a pen, Polygon would also stroke the edges made by the cut. The caller's pen
            // must be back before the border is drawn below.
            HGDIOBJ hOldPen = ::SelectObject(hdc, ::GetStockObject(NULL_PEN));
            ::Polygon(hdc, cut.data(), static_cast<int>(cut.size()));
            ::SelectObject(hdc, hOldPen);
        }
    }
    std::vector<POINT> border(outline);
    if (bClosed)
        border.push_back(outline.front());
    FOPolylineClipped(hdc, border.data(), static_cast<int>(border.size()));
}

void FOEllipseClipped(HDC hdc, int left, int top, int right, int bottom)
{
    const POINT corners[2] = {{left, top}, {right, bottom}};
    if (!FOFigureFarOutside(hdc, corners, 2)) {
        ::Ellipse(hdc, left, top, right, bottom);
        return;
    }
    const double cx = (double(left) + right) / 2, cy = (double(top) + bottom) / 2;
    const double a = std::fabs(double(right) - left) / 2, b = std::fabs(double(bottom) - top) / 2;
    Box box;
    if (a <= 0 || b <= 0 || !GrownClipBox(hdc, box))
        return;
    if (std::max(double(left), double(right)) < box.left || std::min(double(left), double(right)) > box.right ||
        std::max(double(top), double(bottom)) < box.top || std::min(double(top), double(bottom)) > box.bottom)
        return; // wholly beyond the box, border and all
    // A box wholly inside the ellipse shows only its inside.
    auto inside = [&](double x, double y) {
        // With a = 10000 and b = 5000, an offset of (6000, 3000) gives 0.36 + 0.36, inside; (8000,
        // 4000) gives 1.28, outside.
        const double u = (x - cx) / a, v = (y - cy) / b;
        return u * u + v * v < 1;
    };
    // An ellipse is convex, so four corners inside mean the whole box is.
    if (inside(box.left, box.top) && inside(box.right, box.top) && inside(box.left, box.bottom) &&
        inside(box.right, box.bottom)) {
        const POINT inner[4] = {{Round(box.left), Round(box.top)}, {Round(box.right), Round(box.top)},
                                {Round(box.right), Round(box.bottom)}, {Round(box.left), Round(box.bottom)}};
        HGDIOBJ hOldPen = ::SelectObject(hdc, ::GetStockObject(NULL_PEN));
        ::Polygon(hdc, inner, 4);
        ::SelectObject(hdc, hOldPen);
        return;
    }
    // Flattened finely enough that no point of the chords lies more than a
    // quarter of a device pixel inside the curve.
    const double radius = std::max(a, b) * DeviceScale(hdc);
    // A chord over angle s strays about r * s * s / 8 from the curve, which is 1/4 for s = sqrt(2
    // / r). A radius of 20000 pixels gives a step of 0.01 and 629 points. The second term keeps
    // huge radii from asking for ever more points.
    const double step = std::max(std::sqrt(2.0 / std::max(radius, 1.0)), 2 * 3.14159265358979 / kMaxEllipsePoints);
    const int count = std::max(8, static_cast<int>(std::ceil(2 * 3.14159265358979 / step)));
    std::vector<POINT> outline(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double t = 2 * 3.14159265358979 * i / count;
        outline[static_cast<size_t>(i)] = POINT{Round(cx + a * std::cos(t)), Round(cy + b * std::sin(t))};
    }
    FODrawCutOutline(hdc, outline, true, true);
}

void FOPolygonClipped(HDC hdc, const POINT* pts, int n)
{
    if (!pts || n <= 0)
        return;
    if (!FOFigureFarOutside(hdc, pts, n)) {
        ::Polygon(hdc, pts, n);
        return;
    }
    // Two points leave nothing to fill, but the border is still stroked there and back.
    FODrawCutOutline(hdc, std::vector<POINT>(pts, pts + n), true, true);
}
