// A 32-bit device-independent bitmap whose pixels the engine reads and
// writes in place: shadows, soft edges and page pictures all draw into one.
#pragma once

#include <windows.h>

// A 32-bit BI_RGB DIB section of cx by cy pixels, rows top-down when
// bTopDown, else bottom-up; *ppBits receives the pixels. Null when the
// system cannot make it.
HBITMAP FOCreateDibSection32(HDC hdc, int cx, int cy, BOOL bTopDown, void** ppBits);
