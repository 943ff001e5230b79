// A client's sink for a server's outgoing dispatch interface: every event
// the server fires arrives as one call of the handler with its DISPID and
// arguments (the last argument first, as DISPPARAMS holds them). Connect and
// Disconnect go through the server's connection point.
#pragma once

#include <windows.h>
#include <oaidl.h>
#include <ocidl.h>

#include <functional>

class CDispEventSink : public IDispatch
{
public:
    typedef std::function<void(DISPID id, const DISPPARAMS& params)> Handler;

    // A new sink with one reference, which the caller releases.
    CDispEventSink(const IID& eventIid, Handler handler);
    virtual ~CDispEventSink();

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* excep, UINT* argErr) override;

    // Connects to the server object's point of the event interface.
    HRESULT Connect(IUnknown* server);
    // Disconnects when connected; safe to call twice.
    HRESULT Disconnect();
    bool IsConnected() const { return m_point != nullptr; }

private:
    volatile LONG m_nRefs = 1;
    IID m_iid;
    Handler m_handler;
    IConnectionPoint* m_point = nullptr;
    DWORD m_cookie = 0;
};
