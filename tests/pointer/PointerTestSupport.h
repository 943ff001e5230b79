// What the pointer program's tests share: handling this thread's messages
// while waiting for something to happen.
#pragma once

#include <windows.h>

namespace pointertest {

// Handles the thread's messages for up to ms, or until done() says so;
// returns whether it did.
template<class F> bool PumpUntil(DWORD ms, F done)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (done())
            return true;
        if (::GetTickCount() - start >= ms)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

inline void PumpFor(DWORD ms)
{
    PumpUntil(ms, [] { return false; });
}

} // namespace pointertest
