#include "imaging/MetafileCheck.h"

#include "imaging/ByteReader.h"
#include "imaging/DibLayout.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace qvimg {
namespace {

// The part of a bitmap a blit reads: GDI's stretching code trusts it to lie
// inside the bitmap. cx and cy may be negative (mirrored).
// Palettes hold at most this many entries (GDI's own limit is far above
// any real palette, and a damaged count makes it allocate accordingly).
constexpr uint32_t kMaxPaletteEntries = 4096;

// Restoring a saved state relative to the current one must name a state
// that was saved: the system's player walks back its own list of saved
// states that many times without looking (a huge count crashes it).
class SaveLevels
{
public:
    void Save() { ++m_depth; }
    // level below 0: that many states back; above 0: the state saved at that
    // depth; 0 names none.
    bool Restore(int32_t level)
    {
        if (level == 0 || (level < 0 && -int64_t(level) > m_depth) || (level > 0 && level > m_depth))
            return false;
        m_depth = level < 0 ? m_depth + level : int64_t(level) - 1;
        return true;
    }

private:
    int64_t m_depth = 0;
};

struct SourceArea
{
    double x = 0, y = 0, cx = 0, cy = 0;
    const BYTE* xform = nullptr; // the source's transform (six floats), if any
};

bool AreaInside(const SourceArea& a, double width, double height)
{
    double xs[4] = {a.x, a.x + a.cx, a.x, a.x + a.cx}, ys[4] = {a.y, a.y, a.y + a.cy, a.y + a.cy};
    if (a.xform != nullptr) {
        float m[6];
        std::memcpy(m, a.xform, sizeof(m));
        for (float v : m)
            if (!std::isfinite(v) || std::fabs(v) > 1e8f)
                return false;
        for (int i = 0; i < 4; ++i) {
            const double x = xs[i], y = ys[i];
            xs[i] = x * m[0] + y * m[2] + m[4];
            ys[i] = x * m[1] + y * m[3] + m[5];
        }
    }
    for (int i = 0; i < 4; ++i)
        if (!(xs[i] >= 0 && xs[i] <= width && ys[i] >= 0 && ys[i] <= height))
            return false;
    return true;
}

// A DIB (header, colour table, bits) of `size` bytes at p, all of it
// present, with the area read inside it.
bool DibFits(const BYTE* p, size_t size, const SourceArea& area)
{
    DibLayout layout;
    return ReadDibLayout(p, size, 0, true, layout) && AreaInside(area, layout.width, layout.height);
}

// Header and colour table at [bmiOff, +bmiSize), bits at [bitsOff, +bitsSize),
// both inside a record of recSize bytes, the bits as many as the header
// needs, and the area read (if given) inside the bitmap.
bool DibPartsFit(const BYTE* rec, size_t recSize, uint32_t bmiOff, uint32_t bmiSize, uint32_t bitsOff,
                 uint32_t bitsSize, const SourceArea* area = nullptr)
{
    if (bmiOff > recSize || bmiSize > recSize - bmiOff || bitsOff > recSize || bitsSize > recSize - bitsOff)
        return false;
    DibLayout layout;
    if (!ReadDibLayout(rec + bmiOff, bmiSize, 0, false, layout))
        return false;
    return layout.imageSize <= bitsSize && (area == nullptr || AreaInside(*area, layout.width, layout.height));
}

// The 1-bit mask of a masked blit: a bare information header (its colours
// are indices, so no colour table need follow), its bits, and the area read.
bool MaskFits(const BYTE* rec, size_t recSize, uint32_t bmiOff, uint32_t bmiSize, uint32_t bitsOff,
              uint32_t bitsSize, const SourceArea& area)
{
    if (bmiOff > recSize || bmiSize > recSize - bmiOff || bitsOff > recSize || bitsSize > recSize - bitsOff ||
        bmiSize < 40)
        return false;
    const BYTE* h = rec + bmiOff;
    const int32_t width = int32_t(PeekU32LE(h + 4)), height = int32_t(PeekU32LE(h + 8));
    const uint32_t headerSize = PeekU32LE(h);
    if ((headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124) ||
        headerSize > bmiSize || PeekU16LE(h + 14) != 1 || width <= 0 || height == 0 || height == INT32_MIN)
        return false;
    size_t stride = 0, need = 0;
    const int32_t rows = height < 0 ? -height : height;
    return RowBytes(uint32_t(width), 1, 4, stride) && MulSize(stride, size_t(rows), need) && need <= bitsSize &&
           AreaInside(area, width, rows);
}

// A 32-bit float field that is a number of at most `limit` in size: GDI's
// geometry and its font scaler trust these.
bool FloatIn(const BYTE* p, float limit)
{
    float v;
    std::memcpy(&v, p, 4);
    return std::isfinite(v) && std::fabs(v) <= limit;
}

// A record without its optional bitmap has every offset and size 0 (GDI
// looks at the offsets, not the sizes).
bool NoBitmap(const BYTE* rec, size_t at)
{
    for (size_t i = 0; i < 4; ++i)
        if (PeekU32LE(rec + at + i * 4) != 0)
            return false;
    return true;
}

bool RegionFits(const BYTE* data, size_t size)
{
    if (size < 32)
        return false;
    const uint32_t headerSize = PeekU32LE(data), count = PeekU32LE(data + 8);
    if (headerSize != 32 || count > (size - 32) / 16)
        return false;
    // Region rectangles are in device pixels: none far beyond any picture.
    const int32_t limit = 1 << 20;
    for (uint32_t i = 0; i <= count; ++i) {
        const BYTE* r = i == 0 ? data + 16 : data + 32 + size_t(i - 1) * 16; // the bounds, then each rectangle
        for (int k = 0; k < 4; ++k) {
            const int32_t v = int32_t(PeekU32LE(r + k * 4));
            if (v < -limit || v > limit)
                return false;
        }
    }
    return true;
}

} // namespace

// A source area from 16-bit parameters at the given word indices.
SourceArea Area16(const BYTE* params, size_t x, size_t y, size_t cx, size_t cy)
{
    SourceArea a;
    a.x = int16_t(PeekU16LE(params + x * 2));
    a.y = int16_t(PeekU16LE(params + y * 2));
    a.cx = int16_t(PeekU16LE(params + cx * 2));
    a.cy = int16_t(PeekU16LE(params + cy * 2));
    return a;
}

bool CheckWindowsMetafile(const BYTE* data, size_t size, size_t& total)
{
    if (size < 18)
        return false;
    const uint16_t objects = PeekU16LE(data + 10);
    SaveLevels levels;
    size_t pos = 18;
    while (pos + 6 <= size) {
        const uint32_t words = PeekU32LE(data + pos);
        const uint16_t function = PeekU16LE(data + pos + 4);
        if (words < 3 || words > (size - pos) / 2)
            return false;
        const BYTE* rec = data + pos;
        const size_t params = words - 3;  // parameter words
        const BYTE* p = rec + 6;
        auto param = [&](size_t i) -> uint16_t { return PeekU16LE(p + i * 2); };
        auto index = [&](size_t i) { return params > i && param(i) < objects; };
        bool ok = false;
        switch (function) {
        case 0x0000: // end of file
            total = pos + 6;
            return true;
        // Records of fixed parameters: at least that many words.
        case 0x001E: levels.Save(); ok = true; break; // save state
        case 0x0035: ok = true; break;
        case 0x0127: ok = params >= 1 && levels.Restore(int16_t(param(0))); break; // restore state
        case 0x0102: case 0x0103: case 0x0104: case 0x0105: case 0x0106: case 0x0107: case 0x0108:
        case 0x012E: ok = params >= 1; break;
        case 0x0139: ok = params >= 1 && param(0) <= kMaxPaletteEntries; break; // resize palette
        case 0x0149: ok = params >= 2; break; // layout: a 32-bit value
        case 0x0201: case 0x0209: case 0x020A: case 0x020B: case 0x020C: case 0x020D: case 0x020E:
        case 0x020F: case 0x0211: case 0x0213: case 0x0214: case 0x0220: case 0x0231: ok = params >= 2; break;
        case 0x0410: case 0x0412: case 0x0415: case 0x0416: case 0x0418: case 0x041B: case 0x041F:
        case 0x0419: ok = params >= 4; break;
        case 0x0548: ok = params >= 5; break;
        case 0x061C: case 0x061D: ok = params >= 6; break;
        case 0x0817: case 0x081A: case 0x0830: ok = params >= 8; break;
        case 0x02FA: ok = params >= 5; break;  // create pen
        case 0x02FC: ok = params >= 4; break;  // create brush
        case 0x02FB: {                         // create font: a terminated face name inside the record
            ok = params >= 9;
            bool terminated = false;
            for (size_t i = 18; ok && i < params * 2; ++i)
                terminated |= p[i] == 0;
            ok = ok && terminated;
            break;
        }
        // Records naming objects of the handle table.
        case 0x012D: case 0x01F0: case 0x012C: case 0x012A: case 0x012B: ok = index(0); break;
        case 0x0234: {
            // Select palette: one index, but some players take the word after
            // it (in this record or the next) as the index: both must name
            // objects.
            const size_t after = pos + 8;
            ok = index(0) && after + 2 <= size && PeekU16LE(data + after) < objects;
            break;
        }
        case 0x0228: ok = index(0) && index(1); break;
        case 0x0429: ok = index(0) && index(1) && index(2) && index(3); break; // the order differs between players
        // Records with counts.
        case 0x0324: case 0x0325: ok = params >= 1 && params >= 1 + size_t(param(0)) * 2; break;
        case 0x0538: {
            if (params < 1)
                break;
            const size_t polys = param(0);
            size_t points = 0;
            ok = params >= 1 + polys;
            for (size_t i = 0; ok && i < polys; ++i)
                points += param(1 + i);
            ok = ok && params >= 1 + polys + points * 2;
            break;
        }
        case 0x0521: ok = params >= 1 && params >= 1 + (size_t(param(0)) + 1) / 2 + 2; break;
        case 0x0A32: {
            if (params < 4)
                break;
            const size_t rect = (param(3) & (ETO_OPAQUE | ETO_CLIPPED)) ? 4 : 0;
            ok = params >= 4 + rect + (size_t(param(2)) + 1) / 2;
            break;
        }
        case 0x0626: ok = params >= 2 && params >= 2 + (size_t(param(1)) + 1) / 2; break;
        case 0x00F7: case 0x0037: case 0x0436:
            ok = params >= 2 && params >= 2 + size_t(param(1)) * 2 && param(1) <= kMaxPaletteEntries;
            break;
        // Records carrying a DIB after their fixed parameters.
        case 0x0142: ok = params > 2 && DibFits(p + 4, (params - 2) * 2, SourceArea()); break;
        case 0x0940: // DIB bit blit: source y, x, height, width after the raster operation
            ok = params > 8 && DibFits(p + 16, (params - 8) * 2, Area16(p, 3, 2, 5, 4));
            break;
        case 0x0B41: // DIB stretch blit: source height, width, y, x
            ok = params > 10 && DibFits(p + 20, (params - 10) * 2, Area16(p, 5, 4, 3, 2));
            break;
        case 0x0F43: // stretch DIB: usage, then source height, width, y, x
            ok = params > 11 && DibFits(p + 22, (params - 11) * 2, Area16(p, 6, 5, 4, 3));
            break;
        case 0x0D33: // DIB to device: usage, scans, first scan, source y, x, height, width
            ok = params > 9 && DibFits(p + 18, (params - 9) * 2, Area16(p, 4, 3, 6, 5));
            break;
        default: ok = false; // not checked here: refused
        }
        if (!ok)
            return false;
        pos += size_t(words) * 2;
    }
    return false;
}

bool CheckEnhancedMetafile(const BYTE* data, size_t size, size_t& total)
{
    if (size < 88 || PeekU32LE(data) != EMR_HEADER)
        return false;
    const uint32_t headerSize = PeekU32LE(data + 4), bytes = PeekU32LE(data + 48);
    const uint16_t handles = PeekU16LE(data + 56);
    const uint32_t descChars = PeekU32LE(data + 60), descOff = PeekU32LE(data + 64);
    if (headerSize < 88 || headerSize > size || bytes > size || bytes < headerSize || headerSize % 4 != 0)
        return false;
    if (descChars != 0 && (descOff > headerSize || descChars > (headerSize - descOff) / 2))
        return false;
    // The reference device's size in pixels and millimetres scales the
    // whole playback: both present and of a believable resolution.
    const int32_t devW = int32_t(PeekU32LE(data + 72)), devH = int32_t(PeekU32LE(data + 76));
    const int32_t mmW = int32_t(PeekU32LE(data + 80)), mmH = int32_t(PeekU32LE(data + 84));
    if (devW <= 0 || devH <= 0 || mmW <= 0 || mmH <= 0 || double(devW) / mmW > 4000 || double(devH) / mmH > 4000 ||
        double(devW) / mmW < 0.04 || double(devH) / mmH < 0.04)
        return false;
    if (headerSize >= 100) {
        const uint32_t pixelFormatSize = PeekU32LE(data + 88), pixelFormatOff = PeekU32LE(data + 92);
        if (pixelFormatSize != 0 && (pixelFormatOff > bytes || pixelFormatSize > bytes - pixelFormatOff))
            return false;
    }
    // Handle 0 stands for the metafile itself; stock objects have the top bit.
    auto object = [&](uint32_t ih) { return ih != 0 && ih < handles; };
    auto selectable = [&](uint32_t ih) { return (ih & 0x80000000u) ? (ih & 0x7FFFFFFFu) <= 19 : object(ih); };
    SaveLevels levels;
    size_t pos = headerSize;
    while (pos + 8 <= bytes) {
        const BYTE* rec = data + pos;
        const uint32_t type = PeekU32LE(rec), recSize = PeekU32LE(rec + 4);
        if (recSize < 8 || recSize % 4 != 0 || recSize > bytes - pos)
            return false;
        auto u32 = [&](size_t off) { return off + 4 <= recSize ? PeekU32LE(rec + off) : 0xFFFFFFFFu; };
        auto atLeast = [&](size_t n) { return recSize >= n; };
        auto area = [&](size_t x, size_t y, size_t cx, size_t cy, size_t xform) {
            SourceArea a;
            a.x = int32_t(u32(x)), a.y = int32_t(u32(y)), a.cx = int32_t(u32(cx)), a.cy = int32_t(u32(cy));
            a.xform = xform != 0 && xform + 24 <= recSize ? rec + xform : nullptr;
            return a;
        };
        bool ok = false;
        switch (type) {
        case EMR_EOF: {
            const uint32_t entries = u32(8), offset = u32(12);
            ok = atLeast(20) && (entries == 0 || (offset <= recSize && entries <= (recSize - offset) / 4));
            if (ok) {
                total = pos + recSize;
                return true;
            }
            break;
        }
        case EMR_SETMITERLIMIT: ok = atLeast(12) && FloatIn(rec + 8, 1e4f); break;
        case EMR_SETMAPPERFLAGS: case EMR_SETMAPMODE: case EMR_SETBKMODE: case EMR_SETPOLYFILLMODE:
        case EMR_SETROP2: case EMR_SETSTRETCHBLTMODE: case EMR_SETTEXTALIGN: case EMR_SETTEXTCOLOR:
        case EMR_SETBKCOLOR: case EMR_SETARCDIRECTION:
        case EMR_SELECTCLIPPATH: case EMR_SETICMMODE: case EMR_SETLAYOUT:
            ok = atLeast(12); break;
        case EMR_RESTOREDC: ok = atLeast(12) && levels.Restore(int32_t(u32(8))); break;
        case EMR_SAVEDC: levels.Save(); ok = true; break;
        case EMR_SETMETARGN: case EMR_REALIZEPALETTE: case EMR_BEGINPATH: case EMR_ENDPATH:
        case EMR_CLOSEFIGURE: case EMR_FLATTENPATH: case EMR_WIDENPATH: case EMR_ABORTPATH:
            ok = true; break;
        case EMR_SETWINDOWEXTEX: case EMR_SETWINDOWORGEX: case EMR_SETVIEWPORTEXTEX: case EMR_SETVIEWPORTORGEX:
        case EMR_SETBRUSHORGEX: case EMR_OFFSETCLIPRGN: case EMR_MOVETOEX: case EMR_LINETO:
            ok = atLeast(16); break;
        case EMR_SETPIXELV: ok = atLeast(20); break;
        case EMR_SETCOLORADJUSTMENT: ok = atLeast(32); break;
        case 120 /* EMR_SETTEXTJUSTIFICATION */: ok = atLeast(16); break;
        case EMR_EXCLUDECLIPRECT: case EMR_INTERSECTCLIPRECT: case EMR_SCALEVIEWPORTEXTEX:
        case EMR_SCALEWINDOWEXTEX: case EMR_ELLIPSE: case EMR_RECTANGLE: case EMR_FILLPATH:
        case EMR_STROKEANDFILLPATH: case EMR_STROKEPATH: case EMR_EXTFLOODFILL:
            ok = atLeast(24); break;
        case EMR_ANGLEARC: ok = atLeast(28) && FloatIn(rec + 20, 1e5f) && FloatIn(rec + 24, 1e5f); break;
        case EMR_ROUNDRECT: ok = atLeast(32); break;
        case EMR_SETWORLDTRANSFORM: case EMR_MODIFYWORLDTRANSFORM: {
            ok = atLeast(type == EMR_SETWORLDTRANSFORM ? 32 : 36);
            for (size_t i = 0; ok && i < 6; ++i)
                ok = FloatIn(rec + 8 + i * 4, i < 4 ? 1e4f : 1e8f);
            break;
        }
        case EMR_ARC: case EMR_CHORD: case EMR_PIE: case EMR_ARCTO: ok = atLeast(40); break;
        case EMR_SELECTOBJECT: ok = atLeast(12) && selectable(u32(8)); break;
        case EMR_DELETEOBJECT: ok = atLeast(12) && object(u32(8)); break;
        // The system's own conversion of Windows metafiles selects the stock palette.
        case EMR_SELECTPALETTE: ok = atLeast(12) && (u32(8) == (0x80000000u | DEFAULT_PALETTE) || object(u32(8))); break;
        case EMR_CREATEPEN: ok = atLeast(28) && object(u32(8)); break;
        case EMR_CREATEBRUSHINDIRECT: ok = atLeast(24) && object(u32(8)); break;
        case EMR_EXTCREATEFONTINDIRECTW: {
            // A face name ended within its 32 characters; angles within ten
            // turns; sizes a font can have; the record in one of its forms
            // (the logical font, the extended one, or with a design vector of
            // at most 16 axes).
            const size_t enumSize = 12 + 348; // ENUMLOGFONTEXW behind the handle
            ok = atLeast(104) && object(u32(8)) &&
                 (recSize == 104 || recSize == 332 ||
                  (recSize >= enumSize + 8 && PeekU32LE(rec + enumSize) == 0x08007664 /* design-vector signature */ &&
                   u32(enumSize + 4) <= 16 && recSize >= enumSize + 8 + 4 * size_t(u32(enumSize + 4))));
            bool ended = false;
            for (size_t i = 40; ok && i < 104; i += 2)
                ended |= PeekU16LE(rec + i) == 0;
            const int32_t height = int32_t(u32(12)), width = int32_t(u32(16));
            const int32_t escapement = int32_t(u32(20)), orientation = int32_t(u32(24));
            const int32_t limit = 1 << 20;
            ok = ok && ended && height > -limit && height < limit && width > -limit && width < limit &&
                 escapement > -36000 && escapement < 36000 && orientation > -36000 && orientation < 36000;
            break;
        }
        case EMR_CREATEPALETTE:
            ok = atLeast(16) && object(u32(8)) && PeekU16LE(rec + 14) <= (recSize - 16) / 4 &&
                 PeekU16LE(rec + 14) <= kMaxPaletteEntries;
            break;
        case EMR_SETPALETTEENTRIES: ok = atLeast(20) && object(u32(8)) && u32(16) <= (recSize - 20) / 4; break;
        case EMR_RESIZEPALETTE: ok = atLeast(16) && object(u32(8)) && u32(12) <= kMaxPaletteEntries; break;
        case EMR_GDICOMMENT: ok = atLeast(12) && u32(8) <= recSize - 12; break;
        case EMR_POLYBEZIER: case EMR_POLYGON: case EMR_POLYLINE: case EMR_POLYBEZIERTO: case EMR_POLYLINETO:
            ok = atLeast(28) && u32(24) <= (recSize - 28) / 8; break;
        case EMR_POLYBEZIER16: case EMR_POLYGON16: case EMR_POLYLINE16: case EMR_POLYBEZIERTO16:
        case EMR_POLYLINETO16:
            ok = atLeast(28) && u32(24) <= (recSize - 28) / 4; break;
        case EMR_POLYPOLYLINE: case EMR_POLYPOLYGON: case EMR_POLYPOLYLINE16: case EMR_POLYPOLYGON16: {
            const size_t point = (type == EMR_POLYPOLYLINE || type == EMR_POLYPOLYGON) ? 8 : 4;
            const uint32_t polys = u32(24), points = u32(28);
            if (!atLeast(32) || polys > (recSize - 32) / 4)
                break;
            uint64_t sum = 0;
            for (uint32_t i = 0; i < polys; ++i)
                sum += PeekU32LE(rec + 32 + i * 4);
            ok = sum == points && points <= (recSize - 32 - polys * 4) / point;
            break;
        }
        case EMR_POLYDRAW: case EMR_POLYDRAW16: {
            const size_t point = type == EMR_POLYDRAW ? 8 : 4;
            ok = atLeast(28) && u32(24) <= (recSize - 28) / (point + 1);
            break;
        }
        case EMR_EXTTEXTOUTA: case EMR_EXTTEXTOUTW: {
            if (!atLeast(76))
                break;
            if (!FloatIn(rec + 28, 1e4f) || !FloatIn(rec + 32, 1e4f))
                break; // the x and y scales
            const uint32_t chars = u32(44), strOff = u32(48), options = u32(52), dxOff = u32(72);
            const uint64_t strBytes = uint64_t(chars) * (type == EMR_EXTTEXTOUTW ? 2 : 1);
            const uint64_t dxBytes = uint64_t(chars) * ((options & ETO_PDY) ? 8 : 4);
            ok = strOff <= recSize && strBytes <= recSize - strOff &&
                 (dxOff == 0 || (dxOff <= recSize && dxBytes <= recSize - dxOff));
            break;
        }
        case EMR_POLYTEXTOUTA: case EMR_POLYTEXTOUTW: {
            // Bounds, graphics mode, scales, then a 40-byte text entry each.
            const uint32_t strings = u32(36);
            if (!atLeast(40) || strings > (recSize - 40) / 40 || !FloatIn(rec + 28, 1e4f) || !FloatIn(rec + 32, 1e4f))
                break;
            ok = true;
            for (uint32_t i = 0; ok && i < strings; ++i) {
                const size_t at = 40 + size_t(i) * 40;
                const uint32_t chars = u32(at + 8), strOff = u32(at + 12), options = u32(at + 16),
                               dxOff = u32(at + 36);
                const uint64_t strBytes = uint64_t(chars) * (type == EMR_POLYTEXTOUTW ? 2 : 1);
                const uint64_t dxBytes = uint64_t(chars) * ((options & ETO_PDY) ? 8 : 4);
                ok = strOff <= recSize && strBytes <= recSize - strOff &&
                     (dxOff == 0 || (dxOff <= recSize && dxBytes <= recSize - dxOff));
            }
            break;
        }
        case 108 /* EMR_SMALLTEXTOUT */: {
            if (!atLeast(36) || !FloatIn(rec + 28, 1e4f) || !FloatIn(rec + 32, 1e4f))
                break;
            const uint32_t chars = u32(16), options = u32(20);
            const size_t text = 36 + ((options & 0x100 /* no clip rectangle */) ? 0 : 16);
            const uint64_t bytes = uint64_t(chars) * ((options & 0x200 /* one byte a character */) ? 1 : 2);
            ok = text <= recSize && bytes <= recSize - text;
            break;
        }
        case EMR_MASKBLT:
            if (!atLeast(128))
                break;
            {
                const SourceArea source = area(44, 48, 32, 36, 52), mask = area(100, 104, 32, 36, 0);
                ok = (NoBitmap(rec, 84) || DibPartsFit(rec, recSize, u32(84), u32(88), u32(92), u32(96), &source)) &&
                     (NoBitmap(rec, 112) || MaskFits(rec, recSize, u32(112), u32(116), u32(120), u32(124), mask));
            }
            break;
        case EMR_PLGBLT:
            if (!atLeast(140))
                break;
            {
                const SourceArea source = area(48, 52, 56, 60, 64), mask = area(112, 116, 56, 60, 0);
                ok = (NoBitmap(rec, 96) || DibPartsFit(rec, recSize, u32(96), u32(100), u32(104), u32(108), &source)) &&
                     (NoBitmap(rec, 124) || MaskFits(rec, recSize, u32(124), u32(128), u32(132), u32(136), mask));
            }
            break;
        case EMR_STRETCHDIBITS:
            if (atLeast(80)) {
                const SourceArea source = area(32, 36, 40, 44, 0);
                ok = DibPartsFit(rec, recSize, u32(48), u32(52), u32(56), u32(60), &source);
            }
            break;
        case EMR_SETDIBITSTODEVICE:
            if (atLeast(76)) {
                // The scans given must lie within the bitmap too.
                const SourceArea source = area(32, 36, 40, 44, 0);
                SourceArea scans;
                scans.y = u32(68), scans.cy = u32(72);
                ok = DibPartsFit(rec, recSize, u32(48), u32(52), u32(56), u32(60), &source) &&
                     DibPartsFit(rec, recSize, u32(48), u32(52), u32(56), u32(60), &scans);
            }
            break;
        case EMR_BITBLT:
            if (atLeast(100)) {
                const SourceArea source = area(44, 48, 32, 36, 52);
                ok = NoBitmap(rec, 84) || DibPartsFit(rec, recSize, u32(84), u32(88), u32(92), u32(96), &source);
            }
            break;
        case EMR_STRETCHBLT: case EMR_ALPHABLEND: case EMR_TRANSPARENTBLT:
            if (atLeast(108)) {
                const SourceArea source = area(44, 48, 100, 104, 52);
                ok = NoBitmap(rec, 84) || DibPartsFit(rec, recSize, u32(84), u32(88), u32(92), u32(96), &source);
            }
            break;
        case EMR_CREATEDIBPATTERNBRUSHPT: case EMR_CREATEMONOBRUSH:
            ok = atLeast(32) && object(u32(8)) && DibPartsFit(rec, recSize, u32(16), u32(20), u32(24), u32(28));
            break;
        case EMR_EXTCREATEPEN: {
            if (!atLeast(52) || !object(u32(8)) || u32(48) > (recSize - 52) / 4)
                break;
            ok = NoBitmap(rec, 12) || DibPartsFit(rec, recSize, u32(12), u32(16), u32(20), u32(24));
            break;
        }
        case EMR_EXTSELECTCLIPRGN:
            ok = atLeast(16) && u32(8) <= recSize - 16 && (u32(8) == 0 || RegionFits(rec + 16, u32(8))); break;
        case EMR_PAINTRGN: case EMR_INVERTRGN:
            ok = atLeast(28) && u32(24) <= recSize - 28 && RegionFits(rec + 28, u32(24)); break;
        case EMR_FILLRGN:
            ok = atLeast(32) && object(u32(28)) && u32(24) <= recSize - 32 && RegionFits(rec + 32, u32(24)); break;
        case EMR_FRAMERGN:
            ok = atLeast(40) && object(u32(28)) && u32(24) <= recSize - 40 && RegionFits(rec + 40, u32(24)); break;
        case EMR_GRADIENTFILL: {
            if (!atLeast(36))
                break;
            const uint32_t vertices = u32(24), shapes = u32(28), mode = u32(32);
            const uint32_t per = mode == GRADIENT_FILL_TRIANGLE ? 3 : 2;
            if (mode > GRADIENT_FILL_TRIANGLE || vertices > (recSize - 36) / 16 ||
                shapes > (recSize - 36 - vertices * 16) / (4 * per))
                break;
            ok = true;
            const BYTE* idx = rec + 36 + size_t(vertices) * 16;
            for (uint64_t i = 0; ok && i < uint64_t(shapes) * per; ++i)
                ok = PeekU32LE(idx + i * 4) < vertices;
            break;
        }
        default: ok = false; // not checked here: refused
        }
        if (!ok)
            return false;
        pos += recSize;
    }
    return false;
}

} // namespace qvimg
