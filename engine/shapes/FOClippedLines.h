// Polylines cut to what the device context can show before GDI draws them.
// GDI's cost for a line grows with its length, visible or not (a dashed wide
// pen along a line millions of pixels long takes seconds): the parts far
// outside the clip box are dropped, so that a line costs what its visible
// part costs.
#pragma once

#include <windows.h>

// Draws the polyline as ::Polyline does. Lines wholly near the clip box go to
// GDI unchanged; others are cut to the clip box grown by a margin (pen
// widths and line ends stay whole) and drawn as their visible runs.
void FOPolylineClipped(HDC hdc, const POINT* pts, int n);
