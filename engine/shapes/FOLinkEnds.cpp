/*
 * Finds the shapes at a link's ends through the parents of its two ports, with null wherever a
 * port is missing or is not the one asked about.
 */
#include "engine/shapes/FOLinkEnds.h"

#include "engine/base/FOKindCast.h"
#include "engine/shapes/FOPortShape.h"

CFODrawPortsShape* IFOLinkEnds::GetFromShape() const
{
    CFOPortShape* pPort = GetFromPort();
    return pPort ? pPort->GetParent() : nullptr;
}

CFODrawPortsShape* IFOLinkEnds::GetToShape() const
{
    CFOPortShape* pPort = GetToPort();
    return pPort ? pPort->GetParent() : nullptr;
}

CFODrawPortsShape* IFOLinkEnds::GetOppositeShape(const CFOPortShape* pPort) const
{
    if (IsFromPort(pPort))
        return GetToShape();
    if (IsToPort(pPort))
        return GetFromShape();
    return nullptr;
}

CFODrawPortsShape* IFOLinkEnds::GetFromShapeOfToPort(const CFOPortShape* pPort) const
{
    return IsToPort(pPort) ? GetFromShape() : nullptr;
}

CFODrawPortsShape* IFOLinkEnds::GetToShapeOfFromPort(const CFOPortShape* pPort) const
{
    return IsFromPort(pPort) ? GetToShape() : nullptr;
}

// IFOLinkEnds does not derive from CObject, so no plain pointer conversion leads from a shape to
// its link interface.
IFOLinkEnds* FOAsLink(CObject* pShape)
{
    return FOCastToKind<IFOLinkEnds>(pShape);
}
