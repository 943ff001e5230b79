// A test object of one COM interface that deletes itself on its last release
// and says so through a flag.
#pragma once

#include <windows.h>
#include <unknwn.h>

template<class Interface> class CountedObject : public Interface
{
public:
    explicit CountedObject(bool* pGone) : m_pGone(pGone) {}

    // Answers IUnknown only.
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        if (!IsEqualIID(riid, IID_IUnknown))
            return E_NOINTERFACE;
        *ppv = static_cast<Interface*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    STDMETHODIMP_(ULONG) Release() override
    {
        const ULONG left = --m_refs;
        if (left == 0) {
            *m_pGone = true;
            delete this;
        }
        return left;
    }

protected:
    virtual ~CountedObject() = default;

private:
    ULONG m_refs = 1;
    bool* m_pGone;
};
