// A press-drag-release on a screen cover: the grip the press took and the
// point where the grip last followed the pointer. Steps are measured from
// that point, so a step the cover refuses is measured again from the same
// place and the grip stays under where the pointer was sent back to.
#pragma once

#include "framework/Geometry.h"

class CCoverDrag
{
public:
    static const int kNoGrip = -1;

    void Begin(int nGrip, CPoint point)
    {
        m_nGrip = nGrip;
        m_ptLast = point;
    }
    // The step to a pointer move (nFlags as the mouse message gives them):
    // FALSE while nothing is grabbed, when the left button is not held, or
    // when the pointer is where the grip last followed it.
    BOOL Step(UINT nFlags, CPoint point, CSize* pStep) const;
    // The grip followed the pointer to the point.
    void Accept(CPoint point) { m_ptLast = point; }
    void End() { m_nGrip = kNoGrip; }

    BOOL IsActive() const { return m_nGrip != kNoGrip; }
    int Grip() const { return m_nGrip; }
    CPoint Last() const { return m_ptLast; }

private:
    int m_nGrip = kNoGrip;
    CPoint m_ptLast;
};
