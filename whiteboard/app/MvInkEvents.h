// The page view's sink for the ink layer's events. InkOverlayEvents is the
// plain dispatch sink of the overlay's event interface: one empty handler
// per event, the connection (point and cookie) and an aggregated
// free-threaded marshaler, so that the ink platform may call it from its own
// threads without marshalling. CMvInkEvents keeps the engine from selecting
// shapes while the presenter drags or resizes selected ink.
#pragma once

#include "ink/InkInterfaces.h"

class CSkelvinView;

class InkOverlayEvents : public IDispatch
{
public:
    InkOverlayEvents() = default;
    virtual ~InkOverlayEvents();
    InkOverlayEvents(const InkOverlayEvents&) = delete;
    InkOverlayEvents& operator=(const InkOverlayEvents&) = delete;

    // The sink lives inside its owner: no reference counting.
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
    // Every event identifier answers S_OK, unknown ones included.
    STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* excep, UINT* argErr) override;

    // Makes the marshaler, then advises the overlay's event point. S_OK when
    // connected; a failed step leaves the sink unconnected.
    HRESULT Connect(IUnknown* pOverlay);
    void Disconnect();
    BOOL IsConnected() const { return m_pPoint != nullptr; }

    // The handlers, in the overlay's order; args in the event's own order.
    virtual void Stroke(const VARIANTARG* args, UINT count);
    virtual void CursorDown(const VARIANTARG* args, UINT count);
    virtual void NewPackets(const VARIANTARG* args, UINT count);
    virtual void DblClick(const VARIANTARG* args, UINT count);
    virtual void MouseMove(const VARIANTARG* args, UINT count);
    virtual void MouseDown(const VARIANTARG* args, UINT count);
    virtual void MouseUp(const VARIANTARG* args, UINT count);
    virtual void MouseWheel(const VARIANTARG* args, UINT count);
    virtual void NewInAirPackets(const VARIANTARG* args, UINT count);
    virtual void CursorButtonDown(const VARIANTARG* args, UINT count);
    virtual void CursorButtonUp(const VARIANTARG* args, UINT count);
    virtual void CursorInRange(const VARIANTARG* args, UINT count);
    virtual void CursorOutOfRange(const VARIANTARG* args, UINT count);
    virtual void SystemGesture(const VARIANTARG* args, UINT count);
    virtual void Gesture(const VARIANTARG* args, UINT count);
    virtual void TabletAdded(const VARIANTARG* args, UINT count);
    virtual void TabletRemoved(const VARIANTARG* args, UINT count);
    virtual void SelectionChanging(const VARIANTARG* args, UINT count);
    virtual void SelectionChanged(const VARIANTARG* args, UINT count);
    virtual void SelectionMoving(const VARIANTARG* args, UINT count);
    virtual void SelectionMoved(const VARIANTARG* args, UINT count);
    virtual void SelectionResizing(const VARIANTARG* args, UINT count);
    virtual void SelectionResized(const VARIANTARG* args, UINT count);
    virtual void StrokesDeleting(const VARIANTARG* args, UINT count);
    virtual void StrokesDeleted(const VARIANTARG* args, UINT count);

private:
    IConnectionPoint* m_pPoint = nullptr;
    DWORD m_dwCookie = 0;
    IUnknown* m_pMarshaler = nullptr;
};

class CMvInkEvents : public InkOverlayEvents
{
public:
    explicit CMvInkEvents(CSkelvinView* pView) : m_pView(pView) {}

    void SelectionMoving(const VARIANTARG* args, UINT count) override;
    void SelectionMoved(const VARIANTARG* args, UINT count) override;
    void SelectionResizing(const VARIANTARG* args, UINT count) override;
    void SelectionResized(const VARIANTARG* args, UINT count) override;

private:
    CSkelvinView* m_pView;
};
