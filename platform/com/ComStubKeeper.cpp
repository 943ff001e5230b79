#include "com/ComStubKeeper.h"

#include <combaseapi.h>

CComStubKeeper::~CComStubKeeper()
{
    // Only the streams: the marshals in them stay until COM ends.
    for (IStream* stream : m_streams)
        stream->Release();
}

HRESULT CComStubKeeper::Keep(IUnknown* object, REFIID iid)
{
    if (!object)
        return E_POINTER;
    IStream* stream = nullptr;
    HRESULT hr = ::CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    if (FAILED(hr))
        return hr;
    hr = ::CoMarshalInterface(stream, iid, object, MSHCTX_LOCAL, nullptr, MSHLFLAGS_TABLESTRONG);
    if (FAILED(hr)) {
        stream->Release();
        return hr;
    }
    m_streams.push_back(stream);
    return S_OK;
}
