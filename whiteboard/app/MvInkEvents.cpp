/*
 * Connects a sink to the ink overlay's event point and turns its dispatch calls into calls of
 * virtual handlers. Connect makes the marshaler, finds the point and advises it; from then on
 * events arrive at Invoke, which looks the identifier up in a table and passes the arguments on.
 * The base handlers are empty, and CMvInkEvents overrides the four for moving and resizing a
 * selection to switch the view's no-select flag. Disconnect ends the connection, and the
 * destructor calls it too.
 */
#include "whiteboard/app/MvInkEvents.h"

#include "whiteboard/app/SkelvinView.h"

#include <vector>

InkOverlayEvents::~InkOverlayEvents()
{
    // The connection has to end before the marshaler is released and the sink's memory goes, or
    // the overlay would keep a pointer to a dead object.
    Disconnect();
    if (m_pMarshaler)
        m_pMarshaler->Release();
}

STDMETHODIMP InkOverlayEvents::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
        IsEqualIID(riid, DIID__IInkOverlayEvents)) {
        *ppv = static_cast<IDispatch*>(this);
        // No AddRef is needed on the way out: the count is fixed at 1 and the owner alone decides
        // the lifetime.
        return S_OK;
    }
    // The free-threaded marshaler hands other apartments of this process the direct pointer. Until
    // Connect has made it, the answer for IMarshal is E_NOINTERFACE.
    if (IsEqualIID(riid, IID_IMarshal) && m_pMarshaler)
        return m_pMarshaler->QueryInterface(riid, ppv);
    return E_NOINTERFACE;
}

STDMETHODIMP InkOverlayEvents::GetTypeInfoCount(UINT* count)
{
    if (count)
        *count = 0;
    return E_NOTIMPL;
}

STDMETHODIMP InkOverlayEvents::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP InkOverlayEvents::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

STDMETHODIMP InkOverlayEvents::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                      UINT*)
{
    typedef void (InkOverlayEvents::*Handler)(const VARIANTARG*, UINT);
    // The entries point to virtual members, so a call through them reaches the override in a
    // derived class, such as CMvInkEvents::SelectionMoving.
    static const struct
    {
        DISPID id;
        Handler handler;
    } kEvents[] = {
        {DISPID_IOEStroke, &InkOverlayEvents::Stroke},
        {DISPID_IOECursorDown, &InkOverlayEvents::CursorDown},
        {DISPID_IOENewPackets, &InkOverlayEvents::NewPackets},
        {DISPID_IOENewInAirPackets, &InkOverlayEvents::NewInAirPackets},
        {DISPID_IOECursorButtonDown, &InkOverlayEvents::CursorButtonDown},
        {DISPID_IOECursorButtonUp, &InkOverlayEvents::CursorButtonUp},
        {DISPID_IOECursorInRange, &InkOverlayEvents::CursorInRange},
        {DISPID_IOECursorOutOfRange, &InkOverlayEvents::CursorOutOfRange},
        {DISPID_IOESystemGesture, &InkOverlayEvents::SystemGesture},
        {DISPID_IOEGesture, &InkOverlayEvents::Gesture},
        {DISPID_IOETabletAdded, &InkOverlayEvents::TabletAdded},
        {DISPID_IOETabletRemoved, &InkOverlayEvents::TabletRemoved},
        {DISPID_IOESelectionChanging, &InkOverlayEvents::SelectionChanging},
        {DISPID_IOESelectionChanged, &InkOverlayEvents::SelectionChanged},
        {DISPID_IOESelectionMoving, &InkOverlayEvents::SelectionMoving},
        {DISPID_IOESelectionMoved, &InkOverlayEvents::SelectionMoved},
        {DISPID_IOESelectionResizing, &InkOverlayEvents::SelectionResizing},
        {DISPID_IOESelectionResized, &InkOverlayEvents::SelectionResized},
        {DISPID_IOEStrokesDeleting, &InkOverlayEvents::StrokesDeleting},
        {DISPID_IOEStrokesDeleted, &InkOverlayEvents::StrokesDeleted},
        {DISPID_IOEDblClick, &InkOverlayEvents::DblClick},
        {DISPID_IOEMouseDown, &InkOverlayEvents::MouseDown},
        {DISPID_IOEMouseMove, &InkOverlayEvents::MouseMove},
        {DISPID_IOEMouseUp, &InkOverlayEvents::MouseUp},
        {DISPID_IOEMouseWheel, &InkOverlayEvents::MouseWheel},
    };
    for (const auto& e : kEvents) {
        if (e.id != id)
            continue;
        // DISPPARAMS holds the last argument first.
        std::vector<VARIANTARG> args;
        // For arguments A, B, C, rgvarg holds C, B, A; i runs from 3 down to 1 and pushes A first.
        // The copies are shallow: strings and interfaces in them still belong to the caller, so a
        // handler that keeps one must copy it or add a reference. Without arguments the handler
        // gets count 0 and must not read args.
        if (params && params->rgvarg)
            for (UINT i = params->cArgs; i > 0; --i)
                args.push_back(params->rgvarg[i - 1]);
        (this->*e.handler)(args.data(), static_cast<UINT>(args.size()));
        break;
    }
    return S_OK;
}

HRESULT InkOverlayEvents::Connect(IUnknown* pOverlay)
{
    if (!pOverlay)
        return E_POINTER;
    // m_pPoint and m_dwCookie hold one connection, so an earlier one is ended first; overwriting
    // them would lose the means to unadvise it.
    Disconnect();
    // Made once and kept across reconnects and failed attempts. It comes before Advise so that
    // QueryInterface can already answer a request for IMarshal during that call.
    if (!m_pMarshaler) {
        const HRESULT hr = ::CoCreateFreeThreadedMarshaler(static_cast<IDispatch*>(this), &m_pMarshaler);
        if (FAILED(hr)) {
            m_pMarshaler = nullptr;
            return hr;
        }
    }
    IConnectionPointContainer* pContainer = nullptr;
    HRESULT hr = pOverlay->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&pContainer));
    if (FAILED(hr) || !pContainer)
        return FAILED(hr) ? hr : E_NOINTERFACE;
    // The point comes with its own reference, which m_pPoint keeps until Disconnect, so the
    // container can be released at once.
    hr = pContainer->FindConnectionPoint(DIID__IInkOverlayEvents, &m_pPoint);
    pContainer->Release();
    if (FAILED(hr) || !m_pPoint) {
        m_pPoint = nullptr;
        return FAILED(hr) ? hr : E_NOINTERFACE;
    }
    hr = m_pPoint->Advise(static_cast<IDispatch*>(this), &m_dwCookie);
    // The point is dropped again on failure, because IsConnected and Disconnect take a non-null
    // m_pPoint to mean an advised connection.
    if (FAILED(hr)) {
        m_pPoint->Release();
        m_pPoint = nullptr;
        m_dwCookie = 0;
    }
    return hr;
}

void InkOverlayEvents::Disconnect()
{
    // Makes a repeated call harmless, and one before any Connect: without a point there is no
    // cookie to give back.
    if (!m_pPoint)
        return;
    m_pPoint->Unadvise(m_dwCookie);
    m_pPoint->Release();
    m_pPoint = nullptr;
    m_dwCookie = 0;
}

// Empty bodies, rather than pure virtual functions, let a derived sink override just the events it
// needs.
#define QV_EMPTY_INK_HANDLER(name) \
    void InkOverlayEvents::name(const VARIANTARG*, UINT) {}
QV_EMPTY_INK_HANDLER(Stroke)
QV_EMPTY_INK_HANDLER(CursorDown)
QV_EMPTY_INK_HANDLER(NewPackets)
QV_EMPTY_INK_HANDLER(DblClick)
QV_EMPTY_INK_HANDLER(MouseMove)
QV_EMPTY_INK_HANDLER(MouseDown)
QV_EMPTY_INK_HANDLER(MouseUp)
QV_EMPTY_INK_HANDLER(MouseWheel)
QV_EMPTY_INK_HANDLER(NewInAirPackets)
QV_EMPTY_INK_HANDLER(CursorButtonDown)
QV_EMPTY_INK_HANDLER(CursorButtonUp)
QV_EMPTY_INK_HANDLER(CursorInRange)
QV_EMPTY_INK_HANDLER(CursorOutOfRange)
QV_EMPTY_INK_HANDLER(SystemGesture)
QV_EMPTY_INK_HANDLER(Gesture)
QV_EMPTY_INK_HANDLER(TabletAdded)
QV_EMPTY_INK_HANDLER(TabletRemoved)
QV_EMPTY_INK_HANDLER(SelectionChanging)
QV_EMPTY_INK_HANDLER(SelectionChanged)
QV_EMPTY_INK_HANDLER(SelectionMoving)
QV_EMPTY_INK_HANDLER(SelectionMoved)
QV_EMPTY_INK_HANDLER(SelectionResizing)
QV_EMPTY_INK_HANDLER(SelectionResized)
QV_EMPTY_INK_HANDLER(StrokesDeleting)
QV_EMPTY_INK_HANDLER(StrokesDeleted)
#undef QV_EMPTY_INK_HANDLER

// While selected ink is dragged or resized, the engine's button-up neither
// selects nor deselects shapes.
void CMvInkEvents::SelectionMoving(const VARIANTARG*, UINT)
{
    // Paired with the FALSE in SelectionMoved, which ends the hold on selecting shapes.
    m_pView->SetNoSelect(TRUE);
    if (IInkOverlay* pOverlay = m_pView->GetInkOverlay())
        pOverlay->put_MousePointer(IMP_Default);
}

void CMvInkEvents::SelectionMoved(const VARIANTARG*, UINT)
{
    m_pView->SetNoSelect(FALSE);
}

void CMvInkEvents::SelectionResizing(const VARIANTARG*, UINT)
{
    m_pView->SetNoSelect(TRUE);
}

void CMvInkEvents::SelectionResized(const VARIANTARG*, UINT)
{
    // Clears the flag set by SelectionResizing; moving and resizing share this one flag in the
    // view.
    m_pView->SetNoSelect(FALSE);
}
