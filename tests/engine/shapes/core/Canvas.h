// A white 32-bit memory canvas for drawing tests: shapes draw into its DC
// and the tests read the pixels back.
#pragma once

#include "framework/DC.h"

// Owns a memory DC and the bitmap selected into it, so a test draws through dc() and reads single
// pixels with at().
class Canvas
{
public:
    Canvas(int cx, int cy, COLORREF background = RGB(255, 255, 255)) : m_cx(cx), m_cy(cy)
    {
        m_dc.CreateCompatibleDC(nullptr);
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = cx;
        // A negative height makes the rows run from the top down, so row 0 in memory is the top
        // line.
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_hBitmap = ::CreateDIBSection(m_dc.m_hDC, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_hOld = ::SelectObject(m_dc.m_hDC, m_hBitmap);
        m_dc.FillSolidRect(0, 0, cx, cy, background);
    }
    // GDI does not delete a bitmap that is still selected, so the old one goes back first. This
    // body runs before m_dc is destroyed, so the DC still exists.
    ~Canvas()
    {
        ::SelectObject(m_dc.m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
    }
    // A copy would restore and delete the same handles a second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    CDC* dc() { return &m_dc; }
    COLORREF at(int x, int y) const { return ::GetPixel(m_dc.m_hDC, x, y); }
    // Whether every pixel is this colour.
    bool All(COLORREF c) const
    {
        for (int y = 0; y < m_cy; ++y)
            for (int x = 0; x < m_cx; ++x)
                if (at(x, y) != c)
                    return false;
        return true;
    }

private:
    CDC m_dc;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
    int m_cx;
    int m_cy;
};
