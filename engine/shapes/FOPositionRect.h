// A shape's position rectangle. Reads are free; every write goes through
// here and counts as a change of where shapes are hit (see FOHitEpoch), so
// no writer can leave a page's packed hit bounds stale.
#pragma once

#include "engine/base/FOHitEpoch.h"
#include "framework/Geometry.h"

class CFOPositionRect
{
public:
    CFOPositionRect(int l, int t, int r, int b) : m_rc(l, t, r, b) {}
    CFOPositionRect(const CFOPositionRect& source) : m_rc(source.m_rc) { FOTouchHitBounds(); }
    CFOPositionRect& operator=(const CFOPositionRect& source) { return *this = source.m_rc; }
    CFOPositionRect& operator=(const RECT& rc)
    {
        m_rc = rc;
        FOTouchHitBounds();
        return *this;
    }

    // The position of a shape that no list holds (one being loaded): no
    // page's packed bounds can have it, and the list that takes it counts
    // the change then. Saves a locked increment for each loaded shape.
    void SetUnheld(const RECT& rc) { m_rc = rc; }

    operator const CRect&() const { return m_rc; }
    const CRect& Get() const { return m_rc; }

    void InflateRect(int cx, int cy)
    {
        m_rc.InflateRect(cx, cy);
        FOTouchHitBounds();
    }

private:
    CRect m_rc;
};
