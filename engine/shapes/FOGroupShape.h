// Several shapes bound into one. The group draws, moves, scales, rotates and
// hit-tests its members as one; its rectangle and four corner points come
// from them. Links among the members stay connected across copying and
// storing by matching the keys of their ports.
#pragma once

#include "engine/shapes/FOContainerShape.h"

class CFOGroupShape : public CFOContainerShape
{
    DECLARE_SERIAL(CFOGroupShape)
public:
    CFOGroupShape();
    CFOGroupShape(const CFOGroupShape& source);

    void UpdateArea(CFOArea* pArea) override;
    CFODrawShape* Copy() const override;
    void FitToRect(const RECT& rcTarget) override;
    CRect GetPointsBoundRect() const override;

    void AddChild(CFODrawShape* pShape) override;
    void AddChildren(const CFOCompList& shapes) override;
};
