// What a picture or metafile shape without a picture shows: a cross from
// corner to corner of its rectangle, so the empty shape can be seen and
// picked. Picture shapes draw without a pen of their own, so the cross is
// drawn in the shape's pen colour, one pixel wide, whatever pen the DC holds.
#pragma once

#include "framework/Types.h"

class CDC;

void FODrawPictureCross(CDC* pDC, const RECT& rc, COLORREF crPen);
