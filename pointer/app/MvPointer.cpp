/*
 * Serves the automation interface IMvPointer, called directly or by name through Invoke. Methods
 * that act fetch the main window through Main and answer S_FALSE without it, while the option
 * getters read the shared options directly. Setters write those options, swap the hot keys, then
 * let the main window apply the result and reload its settings page. Client objects hold a lock on
 * the server module and a place in the main window's event list from construction to destruction;
 * stub holders take neither.
 */
#include "pointer/app/MvPointer.h"

#include "com/ComServerModule.h"
#include "foundation/Guarded.h"
#include "foundation/Monitors.h"
#include "pointer/app/CoreVantor.h"
#include "pointer/app/HotkeyRecord.h"
#include "pointer/app/TessalyMain.h"

#include <new>
#include <olectl.h>

namespace {

// One dispatcher, built at the first use and shared by the objects; the object itself is passed
// along with each Invoke.
CTypeInfoDispatch& Dispatch()
{
    static CTypeInfoDispatch dispatch(IID_IMvPointer);
    return dispatch;
}

CTessalyOption& Option()
{
    return CCoreVantor::GetInstance().m_option;
}

// The main window when it exists with its window; else the method does
// nothing and answers S_FALSE.
CTessalyMain* Main()
{
    return g_pTessalyMain && g_pTessalyMain->GetSafeHwnd() ? g_pTessalyMain : nullptr;
}

// A record from a client replaces a hot key only when it says it carries one.
void ReplaceHotKey(const tHotkey* record, CHotKey& key, int id)
{
    if (!record || !record->m_bValidKey)
        return;
    // The old combination is released before the fields are overwritten, and the new one is
    // registered under the same id only when enabled. A null record, or one with m_bValidKey 0,
    // leaves the current key registered as it was.
    CHotKey::Unregister(id);
    RecordToHotkey(*record, key);
    if (key.m_nEnabled)
        key.Register(id);
}

} // namespace

HRESULT CMvPointer::CreateInstance(IUnknown* outer, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    CMvPointer* object = new (std::nothrow) CMvPointer(true);
    if (!object)
        return E_OUTOFMEMORY;
    // The count starts at 1 and a successful query makes it 2, so the Release below leaves the
    // client's one reference. When the query fails, the same Release brings the count to 0 and
    // deletes the object.
    const HRESULT hr = object->QueryInterface(riid, ppv);
    object->Release(); // the reference of construction
    return hr;
}

// The caller owns the one reference of construction and has to test for null, since the allocation
// does not throw.
CMvPointer* CMvPointer::CreateStubHolder()
{
    return new (std::nothrow) CMvPointer(false);
}

CMvPointer::CMvPointer(bool bClientObject)
    : CProxy_IMvPointerEvents(static_cast<IMvPointer*>(this), static_cast<IConnectionPointContainer*>(this)),
      m_nRefs(1), m_bClientObject(bClientObject)
{
    // A stub holder neither locks the module nor hears events, so it does not keep the server
    // running by itself.
    if (!m_bClientObject)
        return;
    if (CComServerModule* module = CComServerModule::Current())
        module->Lock();
    // Every object hears every event, whichever client holds it.
    if (g_pTessalyMain)
        g_pTessalyMain->AddEventClient(this);
}

CMvPointer::~CMvPointer()
{
    // Leaves the event list first, so that no event is sent to an object half torn down. The sinks
    // are released next, and the module is unlocked last, when the clean-up no longer needs it.
    if (m_bClientObject && g_pTessalyMain)
        g_pTessalyMain->RemoveEventClient(this);
    m_eventPoint.DisconnectAll();
    if (m_bClientObject)
        if (CComServerModule* module = CComServerModule::Current())
            module->Unlock();
}

STDMETHODIMP CMvPointer::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    // IUnknown, IDispatch and IMvPointer give the same pointer. COM compares objects by their
    // IUnknown pointer, so that answer must not vary between calls.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, IID_IMvPointer))
        *ppv = static_cast<IMvPointer*>(this);
    else if (IsEqualIID(riid, IID_IConnectionPointContainer))
        *ppv = static_cast<IConnectionPointContainer*>(this);
    else {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CMvPointer::AddRef()
{
    return ::InterlockedIncrement(&m_nRefs);
}

STDMETHODIMP_(ULONG) CMvPointer::Release()
{
    // The count is kept in a local because the member is gone after the delete.
    const LONG left = ::InterlockedDecrement(&m_nRefs);
    if (left == 0)
        delete this;
    return left;
}

STDMETHODIMP CMvPointer::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 1;
    return S_OK;
}

STDMETHODIMP CMvPointer::GetTypeInfo(UINT index, LCID, ITypeInfo** info)
{
    if (index != 0)
        return DISP_E_BADINDEX;
    return Dispatch().GetTypeInfo(info);
}

STDMETHODIMP CMvPointer::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    return Dispatch().GetIDsOfNames(names, count, ids);
}

STDMETHODIMP CMvPointer::Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                EXCEPINFO* excep, UINT* argErr)
{
    // Automation reserves this parameter; it has to be IID_NULL.
    if (!IsEqualIID(riid, IID_NULL))
        return DISP_E_UNKNOWNINTERFACE;
    return Dispatch().Invoke(static_cast<IMvPointer*>(this), id, flags, params, result, excep, argErr);
}

STDMETHODIMP CMvPointer::EnumConnectionPoints(IEnumConnectionPoints** points)
{
    // The out pointer is cleared even though listing is not offered; clients reach the event point
    // through FindConnectionPoint.
    if (points)
        *points = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CMvPointer::FindConnectionPoint(REFIID riid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    if (!IsEqualIID(riid, m_eventPoint.GetIID())) {
        *point = nullptr;
        return CONNECT_E_NOCONNECTION;
    }
    *point = &m_eventPoint;
    // The point is a member of this object, but the caller still receives a reference that it must
    // release.
    m_eventPoint.AddRef();
    return S_OK;
}

STDMETHODIMP CMvPointer::ToggleKeystroke()
{
    CTessalyMain* main = Main();
    if (!main)
        return S_FALSE;
    main->ToggleKeystrokes();
    return S_OK;
}

STDMETHODIMP CMvPointer::TogglePointer(LONG pointerType)
{
    CTessalyMain* main = Main();
    if (!main)
        return S_FALSE;
    // A type the effect does not know would select no look at all.
    if (pointerType < PointerSpotlight || pointerType > PointerPicture)
        return E_INVALIDARG;
    main->TogglePointer(pointerType);
    return S_OK;
}

STDMETHODIMP CMvPointer::ToggleMouseClicks()
{
    CTessalyMain* main = Main();
    if (!main)
        return S_FALSE;
    main->ToggleMouseClicks();
    return S_OK;
}

STDMETHODIMP CMvPointer::ToggleScreenDraw()
{
    CTessalyMain* main = Main();
    if (!main)
        return S_FALSE;
    main->ToggleLiveDraw();
    return S_OK;
}

STDMETHODIMP CMvPointer::SwitchToMonitor(LONG hMonitor)
{
    CTessalyMain* main = Main();
    if (!main)
        return S_FALSE;
    // Monitor handles are 32-bit values sign-extended in a 64-bit process.
    HMONITOR monitor = reinterpret_cast<HMONITOR>(static_cast<LONG_PTR>(hMonitor));
    // A handle of no attached monitor is ignored, and the client still gets S_OK.
    if (IsMonitorAttached(monitor))
        main->SwitchToMonitor(monitor);
    return S_OK;
}

STDMETHODIMP CMvPointer::OpenSettings()
{
    CTessalyMain* main = Main();
    if (!main)
        return S_FALSE;
    main->OpenSettings();
    return S_OK;
}

STDMETHODIMP CMvPointer::DeActivateAll()
{
    CTessalyMain* main = Main();
    if (!main)
        return S_FALSE;
    // The effects are switched off before the save, so the file receives the options as they stand
    // afterwards.
    main->DeActivateAll();
    CCoreVantor& services = CCoreVantor::GetInstance();
    services.m_option.Save(services.m_strDataFolder);
    return S_OK;
}

STDMETHODIMP CMvPointer::GetAllInfo()
{
    CTessalyMain* main = Main();
    if (!main)
        return S_FALSE;
    // The information does not come back through this call: it goes out as events, so a client has
    // to be connected to the event point beforehand.
    main->FireHotkeyTexts();
    main->FireStateChanged();
    main->FireActivationChanged();
    return S_OK;
}

STDMETHODIMP CMvPointer::ToggleLiveZoom(LONG pLiveZoomMode, INT iZoomLevel)
{
    CTessalyMain* main = Main();
    if (!main)
        return S_FALSE;
    // Checked before anything changes; modes from LiveZoomOff to LiveZoomWindow pass, both ends
    // included.
    if (pLiveZoomMode < LiveZoomOff || pLiveZoomMode > LiveZoomWindow)
        return E_INVALIDARG;
    main->ToggleLiveZoomFor(pLiveZoomMode, iZoomLevel);
    return S_OK;
}

STDMETHODIMP CMvPointer::SwitchOnOff(VARIANT_BOOL bOn)
{
    CTessalyMain* main = Main();
    if (!main)
        return S_FALSE;
    // Any true value a client may send counts as on, not only VARIANT_TRUE.
    if (bOn != VARIANT_FALSE) {
        // Turning on only registers the hot keys again; effects that were switched off stay off.
        Option().RegisterHotKeys(main->IsLiveZoomAvailable());
    } else {
        // The hot keys go first, so that none can start an effect again while the effects are
        // being ended.
        CTessalyOption::UnregisterHotKeys();
        main->DeActivateAll();
    }
    return S_OK;
}

STDMETHODIMP CMvPointer::SetOptLiveZoom(INT lZoomLevel, CHAR bEnableDrawWhenZoom, tHotkey* p_psHotKey)
{
    CTessalyMain* main = Main();
    if (!main)
        return S_FALSE;
    CTessalyOption& option = Option();
    option.m_nZoomLevel = lZoomLevel;
    // The cast avoids sign extension: -1 from a client is stored as 255, and GetOptLiveZoom hands
    // it back as -1.
    option.m_bDrawWithZoom = static_cast<BYTE>(bEnableDrawWhenZoom);
    ReplaceHotKey(p_psHotKey, option.m_hkLiveZoom, HotKeyLiveZoom);
    // Takes no values of its own, so the options have to be written before this call.
    main->ApplyLiveZoomOptions();
    // The settings window, when open, shows what the client set.
    main->ReloadPage(PageLiveZoom);
    return S_OK;
}

// Works without the main window, and a null pointer skips that value. HotkeyToRecord does not
// touch m_bValidKey, so a client that passes the record back to SetOptLiveZoom has to set that
// field itself.
STDMETHODIMP CMvPointer::GetOptLiveZoom(INT* lZoomLevel, CHAR* bEnableDrawWhenZoom, tHotkey* p_psHotKey)
{
    const CTessalyOption& option = Option();
    if (lZoomLevel)
        *lZoomLevel = option.m_nZoomLevel;
    if (bEnableDrawWhenZoom)
        *bEnableDrawWhenZoom = static_cast<CHAR>(option.m_bDrawWithZoom & 0xFF);
    if (p_psHotKey)
        HotkeyToRecord(option.m_hkLiveZoom, *p_psHotKey);
    return S_OK;
}

STDMETHODIMP CMvPointer::SetOptLiveDraw(LONG crScreenDraw, INT iScreenDrawPenSize, INT iScreenDrawOpacity,
                                        tHotkey* oScreenDrawClear, tHotkey* p_psHotKey)
{
    CTessalyMain* main = Main();
    if (!main)
        return S_FALSE;
    CTessalyOption& option = Option();
    option.m_crLiveDraw = crScreenDraw;
    option.m_nLiveDrawPenSize = iScreenDrawPenSize;
    option.m_nLiveDrawOpacity = iScreenDrawOpacity;
    // The two keys are independent: a client may pass null for one and replace just the other.
    ReplaceHotKey(oScreenDrawClear, option.m_hkLiveDrawClear, HotKeyLiveDrawClear);
    ReplaceHotKey(p_psHotKey, option.m_hkLiveDraw, HotKeyLiveDraw);
    main->ApplyLiveDrawOptions();
    main->ReloadPage(PageLiveDraw);
    return S_OK;
}

STDMETHODIMP CMvPointer::GetOptLiveDraw(LONG* crScreenDraw, INT* iScreenDrawPenSize, INT* iScreenDrawOpacity,
                                        tHotkey* oScreenDrawClear, tHotkey* p_psHotKey)
{
    const CTessalyOption& option = Option();
    if (crScreenDraw)
        *crScreenDraw = option.m_crLiveDraw;
    if (iScreenDrawPenSize)
        *iScreenDrawPenSize = option.m_nLiveDrawPenSize;
    if (iScreenDrawOpacity)
        *iScreenDrawOpacity = option.m_nLiveDrawOpacity;
    // As in GetOptLiveZoom, the records come back without m_bValidKey being set.
    if (oScreenDrawClear)
        HotkeyToRecord(option.m_hkLiveDrawClear, *oScreenDrawClear);
    if (p_psHotKey)
        HotkeyToRecord(option.m_hkLiveDraw, *p_psHotKey);
    return S_OK;
}

STDMETHODIMP CMvPointer::LiveDrawAdvanced()
{
    CTessalyMain* main = Main();
    if (!main)
        return S_FALSE;
    // Modal: the call returns once the user closed the dialog.
    main->ShowLiveDrawAdvanced();
    return S_OK;
}
