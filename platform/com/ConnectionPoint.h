// One outgoing dispatch interface of a server object and the sinks that
// clients connected to it. The point lives inside its object and counts its
// references on it, so a client holding the point keeps the object alive.
#pragma once

#include <windows.h>
#include <ocidl.h>

#include <vector>

class CConnectionPoint : public IConnectionPoint
{
public:
    // owner: the object's IUnknown and container (neither referenced here).
    CConnectionPoint(IUnknown* owner, IConnectionPointContainer* container, const IID& iid);
    virtual ~CConnectionPoint();
    CConnectionPoint(const CConnectionPoint&) = delete;
    CConnectionPoint& operator=(const CConnectionPoint&) = delete;

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetConnectionInterface(IID* iid) override;
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override;
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    // Not offered: clients keep their own cookies.
    STDMETHODIMP EnumConnections(IEnumConnections** connections) override;

    const IID& GetIID() const { return m_iid; }
    size_t GetSinkCount() const;

    // Calls the method id on every sink connected when the event starts, in
    // the order of the list, skipping those disconnected before their turn;
    // sinks connected during the event first hear the next one. The owner is
    // held for the event, so a sink may release it. args are in the callee's
    // order reversed (the last argument first), as DISPPARAMS holds them.
    // Returns the result of the last call, S_OK when no sink is connected.
    HRESULT Fire(DISPID id, VARIANTARG* args, UINT count);

    // Lets go of every sink (the object is going away).
    void DisconnectAll();

private:
    IUnknown* m_owner;
    IConnectionPointContainer* m_container;
    IID m_iid;
    std::vector<IDispatch*> m_sinks; // null where a sink was removed
};
