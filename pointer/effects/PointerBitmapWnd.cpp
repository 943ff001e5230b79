/*
 * Draws the highlight shape or the picture file into a 32-bit bitmap and gives it to a layered
 * window. UpdateBitmap takes the look from the options, records the size and hot spot, and
 * replaces the window's content without moving it. The owner then places the window using that
 * size and hot spot, so UpdateBitmap has to run before the window is positioned.
 */
#include "pointer/effects/PointerBitmapWnd.h"

#include "foundation/FFileVantor.h"
#include "foundation/Guarded.h"
#include "pointer/app/TessalyOption.h"
#include "pointer/effects/EffectSupport.h"

#include <gdiplus.h>

#include <memory>

namespace {

// The rounded rectangle of the highlight, as the system's own rounded
// shapes are drawn: quarter arcs of a corner box d wide.
void AddRoundRect(Gdiplus::GraphicsPath& path, int x, int y, int w, int h, int r)
{
    int d = w < h ? w : h;
    // The corner box is never larger than the shorter side: 100 x 60 with r 20 gives d = 40, while
    // 100 x 30 gives d = 30.
    if (2 * r < d)
        d = 2 * r;
    const int e = d == 20 ? 21 : d;
    const int c = d == 20 ? -1 : 0;
    // The extra 1 keeps a one-pixel outline inside the bitmap: for w = 100 and d = 40 the right
    // arc starts at 59 and ends at 99. When d is 20 the arc starts at 78 and is 21 wide, so it
    // ends at 99 as well.
    const int right = x + w - d - 1 + c;
    const int bottom = y + h - d - 1 + c;
    path.StartFigure();
    path.AddArc(x, y, d, d, 180.0f, 90.0f);
    path.AddArc(right, y, e, e, 270.0f, 90.0f);
    path.AddArc(right, bottom, e, e, 0.0f, 90.0f);
    path.AddArc(x, bottom, e, e, 90.0f, 90.0f);
    path.CloseFigure();
}

} // namespace

CBitmapPointWnd::CBitmapPointWnd() : m_nWidth(0), m_nHeight(0), m_nHotSpot(-1) {}

BOOL CBitmapPointWnd::Create()
{
    if (GetSafeHwnd())
        return TRUE;
    // The opacity is not set here with SetLayeredWindowAttributes: after that call
    // UpdateLayeredWindow, which UpdateBitmap relies on, would fail until the layered style was
    // cleared and set again.
    if (!CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT, effects::OverlayClass(), L"", WS_POPUP, 0, 0,
                  0, 0, nullptr, nullptr))
        return FALSE;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ShowWindow(SW_HIDE);
    return TRUE;
}

int CBitmapPointWnd::HotSpotFromName(LPCWSTR path, int width, int height)
{
    CFFileVantor files;
    const CString name = files.SplitPath(path, 4); // the name without folder or extension
    const int minus = name.ReverseFind(L'-');
    // A minus sign in first place does not count: there must be a name before it.
    if (minus <= 0)
        return -1;
    const CString digits = name.Mid(minus + 1);
    int value = 0;
    int count = 0;
    // Reading stops at the first character that is not a digit, so "arrow-4b" still gives 4. Once
    // the value reaches 100000 further digits are skipped, which keeps a long number from
    // overflowing the int.
    for (int i = 0; i < digits.GetLength() && digits[i] >= L'0' && digits[i] <= L'9'; ++i, ++count)
        value = value < 100000 ? value * 10 + (digits[i] - L'0') : value;
    if (count == 0)
        return -1;
    if (value <= width && value <= height)
        return value;
    // A number beyond the picture keeps the hot spot on the picture's
    // diagonal inside it, also when the picture is not square.
    const int smaller = width < height ? width : height;
    // For "arrow-40" and a 32 x 24 picture this gives 23.
    return smaller > 0 ? smaller - 1 : 0;
}

void CBitmapPointWnd::UpdateBitmap(int pointerType)
{
    if (!GetSafeHwnd())
        return;
    Guarded(L"CBitmapPointWnd", L"UpdateBitmap", [&] {
        CTessalyOption& option = effects::Option();
        BYTE opacity = 0;
        int width = 0, height = 0;
        const COLORREF colour = static_cast<COLORREF>(option.m_crHighlight);
        std::unique_ptr<Gdiplus::Bitmap> picture;
        if (pointerType == PointerPicture) {
            opacity = effects::PercentToAlpha(option.m_nPointerOpacity);
            if (!option.m_strPointerImage.IsEmpty()) {
                picture.reset(Gdiplus::Bitmap::FromFile(option.m_strPointerImage));
                // FromFile can return an object even when the file could not be read, so the
                // status has to be checked too. On failure the size stays 0 and the window is
                // shrunk to nothing below.
                if (picture && picture->GetLastStatus() == Gdiplus::Ok) {
                    width = static_cast<int>(picture->GetWidth());
                    height = static_cast<int>(picture->GetHeight());
                } else {
                    picture.reset();
                }
            }
            m_nHotSpot = picture ? HotSpotFromName(option.m_strPointerImage, width, height) : -1;
        } else {
            opacity = effects::PercentToAlpha(option.m_nHighlightOpacity);
            width = option.m_nHighlightWidth;
            // Shape 0 is a circle, so its height follows the width and the height option is
            // ignored.
            height = option.m_nHighlightShape == 0 ? width : option.m_nHighlightHeight;
            m_nHotSpot = -1;
        }
        m_nWidth = width > 0 ? width : 0;
        m_nHeight = height > 0 ? height : 0;

        CRect window;
        GetWindowRect(&window);
        // UpdateLayeredWindow is given the present position, so a change of look leaves the window
        // where it is.
        POINT origin = {window.left, window.top};
        SIZE size = {m_nWidth, m_nHeight};
        if (m_nWidth == 0 || m_nHeight == 0) {
            // Nothing to show: an unreadable picture.
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            // This leaves before any device context or bitmap is made, so there is nothing to
            // release.
            return;
        }
        HDC screen = ::GetDC(nullptr);
        HDC memory = ::CreateCompatibleDC(screen);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = m_nWidth;
        info.bmiHeader.biHeight = -m_nHeight; // top-down, rows as GDI+ writes them
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HBITMAP section = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (section && memory) {
            HGDIOBJ old = ::SelectObject(memory, section);
            {
                // GDI+ writes premultiplied alpha straight into the section,
                // which is what the layered window takes.
                Gdiplus::Bitmap canvas(m_nWidth, m_nHeight, m_nWidth * 4, PixelFormat32bppPARGB,
                                       static_cast<BYTE*>(bits));
                Gdiplus::Graphics graphics(&canvas);
                graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
                graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
                if (picture) {
                    // The explicit size draws the picture pixel for pixel; without it GDI+ would
                    // scale by the resolution stored in the file.
                    graphics.DrawImage(picture.get(), 0, 0, m_nWidth, m_nHeight);
                } else {
                    // The shape is painted fully opaque; the opacity option comes in later, as the
                    // constant alpha of the blend.
                    Gdiplus::SolidBrush brush(Gdiplus::Color(0xFF, GetRValue(colour), GetGValue(colour),
                                                             GetBValue(colour)));
                    switch (option.m_nHighlightShape) {
                    case 0: graphics.FillEllipse(&brush, 0, 0, m_nWidth, m_nWidth); break;
                    case 1: graphics.FillEllipse(&brush, 0, 0, m_nWidth, m_nHeight); break;
                    case 2: graphics.FillRectangle(&brush, 0, 0, m_nWidth, m_nHeight); break;
                    default: {
                        Gdiplus::GraphicsPath path;
                        AddRoundRect(path, 0, 0, m_nWidth, m_nHeight, 20);
                        graphics.FillPath(&brush, &path);
                        Gdiplus::Pen pen(Gdiplus::Color(0xFF, GetRValue(colour), GetGValue(colour),
                                                        GetBValue(colour)),
                                         1.0f);
                        graphics.SetPageUnit(Gdiplus::UnitPixel);
                        graphics.DrawPath(&pen, &path);
                        break;
                    }
                    }
                }
            }
            POINT source = {0, 0};
            // The window multiplies each pixel's own alpha by the constant one, so smoothed edges
            // stay soft at any opacity.
            BLENDFUNCTION blend = {AC_SRC_OVER, 0, opacity, AC_SRC_ALPHA};
            ::UpdateLayeredWindow(m_hWnd, screen, &origin, &size, memory, &source, 0, &blend, ULW_ALPHA);
            ::SelectObject(memory, old);
        }
        if (section)
            ::DeleteObject(section);
        if (memory)
            ::DeleteDC(memory);
        ::ReleaseDC(nullptr, screen);
    });
}
