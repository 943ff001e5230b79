/*
 * Turns a fill type and a colour into a GDI brush and shares one brush per such pair. The cache
 * finds or adds the record for the pair, and the record makes its brush through FOMakeFillBrush on
 * the first request; later requests get the same pointer, which callers must not delete.
 */
#include "engine/base/FOBrushCache.h"

#include "engine/base/DiagramGlobals.h"

void FOMakeFillBrush(CBrush& brush, int nFillType, COLORREF crColor)
{
    if (nFillType == FO_FILL_HOLLOW)
    {
        const LOGBRUSH lb = { BS_HOLLOW, crColor, 0 };
        brush.CreateBrushIndirect(&lb);
    }
    else if (nFillType == FO_FILL_SOLID || nFillType == FO_FILL_PATTERN_SOLID)
    {
        brush.CreateSolidBrush(crColor);
    }
    else if (nFillType >= FO_FILL_FIRST_PATTERN && nFillType <= FO_FILL_LAST_PATTERN)
    {
        // The pattern index counts from zero: type 3 asks for pattern 0, type 35 for pattern 32.
        // Without a bitmap the brush is left with no handle.
        CBitmap* pPattern = FOGetPatternBitmap(nFillType - FO_FILL_FIRST_PATTERN);
        if (pPattern && pPattern->GetSafeHandle())
            brush.CreatePatternBrush(pPattern);
    }
    else if (nFillType >= FO_FILL_FIRST_HATCH && nFillType <= FO_FILL_LAST_HATCH)
    {
        brush.CreateHatchBrush(nFillType - FO_FILL_FIRST_HATCH, crColor);
    }
    else
    {
        // Gradients and textures are painted by the fill routines.
        brush.CreateStockObject(NULL_BRUSH);
    }
}

CBrush* CFOBrushObject::GetBrush()
{
    if (!m_pBrush)
    {
        m_pBrush = new CBrush;
        FOMakeFillBrush(*m_pBrush, m_nFillType, m_crColor);
    }
    return m_pBrush;
}

CBrush* CFOBrushCache::GetBrush(int nFillType, COLORREF crColor)
{
    return FindOrAdd(nFillType, crColor)->GetBrush();
}

CFOBrushCache* FOGetBrushCache()
{
    return CFOBrushCache::Get();
}

void FOFreeBrushCache()
{
    CFOBrushCache::Free();
}
