// The counted IUnknown and the empty IDispatch of the stand-in ink objects:
// the whiteboard calls their interfaces directly, never by name.
#pragma once

#include "ink/InkInterfaces.h"

// A new object already counts one reference, which belongs to whoever created it, so it can go
// straight into an out pointer without AddRef. It must live on the heap, since the last Release
// deletes it.
template<class I>
class CInkComObject : public I
{
public:
    explicit CInkComObject(const IID& iid) : m_iid(iid) {}
    virtual ~CInkComObject() = default;
    CInkComObject(const CInkComObject&) = delete;
    CInkComObject& operator=(const CInkComObject&) = delete;

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, m_iid)) {
            *ppv = static_cast<I*>(this);
            this->AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ::InterlockedIncrement(&m_nRefs); }
    STDMETHODIMP_(ULONG) Release() override
    {
        // The count is kept in a local because m_nRefs is gone once the object is deleted, and the
        // interlocked result lets just one caller see zero.
        const LONG left = ::InterlockedDecrement(&m_nRefs);
        if (left == 0)
            delete this;
        return left;
    }
    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        if (count)
            *count = 0;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

private:
    volatile LONG m_nRefs = 1;
    IID m_iid;
};

// Hands out a new reference to the object through the out pointer.
template<class I>
HRESULT InkReturn(I* object, I** out)
{
    if (!out)
        return E_POINTER;
    *out = object;
    // A null object is a valid result: the out pointer becomes null and the call still succeeds.
    if (object)
        object->AddRef();
    return S_OK;
}
