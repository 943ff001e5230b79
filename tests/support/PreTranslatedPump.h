// The program's own message loop in a test: each message goes through the
// pre-translation of its window and the windows above it (accelerators,
// dialog keys, a text editor's Enter and Esc) before it is dispatched.
// Header only, beside MessagePump.h, for tests of framework windows.
#pragma once

#include "framework/Wnd.h"
#include "tests/support/MessagePump.h"

// The filter for the pumps of MessagePump.h: true when a window took the
// message in its pre-translation.
inline bool PreTranslatedByWindows(MSG& msg)
{
    return CWnd::WalkPreTranslateTree(nullptr, &msg) != FALSE;
}
