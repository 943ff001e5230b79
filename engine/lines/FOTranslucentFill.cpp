/*
 * Paints a run of polygons in one semi-transparent colour through GDI+. The fill function checks
 * its arguments, makes sure GDI+ is running, then steps through the shared point array by the
 * counts and hands each polygon to FillOne, which creates and frees its own GDI+ objects.
 */
#include "engine/lines/FOTranslucentFill.h"

// The GDI+ headers need the property types that lean Windows headers leave out.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

namespace {
using namespace Gdiplus;
using namespace Gdiplus::DllExports;

bool StartGdiPlus()
{
    // The static runs the startup once and keeps its result, so a failed start is not tried again.
    static const bool started = [] {
        ULONG_PTR token = 0;
        GdiplusStartupInput input;
        return GdiplusStartup(&token, &input, nullptr) == Ok;
    }();
    return started;
}

BOOL FillOne(HDC hdc, const POINT* pts, int n, DWORD argb)
{
    GpGraphics* graphics = nullptr;
    if (GdipCreateFromHDC(hdc, &graphics) != Ok)
        return FALSE;
    GpSolidFill* brush = nullptr;
    BOOL bDone = FALSE;
    if (GdipCreateSolidFill(static_cast<ARGB>(argb), &brush) == Ok)
    {
        // GDI+ takes the same layout of two 32-bit integers per point.
        static_assert(sizeof(GpPoint) == sizeof(POINT), "point layouts differ");
        bDone = GdipFillPolygonI(graphics, brush, reinterpret_cast<const GpPoint*>(pts), n, FillModeAlternate) == Ok;
        GdipDeleteBrush(brush);
    }
    GdipDeleteGraphics(graphics);
    return bDone;
}
}

DWORD FOAlphaColor(COLORREF cr, BYTE alpha)
{
    // For example, RGB(255, 128, 0) with alpha 125 gives 0x7DFF8000: red and blue trade places.
    return (static_cast<DWORD>(alpha) << 24) | (static_cast<DWORD>(GetRValue(cr)) << 16) |
           (static_cast<DWORD>(GetGValue(cr)) << 8) | GetBValue(cr);
}

BOOL FOFillTranslucentPolygons(HDC hdc, const POINT* pts, const int* counts, int nPolygons, DWORD argb)
{
    if (!hdc || !pts || !counts || nPolygons <= 0 || !StartGdiPlus())
        return FALSE;
    BOOL bAll = TRUE;
    for (int i = 0; i < nPolygons; ++i)
    {
        // FillOne stands before the && so that the remaining polygons are still painted after one
        // has failed.
        if (counts[i] > 0)
            bAll = FillOne(hdc, pts, counts[i], argb) && bAll;
        pts += counts[i];
    }
    return bAll;
}
