#include "com/ConnectionPoint.h"

#include <olectl.h>

#include <algorithm>

CConnectionPoint::CConnectionPoint(IUnknown* owner, IConnectionPointContainer* container, const IID& iid)
    : m_owner(owner), m_container(container), m_iid(iid)
{
}

CConnectionPoint::~CConnectionPoint()
{
    DisconnectAll();
}

STDMETHODIMP CConnectionPoint::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IConnectionPoint)) {
        *ppv = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CConnectionPoint::AddRef()
{
    return m_owner->AddRef();
}

STDMETHODIMP_(ULONG) CConnectionPoint::Release()
{
    return m_owner->Release();
}

STDMETHODIMP CConnectionPoint::GetConnectionInterface(IID* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = m_iid;
    return S_OK;
}

STDMETHODIMP CConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container)
{
    if (!container)
        return E_POINTER;
    *container = m_container;
    m_container->AddRef();
    return S_OK;
}

STDMETHODIMP CConnectionPoint::Advise(IUnknown* sink, DWORD* cookie)
{
    if (!cookie)
        return E_POINTER;
    *cookie = 0;
    if (!sink)
        return E_POINTER;
    // A sink of a dispinterface is reached through IDispatch; ask for the
    // event interface first, as a typed sink answers it.
    IDispatch* dispatch = nullptr;
    if (FAILED(sink->QueryInterface(m_iid, reinterpret_cast<void**>(&dispatch)))
        && FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))))
        return CONNECT_E_CANNOTCONNECT;
    for (size_t i = 0; i < m_sinks.size(); ++i) {
        if (!m_sinks[i]) {
            m_sinks[i] = dispatch;
            *cookie = static_cast<DWORD>(i + 1);
            return S_OK;
        }
    }
    m_sinks.push_back(dispatch);
    *cookie = static_cast<DWORD>(m_sinks.size());
    return S_OK;
}

STDMETHODIMP CConnectionPoint::Unadvise(DWORD cookie)
{
    if (cookie == 0 || cookie > m_sinks.size() || !m_sinks[cookie - 1])
        return CONNECT_E_NOCONNECTION;
    IDispatch* sink = m_sinks[cookie - 1];
    m_sinks[cookie - 1] = nullptr;
    sink->Release();
    return S_OK;
}

STDMETHODIMP CConnectionPoint::EnumConnections(IEnumConnections** connections)
{
    if (connections)
        *connections = nullptr;
    return E_NOTIMPL;
}

size_t CConnectionPoint::GetSinkCount() const
{
    size_t count = 0;
    for (IDispatch* sink : m_sinks)
        count += sink ? 1 : 0;
    return count;
}

HRESULT CConnectionPoint::Fire(DISPID id, VARIANTARG* args, UINT count)
{
    HRESULT hr = S_OK;
    // A sink's call may end in anything a client can do: disconnect itself
    // or others, connect new sinks, release the last reference to the
    // object. The object stays alive until the event is through; the event
    // goes to the sinks connected when it started and still connected when
    // their turn comes, so a sink that connects another on every call cannot
    // keep the event going for ever.
    m_owner->AddRef();
    std::vector<IDispatch*> sinks;
    for (IDispatch* sink : m_sinks) {
        if (sink) {
            sink->AddRef();
            sinks.push_back(sink);
        }
    }
    for (IDispatch* sink : sinks) {
        if (std::find(m_sinks.begin(), m_sinks.end(), sink) == m_sinks.end())
            continue;
        DISPPARAMS params = {args, nullptr, count, 0};
        VARIANT result;
        ::VariantInit(&result);
        hr = sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
        ::VariantClear(&result);
    }
    for (IDispatch* sink : sinks)
        sink->Release();
    m_owner->Release();
    return hr;
}

void CConnectionPoint::DisconnectAll()
{
    for (IDispatch*& sink : m_sinks) {
        if (sink) {
            IDispatch* gone = sink;
            sink = nullptr;
            gone->Release();
        }
    }
    m_sinks.clear();
}
