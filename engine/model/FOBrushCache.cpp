/*
 * Hands out one shared brush per pair of fill type and colour, so repeated requests reuse a GDI
 * object. GetBrush searches the list, adds an entry on a miss and has FOMakeFillBrush build the
 * brush. The first cache constructed becomes the one FOGetBrushCache returns, and one is created
 * on demand if there is none. FOFreeBrushCache empties and deletes it, after which the next
 * request starts a new cache.
 */
#include "engine/model/FOBrushCache.h"

#include "engine/model/DiagramGlobals.h"

namespace {
CFOBrushCache* g_pBrushCache = nullptr;
}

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
        // Bitmaps count from 0, so FO_FILL_FIRST_PATTERN + 2 takes bitmap 2. crColor plays no part
        // in this branch.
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

CFOBrushCache::CFOBrushCache()
{
    if (!g_pBrushCache)
        g_pBrushCache = this;
}

CFOBrushCache::~CFOBrushCache()
{
    if (g_pBrushCache == this)
        g_pBrushCache = nullptr;
}

CBrush* CFOBrushCache::GetBrush(int nFillType, COLORREF crColor)
{
    CFOBrushObject* pEntry = nullptr;
    for (POSITION pos = GetHeadPosition(); pos && !pEntry;)
    {
        CFOBrushObject* pCandidate = GetNext(pos);
        // Both values must match: the same hatch in red and in blue makes two entries.
        if (pCandidate->m_nFillType == nFillType && pCandidate->m_crColor == crColor)
            pEntry = pCandidate;
    }
    if (!pEntry)
    {
        pEntry = new CFOBrushObject(nFillType, crColor);
        AddTail(pEntry);
    }
    if (!pEntry->m_pBrush)
    {
        pEntry->m_pBrush = new CBrush;
        FOMakeFillBrush(*pEntry->m_pBrush, nFillType, crColor);
    }
    return pEntry->m_pBrush;
}

CFOBrushCache* FOGetBrushCache()
{
    if (!g_pBrushCache)
        new CFOBrushCache; // registers itself
    return g_pBrushCache;
}

void FOFreeBrushCache()
{
    CFOBrushCache* pCache = g_pBrushCache;
    if (!pCache)
        return;
    // Each entry leaves the list before it is deleted, so the list never holds a dangling pointer.
    while (!pCache->IsEmpty())
        delete pCache->RemoveHead();
    delete pCache;
    g_pBrushCache = nullptr;
}
