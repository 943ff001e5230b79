/*
 * Orders a rectangle's edges in place, each axis independently.
 */
#include "framework/Geometry.h"

#include <utility>

void CRect::NormalizeRect()
{
    // Left 9, right 4 become 4, 9; equal edges stay.
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}
