// What the pointer program's tests share: handling this thread's messages
// while waiting for something to happen.
#pragma once

#include "tests/support/MessagePump.h"

#include <windows.h>

namespace pointertest {

// Handles the thread's messages for up to ms, or until done() says so;
// returns whether it did.
template<class F> bool PumpUntil(DWORD ms, F done)
{
    return WaitFor(done, ms);
}

// Handles the thread's messages for ms.
using ::PumpFor;

} // namespace pointertest
