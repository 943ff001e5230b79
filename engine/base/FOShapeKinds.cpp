/*
 * Finds a shape's side interface by a run-time cast; a null shape answers null.
 */
#include "engine/base/FOShapeKinds.h"

#include "framework/Object.h"

IFOGridCells* FOAsGrid(CObject* pShape)
{
    return dynamic_cast<IFOGridCells*>(pShape);
}

IFOWndControl* FOAsWndControl(CObject* pShape)
{
    return dynamic_cast<IFOWndControl*>(pShape);
}

