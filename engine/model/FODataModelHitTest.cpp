// What lies under the mouse. The list's tail is drawn last, on top, so every
// search walks from the tail and the front-most shape answers first. A cheap
// rectangle test narrows the page to the shapes near the point before the
// exact areas are asked.
#include "engine/model/FODataModel.h"

#include "engine/model/FOBaseAction.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOCompositeShape.h"
#include "engine/shapes/FODrawPortsShape.h"
#include "engine/shapes/FODrawShape.h"
#include "engine/base/FOGeometry.h"
#include "engine/shapes/FOPortShape.h"
#include "engine/shapes/FOStaticShape.h"

#include <algorithm>

namespace {
// How far outside its rectangle a shape can still be hit, in logical units.
const int kHitMargin = 3;
// Half the side of the square that stands for the mouse point.
const int kPointHalfSide = 4;
// How near the exact area the point must lie.
const int kAreaTolerance = 8;
// The margin of the nearest-shape test.
const int kNearMargin = 10;

bool IsVisible(const CFODrawShape* pShape)
{
    const CFOCompProperties* pRecord = pShape->ReadDefaultProperty();
    return !pRecord || pRecord->IsVisible();
}

bool IsSelectable(const CFODrawShape* pShape)
{
    const CFOCompProperties* pRecord = pShape->ReadDefaultProperty();
    return !pRecord || (pRecord->IsVisible() && !pRecord->IsNoSelect());
}

// Whether the shape's rectangle grown by nGrow meets the small square around
// pt. The interval test rejects the far shapes before the exact overlap.
bool IsCandidate(const CFODrawShape* pShape, const CPoint& pt, int nGrow)
{
    const CRect r = pShape->GetRect();
    const int l = r.left - nGrow, t = r.top - nGrow, rr = r.right + nGrow, b = r.bottom + nGrow;
    const int pl = pt.x - kPointHalfSide, pt_ = pt.y - kPointHalfSide;
    const int pr = pt.x + kPointHalfSide, pb = pt.y + kPointHalfSide;
    if (rr < pl || l > pr || b < pt_ || t > pb)
        return false;
    return FORectsOverlap(l, t, rr, b, pl, pt_, pr, pb) != FALSE;
}

// How far beyond its rectangle the square around the point must reach to
// meet a shape: a stroke is hit within half its pen plus the tolerance of
// its points, so a wide pen needs more than the usual margin (the exact test
// decides after).
int CandidateGrow(const CFODrawShape* pShape)
{
    const CFOCompProperties* pRecord = pShape->ReadDefaultProperty();
    const int nHalfPen = pRecord ? std::max(pRecord->GetPenWidth(), 0) / 2 : 0;
    // One more: the overlap test counts a square that only touches as apart.
    return std::max(2 * kHitMargin, nHalfPen + kAreaTolerance - kPointHalfSide + 1);
}

// Through the shape's const side: asking about a saved area that was never
// made must not make one, and a stroke answers from its points.
bool AreaContains(const CFODrawShape* pShape, const CPoint& pt, BOOL bSaved)
{
    return pShape->PtInShape(pt.x, pt.y, kAreaTolerance, bSaved) != FALSE;
}
}

CFODrawShape* CFODataModel::HitTestShape(const CPoint& pt, BOOL bSavedAreas)
{
    CFODrawShape* pShape = FindNearShape(
        pt, [&](CFODrawShape* pNear) { return IsSelectable(pNear) && AreaContains(pNear, pt, bSavedAreas); });
    if (!pShape)
        return nullptr;
    // A label inside a composite can be picked on its own, unless the
    // composite is all labels or the label is locked.
    if (CFOCompositeShape* pComposite = dynamic_cast<CFOCompositeShape*>(pShape))
    {
        CFODrawShape* pChild = pComposite->HitTextChild(pt);
        const CFOCompProperties* pChildRecord = pChild ? pChild->ReadDefaultProperty() : nullptr;
        if (pChild && pComposite->GetChildCount() != 1 && !pComposite->IsAllLabels() &&
            !(pChildRecord && pChildRecord->IsLocked()))
            return pChild;
    }
    return pShape;
}

int CFODataModel::CollectNearShapes(const CPoint& pt, int& nEnd, CFODrawShape** pFound, int nMax)
{
    if (!m_hitBounds.IsCurrent())
        m_hitBounds.Rebuild(m_shapes, CandidateGrow);
    const int n = m_hitBounds.Collect(pt, kPointHalfSide, nEnd, pFound, nMax);
    // The shapes' objects are fetched side by side rather than one after
    // the other as each is asked.
    for (int i = 0; i < n; ++i)
        __builtin_prefetch(pFound[i]);
    return n;
}

CFODrawShape* CFODataModel::HitTestShapeNear(const CPoint& pt)
{
    for (POSITION pos = m_shapes.GetTailPosition(); pos;)
    {
        CFODrawShape* pShape = m_shapes.GetPrev(pos);
        if (!pShape || !IsSelectable(pShape))
            continue;
        const CRect r = FOInflated(pShape->GetPointsBoundRect(), kNearMargin);
        if (pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom)
            return pShape;
    }
    return nullptr;
}

CFODrawShape* CFODataModel::HitTestVisibleShape(const CPoint& pt)
{
    return FindNearShape(pt, [&](CFODrawShape* pNear) { return IsVisible(pNear) && AreaContains(pNear, pt, FALSE); });
}

CFOPortShape* CFODataModel::HitTestPort(const CPoint& pt)
{
    for (POSITION pos = m_shapes.GetTailPosition(); pos;)
    {
        CFODrawShape* pShape = m_shapes.GetPrev(pos);
        if (!pShape || !IsCandidate(pShape, pt, 2 * kHitMargin) || !IsSelectable(pShape))
            continue;
        if (CFODrawPortsShape* pOwner = dynamic_cast<CFODrawPortsShape*>(pShape))
            if (CFOPortShape* pPort = pOwner->HitTestPort(pt))
                return pPort;
    }
    return nullptr;
}

BOOL CFODataModel::HitTestSpot(const CFOCompList& exclude, POINT& ptSpot, const CPoint& pt, BOOL bAll)
{
    for (POSITION pos = m_shapes.GetTailPosition(); pos;)
    {
        CFODrawShape* pShape = m_shapes.GetPrev(pos);
        if (!pShape || !IsVisible(pShape))
            continue;
        const CRect r = FOInflated(pShape->GetRect(), kAreaTolerance);
        if (!(pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom))
            continue;
        if (!bAll && exclude.Find(pShape))
            continue;
        if (pShape->HitSpot(ptSpot, pt))
            return TRUE;
    }
    return FALSE;
}

CFOPortShape* CFODataModel::FindNearestPort(const CPoint& pt, int nTolerance)
{
    const CRect rcSearch(pt.x - nTolerance, pt.y - nTolerance, pt.x + nTolerance, pt.y + nTolerance);
    CFOPortShape* pBest = nullptr;
    int nBest = 0;
    for (POSITION pos = m_shapes.GetHeadPosition(); pos;)
    {
        CFODrawPortsShape* pOwner = dynamic_cast<CFODrawPortsShape*>(m_shapes.GetNext(pos));
        if (!pOwner || !IsCandidate(pOwner, pt, 2 * kHitMargin + nTolerance + 2))
            continue;
        const CFOTypedShapeObList<CFOPortShape*>& ports = pOwner->GetPorts();
        for (POSITION p = ports.GetHeadPosition(); p;)
        {
            CFOPortShape* pPort = ports.GetNext(p);
            const CPoint at = pPort->GetPosition();
            if (!(at.x >= rcSearch.left && at.x < rcSearch.right && at.y >= rcSearch.top && at.y < rcSearch.bottom))
                continue;
            const int nDistance = FORound(FODistance(at.x, at.y, pt.x, pt.y));
            if (!pBest || nDistance <= nBest)
            {
                pBest = pPort;
                nBest = nDistance;
            }
        }
    }
    return pBest;
}

CFOPortShape* CFODataModel::FindPortAtPoint(const CPoint& pt)
{
    for (POSITION pos = m_shapes.GetHeadPosition(); pos;)
    {
        CFODrawPortsShape* pOwner = dynamic_cast<CFODrawPortsShape*>(m_shapes.GetNext(pos));
        if (!pOwner)
            continue;
        const CFOTypedShapeObList<CFOPortShape*>& ports = pOwner->GetPorts();
        for (POSITION p = ports.GetHeadPosition(); p;)
        {
            CFOPortShape* pPort = ports.GetNext(p);
            if (pPort->GetPosition() == pt)
                return pPort;
        }
    }
    return nullptr;
}

// --- selection support ---

void CFODataModel::CollectDeletableShapes(CFOCompList& shapes)
{
    for (POSITION pos = m_shapes.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = m_shapes.GetNext(pos);
        const CFOCompProperties* pRecord = pShape->ReadDefaultProperty();
        if (!pRecord || !pRecord->IsNoDelete())
            shapes.AddTail(pShape);
    }
}

void CFODataModel::CollectPrintableShapes(CFOCompList& shapes)
{
    for (POSITION pos = m_shapes.GetHeadPosition(); pos;)
    {
        CFODrawShape* pShape = m_shapes.GetNext(pos);
        const CFOCompProperties* pRecord = pShape->ReadDefaultProperty();
        if (!pRecord || !pRecord->IsNoPrint())
            shapes.AddTail(pShape);
    }
}

CFODrawShape* CFODataModel::SetPrimarySelection(const CFOCompList& shapes, CFODrawShape* pShape)
{
    CFODrawShape* pLast = nullptr;
    for (POSITION pos = shapes.GetHeadPosition(); pos;)
    {
        pLast = static_cast<CFODrawShape*>(shapes.GetNext(pos));
        if (pLast)
            pLast->SetPrimarySelection(FALSE);
    }
    if (pShape)
        pShape->SetPrimarySelection(TRUE);
    return pLast;
}

void CFODataModel::SetPortsVisible(BOOL bVisible)
{
    for (POSITION pos = m_shapes.GetHeadPosition(); pos;)
    {
        CFODrawPortsShape* pOwner = dynamic_cast<CFODrawPortsShape*>(m_shapes.GetNext(pos));
        if (!pOwner)
            continue;
        const CFOTypedShapeObList<CFOPortShape*>& ports = pOwner->GetPorts();
        for (POSITION p = ports.GetHeadPosition(); p;)
            if (CFOCompProperties* pRecord = ports.GetNext(p)->GetDefaultProperty())
                pRecord->SetVisible(bVisible);
    }
}
