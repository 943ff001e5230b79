/*
 * Shares pens between callers by style, width and colour: a linear search finds the entry or adds
 * one, and the entry makes its CPen on the first request and deletes it with itself. The first
 * cache constructed registers as the global one, which FOGetPenCache creates when needed and
 * FOFreePenCache tears down.
 */
#include "engine/model/FOPenCache.h"

#include "engine/shapes/FOCurve.h"

namespace {
CFOPenCache* g_pPenCache = nullptr;

CPen* MakePen(int nStyle, int nWidth, COLORREF crColor)
{
    // A width of -1 counts as one pixel and so takes the plain CreatePen branch below.
    if (nWidth == -1)
        nWidth = 1;
    CPen* pPen = new CPen;
    if (nStyle == 0 || nStyle == FO_PEN_NULL_STYLE || nWidth == 1)
    {
        // Cosmetic pens draw the system's own dashes at one pixel.
        pPen->CreatePen(nStyle, nWidth, crColor);
        return pPen;
    }
    // Wide dashed pens get dashes that grow with the width.
    LOGBRUSH lb = { BS_SOLID, crColor, 0 };
    // FOGetPenDashes is not told the array's size, so it may write at most six entries.
    DWORD dashes[6];
    int count = 0;
    FOGetPenDashes(nWidth, nStyle, dashes, &count);
    const DWORD lineStyle = PS_GEOMETRIC | PS_JOIN_MITER | PS_ENDCAP_SQUARE;
    if (count > 0)
        pPen->CreatePen(lineStyle | PS_USERSTYLE, nWidth, &lb, count, dashes);
    else // no dash pattern for this style: a plain wide pen rather than none
        pPen->CreatePen(lineStyle | PS_SOLID, nWidth, &lb);
    return pPen;
}
}

CFOPenObject::CFOPenObject(int nStyle, int nWidth, COLORREF crColor)
    : m_pPen(nullptr), m_nStyle(nStyle), m_nWidth(nWidth), m_crColor(crColor)
{
}

CFOPenObject::~CFOPenObject()
{
    delete m_pPen;
}

CPen* CFOPenObject::GetPen()
{
    if (!m_pPen)
        m_pPen = MakePen(m_nStyle, m_nWidth, m_crColor);
    return m_pPen;
}

CFOPenCache::CFOPenCache()
{
    if (!g_pPenCache)
        g_pPenCache = this;
}

CFOPenCache::~CFOPenCache()
{
    // A cache built while another was registered must leave that one in place when it ends.
    if (g_pPenCache == this)
        g_pPenCache = nullptr;
}

CPen* CFOPenCache::GetPen(int nStyle, int nWidth, COLORREF crColor)
{
    for (POSITION pos = GetHeadPosition(); pos;)
    {
        CFOPenObject* pEntry = GetNext(pos);
        if (pEntry->IsKey(nStyle, nWidth, crColor))
            return pEntry->GetPen();
    }
    CFOPenObject* pEntry = new CFOPenObject(nStyle, nWidth, crColor);
    AddTail(pEntry);
    return pEntry->GetPen();
}

CFOPenCache* FOGetPenCache()
{
    if (!g_pPenCache)
        new CFOPenCache; // registers itself
    return g_pPenCache;
}

void FOFreePenCache()
{
    CFOPenCache* pCache = g_pPenCache;
    if (!pCache)
        return;
    // The cache's destructor body only unregisters it, so the entries are deleted first; pens
    // handed out by GetPen end here too.
    while (!pCache->IsEmpty())
        delete pCache->RemoveHead();
    delete pCache;
    g_pPenCache = nullptr;
}
