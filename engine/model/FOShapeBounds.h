// The rectangle around a list of shapes, written once for its callers, who
// differ in which rectangle of a shape they take and in how an empty or
// all-zero rectangle counts. Null members are skipped. Window-free.
#pragma once

#include "framework/Geometry.h"

#include <functional>

class CFOCompList;
class CFODrawShape;

enum FO_BOUNDS_RULE
{
    // The first rectangle as it is, then FOUnion: an empty or all-zero
    // rectangle on either side counts as absent.
    FO_BOUNDS_UNION,
    // The first rectangle as it is, then the smallest rectangle around both.
    FO_BOUNDS_ENCLOSE,
    // The first rectangle as it is, then CRect::UnionRect.
    FO_BOUNDS_UNION_RECT,
    // While the result is all zero the next rectangle replaces it; after
    // that, the smallest rectangle around both.
    FO_BOUNDS_ENCLOSE_AFTER_NULL,
    // While the result is all zero the next rectangle replaces it; after
    // that, CRect::UnionRect.
    FO_BOUNDS_UNION_RECT_AFTER_NULL,
};

// All zero for an empty list.
CRect FOShapeListBounds(const CFOCompList& shapes, const std::function<CRect(const CFODrawShape&)>& rectOf,
                        FO_BOUNDS_RULE rule);
// A shape's rectangle, normalised.
CRect FONormalizedRect(const CFODrawShape& shape);
