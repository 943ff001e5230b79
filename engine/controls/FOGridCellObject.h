// One cell of a grid (table) shape: a text shape that keeps the size the
// grid gives it instead of growing to fit its text.
#pragma once

#include "engine/shapes/FOStaticShape.h"

class CFOGridCellObject : public CFOStaticShape
{
    DECLARE_SERIAL(CFOGridCellObject)
public:
    CFOGridCellObject();
    // Keeps the source's grow-to-fit setting.
    CFOGridCellObject(const CFOGridCellObject& source);
    ~CFOGridCellObject() override;

    CFODrawShape* Copy() const override;
};
