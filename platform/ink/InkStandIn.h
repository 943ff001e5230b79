// The stand-in for the Tablet PC ink classes, for computers (and Wine)
// without them: an overlay, ink and transform objects that keep ink as
// bytes of their own format. Registered for this process only, so that the
// usual in-process creation by class identifier finds them.
#pragma once

#include "ink/InkInterfaces.h"

extern const IID IID_IInkOverlayStandIn;

// What a tablet's pointer would make the stand-in overlay do.
struct IInkOverlayStandIn : public IUnknown
{
    // Fires the overlay event to every connected sink; args as DISPPARAMS
    // holds them (the last argument first).
    virtual HRESULT STDMETHODCALLTYPE RaiseEvent(DISPID id, VARIANTARG* args, UINT count) = 0;
    virtual ULONG STDMETHODCALLTYPE GetEventSinkCount() = 0;
};

// Registers the overlay, ink and transform classes with COM for the calling
// apartment; S_OK also when they already are. RevokeInkStandIn undoes it.
HRESULT RegisterInkStandIn();
void RevokeInkStandIn();

// New objects directly, without COM's class lookup.
HRESULT CreateInkStandIn(const CLSID& clsid, REFIID riid, void** ppv);
