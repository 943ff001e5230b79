// The server's side of the outgoing event interface: builds each event's
// arguments, fires it to every connected sink and frees the arguments.
#pragma once

#include "com/ConnectionPoint.h"

// Event numbers of the outgoing interface (it declares no members; clients
// bind by number).
enum MvPointerEventId
{
    EventStateChanged = 1,
    EventActivationChanged = 2,
    EventHotkeyTextsChanged = 4,
    EventLiveZoomOptionsChanged = 5,
    EventLiveDrawOptionsChanged = 6,
};

class CProxy_IMvPointerEvents
{
public:
    CProxy_IMvPointerEvents(IUnknown* owner, IConnectionPointContainer* container);
    virtual ~CProxy_IMvPointerEvents() = default;

    HRESULT Fire_StateChanged(BOOL pointerOn, BOOL clicksOn, BOOL keystrokesOn, BOOL liveDrawOn, long liveZoomMode,
                              long pointerType);
    HRESULT Fire_ActivationChanged(BOOL clicksStandalone, BOOL keystrokesStandalone, BOOL liveDrawStandalone);
    // Seven texts, in the order of the event's arguments.
    HRESULT Fire_HotkeyTextsChanged(const LPCWSTR texts[7]);
    HRESULT Fire_LiveZoomOptionsChanged();
    HRESULT Fire_LiveDrawOptionsChanged();

protected:
    CConnectionPoint m_eventPoint;
};
