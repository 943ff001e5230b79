// The interactive screen-capture library. The caller imports it by ordinal:
// 1 captures a window the user picks (kind 1) or a region the user drags
// (kind 2) and returns a new bitmap the caller owns, or null when the user
// cancels (Escape or the right button); 3 takes the product name, shown as
// the title of the capture surface.
//
// The screen is frozen in a copy first; the capture surface shows that copy
// over the whole virtual screen, so what the user picks is what was on the
// screen when the capture began.
#include <windows.h>

namespace {

// Shared by the whole process and read only when the capture surface is created, so a new name
// shows from the next capture on.
wchar_t g_product[128] = L"Capture";
const wchar_t kSurfaceClass[] = L"FennwickCaptureSurface";

// Lives on the stack of FennwickCapture, and the surface window holds a bare pointer to it, so the
// window must be destroyed before that function returns. Setting done ends the message loop;
// result counts only while cancelled is still FALSE.
struct CaptureState
{
    int kind;
    RECT virt;
    HDC frozen;        // the screen copy, virtual-screen origin at (0, 0)
    BOOL dragging;
    POINT start;       // virtual-screen offsets
    POINT end;
    BOOL done;
    BOOL cancelled;
    RECT result;       // screen coordinates
    HWND surface;
};

// Orders the corners so a drag in any direction gives left <= right and top <= bottom: (300, 50)
// and (100, 200) become (100, 50, 300, 200).
RECT Normalised(POINT a, POINT b)
{
    RECT r = {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y};
    return r;
}

// DrawFocusRect works by XOR, so a second call with the same start and end erases the band. Every
// change to either point while a band is showing has to come between an erasing and a drawing
// call.
void DrawBand(HWND hWnd, CaptureState* s)
{
    HDC dc = ::GetDC(hWnd);
    RECT r = Normalised(s->start, s->end);
    ::DrawFocusRect(dc, &r);
    ::ReleaseDC(hWnd, dc);
}

// The top-level window under a screen point, the capture surface left out.
HWND WindowUnder(CaptureState* s, POINT screen)
{
    // The walk runs from the top of the Z-order down, so the first match is the window in front at
    // that point.
    for (HWND h = ::GetTopWindow(nullptr); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (h == s->surface || !::IsWindowVisible(h))
            continue;
        RECT r;
        ::GetWindowRect(h, &r);
        if (::PtInRect(&r, screen))
            return h;
    }
    return nullptr;
}

LRESULT CALLBACK SurfaceProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Null for the messages that arrive before WM_CREATE stores the pointer, hence the checks on s
    // below.
    auto* s = reinterpret_cast<CaptureState*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    switch (msg) {
    case WM_CREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        return 0;
    }
    // Reports the background as erased; WM_PAINT covers the whole client area, and erasing first
    // would flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(hWnd, &ps);
        if (s)
            ::BitBlt(dc, 0, 0, s->virt.right - s->virt.left, s->virt.bottom - s->virt.top, s->frozen, 0, 0, SRCCOPY);
        ::EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_SETCURSOR:
        ::SetCursor(::LoadCursorW(nullptr, IDC_CROSS));
        return TRUE;
    case WM_LBUTTONDOWN:
        if (s) {
            // The casts to short keep the sign: with the mouse captured, a pointer left of the
            // surface may send 0xFFFB, which must read as -5 and not 65531.
            s->start = s->end = POINT{(short)LOWORD(lParam), (short)HIWORD(lParam)};
            if (s->kind == 2) {
                s->dragging = TRUE;
                ::SetCapture(hWnd);
                DrawBand(hWnd, s);
            }
        }
        return 0;
    case WM_MOUSEMOVE:
        if (s && s->dragging) {
            // Erases the old band, so it has to run before end is overwritten.
            DrawBand(hWnd, s);
            s->end = POINT{(short)LOWORD(lParam), (short)HIWORD(lParam)};
            DrawBand(hWnd, s);
        }
        return 0;
    case WM_LBUTTONUP:
        if (!s)
            return 0;
        // A release without an earlier press on the surface is ignored for a region, since
        // dragging is still FALSE.
        if (s->kind == 2 && s->dragging) {
            DrawBand(hWnd, s);
            s->dragging = FALSE;
            ::ReleaseCapture();
            s->end = POINT{(short)LOWORD(lParam), (short)HIWORD(lParam)};
            s->result = Normalised(s->start, s->end);
            ::OffsetRect(&s->result, s->virt.left, s->virt.top);
            s->done = TRUE;
        } else if (s->kind == 1) {
            // Client offsets become screen coordinates by adding the virtual origin: with
            // virt.left at -1920, offset 100 is screen x -1820.
            POINT screen = {(short)LOWORD(lParam) + s->virt.left, (short)HIWORD(lParam) + s->virt.top};
            HWND picked = WindowUnder(s, screen);
            if (picked)
                ::GetWindowRect(picked, &s->result);
            else
                s->cancelled = TRUE;
            s->done = TRUE;
        }
        return 0;
    case WM_RBUTTONUP:
        if (s) {
            s->cancelled = TRUE;
            s->done = TRUE;
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE && s) {
            s->cancelled = TRUE;
            s->done = TRUE;
        }
        return 0;
    // Not passed to DefWindowProc, which would destroy the window here; FennwickCapture does that
    // itself once the loop ends.
    case WM_CLOSE:
        if (s) {
            s->cancelled = TRUE;
            s->done = TRUE;
        }
        return 0;
    default:
        return ::DefWindowProcW(hWnd, msg, wParam, lParam);
    }
}

// Clips the result to the virtual screen, because a picked window can hang over its edge, and
// returns null if nothing is left. Must run while the frozen bitmap is still selected into its DC.
HBITMAP CutOut(CaptureState* s)
{
    RECT r;
    if (!::IntersectRect(&r, &s->result, &s->virt))
        return nullptr;
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC mem = ::CreateCompatibleDC(s->frozen);
    // Made from the frozen DC to get its colour format; a fresh memory DC would give a monochrome
    // bitmap.
    HBITMAP bitmap = ::CreateCompatibleBitmap(s->frozen, w, h);
    if (mem && bitmap) {
        HGDIOBJ old = ::SelectObject(mem, bitmap);
        ::BitBlt(mem, 0, 0, w, h, s->frozen, r.left - s->virt.left, r.top - s->virt.top, SRCCOPY);
        ::SelectObject(mem, old);
    }
    if (mem)
        ::DeleteDC(mem);
    return bitmap;
}

} // namespace

extern "C" __declspec(dllexport) void WINAPI FennwickSetProductName(LPCWSTR name)
{
    if (!name)
        return;
    ::lstrcpynW(g_product, name, sizeof(g_product) / sizeof(g_product[0]));
}

// Runs its own message loop and returns only when the capture ends; the calling thread's other
// windows still get their messages meanwhile.
extern "C" __declspec(dllexport) HBITMAP WINAPI FennwickCapture(int kind)
{
    if (kind != 1 && kind != 2)
        return nullptr;
    CaptureState s = {};
    s.kind = kind;
    s.virt.left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    s.virt.top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    s.virt.right = s.virt.left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    s.virt.bottom = s.virt.top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
    const int w = s.virt.right - s.virt.left, h = s.virt.bottom - s.virt.top;

    // The copy is taken before the surface exists, so the surface can't appear in it.
    HDC screen = ::GetDC(nullptr);
    s.frozen = ::CreateCompatibleDC(screen);
    HBITMAP frozenBits = ::CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ oldFrozen = ::SelectObject(s.frozen, frozenBits);
    ::BitBlt(s.frozen, 0, 0, w, h, screen, s.virt.left, s.virt.top, SRCCOPY | CAPTUREBLT);
    ::ReleaseDC(nullptr, screen);

    // Finds the module that contains SurfaceProc, not the host program, so the class is registered
    // under the library. The reference count is unchanged, so there is nothing to free.
    HINSTANCE self = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&SurfaceProc), &self);
    WNDCLASSW wc = {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = SurfaceProc;
    wc.hInstance = self;
    wc.lpszClassName = kSurfaceClass;
    ::RegisterClassW(&wc);
    s.surface = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kSurfaceClass, g_product, WS_POPUP,
                                  s.virt.left, s.virt.top, w, h, nullptr, nullptr, self, &s);
    HBITMAP result = nullptr;
    if (s.surface) {
        ::ShowWindow(s.surface, SW_SHOW);
        ::SetForegroundWindow(s.surface);
        ::SetFocus(s.surface);
        MSG msg;
        while (!s.done) {
            const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
            if (got <= 0) {
                // WM_QUIT was meant for the caller's loop, so it is posted again for that loop to
                // see.
                if (got == 0)
                    ::PostQuitMessage(static_cast<int>(msg.wParam));
                s.cancelled = TRUE;
                break;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        // Escape or the right button can end the loop in the middle of a drag, with the mouse
        // still captured.
        if (s.dragging)
            ::ReleaseCapture();
        ::DestroyWindow(s.surface);
        // A click without movement in region mode leaves an empty rectangle and so also returns
        // null.
        if (!s.cancelled && !::IsRectEmpty(&s.result))
            result = CutOut(&s);
    }
    ::SelectObject(s.frozen, oldFrozen);
    ::DeleteObject(frozenBits);
    ::DeleteDC(s.frozen);
    return result;
}
