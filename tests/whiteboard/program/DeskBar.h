// The real Quorvin's desk bar, found among the program's windows.
#pragma once

#include "QuorvinProcess.h"

// The desk bar once it shows; null when none shows in time.
inline HWND FindDeskBar(const QuorvinProcess& quorvin)
{
    HWND bar = nullptr;
    WaitUntil([&] {
        for (HWND hwnd : quorvin.VisibleWindows())
            if (QuorvinProcess::IsDeskBar(hwnd))
                bar = hwnd;
        return bar != nullptr;
    });
    return bar;
}
