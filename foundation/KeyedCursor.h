// A cursor made from a bitmap in which one colour shows the screen through:
// the pen and shape cursors the whiteboard draws, and the pictures it offers
// as cursors.
#pragma once

#include <windows.h>

// The cursor of the bitmap, with every pixel of the see-through colour (its
// alpha byte ignored) letting the screen show; null when the bitmap cannot
// be read or the cursor cannot be made. The bitmap stays the caller's, and
// must not be selected into a device context; the caller destroys the
// cursor.
// The colour picture carries its own alpha, opaque wherever the picture
// shows: a display that honours alpha in a cursor would otherwise take the
// zero alpha that plain drawing leaves for transparent, and show only what
// was drawn with alpha.
HCURSOR KeyedCursor(HBITMAP hBitmap, COLORREF seeThrough, int hotX, int hotY);
