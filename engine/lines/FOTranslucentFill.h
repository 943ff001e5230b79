// Semi-transparent polygon fills through the GDI+ flat interface, for the
// brush stroke: plain GDI paints opaque, and overlapping paint must let the
// page show through. GDI+ is started on first use and stays up for the life
// of the program (it counts its own starts, so other users may start it too).
#pragma once

#include "framework/Types.h"

// An opaque COLORREF (0x00BBGGRR) with the given alpha as a GDI+ colour
// (0xAARRGGBB).
DWORD FOAlphaColor(COLORREF cr, BYTE alpha);

// Fills each polygon in the alternate fill mode with the GDI+ colour, on its
// own graphics object and brush, so that overlaps are painted twice. counts
// holds the point count of each polygon, pts all their points in a row.
// FALSE when GDI+ is not available.
BOOL FOFillTranslucentPolygons(HDC hdc, const POINT* pts, const int* counts, int nPolygons, DWORD argb);
