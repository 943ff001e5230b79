/*
 * Registers the server's class objects with COM and counts the locks that keep the process
 * running. Factories and objects reach the count through the module.
 */
#include "com/ComServerModule.h"

#include "com/ClassFactory.h"

namespace {
CComServerModule* g_module = nullptr;
}

CComServerModule* CComServerModule::Current()
{
    return g_module;
}

void CComServerModule::Attach()
{
    g_module = this;
}

void CComServerModule::Detach()
{
    // A module attached later stays current when an earlier one detaches.
    if (g_module == this)
        g_module = nullptr;
}

HRESULT CComServerModule::RegisterClassObjects(const ComClassEntry* entries, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        CComClassFactory* factory = new CComClassFactory(entries[i].create, this);
        DWORD cookie = 0;
        HRESULT hr = ::CoRegisterClassObject(*entries[i].clsid, factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE,
                                             &cookie);
        // Drops the reference the factory was born with. COM holds its own after a successful
        // registration; after a failure this deletes the factory.
        factory->Release();
        if (FAILED(hr)) {
            // Revokes every cookie held, including those of an earlier call.
            RevokeClassObjects();
            return hr;
        }
        m_cookies.push_back(cookie);
    }
    return S_OK;
}

void CComServerModule::RevokeClassObjects()
{
    for (DWORD cookie : m_cookies)
        ::CoRevokeClassObject(cookie);
    m_cookies.clear();
}

LONG CComServerModule::Lock()
{
    return ::InterlockedIncrement(&m_nLocks);
}

LONG CComServerModule::Unlock()
{
    const LONG left = ::InterlockedDecrement(&m_nLocks);
    // Runs each time the count comes back to 0, not just once.
    if (left == 0 && m_onLastRelease)
        m_onLastRelease();
    return left;
}
