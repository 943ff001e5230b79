#include "foundation/PumpMessages.h"

void PumpMessages(DWORD milliseconds)
{
    const DWORD step = milliseconds > 5 ? 10 : 5;
    DWORD elapsed = 0;
    do {
        MSG msg;
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // Swallowing it would keep the program from ever ending.
                PostQuitMessage((int)msg.wParam);
                return;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(step);
        elapsed += step;
    } while (elapsed < milliseconds);
}
