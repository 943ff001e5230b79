// The program's pen cache. Property records ask it for the pen of a (style,
// width, colour) and keep the pointer: the cache makes each pen once, hands
// the same object out for every later request and never evicts, so the
// pointer stays valid until the program ends. Nothing else deletes a cached
// pen.
#pragma once

#include "engine/base/FOObjectCache.h"
#include "framework/GdiObjects.h"

// Pen styles of the records: 0 solid, 1 dash, 2 dot, 3 dash-dot,
// 4 dash-dot-dot, 5 null.
enum { FO_PEN_NULL_STYLE = 5 };

class CFOPenObject
{
public:
    CFOPenObject(int nStyle, int nWidth, COLORREF crColor);
    virtual ~CFOPenObject();

    BOOL IsKey(int nStyle, int nWidth, COLORREF crColor) const
    {
        return m_nStyle == nStyle && m_nWidth == nWidth && m_crColor == crColor;
    }
    // Made on first request.
    CPen* GetPen();

    CPen* m_pPen;
    int m_nStyle;
    int m_nWidth; // -1 stands for 1 but is a key of its own
    COLORREF m_crColor;
};

class CFOPenCache : public CFOObjectCache<CFOPenCache, CFOPenObject>
{
public:
    CPen* GetPen(int nStyle, int nWidth, COLORREF crColor);
};

// The program's cache, made empty on first call.
CFOPenCache* FOGetPenCache();
// Deletes every entry with its pen and the cache itself; at program exit.
void FOFreePenCache();
