#include "engine/shapes/FOLinkEnds.h"

#include "engine/shapes/FOPortShape.h"

#include <atomic>
#include <typeinfo>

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

IFOLinkEnds* FOAsLink(CObject* pShape)
{
    // Asked for every shape a page loads, adds and frees, and the cast to
    // an interface walks the class tree each time: the answer depends on
    // the object's class alone, so the last class found to be no link
    // answers at once.
    static std::atomic<const std::type_info*> s_lastPlain{nullptr};
    if (!pShape)
        return nullptr;
    const std::type_info* pType = &typeid(*pShape);
    if (pType == s_lastPlain.load(std::memory_order_relaxed))
        return nullptr;
    IFOLinkEnds* pLink = dynamic_cast<IFOLinkEnds*>(pShape);
    if (!pLink)
        s_lastPlain.store(pType, std::memory_order_relaxed);
    return pLink;
}
