/*
 * Plays an enhanced metafile into a device context one record at a time, leaving out records whose
 * shape, pen or font would come out too large in device pixels. The callback measures each record
 * against the state that the records already played have left in the device context (transform,
 * mapping, pen, font, path), so measuring has to come before playing. One Guard travels through
 * the enumeration and adds up the sides of the costly shapes; once the sum passes the budget,
 * playback stops and the call reports failure. Counts and offsets inside records are largely taken
 * as given, so CheckEnhancedMetafile must have accepted the metafile first.
 */
#include "imaging/MetafilePlayer.h"

#include "imaging/ByteReader.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qvimg {
namespace {

// Largest side in device pixels of one shape, pen width and font height.
constexpr double kMaxShapeSide = 65536;
constexpr double kMaxPenWidth = 4096;
constexpr double kMaxFontHeight = 2048;
// No point of a drawing may land further than this from the picture's
// origin, in device pixels: GDI's rasteriser works in 32-bit integers.
constexpr double kMaxPosition = double(1 << 20);
// Sum of the sides of all costly shapes of one metafile (about a second of
// GDI's time).
constexpr double kBudget = double(1 << 24);

struct Guard
{
    // Device pixels charged so far. 256 shapes of side 65536 make exactly 2^24, which still
    // passes; any further charge ends playback.
    double spent = 0;
    bool exhausted = false;
};

// Where logical points land in device pixels: the world transform, then the
// page mapping, in doubles (GDI's own conversion saturates at 32 bits).
struct DeviceMap
{
    XFORM xf = {1, 0, 0, 1, 0, 0};
    double sx = 1, sy = 1, wx = 0, wy = 0, vx = 0, vy = 0;
    // False when a window extent is 0, as the scale would divide by it. Callers then answer
    // infinity, which is above every limit.
    bool ok = true;

    // Reads the mapping as it is now. Records change it during playback, so a map must not be kept
    // from one record to the next.
    explicit DeviceMap(HDC dc)
    {
        GetWorldTransform(dc, &xf);
        SIZE window = {1, 1}, viewport = {1, 1};
        POINT wo = {0, 0}, vo = {0, 0};
        GetWindowExtEx(dc, &window);
        GetViewportExtEx(dc, &viewport);
        GetWindowOrgEx(dc, &wo);
        GetViewportOrgEx(dc, &vo);
        ok = window.cx != 0 && window.cy != 0;
        // A viewport of 200 over a window of 100 gives a scale of 2. Opposite signs give a
        // negative scale, which mirrors the axis.
        if (ok)
            sx = double(viewport.cx) / window.cx, sy = double(viewport.cy) / window.cy;
        wx = wo.x, wy = wo.y, vx = vo.x, vy = vo.y;
    }
    // With no world transform, window origin 10, scale 2 and viewport origin 5, x = 30 lands at
    // (30 - 10) * 2 + 5 = 45.
    void Map(double x, double y, double& dx, double& dy) const
    {
        const double px = x * xf.eM11 + y * xf.eM21 + xf.eDx, py = x * xf.eM12 + y * xf.eM22 + xf.eDy;
        dx = (px - wx) * sx + vx;
        dy = (py - wy) * sy + vy;
    }
};

// The larger side in device pixels of a logical box, or infinity when any
// corner lands far outside any picture.
double DeviceSide(HDC dc, double left, double top, double right, double bottom)
{
    const DeviceMap map(dc);
    if (!map.ok)
        return HUGE_VAL;
    const double xs[2] = {left, right}, ys[2] = {top, bottom};
    double lo[2] = {HUGE_VAL, HUGE_VAL}, hi[2] = {-HUGE_VAL, -HUGE_VAL};
    // All four corners are mapped because rotation or shear can make any of them the outermost.
    // This also lets the box come with its sides swapped.
    for (double x : xs)
        for (double y : ys) {
            double dx, dy;
            map.Map(x, y, dx, dy);
            // The finite test is needed beside the limits: a NaN compares false with any limit and
            // would slip through.
            if (!std::isfinite(dx) || !std::isfinite(dy) || std::fabs(dx) > kMaxPosition ||
                std::fabs(dy) > kMaxPosition)
                return HUGE_VAL;
            lo[0] = std::min(lo[0], dx), hi[0] = std::max(hi[0], dx);
            lo[1] = std::min(lo[1], dy), hi[1] = std::max(hi[1], dy);
        }
    return std::max(hi[0] - lo[0], hi[1] - lo[1]);
}

// The device length of a logical length (the larger of its two axes).
double DeviceLength(HDC dc, double length)
{
    const DeviceMap map(dc);
    if (!map.ok)
        return HUGE_VAL;
    const double l = std::fabs(length);
    // Adding both coefficients gives an upper bound for any direction: turned by 45 degrees, a
    // length of 100 counts as about 141. Origins play no part in a length.
    const double dx = std::fabs(map.sx) * (std::fabs(map.xf.eM11) + std::fabs(map.xf.eM21)) * l;
    const double dy = std::fabs(map.sy) * (std::fabs(map.xf.eM12) + std::fabs(map.xf.eM22)) * l;
    const double d = std::max(dx, dy);
    return std::isfinite(d) ? d : HUGE_VAL;
}

// Measures the pen selected at this moment. A pen whose data cannot be read counts as 0 wide.
bool PenFits(HDC dc)
{
    HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
    double width = 0;
    if (GetObjectType(pen) == OBJ_PEN) {
        LOGPEN lp = {};
        if (GetObjectW(pen, sizeof(lp), &lp))
            width = lp.lopnWidth.x;
    } else if (GetObjectType(pen) == OBJ_EXTPEN) {
        // An extended pen varies in length with its style entries, so its size is asked for first.
        // The added structure size keeps elpWidth inside the buffer even if that call returns 0.
        std::vector<BYTE> buffer(size_t(GetObjectW(pen, 0, nullptr)) + sizeof(EXTLOGPEN));
        if (GetObjectW(pen, int(buffer.size()), buffer.data()))
            width = reinterpret_cast<EXTLOGPEN*>(buffer.data())->elpWidth;
    }
    return DeviceLength(dc, width) <= kMaxPenWidth;
}

// Measures the font selected at this moment by the larger of its height and width. Heights may be
// negative, hence the absolute values; a font that cannot be read passes.
bool FontFits(HDC dc)
{
    LOGFONTW lf = {};
    if (!GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof(lf), &lf))
        return true;
    return DeviceLength(dc, std::max(std::fabs(double(lf.lfHeight)), std::fabs(double(lf.lfWidth)))) <=
           kMaxFontHeight;
}

// Logical bounding box of n points of 8 (32-bit) or 4 (16-bit) bytes.
bool PointsBox(const BYTE* p, size_t n, bool small, double box[4])
{
    // Without points the box would stay inside out at infinity, so callers treat this case as
    // costing nothing.
    if (n == 0)
        return false;
    box[0] = box[1] = HUGE_VAL;
    box[2] = box[3] = -HUGE_VAL;
    for (size_t i = 0; i < n; ++i) {
        // The signed casts matter: a 16-bit 0xFFFF is -1, not 65535.
        double x = small ? int16_t(PeekU16LE(p + i * 4)) : int32_t(PeekU32LE(p + i * 8));
        double y = small ? int16_t(PeekU16LE(p + i * 4 + 2)) : int32_t(PeekU32LE(p + i * 8 + 4));
        box[0] = std::min(box[0], x), box[1] = std::min(box[1], y);
        box[2] = std::max(box[2], x), box[3] = std::max(box[3], y);
    }
    return true;
}

// The device size of what the record draws, when its cost grows with it;
// 0 for records that cost little whatever their size.
double CostlySide(HDC dc, const ENHMETARECORD* rec)
{
    const BYTE* r = reinterpret_cast<const BYTE*>(rec);
    const size_t size = rec->nSize;
    // A field beyond the record's end reads as 0. The counts and points read directly below have
    // no such test.
    auto i32 = [&](size_t off) { return off + 4 <= size ? double(int32_t(PeekU32LE(r + off))) : 0.0; };
    auto box = [&](size_t off) { return DeviceSide(dc, i32(off), i32(off + 4), i32(off + 8), i32(off + 12)); };
    switch (rec->iType) {
    case EMR_ELLIPSE: case EMR_RECTANGLE: case EMR_ROUNDRECT: case EMR_ARC: case EMR_CHORD: case EMR_PIE:
    case EMR_ARCTO:
        // Arcs, chords and pies are charged for the whole box of their ellipse, however little of
        // it they show.
        return box(8);
    case EMR_ANGLEARC: {
        // The radius is unsigned, so one with its top bit set stays huge instead of turning
        // negative. Doubles keep the sums below from overflowing.
        const double cx = i32(8), cy = i32(12), radius = double(PeekU32LE(r + 16));
        return DeviceSide(dc, cx - radius, cy - radius, cx + radius, cy + radius);
    }
    case EMR_POLYBEZIER: case EMR_POLYBEZIERTO: case EMR_POLYBEZIER16: case EMR_POLYBEZIERTO16:
    case EMR_POLYDRAW: case EMR_POLYDRAW16: case EMR_POLYGON: case EMR_POLYGON16: {
        const bool small = rec->iType == EMR_POLYBEZIER16 || rec->iType == EMR_POLYBEZIERTO16 ||
                           rec->iType == EMR_POLYDRAW16 || rec->iType == EMR_POLYGON16;
        double b[4];
        // Control points of curves count like any others, so the box can be larger than the curve
        // itself.
        if (!PointsBox(r + 28, PeekU32LE(r + 24), small, b))
            return 0;
        return DeviceSide(dc, b[0], b[1], b[2], b[3]);
    }
    case EMR_POLYPOLYGON: case EMR_POLYPOLYGON16: {
        const uint32_t polys = PeekU32LE(r + 24), points = PeekU32LE(r + 28);
        double b[4];
        // The points follow one 4-byte count per polygon: with 3 polygons they start at byte 32 +
        // 12 = 44. All polygons share one box, so small ones far apart are charged for the
        // distance between them.
        if (!PointsBox(r + 32 + size_t(polys) * 4, points, rec->iType == EMR_POLYPOLYGON16, b))
            return 0;
        return DeviceSide(dc, b[0], b[1], b[2], b[3]);
    }
    case EMR_STROKEPATH: case EMR_FILLPATH: case EMR_STROKEANDFILLPATH: case EMR_SELECTCLIPPATH:
    case EMR_FLATTENPATH: case EMR_WIDENPATH: {
        // The path was built by earlier records and lives in the device context, not in this
        // record. This first call only asks for the number of points; no finished path gives -1
        // and costs nothing.
        const int n = GetPath(dc, nullptr, nullptr, 0);
        if (n <= 0)
            return 0;
        std::vector<POINT> pts(static_cast<size_t>(n));
        std::vector<BYTE> types(static_cast<size_t>(n));
        if (GetPath(dc, pts.data(), types.data(), n) != n)
            return 0;
        double b[4] = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
        for (const POINT& p : pts)
            b[0] = std::min(b[0], double(p.x)), b[1] = std::min(b[1], double(p.y)),
            b[2] = std::max(b[2], double(p.x)), b[3] = std::max(b[3], double(p.y));
        return DeviceSide(dc, b[0], b[1], b[2], b[3]);
    }
    case EMR_STRETCHDIBITS:
        // The destination size lies at bytes 72 and 76, apart from its origin. A negative size,
        // which mirrors the picture, measures the same.
        return DeviceSide(dc, i32(24), i32(28), i32(24) + i32(72), i32(28) + i32(76));
    case EMR_BITBLT: case EMR_STRETCHBLT: case EMR_MASKBLT: case EMR_ALPHABLEND: case EMR_TRANSPARENTBLT:
        return DeviceSide(dc, i32(24), i32(28), i32(24) + i32(32), i32(28) + i32(36));
    case EMR_POLYLINE: case EMR_POLYLINETO: case EMR_POLYLINE16: case EMR_POLYLINETO16: {
        const bool small = rec->iType == EMR_POLYLINE16 || rec->iType == EMR_POLYLINETO16;
        double b[4];
        if (!PointsBox(r + 28, PeekU32LE(r + 24), small, b))
            return 0;
        // A finite side is at most 2 * 2^20 = 2097152, below 65536 * 64 = 4194304, so only
        // infinity, meaning a corner out of range, refuses the lines.
        return DeviceSide(dc, b[0], b[1], b[2], b[3]) > kMaxShapeSide * 64 ? HUGE_VAL : 0; // cheap when inside
    }
    case EMR_POLYPOLYLINE: case EMR_POLYPOLYLINE16: {
        const uint32_t polys = PeekU32LE(r + 24), points = PeekU32LE(r + 28);
        double b[4];
        if (!PointsBox(r + 32 + size_t(polys) * 4, points, rec->iType == EMR_POLYPOLYLINE16, b))
            return 0;
        return DeviceSide(dc, b[0], b[1], b[2], b[3]) > kMaxShapeSide * 64 ? HUGE_VAL : 0;
    }
    case EMR_INTERSECTCLIPRECT: case EMR_EXCLUDECLIPRECT:
        return std::isfinite(DeviceSide(dc, i32(8), i32(12), i32(16), i32(20))) ? 0 : HUGE_VAL;
    case EMR_OFFSETCLIPRGN:
        // An offset is a distance rather than a place, so it is measured without the origins.
        return DeviceLength(dc, std::max(std::fabs(i32(8)), std::fabs(i32(12)))) <= kMaxPosition ? 0 : HUGE_VAL;
    case EMR_MOVETOEX: case EMR_LINETO: case EMR_SETPIXELV: case EMR_EXTFLOODFILL:
        // The same point given twice makes an empty box, which leaves just the test of its
        // position.
        return std::isfinite(DeviceSide(dc, i32(8), i32(12), i32(8), i32(12))) ? 0 : HUGE_VAL;
    case EMR_EXTTEXTOUTA: case EMR_EXTTEXTOUTW:
        // The reference point and the clipping rectangle.
        return std::isfinite(DeviceSide(dc, i32(36), i32(40), i32(36), i32(40))) &&
                       std::isfinite(DeviceSide(dc, i32(56), i32(60), i32(64), i32(68)))
                   ? 0
                   : HUGE_VAL;
    case EMR_GRADIENTFILL: {
        const uint32_t vertices = PeekU32LE(r + 24);
        double b[4] = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
        for (uint32_t i = 0; i < vertices; ++i) {
            const double x = int32_t(PeekU32LE(r + 36 + i * 16)), y = int32_t(PeekU32LE(r + 40 + i * 16));
            b[0] = std::min(b[0], x), b[1] = std::min(b[1], y), b[2] = std::max(b[2], x), b[3] = std::max(b[3], y);
        }
        // Without vertices the box is still infinite and would be refused, so that case is
        // answered here.
        return vertices ? DeviceSide(dc, b[0], b[1], b[2], b[3]) : 0;
    }
    default:
        return 0;
    }
}

// Records whose result depends on the current pen, for which PenFits is asked. Filling a path is
// absent as it uses no pen; widening one draws nothing but takes its width from the pen.
bool Draws(DWORD type)
{
    switch (type) {
    case EMR_POLYBEZIER: case EMR_POLYGON: case EMR_POLYLINE: case EMR_POLYBEZIERTO: case EMR_POLYLINETO:
    case EMR_POLYPOLYLINE: case EMR_POLYPOLYGON: case EMR_ANGLEARC: case EMR_ELLIPSE: case EMR_RECTANGLE:
    case EMR_ROUNDRECT: case EMR_ARC: case EMR_CHORD: case EMR_PIE: case EMR_LINETO: case EMR_ARCTO:
    case EMR_POLYDRAW: case EMR_STROKEANDFILLPATH: case EMR_STROKEPATH: case EMR_WIDENPATH:
    case EMR_POLYBEZIER16: case EMR_POLYGON16: case EMR_POLYLINE16: case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16: case EMR_POLYPOLYLINE16: case EMR_POLYPOLYGON16: case EMR_POLYDRAW16:
        return true;
    default:
        return false;
    }
}

bool Writes(DWORD type)
{
    return type == EMR_EXTTEXTOUTA || type == EMR_EXTTEXTOUTW || type == EMR_POLYTEXTOUTA ||
           type == EMR_POLYTEXTOUTW || type == 108 /* EMR_SMALLTEXTOUT */;
}

// A font is realised when it is selected: one of absurd device size is not.
bool SelectionFits(HDC dc, const HANDLETABLE* table, const ENHMETARECORD* rec, int objects)
{
    if (rec->iType != EMR_SELECTOBJECT || rec->nSize < 12)
        return true;
    const DWORD ih = rec->dParm[0];
    // Stock objects and indices outside the handle table are not looked up here.
    if ((ih & 0x80000000u) || ih >= DWORD(objects))
        return true;
    HGDIOBJ object = table->objectHandle[ih];
    if (object == nullptr || GetObjectType(object) != OBJ_FONT)
        return true;
    LOGFONTW lf = {};
    if (!GetObjectW(object, sizeof(lf), &lf))
        return true;
    // Measured with the mapping at selection. The mapping may change before text is drawn, so
    // FontFits measures again then.
    return DeviceLength(dc, std::max(std::fabs(double(lf.lfHeight)), std::fabs(double(lf.lfWidth)))) <=
           kMaxFontHeight;
}

// Returning 1 goes on to the next record, whether this one was played or skipped; 0 ends the
// enumeration. Skipping a font selection leaves the previous font in place.
int CALLBACK PlayRecord(HDC dc, HANDLETABLE* table, const ENHMETARECORD* rec, int objects, LPARAM data)
{
    Guard& guard = *reinterpret_cast<Guard*>(data);
    if (!SelectionFits(dc, table, rec, objects))
        return 1;
    if (Draws(rec->iType) && !PenFits(dc))
        return 1; // skipped
    if (Writes(rec->iType) && !FontFits(dc))
        return 1;
    const double side = CostlySide(dc, rec);
    // Tested before charging, so a refused shape, including one of infinite side, does not use up
    // the budget.
    if (side > kMaxShapeSide)
        return 1;
    guard.spent += side;
    // The record that passes the budget is itself not played.
    if (guard.spent > kBudget) {
        guard.exhausted = true;
        return 0;
    }
    // The result is not looked at, so a record that GDI fails to play does not end playback.
    PlayEnhMetaFileRecord(dc, table, rec, UINT(objects));
    return 1;
}

} // namespace

// True does not mean that everything was drawn, since skipped records are not reported. On false,
// what was played before the stop remains in the device context.
bool PlayMetafileGuarded(HDC dc, HENHMETAFILE emf, const RECT& rect)
{
    Guard guard;
    const BOOL played = EnumEnhMetaFile(dc, emf, PlayRecord, &guard, &rect);
    return played && !guard.exhausted;
}

} // namespace qvimg
