#include "imaging/MetafileCheck.h"

#include "imaging/ByteReader.h"
#include "imaging/DibLayout.h"

namespace qvimg {
namespace {

// A DIB (header, colour table, bits) of `size` bytes at p, all of it present.
bool DibFits(const BYTE* p, size_t size)
{
    DibLayout layout;
    return ReadDibLayout(p, size, 0, true, layout);
}

// Header and colour table at [bmiOff, +bmiSize), bits at [bitsOff, +bitsSize),
// both inside a record of recSize bytes, and the bits as many as the header
// needs.
bool DibPartsFit(const BYTE* rec, size_t recSize, uint32_t bmiOff, uint32_t bmiSize, uint32_t bitsOff,
                 uint32_t bitsSize)
{
    if (bmiOff > recSize || bmiSize > recSize - bmiOff || bitsOff > recSize || bitsSize > recSize - bitsOff)
        return false;
    DibLayout layout;
    if (!ReadDibLayout(rec + bmiOff, bmiSize, 0, false, layout))
        return false;
    return layout.imageSize <= bitsSize;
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
    return headerSize == 32 && count <= (size - 32) / 16;
}

} // namespace

bool CheckWindowsMetafile(const BYTE* data, size_t size, size_t& total)
{
    if (size < 18)
        return false;
    const uint16_t objects = PeekU16LE(data + 10);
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
        case 0x001E: case 0x0035: ok = true; break;
        case 0x0102: case 0x0103: case 0x0104: case 0x0105: case 0x0106: case 0x0107: case 0x0108:
        case 0x0127: case 0x012E: case 0x0139: case 0x0149: ok = params >= 1; break;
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
        case 0x012D: case 0x01F0: case 0x0234: case 0x012C: case 0x012A: case 0x012B: ok = index(0); break;
        case 0x0228: case 0x0429: ok = index(0) && index(1); break;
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
        case 0x00F7: case 0x0037: case 0x0436: ok = params >= 2 && params >= 2 + size_t(param(1)) * 2; break;
        // Records carrying a DIB after their fixed parameters.
        case 0x0142: ok = params > 2 && DibFits(p + 4, (params - 2) * 2); break;
        case 0x0940: ok = params > 8 && DibFits(p + 16, (params - 8) * 2); break;
        case 0x0B41: ok = params > 10 && DibFits(p + 20, (params - 10) * 2); break;
        case 0x0F43: ok = params > 11 && DibFits(p + 22, (params - 11) * 2); break;
        case 0x0D33: ok = params > 9 && DibFits(p + 18, (params - 9) * 2); break;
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
    // Handle 0 stands for the metafile itself; stock objects have the top bit.
    auto object = [&](uint32_t ih) { return ih != 0 && ih < handles; };
    auto selectable = [&](uint32_t ih) { return (ih & 0x80000000u) ? (ih & 0x7FFFFFFFu) <= 19 : object(ih); };
    size_t pos = headerSize;
    while (pos + 8 <= bytes) {
        const BYTE* rec = data + pos;
        const uint32_t type = PeekU32LE(rec), recSize = PeekU32LE(rec + 4);
        if (recSize < 8 || recSize % 4 != 0 || recSize > bytes - pos)
            return false;
        auto u32 = [&](size_t off) { return off + 4 <= recSize ? PeekU32LE(rec + off) : 0xFFFFFFFFu; };
        auto atLeast = [&](size_t n) { return recSize >= n; };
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
        case EMR_SETMAPPERFLAGS: case EMR_SETMAPMODE: case EMR_SETBKMODE: case EMR_SETPOLYFILLMODE:
        case EMR_SETROP2: case EMR_SETSTRETCHBLTMODE: case EMR_SETTEXTALIGN: case EMR_SETTEXTCOLOR:
        case EMR_SETBKCOLOR: case EMR_RESTOREDC: case EMR_SETARCDIRECTION: case EMR_SETMITERLIMIT:
        case EMR_SELECTCLIPPATH: case EMR_SETICMMODE: case EMR_SETLAYOUT:
            ok = atLeast(12); break;
        case EMR_SAVEDC: case EMR_SETMETARGN: case EMR_REALIZEPALETTE: case EMR_BEGINPATH: case EMR_ENDPATH:
        case EMR_CLOSEFIGURE: case EMR_FLATTENPATH: case EMR_WIDENPATH: case EMR_ABORTPATH:
            ok = true; break;
        case EMR_SETWINDOWEXTEX: case EMR_SETWINDOWORGEX: case EMR_SETVIEWPORTEXTEX: case EMR_SETVIEWPORTORGEX:
        case EMR_SETBRUSHORGEX: case EMR_OFFSETCLIPRGN: case EMR_MOVETOEX: case EMR_LINETO:
            ok = atLeast(16); break;
        case EMR_SETPIXELV: ok = atLeast(20); break;
        case EMR_EXCLUDECLIPRECT: case EMR_INTERSECTCLIPRECT: case EMR_SCALEVIEWPORTEXTEX:
        case EMR_SCALEWINDOWEXTEX: case EMR_ELLIPSE: case EMR_RECTANGLE: case EMR_FILLPATH:
        case EMR_STROKEANDFILLPATH: case EMR_STROKEPATH: case EMR_EXTFLOODFILL:
            ok = atLeast(24); break;
        case EMR_ANGLEARC: ok = atLeast(28); break;
        case EMR_SETWORLDTRANSFORM: case EMR_ROUNDRECT: ok = atLeast(32); break;
        case EMR_MODIFYWORLDTRANSFORM: ok = atLeast(36); break;
        case EMR_ARC: case EMR_CHORD: case EMR_PIE: case EMR_ARCTO: ok = atLeast(40); break;
        case EMR_SELECTOBJECT: ok = atLeast(12) && selectable(u32(8)); break;
        case EMR_DELETEOBJECT: ok = atLeast(12) && object(u32(8)); break;
        // The system's own conversion of Windows metafiles selects the stock palette.
        case EMR_SELECTPALETTE: ok = atLeast(12) && (u32(8) == (0x80000000u | DEFAULT_PALETTE) || object(u32(8))); break;
        case EMR_CREATEPEN: ok = atLeast(28) && object(u32(8)); break;
        case EMR_CREATEBRUSHINDIRECT: ok = atLeast(24) && object(u32(8)); break;
        case EMR_EXTCREATEFONTINDIRECTW: ok = atLeast(104) && object(u32(8)); break;
        case EMR_CREATEPALETTE: ok = atLeast(16) && object(u32(8)) && PeekU16LE(rec + 14) <= (recSize - 16) / 4; break;
        case EMR_SETPALETTEENTRIES: ok = atLeast(20) && object(u32(8)) && u32(16) <= (recSize - 20) / 4; break;
        case EMR_RESIZEPALETTE: ok = atLeast(16) && object(u32(8)); break;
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
            const uint32_t chars = u32(44), strOff = u32(48), options = u32(52), dxOff = u32(72);
            const uint64_t strBytes = uint64_t(chars) * (type == EMR_EXTTEXTOUTW ? 2 : 1);
            const uint64_t dxBytes = uint64_t(chars) * ((options & ETO_PDY) ? 8 : 4);
            ok = strOff <= recSize && strBytes <= recSize - strOff &&
                 (dxOff == 0 || (dxOff <= recSize && dxBytes <= recSize - dxOff));
            break;
        }
        case EMR_STRETCHDIBITS:
            ok = atLeast(80) && DibPartsFit(rec, recSize, u32(48), u32(52), u32(56), u32(60)); break;
        case EMR_SETDIBITSTODEVICE:
            ok = atLeast(76) && DibPartsFit(rec, recSize, u32(48), u32(52), u32(56), u32(60)); break;
        case EMR_BITBLT:
            ok = atLeast(100) && (NoBitmap(rec, 84) || DibPartsFit(rec, recSize, u32(84), u32(88), u32(92), u32(96)));
            break;
        case EMR_STRETCHBLT: case EMR_ALPHABLEND: case EMR_TRANSPARENTBLT:
            ok = atLeast(108) && (NoBitmap(rec, 84) || DibPartsFit(rec, recSize, u32(84), u32(88), u32(92), u32(96)));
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
