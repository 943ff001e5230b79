// The window of an effect that draws over the desktop (the keystroke band,
// the live-draw sheet, the click rings): a hidden top-most layered tool
// pop-up, made once, that takes its look from the options as soon as it
// exists and again whenever they change, and whose background is one
// colour.
#pragma once

#include "framework/Wnd.h"

class COverlayWnd : public CWnd
{
public:
    // Also TRUE when the window exists already; its look is taken once, as
    // it is made.
    BOOL Create();
    // The look from the options: opacity, pens or font, size and place.
    virtual void ApplyLook() = 0;

protected:
    explicit COverlayWnd(COLORREF background) : m_crBackground(background) {}

    // Constant opacity in percent (clamped to 0..100); with a see-through
    // colour, pixels of that colour show what lies beneath and let clicks
    // through.
    void SetOpacity(int percent);
    void SetOpacity(int percent, COLORREF seeThrough);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_crBackground;
};
