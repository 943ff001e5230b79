// Entry point of the pointer-effects program.
#include <windows.h>

namespace {

const wchar_t kMainClass[] = L"TessalyMainWindow";

LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    // BeginPaint validates the update region. Without the BeginPaint and EndPaint pair Windows
    // would keep sending WM_PAINT for the same area.
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        FillRect(dc, &rc, (HBRUSH)GetStockObject(WHITE_BRUSH));
        SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, L"Tessaly", -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

} // namespace

int WINAPI wWinMain(HINSTANCE inst, HINSTANCE, PWSTR, int show)
{
    // Sets cbSize, which registration requires, and zeroes the fields that are not assigned below.
    WNDCLASSEXW wc = {sizeof(wc)};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = MainProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // A class brush can name a system colour by its index plus one; the one keeps index 0 from
    // reading as no brush.
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = kMainClass;
    if (!RegisterClassExW(&wc))
        return 1;
    HWND frame = CreateWindowExW(0, kMainClass, L"Tessaly", WS_OVERLAPPEDWINDOW, 40, 40, 800, 600,
                                 nullptr, nullptr, inst, nullptr);
    if (!frame)
        return 1;
    ShowWindow(frame, show);
    UpdateWindow(frame);
    MSG msg;
    // GetMessageW returns 0 for WM_QUIT and -1 for an error, so the test ends the loop on both.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // WM_QUIT carries the exit code given to PostQuitMessage, 0 from the WM_DESTROY case.
    return (int)msg.wParam;
}
