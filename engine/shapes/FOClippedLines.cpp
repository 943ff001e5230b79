#include "engine/shapes/FOClippedLines.h"

#include <algorithm>
#include <vector>

namespace {
// Room around the clip box: wide pens, dashes and line ends drawn at the
// cut points lie outside the visible area.
const LONG kMargin = 4096;

struct Box
{
    double left, top, right, bottom;
    bool Holds(const POINT& p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};

// Liang-Barsky: the part of the segment a-b inside the box, as the
// parameters t0 <= t1 along it; false when none is.
bool ClipSegment(const Box& box, double ax, double ay, double bx, double by, double& t0, double& t1)
{
    t0 = 0;
    t1 = 1;
    const double dx = bx - ax, dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - box.left, box.right - ax, ay - box.top, box.bottom - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

POINT At(double ax, double ay, double bx, double by, double t)
{
    return POINT{static_cast<LONG>(ax + (bx - ax) * t + (t > 0 && t < 1 ? 0.5 : 0)),
                 static_cast<LONG>(ay + (by - ay) * t + (t > 0 && t < 1 ? 0.5 : 0))};
}
} // namespace

void FOPolylineClipped(HDC hdc, const POINT* pts, int n)
{
    if (!pts || n <= 0)
        return;
    // A metafile records the whole line: whoever plays it decides what shows.
    const DWORD nType = ::GetObjectType(hdc);
    RECT rcClip;
    if (nType == OBJ_ENHMETADC || nType == OBJ_METADC || ::GetClipBox(hdc, &rcClip) == ERROR) {
        ::Polyline(hdc, pts, n);
        return;
    }
    const Box box = {double(rcClip.left) - kMargin, double(rcClip.top) - kMargin, double(rcClip.right) + kMargin,
                     double(rcClip.bottom) + kMargin};
    if (std::all_of(pts, pts + n, [&](const POINT& p) { return box.Holds(p); })) {
        ::Polyline(hdc, pts, n);
        return;
    }
    std::vector<POINT> run;
    auto flush = [&] {
        if (run.size() >= 2)
            ::Polyline(hdc, run.data(), static_cast<int>(run.size()));
        run.clear();
    };
    for (int i = 0; i + 1 < n; ++i) {
        const double ax = pts[i].x, ay = pts[i].y, bx = pts[i + 1].x, by = pts[i + 1].y;
        double t0, t1;
        if (!ClipSegment(box, ax, ay, bx, by, t0, t1)) {
            flush();
            continue;
        }
        const POINT from = At(ax, ay, bx, by, t0);
        if (run.empty() || t0 > 0) {
            flush();
            run.push_back(from);
        }
        run.push_back(At(ax, ay, bx, by, t1));
        if (t1 < 1)
            flush();
    }
    flush();
}
