// Handles this thread's queued messages so that a test's windows paint and
// answer before the test reads them back: every message waiting now, or
// until a condition holds, or in rounds. Header only: tests that link
// nothing of tests/support include it as "tests/support/MessagePump.h".
//
// Each function also takes a filter, called with every message before it is
// dispatched: a filter that answers true has handled the message itself (a
// window's pre-translation, say), and it is neither translated nor
// dispatched. The plain forms dispatch everything.
#pragma once

#include <windows.h>

// The filter of the plain forms: nothing is handled before dispatch.
inline bool DispatchEveryMessage(MSG&)
{
    return false;
}

// Dispatches every message queued for this thread now; does not wait for
// more.
template<class Filter> void PumpWaiting(Filter handled)
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        if (handled(msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

inline void PumpWaiting()
{
    PumpWaiting(DispatchEveryMessage);
}

template<class Filter> void PumpRounds(int nRounds, DWORD sleepMs, Filter handled)
{
    for (int i = 0; i < nRounds; ++i)
    {
        PumpWaiting(handled);
        ::Sleep(sleepMs);
    }
}

inline void PumpRounds(int nRounds, DWORD sleepMs)
{
    PumpRounds(nRounds, sleepMs, DispatchEveryMessage);
}

// Handles this thread's messages until done() holds; returns false when it
// still does not after timeoutMs. The time-out only bounds a failure: on a
// busy machine a window may take seconds to answer, so keep it generous.
template<class Predicate, class Filter> bool WaitFor(Predicate done, DWORD timeoutMs, Filter handled)
{
    const DWORD start = ::GetTickCount();
    for (;;)
    {
        PumpWaiting(handled);
        if (done())
            return true;
        if (::GetTickCount() - start >= timeoutMs)
            return false;
        // Wakes for a message at once, else looks again soon: the condition
        // may change in another thread or process.
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

template<class Predicate> bool WaitFor(Predicate done, DWORD timeoutMs = 10000)
{
    return WaitFor(done, timeoutMs, DispatchEveryMessage);
}

// Handles this thread's messages for ms, in one round at least: for what
// has no state to wait for (a window that must not appear, say).
template<class Filter> void PumpFor(DWORD ms, Filter handled)
{
    WaitFor([] { return false; }, ms, handled);
}

inline void PumpFor(DWORD ms)
{
    PumpFor(ms, DispatchEveryMessage);
}

// Drops the quit messages queued for this thread: a main window that ended
// in an earlier test asked the thread to quit, and a modal loop or message
// loop run next would take that as its own end.
inline void DropQuitMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
    {
    }
}
