// A wait that keeps the calling thread's windows answering.
#pragma once

#include "framework/Types.h"

// Waits about milliseconds, dispatching at most one queued message of the
// thread per round and sleeping 10 ms a round (5 ms when 5 or fewer are
// asked). At least one round runs. A quit request met on the way is put
// back for the thread's message loop and ends the wait.
void PumpMessages(DWORD milliseconds);

// Waits about milliseconds while the thread's windows paint and answer what
// other threads send them; input and posted messages stay queued, in their
// order, for the thread's message loop. For a step that must finish before
// the next click or key is handled, yet lets the screen catch up first.
void PumpPaintMessages(DWORD milliseconds);
