// Drawing shared by the picker controls and the tool box: the stripe that
// marks a pop-up, the focus frame of a cell or button, the 3-D frames, and
// the picker message numbers.
#pragma once

#include "framework/DC.h"

// Notification bases: base chosen, base + 1 cancelled, base + 2 custom; a
// drop-down button adds base + 3 (its value changed).
#define FO_MSG_COLOR_BASE 1244
#define FO_MSG_LINE_WIDTH_BASE 1254
#define FO_MSG_LINE_TYPE_BASE 1264
#define FO_MSG_BRUSH_TYPE_BASE 1274
#define FO_MSG_ARROW_TYPE_BASE 1284
#define FO_MSG_BULLET_TYPE_BASE 1294
#define FO_MSG_GRADIENT_TYPE_BASE 1304
#define FO_MSG_IMAGE_TYPE_BASE 1314

// lParam of a colour chosen by an arrow key: the palette stays open.
#define FO_PICKER_PREVIEW 100
// Added to lParam of a choice made by a double click in a hosted picker.
#define FO_PICKER_DOUBLE_CLICK 10000

// Frame kinds of FODraw3dFrame.
enum
{
    FO_FRAME_NONE = 0,
    FO_FRAME_RAISED = 2,
    FO_FRAME_ETCHED = 14,
};

// Fills the rectangle with alternating rows of the button-face and
// button-shadow colours.
void FOFillFaceRect(CDC* pDC, int left, int top, int right, int bottom);

// Black edge, two white rings inside it (the second nInset further in) and a
// dotted focus rectangle on the inner ring.
void FODrawPickerFocus(CDC* pDC, const CRect& rc, int nInset);

// The background of a picker control, and in a pop-up the band above its cells.
void FODrawPickerBackground(CDC* pDC, const CRect& rcControl, int nMargin, BOOL bPopup);

// The outline of a rectangle with the DC's current pen, right and bottom
// edges inside it.
void FODrawRectFrame(CDC* pDC, int left, int top, int right, int bottom);

// Kind 0 draws nothing; 2 a raised ring (white and black outside, face and
// shadow inside); 14 an etched ring (shadow and white, then white and shadow).
void FODraw3dFrame(CDC* pDC, const RECT& rc, int nKind);

// The 256-colour palette the colour pickers realize on palette displays:
// 8 reds x 8 greens x 4 blues. Null on a display without a palette.
HPALETTE FOCreatePickerPalette();
// Selects the palette into a DC of the window as its foreground palette,
// realizes it and selects the previous one back; nothing for a null palette.
void FORealizePickerPalette(HWND hWnd, HPALETTE hPalette);
