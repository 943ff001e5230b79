/*
 * Turns a server's event calls into calls of one handler. Connect finds the server's connection
 * point for the event interface and advises this object there, then keeps the point and its cookie
 * until Disconnect hands both back. Between the two, fired events arrive through Invoke.
 */
#include "com/DispEventSink.h"

#include <ocidl.h>
#include <olectl.h>

CDispEventSink::CDispEventSink(const IID& eventIid, Handler handler) : m_iid(eventIid), m_handler(std::move(handler))
{
}

CDispEventSink::~CDispEventSink()
{
    Disconnect();
}

STDMETHODIMP CDispEventSink::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    // The event interface is answered with the plain IDispatch pointer, since events come in
    // through Invoke and not through a vtable of their own.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, m_iid)) {
        *ppv = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CDispEventSink::AddRef()
{
    return ::InterlockedIncrement(&m_nRefs);
}

STDMETHODIMP_(ULONG) CDispEventSink::Release()
{
    // The count is kept in a local because the member is gone once the object deletes itself.
    const LONG left = ::InterlockedDecrement(&m_nRefs);
    if (left == 0)
        delete this;
    return left;
}

STDMETHODIMP CDispEventSink::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP CDispEventSink::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CDispEventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CDispEventSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                                    UINT*)
{
    if (result)
        ::VariantInit(result);
    // A call without parameters still gives the handler a valid structure, with zero arguments.
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    if (m_handler)
        m_handler(id, params ? *params : none);
    return S_OK;
}

HRESULT CDispEventSink::Connect(IUnknown* server)
{
    if (!server)
        return E_POINTER;
    // One sink holds one connection at a time; a second Connect is refused until Disconnect has
    // cleared m_point.
    if (m_point)
        return CONNECT_E_ADVISELIMIT;
    IConnectionPointContainer* container = nullptr;
    HRESULT hr = server->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
    if (FAILED(hr))
        return hr;
    IConnectionPoint* point = nullptr;
    hr = container->FindConnectionPoint(m_iid, &point);
    container->Release();
    if (FAILED(hr))
        return hr;
    hr = point->Advise(static_cast<IDispatch*>(this), &m_cookie);
    if (FAILED(hr)) {
        point->Release();
        return hr;
    }
    // Stored only after Advise succeeded, so a non-null m_point means that m_cookie is valid; the
    // reference from FindConnectionPoint is kept with it.
    m_point = point;
    return S_OK;
}

HRESULT CDispEventSink::Disconnect()
{
    if (!m_point)
        return S_FALSE;
    IConnectionPoint* point = m_point;
    // Cleared before Unadvise, so a nested Disconnect during that call returns S_FALSE instead of
    // unadvising twice.
    m_point = nullptr;
    const HRESULT hr = point->Unadvise(m_cookie);
    m_cookie = 0;
    point->Release();
    return hr;
}
