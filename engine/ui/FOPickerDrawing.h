// Drawing shared by the picker controls: the stripe that marks a pop-up,
// the focus frame of a cell or button, and the picker message numbers.
#pragma once

#include "framework/DC.h"

// Notification bases: base chosen, base + 1 cancelled, base + 2 custom.
#define FO_MSG_LINE_WIDTH_BASE 1254
#define FO_MSG_LINE_TYPE_BASE 1264

// Fills the rectangle with alternating rows of the button-face and
// button-shadow colours.
void FOFillFaceRect(CDC* pDC, int left, int top, int right, int bottom);

// Black edge, two white rings inside it and a dotted focus rectangle on the
// inner ring.
void FODrawPickerFocus(CDC* pDC, const CRect& rc, int nInset);

// The background of a picker control, and in a pop-up the band above its cells.
void FODrawPickerBackground(CDC* pDC, const CRect& rcControl, int nMargin, BOOL bPopup);
