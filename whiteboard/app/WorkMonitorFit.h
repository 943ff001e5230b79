#pragma once

#include <windows.h>

// Where a window lying at rcWindow goes so that it fits the working monitor
// rcMonitor without changing its size: pulled back from the monitor's right
// and bottom edges, but never left of or above ptFloor.
POINT PulledInsideMonitor(const RECT& rcWindow, const RECT& rcMonitor, POINT ptFloor);
