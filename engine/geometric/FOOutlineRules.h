// The outlines of the ready-made shapes with type codes 51-71: each is a
// fixed number of points laid out once inside the rectangle the shape is
// created in, as fixed fractions of its width and height. The rectangle is
// taken as given (a reversed one mirrors the outline) and every division
// truncates toward zero, so the points of odd sizes are part of the result.
#pragma once

#include "framework/Geometry.h"

#include <vector>

// The number of points of the outline of that type; 0 for a code outside
// 51-71.
int FOOutlinePointCount(int nType);

// The outline of that type laid out in rc; empty for a code outside 51-71.
std::vector<POINT> FOOutlinePoints(int nType, const RECT& rc);
