/*
 * Makes objects for COM through the creator function it was given and passes server locks on to
 * the module's count.
 */
#include "com/ClassFactory.h"

STDMETHODIMP CComClassFactory::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
        *ppv = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CComClassFactory::AddRef()
{
    return ::InterlockedIncrement(&m_nRefs);
}

STDMETHODIMP_(ULONG) CComClassFactory::Release()
{
    const LONG left = ::InterlockedDecrement(&m_nRefs);
    if (left == 0)
        delete this;
    // The count is returned from the local copy, as the object may be gone by now.
    return left;
}

STDMETHODIMP CComClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    // outer is null at this point, so the creator gets a plain null.
    return m_create(nullptr, riid, ppv);
}

STDMETHODIMP CComClassFactory::LockServer(BOOL lock)
{
    // Without a module there is nothing to count, and the lock still succeeds.
    if (!m_module)
        return S_OK;
    if (lock)
        m_module->Lock();
    else
        m_module->Unlock();
    return S_OK;
}
