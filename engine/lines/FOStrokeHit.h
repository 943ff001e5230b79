// Hit tests read straight from a stroke's own points: a page holds many
// thousands of strokes, and an area kept per stroke (one piece per segment)
// would cost several times the points themselves.
#pragma once

#include "framework/Geometry.h"

// Whether (x, y) lies within reach of the polyline through pts: of any
// segment, its two end points included (a single point is a dot).
bool FOPolylineWithin(const POINT* pts, int n, int x, int y, double reach);

// Whether (x, y) lies inside the closed polygon through pts (the crossing
// rule; a point of the polygon counts as inside).
bool FOPolygonHolds(const POINT* pts, int n, int x, int y);
