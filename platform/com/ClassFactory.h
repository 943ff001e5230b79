// The class object COM asks for new objects of one class. Server objects
// cannot be aggregated across processes, so an outer object is refused.
#pragma once

#include "com/ComServerModule.h"

class CComClassFactory : public IClassFactory
{
public:
    CComClassFactory(ComCreatorFn create, CComServerModule* module) : m_create(create), m_module(module) {}
    virtual ~CComClassFactory() = default;

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override;
    STDMETHODIMP LockServer(BOOL lock) override;

private:
    volatile LONG m_nRefs = 1;
    ComCreatorFn m_create;
    CComServerModule* m_module;
};
