// Waits for real input (SendInput, SetCursorPos) to be taken in by the system
// and handled by this thread's windows, instead of guessing how long that
// takes on a busy machine. Header only, beside MessagePump.h.
#pragma once

#include "tests/support/MessagePump.h"

#include <windows.h>

// The system's own view of a key or mouse button changes when it queues the
// input for a window (after any low-level hooks let it pass), so once it
// reads as wanted the message waits in some thread's queue.
inline bool KeyStateIs(int vk, bool down)
{
    return (::GetAsyncKeyState(vk) < 0) == down;
}

// True once this thread's queue holds no more input: everything queued for
// its windows so far has been dispatched.
inline bool NoInputQueued()
{
    return HIWORD(::GetQueueStatus(QS_INPUT)) == 0;
}

// Handles this thread's messages until the key or button reads as wanted and
// the input queued for this thread's windows has been dispatched.
inline bool WaitForKeyHandled(int vk, bool down, DWORD timeoutMs = 10000)
{
    return WaitFor([&] { return KeyStateIs(vk, down) && NoInputQueued(); }, timeoutMs);
}

// The mouse button that a SendInput flag presses or lets go, and whether
// it is down after it; false for flags that move no button.
inline bool ButtonOfMouseFlags(DWORD flags, int& vk, bool& down)
{
    static const struct { DWORD flag; int vk; bool down; } kButtons[] = {
        {MOUSEEVENTF_LEFTDOWN, VK_LBUTTON, true},   {MOUSEEVENTF_LEFTUP, VK_LBUTTON, false},
        {MOUSEEVENTF_RIGHTDOWN, VK_RBUTTON, true},  {MOUSEEVENTF_RIGHTUP, VK_RBUTTON, false},
        {MOUSEEVENTF_MIDDLEDOWN, VK_MBUTTON, true}, {MOUSEEVENTF_MIDDLEUP, VK_MBUTTON, false},
    };
    for (const auto& b : kButtons) {
        if (flags & b.flag) {
            vk = b.vk;
            down = b.down;
            return true;
        }
    }
    return false;
}

// Sends one mouse event and waits until this thread has handled it: a button
// until the system shows it pressed or let go, then until no input is left
// in this thread's queue.
inline bool SendMouseAndWait(DWORD flags, DWORD mouseData = 0, DWORD timeoutMs = 10000)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    in.mi.mouseData = mouseData;
    if (::SendInput(1, &in, sizeof(in)) != 1)
        return false;
    int vk = 0;
    bool down = false;
    if (ButtonOfMouseFlags(flags, vk, down))
        return WaitForKeyHandled(vk, down, timeoutMs);
    return WaitFor(NoInputQueued, timeoutMs);
}

// Sends a key press and release and waits until this thread has handled
// both.
inline bool TapKeyAndWait(WORD vk, DWORD timeoutMs = 10000)
{
    INPUT ins[2] = {};
    ins[0].type = ins[1].type = INPUT_KEYBOARD;
    ins[0].ki.wVk = ins[1].ki.wVk = vk;
    ins[1].ki.dwFlags = KEYEVENTF_KEYUP;
    if (::SendInput(2, ins, sizeof(INPUT)) != 2)
        return false;
    return WaitForKeyHandled(vk, false, timeoutMs);
}

// Puts the pointer at a screen point and handles messages until the system
// reports it there on several looks in a row, a few milliseconds apart: on a
// busy display the echo of an earlier move can come late and put it back, so
// one look is not enough.
inline bool PointerSteadyAt(int x, int y, DWORD timeoutMs = 10000)
{
    ::SetCursorPos(x, y);
    const DWORD start = ::GetTickCount();
    for (int steady = 0; steady < 3;) {
        PumpRounds(1, 10);
        POINT p;
        ::GetCursorPos(&p);
        if (p.x == x && p.y == y) {
            ++steady;
            continue;
        }
        if (::GetTickCount() - start >= timeoutMs)
            return false;
        steady = 0;
        ::SetCursorPos(x, y);
    }
    return true;
}
