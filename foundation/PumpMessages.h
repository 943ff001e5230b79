// A wait that keeps the calling thread's windows answering.
#pragma once

#include "framework/Types.h"

// Waits about milliseconds, dispatching at most one queued message of the
// thread per round and sleeping 10 ms a round (5 ms when 5 or fewer are
// asked). At least one round runs. A quit request met on the way is put
// back for the thread's message loop and ends the wait.
void PumpMessages(DWORD milliseconds);
