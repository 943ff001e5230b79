// The elbow router shared by every line-like shape: it turns a line into a
// right-angled route from its first to its last point, a straight line or
// horizontal and vertical segments whose corners lie on the box the two end
// points span or 50 pixels outside it. The route is planned on a 5 x 5 grid
// of cells (outside, edge, middle, edge, outside on each axis) before any
// point is computed.
#pragma once

#include "framework/Geometry.h"

#include <vector>

// The point of rc named by a handle kind, in the order of the eight resize
// handles: 0 left-top, 1 top middle, 2 right-top, 3 right middle,
// 4 right-bottom, 5 bottom middle, 6 left-bottom, 7 left middle, anything
// else the centre. Middles are integer halves.
POINT FOHandlePointOf(const RECT& rc, int nKind);

// The router's own directions: along the main axis from first to last, the
// end direction the opposite.
void FOElbowDirections(POINT first, POINT last, POINT& start, POINT& end);

// The route from first to last leaving in direction start and arriving
// against direction end (unit steps, one coordinate non-zero). It begins with
// first and ends with last; corners equal to a point already in the route
// are left out.
std::vector<POINT> FORouteElbow(POINT first, POINT last, POINT start, POINT end);

// The same with the router's own directions.
std::vector<POINT> FORouteElbow(POINT first, POINT last);
