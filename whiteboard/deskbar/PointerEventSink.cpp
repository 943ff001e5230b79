/*
 * Turns the pointer program's COM events into calls on the pane. The base class hands each event
 * to Dispatch, which selects by id, checks the argument count where arguments are used, and
 * converts them through the helpers below. The sink does not own the pane: events are dropped
 * until SetPane is called, and the pointer must be cleared before the pane is destroyed.
 */
#include "whiteboard/deskbar/PointerEventSink.h"

#include "whiteboard/deskbar/DlgPointer.h"

namespace {

// {2DF87FA0-8A5E-43EE-80AB-D047895FB769}
const IID kEventsIid = {0x2DF87FA0, 0x8A5E, 0x43EE, {0x80, 0xAB, 0xD0, 0x47, 0x89, 0x5F, 0xB7, 0x69}};

// The argument at position index of the event's own order (DISPPARAMS
// holds the last first), or null when the event carries fewer.
const VARIANT* Arg(const DISPPARAMS& params, UINT count, UINT index)
{
    // The count must match exactly, and index must be below it, or the unsigned subtraction below
    // would wrap.
    if (params.cArgs != count || !params.rgvarg)
        return nullptr;
    // Of six arguments, index 0 is rgvarg[5] and index 5 is rgvarg[0].
    return &params.rgvarg[count - 1 - index];
}

BOOL BoolArg(const DISPPARAMS& params, UINT count, UINT index)
{
    const VARIANT* v = Arg(params, count, index);
    if (!v)
        return FALSE;
    // The conversion goes into a variant of its own, so the event's argument stays unchanged
    // despite the const_cast.
    VARIANT converted;
    ::VariantInit(&converted);
    BOOL on = FALSE;
    // Automation's true is -1, not 1; converting a number such as 1 yields that value.
    if (SUCCEEDED(::VariantChangeType(&converted, const_cast<VARIANT*>(v), 0, VT_BOOL)))
        on = converted.boolVal == VARIANT_TRUE;
    ::VariantClear(&converted);
    return on;
}

long LongArg(const DISPPARAMS& params, UINT count, UINT index, long fallback)
{
    const VARIANT* v = Arg(params, count, index);
    if (!v)
        return fallback;
    VARIANT converted;
    ::VariantInit(&converted);
    long value = fallback;
    // Text that is not a number fails to convert and leaves the fallback.
    if (SUCCEEDED(::VariantChangeType(&converted, const_cast<VARIANT*>(v), 0, VT_I4)))
        value = converted.lVal;
    ::VariantClear(&converted);
    return value;
}

CString TextArg(const DISPPARAMS& params, UINT count, UINT index)
{
    const VARIANT* v = Arg(params, count, index);
    if (!v)
        return CString();
    VARIANT converted;
    ::VariantInit(&converted);
    CString text;
    // A null BSTR is a valid empty string, so it leaves text empty.
    if (SUCCEEDED(::VariantChangeType(&converted, const_cast<VARIANT*>(v), 0, VT_BSTR)) && converted.bstrVal)
        text = converted.bstrVal;
    ::VariantClear(&converted);
    return text;
}

} // namespace

// The lambda captures this before m_pPane is set, so it may be called only after construction
// ends.
OPointerEventSink::OPointerEventSink()
    : CDispEventSink(kEventsIid, [this](DISPID id, const DISPPARAMS& params) { Dispatch(id, params); }),
      m_pPane(nullptr)
{
}

void OPointerEventSink::Dispatch(DISPID id, const DISPPARAMS& params)
{
    CDlgPointer* pane = m_pPane;
    if (!pane)
        return;
    switch (id) {
    case 1:
        // An event with a wrong argument count is the server's fault; the
        // pane keeps what it had rather than reading past the arguments.
        if (params.cArgs == 6)
            pane->OnStateChanged(BoolArg(params, 6, 0), BoolArg(params, 6, 1), BoolArg(params, 6, 2),
                                 BoolArg(params, 6, 3), LongArg(params, 6, 4, -1), LongArg(params, 6, 5, 3));
        break;
    case 2:
        if (params.cArgs == 3)
            pane->OnActivationChanged(BoolArg(params, 3, 0), BoolArg(params, 3, 1), BoolArg(params, 3, 2));
        break;
    case 4:
        if (params.cArgs == 7) {
            CString texts[7];
            // The texts land in the event's own order: texts[0] comes from rgvarg[6].
            for (UINT i = 0; i < 7; ++i)
                texts[i] = TextArg(params, 7, i);
            pane->OnHotkeyTextsChanged(texts);
        }
        break;
    // This event and the next pass no values on, so their argument count is not checked.
    case 5:
        pane->OnLiveZoomOptionsChanged();
        break;
    case 6:
        pane->OnLiveDrawOptionsChanged();
        break;
    // Other ids, such as 3, are ignored.
    default:
        break;
    }
}
