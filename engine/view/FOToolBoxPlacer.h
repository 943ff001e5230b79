// Placing tool-box items on a page: the shape an item's drag data stands
// for, and the port places recorded for an item being placed. Needs a page,
// no window.
#pragma once

#include "engine/model/FODataModel.h" // FOPortPosition
#include "framework/Array.h"

#include <ole2.h>

class CFODrawShape;

class CFOToolBoxPlacer
{
public:
    // The shape a drop of tool-box item data places, holding one reference
    // for the caller: a shape of the item's type (named strName) when its
    // template is empty, else a composite of the template's members,
    // centred on the origin. Null without a page or readable item.
    static CFODrawShape* Place(CFODataModel* pModel, IDataObject* pData, const CString& strName);
    // Scales the recorded port places.
    static void ScalePorts(CArray<FOPortPosition>& ports, double sx, double sy);
};
