#include "engine/model/FOHitBounds.h"

#include "engine/base/FOGeometry.h"
#include "engine/base/FOHitEpoch.h"
#include "engine/shapes/FODrawShape.h"

#include <emmintrin.h>

#include <climits>

namespace {
// Coordinates grown past the int range stop at its ends. Every value is kept
// above INT_MIN so that it can be negated: a shape or point at the ends of
// the range (a damaged file can put one there) is still found.
int Clamped(long long v)
{
    return v < INT_MIN + 1LL ? INT_MIN + 1 : v > INT_MAX ? INT_MAX : static_cast<int>(v);
}
}

bool CFOHitBounds::IsCurrent() const
{
    return m_nEpoch == FOHitEpoch();
}

template<class EntryOf>
void CFOHitBounds::Pack(const CFOTypedShapeObList<CFODrawShape*>& shapes, EntryOf entryOf)
{
    // Read first: a change made while packing leaves the copy out of date.
    m_nEpoch = FOHitEpoch();
    const size_t n = static_cast<size_t>(shapes.GetCount());
    m_entries.resize(n);
    m_shapes.resize(n);
    size_t i = 0;
    for (POSITION pos = shapes.GetHeadPosition(); pos; ++i)
    {
        CFODrawShape* pShape = shapes.GetNext(pos);
        m_shapes[i] = pShape;
        // Left of nothing: no square meets a missing shape.
        m_entries[i] = pShape ? entryOf(pShape) : Entry{INT_MAX, INT_MAX, INT_MAX, INT_MAX};
    }
}

void CFOHitBounds::Rebuild(const CFOTypedShapeObList<CFODrawShape*>& shapes, int (*pGrow)(const CFODrawShape*))
{
    Pack(shapes, [pGrow](CFODrawShape* pShape) {
        const CRect rc = pShape->GetRect();
        const long long grow = pGrow(pShape);
        return Entry{Clamped(rc.left - grow), Clamped(rc.top - grow), -Clamped(rc.right + grow),
                     -Clamped(rc.bottom + grow)};
    });
}

void CFOHitBounds::RebuildExtents(const CFOTypedShapeObList<CFODrawShape*>& shapes,
                                  const std::function<CRect(CFODrawShape*)>& extent)
{
    Pack(shapes, [&extent](CFODrawShape* pShape) {
        const CRect rc = extent(pShape);
        return Entry{Clamped(rc.left), Clamped(rc.top), -Clamped(rc.right), -Clamped(rc.bottom)};
    });
}

void CFOHitBounds::CollectMeeting(const CRect& rc, std::vector<CFODrawShape*>& found) const
{
    found.clear();
    const int l = Clamped(rc.left), t = Clamped(rc.top), r = Clamped(rc.right), b = Clamped(rc.bottom);
    for (size_t i = 0, n = m_entries.size(); i < n; ++i)
    {
        const Entry& e = m_entries[i];
        if (e.left <= r && e.top <= b && -e.negRight >= l && -e.negBottom >= t)
            found.push_back(m_shapes[i]);
    }
}

int CFOHitBounds::Collect(const CPoint& pt, int nHalfSide, int& nEnd, CFODrawShape** pFound, int nMax) const
{
    const long long half = nHalfSide;
    const int pl = Clamped(pt.x - half), pt_ = Clamped(pt.y - half), pr = Clamped(pt.x + half), pb = Clamped(pt.y + half);
    // Apart when left > pr, top > pb, right < pl or bottom < pt_.
    const __m128i square = _mm_setr_epi32(pr, pb, -pl, -pt_);
    const Entry* entries = m_entries.data();
    int n = 0;
    int i = nEnd < GetCount() ? nEnd : GetCount();
    while (i > 0 && n < nMax)
    {
        --i;
        const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(entries + i));
        if (_mm_movemask_epi8(_mm_cmpgt_epi32(e, square)) != 0)
            continue;
        // Within the same bounds on both axes; a square that only touches
        // the rectangle is still apart.
        const Entry& r = entries[i];
        if (FORectsOverlap(r.left, r.top, -r.negRight, -r.negBottom, pl, pt_, pr, pb))
            pFound[n++] = m_shapes[i];
    }
    nEnd = i;
    return n;
}
