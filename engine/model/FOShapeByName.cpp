/*
 * Looks a class name up in the runtime-class registry, either to create a shape from it or to test
 * a shape's ancestry.
 */
#include "engine/model/FOShapeByName.h"

#include "engine/shapes/FODrawShape.h"

CFODrawShape* FONewShapeByName(const char* className)
{
    CRuntimeClass* pClass = CRuntimeClass::FromName(className);
    if (!pClass)
        return nullptr;
    CObject* pObject = pClass->CreateObject();
    CFODrawShape* pShape = dynamic_cast<CFODrawShape*>(pObject);
    if (!pShape)
    {
        // The class is registered but did not make a shape, so the object is dropped here; if
        // CreateObject gave null, the delete does nothing.
        delete pObject;
        return nullptr;
    }
    pShape->AddRef();
    return pShape;
}

bool FOIsShapeOfClass(const CFODrawShape* pShape, const char* className)
{
    const CRuntimeClass* pClass = CRuntimeClass::FromName(className);
    return pShape && pClass && pShape->GetRuntimeClass()->IsDerivedFrom(pClass);
}
