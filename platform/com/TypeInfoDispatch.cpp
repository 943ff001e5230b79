/*
 * Answers IDispatch calls from the program's type library. Name lookups and calls both go through
 * GetTypeInfo, which loads the interface's description once and keeps it in m_info until
 * destruction.
 */
#include "com/TypeInfoDispatch.h"

HRESULT LoadModuleTypeLib(ITypeLib** lib)
{
    wchar_t path[MAX_PATH + 1] = {};
    if (!::GetModuleFileNameW(nullptr, path, MAX_PATH))
        return HRESULT_FROM_WIN32(::GetLastError());
    return ::LoadTypeLibEx(path, REGKIND_NONE, lib);
}

CTypeInfoDispatch::~CTypeInfoDispatch()
{
    if (m_info)
        m_info->Release();
}

HRESULT CTypeInfoDispatch::GetTypeInfo(ITypeInfo** info)
{
    if (!info)
        return E_POINTER;
    *info = nullptr;
    // A failed load leaves nothing cached, so the next call tries again.
    if (!m_info) {
        ITypeLib* lib = nullptr;
        HRESULT hr = LoadModuleTypeLib(&lib);
        if (FAILED(hr))
            return hr;
        hr = lib->GetTypeInfoOfGuid(m_iid, &m_info);
        // The type information keeps its library alive by itself, so this reference can go.
        lib->Release();
        if (FAILED(hr))
            return hr;
    }
    m_info->AddRef();
    *info = m_info;
    return S_OK;
}

HRESULT CTypeInfoDispatch::GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids)
{
    ITypeInfo* info = nullptr;
    HRESULT hr = GetTypeInfo(&info);
    if (FAILED(hr))
        return hr;
    hr = info->GetIDsOfNames(names, count, ids);
    info->Release();
    return hr;
}

HRESULT CTypeInfoDispatch::Invoke(void* self, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result,
                                  EXCEPINFO* excep, UINT* argErr)
{
    ITypeInfo* info = nullptr;
    HRESULT hr = GetTypeInfo(&info);
    if (FAILED(hr))
        return hr;
    // The local reference keeps the type information alive during the call, even if the called
    // method releases the object that owns this one.
    hr = info->Invoke(self, id, flags, params, result, excep, argErr);
    info->Release();
    return hr;
}
