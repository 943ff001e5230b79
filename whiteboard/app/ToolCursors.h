// The pointers of the drawing tools: a tool's mark in the pen's colour over
// the base picture, the zoom pan's hand, and cursors made from pictures.
#pragma once

#include "whiteboard/app/ViewTools.h"

// How a tool's pointer looks: the tool, its style (colour, width, pen style),
// a small dot in place of the picture (the hide-drawing-cursor option), the
// picture drawn under the mark, the brush's nib size and kind and the arrow
// style of the line tool.
struct ToolCursorLook
{
    int index;
    DefaultShapeStyle style;
    BOOL small;
    HICON baseIcon;
    int nibSize;
    int brushKind;
    int arrowStyle;
};

// The tool's pointer, its hot spot where the base picture points; null for a
// tool without a mark of its own or when it cannot be made.
HCURSOR MakeToolCursor(const ToolCursorLook& look);
// The zoom pan's hand, white showing through; null when it cannot be made.
HCURSOR MakeZoomPanCursor();
// A cursor of the bitmap in which one colour shows through; null when the
// cursor cannot be made. The bitmap stays the caller's, and must not be
// selected into a device context.
HCURSOR CursorFromBitmap(HBITMAP hBitmap, COLORREF transparent, int hotX, int hotY);
// Where a pointer picture points: its first shown pixel from the top, the
// leftmost of that row. (0, 0) when the picture cannot be read.
POINT PictureTip(HICON hIcon);
// Clears the alpha bytes of a 32-bit bitmap section (others stay as they are).
void ClearAlpha(HBITMAP hBitmap);
