// The pointer effect: a spotlight, a mouse highlight or a picture pointer
// that follows the cursor, by the main window's current pointer type.
#pragma once

#include "pointer/effects/OverlayEffect.h"
#include "pointer/effects/PointerBitmapWnd.h"
#include "pointer/effects/PointerSpotlightWnd.h"

class CPointerImplement : public CQuietEffect
{
public:
    // TRUE when both overlays exist.
    BOOL Create() override;
    void Destroy() override;
    void ApplyOptions() override;
    // FALSE when the current type's overlay does not exist; the state itself
    // is the main window's.
    BOOL Activate(BOOL on) override;

    void OnMouseMove(int flags, int x, int y) override;

    HWND GetOverlayWindow() override { return m_spotlight.GetSafeHwnd(); }
    void MoveToMonitor(const RECT& monitor) override;

    // The current spotlight or highlight 10 px larger or smaller (the
    // picture keeps its size), within the working monitor.
    void ChangeSize(BOOL grow);

    CElePointCircleWnd& Spotlight() { return m_spotlight; }
    CBitmapPointWnd& BitmapOverlay() { return m_bitmap; }

private:
    BOOL CurrentOverlayExists();
    void ShowCurrentPointer();

    CElePointCircleWnd m_spotlight;
    CBitmapPointWnd m_bitmap;
};
