// The picture that follows the cursor for the mouse highlight (a filled,
// semi-transparent shape) and the picture pointer (a picture file). Clicks
// pass through it; it is drawn once per change of look and then only moved.
#pragma once

#include "framework/Wnd.h"

class CBitmapPointWnd : public CWnd
{
public:
    CBitmapPointWnd();

    // Also TRUE when the window exists already.
    BOOL Create();
    // Draws the current type's picture and hands it to the window.
    void UpdateBitmap(int pointerType);

    int GetBitmapWidth() const { return m_nWidth; }
    int GetBitmapHeight() const { return m_nHeight; }
    // -1: centred on the cursor; n: the picture's point (n, n) is at it.
    int GetHotSpot() const { return m_nHotSpot; }

    // The hot spot a picture file's name gives ("arrow-4.png": 4), for a
    // picture of width x height; -1 when the name gives none.
    static int HotSpotFromName(LPCWSTR path, int width, int height);

private:
    int m_nWidth;
    int m_nHeight;
    int m_nHotSpot;
};
