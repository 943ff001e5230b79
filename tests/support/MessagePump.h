// Dispatches this thread's queued messages in rounds with a short sleep
// between them, so that a test's windows paint and answer before the test
// reads them back. Header only: tests that link nothing of tests/support
// include it as "tests/support/MessagePump.h".
#pragma once

#include <windows.h>

inline void PumpRounds(int nRounds, DWORD sleepMs)
{
    for (int i = 0; i < nRounds; ++i)
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(sleepMs);
    }
}
