// Filled figures cut to what the device context can show before GDI draws
// them. GDI's cost for an ellipse or a polygon grows with its extent,
// visible or not, so a figure reaching far beyond the clip box is drawn as
// its outline cut to the box grown by a margin (filled with the selected
// brush, no pen) and its border stroked as a clipped line: it then costs what
// its visible part costs. Figures near the box go to GDI unchanged.
#pragma once

#include <windows.h>

#include <vector>

// Whether any point lies beyond the clip box grown by the margin (never for
// a metafile DC: whoever plays it decides what shows).
bool FOFigureFarOutside(HDC hdc, const POINT* pts, int n);

// The closed polygon cut to the clip box grown by the margin; fewer than 3
// points when nothing of it is near the box.
void FOCutPolygonToClip(HDC hdc, const POINT* pts, int n, std::vector<POINT>& out);

// Fills the closed outline (the selected brush, no pen) cut to the clip box
// and strokes it (the selected pen) as a clipped closed line; bClosed false
// leaves the stroke open from the last point to the first, as an open curve.
void FODrawCutOutline(HDC hdc, const std::vector<POINT>& outline, bool bFill, bool bClosed);

// As ::Ellipse, cut to the clip box when the ellipse reaches far beyond it.
void FOEllipseClipped(HDC hdc, int left, int top, int right, int bottom);

// As ::Polygon, cut to the clip box when the polygon reaches far beyond it.
void FOPolygonClipped(HDC hdc, const POINT* pts, int n);
