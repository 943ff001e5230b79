/*
 * Two ways to wait on a thread with windows: one polls with sleeps and dispatches any kind of
 * message, the other blocks until paint or sent-message work arrives.
 */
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
        // Counts only the sleeps, so slow handlers lengthen the wait; 25 ms gives three rounds of
        // 10.
        elapsed += step;
    } while (elapsed < milliseconds);
}

void PumpPaintMessages(DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    for (;;) {
        // Sent messages are answered inside PeekMessage whatever it filters.
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT))
            DispatchMessageW(&msg);
        // Unsigned subtraction stays right when the tick count wraps.
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= milliseconds)
            return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_PAINT | QS_SENDMESSAGE);
    }
}
