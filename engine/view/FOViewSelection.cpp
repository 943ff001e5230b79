/*
 * Keeps the selected shapes as a list in selection order and does the geometry for picking and
 * marking them. Add and Remove change only the list; the primary flag lives in each shape's
 * properties, and SettlePrimary brings it back in line with the list. The handle and segment
 * functions work on plain numbers and do not touch the list.
 */
#include "engine/view/FOViewSelection.h"

#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"

#include <algorithm>
#include <cmath>

BOOL CFOViewSelection::Contains(const CFODrawShape* pShape) const
{
    for (POSITION pos = GetHeadPosition(); pos;)
        if (GetNext(pos) == pShape)
            return TRUE;
    return FALSE;
}

CFODrawShape* CFOViewSelection::First() const
{
    for (POSITION pos = GetHeadPosition(); pos;)
        if (FOIUnknown* p = GetNext(pos))
            return static_cast<CFODrawShape*>(p);
    return nullptr;
}

BOOL CFOViewSelection::Add(CFODrawShape* pShape)
{
    const CFOCompProperties* r = pShape ? pShape->GetDefaultProperty() : nullptr;
    // A shape without a property record may join, since the hidden and not selectable tests apply
    // only where there is a record.
    if (!pShape || Contains(pShape) || (r && (!r->IsVisible() || r->IsNoSelect())))
        return FALSE;
    AddTail(pShape);
    return TRUE;
}

BOOL CFOViewSelection::Remove(const CFODrawShape* pShape)
{
    BOOL bFound = FALSE;
    for (POSITION pos = GetHeadPosition(); pos;)
    {
        // GetNext moves pos on before the entry is removed, so the walk goes on from a valid
        // position; it runs to the end and takes out repeated entries too.
        POSITION cur = pos;
        if (GetNext(pos) == pShape)
        {
            RemoveAt(cur);
            bFound = TRUE;
        }
    }
    return bFound;
}

void CFOViewSelection::SetPrimary(const CFODrawShape* pShape)
{
    for (POSITION pos = GetHeadPosition(); pos;)
    {
        CFODrawShape* p = static_cast<CFODrawShape*>(GetNext(pos));
        // Every entry is written, so a shape that is not in the list, or null, leaves the
        // selection with no primary shape.
        p->SetPrimarySelection(p == pShape);
    }
}

void CFOViewSelection::SettlePrimary()
{
    CFODrawShape* pPrimary = nullptr;
    for (POSITION pos = GetHeadPosition(); pos && !pPrimary;)
    {
        CFODrawShape* p = static_cast<CFODrawShape*>(GetNext(pos));
        const CFOCompProperties* r = p->GetDefaultProperty();
        if (r && r->IsPrimarySelection())
            pPrimary = p;
    }
    // Also clears the flag on later shapes that carried it; with an empty list First gives null
    // and nothing is written.
    SetPrimary(pPrimary ? pPrimary : First());
}

BOOL CFOViewSelection::AllHave(int nPropId) const
{
    for (POSITION pos = GetHeadPosition(); pos;)
    {
        const CFODrawShape* p = static_cast<CFODrawShape*>(GetNext(pos));
        const CFOCompProperties* r = p ? p->GetDefaultProperty() : nullptr;
        // A shape without a record counts as not having the flag.
        if (!r)
            return FALSE;
        BOOL bSet = FALSE;
        switch (nPropId)
        {
        case P_ID_VISIBLE: bSet = r->IsVisible(); break;
        case P_ID_FLAT: bSet = r->IsFlat(); break;
        case P_ID_USER_FLAG_A: bSet = r->GetUserFlagA(); break;
        default: bSet = r->GetUserFlagC(); break;
        }
        if (!bSet)
            return FALSE;
    }
    return TRUE;
}

CRect CFOViewSelection::HandleRect(int x, int y, BOOL bDoubled) const
{
    // With the default size of 3, a handle at (10, 10) runs from 7 to 13, and a doubled one from 4
    // to 16.
    const int hx = bDoubled ? 2 * m_sizeHandle.cx : m_sizeHandle.cx;
    const int hy = bDoubled ? 2 * m_sizeHandle.cy : m_sizeHandle.cy;
    return CRect(x - hx, y - hy, x + hx, y + hy);
}

CSize CFOViewSelection::HandleReach(double dZoom, BOOL bDoubled) const
{
    // At zoom 2 a handle of 3 pixels reaches 1.5 units, rounded up to 2; doubled it reaches 3. The
    // zoom must be above zero.
    const int k = bDoubled ? 2 : 1;
    return CSize(static_cast<int>(std::ceil(k * m_sizeHandle.cx / dZoom)),
                 static_cast<int>(std::ceil(k * m_sizeHandle.cy / dZoom)));
}

int CFOViewSelection::FindSegmentNear(const CArray<CPoint>& points, BOOL bClosed, const CPoint& pt, int nTolerance)
{
    const int n = static_cast<int>(points.GetSize());
    // An open line of n points has n - 1 segments; with no points the loop does not run in either
    // case.
    const int nSegments = bClosed ? n : n - 1;
    for (int i = 0; i < nSegments; ++i)
    {
        const CPoint a = points[i], b = points[(i + 1) % n];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((pt.x - a.x) * dx + (pt.y - a.y) * dy) / len2 : 0.0;
        // Keeps the nearest point between the ends, so a point beyond an end is measured to that
        // end. For (0, 0) to (10, 0) and pt (5, 3), t is 0.5 and the distance 3.
        t = std::min(1.0, std::max(0.0, t));
        const double fx = a.x + t * dx - pt.x, fy = a.y + t * dy - pt.y;
        if (fx * fx + fy * fy <= static_cast<double>(nTolerance) * nTolerance)
            return i;
    }
    return -1;
}

CPoint CFOViewSelection::PointOnLine(const CPoint& a, const CPoint& b, const CPoint& pt)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // Not limited to 0..1 as in FindSegmentNear: for (0, 0) and (10, 0), pt (15, 4) gives (15, 0),
    // past b.
    const double t = len2 > 0 ? ((pt.x - a.x) * dx + (pt.y - a.y) * dy) / len2 : 0.0;
    return CPoint(static_cast<int>(std::floor(a.x + t * dx + 0.5)), static_cast<int>(std::floor(a.y + t * dy + 0.5)));
}

int CFOViewSelection::NextTabNumber(int nMax)
{
    // With nMax 3 the calls give 1, 2, 3, 3.
    m_nTabCounter = std::min(m_nTabCounter + 1, nMax);
    return m_nTabCounter;
}
