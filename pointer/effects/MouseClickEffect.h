// The mouse-click effect: when a button is released on the working monitor,
// rings appear around the cursor for a moment (the left and the right button
// in colours of their own), optionally as an expanding animation and with a
// click sound played through the system's wave-sound call.
#pragma once

#include "pointer/effects/OverlayEffect.h"
#include "pointer/effects/OverlayWnd.h"

#include <vector>

class CDrawClickWnd : public COverlayWnd
{
public:
    CDrawClickWnd();
    ~CDrawClickWnd() override;

    // Layered look, pens and the window's size from the options.
    void ApplyLook() override;
    // Rings around the cursor, sound, timers; flags tell the button.
    void ShowClickAt(int flags);

    // The rings, client coordinates, largest first.
    const std::vector<CRect>& GetRings() const { return m_rings; }
    int GetAnimationStep() const { return m_nStep; }
    BOOL IsLeftPen() const { return m_bLeftPen; }
    // What the last click asked the system to play: a file path, the alias
    // "MouseClick", or empty for nothing; and whether the call took it.
    const CString& GetLastSound() const { return m_strLastSound; }
    BOOL GetLastSoundPlayed() const { return m_bLastSoundPlayed; }

    // Rings of a radius, centred in a square client of the given side.
    static std::vector<CRect> BuildRings(int side, int radius);
    static int SideForRadius(int radius);

protected:
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    void PlayClickSound();

    HPEN m_hLeftPen;
    HPEN m_hRightPen;
    BOOL m_bLeftPen;
    std::vector<CRect> m_rings;
    int m_nStep;
    BOOL m_bBlink;
    CString m_strLastSound;
    BOOL m_bLastSoundPlayed;
};

class CDrawClicksImplement : public CWindowEffect<CDrawClickWnd>
{
public:
    void OnLButtonUp(int flags, int x, int y) override;
    void OnRButtonUp(int flags, int x, int y) override;

    // The rings stay where the click was, whatever the monitor does.
    void MoveToMonitor(const RECT&) override {}
};
