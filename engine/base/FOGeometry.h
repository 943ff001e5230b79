// Free functions on integer points and rectangles shared by the shapes, the
// hit areas, the line shapes and the view. Angles are in tenths of a degree
// (FOAngle) or hundredths (FOVectorAngle); every rounding is half away from
// zero (FORound). None of them keeps state.
#pragma once

#include "framework/Types.h"
#include "framework/Geometry.h"
#include "framework/Array.h"

// Nearest integer, halves away from zero (2.5 -> 3, -2.5 -> -3). Values beyond
// the int range saturate and NaN gives 0, so no caller can hit undefined casts.
int FORound(double v);

double FODistance(int x1, int y1, int x2, int y2);

// Direction from the first point to the second in tenths of a degree, rounded:
// 0 to the right, 900 downwards (y grows down), 1800 to the left. Equal points
// give 900.
double FOAngle(int x1, int y1, int x2, int y2);

// Direction of a vector in hundredths of a degree, counter-clockwise on the
// screen: (10, -10) is 4500, (0, -1) is 9000, (-5, 0) is -18000.
int FOVectorAngle(const POINT& v);

void FOMidPoint(double x1, double y1, double x2, double y2, double* mx, double* my);

// +1 or -1 for the side of P against the directed line 1->2; a point on the
// line gives -1, so collinear segments never count as crossing.
int FOSideOfLine(int x1, int y1, int x2, int y2, int px, int py);

// Whether segment AB crosses segment CD (touching counts).
BOOL FOSegmentsIntersect(int ax, int ay, int bx, int by, int cx, int cy, int dx, int dy);

// Crossing point of the lines AB and CD. Parallel lines have none; out is
// then A.
void FOLineIntersection(POINT& out, int ax, int ay, int bx, int by, int cx, int cy, int dx, int dy);

// Whether P lies within one unit of the line through A and B.
BOOL FOPointNearLine(double ax, double ay, double px, double py, double bx, double by);

// Foot of the perpendicular from p on the line through (x1, y1) and (x2, y2).
void FOProjectPoint(POINT& out, const POINT& p, int x1, int y1, int x2, int y2);

// Mirrors p in the line through a and b.
void FOReflectPoint(POINT& p, const POINT& a, const POINT& b);

// Rotates p about c by the angle whose sine and cosine are given; a positive
// angle turns counter-clockwise on the screen.
void FORotatePointSinCos(POINT& p, const POINT& c, double s, double co);

// 0 when 'to' lies right of 'from' on the same row, 1 below on the same
// column, 2 left, 3 above; -1 otherwise (equal points too).
int FOAxisDirection(const POINT& from, const POINT& to);

// Point in the rectangle spanned by two corners in any order, edges included.
BOOL FOPtInRect(int px, int py, int x1, int y1, int x2, int y2);

// Whether two rectangles overlap: one holds both corners of the other, or an
// edge of one crosses an edge of the other.
BOOL FORectsOverlap(int l1, int t1, int r1, int b1, int l2, int t2, int r2, int b2);

// Union of two rectangles as top-left and bottom-right points. A rectangle of
// four zeros, or one without width and height, does not take part.
void FOUnionRect(POINT out[2], int l1, int t1, int r1, int b1, int l2, int t2, int r2, int b2);

// Bounding rectangle of the points (right and bottom are the largest
// coordinates themselves); out is left as it is when there are no points.
void FOBoundRectOfPoints(RECT& out, const POINT* pts, int n);
void FOBoundRectOfPointArray(RECT& out, const CArray<CPoint>& pts);
