// The one-pixel rings that edge a round button: an ellipse outline plotted
// pixel by pixel with the midpoint method, plain or shaded as if lit from
// the upper left, and the button's thirteen-point curve outline.
#pragma once

#include <windows.h>

class CDC;

// Plots the outline of the ellipse with radii a, b about (cx, cy) in one
// colour, four mirrored pixels per step. A radius of 0 plots the centre's
// row or column only; negative radii plot mirrored points on the far side.
void FODrawEllipseRing(CDC* pDC, int cx, int cy, int a, int b, COLORREF cr);

// The same pixels, each in the blend of light and dark for its direction
// from the centre (FOShadeColor).
void FODrawShadedEllipseRing(CDC* pDC, int cx, int cy, int a, int b, COLORREF crLight, COLORREF crDark);

// The colour of a pixel whose direction from the centre is dAngle radians
// (screen y growing downward): light towards the upper left, dark towards
// the lower right, each channel truncated.
COLORREF FOShadeColor(double dAngle, COLORREF crLight, COLORREF crDark);

// The thirteen points of the closed curve of the ellipse inscribed in rc,
// as given (a flipped rectangle gives mirrored points). Sizes and centre are
// held in single precision, as the round button has always laid them out.
void FORoundButtonOutline(const RECT& rc, POINT out[13]);
