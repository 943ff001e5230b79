// Helpers of the geometric shape tests: shapes made by their stored class
// names (as loading makes them) and laid out over a rectangle as given.
#pragma once

#include "HeldShape.h"
#include "LineTestSupport.h"
#include "engine/model/FOShapeByName.h"
#include "engine/shapes/FOCompProperties.h"

// A shape whose one reference the test holds from its making.
struct Owned
{
    explicit Owned(CFODrawShape* p) : shape(p) {}
    ~Owned()
    {
        if (shape)
            shape->Release();
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    CFODrawShape* shape;
};

// A new shape of the named class created over rc as given, not normalised;
// the caller releases it.
inline CFODrawShape* MadeOver(const char* className, const RECT& rc)
{
    CFODrawShape* pShape = FONewShapeByName(className);
    if (pShape)
        pShape->Create(rc, CString());
    return pShape;
}

// A drawing pen and fill a test can read back: a one-pixel black pen, the
// given fill type in fill colour fill, no shadow.
inline void PlainStyle(CFODrawShape& shape, int nFillType, COLORREF crFill = RGB(0, 0, 255))
{
    CFOCompProperties* pRecord = shape.GetDefaultProperty();
    pRecord->SetPenColor(RGB(0, 0, 0));
    pRecord->SetPenWidth(1);
    pRecord->SetPenStyle(PS_SOLID);
    pRecord->SetFillType(nFillType);
    pRecord->SetFillColor(crFill);
    pRecord->SetShadow(FALSE);
    pRecord->ResetPen();
}
