// Drawing fixtures: a memory DC over a white 32-bit DIB whose pixels a test
// reads back, and helpers that print pixels as text so a failing row shows
// what was drawn.
#pragma once

#include "framework/DC.h"

#include <string>

class Canvas
{
public:
    Canvas(int width, int height) : m_width(width), m_height(height)
    {
        dc.CreateCompatibleDC(nullptr);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height; // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap.Attach(::CreateDIBSection(dc.m_hDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        dc.SelectObject(&bitmap);
        dc.PatBlt(0, 0, width, height, WHITENESS);
    }

    // '#' where the pixel is ink, '.' elsewhere.
    std::string Row(int y, COLORREF ink) const
    {
        std::string s;
        for (int x = 0; x < m_width; ++x)
            s += dc.GetPixel(x, y) == ink ? '#' : '.';
        return s;
    }
    std::string Column(int x, COLORREF ink) const
    {
        std::string s;
        for (int y = 0; y < m_height; ++y)
            s += dc.GetPixel(x, y) == ink ? '#' : '.';
        return s;
    }
    int Count(COLORREF ink) const
    {
        int n = 0;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                n += dc.GetPixel(x, y) == ink;
        return n;
    }

    // Declared first, destroyed last: the DC lets go of it when deleted.
    CBitmap bitmap;
    CDC dc;

private:
    int m_width;
    int m_height;
};

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kBlack = RGB(0, 0, 0);
