// The closed point list of a rounded rectangle: an elliptical quarter per
// corner, with more points for larger corners. The rounded-rectangle shape
// and the view's rounded rubber band draw and hit-test with it. Copies share
// one point block through a reference count.
#pragma once

#include "framework/Geometry.h"

struct FORoundOutlineData
{
    POINT* points;
    int count;
    // Outlines sharing the block; the shared empty block has 0 and is
    // never freed.
    int references;
};

class FORoundOutline
{
public:
    FORoundOutline();
    // A rectangle with zero width or height gives no points. The radii are
    // cut to half the rectangle's size; with a zero radius the outline is
    // the plain rectangle.
    FORoundOutline(const RECT& rc, int rx, int ry);
    FORoundOutline(const FORoundOutline& other);
    FORoundOutline& operator=(const FORoundOutline& other);
    ~FORoundOutline();

    // An ellipse about centre in four quarters that meet in equal points,
    // from the rightmost point over the top, the left and the bottom back to
    // the rightmost; nCount 0 picks a count from the perimeter. No points
    // when a radius is 0.
    void BuildEllipse(const POINT& centre, int a, int b, int nCount);

    const POINT* GetPoints() const { return m_pData->points; }
    int GetCount() const { return m_pData->count; }

private:
    void Release();
    // A new block of n points owned by this outline alone.
    POINT* Allocate(int n);

    FORoundOutlineData* m_pData;
};
