// What the page model needs of the control-like shapes: telling a grid
// (table) shape, a tab shape and a shape that carries a child window from
// any other shape. Those shapes implement the interfaces beside their drawing-shape
// base; until they exist every test answers null.
#pragma once

#include "framework/String.h"
#include "framework/Types.h"

class CObject;
class CFODrawShape;

class IFOGridCells
{
public:
    virtual ~IFOGridCells() = default;
    virtual int GetCellCount() const = 0;
    // Null for an index outside 0..count-1.
    virtual CFODrawShape* GetCell(int nIndex) const = 0;
};

class IFOWndControl
{
public:
    virtual ~IFOWndControl() = default;
    // Enables or disables the shape's child window.
    virtual void EnableControlWindow(BOOL bEnable) = 0;
};

IFOGridCells* FOAsGrid(CObject* pShape);
IFOWndControl* FOAsWndControl(CObject* pShape);
