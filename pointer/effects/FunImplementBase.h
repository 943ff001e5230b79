// The effect interface: what the main window needs of each of the five
// pointer effects (create, options, switching, destruction) and what the
// input watcher hands them (mouse and key input). Every call, input
// included, arrives on the user-interface thread.
#pragma once

#include <windows.h>

class CFunImplementBase
{
public:
    // TRUE when the effect's windows (for live zoom: the magnifier) exist.
    virtual BOOL Create() = 0;
    virtual void Destroy() = 0;
    // Takes the option record's current values.
    virtual void ApplyOptions() = 0;
    // FALSE when the effect has no window (live zoom: is unavailable).
    virtual BOOL Activate(BOOL on) = 0;

    // x and y are screen coordinates of the cursor; flags hold MK_CONTROL
    // and MK_SHIFT for held modifiers and MK_LBUTTON or MK_RBUTTON for the
    // button the event is about.
    virtual void OnMouseMove(int flags, int x, int y) = 0;
    virtual void OnLButtonDown(int flags, int x, int y) = 0;
    virtual void OnLButtonUp(int flags, int x, int y) = 0;
    virtual void OnRButtonDown(int flags, int x, int y) = 0;
    virtual void OnRButtonUp(int flags, int x, int y) = 0;
    // delta is positive away from the user, 120 per notch.
    virtual void OnMouseWheel(int flags, int delta, int x, int y)
    {
        (void)flags;
        (void)delta;
        (void)x;
        (void)y;
    }
    // scanCode is the DirectInput key code.
    virtual void OnKeyDown(int scanCode, DWORD timeStamp) = 0;
    virtual void OnKeyUp(int scanCode, DWORD timeStamp) = 0;

    // The overlay window the effect shows on the working monitor, null when
    // it has none; the main window moves it when the monitor changes.
    virtual HWND GetOverlayWindow() { return nullptr; }
    // Places the effect's windows on the working monitor after it changed;
    // by default the overlay window covers the monitor.
    virtual void MoveToMonitor(const RECT& monitor)
    {
        HWND overlay = GetOverlayWindow();
        if (overlay && ::IsWindow(overlay))
            ::SetWindowPos(overlay, nullptr, monitor.left, monitor.top, monitor.right - monitor.left,
                           monitor.bottom - monitor.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }

protected:
    // The main window owns the effects as members; nobody deletes one
    // through this interface.
    ~CFunImplementBase() = default;
};

// Live zoom adds its modes to the interface.
class CLiveZoomImplementBase : public CFunImplementBase
{
public:
    // Opens (on) or closes the magnifier in a LiveZoomMode; TRUE when the
    // magnifier is now in the state asked for.
    virtual BOOL ActivateMode(int mode, BOOL on) = 0;
    // The mode the magnifier runs in.
    virtual int GetMode() = 0;
    // Switches a running magnifier to another mode.
    virtual void ChangeMode(int mode) = 0;
    // Percent.
    virtual void SetZoomLevel(int level) = 0;
    // The running magnifier's level in percent; 0 when it does not say.
    virtual int GetZoomLevel() { return 0; }

    // The live zoom can run here: set once the effect was created and found
    // a way to magnify the screen.
    virtual BOOL IsAvailable() { return FALSE; }
    // 50 percentage points in or out of a running zoom, within 100..1000.
    virtual void StepZoom(BOOL in) { (void)in; }
    // The mode for a running zoom (and the event that tells the client).
    virtual void SetMode(int mode) { (void)mode; }
    // The stored level or inversion for a running zoom.
    virtual void ApplyZoomLevel() {}
    virtual void ApplyInversion() {}

protected:
    ~CLiveZoomImplementBase() = default;
};
