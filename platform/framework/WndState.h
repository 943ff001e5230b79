// Per-thread state of the window classes (internal): the message being
// handled, the window whose notifications are held back, the window being
// created.
#pragma once

#include "framework/Types.h"

class CWnd;

namespace qvwnd {

struct ThreadState
{
    MSG lastSentMsg;             // what Default() passes on
    HWND hLockoutNotifyWindow;   // UpdateData runs: its controls' notifications are ignored
    CWnd* pWndInit;              // the object CreateEx is making a window for
    HHOOK hHookCbt;              // catches that window before its first message
};

// Plain data: still usable while the thread's other objects are destroyed.
ThreadState& State();

} // namespace qvwnd
