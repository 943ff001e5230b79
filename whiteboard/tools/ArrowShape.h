// A seven-point arrow polygon given by its tip, a point behind the tip that
// sets its direction, and four sizes. The arrow pointer and the curtain's
// drag handles are drawn and hit-tested with it.
#pragma once

#include "framework/Types.h"

class CArrowShape
{
public:
    CArrowShape();
    ~CArrowShape();
    CArrowShape(const CArrowShape&) = delete;
    CArrowShape& operator=(const CArrowShape&) = delete;

    void SetSizes(int nHeadHalfWidth, int nHeadLength, int nShaftHalfWidth, int nShaftLength);
    BOOL SetPoints(int tipX, int tipY, int fromX, int fromY);
    // Larger or smaller by one step; the shaft's half-width stays within 3..96.
    void Grow();
    void Shrink();
    RECT GetBoundRect() const;
    // The polygon in the window's client coordinates; as a path it also
    // becomes the cached region when there is none.
    void Draw(HWND hWnd, HDC hDC, BOOL bAsPath);
    // The point (screen coordinates) lies in the cached region.
    BOOL HitTest(int x, int y) const;
    // The region of the polygon in screen coordinates, made when missing.
    HRGN GetRegion();

    const POINT* GetPoints() const { return m_pts; }
    int GetShaftHalfWidth() const { return m_nShaftHalfWidth; }
    int GetHeadHalfWidth() const { return m_nHeadHalfWidth; }
    POINT GetTip() const { return m_ptTip; }
    POINT GetFrom() const { return m_ptFrom; }

private:
    void Recompute();
    void DropRegion();

    int m_nHeadHalfWidth;
    int m_nHeadLength;
    int m_nShaftHalfWidth;
    int m_nShaftLength;
    POINT m_ptTip;
    POINT m_ptFrom;
    POINT m_pts[7];
    HRGN m_hRegion;
};
