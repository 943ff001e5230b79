// IDispatch for a dual interface, answered from the type library bound
// into the program (resource 1): names and calls go through the interface's
// type information, which calls the object's own vtable.
#pragma once

#include <windows.h>
#include <oaidl.h>

class CTypeInfoDispatch
{
public:
    explicit CTypeInfoDispatch(const IID& iid) : m_iid(iid) {}
    ~CTypeInfoDispatch();
    CTypeInfoDispatch(const CTypeInfoDispatch&) = delete;
    CTypeInfoDispatch& operator=(const CTypeInfoDispatch&) = delete;

    // The type information, loaded on first use; the caller releases it.
    HRESULT GetTypeInfo(ITypeInfo** info);
    HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids);
    // self is the object's pointer of the dual interface.
    HRESULT Invoke(void* self, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep,
                   UINT* argErr);

private:
    IID m_iid;
    ITypeInfo* m_info = nullptr;
};

// The type library bound into this program's own file.
HRESULT LoadModuleTypeLib(ITypeLib** lib);
