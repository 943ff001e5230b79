#include "engine/base/FOPenCache.h"

#include "engine/base/FOCurve.h"

namespace {
CPen* MakePen(int nStyle, int nWidth, COLORREF crColor)
{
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

CPen* CFOPenCache::GetPen(int nStyle, int nWidth, COLORREF crColor)
{
    return FindOrAdd(nStyle, nWidth, crColor)->GetPen();
}

CFOPenCache* FOGetPenCache()
{
    return CFOPenCache::Get();
}

void FOFreePenCache()
{
    CFOPenCache::Free();
}
