// Small pictures as other programs hand them over: packed DIBs of several
// layouts (top two rows red, bottom two blue, 4 x 4) and enhanced
// metafiles, sound or damaged, plus a look at how a shape draws.
#pragma once

#include "engine/shapes/FODrawShape.h"
#include "framework/DC.h"
#include "framework/Types.h"

#include <cstring>
#include <vector>

namespace viewtest {

enum class DibLayout
{
    BottomUp24,
    TopDown24,
    BitFields565,
    V5BitFields32,
};

inline void PutDword(std::vector<BYTE>& v, size_t at, DWORD d) { memcpy(v.data() + at, &d, sizeof(d)); }

inline std::vector<BYTE> MakeDib(DibLayout layout)
{
    const int n = 4;
    BITMAPV5HEADER h = {};
    h.bV5Width = n;
    h.bV5Height = layout == DibLayout::TopDown24 ? -n : n;
    h.bV5Planes = 1;
    DWORD nHeader = sizeof(BITMAPINFOHEADER), nMasks = 0;
    int nBytesPerPixel = 3;
    if (layout == DibLayout::BitFields565)
    {
        h.bV5BitCount = 16;
        h.bV5Compression = BI_BITFIELDS;
        nMasks = 12;
        nBytesPerPixel = 2;
    }
    else if (layout == DibLayout::V5BitFields32)
    {
        h.bV5BitCount = 32;
        h.bV5Compression = BI_BITFIELDS;
        h.bV5RedMask = 0x00FF0000;
        h.bV5GreenMask = 0x0000FF00;
        h.bV5BlueMask = 0x000000FF;
        h.bV5CSType = 0x73524742; // sRGB
        nHeader = sizeof(BITMAPV5HEADER);
        nBytesPerPixel = 4;
    }
    else
        h.bV5BitCount = 24;
    h.bV5Size = nHeader;
    const size_t nStride = (n * nBytesPerPixel + 3) & ~3u;
    std::vector<BYTE> v(nHeader + nMasks + nStride * n);
    memcpy(v.data(), &h, nHeader);
    if (nMasks)
    {
        PutDword(v, nHeader, 0xF800);
        PutDword(v, nHeader + 4, 0x07E0);
        PutDword(v, nHeader + 8, 0x001F);
    }
    for (int row = 0; row < n; ++row)
    {
        // Memory row 0 is the bottom row unless the rows run top-down.
        const int nShown = layout == DibLayout::TopDown24 ? row : n - 1 - row;
        const bool bRed = nShown < 2;
        BYTE* p = v.data() + nHeader + nMasks + nStride * row;
        for (int x = 0; x < n; ++x, p += nBytesPerPixel)
        {
            if (nBytesPerPixel == 2)
            {
                const WORD w = bRed ? 0xF800 : 0x001F;
                memcpy(p, &w, 2);
            }
            else
            {
                p[0] = bRed ? 0 : 255; // blue
                p[1] = 0;
                p[2] = bRed ? 255 : 0; // red
            }
        }
    }
    return v;
}

// A 40 x 30 metafile of one filled rectangle.
inline std::vector<BYTE> MakeEmfBytes()
{
    HDC hdc = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    HBRUSH hBrush = ::CreateSolidBrush(RGB(0, 128, 0));
    RECT rc = {0, 0, 40, 30};
    ::FillRect(hdc, &rc, hBrush);
    ::DeleteObject(hBrush);
    HENHMETAFILE h = ::CloseEnhMetaFile(hdc);
    std::vector<BYTE> v(::GetEnhMetaFileBits(h, 0, nullptr));
    ::GetEnhMetaFileBits(h, static_cast<UINT>(v.size()), v.data());
    ::DeleteEnhMetaFile(h);
    return v;
}

// The metafile with its second record claiming far more bytes than follow:
// the system still takes the header, the engine's checks must not.
inline std::vector<BYTE> MakeDamagedEmfBytes()
{
    std::vector<BYTE> v = MakeEmfBytes();
    DWORD nHeader = 0;
    memcpy(&nHeader, v.data() + 4, 4);
    PutDword(v, nHeader + 4, 0x7FFFFFF0);
    return v;
}

// The colour at (x, y) of the shape's own rectangle as the shape draws
// itself on white, where it lies on the page.
inline COLORREF ShapePixel(CFODrawShape* pShape, int x, int y)
{
    CRect rc = pShape->GetRect();
    rc.NormalizeRect();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = rc.right + 20;
    info.bmiHeader.biHeight = -(rc.bottom + 20);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(dc.m_hDC, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, hbm);
    dc.PatBlt(0, 0, rc.right + 20, rc.bottom + 20, WHITENESS);
    // Without the port marks the page has the shape show in design mode.
    CFODrawShape* pCopy = pShape->Copy();
    pCopy->AddRef();
    pCopy->SetShowPorts(FALSE);
    pCopy->OnDraw(&dc);
    pCopy->Release();
    const COLORREF cr = dc.GetPixel(rc.left + x, rc.top + y);
    ::SelectObject(dc.m_hDC, hOld);
    ::DeleteObject(hbm);
    return cr;
}

}
