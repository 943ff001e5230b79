// A page's shapes' rectangles, each grown by how far outside it the shape can
// still be hit, packed in list order. Finding the shapes near a point reads
// these few small arrays instead of every shape object of the page, which
// lie far apart in memory: on a page of thousands of strokes that walk was
// most of a hit test's time. The same packing of the shapes' drawn extents
// finds the shapes an area's render must draw.
#pragma once

#include "engine/base/FOCompList.h"
#include "framework/Geometry.h"

#include <cstdint>
#include <functional>
#include <vector>

class CFODrawShape;

class CFOHitBounds
{
public:
    // Whether no shape's rectangle or pen and no shape list changed since
    // the last Rebuild (see FOHitEpoch). Never built counts as changed.
    bool IsCurrent() const;
    // Packs the list's rectangles, each grown by pGrow(shape): how far
    // beyond its rectangle the shape can be hit. Null entries never match.
    void Rebuild(const CFOTypedShapeObList<CFODrawShape*>& shapes, int (*pGrow)(const CFODrawShape*));
    // Packs the list's shapes with the rectangle extent(shape) gives each.
    void RebuildExtents(const CFOTypedShapeObList<CFODrawShape*>& shapes,
                        const std::function<CRect(CFODrawShape*)>& extent);
    // Shapes in list order as of the last Rebuild.
    int GetCount() const { return static_cast<int>(m_shapes.size()); }
    // The shapes before list position nEnd whose grown rectangle meets the
    // square of half side nHalfSide around pt (touching is apart), the later
    // first: at most nMax of them, into pFound. Returns how many; nEnd
    // becomes the position the search goes on from (0 once the front of the
    // list was reached).
    int Collect(const CPoint& pt, int nHalfSide, int& nEnd, CFODrawShape** pFound, int nMax) const;
    // The shapes whose packed rectangle meets or touches rc, in list order.
    void CollectMeeting(const CRect& rc, std::vector<CFODrawShape*>& found) const;

private:
    // Left and top as they are, right and bottom negated: one compare of the
    // four against the point's square tells whether the two lie apart.
    struct Entry
    {
        int left;
        int top;
        int negRight;
        int negBottom;
    };
    // Packs the list in order, entryOf giving each shape's entry.
    template<class EntryOf> void Pack(const CFOTypedShapeObList<CFODrawShape*>& shapes, EntryOf entryOf);

    std::vector<Entry> m_entries;
    std::vector<CFODrawShape*> m_shapes;
    std::uint64_t m_nEpoch = 0;
};
