// The program's brush cache, keyed by (fill type, colour), with the same
// rules as the pen cache: made once, shared, never evicted, never deleted by
// a record. Also the brush-making rule for fill types that the records use
// for their own brushes.
#pragma once

#include "engine/base/FOObjectCache.h"
#include "framework/GdiObjects.h"

// Fill types: 0 hollow, 1 fill colour, 2 pattern colour, 3-35 the built-in
// 8x8 patterns 0-32, 36-41 the six hatch styles, 42-61 gradients and 62-91
// textures (the last two painted by the shapes' fill routines, not a brush).
enum
{
    FO_FILL_HOLLOW = 0,
    FO_FILL_SOLID = 1,
    FO_FILL_PATTERN_SOLID = 2,
    FO_FILL_FIRST_PATTERN = 3,
    FO_FILL_LAST_PATTERN = 35,
    FO_FILL_FIRST_HATCH = 36,
    FO_FILL_LAST_HATCH = 41,
    FO_FILL_FIRST_GRADIENT = 42,
    FO_FILL_FIRST_TEXTURE = 62,
    FO_FILL_LAST = 91,
};

// Whether a fill type paints in the pattern colour rather than the fill
// colour when its brush is keyed or made.
inline BOOL FOFillUsesPatternColor(int nFillType)
{
    return nFillType >= FO_FILL_PATTERN_SOLID && nFillType <= FO_FILL_LAST_HATCH;
}

// The colour a fill type's brush is keyed and made in.
inline COLORREF FOFillBrushColor(int nFillType, COLORREF crFill, COLORREF crPattern)
{
    return FOFillUsesPatternColor(nFillType) ? crPattern : crFill;
}

// Makes the brush of a fill type in the given colour into an empty wrapper:
// hollow, solid, pattern (painting in the DC's text and background colours),
// hatch, or the system's null brush for every other fill type.
void FOMakeFillBrush(CBrush& brush, int nFillType, COLORREF crColor);

struct CFOBrushObject
{
    CFOBrushObject(int nFillType, COLORREF crColor) : m_pBrush(nullptr), m_nFillType(nFillType), m_crColor(crColor) {}
    ~CFOBrushObject() { delete m_pBrush; }
    CFOBrushObject(const CFOBrushObject&) = delete;
    CFOBrushObject& operator=(const CFOBrushObject&) = delete;

    BOOL IsKey(int nFillType, COLORREF crColor) const { return m_nFillType == nFillType && m_crColor == crColor; }
    // Made on first request.
    CBrush* GetBrush();

    CBrush* m_pBrush; // made on first request
    int m_nFillType;
    COLORREF m_crColor;
};

class CFOBrushCache : public CFOObjectCache<CFOBrushCache, CFOBrushObject>
{
public:
    CBrush* GetBrush(int nFillType, COLORREF crColor);
};

CFOBrushCache* FOGetBrushCache();
void FOFreeBrushCache();
