// What the five effects share: the option record, the main window's state
// and the working monitor, and the small window chores every overlay does.
#pragma once

#include <windows.h>

class CTessalyOption;

namespace effects {

CTessalyOption& Option();

// The main window's switches; all off while there is no main window.
BOOL IsPointerOn();
int CurrentPointerType();
BOOL IsClicksOn();
BOOL IsKeystrokesOn();
BOOL IsLiveDrawOn();
BOOL IsLiveZoomOn();

// The working monitor's rectangle, and whether a screen point lies on it
// (the monitor nearest to the point is the working monitor).
RECT WorkingMonitorRect();
BOOL IsOnWorkingMonitor(POINT pt);

// A percentage 0..100 as a layered window's constant alpha.
inline BYTE PercentToAlpha(int percent)
{
    if (percent < 0)
        percent = 0;
    if (percent > 100)
        percent = 100;
    return static_cast<BYTE>(percent * 255 / 100);
}

// Registers (once) a window class of the overlays: double clicks, no cursor,
// brush or icon.
LPCWSTR OverlayClass();

// Top-most and above every other visible window already.
BOOL IsOnTop(HWND hwnd);
// Top-most without moving, sizing or activating it; nothing to do (and no
// call to the window system) while it is on top already.
void KeepTopMost(HWND hwnd);

} // namespace effects
