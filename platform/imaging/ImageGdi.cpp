// CxImage and GDI: bitmap handles in and out, drawing into a device context.
#include "imaging/Image.h"

bool CxImage::CreateFromHBITMAP(HBITMAP, HPALETTE)
{
    return Fail(L"CreateFromHBITMAP", L"", L"not implemented");
}

bool CxImage::CreateFromDIB(const BYTE*, size_t)
{
    return Fail(L"CreateFromDIB", L"", L"not implemented");
}

HBITMAP CxImage::MakeBitmap(HDC) const
{
    return nullptr;
}

bool CxImage::Draw(HDC, const RECT&, const RECT*, bool) const
{
    return false;
}

bool CxImage::Draw(HDC hdc, long x, long y, long cx, long cy, const RECT* pClipRect, bool smooth) const
{
    RECT r = {x, y, x + (cx < 0 ? long(GetWidth()) : cx), y + (cy < 0 ? long(GetHeight()) : cy)};
    return Draw(hdc, r, pClipRect, smooth);
}
