/*
 * Describes the bitmap to GDI and passes no file mapping, so the system allocates the pixels and
 * frees them with the bitmap.
 */
#include "engine/base/FODibSection.h"

HBITMAP FOCreateDibSection32(HDC hdc, int cx, int cy, BOOL bTopDown, void** ppBits)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = bTopDown ? -cy : cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return ::CreateDIBSection(hdc, &info, DIB_RGB_COLORS, ppBits, nullptr, 0);
}
