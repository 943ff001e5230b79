/*
 * Turns each event into an array of VARIANTs in the order the event declares, reverses the array
 * in place and hands it to the connection point that the constructor binds to the outgoing
 * interface. Numbers and flags need no clean-up, while the text event owns its strings and frees
 * them after the call. Events without arguments go straight to the connection point.
 */
#include "pointer/app/MvPointerEvents.h"

#include "TessalyIdl.h"

#include <utility>

namespace {

VARIANT Bool(BOOL value)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_BOOL;
    // VARIANT_TRUE is -1, so a BOOL of 1 must be mapped rather than copied.
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

VARIANT Long(long value)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

// args in the order of the event; DISPPARAMS wants them last first.
HRESULT FireInOrder(CConnectionPoint& point, DISPID id, VARIANT* args, UINT count)
{
    // Swaps from both ends inwards: with 3 arguments only 0 and 2 change places, with 7 there are
    // three swaps and index 3 stays.
    for (UINT i = 0; i < count / 2; ++i)
        std::swap(args[i], args[count - 1 - i]);
    return point.Fire(id, args, count);
}

} // namespace

CProxy_IMvPointerEvents::CProxy_IMvPointerEvents(IUnknown* owner, IConnectionPointContainer* container)
    : m_eventPoint(owner, container, DIID__IMvPointerEvents)
{
}

HRESULT CProxy_IMvPointerEvents::Fire_StateChanged(BOOL pointerOn, BOOL clicksOn, BOOL keystrokesOn, BOOL liveDrawOn,
                                                   long liveZoomMode, long pointerType)
{
    VARIANT args[6] = {Bool(pointerOn), Bool(clicksOn),       Bool(keystrokesOn),
                       Bool(liveDrawOn), Long(liveZoomMode), Long(pointerType)};
    return FireInOrder(m_eventPoint, EventStateChanged, args, 6);
}

HRESULT CProxy_IMvPointerEvents::Fire_ActivationChanged(BOOL clicksStandalone, BOOL keystrokesStandalone,
                                                        BOOL liveDrawStandalone)
{
    VARIANT args[3] = {Bool(clicksStandalone), Bool(keystrokesStandalone), Bool(liveDrawStandalone)};
    return FireInOrder(m_eventPoint, EventActivationChanged, args, 3);
}

HRESULT CProxy_IMvPointerEvents::Fire_HotkeyTextsChanged(const LPCWSTR texts[7])
{
    VARIANT args[7];
    HRESULT hr = S_OK;
    for (int i = 0; i < 7; ++i) {
        ::VariantInit(&args[i]);
        args[i].vt = VT_BSTR;
        args[i].bstrVal = ::SysAllocString(texts[i] ? texts[i] : L"");
        // The loop goes on after a failed allocation, because the clean-up below needs all seven
        // elements initialised.
        if (!args[i].bstrVal)
            hr = E_OUTOFMEMORY;
    }
    if (SUCCEEDED(hr))
        hr = FireInOrder(m_eventPoint, EventHotkeyTextsChanged, args, 7);
    for (VARIANT& arg : args)
        ::VariantClear(&arg);
    return hr;
}

HRESULT CProxy_IMvPointerEvents::Fire_LiveZoomOptionsChanged()
{
    return m_eventPoint.Fire(EventLiveZoomOptionsChanged, nullptr, 0);
}

HRESULT CProxy_IMvPointerEvents::Fire_LiveDrawOptionsChanged()
{
    return m_eventPoint.Fire(EventLiveDrawOptionsChanged, nullptr, 0);
}
