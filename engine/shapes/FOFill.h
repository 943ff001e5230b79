// Fills that plain GDI brushes cannot make: the twenty gradient kinds (fill
// types 42-61, kind = type - 42), the thirty textures (fill types 62-91,
// texture = type - 62), device-independent copies of bitmaps for printers,
// and a few small solid fills. Everything is painted with solid brushes and
// bitmap copies, so it prints and draws into memory contexts alike.
#pragma once

#include "framework/DC.h"

enum
{
    FO_GRADIENT_KIND_COUNT = 20,
};

// Gradient of the given kind (0-19; any other paints nothing) over r, in the
// DC's logical units. On screen the gradient is painted in device pixels;
// clip, when given, is selected while it paints.
void FODrawGradient(CDC* pDC, RECT r, COLORREF c1, COLORREF c2, int nKind, HRGN hClip);

// Bands from c1 at the top (vertical) or the left to c2 at the other edge.
void FOGradientFillRect(CDC* pDC, RECT r, COLORREF c1, COLORREF c2, BOOL bVertical);
// c1 at both edges, c2 along the middle.
void FOMirrorGradientFillRect(CDC* pDC, RECT r, COLORREF c1, COLORREF c2, BOOL bVertical);
// Shapes 1-4: c1 along two edges, c2 towards the opposite corner (1 towards
// the top-left, 2 the top-right, 3 the bottom-right, 4 the bottom-left);
// 5 rectangular and 6 elliptical, c1 at the border and c2 at the centre.
void FOShapedGradientFill(CDC* pDC, RECT r, COLORREF c1, COLORREF c2, int nShape);
// Diagonal gradients starting at the top-right or the top-left corner.
void FOAngleGradientFromRight(CDC* pDC, RECT r, COLORREF c1, COLORREF c2, int nDegrees);
void FOAngleGradientFromLeft(CDC* pDC, RECT r, COLORREF c1, COLORREF c2, int nDegrees);

// Texture 0-29 over r, tiled or stretched once; as FODrawGradient for the
// mapping and the clip.
void FODrawTextureFill(CDC* pDC, RECT r, BOOL bTile, int nTexture, HRGN hClip);
// FALSE for a texture number that does not exist.
BOOL FODrawTexture(CDC* pDC, int left, int top, int right, int bottom, BOOL bTile, int nTexture);

// A packed DIB (header, colour table, rows) of the bitmap in global memory
// the caller frees; null when it cannot be made.
HGLOBAL FOBitmapToDIB(HBITMAP hBitmap, int nBitsPerPixel);
void FODrawBitmapAsDIB(CDC* pDC, HBITMAP hBitmap, int nBitsPerPixel, int x, int y, int w, int h);

void FOFillSolidRect(CDC* pDC, const RECT* pRect, const COLORREF* pColor);
// Ellipse in (left, top, left + width, top + height) with the DC's pen.
void FODrawEllipse(CDC* pDC, int left, int top, int width, int height, COLORREF color);
// A 12 x 12 radio circle at the left of r, vertically centred.
void FODrawRadioGlyph(CDC* pDC, RECT r, BOOL bChecked, BOOL bClassic);

// Whether the screen shows fewer than 256 colours without a palette; the
// gradients then fill with their first colour only.
BOOL FOIsLowColorScreen();
// Tests pretend a screen depth with this (0 reads the real screen again).
void FOSetScreenBitsForTest(int nBits);
