// A cast of a shape to a kind that few shapes are (a link, a shape with
// ports), asked of every shape a page loads, adds or frees. A cast that
// fails walks the class tree comparing type names; the answer depends on
// the object's class alone, so the last class found not to be of the kind
// answers at once.
#pragma once

#include "framework/Object.h"

#include <atomic>
#include <typeinfo>

template<class Kind> Kind* FOCastToKind(CObject* pObject)
{
    static std::atomic<const std::type_info*> s_lastOther{nullptr};
    if (!pObject)
        return nullptr;
    const std::type_info* pType = &typeid(*pObject);
    if (pType == s_lastOther.load(std::memory_order_relaxed))
        return nullptr;
    Kind* pKind = dynamic_cast<Kind*>(pObject);
    if (!pKind)
        s_lastOther.store(pType, std::memory_order_relaxed);
    return pKind;
}
