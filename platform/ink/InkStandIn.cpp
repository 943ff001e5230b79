/*
 * Creates the ink objects, either directly or through class factories registered with COM. One
 * table pairs class identifiers with creation functions and serves both ways. Registration cookies
 * are kept in a shared list, which also tells whether registration has been done.
 */
#include "ink/InkStandIn.h"

#include "com/ClassFactory.h"
#include "ink/InkDispObjects.h"
#include "ink/InkOverlayObjects.h"

#include <vector>

const IID IID_IInkOverlayStandIn = {0xFF2FE05E, 0x9F49, 0x4316, {0xBA, 0x64, 0x7F, 0xEC, 0x30, 0xB7, 0x99, 0x1A}};

namespace {

template<class T>
HRESULT Create(IUnknown* outer, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    // The object starts with one reference. Releasing it after QueryInterface leaves the caller's
    // reference alone, or destroys the object when the interface was refused.
    T* object = new T;
    const HRESULT hr = object->QueryInterface(riid, ppv);
    object->Release();
    return hr;
}

const ComClassEntry kClasses[] = {
    {&CLSID_InkOverlay, &Create<CInkOverlayObject>},
    {&CLSID_InkDisp, &Create<CInkDispObject>},
    {&CLSID_InkTransform, &Create<CInkTransformObject>},
};

// Empty means not registered.
std::vector<DWORD>& Cookies()
{
    static std::vector<DWORD> s_cookies;
    return s_cookies;
}

} // namespace

HRESULT CreateInkStandIn(const CLSID& clsid, REFIID riid, void** ppv)
{
    for (const ComClassEntry& entry : kClasses)
        if (IsEqualCLSID(*entry.clsid, clsid))
            return entry.create(nullptr, riid, ppv);
    if (ppv)
        *ppv = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT RegisterInkStandIn()
{
    if (!Cookies().empty())
        return S_OK;
    for (const ComClassEntry& entry : kClasses) {
        CComClassFactory* factory = new CComClassFactory(entry.create, nullptr);
        DWORD cookie = 0;
        const HRESULT hr = ::CoRegisterClassObject(*entry.clsid, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                                   &cookie);
        // COM holds its own reference after a successful registration; after a failed one this
        // frees the factory.
        factory->Release();
        if (FAILED(hr)) {
            // Takes back the classes registered before the failure, so a later call starts afresh.
            RevokeInkStandIn();
            return hr;
        }
        Cookies().push_back(cookie);
    }
    return S_OK;
}

void RevokeInkStandIn()
{
    for (DWORD cookie : Cookies())
        ::CoRevokeClassObject(cookie);
    Cookies().clear();
}
