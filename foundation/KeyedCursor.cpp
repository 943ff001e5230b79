/*
 * Turns a bitmap into a cursor by reading its pixels as 32-bit values, splitting them into a
 * colour picture and a one-bit mask, and handing both to the system. All bitmaps made on the way
 * are deleted again before the cursor is returned.
 */
#include "foundation/KeyedCursor.h"

#include <cstring>
#include <vector>

HCURSOR KeyedCursor(HBITMAP hBitmap, COLORREF seeThrough, int hotX, int hotY)
{
    BITMAP bm = {};
    if (!hBitmap || !::GetObjectW(hBitmap, sizeof(bm), &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return nullptr;
    const int w = bm.bmWidth, h = bm.bmHeight;
    // 32-bit pixels, rows from the top.
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    // A negative height means top-down rows, so y counts from the top here as it does in the mask.
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<size_t>(w) * h);
    HDC hScreen = ::GetDC(nullptr);
    const BOOL read = ::GetDIBits(hScreen, hBitmap, 0, h, pixels.data(), &bi, DIB_RGB_COLORS) == h;
    void* pBits = nullptr;
    HBITMAP hColour = read ? ::CreateDIBSection(hScreen, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0) : nullptr;
    ::ReleaseDC(nullptr, hScreen);
    if (!hColour || !pBits) {
        if (hColour)
            ::DeleteObject(hColour);
        return nullptr;
    }
    // Monochrome rows are padded to whole 16-bit words; a set bit lets the
    // screen through.
    const int maskRow = (w + 15) / 16 * 2;
    std::vector<BYTE> mask(static_cast<size_t>(maskRow) * h, 0);
    // A COLORREF keeps red in its low byte, a 32-bit pixel keeps blue there. RGB(255, 0, 128)
    // therefore becomes the key 0xFF0080.
    const DWORD key = (GetRValue(seeThrough) << 16) | (GetGValue(seeThrough) << 8) | GetBValue(seeThrough);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            DWORD& p = pixels[static_cast<size_t>(y) * w + x];
            if ((p & 0xFFFFFF) == key) {
                p = 0;
                // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
                mask[static_cast<size_t>(y) * maskRow + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
            } else {
                p |= 0xFF000000;
            }
        }
    }
    std::memcpy(pBits, pixels.data(), pixels.size() * sizeof(DWORD));
    HBITMAP hMask = ::CreateBitmap(w, h, 1, 1, mask.data());
    // FALSE asks for a cursor, for which the hot spot counts. CreateIconIndirect copies both
    // bitmaps, so they are deleted below.
    ICONINFO ii = {FALSE, static_cast<DWORD>(hotX), static_cast<DWORD>(hotY), hMask, hColour};
    HCURSOR hCursor = hMask ? ::CreateIconIndirect(&ii) : nullptr;
    if (hMask)
        ::DeleteObject(hMask);
    ::DeleteObject(hColour);
    return hCursor;
}
