// Live zoom: the screen magnified while the presenter keeps working, full
// screen following the cursor, as a lens travelling with it, or in a normal
// window; 100 to 1000 percent in steps of 50, colours optionally inverted.
#pragma once

#include "pointer/effects/FunImplementBase.h"
#include "pointer/effects/LiveZoomHostWnd.h"

class CLiveZoomImplement : public CLiveZoomImplementBase
{
public:
    CLiveZoomImplement();

    // Available when the screen can be read to magnify it.
    BOOL Create() override;
    void Destroy() override;
    void ApplyOptions() override;
    // Opens or closes the zoom in the stored mode.
    BOOL Activate(BOOL on) override;
    // TRUE when the zoom is now open (on) or closed (off) as asked; FALSE
    // when unavailable or the window could not be made.
    BOOL ActivateMode(int mode, BOOL on) override;

    void OnMouseMove(int flags, int x, int y) override;
    void OnMouseWheel(int flags, int delta, int x, int y) override;
    void OnLButtonDown(int, int, int) override {}
    void OnLButtonUp(int, int, int) override {}
    void OnRButtonDown(int, int, int) override {}
    void OnRButtonUp(int, int, int) override {}
    void OnKeyDown(int, DWORD) override {}
    void OnKeyUp(int, DWORD) override {}

    HWND GetOverlayWindow() override { return m_host.GetSafeHwnd(); }
    void MoveToMonitor(const RECT&) override;

    int GetMode() override { return m_host.GetMode(); }
    void ChangeMode(int mode) override;
    void SetZoomLevel(int level) override;
    BOOL IsAvailable() override { return m_bAvailable; }
    int GetZoomLevel() override { return m_host.GetLevel(); }
    void StepZoom(BOOL in) override;
    void SetMode(int mode) override;
    void ApplyZoomLevel() override;
    void ApplyInversion() override;

    // Whether the key chosen for wheel zooming is held.
    static BOOL IsZoomModifierHeld(int flags);

    CLiveZoomHostWnd& Host() { return m_host; }

private:
    BOOL IsRunning();

    BOOL m_bAvailable;
    CLiveZoomHostWnd m_host;
};
