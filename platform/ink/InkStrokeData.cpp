/*
 * Measures strokes for bounds and hit tests, and turns lists of strokes into bytes and back. The
 * byte form is a mark, a version and a stroke count, then for each stroke its colour, width, point
 * count and points, in little-endian 32-bit words. Decoding checks each count against the bytes
 * left before it reserves memory, and changes the caller's list only once everything has been
 * read.
 */
#include "ink/InkStrokeData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const BYTE kMagic[4] = {'Q', 'I', 'N', 'K'};
const DWORD kFormatVersion = 1;
// Colour, width and point count of one stroke.
const size_t kStrokeHeader = 12;
const size_t kPointSize = 8;

// Lowest byte first, whatever the machine's own order: 0x01020304 is written as 04 03 02 01.
void PutDword(std::vector<BYTE>& out, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>(v >> (8 * i)));
}

// Reads little-endian words from a buffer, refusing to read past its end.
class Reader
{
public:
    Reader(const BYTE* data, size_t size) : m_data(data), m_left(size) {}
    bool Dword(DWORD& v)
    {
        // On failure neither the position nor v changes.
        if (m_left < 4)
            return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<DWORD>(m_data[i]) << (8 * i);
        m_data += 4;
        m_left -= 4;
        return true;
    }
    size_t Left() const { return m_left; }

private:
    const BYTE* m_data;
    size_t m_left;
};

// Projects the point onto the line through a and b and limits t to 0..1, so beyond an end the
// distance is to that end. For the segment (0,0)-(10,0), the point (5,3) gives 3, and (13,4) gives
// t = 1.3, cut to 1, and a distance of 5.
double DistanceToSegment(double px, double py, const POINT& a, const POINT& b)
{
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double length2 = dx * dx + dy * dy;
    // When both ends coincide the length is zero; t = 0 avoids the division and measures to that
    // point.
    double t = length2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / length2 : 0.0;
    t = std::max(0.0, std::min(1.0, t));
    const double cx = a.x + t * dx - px, cy = a.y + t * dy - py;
    return std::sqrt(cx * cx + cy * cy);
}

} // namespace

RECT InkStrokeData::Bounds() const
{
    RECT rc = {0, 0, 0, 0};
    if (points.empty())
        return rc;
    rc = {points[0].x, points[0].y, points[0].x, points[0].y};
    for (const POINT& p : points) {
        rc.left = std::min(rc.left, p.x);
        rc.top = std::min(rc.top, p.y);
        rc.right = std::max(rc.right, p.x);
        rc.bottom = std::max(rc.bottom, p.y);
    }
    // Half the pen width lies on each side of the points. It is rounded up so the ink is not cut
    // off: a width of 53 gives 27.
    const long half = static_cast<long>(std::ceil(std::max(0.0f, width) / 2));
    ::InflateRect(&rc, half, half);
    return rc;
}

bool InkStrokeData::Touches(long x, long y, double radius) const
{
    for (size_t i = 0; i < points.size(); ++i) {
        const POINT& a = points[i];
        // The last point is paired with itself, which lets a stroke of a single point be hit.
        const POINT& b = i + 1 < points.size() ? points[i + 1] : points[i];
        if (DistanceToSegment(x, y, a, b) <= radius)
            return true;
    }
    return false;
}

RECT InkStrokesBounds(const InkStrokeList& strokes)
{
    RECT all = {0, 0, 0, 0};
    for (const InkStrokePtr& s : strokes) {
        const RECT rc = s->Bounds();
        if (::IsRectEmpty(&all))
            all = rc;
        else
            ::UnionRect(&all, &all, &rc);
    }
    return all;
}

std::vector<BYTE> EncodeInkStrokes(const InkStrokeList& strokes)
{
    // No strokes become no bytes at all, without a header; DecodeInkStrokes reads zero bytes as an
    // empty list.
    if (strokes.empty())
        return std::vector<BYTE>();
    std::vector<BYTE> out(kMagic, kMagic + 4);
    PutDword(out, kFormatVersion);
    PutDword(out, static_cast<DWORD>(strokes.size()));
    for (const InkStrokePtr& s : strokes) {
        DWORD widthBits = 0;
        // The float's bits are stored unchanged, so the width comes back exactly. A stroke of two
        // points takes 12 + 16 bytes after the 12 bytes at the start, 40 in all.
        std::memcpy(&widthBits, &s->width, 4);
        PutDword(out, s->colour);
        PutDword(out, widthBits);
        PutDword(out, static_cast<DWORD>(s->points.size()));
        for (const POINT& p : s->points) {
            PutDword(out, static_cast<DWORD>(p.x));
            PutDword(out, static_cast<DWORD>(p.y));
        }
    }
    return out;
}

bool DecodeInkStrokes(const BYTE* data, size_t size, long firstId, InkStrokeList& strokes)
{
    // Tested before the pointer, so null data is accepted when the size is 0.
    if (size == 0) {
        strokes.clear();
        return true;
    }
    if (!data || size < 4 || std::memcmp(data, kMagic, 4) != 0)
        return false;
    Reader in(data + 4, size - 4);
    DWORD version = 0, count = 0;
    if (!in.Dword(version) || version != kFormatVersion || !in.Dword(count))
        return false;
    // Every stroke needs its header: a count beyond what the bytes can hold
    // is damage, not a reason to reserve memory.
    if (count > in.Left() / kStrokeHeader)
        return false;
    InkStrokeList read;
    read.reserve(count);
    for (DWORD i = 0; i < count; ++i) {
        auto stroke = std::make_shared<InkStrokeData>();
        DWORD colour = 0, widthBits = 0, points = 0;
        if (!in.Dword(colour) || !in.Dword(widthBits) || !in.Dword(points))
            return false;
        std::memcpy(&stroke->width, &widthBits, 4);
        if (!std::isfinite(stroke->width) || stroke->width < 0 || colour > 0xFFFFFF)
            return false;
        // Dividing the bytes left, instead of multiplying the count, cannot overflow. It also
        // bounds the resize below and guarantees that the reads of x and y succeed.
        if (points == 0 || points > in.Left() / kPointSize)
            return false;
        stroke->colour = colour;
        stroke->points.resize(points);
        for (POINT& p : stroke->points) {
            DWORD x = 0, y = 0;
            in.Dword(x);
            in.Dword(y);
            // The cast restores the sign: -1 was stored as 0xFFFFFFFF.
            p.x = static_cast<LONG>(x);
            p.y = static_cast<LONG>(y);
        }
        // Numbers follow the order of the bytes: with firstId 5, three strokes get 5, 6 and 7.
        stroke->nId = firstId + static_cast<long>(i);
        read.push_back(std::move(stroke));
    }
    // Bytes left over mean that the counts do not fit the data, so the whole input is refused.
    if (in.Left() != 0)
        return false;
    strokes.swap(read);
    return true;
}
