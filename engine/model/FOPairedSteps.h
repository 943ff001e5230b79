// Macros that pair each child with the shape it changes (order, property
// changes) build their inverse and repeat the same way.
#pragma once

#include "engine/model/FOActionMacro.h"
#include "engine/base/FOCompList.h"

class CFODrawShape;

// Appends to the out lists the inverse of each (child, shape) pair from the
// tails (bUndo) or the repeat of each from the heads. A child without one is
// left out together with its shape, as the plain macro leaves it out, so the
// lists stay paired.
void FOAppendPairedSteps(const CFOActionList& actions, const CFOTypedShapeObList<CFODrawShape*>& shapes, BOOL bUndo,
                         CFOActionList& outActions, CFOTypedShapeObList<CFODrawShape*>& outShapes);
