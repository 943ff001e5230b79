// CObject, the root of the framework's class tree, and CRuntimeClass, the
// run-time type information the DECLARE_/IMPLEMENT_ macros attach to a class:
// its name, its base, its schema for the archive and a way to create it.
#pragma once

#include "framework/Types.h"

class CObject;
class CArchive;
class CDumpContext;

// Marks a schema as readable in older versions: the class's Serialize then
// asks the archive which schema was stored (GetObjectSchema) instead of the
// load failing with badSchema.
#define VERSIONABLE_SCHEMA (0x80000000)

struct CRuntimeClass
{
    // Narrow, because the archive stores class names as ASCII.
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    // 0xFFFF for classes that cannot be serialised; may carry VERSIONABLE_SCHEMA.
    UINT m_wSchema;
    CObject* (PASCAL* m_pfnCreateObject)(); // NULL unless dynamically creatable
    CRuntimeClass* (PASCAL* m_pfnGetBaseClass)();
    CRuntimeClass* m_pBaseClass;

    CRuntimeClass* GetBaseClass() const { return m_pBaseClass; }
    // NULL when the class is not creatable.
    CObject* CreateObject();
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // Only dynamically creatable classes (DYNCREATE, SERIAL) are registered.
    static CRuntimeClass* PASCAL FromName(LPCSTR lpszClassName);
    static CRuntimeClass* PASCAL FromName(LPCWSTR lpszClassName);
    static CObject* PASCAL CreateObject(LPCSTR lpszClassName);
    static CObject* PASCAL CreateObject(LPCWSTR lpszClassName);
};

// One per creatable class, defined by the IMPLEMENT_ macros: its constructor
// adds the class to the registry during static initialisation.
struct AFX_CLASSINIT
{
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);

    CRuntimeClass* m_pClass;
    const AFX_CLASSINIT* m_pNext;
};

class CObject
{
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;

    BOOL IsSerializable() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const {}
    virtual void Dump(CDumpContext& dc) const { (void)dc; }

    static const CRuntimeClass classCObject;
    static CRuntimeClass* PASCAL GetThisClass();

protected:
    CObject() = default;

private:
    // Objects have identity (the archive maps them by address); no copies.
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

#define RUNTIME_CLASS(class_name) (const_cast<CRuntimeClass*>(&class_name::class##class_name))

#define DECLARE_DYNAMIC(class_name)                                                                \
public:                                                                                            \
    static const CRuntimeClass class##class_name;                                                  \
    static CRuntimeClass* PASCAL GetThisClass();                                                   \
    virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name)                                                              \
    DECLARE_DYNAMIC(class_name)                                                                    \
    static CObject* PASCAL CreateObject();

#define DECLARE_SERIAL(class_name)                                                                 \
    DECLARE_DYNCREATE(class_name)                                                                  \
    friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

// The class object is constant-initialised (addresses and sizes only), so it
// is valid before any constructor of any translation unit has run.
#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                       \
    const CRuntimeClass class_name::class##class_name = {                                          \
        #class_name, sizeof(class class_name), wSchema, pfnNew,                                    \
        &base_class_name::GetThisClass, RUNTIME_CLASS(base_class_name)};                           \
    CRuntimeClass* PASCAL class_name::GetThisClass() { return RUNTIME_CLASS(class_name); }         \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                             \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, NULL)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                           \
    CObject* PASCAL class_name::CreateObject() { return new class_name; }                          \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)          \
    static const AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));

// The extraction operator it defines needs framework/Archive.h.
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                     \
    CObject* PASCAL class_name::CreateObject() { return new class_name; }                          \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)         \
    static const AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));                      \
    CArchive& operator>>(CArchive& ar, class_name*& pOb)                                           \
    {                                                                                              \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));                  \
        return ar;                                                                                 \
    }
