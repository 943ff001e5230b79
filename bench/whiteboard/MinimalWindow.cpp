/*
 * Puts up a white window and turns a message loop that ends when a window of its class is
 * destroyed. Registration supplies the class name that window creation needs, and the window
 * procedure then serves every window of that class. Closing one destroys it, which posts the quit
 * message the loop waits for.
 */
#include "MinimalWindow.h"

#include <windows.h>

namespace {

const wchar_t kSearchName[] = L"SKELVINFIND-46E5F037-5C31-4fbf-8265-2F0AA7A4A547";

LRESULT CALLBACK MinimalProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Tested ahead of the switch because a registered message gets its number at run time and
    // cannot be a case label.
    if (msg == InstanceSearchMessage())
        return InstanceSearchMessage();
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(hwnd, &ps);
        ::FillRect(dc, &ps.rcPaint, (HBRUSH)::GetStockObject(WHITE_BRUSH));
        ::EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_CLOSE:
        ::DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcW(hwnd, msg, wp, lp);
    }
}

} // namespace

unsigned InstanceSearchMessage()
{
    // Registered once, on the first call; Windows gives every process that registers this string
    // the same number.
    static const UINT message = ::RegisterWindowMessageW(kSearchName);
    return message;
}

const wchar_t* RegisterMinimalWindowClass()
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = MinimalProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"QvMinimalWindow";
    ::RegisterClassW(&wc);
    return wc.lpszClassName;
}

int RunMessageLoop()
{
    MSG msg;
    // Stops on 0 (WM_QUIT) and also on -1, GetMessage's error result, which a plain truth test
    // would take for a message.
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}

int RunMinimalWindow()
{
    HWND hwnd = ::CreateWindowExW(0, RegisterMinimalWindowClass(), L"minimal", WS_OVERLAPPEDWINDOW, 100, 100, 640,
                                  480, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (!hwnd)
        return 1;
    ::ShowWindow(hwnd, SW_SHOW);
    ::UpdateWindow(hwnd);
    return RunMessageLoop();
}
