/*
 * Pulls a window back by its overhang, 80 for a right edge of 2000 on 1920; the floor is applied
 * last and wins.
 */
#include "whiteboard/app/WorkMonitorFit.h"

#include <algorithm>

POINT PulledInsideMonitor(const RECT& rcWindow, const RECT& rcMonitor, POINT ptFloor)
{
    LONG x = rcWindow.left, y = rcWindow.top;
    if (rcWindow.right > rcMonitor.right)
        x -= rcWindow.right - rcMonitor.right;
    if (rcWindow.bottom > rcMonitor.bottom)
        y -= rcWindow.bottom - rcMonitor.bottom;
    return {std::max(x, ptFloor.x), std::max(y, ptFloor.y)};
}
