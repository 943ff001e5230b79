// The automation class of the pointer program. It keeps no state of its
// own: every method acts on the main window and the option record, and the
// main window fires its events through every object that exists.
#pragma once

#include "TessalyIdl.h"
#include "com/TypeInfoDispatch.h"
#include "pointer/app/MvPointerEvents.h"

class CMvPointer : public IMvPointer, public IConnectionPointContainer, public CProxy_IMvPointerEvents
{
public:
    // The class object's creator.
    static HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv);
    // An object only to hold the stubs of the interfaces clients reach (see
    // CComStubKeeper): it neither keeps the program running nor hears
    // events. Null when memory is short; the caller owns the one reference.
    static CMvPointer* CreateStubHolder();

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    // IDispatch, from the bound type library
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* excep, UINT* argErr) override;
    // IConnectionPointContainer
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override;
    STDMETHODIMP FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;

    // IMvPointer
    STDMETHODIMP ToggleKeystroke() override;
    STDMETHODIMP TogglePointer(LONG pointerType) override;
    STDMETHODIMP ToggleMouseClicks() override;
    STDMETHODIMP ToggleScreenDraw() override;
    STDMETHODIMP SwitchToMonitor(LONG hMonitor) override;
    STDMETHODIMP OpenSettings() override;
    STDMETHODIMP DeActivateAll() override;
    STDMETHODIMP GetAllInfo() override;
    STDMETHODIMP ToggleLiveZoom(LONG pLiveZoomMode, INT iZoomLevel) override;
    STDMETHODIMP SwitchOnOff(VARIANT_BOOL bOn) override;
    STDMETHODIMP SetOptLiveZoom(INT lZoomLevel, CHAR bEnableDrawWhenZoom, tHotkey* p_psHotKey) override;
    STDMETHODIMP GetOptLiveZoom(INT* lZoomLevel, CHAR* bEnableDrawWhenZoom, tHotkey* p_psHotKey) override;
    STDMETHODIMP SetOptLiveDraw(LONG crScreenDraw, INT iScreenDrawPenSize, INT iScreenDrawOpacity,
                                tHotkey* oScreenDrawClear, tHotkey* p_psHotKey) override;
    STDMETHODIMP GetOptLiveDraw(LONG* crScreenDraw, INT* iScreenDrawPenSize, INT* iScreenDrawOpacity,
                                tHotkey* oScreenDrawClear, tHotkey* p_psHotKey) override;
    STDMETHODIMP LiveDrawAdvanced() override;

private:
    explicit CMvPointer(bool bClientObject);
    ~CMvPointer() override;

    volatile LONG m_nRefs;
    const bool m_bClientObject;
};
