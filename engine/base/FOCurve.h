// Dash patterns of geometric pens, Bézier outlines of ellipses and the
// flattening of Bézier curves into points.
#pragma once

#include "framework/Types.h"
#include "framework/Geometry.h"
#include "framework/Array.h"

// Dash and gap lengths of a geometric pen of width w in style 1-4 (dash, dot,
// dash-dot, dash-dot-dot). Other styles leave both outputs as they are;
// dashes must hold six entries.
void FOGetPenDashes(int w, int style, DWORD* dashes, int* count);

// The closed poly-Bézier (13 points) of the ellipse inscribed in r, from the
// left middle over the top and round again.
void FOEllipseBezierPoints(const RECT& r, POINT out[13]);
// Upper or lower half of that outline, 7 points, left to right over the top
// or right to left under the bottom.
void FOHalfEllipseBezierPoints(const RECT& r, POINT out[7], BOOL upper);
// Quarter 0 (left to top), 1 (top to right), 2 (right to bottom) or 3
// (bottom to left); other quarters write nothing.
void FOEllipsePartBezierPoints(const RECT& r, POINT out[4], int quarter);

// Appends points that follow one cubic Bézier within one unit; the start point
// goes in only when out is still empty, so segments chain without repeats.
void FOFlattenBezier(CArray<CPoint>& out, double x0, double y0, double x1, double y1,
                     double x2, double y2, double x3, double y3);
// Flattens the cubic segments pts[3k]..pts[3k+3] in turn into out. One or two
// points are copied as they are (out takes exactly them); three give nothing.
void FOFlattenPolyBezier(CArray<CPoint>& out, const POINT* pts, int n);
