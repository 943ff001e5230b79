/*
 * Implements the run-time type queries of the object tree and the lookup that turns a class name
 * into a new object. Each registering constructor pushes its node onto a linked list during static
 * initialisation; FromName walks that list, and CreateObject calls the factory stored in the class
 * it finds. Type tests follow the base pointers from a class up to CObject, whose base is null.
 */
#include "framework/Object.h"

#include <cstring>

namespace {

// Head of the list of registered classes. A function-local static with a
// constant initialiser: valid whichever translation unit registers first.
const AFX_CLASSINIT*& RegistryHead()
{
    static const AFX_CLASSINIT* head = nullptr;
    return head;
}

} // namespace

// m_pNext takes the old head before the body replaces it, so the class registered last comes
// first.
AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) : m_pClass(pNewClass), m_pNext(RegistryHead())
{
    RegistryHead() = this;
}

CObject* CRuntimeClass::CreateObject()
{
    if (m_pfnCreateObject == nullptr)
        return nullptr;
    return m_pfnCreateObject();
}

// A class counts as derived from itself; a null argument gives FALSE, as the loop ends before it
// would compare null.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass)
        if (p == pBaseClass)
            return TRUE;
    return FALSE;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    for (const AFX_CLASSINIT* p = RegistryHead(); p != nullptr; p = p->m_pNext)
        if (std::strcmp(p->m_pClass->m_lpszClassName, lpszClassName) == 0)
            return p->m_pClass;
    return nullptr;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCWSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    // Class names are plain ASCII identifiers; anything else cannot match.
    char name[256];
    size_t i = 0;
    for (; lpszClassName[i] != 0; ++i) {
        // One place is kept for the terminator, so names of up to 255 characters fit.
        if (i + 1 >= sizeof(name) || lpszClassName[i] > 0x7F)
            return nullptr;
        name[i] = static_cast<char>(lpszClassName[i]);
    }
    name[i] = 0;
    return FromName(name);
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass != nullptr ? pClass->CreateObject() : nullptr;
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCWSTR lpszClassName)
{
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass != nullptr ? pClass->CreateObject() : nullptr;
}

const CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr, nullptr};

CRuntimeClass* PASCAL CObject::GetThisClass()
{
    return RUNTIME_CLASS(CObject);
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return RUNTIME_CLASS(CObject);
}

BOOL CObject::IsSerializable() const
{
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

void CObject::Serialize(CArchive& ar)
{
    (void)ar;
}
