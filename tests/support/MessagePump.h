// Dispatches this thread's queued messages in rounds with a short sleep
// between them, so that a test's windows paint and answer before the test
// reads them back; or until a condition holds. Header only: tests that link
// nothing of tests/support include it as "tests/support/MessagePump.h".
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

// Handles this thread's messages until done() holds; returns false when it
// still does not after timeoutMs. The time-out only bounds a failure: on a
// busy machine a window may take seconds to answer, so keep it generous.
template<class Predicate> bool WaitFor(Predicate done, DWORD timeoutMs = 10000)
{
    const DWORD start = ::GetTickCount();
    for (;;)
    {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (done())
            return true;
        if (::GetTickCount() - start >= timeoutMs)
            return false;
        // Wakes for a message at once, else looks again soon: the condition
        // may change in another thread or process.
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}
