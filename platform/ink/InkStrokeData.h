// The stand-in ink's strokes as plain data, and the bytes it saves them as:
// "QINK", a format version, the stroke count, then per stroke its colour,
// width (HIMETRIC, a float), point count and the points (x, y pairs in ink
// space), all little-endian.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

struct InkStrokeData
{
    long nId = 0;
    COLORREF colour = 0;
    float width = 53.0f;
    std::vector<POINT> points;

    // The points' bounds grown by half the width (ink space).
    RECT Bounds() const;
    // Whether the stroke's line comes within the radius of the point.
    bool Touches(long x, long y, double radius) const;
};

typedef std::shared_ptr<InkStrokeData> InkStrokePtr;
typedef std::vector<InkStrokePtr> InkStrokeList;

// The union of the strokes' bounds; an empty rectangle for none.
RECT InkStrokesBounds(const InkStrokeList& strokes);

// The strokes as bytes; no strokes give no bytes.
std::vector<BYTE> EncodeInkStrokes(const InkStrokeList& strokes);
// The strokes of the bytes (ids given from firstId on). No bytes are no
// strokes. False, with the list untouched, for bytes that are not a whole
// stroke list of this format.
bool DecodeInkStrokes(const BYTE* data, size_t size, long firstId, InkStrokeList& strokes);
